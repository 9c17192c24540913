// SQL fragments of the PCASP service answered from fixed tables: the
// dispatch on the chart key, the subsidiary-account fragments of the default,
// PR and PE charts and the MSC complement. Expected answers are written out in full; texts are
// compared with blanks normalised, and the three kinds of answer (nothing, a text, an array) are
// kept apart.

#include <gtest/gtest.h>

#include "FakePCASPDataAccess.h"
#include "FracoesEsperadas.h"
#include "pcasp/FracoesSQL.h"
#include "pcasp/TPCASP.h"

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// ---------------------------------------------------------------- default, PR and PE

const QString kUgBalcoIsf =
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ";
// kUgBalcoIsf is the default table's S answer and kChavePadrao its G answer, for every type. The
// select list gives the ISF expression an alias, while the key text joins the three values with
// ||. For example, UG 'A', BALCO '1' and ISF 'F' give the single value 'A1F'. COALESCE uses the
// entry's own ISF and falls back to the plan's IDENTIFICADOR_SUP_FINAN only when the entry's ISF
// is null.
const QString kChavePadrao =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, "
    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// Fixture for the default table. Each CasoConta supplies the chart key, the year as text, the type
// number, the part and the expected answer, as the test below reads them.
class Padrao : public ::testing::TestWithParam<CasoConta> {};

// The keys used here (XX, empty, lowercase pe, SC) are ones the dispatch does not name, so each
// lands in the default table. The fourth argument of ContaCorrente is passed empty in every call
// of this file.
TEST_P(Padrao, RespondeDaTabelaPadrao) {
    const CasoConta& c = GetParam();
    // The call is handed over as a lambda so that Confere makes it itself and checks the kind of
    // answer as well as its content. Descreve labels any failure message with the case.
    Confere([&] { return ContaCorrente(c.chave, c.ano, {}, c.tipo, c.parte); }, c.esperado,
            Descreve(c));
}

// The default table ignores both type and year. Types -1, 0 and 999 and the year "abc" give the
// same three answers. Only the part decides, and only an exact "A", "S" or "G" gets an answer, so
// "g", "A ", " G" and "" get nothing.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Padrao,
    ::testing::Values(
        CasoConta{"XX", "2018", 1, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"XX", "2018", 1, "S", Texto(kUgBalcoIsf)},
        CasoConta{"XX", "2018", 1, "G", Texto(kChavePadrao)},
        // Every type number, negative and large ones included; any year text.
        CasoConta{"XX", "2018", -1, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"", "2014", 999, "S", Texto(kUgBalcoIsf)},
        CasoConta{"", "2018", 0, "G", Texto(kChavePadrao)},
        CasoConta{"pe", "2018", 3, "G", Texto(kChavePadrao)},
        CasoConta{"pe", "2015", 8, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"SC", "abc", 2, "G", Texto(kChavePadrao)},
        CasoConta{"XX", "abc", 99, "S", Texto(kUgBalcoIsf)},
        // Parts are compared whole and case-sensitively.
        CasoConta{"XX", "2018", 1, "g", Nada()}, CasoConta{"XX", "2018", 1, "a", Nada()},
        CasoConta{"XX", "2018", 1, "A ", Nada()}, CasoConta{"XX", "2018", 1, " G", Nada()},
        CasoConta{"XX", "2018", 1, "TCES", Nada()}, CasoConta{"XX", "2018", 1, "TCEG", Nada()},
        CasoConta{"XX", "2018", 1, "", Nada()}));

// Fixture for the PR table, reached through the dispatch with key PR.
class PR : public ::testing::TestWithParam<CasoConta> {};

// Unlike the default table, PR answers per type. Type 1 gives nothing for every part, types 2 and
// 15 answer S but not G, and types 16 and -1 are outside the table.
TEST_P(PR, RespondeDaTabelaDoPR) {
    const CasoConta& c = GetParam();
    Confere([&] { return ContaCorrente(c.chave, c.ano, {}, c.tipo, c.parte); }, c.esperado,
            Descreve(c));
}

