// Account and filter lookups of the PCASP service, on a recording data access.

#include <gtest/gtest.h>

#include "FakePCASPDataAccess.h"
#include "pcasp/TPCASP.h"

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// Column names of the reference and local tables the lookups read; every cell is given as text.
const QStringList kColunasTabcatec = {
    "CATEC", "UF", "ANO", "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"};
const QStringList kColunasSub = {"CATECSUB",       "VALIDO",          "IMPORTADO",
                                 "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO",
                                 "CONTA_COMPETEN"};
const QStringList kColunasReceita = {
    "CODRE", "UF", "ANO", "FILTRO_VARIACAO", "FILTRO_COMPETEN", "CONTA_VARIACAO", "CONTA_COMPETEN"};

// A service whose construction queries are answered; `referencia` and
// `entidade` rules of the lookups come first.
struct Servico {
    // The fake is shared with the service, so the test can still read the SQL it recorded.
    std::shared_ptr<FakePCASPDataAccess> fake = std::make_shared<FakePCASPDataAccess>();
    std::unique_ptr<TPCASP> s;

    // The test's own rules go before the construction rules because the first matching rule
    // answers; a specific rule can then come before a general one that returns an empty table.
    Servico(const char* uf, const char* ano, LinhaEstado linha,
            std::vector<FakePCASPDataAccess::Regra> referencia = {},
            std::vector<FakePCASPDataAccess::Regra> entidade = {}) {
        fake->referencia = std::move(referencia);
        for (auto& r : RegrasEstado(linha)) fake->referencia.push_back(r);
        fake->entidade = std::move(entidade);
        for (auto& r : RegrasCadcli("S")) fake->entidade.push_back(r);
        // Construction runs the state and cadcli queries; the logs are cleared afterwards so the
        // tests see only the SQL of their lookups.
        s = std::make_unique<TPCASP>(uf, ano, fake);
        fake->sqlReferencia.clear();
        fake->sqlEntidade.clear();
    }
    // Forwards to the service, so s->Get... calls it while s.fake reaches the recordings.
    TPCASP* operator->() { return s.get(); }
};

const LinhaEstado kPadraoPE{"S", "S", "N", "2014"};  // PE: standard revenue and expense rules
// A state that uses none of the standard rules.
const LinhaEstado kProprio{"N", "N", "N", "2014"};

// The four results of an expense lookup in one value; the defaulted == compares all four, and
// PrintTo shows them when a check fails.
struct Contas {
    QString filtroDebito, filtroCredito, contaDebito, contaCredito;
    bool operator==(const Contas&) const = default;
};
Contas De(const IPCASPDespesaResult& r) {
    return {r.GetFiltroDebito(), r.GetFiltroCredito(), r.GetContaDebito(), r.GetContaCredito()};
}
void PrintTo(const Contas& c, std::ostream* os) {
    *os << "{" << c.filtroDebito.toStdString() << " | " << c.filtroCredito.toStdString() << " | "
        << c.contaDebito.toStdString() << " | " << c.contaCredito.toStdString() << "}";
}

TEST(GetContasDespesa, ContasEFiltrosDaNaturezaComBALCO) {
    Servico s(
        "PE", "2018", kPadraoPE,
        {{"CATEC = '31901100'",
          Tabela(kColunasTabcatec, {{"31901100", "SP", "2018",
                                     "(/*CONTA*/ LIKE '6221301%' OR /*CONTA*/ = '622110000')",
                                     "/*CONTA*/ LIKE '6221301%'", "311110101", "211110101"}})}});
    const auto r = s->GetContasDespesa("3.1.90.11");
    EXPECT_EQ(De(*r), (Contas{"(BALCO LIKE '6221301%' OR BALCO = '622110000')",
                              "BALCO LIKE '6221301%'", "311110101", "211110101"}));
    // Exactly one reference query, trailing blank included.
    EXPECT_EQ(s.fake->sqlReferencia,
              QStringList{"select * from TABCATEC where CATEC = '31901100' and uf = 'SP' and ano "
                          "= '2018' "});
}

