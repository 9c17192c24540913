// Connections, queries, parameters, errors and exact money on the embedded
// Firebird engine, against fresh copies of the template databases.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/ExactAmount.h"
#include "platform/sql/Money.h"
#include "platform/sql/Query.h"
#include "platform/text/Windows1252.h"
#include "support/DbFixture.h"

using namespace platform::sql;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
using testsupport::DbTest;
using testsupport::TempInstallation;

namespace {

constexpr long kDsqlError = 335544569;  // isc_dsql_error

Value money(const char* text) { return Value::fromValue(Money::parse(text)); }

// Runs `work` on a thread of its own (errno belongs to a thread) and waits at
// most `limit` for it. A call that never returns cannot be abandoned: the
// engine spins in it holding its machine-wide lock, so the program ends at
// once, failed.
void runWithin(std::chrono::seconds limit, const std::function<void()>& work) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "the database call did not return within " << limit.count() << " s";
        std::fflush(stdout);
        std::_Exit(1);
    }
    worker.join();
    finished.get();
}

}  // namespace

TEST(Money, ExactArithmeticAndText) {
    EXPECT_EQ(Money::parse("0.10") + Money::parse("0.10") + Money::parse("0.10"),
              Money::parse("0.30"));
    EXPECT_EQ(Money::parse("1234567890123.45").toString(2), "1234567890123.45");
    EXPECT_EQ(Money::parse("-0,10").toString(2, ','), "-0,10");
    EXPECT_EQ(Money::parse("1234.5").toString(2, ','), "1234,50");
    EXPECT_EQ(Money::parse("2.345").rounded(2), Money::parse("2.35"));
    EXPECT_EQ(Money::parse("-2.345").rounded(2), Money::parse("-2.35"));
    EXPECT_EQ(Money::fromScaled(12345, -2), Money::parse("123.45"));
    EXPECT_EQ(Money::fromScaled(-1234567, -6), Money::parse("-1.2346"));
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), Money::parse("0.3"));
    for (const char* bad : {"", "abc", "1.234,56", "1.23456", "--1", "1e5", "10000000000000000x"})
        try {
            Money::parse(bad);
            ADD_FAILURE() << bad << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidMoney) << bad;
        }
    // The ends of the range are read; an amount past them is told as one beyond the range.
    EXPECT_EQ(Money::parse("922337203685477.5807").units(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Money::parse("-922337203685477.5808").units(), std::numeric_limits<int64_t>::min());
    for (const char* alem : {"922337203685477.5808", "-922337203685477.5809", "1000000000000000.00",
                             "-99999999999999999999999,9"})
        try {
            Money::parse(alem);
            ADD_FAILURE() << alem << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::MoneyOutOfRange) << alem;
            EXPECT_EQ(e.subject(), alem);
        }
}

// Amounts read at every scale the database uses: up to the last one Money holds exactly, and
// one past it refused as fromDouble refuses it, never wrapped round to another amount.
TEST(Money, ScaledAmountsBeyondTheRangeAreRefused) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (const auto& [scale, factor] : {std::pair{0, 10000}, {-1, 1000}, {-2, 100}, {-3, 10}}) {
        const int64_t last = kMax / factor;  // the largest value that fits at this scale
        EXPECT_EQ(Money::fromScaled(last, scale).units(), last * factor) << scale;
        EXPECT_EQ(Money::fromScaled(-last, scale).units(), -last * factor) << scale;
        EXPECT_THROW(Money::fromScaled(last + 1, scale), ConversionError) << scale;
        EXPECT_THROW(Money::fromScaled(-last - 1, scale), ConversionError) << scale;
    }
    // Four decimals and more: every stored value fits.
    EXPECT_EQ(Money::fromScaled(kMax, -4).units(), kMax);
    EXPECT_EQ(Money::fromScaled(kMin, -4).units(), kMin);
    EXPECT_EQ(Money::fromScaled(kMax, -6).units(), kMax / 100);
    // 1e15 in a NUMERIC(18,2) column: refused, with the amount in the message.
    try {
        Money::fromScaled(100000000000000000LL, -2);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'1000000000000000.00' is out of the range of a money value");
    }
    EXPECT_THROW(valueToMoney(Value(qlonglong(kMax))), ConversionError);
}

