// Subsidiary-account ("conta corrente") tables of the charts of accounts and
// the dispatch on the chart key. Each table is written in the notation of
// MotorFracoes.h: one row per type number, cells for the parts A (key-column
// array), S (select list) and G (grouping list or key expression).

#include <QStringList>

#include "pcasp/FracoesSQL.h"
#include "pcasp/IPCASP.h"
#include "pcasp/MotorFracoes.h"

namespace pcasp {

namespace {

using namespace fracoes;

constexpr Parte kPartesASG[] = {
    {"A", Forma::Arranjo, false},
    {"S", Forma::Lista, false},
    {"G", Forma::Lista, true},
};

// Every chart key the dispatch does not name, the empty one included.
// clang-format off
constexpr Linha kPadrao[] = {
    {kTodoTipo, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        R"x("CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
};

constexpr Linha kPR[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, VINGRUPO, VINCODIGO, [ISF]",
        "= S"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, CONTA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, "
        "VINCODIGO",
        "= A",
        "-"}},
    {3, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, ISF",
        "UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, [ISF]",
        "= S"}},
    {9, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
        "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, "
        "REGIMEDESPESA, FORN_TIPO, FORN_IDENT",
        "= A",
        "-"}},
    {14, "", {"UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC", "= A", "-"}},
    {15, "", {"UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC", "= A", "-"}},
};

// PE: the arrays and select lists are the same every year; the key
// expressions (G) of types 2 to 5 and 7 change with the exercise year.
constexpr Linha kPE[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        R"x("CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END")x"}},
    {1, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        R"x("CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END")x"}},
    {2, "", {"UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO", "= A", nullptr}},
    {2, "<= 2014", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') ")x"}},
    {2, ">= 2015", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ")x"}},
    {3, "", {"UG, BALCO, CODRE, VINGRUPO, VINCODIGO", "= A", nullptr}},
    {3, "<= 2014", {nullptr, nullptr,
        R"x("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')")x"}},
    {3, "2015-2017", {nullptr, nullptr,
        R"x("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')")x"}},
    {3, ">= 2018", {nullptr, nullptr,
        R"x("REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')")x"}},
    {4, "", {"UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO", "= A", nullptr}},
    {4, "<= 2014", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') ")x"}},
    {4, ">= 2015", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ")x"}},
    {5, "", {"UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO", "= A", nullptr}},
    {5, "<= 2014", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') ")x"}},
    {5, ">= 2015", {nullptr, nullptr,
        R"x("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') ")x"}},
    {6, "", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, [ISF]",
        R"x("REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END),'.','') ")x"}},
    {7, "", {"UG, BALCO, VINGRUPO, VINCODIGO", "= A", nullptr}},
    {7, "<= 2014", {nullptr, nullptr, R"x("VINCODIGO.VINCODIGO_TCE ")x"}},
    {7, ">= 2015", {nullptr, nullptr, R"x("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")x"}},
};
// clang-format on

Plano Tabela(std::span<const Linha> linhas) {
    return Plano{kPartesASG, linhas, ItensContaCorrente(), LeituraAno::PorParte};
}

// Chart keys whose tables this version does not carry yet.
bool PlanoAindaNaoDisponivel(const QString& chave) {
    static const QStringList chaves = {"AM", "MG", "RO", "MT", "PA", "PB",
                                       "AC", "PI", "RR", "SP", "BA"};
    return chaves.contains(chave);
}

}  // namespace

QVariant ContaCorrentePE(const QString& chavePlano, const QString& exercicio, int tipo,
                         const QString& parte) {
    if (chavePlano != QLatin1String("PE")) return {};
    return Responde(Tabela(kPE), Contexto{exercicio, {}, 0}, tipo, parte);
}

QVariant ContaCorrente(const QString& chavePlano, const QString& exercicio,
                       const QString& filtroFonte, int tipo, const QString& parte) {
    if (chavePlano == QLatin1String("PE"))
        return ContaCorrentePE(chavePlano, exercicio, tipo, parte);
    if (PlanoAindaNaoDisponivel(chavePlano))
        throw ErroPCASP(QStringLiteral("As frações de SQL de conta corrente do plano de contas "
                                       "\"%1\" ainda não estão disponíveis nesta versão do "
                                       "sistema.")
                            .arg(chavePlano));
    const Plano plano = Tabela(chavePlano == QLatin1String("PR") ? std::span<const Linha>(kPR)
                                                                 : std::span<const Linha>(kPadrao));
    return Responde(plano, Contexto{exercicio, filtroFonte, 0}, tipo, parte);
}

}  // namespace pcasp
