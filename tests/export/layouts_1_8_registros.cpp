// Budget and planning files, layouts 1 to 4: golden records from small fixtures, the option
// check of the initial files and the error rows of each writer's problem cases.

#include <functional>

#include "export/FormataCampos.h"
#include "layouts_1_8_fixture.h"
#include "platform/sql/Query.h"

namespace leiautes18 {
namespace {

// Error rows that refer to no single record use this text as their ID. The unit writer instead
// puts the unit code in parentheses, for example "(13)".
const QString kVazio = U("VÁZIO");

// Where the user corrects each problem, as the error rows tell it.
const QString kCorrigeLdo = U("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
// The expected solution texts are compared character for character, accents included, because
// LinhaErro compares them exactly.
const QString kCorrigePpa = U("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
const QString kCorrigeLeiOrcamento =
    U("INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº DA LEI");
const QString kCorrigeUnidadeInexistente =
    U("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE");
const QString kCorrigeNomeUnidade =
    U("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA");
const QString kCorrigePrograma = U("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS");
const QString kCorrigeAcao =
    U("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, PROJETO");

// ------------------------------------------------------------------------ 1 Orcamento

class Orcamento : public Leiautes {
protected:
    // PPA 512 and LDO 498 approved in 2017, budget law 530.
    void leis() {
        // Both tables are emptied first, so every call restores exactly three laws. This lets
        // ProblemCases undo the previous case's SQL by calling leis() again.
        limpa({"PPA_CADASTRO", "PARAMORC"});
        sql("INSERT INTO PPA_CADASTRO (LEI, DTAPROV, TIPO_LANC, MODULO) "
            "VALUES ('512', '2017-11-20', 'NV', 'PPA')");
        sql("INSERT INTO PPA_CADASTRO (LEI, DTAPROV, TIPO_LANC, MODULO) "
            "VALUES ('498', '2017-06-28', 'NV', 'LDO')");
        sql("INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('530', '2017-12-15')");
    }
};

// The golden record of layout 1 is compared with the whole file, which shows the record is written
// with no line end.
TEST_F(Orcamento, GoldenRecordHasNoLineEnd) {
    leis();
    m->Orcamento(erros);
    const QByteArray registro =
        "000000"
        "2018"
        "20112017"
        "005302018"  // LOA: the PPA's date, law 530
        "28062017"
        "004982018"  // LDO
        "20112017"
        "005122018"  // PPA
        "000000";
    // This guards the expected literal itself, so a typo in it fails here instead of as a content
    // mismatch.
    ASSERT_EQ(registro.size(), 67);
    EXPECT_EQ(conteudo("Orcamento.txt"), registro);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    EXPECT_TRUE(linhasErro().empty());
}

// The law field is 9 characters at offset 18 (6 + 4 + 8). Law "123456" plus year "2019" is 10
// characters, cut to "123456201". The PPA date moves to 2018 so the dates stay valid for Mexer
// 2019.
TEST_F(Orcamento, LawNumberAndYearAreCutToNine) {
    leis();
    sql("UPDATE PARAMORC SET LEI = '123456'");
    sql("UPDATE PPA_CADASTRO SET DTAPROV = '2018-11-20'");
    m->Mexer = "2019";
    m->Orcamento(erros);
    // mid(18, 9) skips the 6-character prefix, the 4-character year and the 8-character date.
    EXPECT_EQ(conteudo("Orcamento.txt").mid(18, 9), QByteArray("123456201"));
    EXPECT_EQ(conteudo("Orcamento.txt").size(), 67);
}

// With the initial-files option on, the file exists but is empty. Status is "3", ARQUIVOEXPORTAR
// is false and no error row is logged.
TEST_F(Orcamento, InitialFilesOptionLeavesAnEmptyFile) {
    leis();
    m->camposValidacao.CheckInicialAtivado = true;
    m->Orcamento(erros);
    EXPECT_TRUE(QFile::exists(caminho("Orcamento.txt")));
    EXPECT_EQ(conteudo("Orcamento.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    EXPECT_TRUE(linhasErro().empty());
}

// Among these cases, only a missing PPA stops the writer with status "3" and no file. Every other
// failure still writes the 67-character record and sets status "0".
TEST_F(Orcamento, ProblemCases) {
    const LinhaErro datappa{1, "PPA/LDO", kVazio, U("DATA DA APROVAÇÃO DO PPA INVALIDA"),
                            kCorrigePpa};
    const LinhaErro dataldo{1, "PPA/LDO", kVazio, U("DATA DA APROVAÇÃO DA LDO INVALIDA"),
                            kCorrigeLdo};
    const LinhaErro leiorc{1, U("ORÇAMENTO"), kVazio, U("NUMERO DA LEI ORÇAMENTARIA INVALIDO"),
                           kCorrigeLeiOrcamento};
    // grava tells whether the 67-character record is still written in that case.
    struct Caso {
        const char* nome;
        QStringList sqls;
        std::vector<LinhaErro> erros;
        QString status;
        bool grava;
    };
    // The date cases mark the boundary: 2016-12-31 (Mexer - 2) fails and 2017-01-02 (Mexer - 1)
    // passes. When both dates fail, only the PPA row is logged. Rows of different TIPO are all
    // kept.
    const std::vector<Caso> casos = {
        {"no PPA registered",
         {"DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'"},
         {{1, "PPA/LDO", kVazio, U("CADASTRO NÃO ENCONTRADO"), kCorrigeLdo}},
         "3",
         false},
        {"PPA approved in Mexer - 2 (the LOA date, the same, adds nothing)",
         {"UPDATE PPA_CADASTRO SET DTAPROV = '2016-12-31' WHERE MODULO = 'PPA'"},
         {datappa},
         "0",
         true},
        {"PPA approved in Mexer - 1 passes",
         {"UPDATE PPA_CADASTRO SET DTAPROV = '2017-01-02' WHERE MODULO = 'PPA'"},
         {},
         "1",
         true},
        {"LDO approved in Mexer - 2",
         {"UPDATE PPA_CADASTRO SET DTAPROV = '2016-06-28' WHERE MODULO = 'LDO'"},
         {dataldo},
         "0",
         true},
        {"PPA and LDO dates invalid: only the first row of TIPO and ID",
         {"UPDATE PPA_CADASTRO SET DTAPROV = '2015-01-10'"},
         {datappa},
         "0",
         true},
        {"no LDO: its date fails first",
         {"DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'"},
         {dataldo},
         "0",
         true},
        {"no PPA law number",
         {"UPDATE PPA_CADASTRO SET LEI = NULL WHERE MODULO = 'PPA'"},
         {{1, "PPA/LDO", kVazio, "NUMERO DA LEI ORCAMENTARIA INVALIDO", kCorrigePpa}},
         "0",
         true},
        {"no LDO law number",
         {"UPDATE PPA_CADASTRO SET LEI = '' WHERE MODULO = 'LDO'"},
         {{1, "PPA/LDO", kVazio, "NUMERO DA LEI LDO INVALIDO", kCorrigeLdo}},
         "0",
         true},
        {"no budget law number", {"UPDATE PARAMORC SET LEI = NULL"}, {leiorc}, "0", true},
        {"invalid PPA date and no budget law: a row of each TIPO",
         {"UPDATE PPA_CADASTRO SET DTAPROV = NULL WHERE MODULO = 'PPA'",
          "UPDATE PARAMORC SET LEI = ''"},
         {datappa, leiorc},
         "0",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the three laws of leis(), then applies its own changes.
        leis();
        for (const QString& s : c.sqls) sql(s);
        // The log is recreated so rows do not pile up across cases. Every expected row therefore
        // has SEQ 1.
        sagres::CriaLogErros(erros);
        m->Orcamento(erros);
        EXPECT_EQ(linhasErro(), c.erros);
        EXPECT_EQ(m->STATUS_TXT, c.status);
        // This checks the file size in each case: 67 when the record is still written, 0 when the
        // writer stops.
        EXPECT_EQ(conteudo("Orcamento.txt").size(), c.grava ? 67 : 0);
    }
}

// --------------------------------------------------------------- 2 UnidadeOrcamentaria

class Unidades : public Leiautes {
protected:
    // Only the lines and commitments each test inserts feed the unit list. The demo's own units in
    // TABUNIDADE stay.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"DESPES", "DESDIS"});
    }
    // An empty codlo is stored as NULL. A non-empty balco makes the line extra-budgetary ('S')
    // with that BALCO; otherwise EXTRA is 'N' and BALCO is NULL.
    void linha(int ficha, const QString& codlo, int empresa = 1, const QString& balco = "") {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) "
            "VALUES (:F, :E, :C, :X, :B)");
        q.setParam("F", ficha);
        q.setParam("E", empresa);
        q.setParam("C", codlo.isEmpty() ? QVariant() : QVariant(codlo));
        q.setParam("X", balco.isEmpty() ? "N" : "S");
        q.setParam("B", balco.isEmpty() ? QVariant() : QVariant(balco));
        q.exec();
    }
    // A commitment of 2017 still payable, carried over on line 900 under the unit `codlo`.
    void resto(int pkemp, const QString& codlo) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, DATAE, VADEM, VAPAG) "
            "VALUES (:P, 900, :C, '2017-11-10', 100, 0)");
        q.setParam("P", pkemp);
        q.setParam("C", codlo);
        q.exec();
    }
};

// CODAUDESP 123 with unit "123" gives the prefix "000123" + "01" + "2018". That prefix names the
// file checked below and also fills the record's unit field.
TEST_F(Unidades, GoldenRecord) {
    sql("UPDATE TABEMPRESA SET CODAUDESP = 123 WHERE EMPRESA = 1");
    entidade("1", "1", "123");
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('12', 'SECRETARIA', "
        "'2018-01-02')");
    linha(1, "12");
    m->UnidadeOrcamentaria(erros);
    const QByteArray registro =
        "000000"
        "0000000012"
        "SECRETARIA" +
        QByteArray(40, ' ') +
        "000123"
        "000000";
    // The width is 6 + 10 (code) + 50 (name, 10 letters + 40 blanks) + 6 + 6 = 78.
    ASSERT_EQ(registro.size(), 78);
    // Unlike layout 1, this record does end in CR LF.
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), registro + "\r\n");
    EXPECT_TRUE(QFile::exists(saida.path() + "/000123012018UnidadeOrcamentaria.txt"));
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

