/*
 * Builds the TC-06 expense balance from three parts. A query lists each budget line (desdis row)
 * with its unit, programme and category. A table of measures sums supplements, commitments,
 * annulments, payments and liquidations per ficha, for the month or up to it. A per-row callback
 * combines those sums into the printed columns. imprime loads the measures for FormTag, prepares
 * rows keyed by FICHA, opens them and passes them to the shared printing step.
 */
#include "reports/uDm_Anexo_VI.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The EmpPag measures keep only rows with subem = 0 and extra = 'N'. A commitment with another
// subem therefore adds its payments only through the dessub rows of the SubPag measures, and
// PagosMes and PagosAcu add the two.
const char* const kPagos = "despes dp left join desdis dd on dd.ficha = dp.ficha";
const char* const kSubPagos =
    "dessub ds inner join despes dp on dp.pkemp = ds.pkemp "
    "inner join desdis dd on dd.ficha = dp.ficha";
// The SubLiq measures take a sub-commitment by its own datae, and only while its commitment has no
// dtliq. The EmpLiq measures take commitments by dtliq. The callback adds both into the liquidated
// columns.
const char* const kSubLiquidados = "dessub ds inner join despes dp on dp.pkemp = ds.pkemp";

// clang-format off
const Medida kMedidas[] = {
    {"SuplePosAnt", "desald x", "x.valor", "x.dtlan", Teste::Antes, "x.valor > 0", "x.ficha"},
    {"SupleNegAnt", "desald x", "x.valor", "x.dtlan", Teste::Antes, "x.valor < 0", "x.ficha"},
    {"SuplePosMes", "desald x", "x.valor", "x.dtlan", Teste::NoMes, "x.valor > 0", "x.ficha"},
    {"SupleNegMes", "desald x", "x.valor", "x.dtlan", Teste::NoMes, "x.valor < 0", "x.ficha"},
    {"EmpMes", "despes dp", "dp.vadem", "dp.datae", Teste::NoMes, "dp.vadem > 0", "dp.ficha"},
    {"EmpAnuMes", "despes dp", "dp.vadem", "dp.datae", Teste::NoMes, "dp.vadem < 0", "dp.ficha"},
    {"EmpAcu", "despes dp", "dp.vadem", "dp.datae", Teste::AteMes, "dp.vadem > 0", "dp.ficha"},
    {"EmpAnuAcu", "despes dp", "dp.vadem", "dp.datae", Teste::AteMes, "dp.vadem < 0", "dp.ficha"},
    {"EmpPagMes", kPagos, "dp.vapag", "dp.dtpag", Teste::NoMes, "dp.subem = 0 and dd.extra = 'N'", "dp.ficha"},
    {"EmpPagAcu", kPagos, "dp.vapag", "dp.dtpag", Teste::AteMes, "dp.subem = 0 and dd.extra = 'N'", "dp.ficha"},
    {"SubPagMes", kSubPagos, "ds.vapag", "ds.dtpag", Teste::NoMes, "dd.extra = 'N'", "dp.ficha"},
    {"SubPagAcu", kSubPagos, "ds.vapag", "ds.dtpag", Teste::AteMes, "dd.extra = 'N'", "dp.ficha"},
    {"EmpLiqMes", "despes dp", "dp.vadem", "dp.dtliq", Teste::NoMes, "", "dp.ficha"},
    {"EmpLiqAcu", "despes dp", "dp.vadem", "dp.dtliq", Teste::AteMes, "", "dp.ficha"},
    {"SubLiqMes", kSubLiquidados, "ds.vadem", "ds.datae", Teste::NoMes, "dp.dtliq is null", "dp.ficha"},
    {"SubLiqAcu", kSubLiquidados, "ds.vadem", "ds.datae", Teste::AteMes, "dp.dtliq is null", "dp.ficha"},
};
// clang-format on

}  // namespace

