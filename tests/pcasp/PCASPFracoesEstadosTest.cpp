// Subsidiary-account fragments of the states' own charts (AM, MG, RO, PA, PB,
// AC, RR, SP, BA, PI and MT): one table of cases per chart, covering the
// chart's year rule, its odd rows and one row of each notation form. Expected
// answers are written out in full.

#include <gtest/gtest.h>

#include "FracoesEsperadas.h"
#include "pcasp/FracoesSQL.h"

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// A source-of-funds expression that only the MG court forms carry.
const QString kFiltro = " CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO ";

// This is the journal ISF with the account's surplus indicator as fallback. kIsfS carries the AS
// ISF alias for select lists, and kIsfG is the bare expression for grouping lists. The states'
// pairs follow the same rule: a select list names its aliases and the grouping list repeats the
// expressions without them, as AM type 6 shows with DESFOR.NOME AS DESFOR_NOME against
// DESFOR.NOME.
const QString kIsfS = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";
const QString kIsfG = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// Each INSTANTIATE_TEST_SUITE_P below adds one state's table of CasoConta rows to this fixture
// under the state's name.
class Plano : public ::testing::TestWithParam<CasoConta> {};

// The call is handed to Confere as a lambda rather than as its result, so Confere runs it itself.
// That lets it check an ErroAno outcome as well as an Arranjo, Texto or Nada one, and Descreve
// labels the row in failure messages.
TEST_P(Plano, RespondeDaTabelaDoEstado) {
    const CasoConta& c = GetParam();
    // The same kFiltro goes to every chart; its expression shows up only in MG's court forms, such
    // as type 11 TCES ending with it as FONTERECURSO.
    Confere([&] { return ContaCorrente(c.chave, c.ano, kFiltro, c.tipo, c.parte); }, c.esperado,
            Descreve(c));
}

// AM rows: type 0 has an array and a select list but G expects Nada, types 34 and -1 expect Nada,
// and type 1 has no TCES court form. Type 19 derives the resource kind from FICHA_DES: 8123 lies
// in 8000 to 8999 and gives '2', while 7999 gives '1'. With year abc type 5 still returns its
// grouping list, so that call does not read the year.
INSTANTIATE_TEST_SUITE_P(
    AM, Plano,
    ::testing::Values(
        CasoConta{"AM", "2018", 0, "A", Arranjo({"UG", "BALCO", "CODLO", "ISF"})},
        CasoConta{"AM", "2018", 0, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, " + kIsfS)},
        CasoConta{"AM", "2018", 0, "G", Nada()}, CasoConta{"AM", "2018", 34, "A", Nada()},
        CasoConta{"AM", "2018", -1, "S", Nada()},
        CasoConta{"AM", "2018", 2, "A", Arranjo({"FONCODIGO", "BANCO", "AGENCIA", "CONTA"})},
        CasoConta{"AM", "2018", 6, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, "
                        "DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.CODIF")},
        CasoConta{"AM", "2018", 6, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, "
                        "DESFOR.NOME, CONDIA_TCE.CODIF")},
        CasoConta{"AM", "2018", 15, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME")},
        CasoConta{"AM", "2018", 19, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, "
                        "CONDIA_TCE.CDSUBFUNCAO, SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS "
                        "CATEC_GRUPO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CASE WHEN FICHA_DES "
                        ">= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO")},
        CasoConta{"AM", "2018", 19, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, "
                        "CONDIA_TCE.CDSUBFUNCAO, SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1), "
                        "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CASE WHEN FICHA_DES >= 8000 AND "
                        "FICHA_DES < 9000 THEN '2' ELSE '1' END")},
        CasoConta{"AM", "abc", 5, "G", Texto("CONDIA_TCE.UG, CONDIA_TCE.CODRE")},
        CasoConta{"AM", "2018", 1, "TCES", Nada()}));

