/*
 * Helpers for the code-relationship screens over a client dataset: field definitions by role,
 * writing a code, saving or discarding pending changes, and finding a source's description. Salva
 * and Descarta use the shared connection from shell::dm.
 */
#include "registers/RelacaoCodigos.h"

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "registers/PrimeiroErroGravacao.h"
#include "registers/TabelasTribunal.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"

namespace relacao_codigos {

using platform::sql::ClientDataset;
using platform::sql::DatasetState;

namespace {

bool Editando(const ClientDataset& cds) {
    return cds.state() == DatasetState::Edit || cds.state() == DatasetState::Insert;
}

// Keeps ASCII digits only; "12.3-4" gives "1234".
QString SoDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') d += c;
    return d;
}

}  // namespace

// Chave implies required, and SoLeitura fields are left out of updates.
platform::sql::FieldDef CampoTexto(const char* nome, int tamanho, Papel papel) {
    platform::sql::FieldDef f;
    f.name = QString::fromLatin1(nome);
    f.type = platform::sql::FieldType::String;
    f.size = tamanho;
    f.key = papel == Papel::Chave;
    f.required = papel == Papel::Chave || papel == Papel::Obrigatorio;
    f.excludeFromUpdate = papel == Papel::SoLeitura;
    return f;
}

// Enters edit mode only when not already editing, then posts at once.
void GravaCodigo(ClientDataset& cds, const QString& campo, const QString& codigo) {
    if (!Editando(cds)) cds.edit();
    cds.fieldByName(campo).setValue(tabelas_tribunal::CodigoGravavel(codigo));
    cds.post();
}

bool Salva(ClientDataset& cds) {
    platform::sql::Connection& conexao = shell::dm->Conexao;
    // The first failing row's error, explained once the transaction is undone.
    PrimeiroErroGravacao erro(cds, platform::sql::ReconcileAction::Skip);
    try {
        // A record still being edited is posted first, so it counts in changeCount.
        if (Editando(cds)) cds.post();
        // Without a transaction of the caller's, the rows are applied in one of
        // their own that is committed only when every row went through, so a
        // failure leaves every edit pending.
        const bool externa = conexao.inTransaction();
        // Every failing row is answered with Skip by the handler installed above.
        const int falhas = cds.changeCount() > 0 ? cds.applyUpdates(-1) : 0;
        if (falhas > 0) {
            if (externa && conexao.inTransaction()) conexao.rollback();
            // The explanation is shown only after the rollback.
            erro.Explica();
            return false;
        }
        if (externa && conexao.inTransaction()) conexao.commit();
        return true;
    } catch (const platform::sql::Error& e) {
        if (conexao.inTransaction()) conexao.rollback();
        shell::TrataErroGravacao(e);
        return false;
    }
}

// The edit is cancelled before cancelUpdates, so the record in progress is dropped too. The
// dataset is closed even when it was not active.
void Descarta(ClientDataset& cds) {
    if (cds.active()) {
        if (Editando(cds)) cds.cancel();
        cds.cancelUpdates();
    }
    platform::sql::Connection& conexao = shell::dm->Conexao;
    if (conexao.inTransaction()) conexao.rollback();
    cds.close();
}

// Returns nullopt when the dataset is closed, a column is missing, or nothing matches. Rows are
// read by index, leaving the cursor alone, and the first match wins. Example: "0 12" searches
// "012", which matches a stored "012 ".
std::optional<QString> DescricaoDaFonte(const ClientDataset& fontes, const QString& codigo) {
    if (!fontes.active()) return std::nullopt;
    const int iCodigo = fontes.fieldIndex("CODIGO");
    const int iDescricao = fontes.fieldIndex("DESCRICAO");
    if (iCodigo < 0 || iDescricao < 0) return std::nullopt;
    const QString procurado = SoDigitos(codigo);
    for (int r = 0; r < fontes.recordCount(); ++r)
        if (platform::sql::valueToString(fontes.valueAt(r, iCodigo)).trimmed() == procurado)
            return platform::sql::valueToString(fontes.valueAt(r, iDescricao)).trimmed();
    return std::nullopt;
}

}  // namespace relacao_codigos
