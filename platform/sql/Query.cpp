/*
 * Runs SQL through the Firebird OO API and exposes its single result as a forward-only row cursor
 * of typed values. Query owns an Impl that registers as a client of a Connection, so a
 * transaction's end or the connection's shutdown closes its cursor and frees its statement. open
 * prepares the statement, in a short read-only transaction when no explicit one is running, then
 * binds the named parameter values into an input message built from their own types. It then
 * either opens a cursor or executes for one output row, and field reads decode the current row
 * from the output buffer. exec runs a statement for its affected-row count, and plan returns the
 * optimizer's plan text.
 */
#include "platform/sql/Query.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/sql/FbApi.h"
#include "platform/sql/SqlText.h"

namespace platform::sql {

using namespace Firebird;

namespace {

constexpr int kJulianOfIscDateZero = 2400001;  // ISC dates count days from 17 Nov 1858

// Where a column's data and null indicator sit in the output buffer and how to decode them, copied
// from the output metadata in prepare.
struct Column {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    // Zero for every other column, which turns off the truncation in text().
    unsigned charLength = 0;  // characters of CHAR columns read as UTF-8
    fb::TextCodec codec;
    // The column's last text, handed out shared: when the reader has let go of it by the next
    // row, the next text is decoded into the same buffer.
    mutable QString recent;
};

// memcpy reads a value from any offset without relying on the buffer's alignment or on type
// aliasing.
template <typename T>
T readAs(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void writeAs(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Most bytes one character takes in the charset, used to turn a text column's byte length into
// characters: a UTF8 VARCHAR(10) has length 40, giving size 10.
unsigned bytesPerChar(unsigned charset) {
    switch (charset) {
        case fb::kCsUtf8:
            return 4;
        case fb::kCsUnicodeFss:
            return 3;
        default:
            return 1;
    }
}

// The number an integer column (SMALLINT, INTEGER, BIGINT, at any scale) holds.
std::optional<int64_t> integerOf(const Column& c, const unsigned char* p) {
    // Other types give nullopt, so callers fall back to the general Value conversion.
    switch (c.type) {
        case SQL_SHORT:
            return readAs<int16_t>(p);
        case SQL_LONG:
            return readAs<int32_t>(p);
        case SQL_INT64:
            return readAs<int64_t>(p);
        default:
            return std::nullopt;
    }
}

// A scaled column's value as an exact amount. One beyond the range of Money (a NUMERIC column
// holds amounts about a hundred times larger) is kept as its exact text, so that its row is
// still fetched: the amount is refused where it is read as one (valueToMoney), by the reader
// that knows what the value is for.
Value scaledValue(int64_t v, int scale) {
    try {
        return Value::fromValue(Money::fromScaled(v, scale));
    } catch (const ConversionError& e) {
        // Only an amount beyond Money's range is kept. Any other conversion error, such as an
        // unsupported scale, propagates.
        if (e.kind() != ErrorKind::MoneyOutOfRange) throw;
        // The subject is the scaled value written out in full with its decimal point, so the field
        // reads as a string.
        return e.subject();
    }
}

// Integer types with a negative scale are NUMERIC/DECIMAL and become Money. Blob subtype 1 is text
// and becomes Memo, and unknown types fall back to String.
FieldType fieldTypeOf(unsigned type, int scale, int subType) {
    switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
            return FieldType::String;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return scale < 0 ? FieldType::Money : FieldType::Integer;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Float;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_TIMESTAMP:
            return FieldType::DateTime;
        case SQL_BLOB:
            return subType == 1 ? FieldType::Memo : FieldType::Blob;
        case SQL_BOOLEAN:
            return FieldType::Boolean;
        default:
            return FieldType::String;
    }
}

// Metadata names may be null or padded; both become trimmed strings.
QString fromUtf8Name(const char* s) { return QString::fromUtf8(s ? s : "").trimmed(); }

}  // namespace

// One query's state: the parsed SQL and parameter values, the prepared statement with its output
// layout, and the open cursor with its transaction. As a ConnectionClient it is told when a
// transaction ends or the connection closes.
struct Query::Impl : ConnectionClient {
    Query* self = nullptr;
    Connection::Impl* conn = nullptr;  // the connection this query is registered with

    sqltext::Parsed parsed;
    std::vector<Value> values;  // one per name in parsed.names