// TABCATEC returns no row and, outside RS, the entity is not asked, so all four texts are empty.
TEST(GetContasDespesa, NaturezaAusenteForaDoRSNaoPerguntaAEntidade) {
    Servico s("PE", "2018", kPadraoPE, {{"from TABCATEC", Tabela(kColunasTabcatec)}});
    EXPECT_EQ(De(*s->GetContasDespesa("3.3.90.39.99")), Contas{});
    EXPECT_TRUE(s.fake->sqlEntidade.isEmpty());
}

// With RS's own rules TABCATEC is read with UF RS and the six-level code padded to ten digits,
// 3390300177; with no row there, tabcatec_sub on the entity is asked with the dotted code, valid
// and not imported rows only.
TEST(GetContasDespesa, RSBuscaASubnaturezaLocal) {
    Servico s("RS", "2018", kProprio, {{"from TABCATEC", Tabela(kColunasTabcatec)}},
              {{"catecsub = '3.3.90.30.01.77'",
                Tabela(kColunasSub, {{"3.3.90.30.01.77", "S", "N", "/*CONTA*/ = '1'",
                                      "/*CONTA*/ = '2'", "332110100", "213110100"}})},
               {"from tabcatec_sub", Tabela(kColunasSub)}});
    EXPECT_EQ(De(*s->GetContasDespesa("3.3.90.30.01.77")),
              (Contas{"BALCO = '1'", "BALCO = '2'", "332110100", "213110100"}));
    EXPECT_EQ(s.fake->sqlReferencia,
              QStringList{"select * from TABCATEC where CATEC = '3390300177' and uf = 'RS' and ano "
                          "= '2018' "});
    EXPECT_EQ(s.fake->sqlEntidade,
              QStringList{"select * from tabcatec_sub where catecsub = '3.3.90.30.01.77' and "
                          "valido = 'S' and importado = 'N' "});

    // Neither table knows the nature: four empty texts.
    EXPECT_EQ(De(*s->GetContasDespesa("3.3.90.30.01.78")), Contas{});
}

// Lower-case "rs" still reaches the entity table. "3.1'9" loses its dots to 31'9, is padded to
// 31'9000000 and its quote doubled; the entity query keeps the dots and doubles the quote.
TEST(GetContasDespesa, AspasDoCodigoSaoDobradas) {
    Servico s("rs", "2018", kProprio, {{"from TABCATEC", Tabela(kColunasTabcatec)}},
              {{"from tabcatec_sub", Tabela(kColunasSub)}});
    s->GetContasDespesa("3.1'9");
    EXPECT_TRUE(s.fake->sqlReferencia.value(0).contains("CATEC = '31''9000000'"))
        << s.fake->sqlReferencia.value(0).toStdString();
    EXPECT_TRUE(s.fake->sqlEntidade.value(0).contains("catecsub = '3.1''9' and"))
        << s.fake->sqlEntidade.value(0).toStdString();
}

TEST(GetContasReceita, ContasEFiltrosDaVariacaoPatrimonial) {
    Servico s("PE", "2018", kPadraoPE,
              {{"codre = '11120200'",
                Tabela(kColunasReceita, {{"11120200", "SP", "2018", "/*CONTA*/ LIKE '4%'",
                                          "/*CONTA*/ LIKE '1121%'", "411220100", "112210100"}})},
               {"from tabreceita", Tabela(kColunasReceita)}});
    auto r = s->GetContasReceita("1.1.1.2.02.00.00");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4%'");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), "BALCO LIKE '1121%'");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "411220100");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), "112210100");
    EXPECT_EQ(s.fake->sqlReferencia,
              QStringList{"select * from tabreceita where codre = '11120200' and uf = 'SP' and "
                          "ano = '2018' "});

    // Only the general rule matches, which returns no row, so all four texts are empty.
    r = s->GetContasReceita("9.9.9.9");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), "");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), "");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), "");
}