// At the top and the bottom of the range no amount turns into one of the other sign: the text
// of a rounding is always written, and a rounding, a sum or a product beyond the range is
// refused.
TEST(Money, NoSignFlipsAtTheEndsOfTheRange) {
    const Money topo = Money::fromUnits(std::numeric_limits<int64_t>::max());
    const Money fundo = Money::fromUnits(std::numeric_limits<int64_t>::min());
    const Money pedido = Money::fromScaled(92233720368547757LL, -2);  // 922337203685477.57
    const struct {
        Money valor;
        int casas;
        const char* texto;
        bool arredondado;  // rounded(casas) stays in the range
    } casos[] = {
        {pedido, 0, "922337203685478", false},     {pedido, 1, "922337203685477.6", false},
        {pedido, 2, "922337203685477.57", true},   {topo, 0, "922337203685478", false},
        {topo, 2, "922337203685477.58", true},     {topo, 4, "922337203685477.5807", true},
        {-topo, 1, "-922337203685477.6", false},   {fundo, 0, "-922337203685478", false},
        {fundo, 3, "-922337203685477.581", false}, {fundo, 4, "-922337203685477.5808", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.valor.toString(c.casas), c.texto) << c.texto;
        if (c.arredondado) {
            EXPECT_EQ(c.valor.rounded(c.casas).toString(c.casas), c.texto);
        } else {
            EXPECT_THROW(c.valor.rounded(c.casas), ConversionError) << c.texto;
        }
    }
    const Money centesimo = Money::fromUnits(1);
    EXPECT_EQ((topo - centesimo) + centesimo, topo);
    EXPECT_EQ((fundo + centesimo) - centesimo, fundo);
    EXPECT_THROW(topo + centesimo, ConversionError);
    EXPECT_THROW(fundo - centesimo, ConversionError);
    EXPECT_THROW(centesimo - fundo, ConversionError);
    EXPECT_THROW(-fundo, ConversionError);
    EXPECT_THROW(topo * 2, ConversionError);
    EXPECT_THROW(fundo * -1, ConversionError);
    // A compound assignment beyond the range leaves its left operand as it was.
    const Money novecentos = Money::fromInteger(900000000000000);  // 9e14
    const struct {
        const char* nome;
        Money operando;
        void (*operacao)(Money&, Money);
        Money outro;
    } compostas[] = {
        {"topo += 0,0001", topo, [](Money& m, Money o) { m += o; }, centesimo},
        {"topo -= -0,0001", topo, [](Money& m, Money o) { m -= o; }, -centesimo},
        {"fundo -= 0,0001", fundo, [](Money& m, Money o) { m -= o; }, centesimo},
        {"fundo += -0,0001", fundo, [](Money& m, Money o) { m += o; }, -centesimo},
        {"9e14 += 9e14", novecentos, [](Money& m, Money o) { m += o; }, novecentos},
        {"-9e14 -= 9e14", -novecentos, [](Money& m, Money o) { m -= o; }, novecentos},
        {"0,0001 -= fundo", centesimo, [](Money& m, Money o) { m -= o; }, fundo},
    };
    for (const auto& c : compostas) {
        Money m = c.operando;
        try {
            c.operacao(m, c.outro);
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::MoneyOverflow) << c.nome;
        }
        EXPECT_EQ(m, c.operando) << c.nome;
    }
    EXPECT_EQ(Money::fromInteger(922337203685477).toString(0), "922337203685477");
    // A floating amount is taken over the whole range, up to its last representable values.
    EXPECT_EQ(Money::fromDouble(921000000000000.0), Money::fromInteger(921000000000000));
    EXPECT_EQ(Money::fromDouble(-922000000000000.0), Money::fromInteger(-922000000000000));
    EXPECT_THROW(Money::fromDouble(922337203685477.625), ConversionError);
    EXPECT_THROW(Money::fromDouble(-922337203685478.0), ConversionError);
    EXPECT_THROW(Money::fromInteger(922337203685478), ConversionError);
    EXPECT_THROW(Money::fromInteger(-922337203685478), ConversionError);
}

// An amount kept beyond Money's range: read from each form the layer gives, summed without
// wrapping, and handed back as Money only where it fits.
TEST(ExactAmount, ReadsEveryFormAndTellsWhatMoneyCannotHold) {
    const struct {
        const char* nome;
        Value valor;
        const char* texto;  // exact, four decimals
        bool cabe;          // within Money's range
    } casos[] = {
        {"nulo", Value(), "0.0000", true},
        {"Money", money("-12.34"), "-12.3400", true},
        {"inteiro", Value(qlonglong(7)), "7.0000", true},
        {"texto exato", Value("1844674407383300.83"), "1844674407383300.8300", false},
        {"texto negativo com vírgula", Value("-1000000000000000,5"), "-1000000000000000.5000",
         false},
        {"topo", Value("922337203685477.5807"), "922337203685477.5807", true},
        {"topo + 0,0001", Value("922337203685477.5808"), "922337203685477.5808", false},
        {"fundo", Value("-922337203685477.5808"), "-922337203685477.5808", true},
        {"double", Value(2.675), "2.6750", true},
    };
    for (const auto& c : casos) {
        const ExactAmount a = ExactAmount::of(c.valor);
        EXPECT_EQ(a.toString(), c.texto) << c.nome;
        EXPECT_EQ(a.toMoney().has_value(), c.cabe) << c.nome;
        if (c.cabe) {
            EXPECT_EQ(a.value().value<Money>().toString(4), c.texto) << c.nome;
        } else {
            EXPECT_EQ(a.value().toString(), c.texto) << c.nome;
            try {
                a.money();
                ADD_FAILURE() << c.nome << ": no error";
            } catch (const ConversionError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::MoneyOutOfRange) << c.nome;
            }
        }
    }
    // Two amounts within the range whose sum is not: exact, never wrapped, and back in range
    // once the difference is taken.
    const ExactAmount quinhentos = ExactAmount::of(Value("500000000000000.00"));
    EXPECT_EQ((quinhentos + quinhentos).toString(2), "1000000000000000.00");
    EXPECT_FALSE((quinhentos + quinhentos).toMoney());
    EXPECT_EQ((quinhentos + quinhentos - quinhentos).toMoney(),
              Money::fromInteger(500000000000000));
    EXPECT_EQ(ExactAmount::of(Value(qlonglong(-12))).toString(0), "-12");
    for (const char* ruim : {"abc", "1.23456", "", "1e15", "--1"})
        EXPECT_THROW(ExactAmount::of(Value(ruim)), ConversionError) << ruim;
}

