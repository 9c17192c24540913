#pragma once

#include <QString>

namespace platform::sql {
class Query;
}

namespace shell {

// The statements the main window runs on the central data module's scratch
// queries when it is shown and before the managers register opens. Each
// statement runs on its own (no explicit transaction); errors propagate.

struct ExercicioEntidade {
    QString exercicio;  // CADCLI.MEXER
    QString entidade;   // CADCLI.CLNT1
};

// The exercise year and entity name of the first row of CADCLI joined with
// its entity; empty texts when the join gives no row. Leaves `qrAux` closed.
ExercicioEntidade LeExercicioEntidade(platform::sql::Query& qrAux);

// The two fixes that older data needs: empty budget units of the expense
// authorizers become null, and the audit-court codes of the expense and
// revenue account relationships move from BALCO_TCE to COD_TCE while no row
// of the table has a non-empty COD_TCE yet. Leaves `qrAtualiza` open.
void AplicaAcertosIniciais(platform::sql::Query& qrAux, platform::sql::Query& qrAtualiza);

// True when MALDO_GESTOR has rows and some of them lack a budget unit.
bool ExistemGestoresSemUnidade(platform::sql::Query& qrAtualiza);

// Deletes the managers without a budget unit (null or empty UNIDADE), and
// only those; returns how many were deleted.
long long ExcluiGestoresSemUnidade(platform::sql::Query& qrAtualiza);

// The message shown before those managers are deleted.
QString MensagemResetGestores();

}  // namespace shell
