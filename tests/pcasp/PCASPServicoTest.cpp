// Construction of the PCASP service: state keys, standard chart, PCASP in use,
// state validation and the queries it runs.

#include <gtest/gtest.h>

#include "FakePCASPDataAccess.h"
#include "pcasp/TPCASP.h"

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// One construction case: the state code and exercise as typed, the reference row the fake returns
// (if any) and the entity's cadcli pcasp flag, followed by the expected keys, flags and number of
// reference queries.
struct CasoConstrucao {
    const char* estado;
    const char* ano;
    std::optional<LinhaEstado> linha;  // ESTADOS_PCASP row, none when absent
    const char* cadcliPcasp;
    // expected
    const char* ufReceita;
    const char* ufDespesa;
    const char* ufPlano;
    bool planoPadrao;
    bool utilizaPcasp;
    // ConsultasNaOrdemENoTexto shows the two reference queries (chart flags, then exerc_inicial);
    // a count of 1 means the start-year query was skipped.
    int consultasReferencia;  // after construction and two GetUtilizaPcasp calls
};

// gtest prints only state and exercise to name a failing case.
void PrintTo(const CasoConstrucao& c, std::ostream* os) { *os << c.estado << " " << c.ano; }

class Construcao : public ::testing::TestWithParam<CasoConstrucao> {};

TEST_P(Construcao, ChavesPlanoPadraoEUsoDoPcasp) {
    const CasoConstrucao& c = GetParam();
    // A fresh fake per case, so both recorded query lists start empty.
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(c.linha);
    fake->entidade = RegrasCadcli(c.cadcliPcasp);

    TPCASP s(c.estado, c.ano, fake);
    EXPECT_EQ(s.GetUF_RECEITA(), c.ufReceita);
    EXPECT_EQ(s.GetUF_DESPESA(), c.ufDespesa);
    EXPECT_EQ(s.GetUF_PLANO(), c.ufPlano);
    EXPECT_EQ(s.GetUtilizaPlanoPadrao(), c.planoPadrao);
    EXPECT_EQ(s.GetUtilizaPcasp(), c.utilizaPcasp);
    // The second call must give the same answer, and the count check below requires that it adds
    // no query.
    EXPECT_EQ(s.GetUtilizaPcasp(), c.utilizaPcasp);
    // On failure the recorded queries are printed one per line.
    EXPECT_EQ(fake->sqlReferencia.size(), c.consultasReferencia)
        << fake->sqlReferencia.join("\n").toStdString();
    // Every case expects exactly one entity query.
    EXPECT_EQ(fake->sqlEntidade, QStringList{"select pcasp from cadcli"});
}

// The names spell the three flags in the column order of the reference query (revenue, expense,
// chart), then the start year; in PE 2018 an "S" yields the key SP and an "N" the state's own
// code.
const LinhaEstado SSN2014{"S", "S", "N", "2014"};
const LinhaEstado NNN2014{"N", "N", "N", "2014"};
const LinhaEstado NSS2014{"N", "S", "S", "2014"};

