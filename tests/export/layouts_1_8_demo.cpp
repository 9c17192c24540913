// The eight budget and planning writers, called in run order through their registry on the
// demo database, as the export screen calls them: sensible files, no error rows.

#include <QDir>
#include <map>

#include "export/LeiautesOrcamento.h"
#include "layouts_1_8_fixture.h"

namespace leiautes18 {
namespace {

// Test fixture that runs all eight budget and planning writers, in their registry order, against
// the demo database. It collects each file's final status and its records, keyed by layout number.
class Demo : public Leiautes {
protected:
    // Every file of the run: its status and its records.
    struct Arquivo {
        QString status;
        QList<QByteArray> registros;
    };
    // The module is shared and never reset between writers. Each writer therefore sees the flags
    // and status the previous one left behind, except STATUS_TXT, which is set to "2" before every
    // writer.
    std::map<int, Arquivo> roda() {
        // These two settings come before the loop so every writer runs with the element check on
        // and the court's expense element table already loaded.
        m->camposValidacao.CheckElencoAtivado = true;
        m->cdsElemXML.loadFromFile(inst.dataDir() + "TABDEF/ORVIK_ELEMENTODESP_2015.XML");
        std::map<int, Arquivo> r;
        for (const sagres::EscritorLeiaute& e : sagres::LeiautesOrcamento()) {
            // Presetting "2" means a writer that never sets its own status shows up as "2" instead
            // of inheriting the previous writer's "1", "0" or "3".
            m->STATUS_TXT = "2";
            e.executa(*m, erros);
            // Layout 1's file holds one record and no CR LF. registros() would fail its line-end
            // check on it and return an empty list, so that file is read whole as a single record.
            r[e.numero] = {m->STATUS_TXT, e.numero == 1 ? QList<QByteArray>{conteudo(e.arquivo)}
                                                        : registros(e.arquivo)};
        }
        return r;
    }
    // Records are matched by their leading fields only, so a test can name a unit or code without
    // knowing the rest of the record. An empty list gives false.
    static bool contem(const QList<QByteArray>& linhas, const QByteArray& inicio) {
        for (const QByteArray& l : linhas)
            if (l.startsWith(inicio)) return true;
        return false;
    }
};

TEST_F(Demo, JanuaryOfTheCityHall) {
    const auto r = roda();
    // The fixed width of each layout's records, by layout number. Layout 1's width of 67 is the
    // same one the Orcamento tests assert.
    const std::map<int, int> largura = {{1, 67},  {2, 78},  {3, 236}, {4, 89},
                                        {5, 108}, {6, 472}, {7, 120}, {8, 134}};
    for (const auto& [numero, arquivo] : r) {
        // Failures inside the loop are tagged with the layout number, since all eight files share
        // the same checks.
        SCOPED_TRACE(numero);
        EXPECT_EQ(arquivo.status, "1");
        EXPECT_FALSE(arquivo.registros.isEmpty());
        // Every record, not only the first, must have exactly its layout's width. A padding or
        // truncation slip in any field shows up here.
        for (const QByteArray& l : arquivo.registros) EXPECT_EQ(l.size(), largura.at(numero));
    }
    EXPECT_TRUE(linhasErro().empty());
    EXPECT_FALSE(m->ComErro);
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    // Exactly eight files: one per writer and nothing else in the output folder.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 8);

    // The same laws and dates as the Orcamento golden record, read from the demo's own cadastre.
    EXPECT_EQ(r.at(1).registros[0],
              "000000"
              "2018"
              "20112017"
              "005302018"
              "28062017"
              "004982018"
              "20112017"
              "005122018"
              "000000");
    // The city hall's units, the carried-over commitments' units among them; not the chamber's.
    for (const char* u : {"0000200101", "0000200201", "0000200301", "0000200401"})
        EXPECT_TRUE(contem(r.at(2).registros, "000000" + QByteArray(u))) << u;
    // The prefix "000000" followed by the chamber's unit 0000100101 gives "0000000000100101". No
    // unit record of the chamber may appear in the city hall's export.
    EXPECT_FALSE(contem(r.at(2).registros, "0000000000100101"));
    // Two lines of the same classification in one record; the reserve's element 00 as 99.
    EXPECT_TRUE(contem(r.at(5).registros,
                       "000000"
                       "2018"
                       "0000200401"
                       "10"
                       "301"
                       "0003"
                       "002004"
                       "2"
                       "003001"
                       "000000"
                       "3"
                       "3"
                       "90"
                       "30"
                       "0000000750000,00"));
    // The reserve record is checked only up to the element field, so its amount is left free.
    EXPECT_TRUE(contem(r.at(5).registros,
                       "000000"
                       "2018"
                       "0000200201"
                       "99"
                       "999"
                       "9999"
                       "009999"
                       "9"
                       "001001"
                       "000000"
                       "9"
                       "9"
                       "99"
                       "99"));
    // No appropriation of the chamber's unit 0000100101 appears in the city hall's export.
    EXPECT_FALSE(contem(r.at(5).registros,
                        "000000"
                        "2018"
                        "0000100101"));
    // Bank accounts of the city hall registered in January; never the cash account.
    EXPECT_TRUE(contem(r.at(7).registros,
                       "000000"
                       "000000580123"
                       "001"
                       "032540"));
    // The account 000000000001 is left out of the bank account file.
    EXPECT_FALSE(contem(r.at(7).registros,
                        "000000"
                        "000000000001"));
    // Account 304557 is left out of January because it is registered in March, as the March test
    // shows.
    EXPECT_FALSE(contem(r.at(7).registros,
                        "000000"
                        "000000304557"));
    // Revenue codes: IPTU with its points, the FUNDEB deduction, not the intra-budget 7332.
    EXPECT_TRUE(contem(r.at(8).registros,
                       "000000"
                       "11125011000"
                       "IPTU......."));
    // The deduction code 97180121000 is the same one the layout 21 test derives from revenue code
    // 1718.01.2.1.
    EXPECT_TRUE(contem(r.at(8).registros,
                       "000000"
                       "97180121000"));
    EXPECT_FALSE(contem(r.at(8).registros,
                        "000000"
                        "73329900000"));
}

// periodo(3) also recomputes PREFIXO with month 03, so the March run writes files under different
// names from January.
TEST_F(Demo, MarchSendsTheRegistersOfMarch) {
    periodo(3);
    const auto r = roda();
    // Status "3" with no records is the writers' result when they have nothing to send for the
    // period.
    EXPECT_EQ(r.at(2).status, "3");  // no unit registered in March
    EXPECT_TRUE(r.at(2).registros.isEmpty());
    EXPECT_TRUE(contem(r.at(3).registros,
                       "000000"
                       "0007"
                       "SANEAMENTO E DRENAGEM URBANA"));
    // Programme 0001 is left out because only programmes registered in March are sent after
    // January.
    EXPECT_FALSE(contem(r.at(3).registros,
                        "000000"
                        "0001"));
    EXPECT_TRUE(contem(r.at(4).registros,
                       "000000"
                       "001002"
                       "IMPLANTACAO DE GALERIAS PLUVIAIS"));
    EXPECT_TRUE(contem(r.at(5).registros,
                       "000000"
                       "2018"
                       "0000200201"
                       "17"
                       "512"
                       "0007"
                       "001002"
                       "1"));
    // Only one bank account is registered in March, and it is the one excluded from January.
    EXPECT_EQ(r.at(7).registros.size(), 1);
    EXPECT_TRUE(contem(r.at(7).registros,
                       "000000"
                       "000000304557"));
    EXPECT_TRUE(linhasErro().empty());
}

// The chamber's export: its own units and appropriations, and no revenue relationship file.
TEST_F(Demo, JanuaryOfTheChamber) {
    // entidade() reapplies the company filter and then recomputes the prefix for the current
    // month. The unit code therefore changes in the file names too.
    entidade("2", "2", "1102");
    const auto r = roda();
    EXPECT_TRUE(contem(r.at(2).registros,
                       "000000"
                       "0000100101"
                       "CAMARA MUNICIPAL"));
    EXPECT_EQ(r.at(2).registros.size(), 1);
    // Each appropriation record starts with the 6-character prefix and the 4-character year. The
    // 10 characters from offset 10 are therefore the unit, and every record must belong to the
    // chamber.
    for (const QByteArray& l : r.at(5).registros) EXPECT_EQ(l.mid(10, 10), "0000100101");
    // The chamber gets status "3" and an empty revenue relationship file.
    EXPECT_EQ(r.at(8).status, "3");
    EXPECT_TRUE(r.at(8).registros.isEmpty());
    EXPECT_TRUE(linhasErro().empty());
}

}  // namespace
}  // namespace leiautes18
