// The SQL script runner and the template installation that orvik-mkdb builds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"
#include "support/DbFixture.h"

using namespace platform::sql;
using testsupport::DbTest;
using testsupport::TempInstallation;

// Lets gtest print a QString in a failed expectation as quoted text rather than as raw bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Opens the query and returns the first column of its current row as a 64-bit integer, for
// COUNT(*) and other single-value selects.
qlonglong scalar(Connection& c, const QString& sql) {
    Query q(&c);
    q.setSql(sql);
    q.open();
    return q.fieldValue(0).toLongLong();
}

}  // namespace

TEST(ScriptSplit, TerminatorsLiteralsCommentsAndSetTerm) {
    const QString script = QString::fromUtf8(
        "-- comentário; com ponto e vírgula\n"
        "CREATE TABLE A (X VARCHAR(10));\n"
        "INSERT INTO A VALUES ('a;b'); /* ; */ INSERT INTO A VALUES ('it''s;');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES (';');\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "INSERT INTO \"A\" VALUES ('fim')");
    // Comments, semicolons inside literals (the doubled quote included) and the block comment
    // between the two inserts never end a statement. SET TERM switches the terminator to ^ for the
    // procedure body and back, and its own lines are not statements. The last insert has no
    // terminator yet still counts, which gives six in all.
    const auto st = splitScript(script);
    ASSERT_EQ(st.size(), 6);
    EXPECT_EQ(st[0].text, "CREATE TABLE A (X VARCHAR(10))");
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].text, "INSERT INTO A VALUES ('a;b')");
    EXPECT_EQ(st[2].text, "INSERT INTO A VALUES ('it''s;')");
    // The terminator is cut off and the text trimmed, but semicolons inside the body are kept.
    EXPECT_EQ(st[3].text, "CREATE PROCEDURE P AS\nBEGIN\n  INSERT INTO A VALUES (';');\nEND");
    EXPECT_EQ(st[3].line, 5);
    EXPECT_EQ(st[4].text, "COMMIT");
    EXPECT_EQ(st[5].text, "INSERT INTO \"A\" VALUES ('fim')");
    EXPECT_EQ(st[5].line, 11);
}

TEST_F(DbTest, ScriptRunsDdlProceduresAndData) {
    ScriptRunner runner(db());
    runner.run(QString::fromUtf8(
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), V NUMERIC(15,2));\n"
        "CREATE SEQUENCE GEN_ITENS;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE GERA (N INTEGER) AS\n"
        "DECLARE I INTEGER = 0;\n"
        "BEGIN\n  WHILE (I < :N) DO BEGIN\n"
        "    I = I + 1;\n    INSERT INTO ITENS VALUES (NEXT VALUE FOR GEN_ITENS, 'GERADO', :I * "
        "0.01);\n"
        "  END\nEND^\n"
        "SET TERM ; ^\n"
        "EXECUTE PROCEDURE GERA(10);\n"
        "INSERT INTO ITENS VALUES (100, 'AÇÃO; COM PONTO', 0.3);\n"));
    // After a successful run no transaction is left open.
    EXPECT_FALSE(db().inTransaction());
    // GERA(10) inserts ten rows, and the insert of id 100 adds one more.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM ITENS"), 11);
    Query q(&db());
    q.setSql("SELECT NOME, V FROM ITENS WHERE ID = 100");
    q.open();
    EXPECT_EQ(q.fieldByName("NOME").asString(), QString::fromUtf8("AÇÃO; COM PONTO"));
    EXPECT_EQ(q.fieldByName("V").asMoney(), Money::parse("0.30"));
    q.setSql("SELECT SUM(V) FROM ITENS WHERE ID < 100");
    q.open();
    EXPECT_EQ(q.fieldValue(0).value<Money>(), Money::parse("0.55"));
}

TEST_F(DbTest, ScriptErrorNamesTheLineAndRollsBackTheData) {
    ScriptRunner runner(db());
    try {
        runner.run(
            "INSERT INTO TABEMPGRUPO VALUES (50, 'NOVO');\n"
            "\n"
            "INSERT INTO TABELA_INEXISTENTE VALUES (1);\n",
            "teste.sql");
        // Reached only if the run throws nothing.
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.statusCode(), 335544569);
        EXPECT_TRUE(e.message().contains("teste.sql, line 3")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("TABELA_INEXISTENTE"));
    }
    EXPECT_FALSE(db().inTransaction());
    // The first insert succeeded, but the failure undoes it too, so group 50 is absent.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPGRUPO WHERE GRUPO = 50"), 0);
}

