#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/report/Report.h"
#include "platform/sql/Money.h"
#include "reports/TdmAnexo.h"

// How a measure picks the movements of its date.
enum class Teste {
    Antes,   // month of the date before the reference month
    NoMes,   // month of the date equal to it
    AteMes,  // month of the date up to it
    AteData  // the date itself up to the period's end
};

// One sum per key of the budget lines, declared once: the table (with its joins),
// the amount summed, the date tested, the test, the sign and other conditions, and
// the key columns. It becomes the statement
//   select <chave>, sum(<valor>) from <tabela>
//   where extract(month from <data>) <op> :Mes [and <filtro>] group by <chave>
// (or <data> <= :Data for a period's end).
struct Medida {
    const char* nome;    // the field of the report line that shows it
    const char* tabela;  // FROM clause
    const char* valor;   // amount summed
    const char* data;    // date compared
    Teste teste;
    const char* filtro;  // sign filter and other conditions ("" for none)
    const char* chave;   // key columns, comma separated
};

// The statement of a measure.
QString TextoMedida(const Medida& m);

// Base of the annexes whose lines are budget lines (or units and categories) with
// measures of their movement: it opens each measure, keeps its sums per key and
// shows them on the lines of the main dataset; a key without movement reads 0.
class TdmAnexoDespesa : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

protected:
    // Prints the annex: its built-in layout, title and labels over the lines of `linhas`,
    // the user's layout file when there is one (after `antesDoModelo` has bound the
    // layout's handlers), the preview; the lines are closed afterwards.
    void Imprime(platform::report::Report& relatorio, const QString& layout, const QString& titulo,
                 const QString& mesRef, Assinaturas assinaturas,
                 platform::sql::ClientDataset& linhas, const QString& arquivo,
                 const std::function<void()>& antesDoModelo = {});

    // Runs every measure with the month (Mes) or the period's end (Data) and keeps the sums.
    void CarregaMedidas(std::span<const Medida> medidas, const platform::sql::Value& parametro);
    platform::sql::Money Medido(const char* nome, const QString& chave) const;

    // Declares the fields of the main dataset: its own, one money field per measure and
    // the calculated ones; on each line the measures are read by the key made of the
    // named fields and `formula` fills the calculated ones.
    void PreparaLinhas(platform::sql::ClientDataset& cds,
                       std::vector<platform::sql::FieldDef> campos, std::span<const Medida> medidas,
                       std::initializer_list<const char*> calculados, QStringList chave,
                       std::function<void(platform::sql::Dataset&)> formula);

private:
    QHash<QString, QHash<QString, platform::sql::Money>> medidas_;
};
