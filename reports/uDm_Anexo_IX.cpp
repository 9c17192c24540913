/*
 * Prints, for each expense budget line (ficha) with a functional classification, the authorisation
 * split into budget credits and extra-budget credits, their total, and what is left after the
 * committed amount. Budget credits are the appropriation plus the alterations of lines with an
 * allocation; extra-budget credits are the alterations of lines without one. CarregaMedidas loads
 * the kMedidas sums up to the period's end, and PreparaLinhas joins them to the rows of
 * sqlAnalitico. The callback of PreparaLinhas derives the four computed columns. The report then
 * names each header through NomeFuncional.
 */
#include "reports/uDm_Anexo_IX.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

const char* const kAlteracoes = "desald x left join desdis dd on x.ficha = dd.ficha";

// Lines created with an allocation take their alterations as budget credits; lines
// created without one (DOTAC 0) as extra-budget credits.
// clang-format off
const Medida kMedidas[] = {
    {"Realizada", "despes dp", "dp.vadem", "dp.datae", Teste::AteData, "", "dp.ficha"},
    {"OrcaMais", kAlteracoes, "x.valor", "x.dtlan", Teste::AteData, "dd.dotac <> 0 and x.valor > 0", "dd.ficha"},
    {"OrcaMenos", kAlteracoes, "x.valor", "x.dtlan", Teste::AteData, "dd.dotac <> 0 and x.valor < 0", "dd.ficha"},
    {"ExtraMais", kAlteracoes, "x.valor", "x.dtlan", Teste::AteData, "dd.dotac = 0 and x.valor > 0", "dd.ficha"},
    {"ExtraMenos", kAlteracoes, "x.valor", "x.dtlan", Teste::AteData, "dd.dotac = 0 and x.valor < 0", "dd.ficha"},
};
// clang-format on

}  // namespace

QString TdmAnexo_IX::NomeFuncional(const QString& cfpro, const QString& projativ,
                                   const QString& acao) {
    // mid(17, 4) is zero-based, so it reads positions 18 to 21. A classification shorter than 18
    // characters gives an empty string and therefore the action's name.
    return cfpro.mid(17, 4) == QLatin1String("0000") ? projativ : acao;
}

void TdmAnexo_IX::imprime() {
    const QDate fim = LeData(DTAFIM);
    // Only the period's end is passed, so every measure runs up to that day.
    CarregaMedidas(kMedidas, fim);

    // A line without a functional classification, null or empty, is left out.
    sqlAnalitico.setSql(QStringLiteral(
        "select dd.Poder org, x.nome as Orgao, dd.Poder||dd.Orgao unid, o.nome as Unidade, "
        "dd.codlo, l.nome as Local, dd.cfpro, p.nome as ProjAtiv, dd.catec, c.nome as "
        "Categoria, dd.ficha, dd.dotac, a.nome as Acao from desdis dd left join tabcatec c on "
        "dd.catec = c.catec left join tabprojativ p on dd.projativ = p.projativ left join "
        "tabunidade l on dd.codlo = l.codlo left join taborgao o on dd.orgao = o.orgao and "
        "dd.poder = o.poder left join tabpoder x on dd.poder = x.poder left join tabacao a on "
        "dd.acao = a.acao and a.projativ = dd.projativ where (not cfpro is null) and (not "
        "cfpro='') order by dd.codlo, dd.cfpro, dd.catec"));
    // Rows are matched to the measures by FICHA, the column that every entry of kMedidas groups
    // by.
    PreparaLinhas(cdsAnalitico,
                  {Campo("ORG", FieldType::String, 2), Campo("ORGAO", FieldType::String, 60),
                   Campo("UNID", FieldType::String, 5), Campo("UNIDADE", FieldType::String, 60),
                   Campo("CODLO", FieldType::String, 7), Campo("LOCAL", FieldType::String, 60),
                   Campo("CFPRO", FieldType::String, 21), Campo("PROJATIV", FieldType::String, 60),
                   Campo("CATEC", FieldType::String, 12), Campo("CATEGORIA", FieldType::String, 60),
                   Campo("FICHA", FieldType::Integer), Campo("DOTAC", FieldType::Money),
                   Campo("ACAO", FieldType::String, 60)},
                  kMedidas, {"Orcamentario", "Extraorcamentario", "Total", "Diferenca"},
                  {QStringLiteral("FICHA")}, [](platform::sql::Dataset& ds) {
                      // The alteration measures keep their sign, so the negative OrcaMenos and
                      // ExtraMenos are added, not subtracted. DOTAC 1000, OrcaMais 200 and
                      // OrcaMenos -50 give 1150. ExtraMais 100 and ExtraMenos 0 give 100. Total is
                      // then 1250, and with Realizada 900 Diferenca is 350.
                      const Money orcamentario =
                          Valor(ds, "OrcaMais") + Valor(ds, "OrcaMenos") + Valor(ds, "DOTAC");
                      const Money extra = Valor(ds, "ExtraMais") + Valor(ds, "ExtraMenos");
                      PoeValor(ds, "Orcamentario", orcamentario);
                      PoeValor(ds, "Extraorcamentario", extra);
                      PoeValor(ds, "Total", orcamentario + extra);
                      PoeValor(ds, "Diferenca", orcamentario + extra - Valor(ds, "Realizada"));
                  });
    cdsAnalitico.open();

    Imprime(relatorio, QStringLiteral(":/forms/reports/TdmAnexo_IX.json"),
            QStringLiteral("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"), MesRefMes(mes),
            Assinaturas::Tres, cdsAnalitico, QStringLiteral("ORVIK_FrmAnexo_IX.RTM"), [this] {
                // ppVariable1 is recomputed for each printed row from that row's CFPRO, PROJATIV
                // and ACAO, so each header shows the project or activity name or the action name
                // as NomeFuncional chooses.
                relatorio.onCalc(QStringLiteral("ppVariable1"), [](platform::report::Variable& v,
                                                                   const platform::report::Row& l) {
                    v.setValue(NomeFuncional(l.value(QStringLiteral("CFPRO")).toString(),
                                             l.value(QStringLiteral("PROJATIV")).toString(),
                                             l.value(QStringLiteral("ACAO")).toString()));
                });
            });
}