// Two lines and a commitment in unit 0200101 yield one record. The chamber's line is left out.
// Unit 0200301 appears only through a commitment. Records come out in ascending code order.
TEST_F(Unidades, UnitsOfLinesAndOfCarriedOverCommitmentsOnce) {
    linha(1, "0200101");
    linha(2, "0200101");
    linha(3, "0100101", 2);  // the chamber's line: another entity
    // The commitments that resto() inserts sit on ficha 900, so that line is created as
    // extra-budgetary with BALCO 321110.
    linha(900, "", 1, "321110");
    resto(1, "0200301");
    resto(2, "0200101");
    m->UnidadeOrcamentaria(erros);
    const auto r = registros("UnidadeOrcamentaria.txt");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].left(16), "0000000000200101");
    EXPECT_EQ(r[1].left(16), "0000000000200301");
    // The 50-character name at offset 16 comes from the demo's TABUNIDADE. The 6 characters at
    // offset 66 are the unit code 1101.
    EXPECT_EQ(r[1].mid(16, 50).trimmed(), U("SECRETARIA DE EDUCACAO").toLatin1());
    EXPECT_EQ(r[1].mid(66, 6), "001101");
}

// Two rows, both with SEQ 2, come back in this order: the missing unit first, then the unnamed
// unit 13. Status is "0".
TEST_F(Unidades, ProblemCases) {
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', NULL, '2018-01-02')");
    linha(1, "13");
    linha(900, "", 1, "321110");
    resto(1, "0299901");  // a unit of 2017 that 2018 does not have
    m->UnidadeOrcamentaria(erros);
    const std::vector<LinhaErro> esperado = {
        {2, "UNIDADE ORCAMENTARIA", kVazio,
         U("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
         kCorrigeUnidadeInexistente},
        {2, "UNIDADE ORCAMENTARIA", "(13)", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO",
         kCorrigeNomeUnidade},
    };
    EXPECT_EQ(linhasErro(), esperado);
    EXPECT_EQ(m->STATUS_TXT, "0");
    const auto r = registros("UnidadeOrcamentaria.txt");
    ASSERT_EQ(r.size(), 2);  // both records are written
    // A unit missing from 2018 is still written, with a blank 50-character name.
    EXPECT_EQ(r[0], "0000000000299901" + QByteArray(50, ' ') + "001101000000");
    EXPECT_EQ(r[1], "0000000000000013" + QByteArray(50, ' ') + "001101000000");
}

// The unit is looked up by its code as a value: "%", "_" and quotes match only themselves.
TEST_F(Unidades, LookupComparesTheCodeAsAValue) {
    const LinhaErro inexistente{2, "UNIDADE ORCAMENTARIA", kVazio,
                                U("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                                kCorrigeUnidadeInexistente};
    struct Caso {
        const char* nome;
        QString codigo;
        bool existe;
    };
    // Only an exact code finds the unit. "%", "_" and a quote each yield the missing-unit row.
    const std::vector<Caso> casos = {
        {"existing unit", "0200301", true}, {"percent sign", "02%", false},
        {"underscore", "020030_", false},   {"quote", "02'03", false},
        {"percent sign alone", "%", false},
    };
    linha(900, "", 1, "321110");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case leaves exactly one commitment, and the error log is recreated.
        limpa({"DESPES"});
        resto(1, c.codigo);
        sagres::CriaLogErros(erros);
        m->UnidadeOrcamentaria(erros);
        EXPECT_EQ(linhasErro(), c.existe ? std::vector<LinhaErro>{} : std::vector{inexistente});
        // Found or not, the unit is written as one record.
        EXPECT_EQ(registros("UnidadeOrcamentaria.txt").size(), 1);
    }
}

// In March only 0200601, registered on 2018-03-05, is sent. Unit 0200101 is not registered in
// March and is left out. April has no unit, so the file is empty with status "3".
TEST_F(Unidades, AfterJanuaryOnlyUnitsRegisteredInTheMonth) {
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0200601', "
        "'SECRETARIA DE OBRAS', '2018-03-05')");
    linha(1, "0200101");
    linha(2, "0200601");
    periodo(3);
    m->UnidadeOrcamentaria(erros);
    const auto r = registros("UnidadeOrcamentaria.txt");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].left(16), "0000000000200601");
    periodo(4);
    m->UnidadeOrcamentaria(erros);
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "3");
}

