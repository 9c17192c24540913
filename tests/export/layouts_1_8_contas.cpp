// Budget and planning files, layouts 5 to 8: golden records from small fixtures, the
// appropriation's element and function-code checks, the chart of accounts' levels, the bank
// accounts' problem cases and the revenue relationship's entity check.

#include "export/FormataCampos.h"
#include "export/LeiautesOrcamento.h"
#include "layouts_1_8_fixture.h"
#include "platform/sql/Query.h"

namespace leiautes18 {
namespace {

const QString kVazio = U("VÁZIO");

// Where the user corrects each problem, as the error rows tell it.
const QString kCorrigeFicha = U("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS");
const QString kCorrigeConta = U("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

// --------------------------------------------------------------------------- 5 Dotacao

class Dotacao : public Leiautes {
protected:
    // Each test starts from empty DESPES and DESDIS tables. Elements 30 and 39 from this list
    // pass, while 31, which is left out, is reported by the element test below.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"DESPES", "DESDIS"});
        elementos({"11", "30", "39"});
    }
    // Fields follow DESDIS column order. A null QString field becomes SQL NULL. dtInserir defaults
    // to January 2, so a line falls in the January run unless a test gives another date.
    struct Linha {
        int ficha;
        int empresa;
        QString codlo, funcao, subfuncao, programa, projativ, categoria, grupo, modalidade,
            elemento;
        QString dotac;
        QString dtInserir = "2018-01-02";
    };
    void linha(const Linha& l) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, "
            "DT_INSERIR) VALUES (:FI, :EM, :CO, :FU, :SF, :PR, :PA, :CA, :GR, :MO, :EL, '001', "
            "'001', :DO, 'N', :DT)");
        // Only a null QString is turned into a null QVariant; an empty but non-null string would
        // still be stored as text. FunctionCodePass passes QString() for projativ to store a line
        // with no action.
        auto nulo = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
        q.setParam("FI", l.ficha);
        q.setParam("EM", l.empresa);
        q.setParam("CO", nulo(l.codlo));
        q.setParam("FU", nulo(l.funcao));
        q.setParam("SF", nulo(l.subfuncao));
        q.setParam("PR", nulo(l.programa));
        q.setParam("PA", nulo(l.projativ));
        q.setParam("CA", nulo(l.categoria));
        q.setParam("GR", nulo(l.grupo));
        q.setParam("MO", nulo(l.modalidade));
        q.setParam("EL", nulo(l.elemento));
        // DOTAC and the date are bound as given, so every fixture line must supply an amount.
        q.setParam("DO", l.dotac);
        q.setParam("DT", l.dtInserir);
        q.exec();
    }
};