TEST(Values, ConversionsAndErrors) {
    EXPECT_EQ(valueToInteger(Value("42")), 42);
    EXPECT_EQ(valueToInteger(Value()), 0);
    EXPECT_EQ(valueToString(Value()), "");
    EXPECT_EQ(valueToString(money("10.5")), "10.50");
    EXPECT_EQ(valueToDate(Value("31/01/2018")), QDate(2018, 1, 31));
    EXPECT_EQ(valueToDate(Value("31.01.2018")), QDate(2018, 1, 31));
    EXPECT_DOUBLE_EQ(valueToFloat(Value("1,5")), 1.5);
    try {
        valueToInteger(Value("abc"));
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_TRUE(e.message().contains("'abc'"));
    }
}

TEST_F(DbTest, ReadsTheDemoEntityWithAccentsAndCharBlanks) {
    Query q(&db());
    q.setSql("SELECT MEXER, EST, CLNT1, EMPRESA FROM CADCLI");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("mexer").asInteger(), 2018);
    EXPECT_EQ(q.fieldByName("EST").asString(), "PE");
    EXPECT_EQ(q.fieldByName("clnt1").asString(),
              QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(q.fieldDef(q.fieldIndex("CLNT1")).size, 60);
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.fieldByName("NAO_EXISTE"), DatasetError);

    // CHAR keeps its trailing blanks; VARCHAR does not get any.
    q.setSql("SELECT CAST('AB' AS CHAR(5)) AS C, CAST('AB' AS VARCHAR(5)) AS V FROM RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.fieldByName("C").asString(), "AB   ");
    EXPECT_EQ(q.fieldByName("V").asString(), "AB");
}

TEST_F(DbTest, FailingStatementRaisesDatabaseErrorWithFirebirdText) {
    Query q(&db());
    q.setSql("SELECT NAO_EXISTE FROM CADCLI");
    try {
        q.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.statusCode(), kDsqlError);
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_TRUE(e.message().contains("Column unknown")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("NAO_EXISTE"));
        EXPECT_EQ(e.database(), installation().entityDatabase());
    }
    EXPECT_FALSE(q.active());
    // The connection is still usable afterwards.
    EXPECT_EQ(db().execute("UPDATE VERSAO SET NROSCRIPT = NROSCRIPT"), 1);
    try {
        db().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'DUPLICADA')");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("PK_TABEMPRESA")) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -803);
    }
}

TEST_F(DbTest, NamedParametersRepeatedAndIgnoredInLiteralsAndComments) {
    Query q(&db());
    q.setSql(
        "SELECT EMPRESA, ':NAO' AS LITERAL FROM TABEMPRESA -- :NEM_AQUI\n"
        "WHERE EMPRESA >= :E /* :NEM_ESTE */ AND EMPRESA < :E + 2 AND NOME <> :nome ORDER BY "
        "EMPRESA");
    EXPECT_EQ(q.paramNames(), QStringList({"E", "NOME"}));
    q.setParam("e", 2);
    q.setParam("NOME", QString::fromUtf8("CÂMARA"));
    q.open();
    QList<qlonglong> got;
    for (; !q.eof(); q.next()) got << q.fieldByName("EMPRESA").asInteger();
    EXPECT_EQ(got, QList<qlonglong>({2, 3}));
    EXPECT_THROW(q.setParam("OUTRO", 1), DatasetError);

    // Accented text goes in and comes out intact through WIN1252.
    q.setSql("UPDATE TABEMPRESA SET NOME = :N WHERE EMPRESA = :E");
    q.setParam("N", QString::fromUtf8("AÇÃO SOCIAL ÀÉÎÕÜ"));
    q.setParam("E", 2);
    EXPECT_EQ(q.exec(), 1);
    q.setSql("SELECT NOME FROM TABEMPRESA WHERE NOME = :N");
    q.setParam("N", QString::fromUtf8("AÇÃO SOCIAL ÀÉÎÕÜ"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("NOME").asString(), QString::fromUtf8("AÇÃO SOCIAL ÀÉÎÕÜ"));

    // An unset parameter is NULL.
    q.setSql("SELECT COUNT(*) FROM TABEMPRESA WHERE :X IS NULL");
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 3);
}

// A lookup run once per row sets the same text again with other values: the statement
// is prepared once and every run sees its own values; another text is prepared anew.
TEST_F(DbTest, SameTextAgainKeepsTheStatementPrepared) {
    QStringList preparados;
    db().onPrepare = [&](const QString& sql) { preparados << sql; };
    const QString busca = "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E";
    Query q(&db());
    QStringList nomes;
    for (int e : {1, 2, 3, 9}) {
        q.setSql(busca);
        EXPECT_TRUE(q.param("E").isNull());  // the parameters are cleared all the same
        q.setParam("E", e);
        q.open();
        nomes << (q.eof() ? QString("-") : q.fieldValue(0).toString().left(6));
        q.close();
    }
    EXPECT_EQ(nomes, QStringList({"PREFEI", "CÂMARA", "FUNDO ", "-"}));
    q.setSql("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA <> :E");
    q.setParam("E", 1);
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 2);
    q.close();
    q.setSql(busca);
    q.setParam("E", 2);
    q.open();
    EXPECT_EQ(q.fieldValue(0).toString().left(6), "CÂMARA");
    db().onPrepare = nullptr;
    EXPECT_EQ(preparados,
              QStringList({busca, "SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA <> :E", busca}));

    // The plan of a lookup by key names the key's index.
    EXPECT_TRUE(q.plan().contains("INDEX")) << q.plan().toStdString();
}

