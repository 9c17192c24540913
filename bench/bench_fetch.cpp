// Fetch benchmark of the data-access layer.
//   bench_fetch --create DB ROWS   creates DB with table BENCH of ROWS rows (script runner)
//   bench_fetch DB                 reads every row and column of BENCH through a Query
// The read prints the row count, a checksum and the elapsed time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"

using namespace platform::sql;

namespace {

constexpr const char* kSelect =
    "SELECT ID, NOME, CODIGO, QTD, VALOR, SALDO, DATA, DESCRICAO, CONTA, TIPO FROM BENCH ORDER BY "
    "ID";

void connect(Connection& c, const QString& path) {
    c.params().database = path;
    c.params().userName = "SYSDBA";
    c.params().serverCharSet = "WIN1252";
}

void create(const QString& path, int rows) {
    QFile::remove(path);
    Connection c;
    connect(c, path);
    c.createDatabase("WIN1252");
    ScriptRunner(c).run(QString::fromUtf8(R"(
CREATE TABLE BENCH (
    ID        INTEGER NOT NULL PRIMARY KEY,
    NOME      VARCHAR(60),
    CODIGO    CHAR(10),
    QTD       INTEGER,
    VALOR     NUMERIC(15,2),
    SALDO     NUMERIC(15,2),
    DATA      DATE,
    DESCRICAO VARCHAR(100),
    CONTA     VARCHAR(20),
    TIPO      SMALLINT
);
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < %1) DO
  BEGIN
    I = I + 1;
    INSERT INTO BENCH VALUES (:I, 'FORNECEDOR ' || :I || ' AÇÃO SÃO JOSÉ', LPAD(MOD(:I, 9973), 10, '0'),
      MOD(:I, 1000), (:I * 1.37) - 5000, :I * 100.01, DATEADD(MOD(:I, 365) DAY TO DATE '2018-01-01'),
      'HISTÓRICO DO LANÇAMENTO NÚMERO ' || :I || ' REFERENTE AO EXERCÍCIO', '1.1.1.1.' || MOD(:I, 97), MOD(:I, 7));
  END
END^
SET TERM ; ^
)")
                            .arg(rows));
    c.close();
}

int read(const QString& path) {
    Connection c;
    connect(c, path);
    QElapsedTimer t;
    t.start();
    c.open();
    Query q(&c);
    q.setSql(kSelect);
    long long rows = 0;
    long long check = 0;
    int64_t money = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        check += q.fieldValue(0).toLongLong();
        check += q.fieldValue(1).toString().size();
        check += q.fieldValue(2).toString().size();
        check += valueToInteger(q.fieldValue(3));
        money += valueToMoney(q.fieldValue(4)).units();
        money += valueToMoney(q.fieldValue(5)).units();
        check += valueToDate(q.fieldValue(6)).day();
        check += q.fieldValue(7).toString().size();
        check += q.fieldValue(8).toString().size();
        check += valueToInteger(q.fieldValue(9));
    }
    q.close();
    c.close();
    std::printf("rows=%lld checksum=%lld money=%lld elapsed_ms=%lld\n", rows, check,
                (long long)money, (long long)t.elapsed());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 4 && a[1] == "--create") {
            create(a[2], a[3].toInt());
            return 0;
        }
        if (a.size() == 2) return read(a[1]);
    } catch (const Error& e) {
        std::fprintf(stderr, "bench_fetch: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_fetch --create DB ROWS | bench_fetch DB\n");
    return 2;
}