// In type 0, the S and G lists carry VINGRUPO and VINCODIGO, while the A array holds only UG,
// BALCO and ISF. So an A answer cannot be used to rebuild the S or G text of the same type.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PR,
    ::testing::Values(
        // Type 0: the grouping list carries the fund link the array lacks.
        CasoConta{"PR", "2018", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"PR", "2018", 0, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
                        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF")},
        CasoConta{"PR", "2018", 0, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
                        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")},
        CasoConta{"PR", "2018", 1, "A", Nada()}, CasoConta{"PR", "2018", 1, "S", Nada()},
        CasoConta{"PR", "2018", 1, "G", Nada()},
        CasoConta{"PR", "2018", 2, "A",
                  Arranjo({"UG", "BALCO", "BANCO", "AGENCIA", "CONTA", "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO"})},
        CasoConta{"PR", "2018", 2, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                        "CONDIA_TCE.CONTA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, "
                        "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO")},
        CasoConta{"PR", "2018", 2, "G", Nada()},
        CasoConta{"PR", "2018", 3, "G",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, "
                        "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
                        "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")},
        CasoConta{"PR", "2018", 9, "A",
                  Arranjo({"UG",        "BALCO",     "CDCATEC",     "CODLO",      "UO",
                           "UE",        "CDFUNCAO",  "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                           "FONGRUPO",  "VINGRUPO",  "VINCODIGO",   "DATA_XML",   "ANO_DOC",
                           "NDOC",      "TPEM_NDOC", "LICIT",       "NUMLIC",     "REGIMEDESPESA",
                           "FORN_TIPO", "FORN_IDENT"})},
        CasoConta{"PR", "2018", 14, "A",
                  Arranjo({"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"})},
        CasoConta{"PR", "2018", 15, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
                        "CONDIA_TCE.UE, CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, "
                        "CONDIA_TCE.NDOC")},
        CasoConta{"PR", "2018", 15, "G", Nada()}, CasoConta{"PR", "2018", 16, "A", Nada()},
        CasoConta{"PR", "2018", -1, "S", Nada()},
        // No year variants: a year that is not a number is never read.
        CasoConta{"PR", "abc", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"PR", "2018", 0, "g", Nada()}, CasoConta{"PR", "2018", 0, "TCES", Nada()}));

// Surplus code of the PE keys.
const QString kSuperavit =
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   "
    "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE "
    "'99' END";
// PE's type 2 array is the same for 2014, 2015 and a non-numeric year, since only the G part of
// type 2 depends on the year.
const QStringList kArranjoPE2 = {"UG",      "BALCO",    "CDFUNCAO", "CDSUBFUNCAO",
                                 "CDCATEC", "VINGRUPO", "VINCODIGO"};
const QString kTipo2Ate2014 =
    "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
    "for 9)||VINCODIGO.VINCODIGO_TCE),'.','') ";
// From 2015 the fund link comes from the entry itself, as VINGRUPO||VINCODIGO, instead of from the
// joined table's code. The 2014 and 2015 cases mark the switch.
const QString kTipo2Desde2015 =
    "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
    "for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ";
// Type 3 key up to 2014: CODRE is padded with '000' and cut to its last 11 characters. An
// 8-character CODRE '12345678' gives '12345678000', while a 10-character one loses its first two
// characters.
const QString kTipo3Ate2014 =
    "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')";
// For 2015 to 2017 the 11-character revenue part is built the same way, and the fund link comes
// from VINGRUPO||VINCODIGO. The 2015 and 2017 cases show that both ends of the span share this
// text.
const QString kTipo3De2015a2017 =
    "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), "
    "'.', '')";
// From 2018 only the first 8 characters of CODRE go in before the '000' pad. A CODRE of 8 or more
// characters therefore always yields exactly its first 8 plus '000', and longer codes no longer
// shift the result. The 2018 and 2020 cases share this text.
const QString kTipo3Desde2018 =
    "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for "
    "8)||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')";

