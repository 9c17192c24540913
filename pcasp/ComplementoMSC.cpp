// Complementary-information fragments of the MSC (national matrix of
// accounting balances): the select items (S), the joins that supply them (L)
// and the grouping items (G) of each complementary-information type. The
// caller's statement reads its rows as A (CONDIA_TCE) and the account's chart
// row as X; type 8 of the general table also needs B with CONTA_MATRIZ. The
// joins add C (TABEMPRESA), D (RECTAB or TABCATEC), E (TABFUNCAOSUBFUNCAO)
// and F (an intermediate RECTAB row).

#include "pcasp/FracoesSQL.h"
#include "pcasp/MotorFracoes.h"

namespace pcasp {

namespace {

using namespace fracoes;

constexpr Parte kPartes[] = {
    {"S", Forma::SelecaoMSC, false},
    {"L", Forma::JuncoesMSC, false},
    {"G", Forma::AgrupamentoMSC, true},
};

// Joins that find the revenue row D of the row's revenue code, by the number
// of levels of the revenue code. Up to 2017 and from 2019 a 9-level code is
// found through its first 8 characters; in 2018 through its first 10.
struct JuncaoReceita {
    int niveis;
    bool em2018;
    const char* texto;
};

constexpr const char* kOrigem = " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM";

constexpr JuncaoReceita kJuncoesReceita[] = {
    {8, false, "LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00'"},
    {9, false, "LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'0000'"},
    {9, true, "LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 10)||'00'"},
    {10, false, "LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 12)||'00'"},
    {11, false, "LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 14)||'00'"},
};

std::optional<QString> JuncoesReceita(int niveis, bool em2018) {
    const JuncaoReceita* achada = nullptr;
    for (const JuncaoReceita& j : kJuncoesReceita)
        if (j.niveis == niveis && (!achada || j.em2018 == em2018)) achada = &j;
    if (!achada) return std::nullopt;
    QString texto = QString::fromLatin1(achada->texto);
    if (niveis > 8) texto += QLatin1String(kOrigem);
    return texto;
}

constexpr Item kItens[] = {
    {"[FP]",
     "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP",
     "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
     "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END"},
    {"[ES]", "CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES",
     "CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END"},
    {"[DC]",
     "case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND "
     "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end DC",
     "case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND "
     "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end"},
    {"[JC]", "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG",
     "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG"},
    {"[JE]",
     "LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO",
     "LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO"},
    {"[JD]", "LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC",
     "LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC"},
    // The revenue joins of type 6: of the general table and of 2018.
    {"[JR]", nullptr, nullptr,
     [](const Contexto& c, bool) { return JuncoesReceita(c.niveisReceita, false); }},
    {"[JR2018]", nullptr, nullptr,
     [](const Contexto& c, bool) { return JuncoesReceita(c.niveisReceita, true); }},
};

// The general table, with the rows of the exercise 2018 laid over it (types
// 6 part L, 7 and 8); type 9 is not listed in 2018. Cells: S, L, G.
// clang-format off
constexpr Linha kMSC[] = {
    {0, "", {"(empty text)", "(empty text)", "(empty text)"}},
    {1, "", {
        R"x("C.CONTA_MATRIZ AS PO")x",
        "[JC]",
        R"x("C.CONTA_MATRIZ")x"}},
    {2, "", {
        R"x("C.CONTA_MATRIZ AS PO", [FP])x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", [FP])x"}},
    {3, "", {
        R"x("C.CONTA_MATRIZ AS PO", [FP], "'0' DC")x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", [FP])x"}},
    {4, "", {
        R"x("C.CONTA_MATRIZ AS PO", [FP], "A.FONTE_STN FR")x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", [FP], "A.FONTE_STN")x"}},
    {5, "", {
        R"x("C.CONTA_MATRIZ AS PO", "A.FONTE_STN FR")x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", "A.FONTE_STN")x"}},
    {6, "", {
        R"x("C.CONTA_MATRIZ AS PO", "A.FONTE_STN FR", "D.CONTA_MATRIZ AS NR")x",
        "[JC], [JR]",
        R"x("C.CONTA_MATRIZ", "A.FONTE_STN", "D.CONTA_MATRIZ")x"}},
    {6, R"x(= "2018")x", {
        nullptr,
        "[JC], [JR2018]",
        nullptr}},
    {7, "", {
        R"x("C.CONTA_MATRIZ AS PO", "E.CONTA_MATRIZ AS FS", "A.FONTE_STN AS FR", "A.CDCATEC_STN AS ND", [ES])x",
        "[JC], [JE]",
        R"x("C.CONTA_MATRIZ", "E.CONTA_MATRIZ", "A.FONTE_STN", "A.CDCATEC_STN", [ES])x"}},
    {7, R"x(= "2018")x", {
        R"x("C.CONTA_MATRIZ AS PO", "E.CONTA_MATRIZ AS FS", "A.FONTE_STN AS FR", "SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND")x",
        "[JC], [JD], [JE]",
        R"x("C.CONTA_MATRIZ", "E.CONTA_MATRIZ", "A.FONTE_STN", "SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8)")x"}},
    {8, "", {
        R"x("C.CONTA_MATRIZ AS PO", [FP], "A.FONTE_STN AS FR", [DC])x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", [FP], "A.FONTE_STN", [DC])x"}},
    {8, R"x(= "2018")x", {
        R"x("C.CONTA_MATRIZ AS PO", [FP], "'0' AS DC", "A.FONTE_STN AS FR")x",
        "[JC]",
        R"x("C.CONTA_MATRIZ", [FP], "A.FONTE_STN")x"}},
    {9, R"x(<> "2018")x", {
        R"x("C.CONTA_MATRIZ AS PO", "E.CONTA_MATRIZ AS FS", "A.FONTE_STN AS FR", "A.CDCATEC_STN AS ND", [ES], "A.ANO_DOC AS AI")x",
        "[JC], [JE]",
        R"x("C.CONTA_MATRIZ", "E.CONTA_MATRIZ", "A.FONTE_STN", "A.CDCATEC_STN", [ES], "A.ANO_DOC")x"}},
};
// clang-format on

}  // namespace

QVariant ComplementoMSC(const QString& exercicio, int niveisReceita, int tipo,
                        const QString& parte) {
    const Plano plano{kPartes, kMSC, kItens, LeituraAno::PorParte};
    return Responde(plano, Contexto{exercicio, {}, niveisReceita}, tipo, parte);
}

}  // namespace pcasp