// In every row planoPadrao is true exactly when the chart key is SP. The " pi " row shows
// surrounding blanks are dropped as well as case ignored, and the second SC row shows that a null
// start year with cadcli "N" still expects the PCASP in use.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Construcao,
    ::testing::Values(
        // Before 2014 PE keeps the standard chart whatever its row says; its
        // revenue and expense keys follow their columns.
        CasoConstrucao{"PE", "2013", SSN2014, "S", "SP", "SP", "SP", true, false, 2},
        CasoConstrucao{"PE", "2013", NNN2014, "S", "PE", "PE", "SP", true, false, 2},
        // RR, PI and PB use the standard set for all three before 2014.
        CasoConstrucao{"PI", "2013", NNN2014, "S", "SP", "SP", "SP", true, false, 2},
        CasoConstrucao{"RR", "2013", NNN2014, "S", "SP", "SP", "SP", true, false, 2},
        CasoConstrucao{"PB", "2013", NNN2014, "S", "SP", "SP", "SP", true, false, 2},
        CasoConstrucao{"PI", "2014", NNN2014, "S", "PI", "PI", "PI", false, true, 2},
        // Others follow their row also before 2014.
        CasoConstrucao{"BA", "2013", NNN2014, "S", "BA", "BA", "BA", false, false, 2},
        // PE 2018: the chart column decides.
        CasoConstrucao{"PE", "2018", SSN2014, "S", "SP", "SP", "PE", false, true, 2},
        CasoConstrucao{"PE", "2018", NSS2014, "S", "PE", "SP", "SP", true, true, 2},
        // A lower-case "s" is not "S".
        CasoConstrucao{"PE", "2018", LinhaEstado{"s", "s", "s", "2014"}, "S", "PE", "PE", "PE",
                       false, true, 2},
        // A state without a row keeps its own code and uses the PCASP.
        CasoConstrucao{"SC", "2014", std::nullopt, "S", "SC", "SC", "SC", false, true, 2},
        CasoConstrucao{"SC", "2018", LinhaEstado{"S", "S", "S", QString()}, "N", "SP", "SP", "SP",
                       true, true, 2},
        // PA 2014 with the entity's flag set: in use without asking the start year.
        CasoConstrucao{"PA", "2014", LinhaEstado{"N", "N", "N", "2015"}, "S", "PA", "PA", "PA",
                       false, true, 1},
        CasoConstrucao{"PA", "2014", LinhaEstado{"N", "N", "N", "2015"}, "N", "PA", "PA", "PA",
                       false, false, 2},
        // The start year is compared as text with the exercise.
        CasoConstrucao{"MA", "2014", LinhaEstado{"S", "S", "S", "2015"}, "S", "SP", "SP", "SP",
                       true, false, 2},
        CasoConstrucao{"MA", "2015", LinhaEstado{"S", "S", "S", "2015"}, "S", "SP", "SP", "SP",
                       true, true, 2},
        CasoConstrucao{"MA", "2016", LinhaEstado{"S", "S", "S", "2015"}, "S", "SP", "SP", "SP",
                       true, true, 2},
        // State codes are compared in upper case: "pe" is PE.
        CasoConstrucao{"pe", "2013", NNN2014, "S", "PE", "PE", "SP", true, false, 2},
        CasoConstrucao{" pi ", "2013", NNN2014, "S", "SP", "SP", "SP", true, false, 2}));

// The normalized "PE" appears inside the quoted literal of both queries, and Estado returns it
// upper-cased.
TEST(Construcao, ConsultasNaOrdemENoTexto) {
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(SSN2014);
    fake->entidade = RegrasCadcli("S");
    TPCASP s("pe", "2018", fake);
    s.GetUtilizaPcasp();
    EXPECT_EQ(fake->sqlReferencia,
              (QStringList{"select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,"
                           "UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = 'PE'",
                           "select exerc_inicial from ESTADOS_PCASP where uf = 'PE'"}));
    EXPECT_EQ(s.Estado(), "PE");
}

TEST(Construcao, EstadoForaDos27ENomeadoSemConsultar) {
    // "  " is rejected here even though " pi " is accepted in the table; "'PE" checks that a quote
    // never reaches a query.
    for (const char* uf : {"XX", "", "  ", "P", "PEE", "'PE"}) {
        auto fake = std::make_shared<FakePCASPDataAccess>();
        try {
            TPCASP s(uf, "2018", fake);
            // ADD_FAILURE rather than FAIL so the loop goes on and the no-query checks below still
            // run.
            ADD_FAILURE() << "aceitou o estado '" << uf << "'";
        } catch (const ErroPCASP& e) {
            // The message quotes the code exactly as passed, blanks included.
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(uf))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Sigla de estado inválida")));
        }
        // Validation happens before any query, on both sides.
        EXPECT_TRUE(fake->sqlReferencia.isEmpty());
        EXPECT_TRUE(fake->sqlEntidade.isEmpty());
    }
}

// A non-numeric exercise is rejected with the value quoted, and nothing is queried.
TEST(Construcao, ExercicioQueNaoEAnoENomeado) {
    auto fake = std::make_shared<FakePCASPDataAccess>();
    try {
        TPCASP s("PE", "20x8", fake);
        FAIL();
    } catch (const ErroPCASP& e) {
        EXPECT_TRUE(e.message().contains("\"20x8\"")) << e.what();
    }
    EXPECT_TRUE(fake->sqlReferencia.isEmpty());
}