// Fichas 1 and 2 share the whole classification and are summed into one record: 100000.50 +
// 20000.00 = 120000.50, written with a comma. Ficha 4 belongs to entity 2 and must not appear.
TEST_F(Dotacao, GoldenRecordsSumPerClassification) {
    linha({1, 1, "0200101", "04", "122", "0001", "2001", "3", "3", "90", "30", "100000.50"});
    linha({2, 1, "0200101", "04", "122", "0001", "2001", "3", "3", "90", "30", "20000.00"});
    linha({3, 1, "0200201", "99", "999", "9999", "9999", "9", "9", "99", "00", "250000.00"});
    linha({4, 2, "0100101", "01", "031", "0005", "2005", "3", "1", "90", "11", "1.00"});
    m->Dotacao(erros);
    // Every record ends in 38 zeros. The fields before it take 6+4+10+2+3+4+6+1+6+6+1+1+2+2+16 =
    // 70 characters, and 70 + 38 gives the 108 checked below.
    const QByteArray fim(38, '0');
    // The unit 0200101 is zero-padded to ten digits, the action 2001 to six, and a one-digit
    // action type follows the action.
    const QList<QByteArray> esperado = {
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
        "3"
        "3"
        "90"
        "30"
        "0000000120000,50" +
            fim,
        // element 00 is written 99; the reserve's action has no type: 9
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
        "99"
        "0000000250000,00" +
            fim,
    };
    EXPECT_EQ(registros("Dotacao.txt"), esperado);  // the chamber's line is not the city hall's
    // Guards the expected data itself, so a mistyped width in the literal fails here rather than
    // as a confusing record mismatch.
    EXPECT_EQ(esperado[0].size(), 108);
    EXPECT_TRUE(linhasErro().empty());
    // STATUS_TXT stays "1" when no error row was produced; the tests with reported problems expect
    // "0".
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// A rejected element still reaches the file: both lines are written, and the error row is added on
// top.
TEST_F(Dotacao, ElementMissingFromTheCourtTableIsWrittenAndReported) {
    linha({1, 1, "0200201", "04", "123", "0001", "2002", "3", "3", "90", "31", "1000.00"});
    linha({2, 1, "0200201", "04", "123", "0001", "2002", "3", "3", "90", "39", "10.00"});
    m->Dotacao(erros);
    const auto r = registros("Dotacao.txt");
    ASSERT_EQ(r.size(), 2);
    // Offset 48 is the sum of the fields before the category (6+4+10+2+3+4+6+1+6+6). Category 3,
    // group 3, modality 90 and element 31 read "339031" there.
    EXPECT_EQ(r[0].mid(48, 6), "339031");
    // The element error carries layout number 5 and names the classification and the unit, not the
    // ficha.
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{{5, U("DOTAÇÃO"), "CATEC: 3.3.90.31  - UNIDADE: 0200201",
                                       U("ELEMENTO DE DESPESA INVÁLIDO"), kCorrigeFicha}}));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

// The function codes of every budget line are checked, also when no appropriation is written
// (here the lines have no action, so the first query finds nothing).
TEST_F(Dotacao, FunctionCodePass) {
    // Each case pairs a function code with whether an error row is expected. "28", "99" and "01"
    // pass; "30", "29" and the non-numeric "AB" are rejected.
    struct Caso {
        const char* funcao;
        bool erro;
    };
    const std::vector<Caso> casos = {{"28", false}, {"99", false}, {"01", false},
                                     {"30", true},  {"29", true},  {"AB", true}};
    // Fichas are numbered from 10 in case order. The expected rows are rebuilt below with the same
    // counter, so both loops must walk the cases in the same order.
    int ficha = 10;
    for (const Caso& c : casos)
        linha(
            {ficha++, 1, "0200201", c.funcao, "122", "0001", QString(), "3", "3", "90", "39", "0"});
    // Entity 2 carries function "31", which is not among the accepted codes above, yet no row is
    // expected for it.
    linha({99, 2, "0100101", "31", "031", "0005", QString(), "3", "3", "90", "39", "0"});
    m->Dotacao(erros);
    // Builds the identifier the error row is expected to carry. The entity is fixed to 1 because
    // only entity 1's lines are checked.
    auto id = [](int f, const char* funcao) {
        return QString("\"ENTIDADE \"1, \"FICHA. \"%1, \"FUNCAO. \"%2").arg(f).arg(funcao);
    };
    const QString erro = U("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO ORVIK");
    std::vector<LinhaErro> esperado;
    ficha = 10;
    for (const Caso& c : casos) {
        // These rows carry layout number 6 and the ficha correction text, unlike the element
        // error's 5.
        if (c.erro) esperado.push_back({6, U("DOTAÇÃO"), id(ficha, c.funcao), erro, kCorrigeFicha});
        ++ficha;
    }
    EXPECT_EQ(linhasErro(), esperado);  // the chamber's line 99 is not checked
    // Every line here has a null action, so no appropriation is written and the file is empty. The
    // function check still ran, which is the point of this test.
    EXPECT_EQ(conteudo("Dotacao.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "0");
}

TEST_F(Dotacao, AfterJanuaryOnlyLinesRegisteredInTheMonth) {
    linha({1, 1, "0200101", "04", "122", "0001", "2001", "3", "3", "90", "30", "10.00"});
    linha({2, 1, "0200101", "04", "122", "0001", "2001", "3", "3", "90", "39", "20.00",
           "2018-03-12"});
    // With period 3, ficha 1, inserted on January 2, is left out, and only ficha 2, inserted in
    // March, is written. Its element 39 shows as "339039" at offset 48.
    periodo(3);
    m->Dotacao(erros);
    const auto r = registros("Dotacao.txt");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].mid(48, 6), "339039");
}