TEST_F(DbTest, MoneyIsExactThroughNumericColumns) {
    db().execute(
        "CREATE TABLE VALORES (ID INTEGER, V NUMERIC(15,2), P NUMERIC(9,4), S NUMERIC(4,1))");
    Query q(&db());
    q.setSql("INSERT INTO VALORES (ID, V, P, S) VALUES (:ID, :V, :P, :S)");
    for (int i = 1; i <= 3; ++i) {
        q.setParam("ID", i);
        q.setParam("V", money("0.10"));
        q.setParam("P", money("-12.3456"));
        q.setParam("S", money("-123.4"));
        q.exec();
    }
    q.setParam("ID", 4);
    q.setParam("V", money("1234567890123.45"));
    q.exec();
    q.setSql("SELECT SUM(V) AS T FROM VALORES WHERE ID <= 3");
    q.open();
    EXPECT_EQ(q.fieldDef(0).type, FieldType::Money);
    EXPECT_EQ(q.fieldByName("T").asMoney(), Money::parse("0.30"));
    q.setSql("SELECT V, P, S FROM VALORES WHERE ID = :ID");
    q.setParam("ID", 4);
    q.open();
    EXPECT_EQ(q.fieldByName("V").asMoney(), Money::parse("1234567890123.45"));
    EXPECT_EQ(q.fieldByName("V").asString(), "1234567890123.45");
    EXPECT_EQ(q.fieldDef(0).scale, 2);
    EXPECT_EQ(q.fieldByName("P").asMoney(), Money::parse("-12.3456"));
    EXPECT_EQ(q.fieldByName("S").asMoney(), Money::parse("-123.4"));
    // A text parameter converts exactly too.
    q.setSql("SELECT CAST(:T AS NUMERIC(15,2)) FROM RDB$DATABASE");
    q.setParam("T", "9999999999999.99");
    q.open();
    EXPECT_EQ(q.fieldValue(0).value<Money>(), Money::parse("9999999999999.99"));

    // Amounts the column holds beyond the range of Money: their rows are fetched, each such
    // value is its exact text, and it is refused where it is read as an amount.
    db().execute("INSERT INTO VALORES (ID, V) VALUES (5, 1000000000000000.00)");
    db().execute("INSERT INTO VALORES (ID, V) VALUES (6, -9999999999999999.99)");
    q.setSql("SELECT ID, V FROM VALORES WHERE ID >= 4 ORDER BY ID");
    ClientDataset cds;
    cds.setProvider(&q);
    cds.open();
    ASSERT_EQ(cds.recordCount(), 3);
    cds.first();
    for (const char* texto : {"1234567890123.45", "1000000000000000.00", "-9999999999999999.99"}) {
        EXPECT_EQ(cds.fieldByName("V").asString(), texto);
        cds.next();
    }
    cds.first();
    cds.next();
    try {
        cds.fieldByName("V").asMoney();
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::MoneyOutOfRange);
        EXPECT_EQ(e.subject(), "1000000000000000.00");
    }
    EXPECT_EQ(cds.fieldByName("ID").asInteger(), 5);
}

TEST_F(DbTest, DatesTimestampsNullsBlobsAndSelectableProcedures) {
    db().execute(
        "CREATE PROCEDURE SEQUENCIA (N INTEGER) RETURNS (I INTEGER, D DATE) AS "
        "BEGIN I = 1; WHILE (I <= N) DO BEGIN D = DATEADD(I DAY TO DATE '2018-01-31'); SUSPEND; I "
        "= I + 1; END END");
    db().execute("CREATE TABLE TEXTOS (ID INTEGER, T BLOB SUB_TYPE TEXT, Q TIMESTAMP)");
    Query q(&db());
    q.setSql("SELECT I, D FROM SEQUENCIA(:N) ORDER BY I");
    q.setParam("N", 3);
    q.open();
    QList<QDate> dates;
    for (; !q.eof(); q.next()) dates << q.fieldByName("D").asDate();
    EXPECT_EQ(dates, QList<QDate>({QDate(2018, 2, 1), QDate(2018, 2, 2), QDate(2018, 2, 3)}));
    q.first();  // re-executes
    EXPECT_EQ(q.fieldByName("I").asInteger(), 1);

    q.setSql("INSERT INTO TEXTOS (ID, T, Q) VALUES (:ID, :T, :Q)");
    q.setParam("ID", 1);
    q.setParam("T", QString::fromUtf8("Observação longa ") + QString(40000, 'x'));
    q.setParam("Q", QDateTime(QDate(2018, 12, 31), QTime(23, 59, 58, 123)));
    q.exec();
    q.setParam("ID", 2);
    q.setParam("T", Value());
    q.setParam("Q", Value());
    q.exec();
    q.setSql("SELECT ID, T, Q FROM TEXTOS ORDER BY ID");
    q.open();
    EXPECT_EQ(q.fieldDef(1).type, FieldType::Memo);
    EXPECT_TRUE(q.fieldByName("T").asString().startsWith(QString::fromUtf8("Observação longa x")));
    EXPECT_EQ(q.fieldByName("T").asString().size(), 17 + 40000);
    EXPECT_EQ(q.fieldByName("Q").asDateTime(),
              QDateTime(QDate(2018, 12, 31), QTime(23, 59, 58, 123)));
    q.next();
    EXPECT_TRUE(q.fieldByName("T").isNull());
    EXPECT_TRUE(q.fieldByName("Q").isNull());
    EXPECT_EQ(q.fieldByName("T").asString(), "");
}