// MG rows: type 0 has no G, TCES or TCEG, and types 1, 10 and 29 expect Nada. In type 11 the court
// forms take TABUNIDADE.CODTCE in place of CODLO and the filter in place of the three source
// columns. Type 14 TCEG keeps CODLO and swaps only the source columns. In type 20 the resource
// kind is '10000' when ANO_DOC equals CADCLI.MEXER or is empty or NULL; otherwise it is '2' then
// the year, so an ANO_DOC of '2016' that differs from MEXER gives '22016'. Type 24 TCEG answers
// for year abc.
INSTANTIATE_TEST_SUITE_P(
    MG, Plano,
    ::testing::Values(
        CasoConta{"MG", "2018", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"MG", "2018", 0, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfS)},
        CasoConta{"MG", "2018", 0, "G", Nada()}, CasoConta{"MG", "2018", 0, "TCES", Nada()},
        CasoConta{"MG", "2018", 0, "TCEG", Nada()}, CasoConta{"MG", "2018", 1, "A", Nada()},
        CasoConta{"MG", "2018", 10, "S", Nada()}, CasoConta{"MG", "2018", 29, "A", Nada()},
        CasoConta{"MG", "2018", 11, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, CONDIA_TCE.FONCODIGO, "
                        "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO")},
        CasoConta{"MG", "2018", 11, "TCES",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                        "CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO AS FONTERECURSO")},
        CasoConta{"MG", "2018", 11, "TCEG",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                        "CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO")},
        // Type 14: G lists the source-of-funds columns in another order.
        CasoConta{"MG", "2018", 14, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO, "
                        "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
                        "CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC")},
        CasoConta{"MG", "2018", 14, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, '0000'), "
                        "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FONCODIGO, "
                        "CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC")},
        CasoConta{"MG", "2018", 14, "TCEG",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, '0000'), "
                        "CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO, CONDIA_TCE.NDOC, "
                        "CONDIA_TCE.ANO_DOC")},
        CasoConta{"MG", "2018", 15, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfG + ", CONDIA_TCE.IE")},
        CasoConta{"MG", "2018", 16, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfG +
                        ", CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.VINGRUPO")},
        CasoConta{"MG", "2018", 19, "A", Arranjo({"UG", "BALCO", "FORN_IDENT", "FORN_TIPO"})},
        CasoConta{"MG", "2018", 19, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT")},
        // Type 20: the court's select list ends with the resource kind, its
        // grouping list with the document year.
        CasoConta{"MG", "2018", 20, "TCES",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                        "CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO AS FONTERECURSO, "
                        "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CASE WHEN "
                        "((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR "
                        "(NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE "
                        "'2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO")},
        CasoConta{"MG", "2018", 20, "TCEG",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                        "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                        "CONDIA_TCE.FONCODIGO||CONDIA_TCE.VINGRUPO, CONDIA_TCE.FORN_IDENT, "
                        "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_DOC")},
        CasoConta{"MG", "2018", 21, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, "
                        "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO")},
        CasoConta{"MG", "abc", 24, "TCEG",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO")}));

// RO's source list, whose S form defaults FONCODIGO to '00' and FONRO to 0. In 2016 it belongs to
// type 1 and from 2017 to type 3, while type 1 shrinks to UG, BALCO and ISF; in 2018 type 13
// carries it too.
const QStringList kFonteRO = {"UG",    "BALCO",    "FONGRUPO",  "FONCODIGO",
                              "FONRO", "VINGRUPO", "VINCODIGO", "ISF"};
// RO's creditor list: type 3 in 2016 and type 6 from 2017, while type 6 expects Nada in 2016.
const QStringList kCredorRO = {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"};

// RO rows: types 5, 7 and 8 in 2018 and types 6, 9 and 12 in 2016 expect Nada, as does G for type
// 0 in 2018 and type 2 in 2016.
INSTANTIATE_TEST_SUITE_P(
    RO, Plano,
    ::testing::Values(
        CasoConta{"RO", "2016", 1, "A", Arranjo(kFonteRO)},
        CasoConta{"RO", "2017", 1, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"RO", "2016", 1, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, "
                        "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO, "
                        "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO, " +
                        kIsfS)},
        CasoConta{"RO", "2016", 3, "A", Arranjo(kCredorRO)},
        CasoConta{"RO", "2017", 3, "A", Arranjo(kFonteRO)}, CasoConta{"RO", "2016", 6, "A", Nada()},
        CasoConta{"RO", "2017", 6, "A", Arranjo(kCredorRO)},
        CasoConta{"RO", "2016", 9, "A", Nada()},
        CasoConta{"RO", "2018", 13, "A", Arranjo(kFonteRO)},
        CasoConta{"RO", "2018", 5, "A", Nada()}, CasoConta{"RO", "2018", 7, "S", Nada()},
        CasoConta{"RO", "2018", 8, "A", Nada()}, CasoConta{"RO", "2016", 12, "A", Nada()},
        CasoConta{"RO", "2018", 0, "G", Nada()}, CasoConta{"RO", "2016", 2, "G", Nada()},
        // The year is read on every call, before the type and the part.
        CasoConta{"RO", "abc", 0, "A", ErroAno()}, CasoConta{"RO", "abc", 99, "A", ErroAno()},
        CasoConta{"RO", "abc", 0, "X", ErroAno()}));

INSTANTIATE_TEST_SUITE_P(
    PA, Plano,
    ::testing::Values(
        CasoConta{"PA", "2018", 0, "A", Arranjo({"UG", "BALCO", "EVTCE", "HISTOTCE"})},
        CasoConta{"PA", "2018", 0, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO")},
        // Type 7: six elements, the last two empty.
        CasoConta{"PA", "2018", 7, "A",
                  Arranjo({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""})},
        CasoConta{"PA", "2018", 7, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT")},
        CasoConta{"PA", "2018", 4, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                        "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                        "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS "
                        "CDCATEC, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
                        "CONDIA_TCE.FONCODIGO")},
        CasoConta{"PA", "2018", 6, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, "
                        "CONDIA_TCE.FORN_IDENT")},
        CasoConta{"PA", "2018", 16, "A", Nada()}, CasoConta{"PA", "2018", 19, "S", Nada()},
        CasoConta{"PA", "2018", 1, "G", Nada()},
        CasoConta{"PA", "abc", 1, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfS)}));