// ---------------------------------------------------------------------- 6 ElencoContas

TEST(NivelDaConta, LevelAndSuperiorFromTheZeroGroups) {
    // Digits 1 to 5 are one level each, digits 6-7 form level 6 and digits 8-9 level 7. The
    // superior is the prefix up to the level above.
    struct Caso {
        const char* conta;
        int nivel;
        const char* superior;
    };
    // For example, 111110601 has "01" in digits 8-9, so it is level 7 with superior "1111106"
    // (seven digits). "21881" is read as 218810000, so digit 5 is its last non-zero group: level
    // 5, superior "2188".
    const std::vector<Caso> casos = {
        {"100000000", 1, ""},
        {"110000000", 2, "1"},
        {"111000000", 3, "11"},
        {"111100000", 4, "111"},
        {"111110000", 5, "1111"},
        {"111110100", 6, "11111"},
        {"111111900", 6, "11111"},
        {"111110601", 7, "1111106"},
        {"211110110", 7, "2111101"},
        {"000000000", 1, ""},
        {"2", 1, ""},  // fewer digits: read with zeros to the right
        {"21881", 5, "2188"},
        {"1111106010", 7, "1111106"},  // more digits, positions 8-9 not 00
        {"11111010000", 0, ""},        // more digits, positions 8 onward not just 00
        {"1000000000", 1, ""},
    };
    // SCOPED_TRACE prints the failing account, since all cases share one test.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        const sagres::NivelConta n = sagres::NivelDaConta(c.conta);
        EXPECT_EQ(n.nivel, c.nivel);
        EXPECT_EQ(n.superior, c.superior);
    }
}

class Elenco : public Leiautes {
protected:
    // The chart export only runs with CheckElencoAtivado on; ChartOfAccountsOption turns it off to
    // see the other path.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"CONPLA_TCE"});
        m->camposValidacao.CheckElencoAtivado = true;
    }
    // Every column but the code and title is a QVariant, so tests can store NULL in D_C, FUNCAO or
    // ESPECIFIC and see how it is written.
    void conta(const QString& balco, const QString& titco, const QVariant& dc, const QVariant& tipo,
               const QVariant& funcao, const QVariant& grupo, const QVariant& especific) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC) "
            "VALUES (:B, :T, :D, :TI, :F, :G, :E)");
        q.setParam("B", balco);
        q.setParam("T", titco);
        q.setParam("D", dc);
        q.setParam("TI", tipo);
        q.setParam("F", funcao);
        q.setParam("G", grupo);
        q.setParam("E", especific);
        q.exec();
    }
    // Right-pads with spaces to n characters, matching the fixed-width text fields of the record.
    static QByteArray pad(const QByteArray& s, int n) { return s + QByteArray(n - s.size(), ' '); }
};