    IStatement* stmt = nullptr;
    bool hasCursor = false;
    // A plain SELECT: outside an explicit transaction it reads in a read-only one of its
    // own, unless running it showed that it writes (a selectable procedure that changes
    // rows).
    bool plainSelect = false;
    bool writes = false;
    IMessageMetadata* outMeta = nullptr;
    std::vector<Column> cols;
    std::vector<FieldDef> defs;
    std::vector<unsigned char> outBuf;
    // Made on first use from the connection's master interface, and cleared before each use.
    std::unique_ptr<fb::Status> st;

    IResultSet* rs = nullptr;
    ITransaction* tra = nullptr;
    // True when tra was started by this query, which must then end it; false when tra is the
    // connection's explicit transaction.
    bool ownTra = false;
    bool active = false;
    bool hasRow = false;
    bool eof = true;
    // Rows fetched since open; first() uses it to tell whether it must reopen.
    int rowsFetched = 0;
    // One slot per column. Each fetch empties the slots when hasBlobs is set, so a row reads each
    // blob from the server at most once.
    mutable std::vector<std::optional<Value>> blobCache;
    bool hasBlobs = false;  // a column is a blob: its cached value ends with the row

    ~Impl() override {
        // The cursor and statement are released while conn is still set, before unregistering,
        // because closeCursor needs conn to commit.
        closeCursor(false);
        freeStatement();
        detach();
    }

    fb::Status& status() {
        if (!st) st = std::make_unique<fb::Status>(conn->master);
        st->clear();
        return *st;
    }

    QString database() const { return conn ? conn->database() : QString(); }

    void attach(Connection* c) {
        Connection::Impl* ci = c ? &c->impl() : nullptr;
        // Attaching to the same connection keeps the prepared statement.
        if (ci == conn) return;
        // The handles belong to the old attachment, so they go before the switch.
        closeCursor(false);
        freeStatement();
        detach();
        conn = ci;
        if (conn) conn->addClient(this);
    }

    void detach() {
        if (conn) conn->removeClient(this);
        conn = nullptr;
        st.reset();
    }

    void freeStatement() noexcept {
        if (outMeta) {
            outMeta->release();
            outMeta = nullptr;
        }
        if (stmt) {
            stmt->release();
            stmt = nullptr;
        }
        cols.clear();
        defs.clear();
        outBuf.clear();
        // Resetting writes lets a new statement's transaction kind be decided afresh.
        plainSelect = writes = false;
    }

    // Ends the cursor; an own (autocommit) transaction is committed.
    void closeCursor(bool mayThrow) {
        if (!conn) {
            active = hasRow = false;
            eof = true;
            return;
        }
        // Only an own transaction is committed here; an explicit one is left to its owner.
        ITransaction* t = ownTra ? tra : nullptr;
        tra = nullptr;
        ownTra = false;
        if (rs) {
            fb::Status s(conn->master);
            rs->close(&s);
            // When close fails, the handle is released directly and the error dropped, so ending
            // the cursor never throws here.
            if (s.failed()) {
                s.clear();
                rs->release();
            }
            rs = nullptr;
        }
        active = false;
        hasRow = false;
        eof = true;
        if (t) {
            // The destructor and connection callbacks pass false, so a failing commit is
            // swallowed; close() passes true, so its caller sees the failure.
            if (mayThrow) {
                conn->commit(t);
            } else {
                try {
                    conn->commit(t);
                } catch (...) {
                }
            }
        }
    }

    void transactionEnding(ITransaction* t) override {
        // The owner ends the transaction, so nothing is committed here; only the cursor state is
        // dropped.
        if (t && t == tra) {
            // The transaction the cursor reads in ends: the cursor ends with it.
            if (rs) {
                fb::Status s(conn->master);
                rs->close(&s);
                if (s.failed()) {
                    s.clear();
                    rs->release();
                }
                rs = nullptr;
            }
            tra = nullptr;
            ownTra = false;
            active = false;
            hasRow = false;
            eof = true;
        }
    }

    void connectionClosing() override {
        closeCursor(false);
        freeStatement();
    }

    void connectionDestroyed() override {
        connectionClosing();
        conn = nullptr;
        st.reset();
        // Clears the Query's own pointer too, so it no longer names the destroyed connection.
        self->connection_ = nullptr;
    }

    Connection::Impl& requireConnection() {
        if (!conn) throw DatasetError("Query has no connection");
        conn->ensureOpen();
        return *conn;
    }

