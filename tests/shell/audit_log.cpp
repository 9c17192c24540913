/*
 * Tests the audit logger TdmNewLog against a fresh copy of the demo database, reading back the
 * LOG_DB rows it writes in ID order. Log turns a record delta, field definitions with optional old
 * and new values, into a text made of a key line, a section header and one line per field, shaped
 * by whether the update is an insert, a modify or a delete. Login, logout and SQL entries write
 * fixed or passed-in texts. SetUp binds the logger to the test connection, and each row is checked
 * for user, action word, table, text, a null SQL column and the running executable's path, name
 * and version.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include "orvik_version.h"
#include "platform/System.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "shell/uDm_Base.h"
#include "shell/uDm_Log.h"
#include "support/DbFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Money;
using platform::sql::UpdateKind;
using platform::sql::Value;
using shell::CampoDelta;
using shell::DeltaRegistro;
using shell::TAcao;
using shell::TdmNewLog;

namespace {

// Decodes a UTF-8 literal explicitly, for the accented texts compared below.
QString U8(const char* s) { return QString::fromUtf8(s); }

// A field definition with only name and type set; the other members keep their defaults.
FieldDef Campo(const QString& nome, FieldType tipo) {
    FieldDef f;
    f.name = nome;
    f.type = tipo;
    return f;
}

// A field with both values; std::nullopt leaves a side unassigned.
CampoDelta D(const QString& nome, FieldType tipo, std::optional<Value> antigo,
             std::optional<Value> novo) {
    // An empty optional means that side was never assigned, which the logger treats differently
    // from Nulo, an assigned null value.
    return CampoDelta{Campo(nome, tipo), std::move(antigo), std::move(novo)};
}

// An assigned null value, in contrast to a side left as std::nullopt.
const Value Nulo{};

struct LinhaLog {
    QString usuario, acao, tabela, log, caminho, nome, versao;
    // Kept apart from the text so a test can tell a null column from an empty one.
    bool tabelaNula = false, sqlNulo = false;
};

// The audit logger bound to a fresh copy of the demo entity database.
class Auditoria : public testsupport::DbTest {
protected:
    TdmNewLog log;

    void SetUp() override {
        DbTest::SetUp();
        // Binds after DbTest::SetUp has opened the fresh database; an unbound logger cannot write
        // entries, as the log-out test shows.
        log.setConexaoProjeto(&db());
    }

    // Reads every log row ordered by ID; the tests rely on that order matching the order of the
    // calls.
    std::vector<LinhaLog> linhas() {
        platform::sql::Query q(&db());
        q.setSql(
            "SELECT USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ FROM LOG_DB "
            "ORDER BY ID");
        q.open();
        std::vector<LinhaLog> r;
        for (q.first(); !q.eof(); q.next()) {
            LinhaLog l;
            l.usuario = q.fieldByName("USUARIO").asString();
            l.acao = q.fieldByName("ACAO").asString();
            l.tabela = q.fieldByName("TABELA").asString();
            l.tabelaNula = q.fieldByName("TABELA").isNull();
            l.log = q.fieldByName("LOG").asString();
            l.sqlNulo = q.fieldByName("SQL").isNull();
            l.caminho = q.fieldByName("CAMINHOARQ").asString();
            l.nome = q.fieldByName("NOMEARQ").asString();
            l.versao = q.fieldByName("VERSAOARQ").asString();
            r.push_back(l);
        }
        return r;
    }
    LinhaLog unica() {
        auto r = linhas();
        EXPECT_EQ(r.size(), 1u);
        // Returns an empty row after the count check fails, so the caller's comparisons fail
        // instead of reading an empty vector.
        return r.empty() ? LinhaLog{} : r.front();
    }
};

TEST_F(Auditoria, InsertionWritesNewKeyHeaderAndEveryFilledFieldWithItsValueText) {
    // 2 spaces, 30 A's, 10 B's and 2 spaces: the stored user must be trimmed to 40 characters and
    // then cut to the first 30, leaving only the A's.
    const QString usuario40 = "  " + QString(30, 'A') + "BBBBBBBBBB  ";
    const DeltaRegistro delta{
        D("CODIGO", FieldType::Integer, std::nullopt, Value(qlonglong(7))),
        D("NOME", FieldType::String, std::nullopt, U8("José D'Ávila")),
        D("CPF", FieldType::String, std::nullopt, Nulo),         // null: left out
        D("EMAIL", FieldType::String, std::nullopt, QString()),  // empty: left out
        D("VALOR", FieldType::Float, std::nullopt, 1234.5),
        D("GRANDE", FieldType::Float, std::nullopt, 1234567.891),
        D("SALDO", FieldType::Money, std::nullopt, Value::fromValue(Money::fromDouble(-0.5))),
        D("DATA", FieldType::Date, std::nullopt, QDate(2018, 3, 5)),
        D("HORA", FieldType::Time, std::nullopt, QTime(14, 5, 9)),
        D("QUANDO", FieldType::DateTime, std::nullopt, QDateTime(QDate(2018, 3, 5), QTime(8, 0))),
        D("ATIVO", FieldType::Boolean, std::nullopt, true),
        D("OBS", FieldType::Memo, std::nullopt, U8("linha 1\r\nlinha 2")),
    };
    // Lower-case table name; TABELA is expected upper-cased.
    log.Log(usuario40, "maldo_agentepolitico", delta, UpdateKind::Insert);

    const LinhaLog l = unica();
    EXPECT_EQ(l.usuario, QString(30, 'A'));
    EXPECT_EQ(l.acao, "INCLUIU");
    EXPECT_EQ(l.tabela, "MALDO_AGENTEPOLITICO");
    // Key line, blank line, header, blank line, then NAME=value for each filled field, each line
    // ended by CRLF. Float and money values get at least two decimals (1234.5 gives 1234.50, -0.5
    // gives -0.50) but keep more when present (1234567.891), dates are dd/MM/yyyy, a boolean is
    // True, and memo text is written as is, its CRLF included.
    EXPECT_EQ(l.log, U8(" -> New PK: CODIGO=7\r\n"
                        "\r\n"
                        "---[ Registro Incluído ]---\r\n"
                        "\r\n"
                        "CODIGO=7\r\n"
                        "NOME=José D'Ávila\r\n"
                        "VALOR=1234.50\r\n"
                        "GRANDE=1234567.891\r\n"
                        "SALDO=-0.50\r\n"
                        "DATA=05/03/2018\r\n"
                        "HORA=14:05:09\r\n"
                        "QUANDO=05/03/2018 08:00:00\r\n"
                        "ATIVO=True\r\n"
                        "OBS=linha 1\r\nlinha 2\r\n"));
    EXPECT_TRUE(l.sqlNulo);
    const QString exe = QCoreApplication::applicationFilePath();
    // The row also records the running executable's full path and file name, and the build version
    // with a fourth part of .0.
    EXPECT_EQ(l.caminho, exe);
    EXPECT_EQ(l.nome, QFileInfo(exe).fileName());
    EXPECT_EQ(l.versao, QString(ORVIK_VERSION) + ".0");
}

TEST_F(Auditoria, ModificationListsChangedFieldsOnly) {
    // Run once with the key unchanged and once with it changed; only the changed case adds a New
    // PK part and a CODIGO line.
    struct Caso {
        const char* nome;
        std::optional<Value> novoCodigo;
        QString linhaChave;
    } casos[] = {
        {"key kept", std::nullopt, "Old PK: CODIGO=7"},
        {"key changed", Value(qlonglong(8)), "Old PK: CODIGO=7 -> New PK: CODIGO=8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the log table so each case checks a single row.
        db().execute("DELETE FROM LOG_DB");
        // A field whose new side is unassigned is not listed; a new side that is null or an empty
        // string is written as Apagou, and a null old side as Em branco.
        const DeltaRegistro delta{
            D("CODIGO", FieldType::Integer, Value(qlonglong(7)), c.novoCodigo),
            D("NOME", FieldType::String, U8("Ana"), U8("Ana Lúcia")),
            D("UF", FieldType::String, QString("PE"), std::nullopt),  // untouched
            D("EMAIL", FieldType::String, QString("ana@x.br"), Nulo),
            D("RG", FieldType::String, QString("123"), QString()),
            D("CPF", FieldType::String, Nulo, QString("52998224725")),
            D("VALOR", FieldType::Float, 10.0, 1234.5),
        };
        log.Log("usuario", "MALDO_AGENTEPOLITICO", delta, UpdateKind::Modify);
        const LinhaLog l = unica();
        EXPECT_EQ(l.acao, "ALTEROU");
        EXPECT_EQ(l.tabela, "MALDO_AGENTEPOLITICO");
        QString esperado = c.linhaChave + U8("\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n");
        // The key field appears among the changes only when its new value differs, and then as the
        // first line.
        if (c.novoCodigo) esperado += "CODIGO -> Old=7 -> New=8\r\n";
        esperado +=
            U8("NOME -> Old=Ana -> New=Ana Lúcia\r\n"
               "EMAIL -> Old=ana@x.br -> New=Apagou\r\n"
               "RG -> Old=123 -> New=Apagou\r\n"
               "CPF -> Old=Em branco -> New=52998224725\r\n"
               "VALOR -> Old=10.00 -> New=1234.50\r\n");
        EXPECT_EQ(l.log, esperado);
    }
}

TEST_F(Auditoria, DeletionWritesOldKeyAndOldValues) {
    // Only old values are used; the null CPF is left out, as nulls are on insertion.
    const DeltaRegistro delta{
        D("CODIGO", FieldType::Integer, Value(qlonglong(7)), std::nullopt),
        D("NOME", FieldType::String, U8("João"), std::nullopt),
        D("CPF", FieldType::String, Nulo, std::nullopt),
        D("DATA", FieldType::Date, QDate(2018, 12, 31), std::nullopt),
    };
    log.Log("usuario", "MALDO_AGENTEPOLITICO", delta, UpdateKind::Delete);
    const LinhaLog l = unica();
    EXPECT_EQ(l.acao, "EXCLUIU");
    EXPECT_EQ(l.log, U8("Old PK: CODIGO=7\r\n\r\n---[ Registro Excluído ]---\r\n\r\n"
                        "CODIGO=7\r\nNOME=João\r\nDATA=31/12/2018\r\n"));
}

TEST_F(Auditoria, KeyLineNamesEveryKeyColumn) {
    const DeltaRegistro delta{
        D("MODULO", FieldType::String, QString("ORVIK"), std::nullopt),
        D("PARAMETRO", FieldType::String, QString("COR"), std::nullopt),
        D("VALOR", FieldType::String, QString("1"), QString("2")),
    };
    log.Log("usuario", "config_zenp", delta, UpdateKind::Modify);
    // With two key columns, the key line names both in field order, separated by a space.
    EXPECT_TRUE(unica().log.startsWith("Old PK: MODULO=ORVIK PARAMETRO=COR\r\n"));
}

TEST_F(Auditoria, TableWithoutPrimaryKeyStillWritesItsRow) {
    // When the table has no primary key or does not exist, the key line is replaced by a fixed
    // error text and the rest of the entry is written as usual.
    const DeltaRegistro delta{D("TPREGIME", FieldType::Integer, std::nullopt, Value(1))};
    const QString erro = U8("Tabela não existe... Erro no processo de LOG");
    log.Log("usuario", "ORVIK_CPP", delta, UpdateKind::Insert);           // no key
    log.Log("usuario", "TABELA_INEXISTENTE", delta, UpdateKind::Insert);  // no table
    const auto r = linhas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tabela, "ORVIK_CPP");
    EXPECT_EQ(r[1].tabela, "TABELA_INEXISTENTE");
    for (const LinhaLog& l : r) {
        EXPECT_EQ(l.acao, "INCLUIU");
        EXPECT_EQ(l.log, erro + U8("\r\n\r\n---[ Registro Incluído ]---\r\n\r\nTPREGIME=1\r\n"));
    }
}

TEST_F(Auditoria, LoginEntriesDescribeTheMachineAndEndWithAnEmptyLine) {
    // Built from the same platform helpers the logger uses, so the expected text matches on any
    // machine.
    const QString maquina = U8("Computador utilizado: ") + platform::computerName() + " (" +
                            platform::hostAddress() + U8(")\r\nUsuário do Windows: ") +
                            platform::userName() + "\r\n";
    log.Log_Login("maria");
    log.Log_Login_Erro("intruso");
    // This variant takes machine name, address and OS user from its arguments instead of asking
    // the platform.
    log.Log_Login_Completo("jose", "ESTACAO01", "10.0.0.7", "jose.silva");
    const auto r = linhas();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].usuario, "maria");
    EXPECT_EQ(r[0].acao, "ENTROU");
    // Each login entry ends with an extra CRLF, an empty line after the machine text.
    EXPECT_EQ(r[0].log, maquina + "\r\n");
    EXPECT_EQ(r[1].acao, "ACESSO");
    EXPECT_EQ(r[1].log, maquina + U8("Tentativa de acesso com usuário 'intruso' não cadastrado ou "
                                     "senha inválida.\r\n\r\n"));
    EXPECT_EQ(r[2].acao, "ENTROU");
    EXPECT_EQ(r[2].log, U8("Computador utilizado: ESTACAO01 (10.0.0.7)\r\n"
                           "Usuário do Windows: jose.silva\r\n\r\n"));
    for (const LinhaLog& l : r) {
        EXPECT_TRUE(l.tabelaNula);
        EXPECT_TRUE(l.sqlNulo);
    }
}

TEST_F(Auditoria, LogoutWritesAnEmptyTextAndNeverFails) {
    log.Log_Logout("maria");
    const LinhaLog l = unica();
    EXPECT_EQ(l.acao, "SAIU");
    // A log-out writes an empty text.
    EXPECT_EQ(l.log, "");
    EXPECT_TRUE(l.tabelaNula);

    // No LOG_DB on the reference database: a log-out swallows the error,
    // other entries report it.
    TdmNewLog semTabela;
    semTabela.setConexaoProjeto(&pcasp());
    EXPECT_NO_THROW(semTabela.Log_Logout("maria"));
    // The same missing table makes Log_SQL throw a DatabaseError.
    EXPECT_THROW(semTabela.Log_SQL("maria", "x", TAcao::acMsg), platform::sql::DatabaseError);
    // The start-up logger is never bound.
    TdmNewLog solto;
    EXPECT_NO_THROW(solto.Log_Logout("maria"));
    // Without a connection, a log-out still returns quietly while a login throws.
    EXPECT_ANY_THROW(solto.Log_Login("maria"));
}

TEST_F(Auditoria, SqlEntryWritesTheActionWordAndTheTextUnchanged) {
    const std::pair<TAcao, const char*> acoes[] = {
        {TAcao::acIncluiu, "INCLUIU"}, {TAcao::acAlterou, "ALTEROU"},
        {TAcao::acExcluiu, "EXCLUIU"}, {TAcao::acExecutou, "EXECUTOU"},
        {TAcao::acEntrou, "ENTROU"},   {TAcao::acSaiu, "SAIU"},
        {TAcao::acSQL, "SQL"},         {TAcao::acErro, "ERRO"},
        {TAcao::acMsg, "MSG"},         {TAcao::acLayout, "LAYOUT"},
    };
    // The text has a newline, a quote, accented letters and trailing spaces; all must come back
    // unchanged.
    const QString texto = U8("UPDATE X SET NOME = 'Conceição'\nWHERE 1=1;  ");
    // The padded user '  ana  ' is expected back trimmed.
    for (const auto& [acao, palavra] : acoes) log.Log_SQL("  ana  ", texto, acao);
    const auto r = linhas();
    ASSERT_EQ(r.size(), std::size(acoes));
    for (size_t i = 0; i < r.size(); ++i) {
        // Rows come back in call order, so row i carries the word paired with acoes[i].
        EXPECT_EQ(r[i].acao, acoes[i].second);
        EXPECT_EQ(r[i].usuario, "ana");
        EXPECT_EQ(r[i].log, texto);
        EXPECT_TRUE(r[i].tabelaNula);
    }
}

TEST_F(Auditoria, RowsBelongToTheCallersTransaction) {
    db().startTransaction();
    // The row is written on the caller's connection inside its open transaction, so the rollback
    // removes it and only the committed one remains.
    log.Log_SQL("ana", "desfeito", TAcao::acMsg);
    db().rollback();
    db().startTransaction();
    log.Log_SQL("ana", "gravado", TAcao::acMsg);
    db().commit();
    const LinhaLog l = unica();
    EXPECT_EQ(l.log, "gravado");
}

// Writing amounts into the log leaves the program's number format alone:
// amounts formatted afterwards keep the Brazilian separators.
TEST_F(Auditoria, NumberFormatOfTheProgramStaysAsItWas) {
    // Saved so the default locale can be restored at the end for later tests.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Formatted before logging, to compare with the same call afterwards.
    const QString valorAntes = shell::TdmBase::FormataComMascara("0.00", 1234.5);
    log.Log("ana", "MALDO_AGENTEPOLITICO",
            {D("CODIGO", FieldType::Integer, std::nullopt, Value(qlonglong(1))),
             D("VALOR", FieldType::Float, std::nullopt, 9876.5)},
            UpdateKind::Insert);
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().groupSeparator(), ".");
    EXPECT_EQ(shell::TdmBase::FormataComMascara("0.00", 1234.5), valorAntes);
    EXPECT_EQ(valorAntes, "1.234,50");
    // Inside the log the amount uses a dot and no group separator, whatever the program's locale.
    EXPECT_TRUE(unica().log.contains("VALOR=9876.50\r\n"));
    QLocale::setDefault(antes);
}

}  // namespace