// ------------------------------------------------------------------------- 3 Programas

TEST_F(Leiautes, ProgramasGoldenRecordsAndLastPositionBlank) {
    limpa({"PPATABPROGRAMAS", "TABPROGRAMA"});
    const QString nome75 =
        "PROGRAMA DE MODERNIZACAO DA GESTAO PUBLICA E DA ADMINISTRACAO "
        "TRIBUTARIA 01";
    // The name field is 70 wide. A 75-character name keeps its first 69 characters and a blank in
    // the last position.
    ASSERT_EQ(nome75.size(), 75);
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES (:P, :N, '2018-01-02')");
    q.setParam("P", "0001");
    q.setParam("N", nome75);
    q.exec();
    q.setParam("P", "12");
    q.setParam("N", U("Educação"));
    q.exec();
    q.setSql("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', :O)");
    q.setParam("O", U("Garantir o acesso\r\nà educação"));
    q.exec();
    m->Programas(erros);
    const auto r = registros("Programas.txt");
    ASSERT_EQ(r.size(), 2);
    // Width: 6 + 4 + 70 (name) + 150 (objectives, 28 + 122 blanks) + 6 = 236. The CR LF in the
    // objectives becomes one blank, and the text is uppercased without accents.
    const QByteArray primeiro =
        "000000"
        "0001" +
        nome75.left(69).toLatin1() + " " + "GARANTIR O ACESSO A EDUCACAO" + QByteArray(122, ' ') +
        "000000";
    ASSERT_EQ(primeiro.size(), 236);
    EXPECT_EQ(r[0], primeiro);
    // Code "12" is zero-padded to "0012" and "Educação" becomes "EDUCACAO". With no
    // PPATABPROGRAMAS row, the objectives read "NADA INFORMADO".
    EXPECT_EQ(r[1],
              "000000"
              "0012"
              "EDUCACAO" +
                  QByteArray(62, ' ') + "NADA INFORMADO" + QByteArray(136, ' ') + "000000");
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// A NULL name still yields a record with 70 blanks. It logs one row with SEQ 3 and ID kVazio, and
// status becomes "0".
TEST_F(Leiautes, ProgramasEmptyNameAndMonthFilter) {
    sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0010', NULL, "
        "'2018-03-20')");
    periodo(3);
    m->Programas(erros);
    const auto r = registros("Programas.txt");
    ASSERT_EQ(r.size(), 2);  // the demo's programme of March and the new one
    // The demo's programme 0007, registered in March, comes first in code order.
    EXPECT_EQ(r[0].left(10), "0000000007");
    EXPECT_EQ(r[1],
              "000000"
              "0010" +
                  QByteArray(70, ' ') + "NADA INFORMADO" + QByteArray(136, ' ') + "000000");
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{
                  {3, "PROGRAMAS", kVazio, "DENOMINACAO DO PROGRAMA INVALIDO", kCorrigePrograma}}));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