// This is PB's type 4 key from 2017. A revenue code beginning 95 is replaced by the first
// deduction row's code, dots removed, cut to 8. Any other code is replaced by the court code from
// RECDIS through RECTAB.CODRENUMERO, or failing that by its own first 8 characters with the dots
// removed. The link's court code follows twice.
const QString kPB4Desde2017 =
    "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                                 "
    "       left(replace(D.CODRE, '.', ''), 8)                                         from "
    "RECORC_DEDUCOES D                                         where D.COD_TCE = "
    "CONDIA_TCE.CODRE)  else coalesce((select first 1 RECDIS.COD_TCE                 from "
    "RECDIS                 inner join RECTAB on RECDIS.CODRE = RECTAB.CODRE                 "
    "where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), (replace(left(CONDIA_TCE.CODRE, 8), '.', "
    "''))) end || VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE";

// PB's G parts are single key expressions, and type 0's is one constant text for every row. Type 2
// pads the unit code on the right to 5, or writes XXXXX when it is NULL, and pads the document
// number on the left to 7, so CODLO '12' and NDOC '345' give 12000 then 0000345. Type 5 from 2017
// adds the bank, the agency and the account with dashes removed, then a digit for the
// DESCON_DETALHE account: '111115002' gives 4 and any unlisted account 1. Type 4's array names
// VINCODIGO_TCE, which the select list takes from VINCODIGO.
INSTANTIATE_TEST_SUITE_P(
    PB, Plano,
    ::testing::Values(
        CasoConta{"PB", "2018", 0, "A", Arranjo({"UG", "BALCO"})},
        CasoConta{"PB", "2018", 0, "G", Texto("'Sem conta corrente'")},
        CasoConta{"PB", "2018", 2, "G",
                  Texto("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||"
                        "CONDIA_TCE.NDOC,7)")},
        CasoConta{"PB", "2016", 4, "A", Arranjo({"UG", "BALCO", "CODRE", "VINCODIGO_TCE"})},
        CasoConta{"PB", "2017", 4, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, "
                        "VINCODIGO.VINCODIGO_TCE")},
        CasoConta{"PB", "2016", 4, "G", Texto("REPLACE(CONDIA_TCE.CODRE,'.','')")},
        // From 2017 the court's fund-link code is appended twice.
        CasoConta{"PB", "2017", 4, "G", Texto(kPB4Desde2017)},
        CasoConta{"PB", "2016", 5, "G",
                  Texto("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" + kIsfG)},
        CasoConta{"PB", "2017", 5, "G",
                  Texto("DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||"
                        "RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE "
                        "DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 "
                        "WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 "
                        "WHEN '111115099' THEN 7 ELSE 1 END|| " +
                        kIsfG)},
        CasoConta{"PB", "2016", 6, "G",
                  Texto("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'"
                        "||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT("
                        "'0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
                        "CONDIA_TCE.CDCATEC,'.','')")},
        CasoConta{"PB", "2017", 6, "G",
                  Texto("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'"
                        "||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT("
                        "'0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
                        "LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE")},
        CasoConta{"PB", "2018", 11, "A", Nada()},
        // Only part G of types 4, 5 and 6 reads the year.
        CasoConta{"PB", "abc", 4, "A", Arranjo({"UG", "BALCO", "CODRE", "VINCODIGO_TCE"})},
        CasoConta{"PB", "abc", 4, "G", ErroAno()}, CasoConta{"PB", "abc", 5, "G", ErroAno()},
        CasoConta{"PB", "abc", 6, "G", ErroAno()},
        CasoConta{"PB", "abc", 3, "G", Texto("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")},
        CasoConta{"PB", "abc", 4, "X", Nada()}));

