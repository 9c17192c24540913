/*
 * Prints TC-11. A table of measures sums supplements, commitments and payments per ficha before,
 * in or up to the month. A per-row callback derives the current authorisation, the alterations,
 * the balance and what remains to pay from DOTAC and those sums. imprime loads the measures, sets
 * the budget-line query, prepares rows keyed by FICHA, opens them and prints with two signatures.
 */
#include "reports/uDm_Anexo_XI.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The view is joined to the budget line only to get its extra flag. Lines whose extra is 'S' are
// left out of both payment measures.
const char* const kPagos = "viewvapag vw inner join desdis dd on dd.ficha = vw.ficha";

// Annulments count inside the commitments: no sign filter.
// clang-format off
const Medida kMedidas[] = {
    {"SupleAnt", "desald x", "x.valor", "x.dtlan", Teste::Antes, "", "x.ficha"},
    {"SupleMes", "desald x", "x.valor", "x.dtlan", Teste::NoMes, "", "x.ficha"},
    {"EmpMes", "despes dp", "dp.vadem", "dp.datae", Teste::NoMes, "", "dp.ficha"},
    {"EmpAcu", "despes dp", "dp.vadem", "dp.datae", Teste::AteMes, "", "dp.ficha"},
    {"PagosMes", kPagos, "vw.vapag", "vw.dtpag", Teste::NoMes, "dd.extra <> 'S'", "vw.ficha"},
    {"PagosAcu", kPagos, "vw.vapag", "vw.dtpag", Teste::AteMes, "dd.extra <> 'S'", "vw.ficha"},
};
// clang-format on

}  // namespace

void TdmAnexo_XI::imprime() {
    ExigeMes(FormTag);
    CarregaMedidas(kMedidas, FormTag);

    // Lines need only a CFPRO, so a null CATEC is kept. The inner joins drop lines without a
    // power, organ or unit row.
    sqlContas.setSql(QStringLiteral(
        "select P.PODER, P.NOME NOMEPODER, O.PODER||O.ORGAO ORGAO, O.NOME NOMEORGAO, U.CODLO, "
        "U.NOME NOMEUNIDADE, D.FUNCAO,D.PROJATIV,D.FICHA, D.CFPRO,D.SUBFUNCAO,D.PROGRAMA, "
        "D.CATEC,D.DOTAC from DESDIS D INNER JOIN TABPODER P ON P.PODER = D.PODER INNER JOIN "
        "TABORGAO O ON O.ORGAO = D.ORGAO AND O.PODER = D.PODER INNER JOIN TABUNIDADE U ON "
        "U.CODLO = D.CODLO WHERE D.CFPRO IS NOT NULL ORDER BY D.CODLO,D.CFPRO,D.CATEC"));
    PreparaLinhas(
        qrContas,
        {Campo("PODER", FieldType::String, 2), Campo("NOMEPODER", FieldType::String, 60),
         Campo("ORGAO", FieldType::String, 5), Campo("NOMEORGAO", FieldType::String, 60),
         Campo("CODLO", FieldType::String, 7), Campo("NOMEUNIDADE", FieldType::String, 60),
         Campo("FUNCAO", FieldType::Integer), Campo("PROJATIV", FieldType::String, 4),
         Campo("FICHA", FieldType::Integer), Campo("CFPRO", FieldType::String, 21),
         Campo("SUBFUNCAO", FieldType::String, 3), Campo("PROGRAMA", FieldType::String, 4),
         Campo("CATEC", FieldType::String, 12), Campo("DOTAC", FieldType::Money)},
        kMedidas, {"DotacaoAtu", "SuplementacaoAcu", "SaldoDisponivel", "RestosPagar"},
        {QStringLiteral("FICHA")}, [](platform::sql::Dataset& ds) {
            const Money alteracoes = Valor(ds, "SupleAnt") + Valor(ds, "SupleMes");
            const Money atual = Valor(ds, "DOTAC") + alteracoes;
            PoeValor(ds, "DotacaoAtu", atual);
            PoeValor(ds, "SuplementacaoAcu", alteracoes);
            // Example: DOTAC 1000, SupleAnt 150 and SupleMes -50 give alteracoes 100 and atual
            // 1100. With EmpAcu 600, annulments already included, and PagosAcu 400, the balance is
            // 500 and 200 remains to pay.
            PoeValor(ds, "SaldoDisponivel", atual - Valor(ds, "EmpAcu"));
            PoeValor(ds, "RestosPagar", Valor(ds, "EmpAcu") - Valor(ds, "PagosAcu"));
        });
    qrContas.open();

    Imprime(relatorio, QStringLiteral(":/forms/reports/TdmAnexo_XI.json"),
            QStringLiteral("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"), MesRefMes(mes),
            Assinaturas::Duas, qrContas, QStringLiteral("ORVIK_FrmAnexo_XI.RTM"));
}
