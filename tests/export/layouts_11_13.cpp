// The budget revision files: revenue forecast (PrevisaoReceita), budget changes
// (AtualizacaoOrcamentaria) and their decrees (NormaAtualizacao), from small fixtures.
#include <algorithm>
#include <cstring>

#include "layouts_1_8_fixture.h"
#include "platform/sql/Query.h"

namespace {

using leiautes18::LinhaErro;
using leiautes18::U;

// The city hall (entity 1, unit 1101) with revenue lines, deductions, one expense line and
// the decrees of the fixture only.
class Revisao : public leiautes18::Leiautes {
protected:
    // After the shared setup, the tables these tests write are emptied so that each case sees only
    // its own rows. elementos is given only 11 and 39; the tests use 39 for ordinary lines and 77
    // for an element reported as invalid.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"RECORC_DEDUCOES", "RECEIT", "RECDIS", "DESALD", "CADDECRETO", "DESDIS"});
        elementos({"11", "39"});
    }
    // Adds a non-extra revenue line ('N'). ficha, empresa and totor go into the SQL unquoted, so
    // totor must be a numeric literal such as "1234.50". Entity 1 is the city hall's unit and 2
    // the chamber's, which the forecast leaves out.
    void receita(int ficha, const char* codre, int empresa, const char* totor) {
        sql(QString("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) "
                    "VALUES (%1, '%2', %3, 'N', %4)")
                .arg(ficha)
                .arg(U(codre))
                .arg(empresa)
                .arg(U(totor)));
    }
    // The expense line 801 of the mayor's office (activity 2001, element 39, fund 001/001).
    void dotacao(const char* dotac, const char* elemento = "39", const char* projativ = "2001") {
        sql(QString("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                    "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, "
                    "DOTAC, EXTRA) VALUES (801, 1, '0200101', '04', '122', '0001', '%1', '3', "
                    "'1', '90', '%2', '001', '001', %3, 'N')")
                .arg(U(projativ), U(elemento), U(dotac)));
    }
    // lei is pasted in as raw SQL, so callers pass a complete literal: "NULL", "''" or a quoted
    // number such as "'345'".
    void decreto(const char* decreto, const char* lei, const char* data) {
        sql(QString("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('%1', %2, '%3')")
                .arg(U(decreto), U(lei), U(data)));
    }
    void alteracao(const char* decreto, int ie, const char* valor, const char* data) {
        sql(QString("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) "
                    "VALUES (801, '%1', %2, %3, '%4')")
                .arg(U(decreto))
                .arg(ie)
                .arg(U(valor), U(data)));
    }
};

// ------------------------------------------------------------------------- revenue forecast

TEST_F(Revisao, ForecastOfTheMonthAndDeductionsInJanuary) {
    receita(801, "1112.50.1.1.00.00", 1, "1234.50");
    receita(802, "1113.05.1.1.00.00", 1, "0");        // no forecast: left out
    receita(803, "1718.01.2.1.00.00", 2, "5000.00");  // the chamber's unit: left out
    receita(804, "9510.17.1.1.00.00", 1, "-10.00");   // a deduction line: left out
    receita(805, "1718.01.2.1.00.00", 1, "14500000.00");
    sql("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) "
        "VALUES (805, '1718.01.2.1.00.00', '9510.1718.01.2.1.00.00', '95171801', -2900000.00)");

    // The forecast record has six zeros, the year, the code's digits cut to eleven, the forecast,
    // the unit 001101 and six zeros. The code "1112.50.1.1.00.00" gives 111250110000, whose first
    // eleven digits are 11125011000. The forecast takes sixteen characters, zero-padded with a
    // decimal comma. The lengths add up as 6+4+11+16+6+6 = 49.
    const QByteArray iptu =
        "000000"
        "2018"
        "11125011000"
        "0000000001234,50"
        "001101"
        "000000";
    const QByteArray fpm =
        "000000"
        "2018"
        "17180121000"
        "0000014500000,00"
        "001101"
        "000000";
    // The deduction record carries the line's code with its leading 1 turned into 9. Its value is
    // written without the minus sign, so -2900000.00 becomes 0000002900000,00.
    const QByteArray deducao =
        "000000"
        "2018"
        "97180121000"
        "0000002900000,00"
        "001101"
        "000000";
    ASSERT_EQ(iptu.size(), 49);

    // In February the deduction is not written. Only the two lines with a forecast, entity 1 and a
    // non-deduction code come out.
    periodo(2);
    m->PrevisaoReceita();
    auto r = registros("PrevisaoReceita.txt");
    // Sorting makes the check independent of the order in which the records are written.
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{iptu, fpm}));
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);

    // January adds the deduction record to the same two forecast lines.
    periodo(1);
    m->PrevisaoReceita();
    r = registros("PrevisaoReceita.txt");
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{iptu, fpm, deducao}));

    // Without the initial files the file is empty and the status stays "1".
    m->camposValidacao.CheckInicialAtivado = true;
    // This is cleared first, so reading false after the call shows that the run did not set it.
    m->ARQUIVOEXPORTAR = false;
    m->PrevisaoReceita();
    EXPECT_EQ(conteudo("PrevisaoReceita.txt"), "");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