    void prepare(ITransaction* t) {
        // An already prepared statement is kept; t is only the transaction to prepare it in.
        if (stmt) return;
        if (parsed.sql.trimmed().isEmpty()) throw DatasetError("Query has no SQL text");
        fb::Status& s = status();
        // The callback gets the text as the caller wrote it; the server gets parsed.sql, encoded
        // in the connection's character set.
        if (conn->self->onPrepare) conn->self->onPrepare(self->sql_);
        const QByteArray text = conn->codec.encode(parsed.sql);
        IStatement* p = conn->att->prepare(&s, t, text.size(), text.constData(),
                                           unsigned(conn->self->params().sqlDialect),
                                           IStatement::PREPARE_PREFETCH_METADATA);
        s.check(database());
        stmt = p;
        hasCursor = (stmt->getFlags(&s) & IStatement::FLAG_HAS_CURSOR) != 0;
        // Only a cursor-returning statement of select type counts as a plain SELECT that may run
        // read-only.
        plainSelect = hasCursor && stmt->getType(&s) == isc_info_sql_stmt_select;
        IMessageMetadata* m = stmt->getOutputMetadata(&s);
        s.check(database());
        outMeta = m;
        const unsigned n = m->getCount(&s);
        cols.resize(n);
        defs.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Column& c = cols[i];
            c.type = m->getType(&s, i);
            c.subType = m->getSubType(&s, i);
            c.scale = m->getScale(&s, i);
            c.length = m->getLength(&s, i);
            c.offset = m->getOffset(&s, i);
            c.nullOffset = m->getNullOffset(&s, i);
            const unsigned cs = m->getCharSet(&s, i);
            c.codec = conn->codec.forColumn(cs);
            FieldDef& d = defs[i];
            d.name = fromUtf8Name(m->getAlias(&s, i));
            // An alias names the column when it has one, otherwise the source field's name does.
            if (d.name.isEmpty()) d.name = fromUtf8Name(m->getField(&s, i));
            d.type = fieldTypeOf(c.type, c.scale, c.subType);
            if (c.type == SQL_TEXT || c.type == SQL_VARYING) {
                const unsigned bpc = cs == fb::kCsNone ? 1 : bytesPerChar(cs);
                d.size = int(c.length / bpc);
                // A UTF-8 CHAR buffer is padded to its full byte length, so a CHAR(3) holding
                // "abc" arrives as 12 bytes and decodes to 12 characters. charLength lets text()
                // cut it back to 3.
                if (c.type == SQL_TEXT && c.codec.kind() == fb::TextCodec::Kind::Utf8)
                    c.charLength = unsigned(d.size);
            }
            // Money fields report their decimals as a positive number: NUMERIC(15,2) has scale -2,
            // giving 2.
            d.scale = d.type == FieldType::Money ? -c.scale : 0;
            d.required = !m->isNullable(&s, i);
            d.originTable = fromUtf8Name(m->getRelation(&s, i));
            // A column with no source table, such as an expression, gets no origin column either.
            d.originColumn = d.originTable.isEmpty() ? QString() : fromUtf8Name(m->getField(&s, i));
        }
        s.check(database());
        // Sized once per statement; every fetch or execute overwrites it with the next row.
        outBuf.assign(m->getMessageLength(&s), 0);
        s.check(database());
        blobCache.assign(n, std::nullopt);
        hasBlobs = std::any_of(cols.begin(), cols.end(),
                               [](const Column& c) { return c.type == SQL_BLOB; });
    }

    // Input message: each marker gets the type of the value bound to it, and
    // Firebird converts it to the type the statement expects.
    struct Input {
        IMessageMetadata* meta = nullptr;
        std::vector<unsigned char> buf;
        ~Input() {
            if (meta) meta->release();
        }
    };

