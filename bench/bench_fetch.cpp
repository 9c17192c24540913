// Fetch benchmark of the data-access layer.
//   bench_fetch --create DB ROWS   creates DB with table BENCH of ROWS rows (script runner)
//   bench_fetch DB                 reads every row and column of BENCH through a Query's
//                                  typed accessors
//   bench_fetch --values DB        the same, each column taken as a Value
//   bench_fetch --raw DB           the floor: the same rows through the raw Firebird
//                                  interface, each column read from the message buffer
// Each read prints the row count, a checksum (the same for both reads) and the elapsed time.

#include <firebird/Interface.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"

using namespace platform::sql;

namespace {

// Processor time of the whole process (every thread, user and system) in milliseconds: less
// disturbed than the elapsed time when other processes share the machine.
long long cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000LL +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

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

// Through a Query: with its typed accessors (`values` false, how the program's hot paths read
// rows) or each column as a Value.
int read(const QString& path, bool values) {
    Connection c;
    connect(c, path);
    QElapsedTimer t;
    t.start();
    const long long cpu0 = cpuMs();
    c.open();
    Query q(&c);
    q.setSql(kSelect);
    long long rows = 0;
    long long check = 0;
    int64_t money = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        if (values) {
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
        } else {
            check += q.integerValue(0);
            check += q.stringValue(1).size();
            check += q.stringValue(2).size();
            check += q.integerValue(3);
            money += q.moneyValue(4).units();
            money += q.moneyValue(5).units();
            check += q.dateValue(6).day();
            check += q.stringValue(7).size();
            check += q.stringValue(8).size();
            check += q.integerValue(9);
        }
    }
    q.close();
    c.close();
    std::printf("rows=%lld checksum=%lld money=%lld elapsed_ms=%lld cpu_ms=%lld\n", rows, check,
                (long long)money, (long long)t.elapsed(), cpuMs() - cpu0);
    return 0;
}

template <typename T>
T lido(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The floor: one attachment of the raw OO API, the statement's rows fetched into its output
// message and every column taken from it as the checksum needs it.
int readRaw(const QString& path) {
    using namespace Firebird;
    QElapsedTimer t;
    t.start();
    const long long cpu0 = cpuMs();
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    long long rows = 0;
    long long check = 0;
    int64_t money = 0;
    try {
        IProvider* provider = master->getDispatcher();
        IXpbBuilder* dpb =
            master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray file = path.toLocal8Bit();
        IAttachment* att = provider->attachDatabase(&st, file.constData(),
                                                    dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        IStatement* stmt =
            att->prepare(&st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        unsigned off[10];
        unsigned len[10];
        for (unsigned i = 0; i < 10; ++i) {
            off[i] = meta->getOffset(&st, i);
            len[i] = meta->getLength(&st, i);
        }
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        const unsigned char* b = buf.data();
        const auto varchar = [&](int i) { return lido<unsigned short>(b + off[i]); };
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            ++rows;
            check += lido<int32_t>(b + off[0]);
            check += varchar(1);
            check += len[2];
            check += lido<int32_t>(b + off[3]);
            money += lido<int64_t>(b + off[4]) * 100;
            money += lido<int64_t>(b + off[5]) * 100;
            check += QDate::fromJulianDay(lido<ISC_DATE>(b + off[6]) + 2400001).day();
            check += varchar(7);
            check += varchar(8);
            check += lido<int16_t>(b + off[9]);
        }
        rs->close(&st);
        meta->release();
        stmt->free(&st);
        tra->commit(&st);
        att->detach(&st);
        provider->release();
    } catch (const FbException& e) {
        char text[512];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "bench_fetch: %s\n", text);
        st.dispose();
        return 1;
    }
    st.dispose();
    std::printf("rows=%lld checksum=%lld money=%lld elapsed_ms=%lld cpu_ms=%lld\n", rows, check,
                (long long)money, (long long)t.elapsed(), cpuMs() - cpu0);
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
        if (a.size() == 3 && a[1] == "--raw") return readRaw(a[2]);
        if (a.size() == 3 && a[1] == "--values") return read(a[2], true);
        if (a.size() == 2) return read(a[1], false);
    } catch (const Error& e) {
        std::fprintf(stderr, "bench_fetch: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_fetch --create DB ROWS | bench_fetch [--raw|--values] DB\n");
    return 2;
}