// The only line belongs to entity 2, so nothing is written and the status is "3", unlike the "1"
// of a run with records.
TEST_F(Revisao, ForecastWithoutLinesIsEmptyWithStatus3) {
    receita(801, "1112.50.1.1.00.00", 2, "1234.50");
    periodo(3);
    m->PrevisaoReceita();
    EXPECT_EQ(conteudo("PrevisaoReceita.txt"), "");
    EXPECT_EQ(m->STATUS_TXT, "3");
}

// The levels of a revenue code as the forecast procedure gives them: the code cut to 1, 2, 3,
// 4, 6 and 8 digits in the revenue table's shape, NULL for a level whose digits are zeros; the revenue of the period and of
// the year so far.
TEST_F(Revisao, RevenueByLevel) {
    // One line has receipts on 31 January, 1 March and 1 April. For the March period, MES sums
    // only the March receipt (25.50). ATUAL sums the year up to the period's end (100.00 + 25.50 =
    // 125.50), leaving out April's 7.00.
    receita(801, "1718.01.2.1.00.00", 1, "1000.00");
    sql("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (801, 100.00, '2018-01-31')");
    sql("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (801, 25.50, '2018-03-01')");
    sql("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (801, 7.00, '2018-04-01')");
    // qrAux is the data module's shared query, so it is closed before its SQL is replaced and
    // closed again after use.
    platform::sql::Query& q = shell::dm->qrAux;
    q.close();
    q.setSql(
        "SELECT N1, N2, N3, N4, N5, N6, N7, NOME7, ORCADA_INICIAL, MES, ATUAL "
        "FROM RECEITA_NIVEL('01.03.2018', '31.03.2018') WHERE FICHA = 801");
    q.open();
    ASSERT_FALSE(q.eof());
    QStringList niveis;
    for (const char* n : {"N1", "N2", "N3", "N4", "N5", "N6", "N7"})
        niveis << (q.fieldByName(n).isNull() ? QString("NULL") : q.fieldByName(n).asString());
    // The levels are codes of the revenue table ('dddd.dd.dd.dd'); the finest is the line's own.
    EXPECT_EQ(niveis, (QStringList{"1000.00.00.00", "1700.00.00.00", "1710.00.00.00",
                                   "1718.00.00.00", "1718.01.00.00", "1718.01.21.00",
                                   "1718.01.2.1.00.00"}));
    EXPECT_EQ(q.fieldByName("NOME7").asString(),
              U("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM"));
    EXPECT_EQ(q.fieldByName("MES").asMoney(), platform::sql::Money::parse("25.50"));
    EXPECT_EQ(q.fieldByName("ATUAL").asMoney(), platform::sql::Money::parse("125.50"));
    q.close();

    // A code without the fifth and sixth levels.
    receita(802, "1721.00.0.0.00.00", 1, "1.00");
    q.setSql(
        "SELECT N4, N5, N6, N7 FROM RECEITA_NIVEL('01.03.2018', '31.03.2018') "
        "WHERE FICHA = 802");
    q.open();
    EXPECT_EQ(q.fieldByName("N4").asString(), "1721.00.00.00");
    EXPECT_TRUE(q.fieldByName("N5").isNull());
    EXPECT_TRUE(q.fieldByName("N6").isNull());
    EXPECT_EQ(q.fieldByName("N7").asString(), "1721.00.0.0.00.00");
    q.close();
}

// ---------------------------------------------------------------------------- budget changes