// AC rows: type 1 lists only the creditor columns, without UG and BALCO, in S and G alike, and
// type 10 expects Nada. Type 2's G answers for year abc, and the Firebird prepare test skips the
// empty type 0 lists.
INSTANTIATE_TEST_SUITE_P(
    AC, Plano,
    ::testing::Values(
        CasoConta{"AC", "2018", 0, "A", Arranjo({"UG", "BALCO"})},
        // Type 0: an assigned empty text, not nothing.
        CasoConta{"AC", "2018", 0, "S", Texto("")}, CasoConta{"AC", "2018", 0, "G", Texto("")},
        CasoConta{"AC", "2018", 10, "A", Nada()},
        CasoConta{"AC", "2018", 1, "S", Texto("CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT")},
        CasoConta{"AC", "2018", 1, "G", Texto("CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT")},
        CasoConta{"AC", "2018", 5, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                        "CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, "
                        "CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO")},
        CasoConta{"AC", "abc", 2, "G", Texto("CONDIA_TCE.CODRE")}));

// RR's source group: an empty FONGRUPOTCE counts as NULL and gives way to FONGRUPO, then to 0, and
// the result is cast to INTEGER. So FONGRUPOTCE '' with FONGRUPO '2' gives 2. kFongrupoG is the
// same without the alias.
const QString kFongrupoS =
    "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS "
    "INTEGER) AS FONGRUPO";
const QString kFongrupoG =
    "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS "
    "INTEGER)";