// Rows come ordered by group; a debit account's pair is the account of the row after it when that
// row exists, e.g. 211110101 in 0101 pairs with 218810101 in 0102.
TEST(GetContaCorrespondente, ParDaContaDeDebito) {
    Servico s("PE", "2018", kPadraoPE,
              {{"from GRUPO", Tabela({"GRUPO", "CONTA", "D_C"}, {{"0101", "211110101", "D"},
                                                                 {"0102", "218810101", "C"},
                                                                 {"0201", "213110100", "C"},
                                                                 {"0301", "211210100", "D"},
                                                                 {"0302", "218910100", "C"},
                                                                 {"0401", "211430100", "D"}})}});
    const std::pair<const char*, const char*> casos[] = {
        {"211110101", "218810101"},
        {"211210100", "218910100"},
        {"218810101", ""},  // credit row
        {"213110100", ""},
        {"299999999", ""},  // not in the table
        {"211430100", ""},  // last row: no pair, never itself
        {"", ""},
    };
    for (const auto& [conta, par] : casos)
        EXPECT_EQ(s->GetContaCorrespondente(conta), par) << conta;
    // The group query has fixed event, year and account prefix, with the chart's UF PE.
    EXPECT_EQ(s.fake->sqlReferencia.value(0),
              "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND "
              "ANO='2017' AND UF = 'PE' ORDER BY GRUPO");
}

// The name is upper-cased and quotes doubled before it goes into the query; every call queries
// again, and the DADOS bytes come back as the QVariant.
TEST(GetArquivoAuxiliar, NomeEmMaiusculasEConteudo) {
    const QByteArray conteudo("<DATAPACKET/>");
    Servico s("PE", "2018", kPadraoPE,
              {{"nomearq = 'TABELAS.XML'", Tabela({"CODIGO", "DADOS"}, {{1, conteudo}})},
               {"from arq_aux", Tabela({"CODIGO", "DADOS"})}});
    EXPECT_EQ(s->GetArquivoAuxiliar("tabelas.xml"), QVariant(conteudo));
    EXPECT_FALSE(s->GetArquivoAuxiliar("outro.xml").isValid());
    EXPECT_FALSE(s->GetArquivoAuxiliar("d'agua.xml").isValid());
    EXPECT_EQ(s.fake->sqlReferencia,
              (QStringList{"select codigo,dados from arq_aux where nomearq = 'TABELAS.XML'",
                           "select codigo,dados from arq_aux where nomearq = 'OUTRO.XML'",
                           "select codigo,dados from arq_aux where nomearq = 'D''AGUA.XML'"}));
}