// Fixture for the PE table. Several PE keys end in kSuperavit, which turns the resolved ISF into
// '1' for F, '2' for P and '99' for anything else, null included.
class PE : public ::testing::TestWithParam<CasoConta> {};

// Each PE case is checked twice: through the dispatch and directly through ContaCorrentePE, which
// takes no fourth argument. Both paths must give the same kind of answer and the same content,
// whether that is nothing, a text, an array or ErroAno.
TEST_P(PE, RespondeDaTabelaDePernambuco) {
    const CasoConta& c = GetParam();
    Confere([&] { return ContaCorrente(c.chave, c.ano, {}, c.tipo, c.parte); }, c.esperado,
            Descreve(c));
    // The dispatch hands PE over to the chart's own operation unchanged.
    Confere([&] { return ContaCorrentePE(c.chave, c.ano, c.tipo, c.parte); }, c.esperado,
            Descreve(c) + " (direto)");
}

// In type 6's G key, each bank field is left-padded with zeros and cut from the right. BANCO '1'
// becomes '0001' and then '001', and AGENCIA '123' becomes '000000123' and then '00123'. Cases
// with ErroAno are exactly the G parts of types 2, 3, 4, 5 and 7 with year "abc". The A and S
// parts answer for any year.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PE,
    ::testing::Values(
        CasoConta{"PE", "2018", 0, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"PE", "2018", 0, "S",
                  Texto("CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, "
                        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ")},
        CasoConta{"PE", "2018", 0, "G", Texto("CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kSuperavit)},
        CasoConta{"PE", "2018", 1, "S", Texto(kUgBalcoIsf)},
        CasoConta{"PE", "2014", 1, "G", Texto(kSuperavit)},
        CasoConta{"PE", "2014", 2, "A", Arranjo(kArranjoPE2)},
        CasoConta{"PE", "2015", 2, "A", Arranjo(kArranjoPE2)},
        CasoConta{"PE", "2014", 2, "S",
                  Texto("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, "
                        "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO ")},
        CasoConta{"PE", "2014", 2, "G", Texto(kTipo2Ate2014)},
        CasoConta{"PE", "2015", 2, "G", Texto(kTipo2Desde2015)},
        CasoConta{"PE", "2013", 3, "A", Arranjo({"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"})},
        CasoConta{"PE", "2014", 3, "G", Texto(kTipo3Ate2014)},
        CasoConta{"PE", "2015", 3, "G", Texto(kTipo3De2015a2017)},
        CasoConta{"PE", "2017", 3, "G", Texto(kTipo3De2015a2017)},
        CasoConta{"PE", "2018", 3, "G", Texto(kTipo3Desde2018)},
        CasoConta{"PE", "2020", 3, "G", Texto(kTipo3Desde2018)},
        CasoConta{"PE", "2014", 4, "G",
                  Texto("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE."
                        "CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
                        "9)||VINCODIGO.VINCODIGO_TCE),'.','') ")},
        CasoConta{"PE", "2015", 4, "G",
                  Texto("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE."
                        "CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
                        "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ")},
        CasoConta{"PE", "2018", 4, "S",
                  Texto("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, "
                        "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, "
                        "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ")},
        CasoConta{"PE", "2014", 5, "G",
                  Texto("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING("
                        "CONDIA_TCE.CDCATEC from 1 for "
                        "9)||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') ")},
        CasoConta{"PE", "2015", 5, "G",
                  Texto("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING("
                        "CONDIA_TCE.CDCATEC from 1 for "
                        "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'."
                        "','') ")},
        CasoConta{"PE", "2018", 5, "A",
                  Arranjo({"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC",
                           "VINGRUPO", "VINCODIGO"})},
        CasoConta{"PE", "2018", 6, "A",
                  Arranjo({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "ISF"})},
        CasoConta{"PE", "2018", 6, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, "
                        "CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, "
                        "CONDIA_TCE.DVCONTA_XML, COALESCE(CONDIA_TCE.ISF, "
                        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF  ")},
        CasoConta{"PE", "2018", 6, "G",
                  Texto("REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || "
                        "RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
                        "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  "
                        "RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
                        "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " +
                        kSuperavit + "),'.','') ")},
        CasoConta{"PE", "2018", 7, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO ")},
        CasoConta{"PE", "2014", 7, "G", Texto("VINCODIGO.VINCODIGO_TCE ")},
        CasoConta{"PE", "2015", 7, "G", Texto("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ")},
        // Types outside 0-7 and parts other than A, S and G: nothing.
        CasoConta{"PE", "2018", 8, "A", Nada()}, CasoConta{"PE", "2018", 8, "G", Nada()},
        CasoConta{"PE", "2018", 99, "S", Nada()}, CasoConta{"PE", "2018", -1, "A", Nada()},
        CasoConta{"PE", "2018", 999, "G", Nada()}, CasoConta{"PE", "2018", 1, "g", Nada()},
        CasoConta{"PE", "2018", 1, "A ", Nada()}, CasoConta{"PE", "2018", 1, "L", Nada()},
        CasoConta{"PE", "2018", 1, "TCES", Nada()},
        // A year that is not a number is read only by G of types 2, 3, 4, 5, 7.
        CasoConta{"PE", "abc", 0, "G", Texto("CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kSuperavit)},
        CasoConta{"PE", "abc", 1, "G", Texto(kSuperavit)},
        CasoConta{"PE", "abc", 2, "A", Arranjo(kArranjoPE2)},
        CasoConta{"PE", "abc", 3, "S",
                  Texto("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, "
                        "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ")},
        CasoConta{"PE", "abc", 6, "A",
                  Arranjo({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "ISF"})},
        CasoConta{"PE", "abc", 8, "G", Nada()}, CasoConta{"PE", "abc", 2, "G", ErroAno()},
        CasoConta{"PE", "abc", 3, "G", ErroAno()}, CasoConta{"PE", "abc", 4, "G", ErroAno()},
        CasoConta{"PE", "abc", 5, "G", ErroAno()}, CasoConta{"PE", "abc", 7, "G", ErroAno()}));

// ContaCorrentePE answers for key "PE" only, compared case-sensitively. "pe", the empty key and
// other chart keys get nothing for every type from -1 to 8 and for each of A, S and G, which is
// 120 calls in all.
TEST(PE, OperacaoDoPlanoNaoRespondeAOutraChave) {
    for (const char* chave : {"PI", "pe", "", "SP"})
        for (int tipo = -1; tipo <= 8; ++tipo)
            for (const char* parte : {"A", "S", "G"})
                EXPECT_FALSE(ContaCorrentePE(chave, "2018", tipo, parte).isValid())
                    << chave << " " << tipo << " " << parte;
}

// Each chart key answers from its own table: a row no other chart has for
// that type number; keys the dispatch does not name take the default table.
class Despacho : public ::testing::TestWithParam<CasoConta> {};

// Each row here is found only in its own chart's table for that type. Lowercase "pe" and "sp" fall
// through to the default array, showing that the dispatch compares keys case-sensitively. PR type
// 0 S is the PR text, not the default one.
TEST_P(Despacho, CadaChaveRespondeDoSeuPlano) {
    const CasoConta& c = GetParam();
    Confere([&] { return ContaCorrente(c.chave, c.ano, {}, c.tipo, c.parte); }, c.esperado,
            Descreve(c));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Despacho,
    ::testing::Values(
        CasoConta{"AM", "2018", 33, "A",
                  Arranjo({"UG", "BALCO", "CODLO", "CDPROGRAMA", "CDPROJATIV", "CDACAO"})},
        CasoConta{"MG", "2018", 24, "A", Arranjo({"UG", "BALCO", "CODLO"})},
        CasoConta{"RO", "2018", 13, "A",
                  Arranjo({"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO",
                           "ISF"})},
        CasoConta{"MT", "2018", 61, "A", Arranjo({"UG", "BALCO", "CODRE"})},
        CasoConta{"PA", "2018", 18, "A", Arranjo({"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"})},
        CasoConta{"PB", "2018", 10, "A",
                  Arranjo({"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"})},
        CasoConta{"AC", "2018", 9, "A", Arranjo({"UG", "BALCO", "CONTRATO", "ANO_CONTRATO"})},
        CasoConta{"PI", "2018", 20, "A",
                  Arranjo({"UG", "BALCO", "ISF", "ANO_DOC", "DATA_XML", "NUMLIQ"})},
        CasoConta{"PE", "2018", 7, "A", Arranjo({"UG", "BALCO", "VINGRUPO", "VINCODIGO"})},
        CasoConta{
            "RR", "2018", 10, "A",
            Arranjo({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "ANO_DOC"})},
        CasoConta{"SP", "2018", 35, "A",
                  Arranjo({"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ANO_CONTRATO",
                           "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"})},
        CasoConta{"BA", "2018", 99, "A", Arranjo({"UG", "BALCO", "FICHA_DES"})},
        CasoConta{"PR", "2018", 0, "S",
                  Texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, "
                        "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
                        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF")},
        CasoConta{"pe", "2018", 33, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"XX", "2018", 33, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"", "2018", 33, "A", Arranjo({"UG", "BALCO", "ISF"})},
        CasoConta{"sp", "2018", 35, "A", Arranjo({"UG", "BALCO", "ISF"})}));

// ---------------------------------------------------------------- MSC

struct CasoMSC {
    // The year as text. The MSC tables compare it with "2018" as text, so " 2018" and "abc" both
    // take the general table.
    const char* ano;
    // Count of revenue levels. Only 8 to 11 give a revenue join for type 6's L part; 7 and 12 give
    // nothing.
    int niveis;
    // Type number: 0 to 9 in the general table and 0 to 8 in the 2018 one. Any other number gives
    // nothing.
    int tipo;
    // Part: S for select-list text, L for join text and G for grouping text. "A" and lowercase
    // letters give nothing.
    const char* parte;
    Esperado esperado;
};

// gtest finds this overload by argument-dependent lookup, since it shares CasoMSC's namespace, and
// uses it to name failing parameters. The test also reuses it to label Confere's messages.
void PrintTo(const CasoMSC& c, std::ostream* os) {
    *os << "'" << c.ano << "' niveis " << c.niveis << " tipo " << c.tipo << " parte '" << c.parte
        << "'";
}

// FP: for accounts whose BALCO starts with 1 or 2, an ISF resolving to 'F' gives '1' and anything
// else, null included, gives '2'. All other accounts get null. a.isf falls back to
// X.IDENTIFICADOR_SUP_FINAN when it is null.
const QString kFPSelecao =
    "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
    "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP";
// The grouping form repeats the same expression without the FP alias, because the G texts list
// expressions rather than aliased columns.
const QString kFPAgrupamento =
    "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
    "X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END";
// ES: 'ED' gives '1' and 'SD' gives '2'. Any other TIPO_MSC gives null, because the CASE has no
// ELSE.
const QString kES = "CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END";
// DC: matrix accounts starting with 21 give '1'; those starting with 22 give '1' only when the ISF
// resolves to 'F'; all others give null. The general table's type 8 uses this expression, while
// the 2018 type 8 puts the constant '0' in its place.
const QString kDC =
    "case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND "
    "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end";
// Company join. Every non-empty L answer in both MSC tables starts with it.
const QString kJC = " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";
// Function–subfunction join, which supplies E.CONTA_MATRIZ AS FS in types 7 and 9 of the general
// table and type 7 of the 2018 one.
const QString kJE =
    " LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ";
// With 9 or more levels, the revenue row is joined as F and D is reached through F.CODRE_ORIGEM.
// This way the S text's D.CONTA_MATRIZ AS NR still has a D to name, as with the 8-level join
// straight to D.
const QString kOrigem = " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ";

class MSC : public ::testing::TestWithParam<CasoMSC> {};

TEST_P(MSC, RespondeDaTabelaDoAno) {
    const CasoMSC& c = GetParam();
    std::ostringstream os;
    PrintTo(c, &os);
    // The label that PrintTo built goes to Confere, so a failure names the year, level count, type
    // and part.
    Confere([&] { return ComplementoMSC(c.ano, c.niveis, c.tipo, c.parte); }, c.esperado, os.str());
}

// General table, used for every year text except "2018". Type 0 answers the empty text for S, L
// and G, which counts as a text and not as nothing. The revenue join depends on the level count: 8
// takes the first 8 characters plus '00' into D; 9 takes the first 8 plus '0000'; 10 the first 12
// plus '00'; and 11 the first 14 plus '00', each into F.
INSTANTIATE_TEST_SUITE_P(
    Geral, MSC,
    ::testing::Values(
        // Type 0: the empty text for S, L and G; nothing for A.
        CasoMSC{"2017", 8, 0, "S", Texto("")}, CasoMSC{"2017", 8, 0, "L", Texto("")},
        CasoMSC{"2017", 8, 0, "G", Texto("")}, CasoMSC{"2017", 8, 0, "A", Nada()},
        CasoMSC{"2017", 8, 1, "S", Texto(" C.CONTA_MATRIZ AS PO, ")},
        CasoMSC{"2017", 8, 1, "L", Texto(kJC)},
        CasoMSC{"2017", 8, 1, "G", Texto(" , C.CONTA_MATRIZ ")},
        CasoMSC{"2017", 8, 2, "S", Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", ")},
        CasoMSC{"2017", 8, 2, "G", Texto(" , C.CONTA_MATRIZ, " + kFPAgrupamento + " ")},
        CasoMSC{"2017", 8, 3, "S", Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", '0' DC, ")},
        CasoMSC{"2017", 8, 3, "G", Texto(" , C.CONTA_MATRIZ, " + kFPAgrupamento + " ")},
        CasoMSC{"2017", 8, 4, "S",
                Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", A.FONTE_STN FR, ")},
        CasoMSC{"2017", 8, 4, "G",
                Texto(" , C.CONTA_MATRIZ, " + kFPAgrupamento + ", A.FONTE_STN ")},
        CasoMSC{"2017", 8, 5, "S", Texto(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ")},
        CasoMSC{"2017", 8, 5, "G", Texto(" , C.CONTA_MATRIZ, A.FONTE_STN ")},
        CasoMSC{"2017", 8, 5, "L", Texto(kJC)},
        CasoMSC{"2017", 8, 6, "S",
                Texto(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, ")},
        CasoMSC{"2017", 8, 6, "G", Texto(" , C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ")},
        // Revenue joins by level count.
        CasoMSC{"2017", 8, 6, "L",
                Texto(kJC + " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 "
                            "FOR 8)||'00' ")},
        CasoMSC{"2017", 9, 6, "L",
                Texto(kJC +
                      " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                      "8)||'0000' " +
                      kOrigem)},
        CasoMSC{"2019", 10, 6, "L",
                Texto(kJC +
                      " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                      "12)||'00' " +
                      kOrigem)},
        CasoMSC{"2017", 11, 6, "L",
                Texto(kJC +
                      " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                      "14)||'00' " +
                      kOrigem)},
        // Level count 7: no join, while S still names D.
        CasoMSC{"2017", 7, 6, "L", Nada()}, CasoMSC{"2017", 12, 6, "L", Nada()},
        CasoMSC{"2017", 7, 6, "S",
                Texto(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, ")},
        CasoMSC{"2017", 8, 7, "S",
                Texto(" C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, "
                      "A.CDCATEC_STN AS ND, " +
                      kES + " AS ES, ")},
        CasoMSC{"2017", 8, 7, "L", Texto(kJC + kJE)},
        CasoMSC{
            "2017", 8, 7, "G",
            Texto(" , C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, " + kES + " ")},
        CasoMSC{"2017", 8, 8, "S",
                Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", A.FONTE_STN AS FR, " + kDC +
                      " DC, ")},
        CasoMSC{"2017", 8, 8, "G",
                Texto(" , C.CONTA_MATRIZ, " + kFPAgrupamento + ", A.FONTE_STN, " + kDC + " ")},
        CasoMSC{"2019", 8, 9, "S",
                Texto(" C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, "
                      "A.CDCATEC_STN AS ND, " +
                      kES + " AS ES, A.ANO_DOC AS AI, ")},
        CasoMSC{"2019", 8, 9, "L", Texto(kJC + kJE)},
        CasoMSC{"2019", 8, 9, "G",
                Texto(" , C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, " + kES +
                      ", A.ANO_DOC ")},
        CasoMSC{"2017", 8, 10, "S", Nada()}, CasoMSC{"2017", 8, -1, "L", Nada()},
        CasoMSC{"2017", 8, 1, "s", Nada()}, CasoMSC{"2017", 8, 1, "l", Nada()},
        CasoMSC{"2017", 8, 1, "A", Nada()},
        // The year is compared as text: anything but "2018" takes the general table.
        CasoMSC{"abc", 8, 9, "L", Texto(kJC + kJE)},
        CasoMSC{" 2018", 8, 9, "G",
                Texto(" , C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, " + kES +
                      ", A.ANO_DOC ")}));

// The 2018 table differs where a case appears here. With 9 levels it takes the first 10 characters
// plus '00'. Type 7 drops ES and builds ND from the first 8 characters of TABCATEC's CONTA_MATRIZ,
// joined as D. Type 8 puts '0' AS DC before FR, with a plain company join. Type 9 gives nothing
// for every part.
INSTANTIATE_TEST_SUITE_P(
    Ano2018, MSC,
    ::testing::Values(
        CasoMSC{"2018", 8, 0, "S", Texto("")}, CasoMSC{"2018", 8, 0, "A", Nada()},
        CasoMSC{"2018", 8, 1, "G", Texto(" , C.CONTA_MATRIZ ")},
        // Type 3 is the same text in 2017 and 2018.
        CasoMSC{"2018", 8, 3, "S", Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", '0' DC, ")},
        CasoMSC{"2018", 8, 6, "S",
                Texto(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, ")},
        CasoMSC{"2018", 8, 6, "G", Texto(" , C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ")},
        CasoMSC{"2018", 8, 6, "L",
                Texto(kJC + " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 "
                            "FOR 8)||'00' ")},
        // A 9-level code: the first 10 characters in 2018.
        CasoMSC{"2018", 9, 6, "L",
                Texto(kJC +
                      " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                      "10)||'00' " +
                      kOrigem)},
        CasoMSC{"2018", 11, 6, "L",
                Texto(kJC +
                      " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                      "14)||'00' " +
                      kOrigem)},
        CasoMSC{"2018", 7, 6, "L", Nada()},
        // Type 7: ND from the expense nature's table through its join.
        CasoMSC{"2018", 8, 7, "S",
                Texto(" C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, "
                      "SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND, ")},
        CasoMSC{"2018", 8, 7, "L",
                Texto(kJC + " LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC " + kJE)},
        CasoMSC{"2018", 8, 7, "G",
                Texto(" , C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ "
                      "FROM 1 FOR 8) ")},
        CasoMSC{"2018", 8, 8, "S",
                Texto(" C.CONTA_MATRIZ AS PO, " + kFPSelecao + ", '0' AS DC, A.FONTE_STN AS FR, ")},
        CasoMSC{"2018", 8, 8, "L", Texto(kJC)},
        CasoMSC{"2018", 8, 8, "G",
                Texto(" , C.CONTA_MATRIZ, " + kFPAgrupamento + ", A.FONTE_STN ")},
        CasoMSC{"2018", 8, 9, "S", Nada()}, CasoMSC{"2018", 8, 9, "L", Nada()},
        CasoMSC{"2018", 8, 9, "G", Nada()}));

// ---------------------------------------------------------------- the service

std::unique_ptr<TPCASP> Servico(const char* uf, const char* ano, const LinhaEstado& linha) {
    // The fake is shared with the service. Its state rules come from the given row and its entity
    // rules from RegrasCadcli("S"), and both are set before the fake is passed to TPCASP's
    // constructor.
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(linha);
    fake->entidade = RegrasCadcli("S");
    return std::make_unique<TPCASP>(uf, ano, fake);
}

TEST(Servico, FragmentosPelaChaveDoPlano) {
    // According to the test's comments, this row stands for a state with its own chart and the
    // next for one on the standard chart keyed SP. The last field is "2014" in both.
    const LinhaEstado proprio{"N", "N", "N", "2014"};
    const LinhaEstado padrao{"S", "S", "S", "2014"};
    // PE with its own chart: the PE table, for the service's year.
    auto pe = Servico("PE", "2014", proprio);
    // PE with year 2014 takes type 7's G text from before 2015. It is compared exactly, trailing
    // blank included.
    EXPECT_EQ(pe->GetContaCorrente(7, "G").toString(), "VINCODIGO.VINCODIGO_TCE ");
    // The service's type 2 array equals the direct PE call with year "2014", so the service's year
    // is what reaches the PE table.
    EXPECT_EQ(pe->GetContaCorrente(2, "A"), ContaCorrentePE("PE", "2014", 2, "A"));
    // Type 8 is outside PE's table of types 0 to 7, so the answer is nothing.
    EXPECT_FALSE(pe->GetContaCorrente(8, "G").isValid());
    // PR and SC with their own charts: the PR and the default tables.
    auto pr = Servico("PR", "2018", proprio);
    // As in the PR table, type 2 has no G part.
    EXPECT_FALSE(pr->GetContaCorrente(2, "G").isValid());
    EXPECT_EQ(pr->GetContaCorrente(14, "A").toStringList(),
              (QStringList{"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}));
    auto sc = Servico("SC", "2018", proprio);
    // SC with its own chart takes the default table, whose G text is the same for every type.
    // Normaliza on both sides keeps differences in blanks from counting.
    EXPECT_EQ(Normaliza(sc->GetContaCorrente(5, "G").toString()), Normaliza(kChavePadrao));
    // The standard chart (key SP): the SP table, type 2 in its form from 2018.
    auto padraoSC = Servico("SC", "2018", padrao);
    // With the standard row, SC is served from the SP table. Its type 2 array lacks the CONTA
    // column that PR's type 2 array has.
    EXPECT_EQ(padraoSC->GetContaCorrente(2, "A").toStringList(),
              (QStringList{"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                           "DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO"}));
}

// The level count comes from the state's data, not from the test. Per the comments, PE 2018 gets
// the 8-level join, PE 2017 has 7 levels and so no join, and AC has 9.
TEST(Servico, ComplementoMSCPeloAnoENiveisDoEstado) {
    const LinhaEstado proprio{"N", "N", "N", "2014"};
    // PE 2018: 8 revenue levels.
    EXPECT_EQ(Normaliza(Servico("PE", "2018", proprio)->GetComplementoMSC(6, "L").toString()),
              Normaliza(kJC + " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR "
                              "8)||'00' "));
    // AC: 9 levels; in 2018 the 2018 join, in 2019 the general one.
    EXPECT_TRUE(Servico("AC", "2018", proprio)
                    ->GetComplementoMSC(6, "L")
                    .toString()
                    .contains("FROM 1 FOR 10)||'00'"));
    // AC in 2019 takes the general table, where 9 levels join on the first 8 characters plus
    // '0000', rather than on the first 10 plus '00' as in 2018.
    EXPECT_TRUE(Servico("AC", "2019", proprio)
                    ->GetComplementoMSC(6, "L")
                    .toString()
                    .contains("FROM 1 FOR 8)||'0000'"));
    // PE 2017: 7 levels, no revenue join.
    EXPECT_FALSE(Servico("PE", "2017", proprio)->GetComplementoMSC(6, "L").isValid());
    // Type 9 is absent from the 2018 table, so its S part gives nothing even through the service.
    EXPECT_FALSE(Servico("PE", "2018", proprio)->GetComplementoMSC(9, "S").isValid());
}

}  // namespace
