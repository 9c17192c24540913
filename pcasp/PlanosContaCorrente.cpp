// Subsidiary-account ("conta corrente") tables of the charts of accounts and
// the dispatch on the chart key. Each table is written in the notation of
// MotorFracoes.h: one row per type number, cells for the parts A (key-column
// array), S (select list) and G (grouping list or key expression).

#include <QStringList>

#include "pcasp/FracoesSQL.h"
#include "pcasp/MotorFracoes.h"

namespace pcasp {

namespace {

using namespace fracoes;

// These are the parts of the charts that have a key expression: A is the array of key columns, S
// the select list and G the grouping list. Only G sets agrupamento, so a bracketed item there
// takes its grouping form and a reference "= S" drops the select aliases. For example, PR type 0
// part G gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO,
// COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)". A quoted G cell, as in PE or PB,
// is returned whole as the key expression.
constexpr Parte kPartesASG[] = {
    {"A", Forma::Arranjo, false},
    {"S", Forma::Lista, false},
    {"G", Forma::Lista, true},
};
// These parts serve the charts with no G part: RO, MT, PA, SP and BA. Asking them for "G" finds no
// part index, so Responde returns an invalid QVariant before it looks at any row. RO and BA have
// still read the year by then and may raise ConversionError. Their rows list two cells; the
// remaining slots are nullptr, and the engine never indexes a cell beyond the part list.
constexpr Parte kPartesAS[] = {
    {"A", Forma::Arranjo, false},
    {"S", Forma::Lista, false},
};
// MG adds the court's select and grouping lists.
constexpr Parte kPartesMG[] = {
    {"A", Forma::Arranjo, false},  {"S", Forma::Lista, false},   {"G", Forma::Lista, true},
    {"TCES", Forma::Lista, false}, {"TCEG", Forma::Lista, true},
};

// The bracketed items of the subsidiary-account tables: select form, then
// grouping form.
std::optional<QString> Fonte(const Contexto& c, bool agrupamento) {
    // [FONTE] is the only computed item. It becomes the source-of-funds expression that
    // ContaCorrente passes on, followed by " AS FONTERECURSO" in select parts and bare in grouping
    // parts. It always answers, so it never blanks a part. For example, with filtroFonte "F", MG
    // type 12 part TCES gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, F AS
    // FONTERECURSO". TCEG reads "= TCES" in grouping form and gives the same list ending in "F".
    // Only MG rows name [FONTE].
    return agrupamento ? c.filtroFonte : c.filtroFonte + QStringLiteral(" AS FONTERECURSO");
}

// These bracketed items are shared by every chart here and are matched by their whole name,
// brackets included; a name that is not listed raises std::logic_error when its cell is read.
// Select and array parts take the first text, grouping parts the second. [CDCATEC_SUB] and
// [CDCATEC_SUB0] differ only by the select alias. For example, AM type 6 part G, "= S", gives
// "CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME, CONDIA_TCE.CODIF".
constexpr Item kItens[] = {
    {"[ISF]", "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
     "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
    {"[DESFOR_NOME]", "DESFOR.NOME AS DESFOR_NOME", "DESFOR.NOME"},
    {"[RECTAB_NOME]", "RECTAB.NOMRE AS RECTAB_NOME", "RECTAB.NOMRE"},
    {"[FONTE]", nullptr, nullptr, &Fonte},
    {"[FONGRUPO]",
     "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS "
     "INTEGER) AS FONGRUPO",
     "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS "
     "INTEGER)"},
    {"[FONGRUPO_INT]", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO",
     "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)"},
    {"[CDCATEC_SUB]", "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC",
     "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')"},
    {"[CDCATEC_SUB0]", "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')",
     "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')"},
    {"[FONINDUSO]", "COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO",
     "COALESCE(CONDIA_TCE.FONINDUSO, 0)"},
    {"[TIPORECURSO]",
     "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR "
     "(NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END AS  "
     "TIPORECURSO",
     "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR "
     "(NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END"},
};

// Every chart key the dispatch does not name, the empty one included.
// clang-format off
constexpr Linha kPadrao[] = {
    {kTodoTipo, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        R"x("CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
};

// PR has rows only for types 0, 2, 3, 9, 14 and 15, so any other type answers an invalid QVariant
// in every part. Where S is "= A", the select list is the array's names qualified: type 14 part S
// gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.UO, CONDIA_TCE.UE, CONDIA_TCE.DATA_XML,
// CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC", and its G, "-", answers nothing. Types 0 and 3 group by
// their select list without the ISF alias. No row carries a year tag, so PR never reads the
// exercise year.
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

// AM: types 0 to 33, no year variants.
constexpr Linha kAM[] = {
    {0, "", {
        "UG, BALCO, CODLO, ISF",
        "UG, BALCO, CODLO, [ISF]",
        "-"}},
    {1, "", {
        "UG, CODLO, FONCODIGO",
        "UG, FONCODIGO",
        "= S"}},
    {2, "", {
        "FONCODIGO, BANCO, AGENCIA, CONTA",
        "UG, FONCODIGO, BANCO, AGENCIA, CONTA",
        "= S"}},
    {3, "", {
        "BANCO, AGENCIA, CONTA",
        "UG, BANCO, AGENCIA, CONTA",
        "= S"}},
    {4, "", {
        "CODLO, CDCATEC",
        "UG, CDCATEC",
        "= S"}},
    {5, "", {
        "CODRE",
        "UG, CODRE",
        "= S"}},
    {6, "", {
        "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME], CODIF",
        "= S"}},
    {7, "", {
        "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, NUMLIC, LICIT",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME], LICIT, NUMLIC, ANO_DOC, NDOC, CODIF",
        "= S"}},
    {8, "", {
        "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME], DATA_XML",
        "= S"}},
    {9, "", {
        "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME], DATA_XML",
        "= S"}},
    {10, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME]",
        "= S"}},
    {11, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME]",
        "= S"}},
    {12, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC",
        "UG, FORN_IDENT, FORN_TIPO, [DESFOR_NOME], ANO_DOC, NDOC, CODIF, CODLO",
        "= S"}},
    {13, "", {
        "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO, CODIF",
        "UG, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO, FORN_IDENT, FORN_TIPO, [DESFOR_NOME]",
        "= S"}},
    {14, "", {
        "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
        "UG, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
        "= S"}},
    {15, "", {
        "UG, BALCO, CODRE",
        "UG, CODRE, [RECTAB_NOME]",
        "= S"}},
    {16, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
        "UG, FORN_TIPO, FORN_IDENT, [DESFOR_NOME], CODIF",
        "= S"}},
    {17, "", {
        "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, FONCODIGO",
        "UG, FORN_IDENT, CODIF, FONCODIGO",
        "= S"}},
    {18, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
        "UG, FORN_IDENT, CODIF",
        "= S"}},
    {19, "", {
        "UG, BALCO, CODLO, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, ANO_DOC, NDOC",
        R"x(UG, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO", ANO_DOC, NDOC, "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO")x",
        "= S"}},
    {20, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {21, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {22, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {23, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {24, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {25, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
        "UG, ANO_CONV, NUMCONV, [DESFOR_NOME]",
        "= S"}},
    {26, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "UG, FORN_TIPO, FORN_IDENT, [DESFOR_NOME]",
        "= S"}},
    {27, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "UG, FORN_TIPO, FORN_IDENT, [DESFOR_NOME]",
        "= S"}},
    {28, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC",
        "UG, [DESFOR_NOME], ANO_DOC, NDOC",
        "= S"}},
    {29, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "UG, FORN_TIPO, FORN_IDENT, [DESFOR_NOME]",
        "= S"}},
    {30, "", {
        "UG, BALCO, CODRE",
        "UG, CODRE, [RECTAB_NOME]",
        "= S"}},
    {31, "", {
        "UG, BALCO, CODRE",
        "UG, [RECTAB_NOME]",
        "= S"}},
    {32, "", {
        "UG, BALCO, CODRE",
        "UG, [RECTAB_NOME]",
        "= S"}},
    {33, "", {
        "UG, BALCO, CODLO, CDPROGRAMA, CDPROJATIV, CDACAO",
        "UG, CDPROGRAMA, CDPROJATIV, CDACAO",
        "= S"}},
};

