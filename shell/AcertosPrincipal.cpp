/*
 * Runs the fixed SQL steps the main window needs on two queries the caller supplies: reading the
 * exercise and entity, the startup data fixes, and checking and deleting managers without a budget
 * unit. Each function that uses a query closes it before giving it new SQL.
 */
#include "shell/AcertosPrincipal.h"

#include "platform/sql/Query.h"

namespace shell {

using platform::sql::Query;

namespace {

// Copies the audit-court codes of one relationship table from BALCO_TCE to
// COD_TCE, unless some row already has a code in COD_TCE.
void MoveCodigosTCE(Query& qrAux, Query& qrAtualiza, const QString& tabela) {
    // The count comes back as text and is compared with "0". Any other text, such as "1" when one
    // row already has COD_TCE 'X', skips the move.
    qrAtualiza.close();
    qrAtualiza.setSql("SELECT COUNT(*) AS TOT FROM " + tabela +
                      " WHERE COALESCE(COD_TCE, '') <> ''");
    qrAtualiza.open();
    if (qrAtualiza.fieldByName("TOT").asString() != "0") return;
    qrAux.close();
    // COALESCE in the count above makes a null COD_TCE and an empty one both count as empty.
    qrAux.setSql("UPDATE " + tabela + " SET COD_TCE = BALCO_TCE");
    qrAux.exec();
    qrAux.close();
    // The copy has to run before the clear, or the codes would be lost. Once COD_TCE holds a
    // value, later runs skip the move. If every BALCO_TCE is null or empty, each run repeats both
    // updates.
    qrAux.setSql("UPDATE " + tabela + " SET BALCO_TCE = NULL");
    qrAux.exec();
}

}  // namespace

ExercicioEntidade LeExercicioEntidade(Query& qrAux) {
    qrAux.close();
    qrAux.setSql(
        "SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN TABEMPRESA "
        "ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA");
    qrAux.open();
    ExercicioEntidade r;
    // Only the first row of the join is read; without a row both texts stay empty.
    if (!qrAux.isEmpty()) {
        r.exercicio = qrAux.fieldByName("MEXER").asString();
        r.entidade = qrAux.fieldByName("CLNT1").asString();
    }
    qrAux.close();
    return r;
}

void AplicaAcertosIniciais(Query& qrAux, Query& qrAtualiza) {
    qrAux.close();
    // Empty units become NULL, so a test for NULL also finds them.
    qrAux.setSql("UPDATE MALDO_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''");
    qrAux.exec();
    qrAux.close();
    MoveCodigosTCE(qrAux, qrAtualiza, "DESDIS");
    MoveCodigosTCE(qrAux, qrAtualiza, "RECDIS");
}

bool ExistemGestoresSemUnidade(Query& qrAtualiza) {
    qrAtualiza.close();
    qrAtualiza.setSql("SELECT COUNT(*) TOT FROM MALDO_GESTOR");
    qrAtualiza.open();
    // With no managers at all the answer is false and the second query is not run.
    if (qrAtualiza.fieldByName("TOT").asInteger() <= 0) return false;
    qrAtualiza.close();
    qrAtualiza.setSql(
        "SELECT COUNT(*) TOT FROM MALDO_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''");
    qrAtualiza.open();
    return qrAtualiza.fieldByName("TOT").asInteger() > 0;
}

long long ExcluiGestoresSemUnidade(Query& qrAtualiza) {
    qrAtualiza.close();
    qrAtualiza.setSql("DELETE FROM MALDO_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''");
    // The value exec returns is passed back as the deleted count.
    const long long excluidos = qrAtualiza.exec();
    qrAtualiza.close();
    return excluidos;
}

// The lines of the message are separated by carriage returns.
QString MensagemResetGestores() {
    return QString::fromUtf8(
               "Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r"
               "agora os Gestores são cadastros como os Ordenadores de despesa\r"
               "por Período e por Unidade Orçamentária, Portanto será necessário refazer esse "
               "Cadastro!\rClique no Botão ") +
           "\"Excluir Todos\"";
}

}  // namespace shell