// Each state's condition is fixed text with the given alias before the columns; states without one
// give "".
TEST(GetFiltroFonteOrdinaria, CondicaoPorEstado) {
    const std::pair<const char*, const char*> casos[] = {
        {"BA", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,01) ) "},
        {"CE", " ( CAST(D.FONCODIGO AS INTEGER) IN (1) ) "},
        {"MT", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"MS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"PA", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,3) ) "},
        {"PI", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"RR", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"SP", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"RS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"MG", " ( CAST(D.VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"AM", " ( CAST(D.FONCODIGO AS INTEGER) IN (010) ) "},
        {"AP", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"MA", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RN", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,000) ) "},
        {"PB", " ( CAST(D.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"RJ", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,00,11) ) "},
        {"TO", " ( CAST(D.FONCODIGO AS INTEGER) IN (00) ) "},
        {"GO",
         " ((CAST(D.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(D.FONCODIGO AS INTEGER) IN "
         "(90,91,92,93) AND D.VINGRUPO IN ('024','028','032'))) "},
        {"AC", ""},
        {"AL", ""},
        {"DF", ""},
        {"ES", ""},
        {"PE", ""},
        {"PR", ""},
        {"SC", ""},
        {"SE", ""},
    };
    for (const auto& [uf, filtro] : casos) {
        // The chart key does not matter: SP keeps its own condition under the
        // standard set, and PE's own chart gives none.
        Servico s(uf, "2018", LinhaEstado{"S", "S", "S", "2014"});
        EXPECT_EQ(s->GetFiltroFonteOrdinaria("D"), filtro) << uf;
    }
    // Letter case of the UF does not matter, and the alias given is used in place of D.
    Servico mt("mt", "2018", kProprio);
    EXPECT_EQ(mt->GetFiltroFonteOrdinaria("CONDIA_TCE"),
              " ( CAST(CONDIA_TCE.FONCODIGO AS INTEGER) IN (0,1) ) ");
}

// Answers the national-table query, recognised by UF 'ZZ'; columns C, G, M, E and D are the code's
// five levels and TIPO is S or A, as the checks below treat them.
std::vector<FakePCASPDataAccess::Regra> Nacionais(
    const std::vector<std::vector<platform::sql::Value>>& linhas) {
    return {{"uf = 'ZZ'", Tabela({"C", "G", "M", "E", "D", "TIPO"}, linhas)}};
}

// The code is accepted with or without dots, so 33903001 finds 3.3.90.30.01, while 31903001 has no
// matching row; a four-level code is not found.
TEST(ExisteNaturezaDespesa, AnaliticaOuSinteticaNaTabelaNacional) {
    Servico s("PE", "2018", kPadraoPE,
              Nacionais({{"3", "1", "00", "00", "00", "S"},
                         {"3", "1", "90", "00", "00", "S"},
                         {"3", "1", "90", "11", "00", "A"},
                         {"3", "3", "90", "30", "01", "A"}}));
    struct Caso {
        const char* natureza;
        bool analitica;
        bool existe;
    } casos[] = {
        {"3.1.90.11.00", true, true},   {"3.1.90.11.00", false, true},
        {"3.1.90.00.00", true, false},  {"3.1.90.00.00", false, true},
        {"3.3.90.30.01", true, true},   {"31903001", false, false},
        {"33903001", true, true},       {"3.1.90.11", false, false},
        {"4.4.90.52.00", false, false}, {"", false, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(s->ExisteNaturezaDespesa(c.natureza, c.analitica), c.existe)
            << c.natureza << " " << c.analitica;
    // The national rows are read once.
    EXPECT_EQ(s.fake->sqlReferencia,
              QStringList{"select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo "
                          "from tabcatec where uf = 'ZZ' and ano = '2018' "});
}

// With no national rows both lookups find nothing, and they share a single read of the table.
TEST(ExisteNaturezaDespesa, TabelaNacionalVazia) {
    Servico s("PE", "2018", kPadraoPE, Nacionais({}));
    EXPECT_FALSE(s->ExisteNaturezaDespesa("3.1.90.11.00", false));
    EXPECT_EQ(s->GetFiltroNaturezaDespesa("3.1.90.11.00"), "");
    EXPECT_EQ(s.fake->sqlReferencia.size(), 1);
}

TEST(GetFiltroNaturezaDespesa, NivelMaisProfundoQueExiste) {
    const std::vector<std::vector<platform::sql::Value>> base = {
        {"3", "1", "00", "00", "00", "S"},
        {"3", "1", "90", "00", "00", "S"},
        {"3", "3", "90", "30", "00", "S"},
        {"4", "4", "90", "52", "00", "A"},
    };
    // An all-nines row makes category 7 map to 99999999; category 8 still gives '-1'.
    auto comReserva = base;
    comReserva.push_back({"9", "9", "99", "99", "99", "A"});

    struct Caso {
        bool reserva;
        const char* natureza;
        const char* filtro;
    } casos[] = {
        {false, "3.1.90.11", " TABCATEC.CATEC LIKE '3190%' "},
        {false, "3.3.90.30.01", " TABCATEC.CATEC LIKE '339030%' "},
        {false, "4.4.90.52", " TABCATEC.CATEC LIKE '449052%' "},
        {false, "3.1.91.13", " TABCATEC.CATEC LIKE '31%' "},
        {false, "3.2.90.21", " TABCATEC.CATEC LIKE '3%' "},
        {false, "5.1.90.11", " TABCATEC.CATEC LIKE '-1%' "},
        {false, "7.1.90.11", " TABCATEC.CATEC LIKE '-1%' "},
        {true, "7.1.90.11", " TABCATEC.CATEC LIKE '99999999%' "},
        {true, "8.1.90.11", " TABCATEC.CATEC LIKE '-1%' "},
    };
    for (const Caso& c : casos) {
        // A new service for each case, so each reads its own national table.
        Servico s("PE", "2018", kPadraoPE, Nacionais(c.reserva ? comReserva : base));
        EXPECT_EQ(s->GetFiltroNaturezaDespesa(c.natureza), c.filtro) << c.natureza;
    }
}

}  // namespace
