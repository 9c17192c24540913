/*
 * Prints the lists of commitments still to pay (TC-V A to D) and of earlier commitments paid or
 * cancelled (TC-VI A and B). Each print is one call to the inherited Imprime with a ListaRestos,
 * which chooses which commitments enter. It also passes a FolhaRestos, which holds the sheet's
 * code, three title lines, value heading, total captions, the field names for processed and not
 * processed amounts, and a layout name.
 */
#include "reports/uDm_Anexo_TC5.h"

namespace {

// clang-format off
const ListaRestos kDoExercicio{.anteriores = false, .consolidada = true};
// The fund variants differ from their consolidated lists only by consolidada being false.
const ListaRestos kDoExercicioFundo{.anteriores = false, .consolidada = false};
// Only this list sets vinculoDoEmpenho.
const ListaRestos kAnteriores{.anteriores = true, .consolidada = true, .vinculoDoEmpenho = true};
const ListaRestos kAnterioresFundo{.anteriores = true, .consolidada = false};
// One list serves both TC-VI sheets, and their sheets pick the paid or the cancelled fields.
const ListaRestos kPagosCancelados{.anteriores = true, .consolidada = true, .pagosCancelados = true};

const char* const kTotal = "TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS";
const char* const kTotalAnteriores =
    "TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES";

const FolhaRestos kTC5A{"ANEXO TC - V-A",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO", "", ""},
    "VALORES", {kTotal, ""}, "PROCESSADO", "NPROCESSADO", "ORVIK_FrmAnexo_TC5A.RTM"};
const FolhaRestos kTC5B{"ANEXO TC - V-B",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS",
     "DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO", ""},
    "VALORES", {"TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS", ""},
    "PROCESSADO", "NPROCESSADO", "ORVIK_FrmAnexo_TC5B.RTM"};
// Unused title lines are empty strings. Sheets C, D and both TC-VI sheets pass an empty layout
// name.
const FolhaRestos kTC5C{"ANEXO TC - V-C",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS EM EXERCÍCIOS ANTERIORES",
     "COM SALDOS A PAGAR ATÉ 31/12/ DO EXERCÍCIO REFERENTE À PRESTAÇÃO DE CONTAS", ""},
    "VALORES", {kTotal, ""}, "PROCESSADO", "NPROCESSADO", ""};
const FolhaRestos kTC5D{"ANEXO TC - V-D",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS",
     "INSCRITOS EM EXERCÍCIOS ANTERIORES COM SALDOS A PAGAR ATÉ 31/12/ DO EXERCÍCIO",
     "REFERENTE À PRESTAÇÃO DE CONTAS DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"},
    "VALORES", {"TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS", ""},
    "PROCESSADO", "NPROCESSADO", ""};
const FolhaRestos kTC6A{"ANEXO TC - VIA",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES CUJO PAGAMENTO TENHA OCORRIDO NO EXERCÍCIO", "", ""},
    "Valor pago R$", {kTotalAnteriores, "PAGOS NO EXERCÍCIO"},
    "PAGOPROCESSADO", "PAGONAOPROCESSADO", ""};
const FolhaRestos kTC6B{"ANEXO TC - VIB",
    {"RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES CUJO CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO", "", ""},
    "Valor Cancelado R$", {kTotalAnteriores, "CANCELADOS NO EXERCÍCIO"},
    "ANULAPROCESSADO", "ANULANAOPROCESSADO", ""};
// clang-format on

}  // namespace

void TdmAnexo_TC5A::imprime() { Imprime(Relatorio, kDoExercicio, kTC5A); }
void TdmAnexo_TC5B::imprime() { Imprime(Relatorio, kDoExercicioFundo, kTC5B); }
void TdmAnexo_TC5C::imprime() { Imprime(Relatorio, kAnteriores, kTC5C); }
void TdmAnexo_TC5D::imprime() { Imprime(Relatorio, kAnterioresFundo, kTC5D); }
// The two TC-VI prints share the list and differ in report object, sheet and the "6A" or "6B"
// argument.
void TdmAnexo_TC6::imprime6A() { Imprime(Relatorio6A, kPagosCancelados, kTC6A, "6A"); }
void TdmAnexo_TC6::imprime6B() { Imprime(Relatorio6B, kPagosCancelados, kTC6B, "6B"); }