TEST_F(Elenco, GoldenRecords) {
    conta("111110100", "CAIXA", "D", "A", U("Registra o somatório\r\ndos valores"), "P",
          "(1) Fonte");
    conta("522110100", U("CRÉDITO INICIAL"), "C", "S", QVariant(), "O", QVariant());
    conta("800000000", "CONTROLES CREDORES", QVariant(), "A", "", "C", "(");
    m->ElencoContas();
    // The description is upper-cased, its accent dropped and its CR LF removed, so
    // "somatório\r\ndos" becomes "SOMATORIODOS". An empty or NULL FUNCAO is written as f2 instead.
    const QByteArray f1 = "REGISTRA O SOMATORIODOS VALORES";
    const QByteArray f2 = "SEM DESCRICAO INFORMADA";
    // Across the three accounts, D_C "D", "C" and NULL are written as 0, 1 and 2. The nine-digit
    // superior is padded to twenty, and the two digits after it are the level: 06, 06, 01.
    // ESPECIFIC "(1) Fonte" gives 01, while NULL and a bare "(" give 99.
    const QList<QByteArray> esperado = {
        "000000"
        "2018"
        "11111010000000000000" +
            pad("CAIXA", 80) + "11111010" + pad(f1, 120) + "0" + pad(f1, 200) +
            "S"
            "3"
            "1"
            "11111000000000000000"
            "06"
            "01"
            "000000",
        "000000"
        "2018"
        "52211010000000000000" +
            pad("CREDITO INICIAL", 80) + "52211010" + pad(f2, 120) + "1" + pad(f2, 200) +
            "N"
            "1"
            "5"
            "52211000000000000000"
            "06"
            "99"
            "000000",
        "000000"
        "2018"
        "80000000000000000000" +
            pad("CONTROLES CREDORES", 80) + "80000000" + pad(f2, 120) + "2" + pad(f2, 200) +
            "S"
            "4"
            "8"
            "00000000000000000000"
            "01"
            "99"
            "000000",
    };
    EXPECT_EQ(registros("ElencoContas.txt"), esperado);
    // The widths add up as 6+4+20+80+8+120+1+200+1+1+1+20+2+2+6 = 472.
    EXPECT_EQ(esperado[0].size(), 472);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    // A clean run shows no message box; an account without a level is reported through one, as
    // tested further down.
    EXPECT_TRUE(caixas.boxes().empty());
}

TEST_F(Elenco, ChartOfAccountsOption) {
    conta("111110100", "CAIXA", "D", "A", "", "P", QVariant());
    // Switching the option off after the account is stored still creates the file, but writes
    // nothing, sets status 3 and marks nothing to export.
    m->camposValidacao.CheckElencoAtivado = false;
    m->ElencoContas();
    EXPECT_TRUE(QFile::exists(caminho("ElencoContas.txt")));
    EXPECT_EQ(conteudo("ElencoContas.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

// An empty chart still creates an empty file and keeps status 1, but ARQUIVOEXPORTAR stays false.
TEST_F(Elenco, EmptyChartWritesNothingAndKeepsStatus1) {
    m->ElencoContas();
    EXPECT_TRUE(QFile::exists(caminho("ElencoContas.txt")));
    EXPECT_EQ(conteudo("ElencoContas.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

// An account without a level is reported in a message and leaves no part of its line; the
// accounts around it are written whole.
TEST_F(Elenco, AccountWithoutLevelLeavesNoHalfLine) {
    conta("111110100", "CAIXA", "D", "A", "", "P", QVariant());
    // Level 0 per the level table above, so this account has no level.
    conta("11111010000", "CONTA LONGA", "D", "A", "", "P", QVariant());
    conta("211110100", "FORNECEDORES", "C", "A", "", "P", QVariant());
    m->ElencoContas();
    const QByteArray c = conteudo("ElencoContas.txt");
    // Each written line is 472 characters plus CR LF, so 474 per line. Exactly two lines means the
    // middle account left no fragment behind.
    EXPECT_EQ(c.size(), 2 * 474);
    const auto r = registros("ElencoContas.txt");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].mid(10, 9), "111110100");
    EXPECT_EQ(r[1].mid(10, 9), "211110100");
    // The problem appears only as a message box starting with the account number. No error row is
    // added and the status stays 1.
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_TRUE(caixas.boxes()[0].text.startsWith("Erro na Conta: 11111010000\r"))
        << caixas.boxes()[0].text.toStdString();
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

// -------------------------------------------------------------------- 7 CadastroContas

class Contas : public Leiautes {
protected:
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"DESCON"});
    }
    // The defaults pass every check, so each test overrides only the field it is testing through
    // designated initializers. QVariant members let a test store NULL.
    struct Conta {
        QString conta;
        QVariant banco = "001", agencia = "3254-1", recur = "MOVIMENTO GERAL",
                 balcoTce = "111110601", classpi = "1";
        int empresa = 1;
        QString dtInserir = "2018-01-02";
    };
    void conta(const Conta& c) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CLASSPI, "
            "DT_INSERIR) VALUES (:C, :B, :A, :R, :T, :E, :P, :D)");
        q.setParam("C", c.conta);
        q.setParam("B", c.banco);
        q.setParam("A", c.agencia);
        q.setParam("R", c.recur);
        q.setParam("T", c.balcoTce);
        q.setParam("E", c.empresa);
        q.setParam("P", c.classpi);
        q.setParam("D", c.dtInserir);
        q.exec();
    }
};