TEST_F(DbTest, TransactionsCommitRollbackAndAutocommit) {
    Connection& c = db();
    EXPECT_FALSE(c.inTransaction());
    c.startTransaction();
    EXPECT_THROW(c.startTransaction(), DatasetError);
    c.execute("UPDATE CADCLI SET MALDOCAIXA = 'X'");
    c.rollback();
    EXPECT_FALSE(c.inTransaction());

    auto other = TempInstallation::connectionTo(installation().entityDatabase());
    Query check(other.get());
    check.setSql("SELECT MALDOCAIXA FROM CADCLI");
    check.open();
    EXPECT_TRUE(check.fieldValue(0).isNull());
    check.close();

    c.startTransaction();
    c.execute("UPDATE CADCLI SET MALDOCAIXA = 'Y'");
    c.commit();
    c.execute("UPDATE CADCLI SET CLNT2 = 'Z'");  // autocommit
    check.open();
    EXPECT_EQ(check.fieldValue(0).toString(), "Y");
    check.close();
    check.setSql("SELECT CLNT2 FROM CADCLI");
    check.open();
    EXPECT_EQ(check.fieldValue(0).toString(), "Z");
    check.close();
    EXPECT_THROW(c.commit(), DatasetError);

    // An open cursor in the explicit transaction ends with it.
    c.startTransaction();
    Query q(&c);
    q.setSql("SELECT EMPRESA FROM TABEMPRESA");
    q.open();
    EXPECT_TRUE(q.active());
    c.commit();
    EXPECT_FALSE(q.active());
}

// A SELECT outside an explicit transaction reads in a read-only transaction of its own (the
// engine writes no page to start and end it); a selectable procedure that changes rows is
// found out on its first row and runs, then and afterwards, in a read-write one that commits.
TEST_F(DbTest, SelectsOutsideATransactionReadInAReadOnlyOne) {
    Connection& c = db();
    Query q(&c);
    const QString modo =
        "SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION";
    q.setSql(modo);
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 1);
    q.close();
    c.startTransaction();
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 0);
    c.commit();
    // An explicit read-only transaction reads, and refuses a change.
    c.startTransaction(Connection::Access::ReadOnly);
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 1);
    EXPECT_THROW(c.execute("UPDATE CADCLI SET CLNT2 = 'R'"), DatabaseError);
    c.rollback();

    c.execute("CREATE TABLE REGISTRO (N INTEGER)");
    c.execute(
        "CREATE PROCEDURE GRAVA (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; WHILE (I <= N) "
        "DO BEGIN INSERT INTO REGISTRO (N) VALUES (:I); SUSPEND; I = I + 1; END END");
    auto other = TempInstallation::connectionTo(installation().entityDatabase());
    Query conta(other.get());
    conta.setSql("SELECT COUNT(*) FROM REGISTRO");
    for (int volta = 1; volta <= 2; ++volta) {
        q.setSql("SELECT I FROM GRAVA(3)");
        QList<qlonglong> lidos;
        for (q.open(); !q.eof(); q.next()) lidos << q.fieldValue(0).toLongLong();
        q.close();
        EXPECT_EQ(lidos, QList<qlonglong>({1, 2, 3}));
        conta.open();
        EXPECT_EQ(conta.fieldValue(0).toLongLong(), 3 * volta);
        conta.close();
    }
}

// Windows-1252 text comes back whole, the bytes 0x80-0x9F (euro sign, quotes, dashes) at
// any place included, as a Value and through the typed accessor.
TEST_F(DbTest, Windows1252TextReadsBackWhole) {
    Query q(&db());
    q.setSql("SELECT CAST(:T AS VARCHAR(60)) FROM RDB$DATABASE");
    for (const char* texto : {"€", "Preço: 10 € – “ok” ‰ Š", "ação sem bytes de controle",
                              "abcdefgh€", "abcdefghijklmnop—"}) {
        const QString t = QString::fromUtf8(texto);
        q.setParam("T", t);
        q.open();
        EXPECT_EQ(q.fieldValue(0).toString(), t);
        EXPECT_EQ(q.stringValue(0), t);
        q.close();
    }
}