void TdmAnexo_VI::imprime() {
    ExigeMes(FormTag);
    // The measures are loaded for the month before the rows are prepared, and the callback below
    // reads each of them by its name.
    CarregaMedidas(kMedidas, FormTag);

    // This gives one row per budget line that has a cfpro and a catec, ordered by unit, cfpro and
    // catec. The inner joins drop lines with no power, organ, unit or project row. A missing
    // category only leaves CATEGORIA empty.
    sqlContas.setSql(QStringLiteral(
        "select dd.codlo, dd.poder, po.nome nomepoder, dd.poder||dd.orgao orgao, og.nome "
        "nomeorgao, dd.unidade, un.nome nomeunidade, dd.funcao, dd.projativ, dd.ficha, dd.cfpro, "
        "dd.subfuncao, dd.programa, dd.catec, cast(dd.dotac as numeric(14,2)) dotac, pa.nome "
        "projetoatividade, tc.nome categoria from desdis dd inner join tabpoder po on po.poder = "
        "dd.poder inner join taborgao og on og.orgao = dd.orgao and og.poder = dd.poder inner "
        "join tabunidade un on un.codlo = dd.codlo inner join tabprojativ pa on pa.projativ = "
        "dd.projativ left join tabcatec tc on tc.catec = dd.catec where not dd.cfpro is null and "
        "not dd.catec is null order by dd.codlo, dd.cfpro, dd.catec"));
    // The fields, the measures, ten derived fields and the FICHA key are passed together. The
    // callback writes each row's derived fields.
    PreparaLinhas(
        qrContas,
        {Campo("CODLO", FieldType::String, 7), Campo("PODER", FieldType::String, 2),
         Campo("NOMEPODER", FieldType::String, 60), Campo("ORGAO", FieldType::String, 5),
         Campo("NOMEORGAO", FieldType::String, 60), Campo("UNIDADE", FieldType::String, 2),
         Campo("NOMEUNIDADE", FieldType::String, 60), Campo("FUNCAO", FieldType::String, 2),
         Campo("PROJATIV", FieldType::String, 4), Campo("FICHA", FieldType::Integer),
         Campo("CFPRO", FieldType::String, 21), Campo("SUBFUNCAO", FieldType::String, 3),
         Campo("PROGRAMA", FieldType::String, 4), Campo("CATEC", FieldType::String, 12),
         Campo("DOTAC", FieldType::Money), Campo("PROJETOATIVIDADE", FieldType::String, 60),
         Campo("CATEGORIA", FieldType::String, 60)},
        kMedidas,
        {"DotacaoAtu", "Suplementacao", "TotalCreditos", "SaldoDisponivel", "PagosMes", "PagosAcu",
         "LiquidadoMes", "LiquidadoAcu", "RestosPagar", "PagtoEfetuar"},
        {QStringLiteral("FICHA")}, [](platform::sql::Dataset& ds) {
            const Money suplementacao = Valor(ds, "SuplePosMes") + Valor(ds, "SupleNegMes");
            // Negative supplements keep their sign from the valor < 0 filter. Example: DOTAC 1000,
            // SuplePosAnt 200, SupleNegAnt -50, SuplePosMes 100 and SupleNegMes -30 give
            // suplementacao 70 and atual 1220.
            const Money atual = Valor(ds, "SuplePosAnt") + Valor(ds, "SupleNegAnt") +
                                Valor(ds, "DOTAC") + suplementacao;
            const Money empAcu = Valor(ds, "EmpAcu");
            const Money anuladoAcu = Valor(ds, "EmpAnuAcu");
            const Money pagoAcu = Valor(ds, "EmpPagAcu") + Valor(ds, "SubPagAcu");
            const Money liquidadoMes = Valor(ds, "EmpLiqMes") + Valor(ds, "SubLiqMes");
            PoeValor(ds, "DotacaoAtu", atual);
            PoeValor(ds, "Suplementacao", suplementacao);
            PoeValor(ds, "TotalCreditos", atual);
            // EmpAnuAcu sums vadem < 0, so it is zero or negative. With atual 1220, EmpAcu 500 and
            // EmpAnuAcu -100, the balance is 1220 - 400 = 820.
            PoeValor(ds, "SaldoDisponivel", atual - (empAcu + anuladoAcu));
            PoeValor(ds, "PagosMes", Valor(ds, "EmpPagMes") + Valor(ds, "SubPagMes"));
            PoeValor(ds, "PagosAcu", pagoAcu);
            PoeValor(ds, "LiquidadoMes", liquidadoMes);
            PoeValor(ds, "LiquidadoAcu", Valor(ds, "EmpLiqAcu") + Valor(ds, "SubLiqAcu"));
            // Nothing is left to pay when the month's liquidation is not positive. Otherwise it is
            // that liquidation less the month's payments, for example 300 - 120 = 180.
            PoeValor(ds, "RestosPagar",
                     liquidadoMes <= Money()
                         ? Money()
                         : liquidadoMes - Valor(ds, "EmpPagMes") - Valor(ds, "SubPagMes"));
            // Annulments are stored negative: they reduce what is left to pay once.
            PoeValor(ds, "PagtoEfetuar",
                     anuladoAcu <= Money() ? empAcu + anuladoAcu - pagoAcu
                                           : empAcu - anuladoAcu - pagoAcu);
        });
    qrContas.open();

    // The report is printed under the title BALANCETE DA DESPESA, with the month reference taken
    // from mes and three signature blocks.
    Imprime(relatorio, QStringLiteral(":/forms/reports/TdmAnexo_VI.json"),
            QStringLiteral("BALANCETE DA DESPESA"), MesRefMes(mes), Assinaturas::Tres, qrContas,
            QStringLiteral("ORVIK_FrmAnexo_VI.RTM"));
}