    void bind(Input& in, ITransaction* t) {
        // With no markers no input message is built, and execution is given null input pointers.
        if (parsed.markers.empty()) return;  // an unset parameter binds NULL
        fb::Status& s = status();
        IMessageMetadata* described = stmt->getInputMetadata(&s);
        s.check(database());
        // The builder starts from the statement's described input. Each slot is retyped to the
        // bound value's own type, so the server converts it.
        IMetadataBuilder* b = described->getBuilder(&s);
        const unsigned count = described->getCount(&s);
        s.check(database());
        // markers maps each input slot to an index into names and values; their count must match
        // the statement's inputs.
        if (count != parsed.markers.size()) {
            b->release();
            described->release();
            throw DatasetError(QString("Parameter count mismatch: %1 markers, %2 expected")
                                   .arg(parsed.markers.size())
                                   .arg(count));
        }
        struct Enc {
            unsigned type = 0;
            QByteArray bytes;
        };
        // The encoded bytes are kept, so the length set in the metadata matches the bytes written
        // later.
        std::vector<Enc> enc(count);
        // A text the connection's character set cannot hold is refused naming its parameter;
        // nothing has been sent yet.
        const auto encodeText = [&](const Value& v, unsigned i) {
            try {
                return conn->codec.encode(valueToString(v));
            } catch (const UnstorableCharacterError& e) {
                b->release();
                described->release();
                throw e.inField(parsed.names[parsed.markers[i]]);
            }
        };
        for (unsigned i = 0; i < count; ++i) {
            const Value& v = values[parsed.markers[i]];
            const unsigned dtype = described->getType(&s, i);
            const unsigned dcs = described->getCharSet(&s, i);
            Enc& e = enc[i];
            if (!v.isValid() || v.isNull()) {
                e.type = dtype == SQL_NULL ? SQL_NULL : dtype;
                // A NULL slot keeps the described type; the | 1 on each setType marks the slot
                // nullable, so it gets a null indicator.
                b->setType(&s, i, e.type | 1);
                continue;
            }
            const int id = v.metaType().id();
            if (dtype == SQL_BLOB) {
                e.type = SQL_BLOB;
                e.bytes = id == QMetaType::QByteArray ? v.toByteArray() : encodeText(v, i);
                b->setType(&s, i, SQL_BLOB | 1);
            } else if (id == qMetaTypeId<Money>()) {
                e.type = SQL_INT64;
                b->setType(&s, i, SQL_INT64 | 1);
                b->setLength(&s, i, 8);
                b->setScale(&s, i, -4);
            } else if (id == QMetaType::Double || id == QMetaType::Float) {
                e.type = SQL_DOUBLE;
                b->setType(&s, i, SQL_DOUBLE | 1);
                b->setLength(&s, i, 8);
                b->setScale(&s, i, 0);
            } else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
                       id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Long ||
                       id == QMetaType::ULong || id == QMetaType::ULongLong) {
                // Every integer type is widened to BIGINT at scale 0.
                e.type = SQL_INT64;
                b->setType(&s, i, SQL_INT64 | 1);
                b->setLength(&s, i, 8);
                b->setScale(&s, i, 0);
            } else if (id == QMetaType::QDate) {
                e.type = SQL_TYPE_DATE;
                b->setType(&s, i, SQL_TYPE_DATE | 1);
                b->setLength(&s, i, 4);
            } else if (id == QMetaType::QTime) {
                e.type = SQL_TYPE_TIME;
                b->setType(&s, i, SQL_TYPE_TIME | 1);
                b->setLength(&s, i, 4);
            } else if (id == QMetaType::QDateTime) {
                e.type = SQL_TIMESTAMP;
                b->setType(&s, i, SQL_TIMESTAMP | 1);
                b->setLength(&s, i, 8);
            } else if (id == QMetaType::Bool) {
                e.type = SQL_BOOLEAN;
                b->setType(&s, i, SQL_BOOLEAN | 1);
                b->setLength(&s, i, 1);
            } else {
                e.type = SQL_VARYING;
                e.bytes = id == QMetaType::QByteArray ? v.toByteArray() : encodeText(v, i);
                b->setType(&s, i, SQL_VARYING | 1);
                b->setLength(&s, i, unsigned(std::max<qsizetype>(1, e.bytes.size())));
                // Text targets get their own charset on the VARCHAR slot, and other targets get
                // NONE.
                const bool textTarget = dtype == SQL_TEXT || dtype == SQL_VARYING;
                b->setCharSet(&s, i, textTarget ? dcs : fb::kCsNone);
            }
        }
        // Builder and described metadata are released before the check, so an error leaks neither.
        IMessageMetadata* m = b->getMetadata(&s);
        b->release();
        described->release();
        s.check(database());
        in.meta = m;
        // Offsets come from the built metadata, because retyped slots change the message layout.
        in.buf.assign(m->getMessageLength(&s), 0);
        for (unsigned i = 0; i < count; ++i) {
            const Value& v = values[parsed.markers[i]];
            unsigned char* p = in.buf.data() + m->getOffset(&s, i);
            unsigned char* np = in.buf.data() + m->getNullOffset(&s, i);
            if (!v.isValid() || v.isNull()) {
                // A null indicator of -1 marks NULL and 0 marks a value.
                writeAs<short>(np, -1);
                continue;
            }
            writeAs<short>(np, 0);
            const Enc& e = enc[i];
            switch (e.type) {
                case SQL_INT64:
                    if (v.metaType().id() == qMetaTypeId<Money>())
                        writeAs<int64_t>(p, v.value<Money>().units());
                    else
                        writeAs<int64_t>(p, v.toLongLong());
                    break;
                case SQL_DOUBLE:
                    writeAs<double>(p, v.toDouble());
                    break;
                case SQL_TYPE_DATE:
                    // ISC dates are Julian days minus this base. ISC times count ten-thousandths
                    // of a second, so 12:00:00, which is 43,200,000 ms, is written as 432,000,000.
                    writeAs<ISC_DATE>(p, ISC_DATE(v.toDate().toJulianDay() - kJulianOfIscDateZero));
                    break;
                case SQL_TYPE_TIME:
                    writeAs<ISC_TIME>(p, ISC_TIME(v.toTime().msecsSinceStartOfDay() * 10));
                    break;
                case SQL_TIMESTAMP: {
                    const QDateTime dt = v.toDateTime();
                    writeAs<ISC_DATE>(p, ISC_DATE(dt.date().toJulianDay() - kJulianOfIscDateZero));
                    writeAs<ISC_TIME>(p + 4, ISC_TIME(dt.time().msecsSinceStartOfDay() * 10));
                    break;
                }
                case SQL_BOOLEAN:
                    *p = v.toBool() ? 1 : 0;
                    break;
                case SQL_VARYING:
                    writeAs<unsigned short>(p, (unsigned short)e.bytes.size());
                    std::memcpy(p + 2, e.bytes.constData(), size_t(e.bytes.size()));
                    break;
                case SQL_BLOB: {
                    ISC_QUAD id{};
                    IBlob* blob = conn->att->createBlob(&s, t, &id, 0, nullptr);
                    s.check(database());
                    // The blob is written in segments of at most 32768 bytes: 70000 bytes go as
                    // 32768, 32768 and 4464.
                    for (qsizetype off = 0; off < e.bytes.size(); off += 32768) {
                        const auto len = unsigned(std::min<qsizetype>(32768, e.bytes.size() - off));
                        blob->putSegment(&s, len, e.bytes.constData() + off);
                        if (s.failed()) break;
                    }
                    if (!s.failed()) blob->close(&s);
                    // On a failed write or close the blob is released and check throws; the caller
                    // rolls back an own transaction.
                    if (s.failed()) {
                        blob->release();
                        s.check(database());
                    }
                    writeAs<ISC_QUAD>(p, id);
                    break;
                }
                default:
                    break;
            }
        }
        // Reports any error left by the offset and null-offset calls.
        s.check(database());
    }