// RR rows: from 2019 types 1 and 12 gain FONINDUSO and FONRO around FONGRUPO, and type 12 also
// gains NUMLIQ and FORN_IDENT at the end, its 17 names becoming 21. Type 0's G and type 22's A
// expect Nada. Type 2 answers for year abc, and the unknown part X expects Nada.
INSTANTIATE_TEST_SUITE_P(
    RR, Plano,
    ::testing::Values(
        CasoConta{"RR", "2018", 0, "A", Arranjo({"UG", "BALCO"})},
        CasoConta{"RR", "2018", 0, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO")},
        CasoConta{"RR", "2018", 0, "G", Nada()}, CasoConta{"RR", "2018", 22, "A", Nada()},
        CasoConta{"RR", "2018", 1, "A", Arranjo({"UG", "BALCO", "FONGRUPO", "ISF"})},
        CasoConta{"RR", "2019", 1, "A",
                  Arranjo({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONRO", "ISF"})},
        CasoConta{"RR", "2018", 1, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kFongrupoS + ", " + kIsfS)},
        CasoConta{"RR", "2019", 1, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, " + kFongrupoG +
                        ", CONDIA_TCE.FONRO, " + kIsfG)},
        CasoConta{"RR", "2018", 12, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "ORDPGSEQ", "FONGRUPO",
                           "VINGRUPO", "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA",
                           "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"})},
        CasoConta{"RR", "2019", 12, "A",
                  Arranjo({"UG",        "BALCO",     "CODLO",       "UO",         "NDOC",
                           "ANO_DOC",   "ORDPGSEQ",  "FONINDUSO",   "FONGRUPO",   "FONRO",
                           "VINGRUPO",  "VINCODIGO", "DATA_XML",    "BANCO",      "AGENCIA",
                           "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "NUMLIQ",
                           "FORN_IDENT"})},
        CasoConta{"RR", "2018", 3, "A", Arranjo({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"})},
        CasoConta{"RR", "2018", 3, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, " + kIsfS)},
        // ANO_DOC twice: eight and ten elements.
        CasoConta{
            "RR", "2018", 10, "A",
            Arranjo({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "ANO_DOC"})},
        CasoConta{"RR", "2018", 17, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
                           "FORN_IDENT", "ANO_DOC"})},
        // Type 13: the only qualified array element.
        CasoConta{"RR", "2018", 13, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "DTREF", "ANO_DOC", "NDOC",
                           "CONDIA_TCE.TPEM_NDOC"})},
        CasoConta{"RR", "2018", 14, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC",
                           "TPEM_NDOC"})},
        CasoConta{"RR", "2018", 20, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfS +
                        ", CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO")},
        // The year is read for types 1, 4 to 8 and 12, parts A, S and G.
        CasoConta{"RR", "abc", 1, "A", ErroAno()}, CasoConta{"RR", "abc", 4, "S", ErroAno()},
        CasoConta{"RR", "abc", 12, "G", ErroAno()},
        CasoConta{"RR", "abc", 2, "A",
                  Arranjo({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "CONTA_TIPO", "ISF"})},
        CasoConta{"RR", "abc", 1, "X", Nada()}));

// SP's bank-account array up to 2017. From 2018 type 2 appends FONGRUPO, VINGRUPO and VINCODIGO,
// and BA uses it in 2015.
const QStringList kSP2Ate2017 = {"UG",        "BALCO",     "BANCO",      "AGENCIA",
                                 "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"};