// The bytes 0x80 to 0x9F are where Windows-1252 parts from Latin-1: each reads as its own
// character and each such character goes in as that byte, through the database and through
// the program's own file conversion alike. The five bytes the code page leaves undefined
// stand for the C1 control of the same value, both ways.
TEST_F(DbTest, Windows1252HighBytesBothWays) {
    const char16_t caracteres[32] = {
        u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
        u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
        u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
        u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};
    Query le(&db());
    le.setSql("SELECT ASCII_CHAR(CAST(:B AS INTEGER)) FROM RDB$DATABASE");
    Query grava(&db());
    grava.setSql("SELECT ASCII_VAL(CAST(:T AS VARCHAR(1))) FROM RDB$DATABASE");
    for (int i = 0; i < 32; ++i) {
        const int byte = 0x80 + i;
        const QString caractere(QChar(caracteres[i]));
        SCOPED_TRACE(QString::number(byte, 16).toStdString());
        le.setParam("B", byte);
        le.open();
        EXPECT_EQ(le.stringValue(0), caractere);
        le.close();
        grava.setParam("T", caractere);
        grava.open();
        EXPECT_EQ(grava.integerValue(0), byte);
        grava.close();
        EXPECT_EQ(platform::text::fromWindows1252(QByteArray(1, char(byte))), caractere);
        EXPECT_EQ(platform::text::toWindows1252(caractere), QByteArray(1, char(byte)));
    }
}