    ITransaction* beginWork(bool readOnly) {
        if (conn->tra) {
            ownTra = false;
            return conn->tra;
        }
        ownTra = true;
        return conn->startTransaction(readOnly);
    }

    // Outside an explicit transaction the statement is prepared first (in a read-only
    // transaction of its own) so that its kind decides the transaction it runs in.
    void prepareOnItsOwn() {
        if (stmt || conn->tra) return;
        ITransaction* t = conn->startTransaction(true);
        try {
            prepare(t);
        } catch (...) {
            conn->rollback(t);
            throw;
        }
        // The read-only transaction is committed at once; the statement stays prepared for the
        // transaction that openIn picks.
        conn->commit(t);
    }

    bool fetch() {
        fb::Status& s = status();
        // fetchNext fills outBuf. Any result other than OK means no row, and check throws if it
        // was an error rather than the end of data.
        const int r = rs->fetchNext(&s, outBuf.data());
        if (r == IStatus::RESULT_OK) {
            ++rowsFetched;
            if (hasBlobs)
                for (auto& c : blobCache) c.reset();
            return true;
        }
        s.check(database());
        return false;
    }

    Value readBlob(const ISC_QUAD& id, bool text, const fb::TextCodec& codec) const {
        // A blob is read in the cursor's transaction; when there is none, the value is empty.
        if (!tra) return {};
        fb::Status s(conn->master);
        IBlob* blob = conn->att->openBlob(&s, tra, const_cast<ISC_QUAD*>(&id), 0, nullptr);
        s.check(database());
        QByteArray data;
        char buf[32768];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&s, sizeof buf, buf, &got);
            // RESULT_SEGMENT means the segment was longer than the buffer, so its remainder
            // follows in the next call. The loop ends on end of data or on an error.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
                data.append(buf, got);
                continue;
            }
            break;
        }
        if (s.failed()) {
            blob->release();
            s.check(database());
        }
        blob->close(&s);
        if (s.failed()) {
            s.clear();
            blob->release();
        }
        if (text) return codec.decode(data.constData(), data.size());
        return data;
    }

    [[noreturn, gnu::cold, gnu::noinline]] void refuseField(int i) const {
        if (!active) throw DatasetError(ErrorKind::DatasetClosed, {});
        throw DatasetError(QString("Field index %1 out of range").arg(i));
    }

    // The data of field `i` in the current row; nullptr when it is NULL or past the last
    // row. Throws when the query is not open or the index is out of range.
    const unsigned char* current(int i) const {
        // The unsigned cast also refuses negative indexes, because -1 becomes a huge value.
        if (!active || unsigned(i) >= cols.size()) [[unlikely]]
            refuseField(i);
        // A cursor at its end has no row. A single-row result has no rs, so its buffer stays
        // readable even after next() sets eof.
        if (eof && rs) return nullptr;
        const Column& c = cols[size_t(i)];
        const unsigned char* b = outBuf.data();
        if (readAs<short>(b + c.nullOffset) != 0) return nullptr;
        return b + c.offset;
    }

    static QString text(const Column& c, const unsigned char* p) {
        QString& s = c.recent;
        // VARCHAR data starts with a two-byte length, while CHAR uses the column's full byte
        // length.
        if (c.type == SQL_VARYING) {
            c.codec.decodeInto(s, reinterpret_cast<const char*>(p + 2), readAs<unsigned short>(p));
            return s;
        }
        c.codec.decodeInto(s, reinterpret_cast<const char*>(p), c.length);
        if (c.charLength && s.size() > qsizetype(c.charLength)) s.truncate(c.charLength);
        return s;
    }

    Value value(int i) const {
        const Column& c = cols[size_t(i)];
        const unsigned char* b = outBuf.data();
        if (readAs<short>(b + c.nullOffset) != 0) return {};
        const unsigned char* p = b + c.offset;
        switch (c.type) {
            case SQL_TEXT:
            case SQL_VARYING:
                return text(c, p);
            case SQL_SHORT: {
                const auto v = readAs<int16_t>(p);
                return c.scale < 0 ? scaledValue(v, c.scale) : Value(qlonglong(v));
            }
            case SQL_LONG: {
                const auto v = readAs<int32_t>(p);
                return c.scale < 0 ? scaledValue(v, c.scale) : Value(qlonglong(v));
            }
            case SQL_INT64: {
                const auto v = readAs<int64_t>(p);
                return c.scale < 0 ? scaledValue(v, c.scale) : Value(qlonglong(v));
            }
            case SQL_FLOAT:
                return double(readAs<float>(p));
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                return readAs<double>(p);
            case SQL_TYPE_DATE:
                return QDate::fromJulianDay(readAs<ISC_DATE>(p) + kJulianOfIscDateZero);
            case SQL_TYPE_TIME:
                // Dividing by ten turns ten-thousandths into milliseconds and drops the last
                // digit.
                return QTime::fromMSecsSinceStartOfDay(int(readAs<ISC_TIME>(p) / 10));
            case SQL_TIMESTAMP:
                return QDateTime(
                    QDate::fromJulianDay(readAs<ISC_DATE>(p) + kJulianOfIscDateZero),
                    QTime::fromMSecsSinceStartOfDay(int(readAs<ISC_TIME>(p + 4) / 10)));
            case SQL_BOOLEAN:
                return *p != 0;
            case SQL_BLOB: {
                auto& cached = blobCache[size_t(i)];
                // The blob id is valid only for this row; the cache is emptied on the next fetch.
                if (!cached) cached = readBlob(readAs<ISC_QUAD>(p), c.subType == 1, c.codec);
                return *cached;
            }
            default:
                return {};
        }
    }
};