// MG: types 0 and 11 to 28; the court forms TCES and TCEG put [FONTE] in place
// of the source-of-funds columns.
constexpr Linha kMG[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        "-",
        "-",
        "-"}},
    {11, "", {
        "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO",
        "= A",
        "= S",
        R"x(UG, BALCO, CDCATEC, "TABUNIDADE.CODTCE", CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, [FONTE])x",
        "= TCES"}},
    {12, "", {
        "UG, BALCO, CODRE, FONCODIGO, VINGRUPO, VINCODIGO",
        "= A",
        "= S",
        "UG, BALCO, CODRE, [FONTE]",
        "= TCES"}},
    {13, "", {
        "UG, BALCO, CDPROGRAMA, CDPROJATIV, CDACAO",
        "= A",
        "= S",
        "UG, BALCO, CDPROGRAMA, CDPROJATIV, CDACAO",
        "= TCES"}},
    {14, "", {
        "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC",
        R"x(UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO", FONCODIGO, VINGRUPO, VINCODIGO, NDOC, ANO_DOC)x",
        R"x(UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "COALESCE(CONDIA_TCE.CDACAO, '0000')", VINGRUPO, VINCODIGO, FONCODIGO, NDOC, ANO_DOC)x",
        R"x(UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO", [FONTE], NDOC, ANO_DOC)x",
        "= TCES"}},
    {15, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF], IE",
        "= S",
        "UG, BALCO, [ISF], IE",
        "= TCES"}},
    {16, "", {
        "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO",
        "UG, BALCO, [ISF], VINGRUPO, VINCODIGO, FONCODIGO",
        "UG, BALCO, [ISF], FONCODIGO, VINCODIGO, VINGRUPO",
        "UG, BALCO, [ISF], [FONTE]",
        "= TCES"}},
    {17, "", {
        "UG, BALCO, ISF, FONCODIGO, VINGRUPO, VINCODIGO, CONTA",
        "UG, BALCO, [ISF], FONCODIGO, VINGRUPO, VINCODIGO, CONTA",
        "= S",
        "UG, BALCO, [ISF], [FONTE], CONTA",
        "= TCES"}},
    {18, "", {
        "UG, BALCO, FONCODIGO, VINGRUPO, VINCODIGO",
        "= A",
        "= S",
        "UG, BALCO, [FONTE]",
        "= TCES"}},
    {19, "", {
        "UG, BALCO, FORN_IDENT, FORN_TIPO",
        "UG, BALCO, FORN_IDENT",
        "= S",
        "UG, BALCO, FORN_IDENT",
        "= TCES"}},
    {20, "", {
        "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC",
        "= A",
        "= S",
        "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, [FONTE], FORN_IDENT, FORN_TIPO, [TIPORECURSO]",
        "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, [FONTE], FORN_IDENT, FORN_TIPO, ANO_DOC"}},
    {21, "", {
        "UG, BALCO, FONCODIGO, VINGRUPO, FORN_IDENT, FORN_TIPO",
        "UG, BALCO, FORN_IDENT, FORN_TIPO, FONCODIGO, VINGRUPO",
        "= S",
        "UG, BALCO, FORN_IDENT, FORN_TIPO, [FONTE]",
        "= TCES"}},
    {22, "", {
        "UG, BALCO, ISF, CONTA",
        "UG, BALCO, [ISF], CONTA",
        "= S",
        "UG, BALCO, [ISF], CONTA",
        "= TCES"}},
    {23, "", {
        "UG, BALCO, CODRE",
        "= A",
        "= S",
        "UG, BALCO, CODRE",
        "= TCES"}},
    {24, "", {
        "UG, BALCO, CODLO",
        "= A",
        "= S",
        "UG, BALCO, CODLO",
        "= TCES"}},
    {25, "", {
        "UG, BALCO, CODRE, ISF",
        "UG, BALCO, CODRE, [ISF]",
        "= S",
        "UG, BALCO, CODRE, [ISF]",
        "= TCES"}},
    {26, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_TIPO, FORN_IDENT, [ISF]",
        "= S",
        "UG, BALCO, FORN_TIPO, FORN_IDENT, [ISF]",
        "= TCES"}},
    {27, "", {
        "UG, BALCO, CODLO, FONCODIGO, VINGRUPO, ISF",
        "UG, BALCO, CODLO, FONCODIGO, VINGRUPO, [ISF]",
        "= S",
        "UG, BALCO, CODLO, [FONTE], [ISF]",
        "= TCES"}},
    {28, "", {
        "UG, BALCO, CONTA, FONCODIGO, VINGRUPO",
        "= A",
        "= S",
        "UG, BALCO, CONTA, [FONTE]",
        "= TCES"}},
};

