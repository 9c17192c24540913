/*
 * Implements the base data module. Its query and client datasets add themselves to the module's
 * lists when built and remove themselves when destroyed. This lets SetConexao rebind every query
 * and lets _Salvar find client datasets by name. _Salvar applies updates in the module's
 * transaction and briefly swaps each dataset's reconcile handler to catch the first error text. It
 * rolls back on any refusal or exception. ModulosDeInicio publishes the start-up module and logger
 * through the global pointers while it lives.
 */
#include "shell/uDm_Base.h"

#include <QLocale>
#include <algorithm>

#include "platform/sql/DisplayFormat.h"
#include "platform/sql/Errors.h"
#include "shell/AppException.h"

namespace shell {

TdmBase* dmBase = nullptr;

namespace {

using platform::sql::ClientDataset;
using platform::sql::Value;

template <typename T>
void Remove(std::vector<T*>& lista, T* item) {
    // The erase-remove idiom drops every copy of the pointer; a pointer not in the list changes
    // nothing.
    lista.erase(std::remove(lista.begin(), lista.end(), item), lista.end());
}

// While it lives, the first update error of a client dataset is kept; the
// dataset's own handler still settles the row.
class CapturaErro {
public:
    // The dataset's own handler is saved and wrapped, so rows are still settled as before.
    explicit CapturaErro(ClientDataset& cds) : FCds(cds), FOriginal(cds.onReconcileError) {
        FCds.onReconcileError = [this](ClientDataset& c, const platform::sql::Error& e,
                                       platform::sql::UpdateKind tipo) {
            if (FMensagem.isEmpty()) FMensagem = e.message();
            // Without an original handler, the failing row is skipped.
            return FOriginal ? FOriginal(c, e, tipo) : platform::sql::ReconcileAction::Skip;
        };
    }
    // Restoring the handler matters because the wrapper captures this and must not outlive the
    // guard.
    ~CapturaErro() { FCds.onReconcileError = FOriginal; }
    CapturaErro(const CapturaErro&) = delete;
    CapturaErro& operator=(const CapturaErro&) = delete;
    const QString& Mensagem() const { return FMensagem; }

private:
    ClientDataset& FCds;
    std::function<platform::sql::ReconcileAction(ClientDataset&, const platform::sql::Error&,
                                                 platform::sql::UpdateKind)>
        FOriginal;
    QString FMensagem;
};

}  // namespace

TdmBase::Consulta::Consulta(TdmBase* dono, QString nome, const QString& sql)
    : FDono(dono), FNome(std::move(nome)) {
    if (!sql.isEmpty()) setSql(sql);
    FDono->FConsultas.push_back(this);
    // The scratch queries are built before TdmBase's constructor body runs, so they get a null
    // connection here and are rebound by DataModuleCreate. A descendant's members, built later,
    // get the connection directly.
    setConnection(FDono->FConexao);
}

TdmBase::Consulta::~Consulta() { Remove(FDono->FConsultas, this); }

// A Conjunto is not bound to the connection; it reads and writes through its provider query.
TdmBase::Conjunto::Conjunto(TdmBase* dono, QString nome, Consulta& provedor)
    : FDono(dono), FNome(std::move(nome)) {
    setProvider(&provedor);
    FDono->FConjuntos.push_back(this);
}

TdmBase::Conjunto::~Conjunto() { Remove(FDono->FConjuntos, this); }

TdmBase::TdmBase() { DataModuleCreate(); }

TdmBase::~TdmBase() = default;

void TdmBase::DataModuleCreate() {
    // Without the central module, the module stays unbound until SetConexao is called.
    if (dm) SetConexao(&dm->Conexao);
}

void TdmBase::SetConexao(platform::sql::Connection* conexao) {
    FConexao = conexao;
    _Log.setConexaoProjeto(conexao);
    for (Consulta* c : FConsultas) c->setConnection(conexao);
}

TdmBase::Conjunto* TdmBase::FindConjunto(const QString& nome) const {
    // The first name match wins if two datasets share a name.
    for (Conjunto* c : FConjuntos)
        if (c->Name().compare(nome, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TdmBase::LimparMsgs() {
    for (QString* s : {&FMsgSucesso, &FMsgErro, &FMsgPergunta, &FComponenteFocus, &FComponenteClick,
                       &FTabFocus, &FTabFocus2})
        s->clear();
}

// Without the central module, each of these texts is empty.
QString TdmBase::Zenp_Empresa() const { return dm ? dm->getZENP_Empresa() : QString(); }
QString TdmBase::Zenp_Usuario() const { return dm ? dm->getZENP_Usuario() : QString(); }
QString TdmBase::Zenp_Codigo() const { return dm ? dm->getZENP_Codigo() : QString(); }

QString TdmBase::FormataComMascara(const QString& vMascara, const Value& vValor) {
    Value valor = vValor;
    // An invalid or NULL value formats as 0.
    if (!valor.isValid() || valor.isNull()) valor = Value(0.0);
    // Exact amounts keep their digits; anything else is taken as a number.
    if (valor.metaType().id() != qMetaTypeId<platform::sql::Money>())
        valor = Value(platform::sql::valueToFloat(valor));
    // Mask "0.00" becomes "#,0.00;-#,0.00", with separators from the default QLocale.
    return platform::sql::formatNumber("#," + vMascara + ";-#," + vMascara, valor, QLocale());
}

ResultadoSalvar TdmBase::_Salvar(const QStringList& nomes, QByteArray& saida) {
    std::vector<Conjunto*> conjuntos;
    auto fecha = [&conjuntos] {
        for (Conjunto* c : conjuntos) c->close();
    };
    auto falha = [](const QString& erro) { return ResultadoSalvar{false, erro}; };
    QByteArray pacote;
    try {
        for (const QString& nome : nomes) {
            Conjunto* c = FindConjunto(nome);
            // An unknown name stops the save before any transaction starts.
            if (!c)
                return falha(
                    QStringLiteral("O módulo não tem o conjunto de dados \"%1\".").arg(nome));
            conjuntos.push_back(c);
        }
        if (conjuntos.empty()) return falha(QStringLiteral("Nenhum conjunto de dados a gravar."));
        if (!FConexao) return falha(QStringLiteral("O módulo não está ligado a uma conexão."));

        try {
            TD.Inicia(*FConexao);
            int erros = 0;
            QString mensagem;
            for (Conjunto* c : conjuntos) {
                // Inactive datasets and datasets without changes are passed over.
                if (!c->active() || c->changeCount() == 0) continue;
                CapturaErro captura(*c);
                erros += c->applyUpdates(0);
                // Only the first failing dataset's message is kept.
                if (mensagem.isEmpty()) mensagem = captura.Mensagem();
                // The first dataset with errors ends the loop; the later datasets are not applied.
                if (erros > 0) break;
            }
            if (erros > 0) {
                // Nothing of the changes stays: the transaction is undone and
                // the caller learns that the data were not saved.
                TD.Desfaz();
                fecha();
                return falha(mensagem.isEmpty()
                                 ? QStringLiteral("As alterações não foram gravadas.")
                                 : mensagem);
            }
            // The packet is made before the changes are kept: a value it cannot carry (an
            // amount beyond the money range) refuses the whole save, nothing of it written.
            pacote = conjuntos.front()->active() ? conjuntos.front()->saveToXml() : QByteArray();
            TD.Confirma();
        } catch (...) {
            // The inner handler only rolls back a still-active transaction and rethrows. The outer
            // handler then closes the datasets and turns a std::exception into the result.
            if (TD.Ativa()) TD.Desfaz();
            throw;
        }
        // `saida` is written only on success.
        saida = pacote;
        fecha();
        return {};
    } catch (const std::exception& e) {
        fecha();
        // The platform's errors of a kind of their own in the user's words; the database's
        // refusals in their own.
        return falha(TextoDoErro(e));
    }
}

ModulosDeInicio::ModulosDeInicio() {
    // The globals point at these members only while this object lives.
    dmBase = &Base;
    dmNewLog = &Log;
}

ModulosDeInicio::~ModulosDeInicio() {
    // Each global is cleared only if it still points here, so a later owner's pointer is kept.
    if (dmBase == &Base) dmBase = nullptr;
    if (dmNewLog == &Log) dmNewLog = nullptr;
}

}  // namespace shell