Query::Query(Connection* connection) : impl_(std::make_unique<Impl>()) {
    // self is set before attaching, because connectionDestroyed reaches the Query through it.
    impl_->self = this;
    setConnection(connection);
}

Query::~Query() = default;

void Query::setConnection(Connection* c) {
    // Returns early only when the public pointer and the Impl's registration both already match.
    if (c == connection_ && (c == nullptr || impl_->conn == &c->impl())) return;
    impl_->attach(c);
    connection_ = c;
}

void Query::setSql(const QString& sql) {
    close();
    if (sql == sql_ && !sql.isEmpty()) {
        // The same text again (a lookup run once per row): the prepared statement stays.
        impl_->values.assign(impl_->values.size(), Value());
        return;
    }
    impl_->freeStatement();
    sql_ = sql;
    impl_->parsed = sqltext::parseParams(sql);
    impl_->values.assign(size_t(impl_->parsed.names.size()), Value());
}

QStringList Query::paramNames() const { return impl_->parsed.names; }

void Query::setParam(const QString& name, const Value& value) {
    // The given name is matched in upper case, so "id" finds a name listed as "ID".
    const qsizetype i = impl_->parsed.names.indexOf(name.toUpper());
    if (i < 0) throw DatasetError(QString("Parameter '%1' not found").arg(name));
    impl_->values[size_t(i)] = value;
}