TEST_F(Contas, GoldenRecord) {
    // Punctuation is dropped from "12.345-X" and the rest zero-padded to twelve characters, giving
    // "00000012345X". Bank "1" becomes "001", and the title is space-padded to 60.
    conta({.conta = "12.345-X", .banco = "1", .agencia = "1234-5"});
    m->CadastroContas(erros);
    const QByteArray registro =
        "000000"
        "00000012345X"
        "001"
        "012340"
        "MOVIMENTO GERAL" +
        QByteArray(45, ' ') +
        "11111060100000000000"
        "1"
        "001101"
        "000000";
    // The fields add up as 6+12+3+6+60+20+1+6+6 = 120.
    ASSERT_EQ(registro.size(), 120);
    EXPECT_EQ(conteudo("CadastroContas.txt"), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

TEST_F(Contas, ProblemCases) {
    // Each case breaks one rule. Only the too-short number puts " ENTIDADE = 1" in its identifier.
    // PE class "0", "7" and "A" are rejected, while "1" (the default) and "6" pass.
    const std::vector<std::pair<Conta, LinhaErro>> casos = {
        {{.conta = "11.111-1", .banco = "000"}, {7, "", "11.111-1", "NUMERO DO BANCO INVALIDO"}},
        {{.conta = "5"},
         {7, "", "5 ENTIDADE = 1",
          U("NÚMERO DA CONTA INVALIDO 5(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!")}},
        {{.conta = "22.222-2", .agencia = QVariant()},
         {7, "", "22.222-2", "NUMERO DA AGENCIA INVALIDO"}},
        {{.conta = "33.333-3", .recur = QVariant()},
         {7, "", "33.333-3", "TITULO DA CONTA INVALIDO"}},
        {{.conta = "44.444-4", .recur = "FPM"}, {7, "", "44.444-4", "TITULO DA CONTA INVALIDO"}},
        {{.conta = "55.555-5", .classpi = QVariant()},
         {7, "", "55.555-5", U("CLASSIF. PE NÃO INFORMADA")}},
        {{.conta = "66.666-6", .classpi = "7"}, {7, "", "66.666-6", U("CLASSIF. PE INVÁLIDA")}},
        {{.conta = "67.666-6", .classpi = "0"}, {7, "", "67.666-6", U("CLASSIF. PE INVÁLIDA")}},
        {{.conta = "68.666-6", .classpi = "A"}, {7, "", "68.666-6", U("CLASSIF. PE INVÁLIDA")}},
    };
    std::vector<LinhaErro> esperado;
    for (const auto& [c, e] : casos) {
        conta(c);
        esperado.push_back(e);
        // Every case shares one type and one correction text, so they are filled in here rather
        // than repeated in each case.
        esperado.back().tipo = "CADASTRO DE CONTA BANCARIA";
        esperado.back().solucao = kCorrigeConta;
    }
    conta({.conta = "77.777-7", .classpi = "6"});                    // passes
    // A bank account linked to 111110100 produces neither a record nor an error, despite its
    // invalid bank and too-short number.
    conta({.conta = "1", .banco = "000", .balcoTce = "111110100"});  // cash: never sent
    conta({.conta = "88.888-8", .dtInserir = "2018-02-10"});         // not in January
    conta({.conta = "99.999-9", .empresa = 2});                      // the chamber's
    m->CadastroContas(erros);
    auto obtido = linhasErro();
    // Both lists are sorted by identifier, so the comparison does not depend on the order the
    // export writes its rows.
    std::sort(obtido.begin(), obtido.end(),
              [](const LinhaErro& a, const LinhaErro& b) { return a.id < b.id; });
    std::sort(esperado.begin(), esperado.end(),
              [](const LinhaErro& a, const LinhaErro& b) { return a.id < b.id; });
    EXPECT_EQ(obtido, esperado);
    EXPECT_EQ(m->STATUS_TXT, "0");
    const auto r = registros("CadastroContas.txt");
    // Records with problems are still written. That is the nine cases plus the passing account;
    // the cash, February and entity 2 accounts are absent.
    EXPECT_EQ(r.size(), casos.size() + 1);  // every record of the month is written
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 120);
}

// A number longer than its field is reported and cut; the record keeps its width.
TEST_F(Contas, AccountNumberLongerThanItsField) {
    // A family database whose account column is wider than the field.
    sql("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
        "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
        "WHERE RDB$RELATION_NAME = 'DESCON' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' INTO N; "
        "IF (N IS NOT NULL) THEN EXECUTE STATEMENT 'ALTER TABLE DESCON DROP CONSTRAINT ' || N; "
        "END");
    // Widening CONTA to 20 characters lets the fixture store a number longer than the 12-character
    // field. The primary key, looked up by name in the system tables, is dropped first by the
    // block above.
    sql("ALTER TABLE DESCON ALTER CONTA TYPE VARCHAR(20)");
    conta({.conta = "1234567890123-4"});
    m->CadastroContas(erros);
    const auto r = registros("CadastroContas.txt");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].size(), 120);
    // The 14 digits of "1234567890123-4" are cut to their first twelve. The bank still starts at
    // offset 18, which shows the record width held.
    EXPECT_EQ(r[0].mid(6, 12), "123456789012");
    EXPECT_EQ(r[0].mid(18, 3), "001");
    ASSERT_EQ(linhasErro().size(), 1u);
    EXPECT_EQ(linhasErro()[0].id, "1234567890123-4 ENTIDADE = 1");
    EXPECT_EQ(linhasErro()[0].solucao, kCorrigeConta);
    EXPECT_TRUE(
        linhasErro()[0].erro.startsWith(U("NÚMERO DA CONTA INVALIDO 12345678901234(MAIOR")));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