TEST_F(DbTest, TemplateInstallationLayoutAndDemoData) {
    TempInstallation& i = installation();
    // One entity database for each of the two years, plus the PCASP database, must exist.
    EXPECT_TRUE(QFile::exists(i.entityDatabase(2018)));
    EXPECT_TRUE(QFile::exists(i.entityDatabase(2017)));
    EXPECT_TRUE(QFile::exists(i.pcaspDatabase()));
    EXPECT_TRUE(QDir(i.dataDir() + "RTM").exists());
    QFile ini(i.iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString iniText = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(iniText.contains("[ZENP]"));
    EXPECT_TRUE(iniText.contains("Ano=2018"));
    EXPECT_TRUE(iniText.contains("Caminho_Base_Dados=" + i.dataDir()));

    EXPECT_EQ(scalar(db(), "SELECT NROSCRIPT FROM VERSAO"), 10353);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM CADCLI"), 1);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO IN (1, 2)"), 2);
    // The previous year's database is a separate connection with its own CADCLI row.
    EXPECT_EQ(scalar(dbAnt(), "SELECT MEXER FROM CADCLI"), 2017);
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM RDB$DATABASE D JOIN RDB$CHARACTER_SETS C "
                     "ON C.RDB$CHARACTER_SET_NAME = D.RDB$CHARACTER_SET_NAME WHERE "
                     "C.RDB$CHARACTER_SET_ID = 53"),
              1);
    EXPECT_EQ(scalar(db(), "SELECT MON$SQL_DIALECT FROM MON$DATABASE"), 3);
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$OWNER_NAME = 'NQPMTVH3' AND "
                     "RDB$RELATION_NAME = 'CADCLI'"),
              1);
    // Called only to check that the PCASP database opens.
    pcasp();  // opens
}

TEST(Mkdb, OptionsNoDemoAndScriptNumber) {
    // The tool is looked up in the build tree, and the test is skipped when it was not built.
    const QString tool = QString::fromUtf8(ORVIK_BINARY_DIR) + "/db/orvik-mkdb";
    if (!QFile::exists(tool)) GTEST_SKIP() << "orvik-mkdb not built";
    QTemporaryDir dir;
    const QString source = dir.path() + "/db";
    // A small source tree: one schema file and a volume file multiplied by --scale.
    QDir().mkpath(source + "/schema/zenp");
    QDir().mkpath(source + "/demo/zenp2018");
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(source + "/schema/zenp/000-base.sql",
          "CREATE TABLE VERSAO (NROSCRIPT INTEGER);\nCREATE TABLE LANC (ID INTEGER NOT NULL "
          "PRIMARY KEY);\n");
    write(source + "/demo/zenp2018/000-base.sql", "INSERT INTO VERSAO VALUES (10353);\n");
    // With --scale 3 the test expects this file's two inserts to run three times, giving six LANC
    // rows with distinct ids through :SCALE_I.
    write(source + "/demo/zenp2018/010-lanc.scale.sql",
          "INSERT INTO LANC VALUES (:SCALE_I * 10 + 1);\nINSERT INTO LANC VALUES (:SCALE_I * 10 + "
          "2);\n");
    const QString out = dir.path() + "/inst";
    QProcess p;
    p.start(tool, {"--out", out, "--source", source, "--scale", "3", "--nroscript", "10352"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    auto c = TempInstallation::connectionTo(out + "/ZENP_8/ARQ2018/ZENP2018.FDB");
    EXPECT_EQ(scalar(*c, "SELECT COUNT(*) FROM LANC"), 6);
    // --nroscript replaces the 10353 that the demo script inserts.
    EXPECT_EQ(scalar(*c, "SELECT NROSCRIPT FROM VERSAO"), 10352);
    c->close();
    auto ant = TempInstallation::connectionTo(out + "/ZENP_8/ARQ2017/ZENP2017.FDB");
    EXPECT_EQ(scalar(*ant, "SELECT COUNT(*) FROM VERSAO"),
              1);  // no demo of its own: the override inserts a row
    EXPECT_TRUE(QFile::exists(out + "/ZENP_8/TABDEF/TCE_PCASP.FDB"));
    EXPECT_TRUE(QFile::exists(out + "/programa/ZENP.INI"));

    // Rebuilding into the same folder with --no-demo runs only the schema, so both tables come
    // back empty rather than keeping the earlier rows.
    p.start(tool, {"--out", out, "--source", source, "--no-demo"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    c = TempInstallation::connectionTo(out + "/ZENP_8/ARQ2018/ZENP2018.FDB");
    EXPECT_EQ(scalar(*c, "SELECT COUNT(*) FROM LANC"), 0);
    EXPECT_EQ(scalar(*c, "SELECT COUNT(*) FROM VERSAO"), 0);

    // A broken script makes the tool fail with the script's name.
    write(source + "/demo/zenp2018/020-erro.sql", "INSERT INTO NAO_EXISTE VALUES (1);\n");
    // A demo script that fails makes the whole build exit non-zero, with the script's file name on
    // standard error.
    p.start(tool, {"--out", out, "--source", source});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("020-erro.sql"));
}