Value Query::param(const QString& name) const {
    const qsizetype i = impl_->parsed.names.indexOf(name.toUpper());
    if (i < 0) throw DatasetError(QString("Parameter '%1' not found").arg(name));
    return impl_->values[size_t(i)];
}

void Query::open() {
    Impl& d = *impl_;
    if (d.active) return;
    d.requireConnection().ensureOpen();
    d.prepareOnItsOwn();
    // Read-only only for a plain SELECT not yet known to write.
    const bool readOnly = d.plainSelect && !d.writes;
    try {
        openIn(readOnly);
    } catch (const DatabaseError& e) {
        // A SELECT that writes (a selectable procedure that changes rows) found out on its
        // first row: it runs again, and from now on, in a read-write transaction. No row
        // reached the caller.
        if (!readOnly || !e.hasCode(isc_read_only_trans)) throw;
        // writes stays set until freeStatement, so later opens of this statement go straight to
        // read-write.
        d.writes = true;
        openIn(false);
    }
}

void Query::openIn(bool readOnly) {
    Impl& d = *impl_;
    Connection::Impl& c = *d.conn;
    // beginWork sets ownTra, and the catch below relies on it to decide whether to roll back.
    ITransaction* t = d.beginWork(readOnly);
    d.tra = t;
    try {
        d.prepare(t);
        Impl::Input in;
        d.bind(in, t);
        fb::Status& s = d.status();
        if (d.hasCursor) {
            IResultSet* rs = d.stmt->openCursor(
                &s, t, in.meta, in.buf.empty() ? nullptr : in.buf.data(), d.outMeta, 0);
            s.check(d.database());
            d.rs = rs;
            d.active = true;
            d.rowsFetched = 0;
            // The first row is fetched at once, so eof and isEmpty are right immediately after
            // open.
            d.hasRow = d.fetch();
            d.eof = !d.hasRow;
        } else if (!d.cols.empty()) {
            // EXECUTE PROCEDURE with outputs, or a statement with RETURNING: one row.
            d.stmt->execute(&s, t, in.meta, in.buf.empty() ? nullptr : in.buf.data(), d.outMeta,
                            d.outBuf.data());
            s.check(d.database());
            // The single row replaces the buffer, so blob values cached from an earlier run are
            // dropped.
            for (auto& b : d.blobCache) b.reset();
            d.active = true;
            d.rowsFetched = 1;
            d.hasRow = true;
            d.eof = false;
        } else {
            // A statement with no output is for exec(); here it ends in the catch below like any
            // other failure.
            throw DatasetError("The statement does not return a result set");
        }
    } catch (...) {
        // An own transaction is rolled back and its result set released. For an explicit one only
        // the reference is dropped, and that transaction stays open.
        if (d.ownTra) {
            ITransaction* own = d.tra;
            d.tra = nullptr;
            d.ownTra = false;
            if (d.rs) {
                d.rs->release();
                d.rs = nullptr;
            }
            d.active = false;
            c.rollback(own);
        } else {
            d.tra = nullptr;
        }
        throw;
    }
}

long long Query::exec() {
    Impl& d = *impl_;
    close();
    Connection::Impl& c = d.requireConnection();
    const bool own = c.tra == nullptr;
    // exec runs read-write in its own transaction, committed after success and rolled back on
    // failure, unless an explicit transaction is running.
    ITransaction* t = own ? c.startTransaction() : c.tra;
    long long affected = 0;
    try {
        d.prepare(t);
        Impl::Input in;
        d.bind(in, t);
        fb::Status& s = d.status();
        // Output is read only for a statement that returns one row without a cursor, such as
        // EXECUTE PROCEDURE or RETURNING.
        const bool withOut = !d.cols.empty() && !d.hasCursor;
        d.stmt->execute(&s, t, in.meta, in.buf.empty() ? nullptr : in.buf.data(),
                        withOut ? d.outMeta : nullptr, withOut ? d.outBuf.data() : nullptr);
        s.check(d.database());
        affected = (long long)d.stmt->getAffectedRecords(&s);
        // A failing affected-row count is not an error; it gives 0.
        if (s.failed()) {
            s.clear();
            affected = 0;
        }
    } catch (...) {
        if (own) c.rollback(t);
        throw;
    }
    if (own) c.commit(t);
    return affected;
}

