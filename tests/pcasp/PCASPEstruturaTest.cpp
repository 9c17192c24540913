// Code structure rules of the PCASP service and the code value classes.

#include <gtest/gtest.h>

#include "FakePCASPDataAccess.h"
#include "pcasp/TPCASP.h"

using namespace pcasp;
using namespace pcasp::teste;

namespace {

// A service of a state and year whose revenue rules are the standard set
// ("S") or its own ("N").
std::unique_ptr<TPCASP> Servico(const char* uf, const char* ano, const char* receitaPadrao = "N") {
    // Each service gets its own fake. Only the first field of the state row varies; the other
    // three stay N, N and 2014 for every service built here.
    auto fake = std::make_shared<FakePCASPDataAccess>();
    fake->referencia = RegrasEstado(LinhaEstado{receitaPadrao, "N", "N", "2014"});
    // The entity rules are fixed at S for every service, so the revenue-structure differences
    // below come from the state, the year and the standard-revenue flag alone.
    fake->entidade = RegrasCadcli("S");
    return std::make_unique<TPCASP>(uf, ano, fake);
}

// In every row the level count is the four digits of the leading 0000 plus one per dotted group:
// TO 2019 has seven groups, 4 + 7 = 11, and PE 2017 with the standard rules has three, 4 + 3 = 7.
// The new structure has two one-digit groups after the first 00. Every row from 2018 on has it
// except TO 2018, and no row before 2018 does. PE 2019 gives 9 levels with the standard rules and
// 8 without, and lower-case pe matches PE.
TEST(EstruturaReceita, NiveisEMascaraPorEstadoEAno) {
    struct Caso {
        const char* uf;
        const char* ano;
        const char* receitaPadrao;
        bool estrutura2018;
        int niveis;
        const char* mascara;
    } casos[] = {
        // TO keeps the old structure in 2018 and takes the new one in 2019.
        {"TO", "2018", "N", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", "N", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"AL", "2017", "N", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"RS", "2017", "N", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"RO", "2017", "N", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2017", "N", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"MT", "2017", "N", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"PA", "2016", "N", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"PE", "2017", "S", false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"RS", "2018", "N", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2018", "N", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"BA", "2018", "N", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"CE", "2018", "N", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"AC", "2020", "N", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        // The standard revenue rules have 9 levels from 2019, 8 in 2018.
        {"SP", "2019", "S", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"SP", "2018", "S", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"PE", "2019", "S", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"PE", "2019", "N", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"PE", "2018", "S", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"pe", "2018", "S", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
    };
    // A fresh service per row, so the three getters are read from a service built for that row's
    // state, year and flag only.
    for (const Caso& c : casos) {
        auto s = Servico(c.uf, c.ano, c.receitaPadrao);
        // The trace names the row in any failure, since the twenty rows share one loop.
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " " + c.receitaPadrao);
        EXPECT_EQ(s->GetEstruturaReceita2018(), c.estrutura2018);
        EXPECT_EQ(s->GetNiveisReceita(), c.niveis);
        EXPECT_EQ(s->GetMascaraReceita(), c.mascara);
    }
}

// The size is asked for any state, not the service's own, so a PE 2018 service answers for RO, RS
// and the rest. Lower case and surrounding blanks are accepted (pe and ' ba ' give 2), while an
// unknown code or an empty one throws ErroPCASP.
TEST(EstruturaReceita, TamanhoDoSubdesdobroDeQualquerEstado) {
    auto s = Servico("PE", "2018");
    const std::pair<const char*, int> casos[] = {
        {"RO", 6}, {"pe", 2}, {"RS", 6}, {"AL", 8}, {"TO", 8},   {"MT", 4},
        {"PA", 4}, {"PR", 4}, {"AC", 2}, {"SP", 2}, {" ba ", 2},
    };
    for (const auto& [uf, tamanho] : casos) EXPECT_EQ(s->GetTamanhoSubdesdobro(uf), tamanho) << uf;
    EXPECT_THROW(s->GetTamanhoSubdesdobro("XX"), ErroPCASP);
    EXPECT_THROW(s->GetTamanhoSubdesdobro(""), ErroPCASP);
}

// TCatec splits a dotted code into six levels, and the sixth keeps the rest of the text:
// 3.1.90.11.01.02.03 gives Desdobro 01 and Subdesdobro 0203. ToString() always writes the first
// four levels with three dots, so 4.4 becomes 4.4.. and the empty code becomes ...; it adds the
// last two only when set. The keyed form drops the dots and pads by state. For PE an empty
// Desdobro becomes 00, so 4.4 gives 4400. For AL the absent Subdesdobro of 3.3.90.39.01 adds eight
// zeros, giving 16 characters.
TEST(TCatec, NiveisFormaPontuadaEChave) {
    struct Caso {
        const char* valor;
        TPCASPUF uf;
        const char* niveis[6];
        const char* pontuado;
        const char* chave;
    } casos[] = {
        {"3.1.90.11", TPCASPUF::UfPE, {"3", "1", "90", "11", "", ""}, "3.1.90.11", "31901100"},
        {"3.1.90.11.01.02.03",
         TPCASPUF::UfRS,
         {"3", "1", "90", "11", "01", "0203"},
         "3.1.90.11.01.0203",
         "319011010203"},
        {"3.1.90.11", TPCASPUF::UfRS, {"3", "1", "90", "11", "", ""}, "3.1.90.11", "319011000000"},
        {"3.3.90.39.01",
         TPCASPUF::UfAL,
         {"3", "3", "90", "39", "01", ""},
         "3.3.90.39.01",
         "3390390100000000"},
        {"3.3.90.39.05.01",
         TPCASPUF::UfPE,
         {"3", "3", "90", "39", "05", "01"},
         "3.3.90.39.05.01",
         "3390390501"},
        {"4.4", TPCASPUF::UfPE, {"4", "4", "", "", "", ""}, "4.4..", "4400"},
        {"", TPCASPUF::UfPE, {"", "", "", "", "", ""}, "...", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const TCatec t(c.valor);
        EXPECT_EQ(t.Categoria, c.niveis[0]);
        EXPECT_EQ(t.Grupo, c.niveis[1]);
        EXPECT_EQ(t.Modalidade, c.niveis[2]);
        EXPECT_EQ(t.Elemento, c.niveis[3]);
        EXPECT_EQ(t.Desdobro, c.niveis[4]);
        EXPECT_EQ(t.Subdesdobro, c.niveis[5]);
        EXPECT_EQ(t.ToString(), c.pontuado);
        EXPECT_EQ(t.ToString(c.uf, "2018"), c.chave);
    }
}

// The expected key is the code without dots, cut to a length set by state and year. PE 2018 keeps
// 8 of 10 digits, SP goes from 8 in 2018 to 10 in 2019, and BA from 8 in 2017 to 12 in 2018, while
// AL 2016 keeps all 14 and all 16 digits alike. A code given without dots yields the same key, and
// an empty code yields an empty key.
TEST(TCodre, ChaveCortadaPeloTamanhoDoEstadoNoAno) {
    struct Caso {
        const char* codigo;
        TPCASPUF uf;
        const char* ano;
        const char* chave;
    } casos[] = {
        {"1.1.1.2.02.00.00", TPCASPUF::UfPE, "2018", "11120200"},
        {"1.1.1.2.02.00.00", TPCASPUF::UfTO, "2017", "1112020000"},
        {"1112020000", TPCASPUF::UfPE, "2018", "11120200"},
        {"1.1.1.8.01.1.1.00.00", TPCASPUF::UfSP, "2018", "11180111"},
        {"1.1.1.8.01.1.1.00.00", TPCASPUF::UfSP, "2019", "1118011100"},
        {"1.1.1.8.01.1.1.00.00.00", TPCASPUF::UfBA, "2017", "11180111"},
        {"1.1.1.8.01.1.1.00.00.00", TPCASPUF::UfBA, "2018", "111801110000"},
        {"1.1.1.8.01.1.1.00.00.00", TPCASPUF::UfAL, "2016", "11180111000000"},
        {"1.1.1.8.01.1.1.00.00.00.99", TPCASPUF::UfAL, "2016", "1118011100000099"},
        {"1.1.1.8.01.1.1.00.00.00", TPCASPUF::UfAL, "2018", "11180111000000"},
        {"", TPCASPUF::UfPE, "2018", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TCodre(c.codigo).ToString(c.uf, c.ano), c.chave) << c.codigo << " " << c.ano;
    // A year that is not a number makes ToString throw ErroPCASP.
    EXPECT_THROW(TCodre("1.1").ToString(TPCASPUF::UfPE, "ano"), ErroPCASP);
}

}  // namespace
