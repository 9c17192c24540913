/*
 * Exercises the SAGRES text export: TextoParaArquivo with the Windows-1252 encoding, the error log
 * that TdmGeraArquivoTxt fills through AdicionaErro, and Escreve. Escreve runs a Leiaute's query
 * with the month and entity filters, calls its validation for each row and writes the fixed-width
 * records. The Escritor fixture opens the modules on the demo database for March 2018 and entity
 * 2. Each test reads the file back with conteudo and the error rows from erros. ArquivoTexto's
 * partial files are checked last, with two writers of one name and a rename that fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"
#include "platform/FileErrors.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/text/Windows1252.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

// Makes gtest show a QString in failure messages as quoted text instead of its raw object bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using platform::sql::ClientDataset;
using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;

namespace {

// Turns a UTF-8 source literal into a QString, so the accented letters and emoji of the cases keep
// their code points.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Applies both steps a text takes into the file, TextoParaArquivo and then the Windows-1252
// encoding, so each case checks their combined result.
QByteArray Bytes(const QString& texto) {
    return platform::text::toWindows1252(sagres::TextoParaArquivo(texto));
}

// ------------------------------------------------------------------ text for the file

TEST(TextoParaArquivo, Windows1252BytesOneForEachVisibleCharacter) {
    struct Caso {
        const char* nome;
        QString texto;
        QByteArray bytes;
    };
    // A character of the code page becomes its one byte. Anything else becomes a single '?' per
    // visible character, even an emoji with a skin tone or a flag of two code points. A decomposed
    // e plus acute accent is joined to é first, while q with a tilde has no composed form and the
    // pair becomes one '?'.
    const std::vector<Caso> casos = {
        {"C cedilla", U("Ç"), "\xC7"},
        {"euro", U("€"), "\x80"},
        {"curly quotes", U("“a” ‘b’"),
         "\x93"
         "a\x94 \x91"
         "b\x92"},
        {"en dash, bullet", U("–•"), "\x96\x95"},
        {"not in the code page", U("ş中"), "??"},
        {"emoji outside the BMP", U("A😀B"), "A?B"},
        {"emoji with skin tone", U("👍🏽"), "?"},
        {"flag (two code points)", U("🇧🇷!"), "?!"},
        {"decomposed accent joins", QStringLiteral(u"e\u0301"), "\xE9"},
        {"mark without a composed form", QStringLiteral(u"q\u0303x"), "?x"},
        {"CR LF stays", U("a\r\nb"), "a\r\nb"},
        {"lone surrogate", QString(QChar(0xD83D)) + u'x', "?x"},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure message; the loop keeps going, so one run reports every
        // failing case.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Bytes(c.texto), c.bytes);
    }
}

// The formatters count UTF-16 units: formatted after TextoParaArquivo, a field with an emoji
// keeps its width in bytes.
TEST(TextoParaArquivo, FieldWidthHoldsWithAnEmoji) {
    // Traced: the emoji becomes one '?', so nome is 'José ? da Silva'. forma::Texto(12)
    // upper-cases it without the accent and cuts it at 12 units, giving 'JOSE ? DA SI'.
    // nome.left(6) is 'José ?', padded with two spaces to 8.
    const QString nome = sagres::TextoParaArquivo(U("José 😀 da Silva"));
    const QByteArray campo = platform::text::toWindows1252(sagres::forma::Texto(12, nome));
    EXPECT_EQ(campo, QByteArray("JOSE ? DA SI"));
    const QByteArray curto = platform::text::toWindows1252(sagres::forma::Texto(8, nome.left(6)));
    EXPECT_EQ(curto, QByteArray("JOSE ?  "));
}

// ------------------------------------------------------------------- error rows

TEST(ErrosExportacao, IdOuVazio) {
    // Blank ids, tabs and line breaks included, become VÁZIO; any other id comes back untouched,
    // leading space and all.
    EXPECT_EQ(TdmGeraArquivoTxt::IdOuVazio("   "), U("VÁZIO"));
    EXPECT_EQ(TdmGeraArquivoTxt::IdOuVazio(""), U("VÁZIO"));
    EXPECT_EQ(TdmGeraArquivoTxt::IdOuVazio("\t\r\n"), U("VÁZIO"));
    EXPECT_EQ(TdmGeraArquivoTxt::IdOuVazio(" 12"), " 12");
}

TEST(ErrosExportacao, LimparMensagensEmptiesTheBaseTexts) {
    TdmGeraArquivoTxt m;
    m.SetMsgErro("erro");
    m.SetMsgSucesso("ok");
    m.SetMsgPergunta("?");
    m.SetComponenteFocus("edEmpresa");
    m.LimparMensagens();
    // The sum is empty only when each of the five texts is, MsgAux included though it was never
    // set.
    EXPECT_EQ(m.MsgErro() + m.MsgSucesso() + m.MsgPergunta() + m.ComponenteFocus() + m.MsgAux(),
              "");
}

TEST(ErrosExportacao, AdicionaErroKeepsTheFirstRowOfEachTipoAndId) {
    TdmGeraArquivoTxt m;
    ClientDataset log;
    sagres::CriaLogErros(log);
    // This id has 70 characters, more than the 60 the ID column keeps. The stored id is the first
    // 60, so two ids that differ only after that are the same key.
    const QString longo = QString(70, u'X');
    struct Chamada {
        const char* nome;
        int seq;
        QString tipo, id, erro;
        bool nova;
    };
    // A row is new only for a TIPO and ID pair not yet in this log. The comparison ignores case,
    // accented letters included, and neither SEQ nor the error text makes a row new.
    const std::vector<Chamada> chamadas = {
        {"first row", 14, "EMPENHOS", "12", "ERRO A", true},
        {"same keys in other case", 14, "empenhos", "12", "ERRO B", false},
        {"same keys, other error", 15, "EMPENHOS", "12", "ERRO C", false},
        {"other id", 14, "EMPENHOS", "13", "ERRO A", true},
        {"other tipo", 2, "UNIDADE ORCAMENTARIA", "12", "ERRO A", true},
        {"accented tipo", 1, U("ORÇAMENTO"), U("VÁZIO"), "ERRO", true},
        {"accented tipo, lower case", 1, U("orçamento"), U("vázio"), "OUTRO", false},
        {"empty keys", 3, "", "", "SEM CHAVE", true},
        {"empty keys again", 3, "", "", "OUTRO", false},
        {"id beyond the field", 5, "DOTACAO", longo + "A", "ERRO", true},
        {"same first 60 characters", 5, "DOTACAO", longo + "B", "ERRO", false},
    };
    int linhas = 0;
    for (const Chamada& c : chamadas) {
        SCOPED_TRACE(c.nome);
        // Cleared before every call so the check sees what this call alone did to ComErro.
        m.ComErro = false;
        m.AdicionaErro(log, c.seq, c.tipo, c.id, c.erro, "SOLUCAO " + c.erro);
        if (c.nova) ++linhas;
        EXPECT_EQ(log.recordCount(), linhas);
        EXPECT_EQ(m.ComErro, c.nova);  // a row that is not added leaves ComErro alone
    }
    log.first();
    EXPECT_EQ(log.fieldByName("SEQ").asInteger(), 14);
    EXPECT_EQ(log.fieldByName("STATUS").asString(), "E");
    EXPECT_EQ(log.fieldByName("TIPO").asString(), "EMPENHOS");
    EXPECT_EQ(log.fieldByName("ID").asString(), "12");
    EXPECT_EQ(log.fieldByName("ERRO").asString(), "ERRO A");
    EXPECT_EQ(log.fieldByName("SOLUCAO").asString(), "SOLUCAO ERRO A");
    // By now linhas is 6, the last row added: the id that was cut to its first 60 characters.
    log.setRecNo(linhas);
    EXPECT_EQ(log.fieldByName("ID").asString(), QString(60, u'X'));

    // The log recreated empty for the next run, and another log, take the same keys again.
    sagres::CriaLogErros(log);
    m.AdicionaErro(log, 14, "EMPENHOS", "12", "ERRO A", "");
    EXPECT_EQ(log.recordCount(), 1);
    ClientDataset outro;
    sagres::CriaLogErros(outro);
    // Duplicates are looked up per log: outro takes the pair that log already holds, and log then
    // refuses it again in another case.
    m.AdicionaErro(outro, 14, "empenhos", "12", "ERRO A", "");
    m.AdicionaErro(log, 14, "Empenhos", "12", "ERRO B", "");
    EXPECT_EQ(outro.recordCount(), 1);
    EXPECT_EQ(log.recordCount(), 1);
}

// ----------------------------------------------------------- the frame on a database

// A demo installation with the central data module, an export module bound to it, an
// empty error log and a folder for the files; period March 2018, unit code 123.
class Escritor : public exporttest::ExportFixture {
protected:
    // CaminhoTXT is the prefix joined to each layout's file name: 000123 for the unit code, 03 for
    // March, then 2018. DefineFiltroEmpresa runs after the entity fields are set, since
    // FiltroEmpresa returns the filter it last built.
    void SetUp() override {
        abreModulos();
        periodo(3);
        m->CaminhoTXT = saida.path() + "/000123032018";
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "2";
        m->DefineFiltroEmpresa();
    }
    // Budget unit '12' SECRETARIA, registered in March, of entity 2 whose unit code is 123.
    void secretaria() {
        // Gives entity 2 the unit code 123, so the CODAUDESP field of the record reads 000123. The
        // demo's own units are from January, so this is the one unit in March.
        sql("UPDATE TABEMPRESA SET CODAUDESP = 123 WHERE EMPRESA = 2");
        sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) "
            "VALUES ('12', 'SECRETARIA', '2018-03-15')");
    }
};

// A sample writer in the shape of layout 2: the budget units with the SAGRES unit code of the
// chosen entity, new units only after January.
Leiaute Unidades(TdmGeraArquivoTxt& m) {
    return {
        .numero = 2,
        .arquivo = "UnidadeOrcamentaria.txt",
        .filtroMes = [&m] { return " AND " + m.DtInserirNoPeriodo("T"); },
        .sql =
            [&m] {
                // The CROSS JOIN pairs each unit with the entities, and the entity filter on alias
                // E keeps the chosen one, whose CODAUDESP the record carries. FiltraData adds the
                // month's DT_INSERIR range, and nothing in January.
                return "SELECT T.CODLO AS UNIDADE, T.NOME, COALESCE(E.CODAUDESP, 0) AS CODAUDESP "
                       "FROM TABUNIDADE T CROSS JOIN TABEMPRESA E WHERE (T.CODLO <> '')" +
                       m.FiltroEmpresa("E") + m.FiltraData() + " ORDER BY T.CODLO";
            },
        .valida =
            [](Escrita& e) {
                // A blank name adds an error row with the unit code in parentheses as its ID, but
                // the record is still written.
                if (e.texto("NOME").trimmed().isEmpty())
                    e.erro("UNIDADE ORCAMENTARIA", "(" + e.texto("UNIDADE") + ")",
                           "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO",
                           "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                           "TABELA DA DESPESA");
            },
        .registro = {campo::Zeros(), campo::Codigo(10, "UNIDADE"), campo::Texto(50, "NOME"),
                     campo::Numero(6, "CODAUDESP"), campo::Zeros()},
    };
}

TEST_F(Escritor, GoldenRecordOfTheUnitLayout) {
    secretaria();
    const Leiaute leiaute = Unidades(*m);
    EXPECT_EQ(m->Escreve(leiaute, &erros), 1);

    // Traced for unit 12: six zeros, the code zero-filled to 10, SECRETARIA padded with 40 spaces
    // to 50, then 000123 and six zeros.
    const QByteArray registro =
        "000000"
        "0000000012"
        "SECRETARIA" +
        QByteArray(40, ' ') +
        "000123"
        "000000";
    ASSERT_EQ(registro.size(), 78);
    // Each record ends with CR LF, so a line takes 80 bytes, the width the later tests check.
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), registro + "\r\n");
    EXPECT_TRUE(QFile::exists(saida.path() + "/000123032018UnidadeOrcamentaria.txt"));
    // Status 1 marks a file written without error rows; a query with no rows gets 3 and a file
    // with error rows gets 0.
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    EXPECT_FALSE(m->ComErro);
    EXPECT_EQ(erros.recordCount(), 0);
}

// The lookups a writer runs for each row read in the writer's one transaction, prepared once,
// and the transaction ends with the file, also when the file fails on a row.
TEST_F(Escritor, PerRowLookupsShareTheWritersTransaction) {
    secretaria();
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', 'OBRAS', '2018-03-16')");
    platform::sql::Connection& conexao = shell::dm->Conexao;
    int preparos = 0;
    // Counts only the preparations of the lookup below, the one statement naming
    // CURRENT_TRANSACTION.
    conexao.onPrepare = [&](const QString& texto) {
        if (texto.contains("CURRENT_TRANSACTION")) ++preparos;
    };
    std::vector<qlonglong> transacoes;
    Leiaute leiaute = Unidades(*m);
    // Runs once per row on the shared qrAux, recording the transaction each lookup reads in.
    leiaute.valida = [&](Escrita&) {
        platform::sql::Query& q = shell::dm->qrAux;
        q.close();
        q.setSql("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE");
        q.open();
        transacoes.push_back(q.fieldValue(0).toLongLong());
        q.close();
    };
    EXPECT_EQ(m->Escreve(leiaute, &erros), 2);
    ASSERT_EQ(transacoes.size(), 2u);
    EXPECT_EQ(transacoes[0], transacoes[1]);
    // Two rows but one preparation: the lookup is prepared once per run, not for each row.
    EXPECT_EQ(preparos, 1);
    EXPECT_FALSE(conexao.inTransaction());

    // A row that throws still ends the transaction, and the exception reaches the caller
    // unchanged.
    leiaute.valida = [](Escrita&) { throw std::runtime_error("falha na linha"); };
    EXPECT_THROW(m->Escreve(leiaute, &erros), std::runtime_error);
    EXPECT_FALSE(conexao.inTransaction());
    conexao.onPrepare = nullptr;
}

TEST_F(Escritor, TextIsWrittenInWindows1252AndKeepsTheWidth) {
    secretaria();
    // Ú loses its accent. The curly quotes and the euro, which Windows-1252 holds, become the
    // single bytes 93, 94 and 80.
    sql(U("UPDATE TABUNIDADE SET NOME = 'SECRETARIA DE SAÚDE “SUS” €' WHERE CODLO = '12'"));
    m->Escreve(Unidades(*m), &erros);
    const QByteArray linha = conteudo("UnidadeOrcamentaria.txt");
    ASSERT_EQ(linha.size(), 80);
    // The name field starts at byte 16, after the 6 zeros and the 10-character code. 'SECRETARIA
    // DE SAUDE “SUS” €' is 27 characters, so 23 spaces fill it to 50.
    EXPECT_EQ(linha.mid(16, 50),
              QByteArray("SECRETARIA DE SAUDE \x93SUS\x94 \x80") + QByteArray(23, ' '));
    EXPECT_TRUE(linha.endsWith("000123000000\r\n"));
}

TEST_F(Escritor, EmojiInAComputedValueKeepsTheRecordWidth) {
    secretaria();
    Leiaute leiaute = Unidades(*m);
    leiaute.valida = [](Escrita& e) { e.define("NOME", U("AÇÃO 😀👍🏽 FIM")); };
    m->Escreve(leiaute, &erros);
    const QByteArray linha = conteudo("UnidadeOrcamentaria.txt");
    ASSERT_EQ(linha.size(), 80);
    EXPECT_EQ(linha.mid(16, 50), QByteArray("ACAO ?? FIM") + QByteArray(39, ' '));
}

TEST_F(Escritor, EmptyQueryLeavesAnEmptyFileWithStatus3) {
    // A file from an earlier export is put in place first, to show that a run with no rows
    // replaces it with an empty file instead of leaving it.
    QFile antigo(caminho("UnidadeOrcamentaria.txt"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("registro de outra exportacao\r\n");
    antigo.close();

    // Every demo unit was registered in January; March has none.
    EXPECT_EQ(m->Escreve(Unidades(*m), &erros), 0);
    // Status 3 for a query without rows, and nothing to export.
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_TRUE(QFile::exists(caminho("UnidadeOrcamentaria.txt")));
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), QByteArray());
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

TEST_F(Escritor, MonthFilterOnDtInserir) {
    // Moves four demo units to the edges of February and March: the 10th of February, the last and
    // first days of March, and the first of April, outside it.
    sql("UPDATE TABUNIDADE SET DT_INSERIR = '2018-02-10' WHERE CODLO = '0200201'");
    sql("UPDATE TABUNIDADE SET DT_INSERIR = '2018-03-31' WHERE CODLO = '0200301'");
    sql("UPDATE TABUNIDADE SET DT_INSERIR = '2018-03-01' WHERE CODLO = '0200401'");
    sql("UPDATE TABUNIDADE SET DT_INSERIR = '2018-04-01' WHERE CODLO = '0200501'");
    Leiaute leiaute = Unidades(*m);
    // Only the 7-character unit code, so each line of the file is one unit.
    leiaute.registro = {campo::Simples(7, "UNIDADE")};
    struct Caso {
        int mes;
        QByteArray arquivo;
        QString filtro;
    };
    // January has no date filter and lists every unit, and February 2018 ends on the 28th. March
    // takes both of its edge days and not the first of April. The dates in the filter read
    // day.month.year.
    const std::vector<Caso> casos = {
        {1, "0100101\r\n0200101\r\n0200201\r\n0200301\r\n0200401\r\n0200501\r\n", ""},
        {2, "0200201\r\n", " AND (T.DT_INSERIR >= '01.02.2018' AND T.DT_INSERIR<= '28.02.2018')"},
        {3, "0200301\r\n0200401\r\n",
         " AND (T.DT_INSERIR >= '01.03.2018' AND T.DT_INSERIR<= '31.03.2018')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        periodo(c.mes);
        // The same leiaute is written once per month; Escreve reads the period anew each time.
        m->Escreve(leiaute, &erros);
        EXPECT_EQ(m->FiltraData(), c.filtro);
        EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), c.arquivo);
    }

    // A writer with a January variant uses it in January only.
    leiaute.filtroJaneiro = [] { return QStringLiteral(" AND (T.CODLO LIKE '01%')"); };
    periodo(1);
    m->Escreve(leiaute, &erros);
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), "0100101\r\n");
    periodo(3);
    m->Escreve(leiaute, &erros);
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), "0200301\r\n0200401\r\n");
}

TEST_F(Escritor, EntityFilterForms) {
    // Gives entity 3 the unit code 1101 that the city hall, entity 1, has, so a filter built from
    // unit 1101 lists 1 and 3.
    sql("UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3");
    struct Caso {
        const char* nome;
        QString tipo;
        bool somentePrefeitura;
        QString empresa, unidade;
        QString filtro;
    };
    // Type 2 filters by its own entity. Types 1 and 8 take every entity of the SAGRES unit, and
    // rows without an entity, unless CheckEmpresaAtivado keeps only the chosen one. Codes are read
    // as whole numbers: 007 as 7 and ' 1101 ' as 1101.
    const std::vector<Caso> casos = {
        {"chamber alone", "2", false, "2", "1102", " AND (TABEMPRESA.EMPRESA IN (2)) "},
        {"only the city hall's data", "1", true, "1", "1101", " AND (TABEMPRESA.EMPRESA IN (1)) "},
        {"city hall: every entity of the unit", "1", false, "1", "1101",
         " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) "},
        {"type 8 as the city hall", "8", false, "3", " 1101 ",
         " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) "},
        {"leading zeros", "2", false, "007", "", " AND (TABEMPRESA.EMPRESA IN (7)) "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m->TIPOENTIDADE = c.tipo;
        m->camposValidacao.CheckEmpresaAtivado = c.somentePrefeitura;
        m->camposValidacao.Empresa = c.empresa;
        m->camposValidacao.Unidade = c.unidade;
        m->DefineFiltroEmpresa();
        EXPECT_EQ(m->FiltroEmpresa("TABEMPRESA"), c.filtro);
    }
    EXPECT_EQ(m->FiltroEmpresaIn(), "(1,3)");
}

TEST_F(Escritor, EntityFilterReAliased) {
    sql("UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3");
    m->TIPOENTIDADE = "1";
    m->camposValidacao.Empresa = "1";
    m->camposValidacao.Unidade = "1101";
    m->DefineFiltroEmpresa();
    // The alias passed replaces the table name in front of EMPRESA; FiltroEmpresaColuna takes a
    // whole column expression instead.
    EXPECT_EQ(m->FiltroEmpresa("D"), " AND (D.EMPRESA IN (1,3) OR D.EMPRESA IS NULL) ");
    EXPECT_EQ(m->FiltroEmpresa("DESCON"),
              " AND (DESCON.EMPRESA IN (1,3) OR DESCON.EMPRESA IS NULL) ");
    EXPECT_EQ(m->FiltroEmpresaColuna("A.UG"), " AND (A.UG IN (1,3) OR A.UG IS NULL) ");

    // On the database: the re-aliased fragment selects the rows of the unit's entities.
    const Leiaute entidades{
        .numero = 99,
        .arquivo = "Entidades.txt",
        .sql =
            [this] {
                return "SELECT R.GRUPO, R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = 1" +
                       m->FiltroEmpresa("R") + " ORDER BY R.EMPRESA";
            },
        .registro = {campo::Numero(2, "GRUPO"), campo::Numero(3, "EMPRESA")},
    };
    // A layout with no validation runs without an error log. Numero zero-fills GRUPO to 2 and
    // EMPRESA to 3 characters, giving 01001 and 01003.
    EXPECT_EQ(m->Escreve(entidades, nullptr), 2);
    EXPECT_EQ(conteudo("Entidades.txt"), "01001\r\n01003\r\n");
}

TEST_F(Escritor, EntityAndUnitCodesReachSqlOnlyAsWholeNumbers) {
    // The filter built in SetUp; each rejected input must leave it as it was.
    const QString antes = m->FiltroEmpresa("TABEMPRESA");
    struct Caso {
        const char* nome;
        QString tipo, empresa, unidade;
    };
    // SQL text, an empty value, a minus sign, a decimal point and a value beyond an integer are
    // each rejected before they could reach a statement.
    const std::vector<Caso> casos = {
        {"entity with SQL", "2", "2) OR (1=1", "1102"},
        {"empty entity", "2", "", "1102"},
        {"negative entity", "2", "-2", "1102"},
        {"entity beyond an integer", "2", "99999999999", "1102"},
        {"unit with SQL", "1", "1", "1101 OR 1=1"},
        {"unit with a decimal", "1", "1", "11.01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m->TIPOENTIDADE = c.tipo;
        m->camposValidacao.Empresa = c.empresa;
        m->camposValidacao.Unidade = c.unidade;
        EXPECT_THROW(m->DefineFiltroEmpresa(), platform::sql::ConversionError);
        EXPECT_EQ(m->FiltroEmpresa("TABEMPRESA"), antes);
    }
    // A unit code that no entity has would leave "IN ()" in every statement.
    m->TIPOENTIDADE = "1";
    m->camposValidacao.Empresa = "1";
    m->camposValidacao.Unidade = "4321";
    try {
        m->DefineFiltroEmpresa();
        ADD_FAILURE() << "no error";
    } catch (const platform::sql::Error& e) {
        EXPECT_EQ(e.message(), U("Nenhuma entidade contábil está relacionada à unidade do "
                                 "SAGRES 4321!"));
    }
}

TEST_F(Escritor, ValidationAddsErrorRowsAndTheRecordIsStillWritten) {
    secretaria();
    // Two names the validation rejects, one empty and one NULL, each give an error row, yet all
    // three records are written.
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', '', '2018-03-20')");
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('14', NULL, '2018-03-20')");
    EXPECT_EQ(m->Escreve(Unidades(*m), &erros), 3);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_TRUE(m->ComErro);
    ASSERT_EQ(erros.recordCount(), 2);
    erros.first();
    // SEQ is the layout's number, 2, and the ID holds the unit code in parentheses.
    EXPECT_EQ(erros.fieldByName("SEQ").asInteger(), 2);
    EXPECT_EQ(erros.fieldByName("ID").asString(), "(13)");
    const QByteArray texto = conteudo("UnidadeOrcamentaria.txt");
    EXPECT_EQ(texto.count("\r\n"), 3);
    // Three records of 80 bytes, the failing ones padded like any other.
    EXPECT_EQ(texto.size(), 3 * 80);
}

// A control character an older version left in a field (byte 0x1A for a character the
// database could not hold) never reaches the file silently: the record is named by an error
// row, so the run is no success, and the file holds "?" in its place. A writer without the
// error log stops instead, and leaves no file.
TEST_F(Escritor, ControlCharacterInAFieldIsAnErrorRowNamingTheRecord) {
    secretaria();
    // ASCII_CHAR(26) puts the control byte inside the name.
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', 'JOSE D' || "
        "ASCII_CHAR(26) || 'AVILA', '2018-03-20')");
    EXPECT_EQ(m->Escreve(Unidades(*m), &erros), 2);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_TRUE(m->ComErro);
    ASSERT_EQ(erros.recordCount(), 1);
    erros.first();
    EXPECT_EQ(erros.fieldByName("SEQ").asInteger(), 2);
    // TIPO names the file in upper case, and ID names the record by its place in the file: unit 12
    // is record 1, unit 13 record 2. ERRO shows byte 26 as ^Z.
    EXPECT_EQ(erros.fieldByName("TIPO").asString(), "ARQUIVO UNIDADEORCAMENTARIA.TXT");
    EXPECT_EQ(erros.fieldByName("ID").asString(), "REGISTRO 2");
    EXPECT_EQ(erros.fieldByName("ERRO").asString(),
              "CARACTERE DE CONTROLE NO TEXTO: JOSE D^ZAVILA");
    EXPECT_EQ(erros.fieldByName("SOLUCAO").asString(),
              "CORRIJA O TEXTO NO CADASTRO DE ORIGEM E GERE O ARQUIVO NOVAMENTE");
    const QByteArray texto = conteudo("UnidadeOrcamentaria.txt");
    EXPECT_TRUE(texto.contains("JOSE D?AVILA")) << texto.toStdString();
    // No byte below 0x20 remains except CR and LF.
    for (const char c : texto) EXPECT_TRUE(uchar(c) >= 0x20 || c == '\r' || c == '\n');

    try {
        // The message gives the full file name, prefix included, and quotes the text with ^Z in
        // it.
        m->Escreve(Unidades(*m), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const sagres::ErroArquivo& e) {
        EXPECT_EQ(e.mensagem(),
                  U("O registro 2 do arquivo 000123032018UnidadeOrcamentaria.txt contém um "
                    "caractere de controle no texto \"JOSE D^ZAVILA\". Corrija o texto no "
                    "cadastro de origem e gere o arquivo novamente."));
    }
    EXPECT_FALSE(QFile::exists(saida.path() + "/000123032018UnidadeOrcamentaria.txt"));
}

// A problem the log already holds (same TIPO and ID) adds no row and leaves ComErro alone,
// but the file written with it is still marked "0".
TEST_F(Escritor, AKnownProblemStillMarksTheFile) {
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', '', '2018-03-20')");
    // Puts in the log the very TIPO and ID the validation will report for unit 13, with another
    // error text.
    m->AdicionaErro(erros, 2, "UNIDADE ORCAMENTARIA", "(13)", "OUTRO ERRO", "");
    m->ComErro = false;
    // Only unit 13 is in March, since secretaria is not called here.
    EXPECT_EQ(m->Escreve(Unidades(*m), &erros), 1);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_FALSE(m->ComErro);
    EXPECT_EQ(erros.recordCount(), 1);
}

TEST_F(Escritor, RecordVariants) {
    secretaria();
    // Layout-1 style: only the first row, one record without a line end.
    Leiaute um = Unidades(*m);
    // No month filter, so the first row of the query is the first demo unit, 0100101.
    um.filtroMes = nullptr;
    um.somentePrimeiraLinha = true;
    um.fimDeLinha = false;
    // Simples takes a computed value as well as a column. Traced: 000000 + 2018 + 0100101 + 000000
    // makes 23 characters, with no CR LF.
    um.registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return m->Mexer; }),
                   campo::Simples(7, "UNIDADE"), campo::Zeros()};
    EXPECT_EQ(m->Escreve(um, &erros), 1);
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), "00000020180100101000000");

    // Rows left out, fields written whole, amounts and dates.
    Leiaute dois = Unidades(*m);
    dois.valida = [](Escrita& e) {
        // naoGrava keeps this row's record out of the file.
        if (e.texto("UNIDADE") != "12") e.naoGrava();
    };
    // ZerosDireita fills 621200000 with zeros on the right to 20. Money::fromUnits counts
    // ten-thousandths, so 12345000 is 1234,50 and -125000 is -12,50, 16 characters each. Data
    // writes DtFim, the end of March, as 31032018, and SemCorte writes its 14 characters whole.
    dois.registro = {
        campo::SemCorte([](const Escrita&) { return sagres::ZerosDireita("621200000", 20); }),
        campo::Valor([](const Escrita&) { return platform::sql::Money::fromUnits(12345000); }),
        campo::ValorComSinal(
            [](const Escrita&) { return platform::sql::Money::fromUnits(-125000); }),
        campo::Data([](const Escrita& e) { return e.modulo().DtFim; }),
        campo::SemCorte([](const Escrita&) { return QStringLiteral("0000000012345X"); }),
    };
    EXPECT_EQ(m->Escreve(dois, &erros), 1);
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"),
              "62120000000000000000"
              "0000000001234,50"
              "-000000000012,50"
              "31032018"
              "0000000012345X\r\n");
}

// Amounts a record cannot carry: wider than their field, or stored beyond the range of an
// exact amount (a NUMERIC(18,2) of 10^15), in a field or read by the row's validation, or
// summed there beyond that range. Each
// row holding one is an error row naming the run's reference, the row, the columns and the
// bounds that apply by the field's form and the amount's sign; its record stays out and the
// next row is written. The record also reads a value the validation defines after its reads,
// which a validation that stops at an amount leaves undefined: the amount fields still tell
// their own bounds.
TEST_F(Escritor, AmountsTheRecordCannotCarryAreErrorRowsWithTheirBounds) {
    struct Caso {
        const char* nome;
        const char* valor;  // SQL literals of the row's VALOR (unsigned field), SINAL (signed
        const char* sinal;  // field) and OUTRO (in no field)
        const char* outro;
        const char* lidos;  // the columns the validation sums, "" for none
        const char* erro;
        const char* limite;
    };
    // A 16-character amount keeps 13 digits before the comma, so the unsigned bound has 13 nines.
    // The signed form gives one place to the minus, leaving 12. OUTRO is in no field, so its bound
    // is the exact amount's range.
    const char* const kAte = "DE ATÉ 9.999.999.999.999,99";
    // Only the first row of each case is wrong. The second, 1, -2 and 3, is the one record
    // written, the same in every case.
    const Caso casos[] = {
        {"10^13", "10000000000000.00", "0", "0", "", "NO CAMPO VALOR", kAte},
        {"-10^13 unsigned", "-10000000000000.00", "0", "0", "", "NO CAMPO VALOR",
         "DE NO MÍNIMO -9.999.999.999.999,99"},
        {"-10^12 signed", "0", "-1000000000000.00", "0", "", "NO CAMPO SINAL",
         "DE NO MÍNIMO -999.999.999.999,99"},
        {"10^15", "1000000000000000.00", "0", "0", "", "NO CAMPO VALOR", kAte},
        {"-10^15 signed", "0", "-1000000000000000.00", "0", "", "NO CAMPO SINAL",
         "DE NO MÍNIMO -999.999.999.999,99"},
        {"10^15 read by the validation", "1000000000000000.00", "0", "0", "VALOR", "NO CAMPO VALOR",
         kAte},
        {"10^15 read only by the validation", "0", "0", "1000000000000000.00", "SINAL,OUTRO",
         "NO CAMPO OUTRO", "DE ATÉ 922.337.203.685.477,58"},
        {"sum beyond the range in the validation", "900000000000000.00", "0", "900000000000000.00",
         "VALOR,OUTRO", "NO CAMPO VALOR", kAte},
        {"both sides", "1000000000000000.00", "-1000000000000.00", "0", "",
         "NOS CAMPOS VALOR, SINAL",
         "DE NO MÍNIMO -999.999.999.999,99 E DE ATÉ 9.999.999.999.999,99"},
    };
    auto leiaute = [](const Caso& c) {
        return Leiaute{
            .numero = 45,
            .arquivo = "Valores.txt",
            .sql =
                [c] {
                    return QStringLiteral(
                               "SELECT CAST(%1 AS NUMERIC(18,2)) AS VALOR, CAST(%2 AS "
                               "NUMERIC(18,2)) AS SINAL, CAST(%3 AS NUMERIC(18,2)) AS OUTRO FROM "
                               "RDB$DATABASE UNION ALL SELECT 1, -2, 3 FROM RDB$DATABASE")
                        .arg(c.valor, c.sinal, c.outro);
                },
            .valida =
                [c](Escrita& e) {
                    // Reads the columns named in lidos through e.valor. Two amounts of 9·10^14 add
                    // up beyond the exact range.
                    platform::sql::Money soma;
                    for (const QString& coluna :
                         QString::fromLatin1(c.lidos).split(u',', Qt::SkipEmptyParts))
                        soma += e.valor(coluna);
                    // Defined after the reads, so it is missing on any row where a read ends the
                    // validation.
                    e.define("MARCA", "X");
                },
            .registro = {campo::Zeros(), campo::Valor("VALOR"), campo::ValorComSinal("SINAL"),
                         campo::Simples(1, "MARCA"), campo::Zeros()},
        };
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh log and a cleared ComErro for each case, so LinhasErro holds this case's row
        // alone.
        sagres::CriaLogErros(erros);
        m->ComErro = false;
        EXPECT_EQ(m->Escreve(leiaute(c), &erros), 1);
        EXPECT_EQ(m->STATUS_TXT, "0");
        // The row reads SEQ|TIPO|ID|ERRO|SOLUCAO; its ID gives the month of the reference and the
        // row of the query.
        EXPECT_EQ(LinhasErro(),
                  (std::vector<std::string>{
                      (U("45|ARQUIVO VALORES.TXT|MÊS 03 LINHA 1|VALOR MAIOR DO QUE O ARQUIVO "
                         "COMPORTA ") +
                       U(c.erro) + U("|INFORME NO CADASTRO DE ORIGEM UM VALOR ") + U(c.limite) +
                       " E GERE O ARQUIVO NOVAMENTE")
                          .toStdString()}));
        // The second row: six zeros, then 1,00 unsigned and -2,00 signed in 16 characters each,
        // then the X and six zeros.
        EXPECT_EQ(conteudo("Valores.txt"), "0000000000000000001,00-000000000002,00X000000\r\n");
    }

    // The yearly closing names its reference, not the month it keeps from before.
    m->camposValidacao.MesSagres = "13 - Final Anual";
    sagres::CriaLogErros(erros);
    m->Escreve(leiaute(casos[3]), &erros);
    ASSERT_EQ(erros.recordCount(), 1);
    EXPECT_EQ(erros.fieldByName("ID").asString(), U("MÊS 13 LINHA 1"));

    // Without the error log the writer stops, naming the record, and leaves no file.
    try {
        // Case 6 is OUTRO, the column no field writes, so the message gives the exact amount's
        // bound.
        m->Escreve(leiaute(casos[6]), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const sagres::ErroArquivo& e) {
        EXPECT_EQ(e.mensagem(),
                  U("O registro 1 do arquivo 000123032018Valores.txt tem um valor maior do que o "
                    "arquivo comporta (OUTRO). Informe no cadastro de origem um valor de até "
                    "922.337.203.685.477,58 e gere o arquivo novamente."));
    }
    EXPECT_FALSE(QFile::exists(caminho("Valores.txt")));
}

TEST_F(Escritor, OptionCheckLeavesTheFileEmptyWithoutRunningTheQuery) {
    secretaria();
    bool consultou = false;
    Leiaute leiaute = Unidades(*m);
    // Sets consultou only if the writer asks for the query.
    leiaute.sql = [&consultou] {
        consultou = true;
        return QStringLiteral("SELECT 1 FROM RDB$DATABASE");
    };
    for (const char* status : {"3", "1"}) {
        SCOPED_TRACE(status);
        // An opcao that returns a status ends the writer before the query, with that status set
        // and the file left empty.
        leiaute.opcao = [status] { return std::optional<QString>(status); };
        EXPECT_EQ(m->Escreve(leiaute, &erros), 0);
        EXPECT_EQ(m->STATUS_TXT, status);
        EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt"), QByteArray());
    }
    EXPECT_FALSE(consultou);
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

TEST_F(Escritor, SupplierStatusAndNoRowHook) {
    Leiaute leiaute = Unidades(*m);
    leiaute.statusFornecedor = true;
    // Runs because no unit is in March here. Its erro takes the SEQ explicitly, and status() sets
    // the status the run ends with.
    leiaute.semLinhas = [](Escrita& e) {
        e.erro(1, "PPA/LDO", U("VÁZIO"), U("CADASTRO NÃO ENCONTRADO"), "INFORME");
        e.status() = "3";
    };
    // A value no run sets, to show that STATUS_TXT is left alone when statusFornecedor sends the
    // status to STATUS_TXT_FORNECEDOR.
    m->STATUS_TXT = "x";
    m->Escreve(leiaute, &erros);
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "3");
    EXPECT_EQ(m->STATUS_TXT, "x");
    EXPECT_EQ(erros.recordCount(), 1);
}

TEST_F(Escritor, AFailingWriterRemovesItsPartialFile) {
    secretaria();
    sql("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('13', 'OUTRA', '2018-03-20')");
    const QString nome = caminho("UnidadeOrcamentaria.txt");
    auto antigo = [&] {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo antigo\r\n");
    };

    // An error on the second row, after the first record was written.
    antigo();
    // Unit 12 is written before unit 13 throws, so a record is already in the partial file.
    // Neither it nor the older file remains.
    Leiaute leiaute = Unidades(*m);
    leiaute.valida = [](Escrita& e) {
        if (e.texto("UNIDADE") == "13") throw std::runtime_error("falha na linha");
    };
    EXPECT_THROW(m->Escreve(leiaute, &erros), std::runtime_error);
    EXPECT_FALSE(QFile::exists(nome));

    // A query the database rejects.
    antigo();
    leiaute = Unidades(*m);
    leiaute.sql = [] { return QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE"); };
    // A rejected query also removes the older file.
    EXPECT_THROW(m->Escreve(leiaute, &erros), platform::sql::DatabaseError);
    EXPECT_FALSE(QFile::exists(nome));

    // A row's failure that the writer handles leaves the file in place.
    leiaute = Unidades(*m);
    leiaute.valida = [](Escrita& e) {
        if (e.texto("UNIDADE") == "12") throw std::runtime_error("falha na linha");
    };
    QStringList falhas;
    // With falhaNaLinha, row 12's exception is handed to it and the run goes on. Only unit 13 is
    // written, so the file starts with six zeros and 0000000013.
    leiaute.falhaNaLinha = [&falhas](Escrita& e, const std::exception& x) {
        falhas << e.texto("UNIDADE") + ": " + QString::fromUtf8(x.what());
    };
    EXPECT_EQ(m->Escreve(leiaute, &erros), 1);
    EXPECT_EQ(falhas, QStringList{"12: falha na linha"});
    EXPECT_EQ(conteudo("UnidadeOrcamentaria.txt").left(16), "0000000000000013");
}

TEST_F(Escritor, AFileThatCannotBeRecreatedIsAnError) {
    struct Caso {
        const char* nome;
        QString caminho;
        QString mensagem;
    };
    // A folder in the file's place cannot be deleted like a file.
    ASSERT_TRUE(QDir().mkpath(saida.path() + "/pasta/000123032018UnidadeOrcamentaria.txt"));
    const std::vector<Caso> casos = {
        {"missing folder", saida.path() + "/nao-existe/000123032018",
         U("Não foi possível criar o arquivo")},
        {"old file not deletable", saida.path() + "/pasta/000123032018",
         U("Não foi possível apagar o arquivo")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m->CaminhoTXT = c.caminho;
        try {
            m->Escreve(Unidades(*m), &erros);
            ADD_FAILURE() << "no error";
        } catch (const sagres::ErroArquivo& e) {
            EXPECT_TRUE(e.mensagem().startsWith(c.mensagem)) << e.what();
        }
    }
}

// Two runs writing the same file never share its partial file, and a rename that fails says
// which step failed and the system's own reason.
TEST(ArquivoTextoParcial, EachRunWritesItsOwnPartialAndAFailedRenameSaysWhy) {
    QTemporaryDir dir;
    const QString nome = dir.filePath("000123032018Orcamento.txt");
    // Lists the partial files of this name: the final name, a dot, any text, then kSufixoParcial.
    const auto parciais = [&] {
        return QDir(dir.path())
            .entryList({"000123032018Orcamento.txt.*" + QString(sagres::kSufixoParcial)},
                       QDir::Files);
    };
    {
        sagres::ArquivoTexto a(nome);
        sagres::ArquivoTexto b(nome);
        a.grava("de A\r\n");
        b.grava("de B\r\n");
        // Each writer has its own partial file, so B's line never mixes into A's.
        EXPECT_EQ(parciais().size(), 2);
        // conclui renames A's partial to the final name, which then holds A's line alone.
        a.conclui();
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "de A\r\n");
        f.close();

        // A folder now stands under the final name.
        ASSERT_TRUE(QFile::remove(nome));
        ASSERT_TRUE(QDir().mkpath(nome + "/dentro"));
        try {
            b.conclui();
            ADD_FAILURE() << "no error";
        } catch (const sagres::ErroArquivo& e) {
            // B's partial stays after the failed rename. The message names it, the final name, and
            // the system's text for EISDIR.
            ASSERT_EQ(parciais().size(), 1);
            EXPECT_EQ(e.mensagem(),
                      U("Não foi possível gravar o arquivo \"%1\": não foi possível renomear "
                        "\"%2\" para \"%1\": %3")
                          .arg(nome, dir.filePath(parciais().front()),
                               platform::textoErroSistema(EISDIR)));
        }
    }
    // b's partial is gone once b is destroyed at the end of the block.
    EXPECT_TRUE(parciais().isEmpty());
}

}  // namespace