QString Query::plan(bool explained) {
    Impl& d = *impl_;
    Connection::Impl& c = d.requireConnection();
    const bool own = c.tra == nullptr && !d.tra;
    // The plan is read in the cursor's transaction when one is open, else in the explicit one,
    // else in a read-only transaction of its own.
    ITransaction* t = d.tra ? d.tra : own ? c.startTransaction(true) : c.tra;
    QString text;
    try {
        d.prepare(t);
        fb::Status& s = d.status();
        const char* p = d.stmt->getPlan(&s, explained);
        s.check(d.database());
        text = QString::fromUtf8(p ? p : "").trimmed();
    } catch (...) {
        if (own) c.rollback(t);
        throw;
    }
    if (own) c.commit(t);
    return text;
}

void Query::close() {
    // Without a connection there is no cursor to close.
    if (impl_->conn) impl_->closeCursor(true);
}

bool Query::active() const { return impl_->active; }

void Query::first() {
    Impl& d = *impl_;
    if (!d.active) throw DatasetError(ErrorKind::DatasetClosed, {});
    // An open result with no rows has nothing to rewind.
    if (d.rowsFetched == 0) return;
    if (!d.rs) {  // single-row result: back on its row
        d.eof = false;
        return;
    }
    // Already on the first row. Otherwise the forward-only cursor is reopened, running the
    // statement again with the current parameter values.
    if (d.rowsFetched == 1 && !d.eof) return;
    close();
    open();
}

void Query::next() {
    Impl& d = *impl_;
    if (!d.active) throw DatasetError(ErrorKind::DatasetClosed, {});
    // Past the end, next() does nothing.
    if (d.eof) return;
    if (!d.rs) {  // single-row result
        d.eof = true;
        return;
    }
    if (d.fetch()) return;
    d.eof = true;
}

bool Query::eof() const { return !impl_->active || impl_->eof; }

// open fetches the first row, so rowsFetched is 0 only when there are no rows.
bool Query::isEmpty() const { return !impl_->active || (impl_->rowsFetched == 0); }

int Query::fieldCount() const { return int(impl_->defs.size()); }

const FieldDef& Query::fieldDef(int index) const {
    if (index < 0 || index >= int(impl_->defs.size()))
        throw DatasetError(QString("Field index %1 out of range").arg(index));
    return impl_->defs[size_t(index)];
}

Value Query::fieldValue(int index) const {
    const Impl& d = *impl_;
    if (!d.current(index)) return {};
    return d.value(index);
}

bool Query::isNull(int index) const { return impl_->current(index) == nullptr; }

QString Query::stringValue(int index) const {
    const Impl& d = *impl_;
    const unsigned char* p = d.current(index);
    if (!p) return {};
    const Column& c = d.cols[size_t(index)];
    // Text columns are decoded straight from the buffer; other types go through their Value.
    if (c.type == SQL_TEXT || c.type == SQL_VARYING) return d.text(c, p);
    return valueToString(d.value(index));
}

qlonglong Query::integerValue(int index) const {
    const Impl& d = *impl_;
    const unsigned char* p = d.current(index);
    if (!p) return 0;
    const Column& c = d.cols[size_t(index)];
    // An integer column at scale 0 is read directly. Others, such as NUMERIC or text, are
    // converted from their Value.
    if (c.scale == 0)
        if (const auto v = integerOf(c, p)) return *v;
    return valueToInteger(d.value(index));
}

double Query::floatValue(int index) const {
    const Impl& d = *impl_;
    const unsigned char* p = d.current(index);
    if (!p) return 0;
    switch (d.cols[size_t(index)].type) {
        case SQL_FLOAT:
            return double(readAs<float>(p));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return readAs<double>(p);
        default:
            return valueToFloat(d.value(index));
    }
}

Money Query::moneyValue(int index) const {
    const Impl& d = *impl_;
    const unsigned char* p = d.current(index);
    if (!p) return {};
    const Column& c = d.cols[size_t(index)];
    if (c.scale < 0)
        if (const auto v = integerOf(c, p)) return Money::fromScaled(*v, c.scale);
    return valueToMoney(d.value(index));
}

QDate Query::dateValue(int index) const {
    const Impl& d = *impl_;
    const unsigned char* p = d.current(index);
    if (!p) return {};
    // A DATE column is read directly; other types are converted from their Value.
    if (d.cols[size_t(index)].type == SQL_TYPE_DATE)
        return QDate::fromJulianDay(readAs<ISC_DATE>(p) + kJulianOfIscDateZero);
    return valueToDate(d.value(index));
}

}  // namespace platform::sql
