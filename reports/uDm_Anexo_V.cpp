/*
 * Prints, per unit (codlo) and economic category (catec) of budget lines not marked extra, the
 * updated appropriation, the month's alterations and the balance after commitments. It also gives
 * the payments of the month and of the year up to it, and the committed amount still unpaid.
 * CarregaMedidas loads the kMedidas sums for the month. PreparaLinhas joins them to the grouped
 * rows of sqlContas by CODLO and CATEC, and its callback derives the six computed columns.
 */
#include "reports/uDm_Anexo_V.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

const char* const kAlteracoes = "desald x inner join desdis dd on dd.ficha = x.ficha";
const char* const kEmpenhos = "despes dp inner join desdis dd on dd.ficha = dp.ficha";
const char* const kSubempenhos =
    "dessub ds inner join despes dp on dp.pkemp = ds.pkemp "
    "inner join desdis dd on dd.ficha = dp.ficha";
// A commitment whose number is that of a reservation of its own entity is part of the
// reservation; commitments without a number never are. Only the type 'RD' makes a
// reservation: a commitment without a type is an ordinary one.
const char* const kForaDeReserva =
    "dp.vadem <> 0 and dp.tpem is distinct from 'RD' and not exists (select 1 from despes r "
    "inner join desdis rd on rd.ficha = r.ficha where r.tpem = 'RD' and r.nempg = dp.nempg "
    "and rd.empresa = dd.empresa)";
// Alterations and sub-commitment payments are grouped by the line's category, and the commitment
// measures by the commitment's own dp.catec. Both match the CODLO, CATEC key of the rows.
const char* const kUnidade = "dd.codlo, dd.catec";
const char* const kUnidadeEmpenho = "dd.codlo, dp.catec";

// clang-format off
const Medida kMedidas[] = {
    {"SuplePosAnt", kAlteracoes, "x.valor", "x.dtlan", Teste::Antes, "x.valor > 0", kUnidade},
    {"SupleNegAnt", kAlteracoes, "x.valor", "x.dtlan", Teste::Antes, "x.valor < 0", kUnidade},
    {"SuplePosMes", kAlteracoes, "x.valor", "x.dtlan", Teste::NoMes, "x.valor > 0", kUnidade},
    {"SupleNegMes", kAlteracoes, "x.valor", "x.dtlan", Teste::NoMes, "x.valor < 0", kUnidade},
    {"EmpMes", kEmpenhos, "dp.vadem", "dp.datae", Teste::NoMes, kForaDeReserva, kUnidadeEmpenho},
    {"EmpAcu", kEmpenhos, "dp.vadem", "dp.datae", Teste::AteMes, kForaDeReserva, kUnidadeEmpenho},
    {"EmpReserva", kEmpenhos, "dp.vadem", "dp.datae", Teste::AteMes,
     "dp.vadem <> 0 and dp.tpem = 'RD' and dp.nempg is not null", kUnidadeEmpenho},
    {"EmpPagMes", kEmpenhos, "dp.vapag", "dp.dtpag", Teste::NoMes, "dp.subem = 0 and dd.extra = 'N'", kUnidadeEmpenho},
    {"EmpPagAcu", kEmpenhos, "dp.vapag", "dp.dtpag", Teste::AteMes, "dp.subem = 0 and dd.extra = 'N'", kUnidadeEmpenho},
    {"SubPagMes", kSubempenhos, "ds.vapag", "ds.dtpag", Teste::NoMes, "dd.extra = 'N'", kUnidade},
    {"SubPagAcu", kSubempenhos, "ds.vapag", "ds.dtpag", Teste::AteMes, "dd.extra = 'N'", kUnidade},
};
// clang-format on

}  // namespace

void TdmAnexo_V::imprime() {
    ExigeMes(FormTag);
    CarregaMedidas(kMedidas, FormTag);

    // Lines whose extra is 'S' are left out, and so are those with a null extra, since null <> 'S'
    // is not true. dotac is summed per unit and category.
    sqlContas.setSql(QStringLiteral(
        "select dd.codlo, dd.poder, tp.nome nomepoder, dd.poder||dd.orgao orgao, tg.nome "
        "nomeorgao, tu.nome nomeunidade, dd.catec, tc.nome nomecatec, sum(dd.dotac) dotac from "
        "desdis dd inner join tabpoder tp on tp.poder = dd.poder inner join taborgao tg on "
        "tg.orgao = dd.orgao and tg.poder = dd.poder inner join tabunidade tu on tu.codlo = "
        "dd.codlo left join tabcatec tc on tc.catec = dd.catec where dd.extra<>'S' group by "
        "dd.codlo, dd.poder, tp.nome, dd.orgao, tg.nome, tu.nome, dd.catec, tc.nome order by "
        "dd.codlo, dd.catec"));
    PreparaLinhas(
        qrContas,
        {Campo("CODLO", FieldType::String, 7), Campo("PODER", FieldType::String, 2),
         Campo("NOMEPODER", FieldType::String, 60), Campo("ORGAO", FieldType::String, 5),
         Campo("NOMEORGAO", FieldType::String, 60), Campo("NOMEUNIDADE", FieldType::String, 60),
         Campo("CATEC", FieldType::String, 12), Campo("NOMECATEC", FieldType::String, 60),
         Campo("DOTAC", FieldType::Money)},
        kMedidas,
        {"DotacaoAtu", "Suplementacao", "SaldoDisponivel", "PagosMes", "PagosAcu", "RestosPagar"},
        {QStringLiteral("CODLO"), QStringLiteral("CATEC")}, [](platform::sql::Dataset& ds) {
            // DOTAC 10000, SuplePosAnt 2000, SupleNegAnt -500, SuplePosMes 300 and SupleNegMes
            // -100 give Suplementacao 200 and DotacaoAtu 11700. With EmpAcu 8000, SaldoDisponivel
            // is 3700. With EmpPagAcu 5000 and SubPagAcu 1000, RestosPagar is 2000.
            const Money suplementacao = Valor(ds, "SuplePosMes") + Valor(ds, "SupleNegMes");
            const Money atual = Valor(ds, "SuplePosAnt") + Valor(ds, "SupleNegAnt") +
                                Valor(ds, "DOTAC") + suplementacao;
            PoeValor(ds, "DotacaoAtu", atual);
            PoeValor(ds, "Suplementacao", suplementacao);
            PoeValor(ds, "SaldoDisponivel", atual - Valor(ds, "EmpAcu"));
            // The EmpPag measures count only commitments with subem = 0, and the SubPag measures
            // count payments recorded in dessub. Each paid column adds the two.
            PoeValor(ds, "PagosMes", Valor(ds, "EmpPagMes") + Valor(ds, "SubPagMes"));
            PoeValor(ds, "PagosAcu", Valor(ds, "EmpPagAcu") + Valor(ds, "SubPagAcu"));
            PoeValor(ds, "RestosPagar",
                     Valor(ds, "EmpAcu") - Valor(ds, "EmpPagAcu") - Valor(ds, "SubPagAcu"));
        });
    qrContas.open();

    Imprime(relatorio, QStringLiteral(":/forms/reports/TdmAnexo_V.json"),
            QStringLiteral("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"),
            MesRefMes(mes), Assinaturas::Tres, qrContas, QStringLiteral("ORVIK_FrmAnexo_V.RTM"));
}