// SP's 14-name type 8 array up to 2013, shared by BA.
const QStringList kSP8Ate2013 = {"UG",       "BALCO",    "CDCATEC",     "CODLO",      "UO",
                                 "UE",       "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                                 "FONGRUPO", "VINGRUPO", "VINCODIGO",   "DATA_XML"};
// From 2014 type 8 appends NUMEROATO and TIPOATO for 16 names, in SP and in BA up to 2015.
const QStringList kSP8Desde2014 = kSP8Ate2013 + QStringList{"NUMEROATO", "TIPOATO"};

// SP rows: type 2 changes shape between 2017 and 2018 and type 8 between 2013 and 2014. Type 3 has
// no G, and type 36 expects Nada. Type 3 answers for year abc and its unknown part X expects Nada,
// while type 2 with part X throws on the year instead.
INSTANTIATE_TEST_SUITE_P(
    SP, Plano,
    ::testing::Values(
        CasoConta{"SP", "2017", 2, "A", Arranjo(kSP2Ate2017)},
        CasoConta{"SP", "2018", 2, "A",
                  Arranjo(kSP2Ate2017 + QStringList{"FONGRUPO", "VINGRUPO", "VINCODIGO"})},
        CasoConta{"SP", "2013", 8, "A", Arranjo(kSP8Ate2013)},
        CasoConta{"SP", "2014", 8, "A", Arranjo(kSP8Desde2014)},
        CasoConta{"SP", "2018", 0, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " + kIsfS)},
        CasoConta{"SP", "2018", 1, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, "
                        "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO")},
        CasoConta{"SP", "2018", 3, "G", Nada()}, CasoConta{"SP", "2018", 36, "A", Nada()},
        // Types 2 and 8 read the year before the part.
        CasoConta{"SP", "abc", 2, "A", ErroAno()}, CasoConta{"SP", "abc", 2, "X", ErroAno()},
        CasoConta{"SP", "abc", 8, "S", ErroAno()},
        CasoConta{"SP", "abc", 3, "A", Arranjo({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
        CasoConta{"SP", "abc", 3, "X", Nada()}));

// BA rows: type 0 in 2016 expects Nada, since its UG, BALCO, ISF array is then type 1, and type 8
// from 2016 is a seven-name list of BA's own. Type 99 is the same FICHA_DES array in 2013 and
// 2020, and type 26 in 2015 and type 1's G in 2016 expect Nada.
INSTANTIATE_TEST_SUITE_P(
    BA, Plano,
    ::testing::Values(
        // Up to 2015 the SP rows; from 2016 a numbering of its own.
        CasoConta{"BA", "2015", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"BA", "2016", 0, "A", Nada()},
        CasoConta{"BA", "2015", 1, "A",
                  Arranjo({"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"})},
        CasoConta{"BA", "2016", 1, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"BA", "2015", 2, "A", Arranjo(kSP2Ate2017)},
        CasoConta{"BA", "2013", 8, "A", Arranjo(kSP8Ate2013)},
        CasoConta{"BA", "2015", 8, "A", Arranjo(kSP8Desde2014)},
        CasoConta{"BA", "2016", 8, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"})},
        CasoConta{"BA", "2015", 26, "A", Nada()}, CasoConta{"BA", "2015", 9, "A", Nada()},
        // Type 9 names the bare ISF, without the account's indicator.
        CasoConta{"BA", "2016", 9, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.ISF")},
        CasoConta{"BA", "2013", 99, "A", Arranjo({"UG", "BALCO", "FICHA_DES"})},
        CasoConta{"BA", "2020", 99, "A", Arranjo({"UG", "BALCO", "FICHA_DES"})},
        CasoConta{"BA", "2016", 1, "G", Nada()},
        // The year is read on every call.
        CasoConta{"BA", "abc", 99, "A", ErroAno()}, CasoConta{"BA", "abc", 0, "X", ErroAno()}));

// PI type 11's array is the same in 2015 and 2016. The 2015 select list has neither ANO_DOC nor
// NUMLIQ, and the 2016 grouping list adds NUMLIQ but not ANO_DOC.
const QStringList kPI11 = {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"};

// PI rows: types 22, 99 and -1 expect Nada, and type 0 has no G. Type 1 turns a NULL FONGRUPO into
// 0 and casts it to INTEGER. Type 2's G writes '0' as the account type for any BALCO whose first
// nine characters are 111110100, whatever its CONTA_TIPO. Type 12 answers for year abc.
INSTANTIATE_TEST_SUITE_P(
    PI, Plano,
    ::testing::Values(
        CasoConta{"PI", "2018", 0, "A", Arranjo({"UG", "BALCO"})},
        CasoConta{"PI", "2018", 0, "S", Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO")},
        CasoConta{"PI", "2018", 0, "G", Nada()}, CasoConta{"PI", "2018", 22, "A", Nada()},
        CasoConta{"PI", "2018", 99, "S", Nada()}, CasoConta{"PI", "2018", -1, "G", Nada()},
        CasoConta{"PI", "2018", 1, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS "
                        "INTEGER) AS FONGRUPO, " +
                        kIsfS + ", CONDIA_TCE.IE")},
        CasoConta{"PI", "2018", 1, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS "
                        "INTEGER), " +
                        kIsfG + ", CONDIA_TCE.IE")},
        CasoConta{"PI", "2018", 2, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                        "CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, "
                        "CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = "
                        "'111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END, " +
                        kIsfG +
                        ", CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), "
                        "CONDIA_TCE.TIPO_MOV, CONDIA_TCE.IE")},
        CasoConta{"PI", "2015", 11, "A", Arranjo(kPI11)},
        CasoConta{"PI", "2016", 11, "A", Arranjo(kPI11)},
        CasoConta{"PI", "2015", 11, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
                        "CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC")},
        CasoConta{"PI", "2016", 11, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
                        "CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ")},
        // Type 16: 14 names, then 18.
        CasoConta{"PI", "2015", 16, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO",
                           "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO",
                           "ORDPGSEQ"})},
        CasoConta{"PI", "2016", 16, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "UO", "NDOC", "NDOC_TIPO", "ANO_DOC", "DATA_XML",
                           "BANCO", "AGENCIA", "DVAGENCIA", "NUMLIQ", "FONGRUPO", "CONTA_XML",
                           "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "CONTA"})},
        // Types 11, 15 and 16 read the year whatever the part.
        CasoConta{"PI", "abc", 11, "X", ErroAno()}, CasoConta{"PI", "abc", 15, "A", ErroAno()},
        CasoConta{"PI", "abc", 12, "A",
                  Arranjo({"UG",          "BALCO",      "CODLO",      "UO",        "NDOC",
                           "ANO_DOC",     "ORDPGSEQ",   "FONGRUPO",   "VINGRUPO",  "VINCODIGO",
                           "DATA_XML",    "BANCO",      "AGENCIA",    "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "CONTA_TIPO", "FORN_IDENT", "NUMLIQ",    "CONTA"})}));

// MT rows switch at 2016: type 28 is Nada in 2015 and the debt array in 2016, type 10 turns from a
// source list into a budget list, and type 3's select list gains FORN_TIPO. In 2016 types 35, 45,
// 51 and 62 expect Nada while 61 names CODRE. The year '2015 ' takes the 2016 row for type 28.
// Type 47 writes a NULL FONINDUSO as 0, and type 3's array answers for year abc.
INSTANTIATE_TEST_SUITE_P(
    MT, Plano,
    ::testing::Values(
        CasoConta{"MT", "2016", 0, "G", Nada()}, CasoConta{"MT", "2015", 3, "G", Nada()},
        CasoConta{"MT", "2015", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"MT", "2015", 28, "A", Nada()},
        CasoConta{"MT", "2016", 28, "A", Arranjo({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"})},
        CasoConta{"MT", "2016", 35, "A", Nada()}, CasoConta{"MT", "2016", 45, "S", Nada()},
        CasoConta{"MT", "2016", 51, "A", Nada()}, CasoConta{"MT", "2016", 62, "A", Nada()},
        CasoConta{"MT", "2016", 61, "A", Arranjo({"UG", "BALCO", "CODRE"})},
        CasoConta{"MT", "2015", 10, "A",
                  Arranjo({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",
                           "GRUPO_DES", "MES", "EXERC_COMPET"})},
        CasoConta{"MT", "2016", 10, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                           "CDPROJATIV", "CDCATEC", "SUBDESDOBRO", "FONINDUSO", "FONGRUPO",
                           "FONCODIGO", "FONRO", "DECRETO_TIPOALT"})},
        // The year is compared as text: "2015 " is another exercise.
        CasoConta{"MT", "2015 ", 28, "A",
                  Arranjo({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"})},
        CasoConta{"MT", "abc", 3, "A", Arranjo({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"})},
        CasoConta{"MT", "2015", 3, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT")},
        CasoConta{"MT", "2016", 3, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, "
                        "CONDIA_TCE.FORN_IDENT")},
        CasoConta{"MT", "2016", 6, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, "
                        "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, "
                        "ORGAORECEBEDOR, ORGAOCONCESSOR, CONDIA_TCE.FORN_TIPO, "
                        "CONDIA_TCE.FORN_IDENT")},
        CasoConta{"MT", "2016", 24, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
                        "CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                        "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                        "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), "
                        "CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
                        "CONDIA_TCE.FONRO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT")},
        CasoConta{"MT", "2016", 47, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.FONINDUSO, 0) AS "
                        "FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
                        "CONDIA_TCE.FONRO")}));

}  // namespace
