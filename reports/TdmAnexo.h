#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "platform/report/Report.h"
#include "platform/sql/Money.h"
#include "shell/uDm_Base.h"

class QWidget;

// What every report module of the annexes shares. A screen creates the
// module with itself as owner, sets its public fields, calls its print entry
// and frees it; the module reads the entity's settings, opens its datasets,
// fills the report's labels, loads the user's layout file when there is one
// and shows the preview, returning when the user closes it. Nothing is caught
// here: a database error, a period that is not a date or a broken layout file
// reaches the caller.
class TdmAnexo : public shell::TdmBase {
public:
    explicit TdmAnexo(QWidget* dono) : dono_(dono) {}

    // The signature block of a layout: three names with their offices, or two
    // with the city and the long date.
    enum class Assinaturas { Tres, Duas };

    // A period bound as the screen hands it over, "dd.mm.yyyy", read the same
    // whatever the machine's locale; anything else is a conversion error.
    static QDate LeData(const QString& texto);
    // "02.01.2018" and "31.01.2018" give "02/01/2018 até 31/01/2018".
    static QString MesRefPeriodo(const QString& inicio, const QString& fim);

    // A text field of the entity's settings (CADCLI), read by name.
    static QString Cliente(const QString& campo);
    // The exercise year.
    static int Exercicio();
    // The user's layout file of that name in the report-template folder,
    // loaded in place of the built-in one when it exists; true when it was.
    static bool CarregaLayout(platform::report::Report& relatorio, const QString& arquivo);

    // A persistent field of a client dataset, or a calculated one.
    static platform::sql::FieldDef Campo(const char* nome, platform::sql::FieldType tipo,
                                         int tamanho = 0, bool calculado = false);
    static platform::sql::FieldDef Campo(const QString& nome, platform::sql::FieldType tipo,
                                         int tamanho = 0, bool calculado = false);
    // Declares every amount field of a side file's dataset as currency, so that the file
    // carries its amounts as currency for the programs that edit it beside this one (also a
    // file an earlier run declared as whole fixed-point numbers).
    static void DeclaraValoresEmMoeda(platform::sql::ClientDataset& cds);

protected:
    QWidget* Dono() const { return dono_; }

    // Annexes that exist for a reference month stop without one, saying so.
    static void ExigeMes(int mes);
    // First and last day of a month of the exercise; January may start on the 2nd.
    static std::pair<QDate, QDate> PeriodoDoMes(int mes, bool segundoDiaEmJaneiro);
    // "Janeiro" gives "Janeiro/2018".
    static QString MesRefMes(const QString& mes);

    // Fills Nome, the period label (MesRef unless named) and the signature block of the layout.
    static void PreencheRotulos(platform::report::Report& relatorio, const QString& mesRef,
                                Assinaturas assinaturas,
                                const QString& rotuloPeriodo = QStringLiteral("MesRef"));
    // Shows the preview, modal; returns when it is closed.
    void Visualiza(platform::report::Report& relatorio) const;

    // Money of a field of the current record, and money put into one (calculated fields).
    static platform::sql::Money Valor(platform::sql::Dataset& ds, const char* campo);
    static void PoeValor(platform::sql::Dataset& ds, const char* campo, platform::sql::Money valor);

private:
    QWidget* dono_;
};

// One measure per key, read from a grouped dataset into memory: a key without
// a row reads 0 (and prints blank where the layout prints nothing for zero).
class Medidas {
public:
    // Reads every row of the open dataset: the key field and the named measures.
    void Carrega(platform::sql::Dataset& origem, const QString& chave, const QStringList& campos);
    // The same with a key built from the row (several fields).
    void Carrega(platform::sql::Dataset& origem, const QStringList& campos,
                 const std::function<QString(platform::sql::Dataset&)>& chave);
    platform::sql::Money Valor(const QString& chave, const QString& campo) const;

    // The journal's balances before a period and its movement in it, per account: `antes`
    // (parameter INICIO) gives CREDITO and DEBITO, `periodo` (INICIO, FIM) INSCRICAO and BAIXA.
    struct SaldoEMovimento;
    static SaldoEMovimento LeSaldoEMovimento(
        platform::sql::Query& antes, platform::sql::Query& periodo, const QDate& inicio,
        const QDate& fim, const std::function<QString(platform::sql::Dataset&)>& chave);

    // Opens a grouped query, reads its rows keyed by `chave` and closes it again.
    static Medidas Le(platform::sql::Query& origem, const QStringList& campos,
                      const std::function<QString(platform::sql::Dataset&)>& chave);

private:
    QStringList campos_;
    QHash<QString, std::vector<platform::sql::Money>> linhas_;
};

struct Medidas::SaldoEMovimento {
    Medidas anterior, movimento;
};

// Money written into a label: thousands and two decimals (",0.00").
QString TextoValor(platform::sql::Money valor);