// For MG the fourth constructor argument is the configured customer id, compared with cadcli's
// cgc. Traced from the cases: 2018 always gives the substring expression; 2016 and 2017 give
// group||code only when the cgc matches; a mismatch, or an empty id on both sides, gives the
// substring form.
TEST(Construcao, FiltroFonteDeMG) {
    const QString substring =
        " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 "
        "for 2) ";
    const QString grupoCodigo = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
    const QString cliente = "11222333/0001-81";
    struct Caso {
        const char* ano;
        QString cgc;
        QString configurado;
        QString esperado;
    } casos[] = {
        {"2018", cliente, cliente, substring},
        {"2018", "00000000/0000-00", cliente, substring},
        {"2017", cliente, cliente, grupoCodigo},
        {"2016", cliente, cliente, grupoCodigo},
        {"2017", "00000000/0000-00", cliente, substring},
        {"2017", "", "", substring},  // no customer configured
    };
    for (const Caso& c : casos) {
        auto fake = std::make_shared<FakePCASPDataAccess>();
        fake->referencia = RegrasEstado(SSN2014);
        fake->entidade = RegrasCadcli("S", c.cgc);
        TPCASP s("MG", c.ano, fake, c.configurado);
        EXPECT_EQ(s.FiltroFonte(), c.esperado) << c.ano << " " << c.cgc.toStdString();
        // For MG the cgc query follows the pcasp query on the entity side.
        EXPECT_EQ(fake->sqlEntidade,
                  (QStringList{"select pcasp from cadcli", "select cgc from cadcli"}));
    }
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(SSN2014);
    fake->entidade = RegrasCadcli("S", cliente);
    // PE gets an empty filter even with a matching customer and a pre-2018 exercise.
    TPCASP pe("PE", "2016", fake, cliente);
    EXPECT_EQ(pe.FiltroFonte(), "");
}

// With the exercise fixed at 2018, RS follows its start year (2014 true, 2019 false), PA and AL
// are true with 2014, and PE and SP are false with 2014.
TEST(Construcao, ReceitaDetalhadaDoEstado) {
    struct Caso {
        const char* uf;
        const char* inicial;
        bool esperado;
    } casos[] = {
        {"RS", "2019", false}, {"RS", "2014", true},  {"PA", "2014", true},
        {"AL", "2014", true},  {"PE", "2014", false}, {"SP", "2014", false},
    };
    for (const Caso& c : casos) {
        auto fake = std::make_shared<FakePCASPDataAccess>();
        fake->referencia = RegrasEstado(LinhaEstado{"N", "N", "N", c.inicial});
        fake->entidade = RegrasCadcli("N");
        TPCASP s(c.uf, "2018", fake);
        EXPECT_EQ(s.GetReceitaDetalhadaEstado(), c.esperado) << c.uf << " " << c.inicial;
    }
}

TEST(Construcao, FragmentosDoPlanoPadrao) {
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(NSS2014);
    fake->entidade = RegrasCadcli("S");
    TPCASP s("PE", "2018", fake);
    // ASSERT stops here if the chart key is not SP, since the fragment checks below are about the
    // standard chart.
    ASSERT_EQ(s.GetUF_PLANO(), "SP");
    // The standard chart has no grouping part; its type 1 is the fund link.
    EXPECT_FALSE(s.GetContaCorrente(1, "G").isValid());
    // Type 1, kind "A" lists five field names in this fixed order.
    EXPECT_EQ(s.GetContaCorrente(1, "A").toStringList(),
              (QStringList{"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"}));
    EXPECT_TRUE(s.GetComplementoMSC(1, "S").isValid());
}

// IndiceUF gives the alphabetical position 0 to 26 among the 27 codes, ignoring case, and -1 for
// unknown codes or a wrong length. UFDoCodigo's enum has the same numbering (TO is 26) and throws
// ErroPCASP for an unknown code.
TEST(IndiceUF, PosicaoDasSiglas) {
    const char* siglas[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (int i = 0; i < 27; ++i) EXPECT_EQ(IndiceUF(siglas[i]), i) << siglas[i];
    EXPECT_EQ(IndiceUF("pe"), 15);
    EXPECT_EQ(IndiceUF("Rs"), 22);
    EXPECT_EQ(IndiceUF("XX"), -1);
    EXPECT_EQ(IndiceUF(""), -1);
    EXPECT_EQ(IndiceUF("ZZ"), -1);
    EXPECT_EQ(IndiceUF("PEX"), -1);
    EXPECT_EQ(int(UFDoCodigo("to")), 26);
    EXPECT_THROW(UFDoCodigo("ZZ"), ErroPCASP);
}

// The input is wrapped in single quotes and each inner quote is doubled, so "''" becomes two outer
// quotes plus two doubled ones, six in all.
TEST(LiteralSQL, AspasInternasDobradas) {
    EXPECT_EQ(LiteralSQL("PE"), "'PE'");
    EXPECT_EQ(LiteralSQL("O'Neil"), "'O''Neil'");
    EXPECT_EQ(LiteralSQL("''"), "''''''");
    EXPECT_EQ(LiteralSQL(""), "''");
}

}  // namespace