TEST_F(Revisao, GoldenRecordOfABudgetChange) {
    dotacao("1000.00");
    decreto("12", "NULL", "2018-01-22");
    alteracao("12", 1, "-1500.00", "2018-01-22");
    m->AtualizacaoOrcamentaria(erros);
    // The record's fields start at these offsets: year 6, unit 10, function 20, subfunction 22,
    // program 25, action padded to six 29, action type 35, fund 36, decree number and year 49.
    // Then change type 58, category 60, group 61, modality 62, element 64, amount 66 and trailing
    // zeros 82. The amount is written without its sign (-1500.00 becomes 0000000001500,00). The
    // other tests read fields at these offsets.
    const QByteArray registro =
        "000000"
        "2018"
        "0000200101"
        "04"
        "122"
        "0001"
        "002001"
        "2"
        "001001"
        "000000"
        "1"
        "000122018"
        "11"
        "3"
        "1"
        "90"
        "39"
        "0000000001500,00"
        "000000";
    ASSERT_EQ(registro.size(), 88);
    EXPECT_EQ(conteudo("AtualizacaoOrcamentaria.txt"), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

// These are the expected change types per kind and sign, once for a line with an appropriation and
// once for a line without; the type sits at offset 58.
TEST_F(Revisao, TypeOfChangeByKindAppropriationAndSign) {
    struct Caso {
        int ie;
        const char* valor;
        const char* comDotacao;  // type when the line has an initial appropriation
        const char* semDotacao;  // type when it has none
    } const casos[] = {
        {1, "100.00", "04", "08"},  {1, "-100.00", "11", "11"}, {2, "100.00", "03", "09"},
        {3, "100.00", "02", "07"},  {4, "-100.00", "01", "06"}, {5, "100.00", "02", "02"},
        {8, "100.00", "13", "13"},  {8, "-100.00", "12", "12"}, {9, "100.00", "13", "13"},
        {9, "-100.00", "12", "12"}, {6, "100.00", "00", "00"},
    };
    decreto("40", "'600'", "2018-01-10");
    // Each case runs twice: "5000.00" gives the line an initial appropriation and "0" gives none.
    // dotac[0] picks which column is expected.
    for (const char* dotac : {"5000.00", "0"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(
                QString("IE %1, %2, DOTAC %3").arg(c.ie).arg(c.valor, dotac).toStdString());
            // Emptying both tables each round leaves exactly one change and so exactly one record;
            // the decree inserted above stays.
            limpa({"DESDIS", "DESALD"});
            dotacao(dotac);
            alteracao("40", c.ie, c.valor, "2018-01-10");
            m->AtualizacaoOrcamentaria(erros);
            const auto r = registros("AtualizacaoOrcamentaria.txt");
            ASSERT_EQ(r.size(), 1);
            EXPECT_EQ(r[0].mid(58, 2), QByteArray(dotac[0] == '0' ? c.semDotacao : c.comDotacao));
        }
    }
}

// Within March, decree 12 kind 1 sums 100.00 + 50.25 = 150.25, and decree 13 nets to zero, so one
// record remains. The rows dated in February and April are left out.
TEST_F(Revisao, BudgetChangesOfThePeriodSummedPerDecreeAndKind) {
    dotacao("1000.00");
    decreto("12", "NULL", "2018-03-05");
    decreto("13", "NULL", "2018-03-06");
    alteracao("12", 1, "100.00", "2018-03-05");
    alteracao("12", 1, "50.25", "2018-03-31");
    alteracao("13", 1, "70.00", "2018-03-06");
    alteracao("13", 1, "-70.00", "2018-03-07");  // sums to zero: left out
    alteracao("12", 1, "999.00", "2018-02-28");  // before the period
    alteracao("12", 2, "999.00", "2018-04-01");  // after it
    periodo(3);
    m->AtualizacaoOrcamentaria(erros);
    const auto r = registros("AtualizacaoOrcamentaria.txt");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].mid(49, 9), "000122018");
    EXPECT_EQ(r[0].mid(66, 16), "0000000000150,25");
}