// A character Windows-1252 has no byte for is never stored as another one: the statement is
// refused before it runs, naming the character (a surrogate pair whole) and the parameter,
// and leaves no transaction behind. Characters the code page holds still go in exactly.
TEST_F(DbTest, TextTheDatabaseCannotHoldIsRefusedBeforeAnythingIsWritten) {
    db().execute("CREATE TABLE NOMES (ID INTEGER, NOME VARCHAR(20))");
    Query q(&db());
    q.setSql("INSERT INTO NOMES (ID, NOME) VALUES (1, :NOME)");
    const std::pair<const char*, const char*> casos[] = {
        {"José Ł", "Ł"}, {"漢", "漢"}, {"a😀b", "😀"}};
    for (const auto& [texto, caractere] : casos) {
        q.setParam("NOME", QString::fromUtf8(texto));
        try {
            q.exec();
            ADD_FAILURE() << texto;
        } catch (const UnstorableCharacterError& e) {
            EXPECT_EQ(e.character(), QString::fromUtf8(caractere));
            EXPECT_EQ(e.message(), QString::fromUtf8("O caractere '%1' do campo NOME não pode ser "
                                                     "gravado na base de dados")
                                       .arg(QString::fromUtf8(caractere)));
        }
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_THROW(db().execute(QString::fromUtf8("INSERT INTO NOMES VALUES (2, 'Ł')")),
                 UnstorableCharacterError);
    EXPECT_FALSE(db().inTransaction());
    q.setSql("SELECT COUNT(*) FROM NOMES");
    q.open();
    EXPECT_EQ(q.integerValue(0), 0);
    q.close();
    q.setSql("INSERT INTO NOMES (ID, NOME) VALUES (3, :NOME)");
    const QString aceito = QString::fromUtf8("Ação – € “ok”");
    q.setParam("NOME", aceito);
    q.exec();
    q.setSql("SELECT NOME, OCTET_LENGTH(NOME) FROM NOMES WHERE ID = 3");
    q.open();
    EXPECT_EQ(q.stringValue(0), aceito);
    EXPECT_EQ(q.integerValue(1), 13);  // one byte each
}

// An amount a NUMERIC(18,2) column holds but Money cannot is refused when read, not wrapped.
TEST_F(DbTest, AmountBeyondMoneyIsRefusedOnRead) {
    Query q(&db());
    q.setSql("SELECT CAST(1000000000000000 AS NUMERIC(18,2)) AS V FROM RDB$DATABASE");
    q.open();
    EXPECT_THROW(q.moneyValue(0), ConversionError);
    // As the field's value it is its exact text, refused where it becomes an amount.
    EXPECT_EQ(q.fieldValue(0), Value(QStringLiteral("1000000000000000.00")));
    EXPECT_THROW(valueToMoney(q.fieldValue(0)), ConversionError);
}

// A column's text is decoded into the buffer of the previous row's only when nobody holds that
// one any more: texts kept from earlier rows (as strings or as Values) keep what they read,
// whether the next texts are longer, shorter or empty; a CHAR column keeps its padding.
TEST_F(DbTest, TextKeptFromARowSurvivesTheNextRows) {
    Query q(&db());
    q.setSql(
        "SELECT T, CAST(LEFT(T, 12) AS CHAR(12)) FROM (SELECT CAST('Preço € longo demais' AS "
        "VARCHAR(30)) AS T FROM RDB$DATABASE UNION ALL SELECT 'ab' FROM RDB$DATABASE UNION ALL "
        "SELECT '' FROM RDB$DATABASE UNION ALL SELECT 'Ação—ok' FROM RDB$DATABASE)");
    QStringList guardados;
    QStringList fixos;
    Value segundo;
    for (q.open(); !q.eof(); q.next()) {
        (void)q.stringValue(1).size();  // read and let go, then read again and kept
        fixos << q.stringValue(1);
        const int n = int(fixos.size());
        if (n == 2) segundo = q.fieldValue(0);  // kept as a Value
        if (n % 2)
            guardados << q.stringValue(0);  // every other row let go at once
        else
            (void)q.stringValue(0).size();
    }
    q.close();
    EXPECT_EQ(guardados, QStringList({"Preço € longo demais", ""}));
    EXPECT_FALSE(guardados[1].isNull());
    EXPECT_EQ(segundo.toString(), "ab");
    EXPECT_EQ(fixos, QStringList({"Preço € long", "ab          ", "            ", "Ação—ok     "}));
}

// A change to a row that another transaction holds waits at most the lock timeout and fails
// with the update-conflict error (not a lost connection, not a deadlock); once the other
// transaction ends the same change goes through.
TEST_F(DbTest, LockTimeoutBoundsTheWaitForAHeldRow) {
    Connection& dono = db();
    dono.startTransaction();
    dono.execute("UPDATE TABEMPRESA SET NOME = 'RETIDO' WHERE EMPRESA = 1");

    auto outra = TempInstallation::connectionTo(installation().entityDatabase());
    outra->params().lockTimeout = 1;
    std::optional<DatabaseError> erro;
    const auto inicio = std::chrono::steady_clock::now();
    runWithin(std::chrono::seconds(60), [&] {
        try {
            outra->execute("UPDATE TABEMPRESA SET NOME = 'OUTRO' WHERE EMPRESA = 1");
        } catch (const DatabaseError& e) {
            erro = e;
        }
    });
    const auto espera = std::chrono::steady_clock::now() - inicio;
    ASSERT_TRUE(erro.has_value()) << "the held row was changed";
    EXPECT_TRUE(erro->updateConflict()) << erro->message().toStdString();
    EXPECT_FALSE(erro->deadlock());
    EXPECT_FALSE(erro->lostConnection());
    EXPECT_LT(espera, std::chrono::seconds(30));  // bounded, far above the one-second timeout
    EXPECT_FALSE(outra->inTransaction());

    dono.rollback();
    EXPECT_EQ(outra->execute("UPDATE TABEMPRESA SET NOME = 'OUTRO' WHERE EMPRESA = 1"), 1);
}

// Every way the engine tells of a row another transaction changed, deleted or holds is an
// update conflict; a bare deadlock and other errors, also under the generic code, are not.
TEST(DatabaseErrorKinds, ConcurrentUpdateCodesAreUpdateConflicts) {
    struct Caso {
        const char* texto;
        std::vector<long> codigos;
        bool conflito;
        bool impasse;
    };
    const std::vector<Caso> casos = {
        {"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 9",
         {335544336, 335544451, 335544878},
         true,
         false},
        {"lock conflict on no wait transaction", {335544345}, true, false},
        {"lock time-out on wait transaction", {335544510}, true, false},
        {"deadlock\nconcurrent transaction number is 9", {335544336, 335544878}, true, false},
        {"requested record lock conflicts with existing lock", {335544476}, true, false},
        {"read conflicts with concurrent update", {335545096}, true, false},
        {"cannot update erased record", {335544382}, true, false},
        {"deadlock", {335544336}, false, true},
        {"some other engine text", {335544382}, false, false},
        {"violation of PRIMARY or UNIQUE KEY constraint", {335544665}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        DatabaseError e(QString::fromUtf8(c.texto), c.codigos.front(), -901);
        for (long codigo : c.codigos) e.addCode(codigo);
        EXPECT_EQ(e.updateConflict(), c.conflito);
        EXPECT_EQ(e.deadlock(), c.impasse);
        EXPECT_FALSE(e.lostConnection());
    }
}

TEST_F(DbTest, BeforeConnectRunsOnEveryOpenAndCanAbandonIt) {
    auto c = std::make_unique<Connection>();
    int calls = 0;
    const QString path = installation().entityDatabase();
    c->beforeConnect = [&](Connection& conn) {
        ++calls;
        conn.params().database = path;
        conn.params().userName = "NQPMTVH3";
        conn.params().serverCharSet = "WIN1252";
    };
    c->open();
    c->open();  // already connected: no second call
    EXPECT_TRUE(c->connected());
    c->reopen();
    EXPECT_EQ(calls, 2);
    c->close();
    c->beforeConnect = [](Connection&) { throw DatasetError("abandonado"); };
    EXPECT_THROW(c->open(), DatasetError);
    EXPECT_FALSE(c->connected());
}

TEST_F(DbTest, DatabasesAreUsableBySysdbaAndOtherUsers) {
    for (const char* user : {"SYSDBA", "NQPMTVH3", "OUTRO_USUARIO"}) {
        auto c = TempInstallation::connectionTo(installation().entityDatabase());
        c->params().userName = user;
        c->params().roleName = "RoleName";
        Query q(c.get());
        q.setSql("INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, :N)");
        q.setParam("N", QString(user));
        EXPECT_EQ(q.exec(), 1) << user;
        q.setSql("SELECT NROSCRIPT FROM VERSAO");
        q.open();
        EXPECT_EQ(q.fieldValue(0).toLongLong(), 10353) << user;
    }
    Query q(&db());
    q.setSql("SELECT CODIGO FROM MALDO_AGENTEPOLITICO WHERE NOME = 'OUTRO_USUARIO'");
    q.open();
    EXPECT_EQ(q.fieldValue(0).toLongLong(), 7);  // numbered by the trigger after the 4 demo agents
}

TEST_F(DbTest, NoneAndUtf8ConnectionsDecodeTheSameText) {
    const QString expected = QString::fromUtf8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE");
    for (const char* cs : {"", "WIN1252", "UTF8"}) {
        auto c = TempInstallation::connectionTo(installation().entityDatabase());
        c->params().serverCharSet = cs;
        Query q(c.get());
        q.setSql("SELECT NOME, CAST(NOME AS CHAR(45)) AS C FROM TABEMPRESA WHERE EMPRESA = :E");
        q.setParam("E", 2);
        q.open();
        EXPECT_EQ(q.fieldByName("NOME").asString(), expected) << cs;
        EXPECT_EQ(q.fieldByName("C").asString(), expected.leftJustified(45)) << cs;
        q.setSql("SELECT COUNT(*) FROM TABEMPRESA WHERE NOME = :N");
        q.setParam("N", expected);
        q.open();
        EXPECT_EQ(q.fieldValue(0).toLongLong(), 1) << cs;
    }
}

TEST(BadInput, MissingDatabaseFileAndWrongPath) {
    QTemporaryDir dir;
    for (const QString& path :
         {dir.path() + "/NAO_EXISTE.FDB", dir.path() + "/pasta/errada/ZENP2018.FDB"}) {
        auto c = TempInstallation::connectionTo(path);
        try {
            c->open();
            FAIL() << "opened " << path.toStdString();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.database(), path);
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("I/O error")) << e.message().toStdString();
            EXPECT_NE(e.statusCode(), 0);
        }
        EXPECT_FALSE(c->connected());
    }
    // Not a database at all.
    const QString junk = dir.path() + "/LIXO.FDB";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10000, 'x'));
    f.close();
    auto c = TempInstallation::connectionTo(junk);
    try {
        c->open();
        FAIL() << "opened junk";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.database(), junk);
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(DbTest, DatabaseHeldByAnotherProcessGivesTypedError) {
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty()) GTEST_SKIP() << "isql-fb not installed";
    const QString path = installation().entityDatabase();
    QProcess holder;
    holder.start(isql, {"-q", "-user", "SYSDBA", path});
    ASSERT_TRUE(holder.waitForStarted(10000));
    holder.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
    // Wait until the other process is attached.
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains("PRONTO"); ++i) {
        holder.waitForReadyRead(100);
        out += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("PRONTO")) << out.toStdString();
    auto c = TempInstallation::connectionTo(path);
    try {
        c->open();
        FAIL() << "opened a database held by another process";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.database(), path);
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_NE(e.statusCode(), 0);
    }
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
    c->open();  // free again
    EXPECT_TRUE(c->connected());
}