TEST_F(Contas, MonthFilterHoldsInEveryMonth) {
    conta({.conta = "10.000-1", .dtInserir = "2018-01-31"});
    conta({.conta = "20.000-2", .dtInserir = "2018-03-01"});
    m->CadastroContas(erros);
    // The first run uses the default period, January, and keeps only the January 31 account.
    EXPECT_EQ(registros("CadastroContas.txt").size(), 1);
    periodo(3);
    m->CadastroContas(erros);
    const auto r = registros("CadastroContas.txt");
    ASSERT_EQ(r.size(), 1);
    // Period 3 keeps only the account inserted on March 1: "20.000-2" becomes "000000200002".
    EXPECT_EQ(r[0].mid(6, 12), "000000200002");
}

// ------------------------------------------------- 8 RelacionamentoReceitaOrcamentaria

class Receitas : public Leiautes {
protected:
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"RECORC_DEDUCOES", "RECTAB"});
    }
    // VALIDO defaults to "S"; the golden test passes "N" to see a revenue left out.
    void receita(const QString& codre, const QString& nome, const QString& origem,
                 const QString& valido = "S") {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES (:C, :N, :O, :V)");
        q.setParam("C", codre);
        q.setParam("N", nome);
        q.setParam("O", origem);
        q.setParam("V", valido);
        q.exec();
    }
};