// RO: the year is read on every call; up to 2016 types 0 to 4, from 2017 the
// source-of-funds row moves to type 3 (and 9, 10, 11, 13), the creditor to 6.
constexpr Linha kRO[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {1, "<= 2016", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
    {1, ">= 2017", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, [ISF]"}},
    {3, "<= 2016", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_TIPO, FORN_IDENT, [ISF]"}},
    {3, ">= 2017", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
    {4, "", {
        "UG, BALCO, CODRE, ISF",
        "UG, BALCO, CODRE, [ISF]"}},
    {6, ">= 2017", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_TIPO, FORN_IDENT, [ISF]"}},
    {9, ">= 2017", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
    {10, ">= 2017", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
    {11, ">= 2017", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
    {13, ">= 2017", {
        "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
        R"x(UG, BALCO, FONGRUPO, "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO", VINGRUPO, VINCODIGO, [ISF])x"}},
};

// PA: types 0 to 15, 17 and 18, no year variants.
constexpr Linha kPA[] = {
    {0, "", {
        "UG, BALCO, EVTCE, HISTOTCE",
        "UG, BALCO"}},
    {1, "", {
        "UG, BALCO, ISF, EVTCE, HISTOTCE",
        "UG, BALCO, [ISF]"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, EVTCE, HISTOTCE",
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML"}},
    {3, "", {
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, FONINDUSO, FONGRUPO, FONCODIGO"}},
    {4, "", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO"}},
    {5, "", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO"}},
    {6, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {7, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, (empty), (empty)",
        "UG, BALCO, FORN_IDENT"}},
    {8, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT, EVTCE, HISTOTCE",
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT"}},
    {9, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, ISF, EVTCE, HISTOTCE",
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, [ISF]"}},
    {10, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO"}},
    {11, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO"}},
    {12, "", {
        "UG, BALCO, EVTCE, HISTOTCE",
        "UG, BALCO"}},
    {13, "", {
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO"}},
    {14, "", {
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET, EVTCE, HISTOTCE",
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET"}},
    {15, "", {
        "UG, BALCO, ISF, EVTCE, HISTOTCE",
        "UG, BALCO, [ISF]"}},
    {17, "", {
        "UG, BALCO, ISF, EVTCE, HISTOTCE",
        "UG, BALCO, [ISF]"}},
    {18, "", {
        "UG, BALCO, ISF, EVTCE, HISTOTCE",
        "UG, BALCO, [ISF]"}},
};

// PB: the arrays and select lists are the same every year; the key expressions
// (G) follow, those of types 4, 5 and 6 by exercise year.
constexpr Linha kPB[] = {
    {0, "", {
        "UG, BALCO",
        "= A"}},
    {1, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {2, "", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC",
        "UG, BALCO, CODLO, NDOC"}},
    {3, "", {
        "UG, BALCO, VINGRUPO, VINCODIGO",
        "= A"}},
    {4, "", {
        "UG, BALCO, CODRE, VINCODIGO_TCE",
        R"x(UG, BALCO, CODRE, "VINCODIGO.VINCODIGO_TCE")x"}},
    {5, "", {
        "UG, BALCO, CONTA, ISF",
        "UG, BALCO, CONTA, [ISF]"}},
    {6, "", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, VINCODIGO_TCE",
        R"x(UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "VINCODIGO.VINCODIGO_TCE")x"}},
    {7, "", {
        "UG, BALCO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_IDENT, [ISF]"}},
    {8, "", {
        "UG, BALCO, CODLO, NDOC, NUMLIQ, ISF",
        "UG, BALCO, CODLO, ANO_DOC, NDOC, NUMLIQ, [ISF]"}},
    {9, "", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC",
        "= A"}},
    {10, "", {
        "UG, BALCO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
        "= A"}},
    {0, "", {nullptr, nullptr,
        R"x("'Sem conta corrente'")x"}},
    {1, "", {nullptr, nullptr,
        R"x("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
    {2, "", {nullptr, nullptr,
        R"x("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)")x"}},
    {3, "", {nullptr, nullptr,
        R"x("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")x"}},
    {4, "<= 2016", {nullptr, nullptr,
        R"x("REPLACE(CONDIA_TCE.CODRE,'.','')")x"}},
    {4, ">= 2017", {nullptr, nullptr,
        R"x("case  when CONDIA_TCE.CODRE like '95%' then (select first 1                                        left(replace(D.CODRE, '.', ''), 8)                                         from RECORC_DEDUCOES D                                         where D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select first 1 RECDIS.COD_TCE                 from RECDIS                 inner join RECTAB on RECDIS.CODRE = RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), (replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE")x"}},
    {5, "<= 2016", {nullptr, nullptr,
        R"x("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
    {5, ">= 2017", {nullptr, nullptr,
        R"x("DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
    {6, "<= 2016", {nullptr, nullptr,
        R"x("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','')")x"}},
    {6, ">= 2017", {nullptr, nullptr,
        R"x("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE")x"}},
    {7, "", {nullptr, nullptr,
        R"x("COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
    {8, "", {nullptr, nullptr,
        R"x("CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")x"}},
    {9, "", {nullptr, nullptr,
        R"x("COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC")x"}},
    {10, "", {nullptr, nullptr,
        R"x("CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV")x"}},
};

// AC: types 0 to 9, no year variants.
constexpr Linha kAC[] = {
    {0, "", {
        "UG, BALCO",
        "(empty text)",
        "(empty text)"}},
    {1, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "FORN_TIPO, FORN_IDENT",
        "= S"}},
    {2, "", {
        "UG, BALCO, CODRE",
        "CODRE",
        "= S"}},
    {3, "", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO",
        "CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO",
        "= S"}},
    {4, "", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FORN_IDENT, FORN_TIPO",
        "NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FORN_IDENT, FORN_TIPO",
        "= S"}},
    {5, "", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A",
        "= S"}},
    {6, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO",
        "FONGRUPO, VINGRUPO, VINCODIGO",
        "= S"}},
    {7, "", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FORN_IDENT, FORN_TIPO",
        "NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FORN_IDENT, FORN_TIPO",
        "= S"}},
    {8, "", {
        "UG, BALCO, CONTRATO, ANO_CONTRATO",
        "CONTRATO, ANO_CONTRATO",
        "= S"}},
    {9, "", {
        "UG, BALCO, CONTRATO, ANO_CONTRATO",
        "CONTRATO, ANO_CONTRATO",
        "= S"}},
};

// RR: types 1, 4 to 8 and 12 change from 2019.
constexpr Linha kRR[] = {
    {0, "", {
        "UG, BALCO",
        "= A",
        "-"}},
    {1, "<= 2018", {
        "UG, BALCO, FONGRUPO, ISF",
        "UG, BALCO, [FONGRUPO], [ISF]",
        "= S"}},
    {1, ">= 2019", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONRO, ISF",
        "UG, BALCO, FONINDUSO, [FONGRUPO], FONRO, [ISF]",
        "= S"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF",
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, [ISF]",
        "= S"}},
    {3, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_IDENT, [ISF]",
        "= S"}},
    {4, "<= 2018", {
        "UG, BALCO, CODRE, FONGRUPO, ISF",
        "UG, BALCO, CODRE, [FONGRUPO], [ISF]",
        "= S"}},
    {4, ">= 2019", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO, ISF",
        "UG, BALCO, CODRE, FONINDUSO, [FONGRUPO], FONRO, [ISF]",
        "= S"}},
    {5, "<= 2018", {
        "UG, BALCO, CODRE, FONGRUPO",
        "UG, BALCO, CODRE, [FONGRUPO]",
        "= S"}},
    {5, ">= 2019", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO",
        "UG, BALCO, CODRE, FONINDUSO, [FONGRUPO], FONRO",
        "= S"}},
    {6, "<= 2018", {
        "UG, BALCO, CODRE, FONGRUPO",
        "UG, BALCO, CODRE, [FONGRUPO]",
        "= S"}},
    {6, ">= 2019", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO",
        "UG, BALCO, CODRE, FONINDUSO, [FONGRUPO], FONRO",
        "= S"}},
    {7, "<= 2018", {
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO",
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [FONGRUPO]",
        "= S"}},
    {7, ">= 2019", {
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONRO",
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, [FONGRUPO], FONRO",
        "= S"}},
    {8, "<= 2018", {
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, DECRETO_TIPOALT",
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [FONGRUPO], DECRETO_TIPOALT",
        "= S"}},
    {8, ">= 2019", {
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONRO, DECRETO_TIPOALT",
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, [FONGRUPO], FONRO, DECRETO_TIPOALT",
        "= S"}},
    {9, "", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC",
        "UG, BALCO, CODLO, UO, NDOC",
        "= S"}},
    {10, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, ANO_DOC",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC",
        "= S"}},
    {11, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ",
        "= S"}},
    {12, "<= 2018", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO",
        "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, [FONGRUPO], VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO",
        "= S"}},
    {12, ">= 2019", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONINDUSO, FONGRUPO, FONRO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, FORN_IDENT",
        "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, FONINDUSO, [FONGRUPO], FONRO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, FORN_IDENT",
        "= S"}},
    {13, "", {
        "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, CONDIA_TCE.TPEM_NDOC",
        "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, TPEM_NDOC",
        "= S"}},
    {14, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, TPEM_NDOC",
        "= S"}},
    {15, "", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, FORN_IDENT, FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, TPEM_NDOC",
        "= A",
        "= S"}},
    {16, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ, TPEM_NDOC",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NUMLIQ, TPEM_NDOC",
        "= S"}},
    {17, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, ANO_DOC",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, FORN_IDENT, ANO_DOC",
        "= S"}},
    {18, "", {
        "UG, BALCO, ORGAORECEBEDOR",
        "= A",
        "= S"}},
    {19, "", {
        "UG, BALCO, ORGAOCONCESSOR",
        "= A",
        "= S"}},
    {20, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF], NDOC, ANO_DOC, CODLO",
        "= S"}},
    {21, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        "= S"}},
};

// SP, also the standard chart: type 2 changes from 2018, type 8 from 2014.
constexpr Linha kSP[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {1, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {2, "<= 2017", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML",
        "= A"}},
    {2, ">= 2018", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {3, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {4, "", {
        "UG, BALCO, CODRE",
        "= A"}},
    {5, "", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {6, "", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES",
        "= A"}},
    {7, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {8, "<= 2013", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML",
        "= A"}},
    {8, ">= 2014", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO",
        "= A"}},
    {9, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {10, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {11, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {12, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES",
        "= A"}},
    {13, "", {
        "UG, BALCO",
        "= A"}},
    {14, "", {
        "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {15, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {16, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {17, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {18, "", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, DATA_XML",
        "= A"}},
    {19, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO",
        "= A"}},
    {20, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {21, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {22, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {23, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {24, "", {
        "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {25, "", {
        "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {26, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML",
        "= A"}},
    {27, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {28, "", {
        "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC",
        "= A"}},
    {29, "", {
        "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
        "= A"}},
    {30, "", {
        "UG, BALCO, ORGAORECEBEDOR",
        "= A"}},
    {31, "", {
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {32, "", {
        "UG, BALCO, ORGAOCONCESSOR",
        "= A"}},
    {33, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES",
        "= A"}},
    {34, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO",
        "= A"}},
    {35, "", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML",
        "= A"}},
};

// BA: up to 2015 the SP rows of types 0 to 8, 19 to 25 and 27 to 35 as SP
// answers them for those years (kTiposSPdaBA); from 2016 a numbering of its
// own; type 99 in every year.
constexpr Linha kBA[] = {
    {1, ">= 2016", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {2, ">= 2016", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML",
        "= A"}},
    {3, ">= 2016", {
        "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {4, ">= 2016", {
        "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {5, ">= 2016", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {6, ">= 2016", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {7, ">= 2016", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {8, ">= 2016", {
        "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC",
        "= A"}},
    {9, ">= 2016", {
        "UG, BALCO, FONGRUPO, ISF",
        "= A"}},
    {10, ">= 2016", {
        "UG, BALCO, FONGRUPO",
        "= A"}},
    {11, ">= 2016", {
        "UG, BALCO, FONGRUPO",
        "= A"}},
    {14, ">= 2016", {
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
        "= A"}},
    {17, ">= 2016", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {18, ">= 2016", {
        "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
        "= A"}},
    {99, "", {
        "UG, BALCO, FICHA_DES",
        "= A"}},
};

// PI: types 11, 15 and 16 change from 2016.
constexpr Linha kPI[] = {
    {0, "", {
        "UG, BALCO",
        "= A",
        "-"}},
    {1, "", {
        "UG, BALCO, FONGRUPO, ISF",
        "UG, BALCO, [FONGRUPO_INT], [ISF], IE",
        "= S"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONGRUPO, TIPO_MOV",
        R"x(UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA, "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO", [ISF], [FONGRUPO_INT], TIPO_MOV, IE)x",
        "= S"}},
    {3, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
        "UG, BALCO, FORN_IDENT, [ISF]",
        "= S"}},
    {4, "", {
        "UG, BALCO, CODRE, FONGRUPO, ISF",
        "UG, BALCO, CODRE, [FONGRUPO_INT], [ISF]",
        "= S"}},
    {5, "", {
        "UG, BALCO, CODRE, FONGRUPO",
        "UG, BALCO, CODRE, [FONGRUPO_INT]",
        "= S"}},
    {6, "", {
        "UG, BALCO, CODRE, FONGRUPO",
        "UG, BALCO, CODRE, [FONGRUPO_INT]",
        "= S"}},
    {7, "", {
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO",
        "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [FONGRUPO_INT]",
        "= S"}},
    {8, "", {
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, DECRETO_TIPOALT",
        "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [FONGRUPO_INT], DECRETO_TIPOALT",
        "= S"}},
    {9, "", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC",
        "UG, BALCO, CODLO, UO, NDOC",
        "= S"}},
    {10, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TIPO_MOV",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, TIPO_MOV",
        "= S"}},
    {11, "<= 2015", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC",
        "= S"}},
    {11, ">= 2016", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ",
        "= S"}},
    {12, "", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA",
        "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, [FONGRUPO_INT], VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA",
        "= S"}},
    {13, "", {
        "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ",
        "= S"}},
    {14, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ",
        "= S"}},
    {15, "<= 2015", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC",
        "= S"}},
    {15, ">= 2016", {
        "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ",
        "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ",
        "= S"}},
    {16, "<= 2015", {
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ",
        "= A",
        "= S"}},
    {16, ">= 2016", {
        "UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA",
        "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO, FORN_IDENT, CONTA",
        "= S"}},
    {17, "", {
        "UG, BALCO, CODLO, UO, DATA_XML, DATAE, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, CODLO, UO, DATA_XML, DATAE, NDOC, FORN_IDENT",
        "= S"}},
    {18, "", {
        "UG, BALCO, ORGAORECEBEDOR",
        "= A",
        "= S"}},
    {19, "", {
        "UG, BALCO, ORGAOCONCESSOR",
        "= A",
        "= S"}},
    {20, "", {
        "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ",
        "UG, BALCO, [ISF], NDOC, ANO_DOC, CODLO, ANO_DOC, DATA_XML, NUMLIQ, IE",
        "= S"}},
    {21, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]",
        "= S"}},
};

// MT: the exercise "2015" (compared as text) lays its own rows over types 3 to
// 27 and lists nothing from type 28 on.
constexpr Linha kMT[] = {
    {0, "", {
        "UG, BALCO, ISF",
        "UG, BALCO, [ISF]"}},
    {1, "", {
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO",
        "= A"}},
    {2, "", {
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {3, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {4, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {5, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET",
        "= A"}},
    {6, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, FORN_TIPO, FORN_IDENT",
        R"x(UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "ORGAORECEBEDOR", "ORGAOCONCESSOR", FORN_TIPO, FORN_IDENT)x"}},
    {7, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET",
        "= A"}},
    {8, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {9, "", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES",
        "= A"}},
    {10, "", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT"}},
    {11, "", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {12, "", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC",
        "= A"}},
    {13, "", {
        "UG, BALCO, CODRE",
        "= A"}},
    {14, "", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES",
        "= A"}},
    {15, "", {
        "UG, BALCO, GRUPO_PAT, CHAPA_PAT",
        "UG, BALCO, CODRE, GRUPO_PAT, CHAPA_PAT"}},
    {16, "", {
        "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
        "UG, BALCO, CONTRATO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO"}},
    {17, "", {
        "UG, BALCO, NUMCONV, ANO_CONV, CONVENIO_ADIT, CONVENIO_ADIT_ANO",
        "= A"}},
    {18, "", {
        "UG, BALCO, DOC_FIN, DOC_FIN_TIPO, ORDPGSEQ",
        "= A"}},
    {19, "", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC",
        "= A"}},
    {20, "", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC, EXERC_COMPET, MES",
        "= A"}},
    {21, "", {
        "UG, BALCO, GRUPO_PAT, CHAPA_PAT",
        "= A"}},
    {22, "", {
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
        "= A"}},
    {23, "", {
        "UG, BALCO, OBRA_NUMERO, OBRA_ANO",
        "= A"}},
    {24, "", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB0], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT"}},
    {25, "", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT"}},
    {26, "", {
        "UG, BALCO, MES, EXERC_COMPET, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, MES, EXERC_COMPET, CDFUNCAO, CDSUBFUNCAO, [CDCATEC_SUB], FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {27, "", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {28, R"x(<> "2015")x", {
        "UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO",
        "= A"}},
    {29, R"x(<> "2015")x", {
        "UG, BALCO, CODDIVIDA_FUNDADA",
        "= A"}},
    {30, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT"}},
    {31, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {32, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT"}},
    {33, R"x(<> "2015")x", {
        "UG, BALCO, NDOC, ANO_DOC",
        "= A"}},
    {34, R"x(<> "2015")x", {
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {37, R"x(<> "2015")x", {
        "UG, BALCO",
        "= A"}},
    {40, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT, TIPOATO",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT, TIPOATO"}},
    {41, R"x(<> "2015")x", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES, NDOC_TIPO",
        "= A"}},
    {42, R"x(<> "2015")x", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {43, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {44, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {47, R"x(<> "2015")x", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, [FONINDUSO], FONGRUPO, FONCODIGO, FONRO"}},
    {48, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, CODLO, NDOC, ANO_DOC, [FONINDUSO], FONGRUPO, FONCODIGO, FONRO"}},
    {49, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, CODLO, NDOC, ANO_DOC, [FONINDUSO], FONGRUPO, FONCODIGO, FONRO"}},
    {50, R"x(<> "2015")x", {
        "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, EXERC_COMPET, NUMEROATO",
        "= A"}},
    {55, R"x(<> "2015")x", {
        "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV, FORN_TIPO, FORN_IDENT",
        "= A"}},
    {56, R"x(<> "2015")x", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV",
        "= A"}},
    {57, R"x(<> "2015")x", {
        "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, CODLO, NDOC, ANO_DOC, [FONINDUSO], FONGRUPO, FONCODIGO, FONRO"}},
    {58, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {59, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {60, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {61, R"x(<> "2015")x", {
        "UG, BALCO, CODRE",
        "= A"}},
    {3, R"x(= "2015")x", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, FORN_IDENT"}},
    {4, R"x(= "2015")x", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {5, R"x(= "2015")x", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET",
        "UG, BALCO, FORN_IDENT, MES, EXERC_COMPET"}},
    {6, R"x(= "2015")x", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR",
        R"x(UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "ORGAORECEBEDOR", "ORGAOCONCESSOR")x"}},
    {10, R"x(= "2015")x", {
        "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET",
        "= A"}},
    {11, R"x(= "2015")x", {
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO",
        "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB]"}},
    {12, R"x(= "2015")x", {
        "UG, BALCO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, NDOC, ANO_DOC, FORN_IDENT, FORN_TIPO"}},
    {14, R"x(= "2015")x", {
        "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "= A"}},
    {16, R"x(= "2015")x", {
        "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
        "= A"}},
    {24, R"x(= "2015")x", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB0], FORN_TIPO, FORN_IDENT"}},
    {25, R"x(= "2015")x", {
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT",
        "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FORN_TIPO, FORN_IDENT"}},
    {26, R"x(= "2015")x", {
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, [CDCATEC_SUB], FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
    {27, R"x(= "2015")x", {
        "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
        "UG, BALCO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"}},
};
// clang-format on

constexpr int kTiposSPdaBA[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  19, 20, 21, 22,
                                23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35};

// The charts by key, in the order the dispatch compares the keys; the first
// equal key decides. PE is served by its own operation.
struct PlanoDaChave {
    // The key is compared as whole text and case-sensitively, so "pr" or " PR" falls to the
    // default chart.
    const char* chave;
    // These are the part names the chart answers and how each is shaped; any other name gives an
    // invalid QVariant. "TCES" and "TCEG" are valid only for MG, and "G" only for MG and the
    // charts that use kPartesASG.
    std::span<const Parte> partes;
    // The chart's rows, in table order. A row may list fewer cells than the chart has parts; the
    // std::array aggregate fills the rest with nullptr, which the engine reads as "this row says
    // nothing" and skips. PB relies on this: its first rows give A and S, the later rows of the
    // same types give only G, and a request for G chooses among those later rows.
    std::span<const Linha> linhas;
    // This decides when the exercise year is parsed, and so when a non-integer year raises
    // ConversionError. With PorParte, only a request whose candidate rows carry a range reads it:
    // for the year "abc", PE type 2 part A answers, while part G raises. With PorTipo (PI, SP),
    // any part reads it once the type has a ranged row, so SP type 2 raises even for part "X" and
    // type 0 never does. Sempre (RO, BA) reads it on every call. Text tags, like MT's, never read
    // it.
    LeituraAno leitura;
    // Rows borrowed from another chart; only BA sets this. For a type listed in kTiposSPdaBA and a
    // year up to 2015, BA also sees SP's rows after its own. In 2014, type 2 fails BA's ">= 2016"
    // row and matches SP's "<= 2017" row, so A is SP's seven-column array. In 2016, type 2 borrows
    // nothing and BA's own row matches. In 2014, type 9 is not listed and BA's only type 9 row is
    // ">= 2016", so the answer is invalid; in 2016, type 0 is invalid too.
    Heranca heranca = {};
};

// PlanoDe searches this list from the top, so if a key were listed twice only the first entry
// would be reached. Every entry shares kItens through RespondePlano. A type absent from a chart's
// rows answers invalid, as does a type whose rows are all tagged, in years no tag accepts: RO type
// 6 before 2017, or MT type 28 for "2015". In AM type 19, G "= S" strips " AS CATEC_GRUPO" and "
// AS TIPO_RECURSO" from the quoted select items.
constexpr PlanoDaChave kPlanos[] = {
    {"AM", kPartesASG, kAM, LeituraAno::PorParte},
    {"MG", kPartesMG, kMG, LeituraAno::PorParte},
    {"RO", kPartesAS, kRO, LeituraAno::Sempre},
    {"MT", kPartesAS, kMT, LeituraAno::PorParte},
    {"PA", kPartesAS, kPA, LeituraAno::PorParte},
    {"PB", kPartesASG, kPB, LeituraAno::PorParte},
    {"AC", kPartesASG, kAC, LeituraAno::PorParte},
    {"PI", kPartesASG, kPI, LeituraAno::PorTipo},
    {"PE", kPartesASG, kPE, LeituraAno::PorParte},
    {"RR", kPartesASG, kRR, LeituraAno::PorParte},
    {"SP", kPartesAS, kSP, LeituraAno::PorTipo},
    {"BA", kPartesAS, kBA, LeituraAno::Sempre, {kSP, kTiposSPdaBA, 2015}},
    {"PR", kPartesASG, kPR, LeituraAno::PorParte},
};

// Every chart key the list does not name, the empty one included.
constexpr PlanoDaChave kPlanoPadrao = {"", kPartesASG, kPadrao, LeituraAno::PorParte};

// Linear search over kPlanos with an exact, case-sensitive comparison; the first match wins. Any
// key the list lacks, including the empty one, lowercase spellings and keys with spaces, falls
// through to the default chart.
const PlanoDaChave& PlanoDe(const QString& chave) {
    for (const PlanoDaChave& p : kPlanos)
        if (chave == QLatin1String(p.chave)) return p;
    // The default chart answers every type number alike, negative ones included, since its row
    // uses kTodoTipo. Part A gives {"UG", "BALCO", "ISF"}. Part S gives "CONDIA_TCE.UG,
    // CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF". Part
    // G gives the quoted concatenation whole. Its only row has no year tag, so it never reads the
    // year.
    return kPlanoPadrao;
}

// Turns a dispatch entry into the engine's Plano and answers one request. Errors pass through
// unchanged: a ConversionError for a non-integer year where the chart needs the year, and a
// std::logic_error for a malformed cell. The latter is raised only when that cell is read, so a
// bad cell in a rarely asked type shows up only on a request for that type.
QVariant RespondePlano(const PlanoDaChave& p, const QString& exercicio, const QString& filtroFonte,
                       int tipo, const QString& parte) {
    // Plano holds spans over this file's static tables. Contexto is a temporary that lives until
    // Responde returns, and the engine keeps both only for the length of that call.
    const Plano plano{p.partes, p.linhas, kItens, p.leitura, p.heranca};
    // niveisReceita is 0 here because none of this file's items reads it. filtroFonte reaches only
    // the [FONTE] item.
    return Responde(plano, Contexto{exercicio, filtroFonte, 0}, tipo, parte);
}

}  // namespace

// PE is read PorParte, so the year is read only for part G of types 2 to 5 and 7, whose key
// expressions are tagged by year. Every other PE request, including part A of those same types,
// answers for any exercise text. For type 3 part G in 2016, the untagged row has no G cell and the
// "2015-2017" row is picked; in 2014 "<= 2014" is picked, and in 2020 ">= 2018".
QVariant ContaCorrentePE(const QString& chavePlano, const QString& exercicio, int tipo,
                         const QString& parte) {
    // Only the exact key "PE" reaches the PE table. Any other key, "pe" included, gets an invalid
    // QVariant here rather than the default chart.
    if (chavePlano != QLatin1String("PE")) return {};
    // PlanoDe finds the PE entry of kPlanos. filtroFonte is passed empty because no PE row names
    // [FONTE].
    return RespondePlano(PlanoDe(chavePlano), exercicio, {}, tipo, parte);
}

// Answers from the PI table for any caller, without looking at a chart key. PI is read PorTipo, so
// types 11, 15 and 16 parse the year on every request, even for an unknown part, and raise
// ConversionError for a non-integer year; other types never read it. For 2015, type 11 part S
// takes the "<= 2015" row and gives six columns ending in CONDIA_TCE.NDOC; for 2016 it adds
// CONDIA_TCE.NUMLIQ.
QVariant ContaCorrentePI(const QString& exercicio, int tipo, const QString& parte) {
    // In PI type 2 part G, "= S" re-reads the select list in grouping form. [ISF] and
    // [FONGRUPO_INT] lose their aliases, and the quoted CASE loses " AS CONTA_TIPO".
    return RespondePlano(PlanoDe(QStringLiteral("PI")), exercicio, {}, tipo, parte);
}

// Answers from the MT table for any caller. MT's tags compare the exercise text, so MT never
// parses the year and never raises ConversionError. The comparison is exact, so " 2015" counts as
// another year. For "2015", each type with an = "2015" row takes that row over its untagged one,
// and every type from 28 on, all tagged <> "2015", answers invalid.
QVariant ContaCorrenteMT(const QString& exercicio, int tipo, const QString& parte) {
    // For example, type 3 part S gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"
    // for "2015". For "2016", the untagged row's "= A" gives the four array columns, qualified.
    // Type 6 part S keeps ORGAORECEBEDOR and ORGAOCONCESSOR without the CONDIA_TCE. prefix because
    // they are quoted.
    return RespondePlano(PlanoDe(QStringLiteral("MT")), exercicio, {}, tipo, parte);
}

// Dispatches on the chart key, compared exactly and case-sensitively. PE, PI and MT go to their
// own operations, which pass an empty filtroFonte. The other keys, and any unlisted key, go
// through PlanoDe with the caller's filtroFonte, which only MG's [FONTE] reads. Each part takes
// its own cell: for MG type 16, S lists VINGRUPO, VINCODIGO, FONCODIGO after the ISF expression,
// while G lists FONCODIGO, VINCODIGO, VINGRUPO.
QVariant ContaCorrente(const QString& chavePlano, const QString& exercicio,
                       const QString& filtroFonte, int tipo, const QString& parte) {
    // The key is exactly "PE" here, so the PE operation's own key test passes, and a PE answer
    // never depends on filtroFonte.
    if (chavePlano == QLatin1String("PE"))
        return ContaCorrentePE(chavePlano, exercicio, tipo, parte);
    // PI's year rule (PorTipo) applies on this path as well, so types 11, 15 and 16 raise for a
    // non-integer year whatever the part.
    if (chavePlano == QLatin1String("PI")) return ContaCorrentePI(exercicio, tipo, parte);
    // MT reads no year as an integer, so only a malformed cell can make this branch raise.
    if (chavePlano == QLatin1String("MT")) return ContaCorrenteMT(exercicio, tipo, parte);
    // AM, MG, RO, PA, PB, AC, RR, SP, BA and PR are found in kPlanos; every other key answers from
    // the default chart. For example, key "AC" with type 0 answers {"UG", "BALCO"} for A and the
    // empty text for S and G, whose cells are "(empty text)". Type 10 answers invalid for every
    // part, since AC lists no such row.
    return RespondePlano(PlanoDe(chavePlano), exercicio, filtroFonte, tipo, parte);
}

}  // namespace pcasp