// ------------------------------------------------------------------------------ 4 Acao

TEST_F(Leiautes, AcaoGoldenRecordsAndActionTypes) {
    limpa({"DESORC", "TABPROJATIV"});
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql(
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) "
        "VALUES (:P, :N, :T, '2018-01-02')");
    struct Acao {
        const char* projativ;
        QString nome;
        QVariant tipo;
    };
    // Type 3 and a NULL type are both written as "9", while types 1 and 2 are kept. Names lose
    // accents, and the line break is dropped with no blank, unlike the programme objectives.
    for (const Acao& a : std::vector<Acao>{{"1001", "CRECHE", "1"},
                                           {"2001", U("MANUTENÇÃO DO\r\nGABINETE"), "2"},
                                           {"0001", U("DÍVIDA"), "3"},
                                           {"9999", "RESERVA", QVariant()}}) {
        q.setParam("P", a.projativ);
        q.setParam("N", a.nome);
        q.setParam("T", a.tipo);
        q.exec();
    }
    // Two appropriations of action 2001 in different units still yield one record for it.
    sql("INSERT INTO DESORC (PROJATIV, CODLO) VALUES ('2001', '0200101')");
    sql("INSERT INTO DESORC (PROJATIV, CODLO) VALUES ('2001', '0200201')");
    m->Acao(erros);
    // Width: 6 + 6 (code zero-padded to six) + 70 (name) + 1 (type) + 6 = 89.
    auto registro = [](const char* projativ, const char* nome, const char* tipo) {
        QByteArray n(nome);
        return "000000" + QByteArray(projativ) + n + QByteArray(70 - n.size(), ' ') + tipo +
               "000000";
    };
    // Records come in ascending code order after padding, so 000001 comes before 001001.
    const QList<QByteArray> esperado = {
        registro("000001", "DIVIDA", "9"),
        registro("001001", "CRECHE", "1"),
        registro("002001", "MANUTENCAO DOGABINETE", "2"),  // the line break goes first
        registro("009999", "RESERVA", "9"),
    };
    EXPECT_EQ(registros("Acao.txt"), esperado);
    EXPECT_EQ(esperado[0].size(), 89);
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// A name of blanks counts as empty. The error row carries the project code "2099" as its ID.
// periodo(5) matches the action's DT_INSERIR in May.
TEST_F(Leiautes, AcaoEmptyNameNamesTheProject) {
    sql("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2099', '  ', '2', "
        "'2018-05-02')");
    periodo(5);
    m->Acao(erros);
    EXPECT_EQ(registros("Acao.txt"), QList<QByteArray>{"000000"
                                                       "002099" +
                                                       QByteArray(70, ' ') +
                                                       "2"
                                                       "000000"});
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{
                  {4, "ACAO", "2099", "DENOMINACAO DA ACAO INVALIDA", kCorrigeAcao}}));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

}  // namespace
}  // namespace leiautes18