TEST_F(DbTest, ClientLibraryByNameOrPath) {
    const QString path = installation().entityDatabase();
    for (const char* lib : {"", "gds32.DLL", "FBCLIENT.DLL", "libfbclient.so.2"}) {
        auto c = TempInstallation::connectionTo(path);
        c->params().clientLibrary = lib;
        c->open();
        EXPECT_TRUE(c->connected()) << lib;
    }
    auto c = TempInstallation::connectionTo(path);
    c->params().clientLibrary = "/nao/existe/libfbclient.so";
    try {
        c->open();
        FAIL() << "opened with a missing client library";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("/nao/existe/libfbclient.so"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(c->connected());
}

// An interrupted system call leaves EINTR in errno (the event loop's poll()
// when a termination signal arrives). The embedded engine must not take that
// stale value for its own: the last detach from a database then never ended.
// Statements, cursors and the explicit transaction still alive when the
// connection closes end with it, and the connection may go before them.
TEST_F(DbTest, CloseAfterAnInterruptedSystemCallWithStatementsAlive) {
    const QString path = installation().entityDatabase();
    runWithin(std::chrono::seconds(30), [&] {
        auto c = TempInstallation::connectionTo(path);
        errno = EINTR;
        c->open();
        Query cursor(c.get());  // reads in a transaction of its own
        cursor.setSql("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA");
        cursor.open();
        Query update(c.get());
        update.setSql("UPDATE CADCLI SET CLNT2 = :V");
        update.setParam("V", Value(QString("A")));
        EXPECT_EQ(update.exec(), 1);
        c->startTransaction();
        Query inTransaction(c.get());
        inTransaction.setSql("SELECT COUNT(*) FROM TABEMPRESA");
        inTransaction.open();
        c->execute("UPDATE CADCLI SET CLNT2 = 'B'");

        errno = EINTR;
        c->close();
        EXPECT_FALSE(c->connected());
        EXPECT_FALSE(c->inTransaction());
        EXPECT_FALSE(cursor.active());
        EXPECT_FALSE(inTransaction.active());

        // Everything opens again; the explicit transaction was rolled back.
        errno = EINTR;
        cursor.open();
        EXPECT_TRUE(c->connected());
        EXPECT_EQ(valueToInteger(cursor.fieldValue(0)), 1);
        Query check(c.get());
        check.setSql("SELECT CLNT2 FROM CADCLI");
        check.open();
        EXPECT_EQ(check.fieldValue(0).toString(), "A");
        EXPECT_EQ(update.exec(), 1);

        errno = EINTR;
        c.reset();
        EXPECT_EQ(cursor.connection(), nullptr);
        EXPECT_FALSE(cursor.active());
        EXPECT_FALSE(check.active());
    });
}
