#pragma once

// Interfaces of the PCASP rules service: the service itself, its data access
// and the two results of the account lookups. Callers hold them through
// std::unique_ptr / std::shared_ptr; the implementations live in TPCASP.h and
// TPCASPDataZENP.h.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/sql/Dataset.h"
#include "platform/sql/Value.h"

namespace pcasp {

// Error raised by the service itself (bad state code or year, an operation
// that is not available); database errors pass through as platform::sql errors.
class ErroPCASP : public std::runtime_error {
public:
    explicit ErroPCASP(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& message() const { return mensagem_; }

private:
    QString mensagem_;
};

// A whole result set as the data access hands it to the service: the column
// definitions (kept also when there is no row) and every row's values.
struct TPCASPDados {
    std::vector<platform::sql::FieldDef> campos;
    std::vector<std::vector<platform::sql::Value>> linhas;

    bool vazio() const { return linhas.empty(); }
    // Position of a column by name, ignoring case; -1 when absent.
    int indiceCampo(const QString& nome) const;
    // Value of a column in a row; NULL (invalid) when the row does not exist.
    // Throws platform::sql::DatasetError when the column does not exist.
    platform::sql::Value valor(int linha, const QString& campo) const;
    // The same as text: NULL and a missing row read as the empty text.
    QString texto(int linha, const QString& campo) const;
    // Text of the first column of the first row ("" when there is none).
    QString primeiroTexto() const;
};

// Runs SQL text on the PCASP reference database or on the entity database of
// the exercise and returns the whole result set.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    virtual TPCASPDados ExecutaConsultaPCASP(const QString& sql) = 0;
    virtual TPCASPDados ExecutaConsulta(const QString& sql) = 0;
};

// Accounts and filters of the commitment events of one expense nature. The
// filters are SQL conditions on the account column BALCO.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& valor) = 0;
    virtual void SetContaCredito(const QString& valor) = 0;
    virtual void SetFiltroDebito(const QString& valor) = 0;
    virtual void SetFiltroCredito(const QString& valor) = 0;
};

// Accounts and filters of the patrimonial variation of one revenue code.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& valor) = 0;
};

// The PCASP rules of one state and one exercise, fixed when the service is
// built. Operations may be called in any order; those that read a database do
// so through the service's IPCASPDataAccess.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual std::unique_ptr<IPCASPDespesaResult> GetContasDespesa(
        const QString& natureza) const = 0;
    virtual std::unique_ptr<IPCASPReceitaResult> GetContasReceita(const QString& receita) const = 0;
    virtual bool GetUtilizaPcasp() const = 0;
    virtual bool GetReceitaDetalhadaEstado() const = 0;
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    // Keys of the state's rules in the reference tables: its own code, or "SP"
    // for the standard table set.
    virtual QString GetUF_RECEITA() const = 0;
    virtual QString GetUF_DESPESA() const = 0;
    virtual QString GetUF_PLANO() const = 0;
    virtual bool GetEstruturaReceita2018() const = 0;
    virtual int GetNiveisReceita() const = 0;
    virtual QString GetMascaraReceita() const = 0;
    virtual int GetTamanhoSubdesdobro(const QString& estado) const = 0;
    virtual QString GetContaCorrespondente(const QString& conta) const = 0;
    // Subsidiary-account fragment of an account type: a QStringList for part
    // "A", a QString for the other parts, an invalid QVariant when the chart
    // lists nothing for the combination.
    virtual QVariant GetContaCorrente(int tipo, const QString& parte) const = 0;
    // MSC complementary-information fragment: a QString, or an invalid QVariant.
    virtual QVariant GetComplementoMSC(int tipo, const QString& parte) const = 0;
    // Stored contents of an auxiliary file; an invalid QVariant (NULL) when absent.
    virtual QVariant GetArquivoAuxiliar(const QString& nomeArquivo) const = 0;
    virtual QString GetFiltroFonteOrdinaria(const QString& alias) const = 0;
    virtual bool ExisteNaturezaDespesa(const QString& natureza, bool somenteAnalitica) const = 0;
    virtual QString GetFiltroNaturezaDespesa(const QString& natureza) const = 0;
};

}  // namespace pcasp