TEST_F(Revisao, ActionTypeAndElementOfTheLine) {
    // This gives action 5001 type 5, so the first case can check the type-5 mapping.
    sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('5001', 'OUTRA', '5')");
    struct Caso {
        const char* projativ;
        const char* elemento;
        // This is the offset in the record: 35 for the action type, 64 for the element.
        int posicao;
        const char* esperado;
    } const casos[] = {
        {"5001", "39", 35, "0"},  // action of type 5
        {"0001", "39", 35, "9"},  // special operation (type 3)
        {"1001", "39", 35, "1"},  // project
        {"2001", "00", 64, "99"}, {"2001", "", 64, "99"},
    };
    decreto("12", "NULL", "2018-01-22");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.projativ) + "/" + c.elemento);
        limpa({"DESDIS", "DESALD"});
        dotacao("1000.00", c.elemento, c.projativ);
        alteracao("12", 1, "10.00", "2018-01-22");
        m->AtualizacaoOrcamentaria(erros);
        const auto r = registros("AtualizacaoOrcamentaria.txt");
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].mid(c.posicao, qsizetype(strlen(c.esperado))), QByteArray(c.esperado));
    }
    EXPECT_TRUE(linhasErro().empty());
}

// An element the court's table does not know is reported once, whether the appropriation file
// found it first or not; the record is written all the same.
TEST_F(Revisao, UnknownElementReportedOncePerRun) {
    dotacao("1000.00", "77");
    decreto("12", "NULL", "2018-01-22");
    alteracao("12", 1, "10.00", "2018-01-22");
    const LinhaErro esperado{5, U("DOTAÇÃO"), "CATEC: 3.1.90.77  - UNIDADE: 0200101",
                             U("ELEMENTO DE DESPESA INVÁLIDO"),
                             U("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS")};

    // The error row comes with status "0", yet the record is still written.
    m->AtualizacaoOrcamentaria(erros);
    EXPECT_EQ(linhasErro(), (std::vector<LinhaErro>{esperado}));
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(registros("AtualizacaoOrcamentaria.txt").size(), 1);

    // CriaLogErros gives a fresh, empty log, and Dotacao then runs first on the same module. The
    // log still holds a single row after AtualizacaoOrcamentaria, which shows the module does not
    // report 77 again within the run.
    sagres::CriaLogErros(erros);
    m->Dotacao(erros);
    m->AtualizacaoOrcamentaria(erros);
    EXPECT_EQ(linhasErro(), (std::vector<LinhaErro>{esperado}));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

// ------------------------------------------------------------------------------------ decrees

TEST_F(Revisao, DecreesOfThePeriodWithTheirLaws) {
    // Decree 13's NULL law is written as 005302018, and decree 31's empty law as 000002018
    // together with error 13. Decree 40, dated February, is outside the run's period and gets no
    // record.
    decreto("12", "'345'", "2018-01-22");
    decreto("13", "NULL", "2018-01-29");   // the budget law of the parameters
    decreto("31", "''", "2018-01-30");     // no law
    decreto("40", "'600'", "2018-02-01");  // another month
    m->NormaAtualizacao(erros);
    auto r = registros("NormaAtualizacao.txt");
    std::sort(r.begin(), r.end());
    // The decree record holds six zeros, the year, the decree and its year in nine digits, and the
    // law and its year in nine. Then come the date as ddmmyyyy, a 1 and six zeros, 43 bytes in
    // all.
    const QByteArray d12 =
        "000000"
        "2018"
        "000122018"
        "003452018"
        "22012018"
        "1"
        "000000";
    ASSERT_EQ(d12.size(), 43);
    EXPECT_EQ(r, (QList<QByteArray>{
                     d12,
                     "000000"
                     "2018"
                     "000132018"
                     "005302018"
                     "29012018"
                     "1"
                     "000000",
                     "000000"
                     "2018"
                     "000312018"
                     "000002018"
                     "30012018"
                     "1"
                     "000000",
                 }));
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{{13, "DECRETOS", "31", "NUMERO DA LEI INVALIDO",
                                       "INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE "
                                       "DOTACAO, 1-SUPLEMENTACAO"}}));
    // The invalid law sets status "0", while its record is still written.
    EXPECT_EQ(m->STATUS_TXT, "0");

    // March has no decrees, so the file is empty and the status is "3".
    periodo(3);
    m->NormaAtualizacao(erros);
    EXPECT_EQ(conteudo("NormaAtualizacao.txt"), "");
    EXPECT_EQ(m->STATUS_TXT, "3");
}

}  // namespace