TEST_F(Receitas, GoldenRecordsSkipsAndDeductions) {
    receita("1112.50.1.1.00.00", "IPTU", "11125011");
    receita("1112.50.1.1.01.00", "IPTU - DETALHE", "11125011");  // detail: out
    receita("1113.05.1.1.00.00", U("ISS - SERVIÇOS"), "1113.05.1.1.00.00");
    receita("1112.02.0.0.00.00", "IPTU ANTIGO", "11120200", "N");  // not valid
    receita("9718.01.2.1.00.00", U("DEDUÇÃO"), "97180121");        // deduction code
    receita("7332.99.0.0.00.00", "INTRA", "73329900");             // skipped
    receita("1718.01.2.1.00.00", "FPM", "17180121");
    sql("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) "
        "VALUES (103, '1718.01.2.1.00.00', '9510.1718.01.2.1.00.00', '95171801', -10)");
    sql("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE, VALOR) "
        "VALUES (101, '1112.50.1.1.00.00', '9520.1112', '95111', -10)");  // not 9510
    m->RelacionamentoReceitaOrcamentaria();
    auto registro = [](const QByteArray& codre, const QByteArray& nome, const QByteArray& origem) {
        // The fields are the 11-digit code, the name padded to 80, the origin padded to 11, then
        // two fixed tails. Together that is 6+11+80+11+20+6 = 134.
        return "000000" + codre + nome + QByteArray(80 - nome.size(), ' ') + origem +
               QByteArray(11 - origem.size(), ' ') +
               "62120000000000000000"
               "000000";
    };
    // Of the seven revenues, the detail code, the one with VALIDO "N", the 9718 code and the 7332
    // code leave no record of their own.
    const QList<QByteArray> esperado = {
        registro("11125011000", "IPTU.......", "11125011"),
        registro("11130511000", "ISS SERVICOS", "11130511"),
        registro("17180121000", "FPM.......", "17180121"),
        registro("97180121000", "FPM.......", "95171801"),
    };
    EXPECT_EQ(registros("RelacionamentoReceitaOrcamentaria.txt"), esperado);
    EXPECT_EQ(esperado[0].size(), 134);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);  // this file alone does not make a run worth sending
}

TEST_F(Receitas, NotForExportsThatIncludeAnEntityOfType2) {
    receita("1112.50.1.1.00.00", "IPTU", "11125011");
    struct Caso {
        const char* nome;
        QString empresa, tipo, unidade;
        bool prefeituraSo;
        QString status;
    };
    // Entity 2 as type 2 gives status 3 and no record. Entity 1 sharing unit 1101 with entity 2
    // also gives 3, unless CheckEmpresaAtivado is on.
    const std::vector<Caso> casos = {
        {"city hall", "1", "1", "1101", false, "1"},
        {"chamber", "2", "2", "1102", false, "3"},
        {"city hall sharing its unit code with the chamber", "1", "1", "1101", false, "3"},
        {"city hall alone, same unit code", "1", "1", "1101", true, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The UPDATE is never undone, so the last case still runs with entity 2 on unit 1101.
        // Reordering the cases changes what that case tests.
        if (QString(c.nome).contains("sharing"))
            sql("UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 2");
        m->camposValidacao.CheckEmpresaAtivado = c.prefeituraSo;
        entidade(c.empresa, c.tipo, c.unidade);
        m->RelacionamentoReceitaOrcamentaria();
        EXPECT_EQ(m->STATUS_TXT, c.status);
        // The file is created even when the run is refused, but it holds no record then.
        EXPECT_TRUE(QFile::exists(caminho("RelacionamentoReceitaOrcamentaria.txt")));
        EXPECT_EQ(registros("RelacionamentoReceitaOrcamentaria.txt").size(),
                  c.status == "1" ? 1 : 0);
    }
}

// ------------------------------------------------------------------------- the registry

TEST(LeiautesOrcamento, NumbersNamesAndFilesInRunOrder) {
    // The registry lists the budget layouts in run order. Each entry's number is its position plus
    // one, and its file is its name plus ".txt".
    const auto l = sagres::LeiautesOrcamento();
    ASSERT_EQ(l.size(), 8u);
    const QStringList nomes = {
        "Orcamento", "UnidadeOrcamentaria", "Programas",      "Acao",
        "Dotacao",   "ElencoContas",        "CadastroContas", "RelacionamentoReceitaOrcamentaria"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(l[i].numero, i + 1);
        EXPECT_EQ(l[i].nome, nomes[i]);
        EXPECT_EQ(l[i].arquivo, nomes[i] + ".txt");
        EXPECT_NE(l[i].executa, nullptr);
    }
}

}  // namespace
}  // namespace leiautes18
