/*
 * Keeps rows read from a query, loaded from an XML data packet, or started empty from field
 * definitions in memory, lets callers browse, filter, sort and edit them, and later writes the
 * pending changes back as generated INSERT, UPDATE and DELETE statements. The private Impl holds
 * every row with its current values, its original values and a change state, while a separate view
 * holds pointers to the visible rows in sort order, and the cursor pos indexes that view. Edits go
 * to a buffer that post() moves into a row and marks as changed. applyUpdates() replays changed
 * rows in the order they first changed, and accept or revert settles each one. Filters,
 * calculated-field handlers and reconcile handlers read their record through fieldValue while
 * probe points at it, and observers hear of cursor, field, row, state and reset changes. The
 * dataset must be activated by open(), createDataSet() or loadFromXml() before most calls, which
 * otherwise throw DatasetClosed.
 */
#include "platform/sql/ClientDataset.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

#include "platform/FileErrors.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/SqlText.h"
#include "platform/text/Windows1252.h"

namespace platform::sql {

namespace {

// Both an invalid Value (as from {}) and a typed null count as NULL, so either form takes the NULL
// path everywhere below.
bool isNullValue(const Value& v) { return !v.isValid() || v.isNull(); }

// Brings a value to the representation of a field type (NULL stays NULL).
Value coerce(const Value& v, FieldType t) {
    if (isNullValue(v)) return {};
    switch (t) {
        case FieldType::String:
        case FieldType::Memo:
            // A value that already has the target metatype is returned as it is; any other value
            // is converted through its text form.
            return v.metaType().id() == QMetaType::QString ? v : Value(valueToString(v));
        case FieldType::Integer:
            return v.metaType().id() == QMetaType::LongLong ? v : Value(valueToInteger(v));
        case FieldType::Float:
            return v.metaType().id() == QMetaType::Double ? v : Value(valueToFloat(v));
        case FieldType::Money:
            return v.metaType().id() == qMetaTypeId<Money>() ? v
                                                             : Value::fromValue(valueToMoney(v));
        case FieldType::Date:
            // Date and DateTime always go through the converters, even when the value already has
            // that type.
            return valueToDate(v);
        case FieldType::DateTime:
            return valueToDateTime(v);
        case FieldType::Time:
            // Time accepts a QTime unchanged and takes only the time of day from a QDateTime.
            // Other values are parsed as text, first with seconds and then without, so "12:30"
            // parses while "12.30" throws InvalidTime.
            if (v.metaType().id() == QMetaType::QTime) return v;
            if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time();
            {
                QTime tm = QTime::fromString(valueToString(v).trimmed(), "hh:mm:ss");
                if (!tm.isValid()) tm = QTime::fromString(valueToString(v).trimmed(), "hh:mm");
                if (!tm.isValid()) throw ConversionError(ErrorKind::InvalidTime, valueToString(v));
                return tm;
            }
        case FieldType::Blob:
            // A value that is not already a byte array is stored as the UTF-8 bytes of its text.
            return v.metaType().id() == QMetaType::QByteArray ? v
                                                              : Value(valueToString(v).toUtf8());
        case FieldType::Boolean:
            return valueToBool(v);
    }
    // Reached only for a FieldType value outside the cases above, which then passes through
    // unconverted.
    return v;
}

// Three-way comparison used by sorting and locate. NULL sorts before every non-null value and two
// NULLs are equal, so an ascending index puts empty fields first. Each type is compared in a
// numeric form: money by units, dates by Julian day, datetimes by epoch milliseconds, times by
// milliseconds since midnight.
int compareValues(const Value& a, const Value& b, FieldType t, bool caseInsensitive) {
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    // cmp needs only operator<, so it serves both numbers and QByteArray. Two doubles where
    // neither is less than the other, NaN included, compare as equal.
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (t) {
        case FieldType::String:
        case FieldType::Memo:
            // The caseInsensitive flag affects only text fields; every other type ignores it.
            return QString::compare(valueToString(a), valueToString(b),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        case FieldType::Integer:
            return cmp(valueToInteger(a), valueToInteger(b));
        case FieldType::Float:
            return cmp(valueToFloat(a), valueToFloat(b));
        case FieldType::Money:
            return cmp(valueToMoney(a).units(), valueToMoney(b).units());
        case FieldType::Date:
            return cmp(valueToDate(a).toJulianDay(), valueToDate(b).toJulianDay());
        case FieldType::DateTime:
            return cmp(valueToDateTime(a).toMSecsSinceEpoch(),
                       valueToDateTime(b).toMSecsSinceEpoch());
        case FieldType::Time:
            return cmp(coerce(a, t).toTime().msecsSinceStartOfDay(),
                       coerce(b, t).toTime().msecsSinceStartOfDay());
        case FieldType::Boolean:
            return cmp(int(valueToBool(a)), int(valueToBool(b)));
        case FieldType::Blob:
            // Blobs are ordered byte by byte through QByteArray's operator<.
            return cmp(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

// Decides whether a field really changed. Text is compared exactly, so a change of letter case
// alone counts as a change. Other types compare through compareValues, which means values of
// different metatypes that convert to the same value count as equal.
bool sameValue(const Value& a, const Value& b, FieldType t) {
    if (isNullValue(a) || isNullValue(b)) return isNullValue(a) && isNullValue(b);
    if (t == FieldType::String || t == FieldType::Memo) return valueToString(a) == valueToString(b);
    return compareValues(a, b, t, false) == 0;
}

// Names of the data-packet field types.
struct PacketType {
    // Pairs a field type with its fieldtype name in the packet.
    FieldType type;
    const char* name;
};
// Memo and Blob share "bin.hex"; saveToXml tells them apart with a SUBTYPE attribute that
// loadFromXml reads back.
constexpr PacketType kPacketTypes[] = {
    {FieldType::String, "string"},     {FieldType::Integer, "i4"},
    {FieldType::Float, "r8"},          {FieldType::Money, "fixed"},
    {FieldType::Date, "date"},         {FieldType::Time, "time"},
    {FieldType::DateTime, "dateTime"}, {FieldType::Boolean, "boolean"},
    {FieldType::Memo, "bin.hex"},      {FieldType::Blob, "bin.hex"},
};

// Returns the first matching entry and falls back to "string" for any type missing from the table.
QString packetTypeName(FieldType t) {
    for (const auto& p : kPacketTypes)
        if (p.type == t) return QString::fromLatin1(p.name);
    return "string";
}

}  // namespace

// Holds all mutable state of the dataset. self points back to the owner, which sets it in its
// constructor, so Impl can reach defs_, options_, query_ and the event handlers.
struct ClientDataset::Impl {
    // Unmodified rows match what was read. Inserted rows exist only here. Modified rows keep their
    // new values in cur and the read values in orig. Deleted rows stay in rows, hidden from view,
    // until they are applied or reverted.
    enum class RowState { Unmodified, Inserted, Modified, Deleted };
    struct Row {
        std::vector<Value> cur;
        // The values as read or as last accepted. WHERE clauses of updates and deletes are built
        // from them, and revert copies them back into cur.
        std::vector<Value> orig;
        RowState state = RowState::Unmodified;
        // Stamped only on the change away from Unmodified (see markChanged), so a row that is
        // inserted and then edited keeps the place of its insert.
        quint64 changeSeq = 0;  // order in which rows first changed
    };
    // A named sort order: fields gives the sort keys by priority, and descending names the keys
    // that sort downward, matched case-insensitively.
    struct Index {
        QString name;
        QStringList fields;
        QStringList descending;
        bool caseInsensitive = false;
    };

    ClientDataset* self = nullptr;
    bool active = false;
    bool autoDefs = false;  // defs were taken from the query at open and go at close
    DatasetState state = DatasetState::Inactive;
    std::vector<std::unique_ptr<Row>> rows;  // insertion order; deleted rows stay until applied
    std::vector<Row*> view;                  // visible rows: not deleted, filtered, index order
    // Index into view of the current row, or -1 when there is none.
    int pos = -1;
    // Navigation flags. eof() and bof() also report true while the dataset is inactive.
    bool eofFlag = true;
    bool bofFlag = true;
    std::vector<Value> buf;        // edit buffer
    Row* editRow = nullptr;        // row being edited (Edit state)
    size_t insertAt = 0;           // place in `rows` of a row being inserted
    std::vector<bool> expression;  // query column without a table of origin
    // Decides visibility when set. It reads the candidate row through fieldValue, which serves
    // values from probe while probe is set.
    std::function<bool(const ClientDataset&)> filter;
    std::vector<Index> indexes;
    QString indexName;
    QStringList indexFieldNames;
    const std::vector<Value>* probe = nullptr;  // record read by filters and handlers
    std::vector<Value>* calcTarget = nullptr;   // record whose calculated fields are being set
    // Monotonic source for changeSeq stamps.
    quint64 changeCounter = 0;
    // Keyed by the id addObserver returns. Ids only grow, so the map calls observers in the order
    // they were registered.
    std::map<int, Observer> observers;
    int nextObserver = 1;

    std::vector<FieldDef>& defs() { return self->defs_; }
    int fieldCount() const { return int(self->defs_.size()); }

    // Iterates over a copy of the map, so an observer may add or remove observers, itself
    // included, without breaking the loop. A removed observer still receives the current round.
    void notify(Change c, int row = -1) {
        for (auto& [id, o] : std::map<int, Observer>(observers)) o(c, row);
    }

    // Guard at the top of most public operations; it throws DatasetClosed while inactive.
    void requireActive() const {
        if (!active) throw DatasetError(ErrorKind::DatasetClosed, {});
    }

    bool hasCurrent() const { return pos >= 0 && pos < int(view.size()); }

    // One NULL Value for every field, calculated fields included.
    std::vector<Value> emptyRecord() const {
        return std::vector<Value>(size_t(self->defs_.size()));
    }

    // Runs onCalcFields with probe and calcTarget both pointing at rec, so fieldValue reads and
    // setFieldValue writes this record and not the cursor row. The previous pointers are restored
    // even when the handler throws, which lets calc nest inside a filter or another pass. Returns
    // at once when there is no handler or no calculated field.
    void calc(std::vector<Value>& rec) {
        if (!self->onCalcFields) return;
        bool any = false;
        for (const auto& d : self->defs_) any = any || d.calculated;
        if (!any) return;
        auto* oldProbe = probe;
        auto* oldTarget = calcTarget;
        probe = &rec;
        calcTarget = &rec;
        try {
            self->onCalcFields(*self);
        } catch (...) {
            probe = oldProbe;
            calcTarget = oldTarget;
            throw;
        }
        probe = oldProbe;
        calcTarget = oldTarget;
    }

    // Rebuilds view from rows: it drops deleted rows, applies the filter and sorts by the named
    // index or by indexFieldNames. It then puts the cursor on keep, else on the previously current
    // row, else on the first row. Example: the cursor is on row B and a new filter hides B, so pos
    // becomes 0.
    void rebuildView(const Row* keep = nullptr) {
        // The current row must be captured before view is cleared, because pos indexes the old
        // view.
        const Row* current = keep ? keep : (hasCurrent() ? view[size_t(pos)] : nullptr);
        view.clear();
        for (auto& r : rows) {
            if (r->state == RowState::Deleted) continue;
            if (filter) {
                // probe lets the filter read this row's cur. It is reset before rethrowing so that
                // a failing filter does not leave fieldValue reading a stale row.
                probe = &r->cur;
                bool ok = false;
                try {
                    ok = filter(*self);
                } catch (...) {
                    probe = nullptr;
                    throw;
                }
                probe = nullptr;
                if (!ok) continue;
            }
            view.push_back(r.get());
        }
        // sortList wraps indexFieldNames as an unnamed, ascending, case-sensitive index so that
        // both sort sources share the comparator below. A named index wins whenever indexName is
        // set.
        const Index sortList{QString(), indexFieldNames, {}, false};
        if (!indexName.isEmpty() || !indexFieldNames.isEmpty()) {
            // setIndexName accepts only names findIndex can find, and clearIndexDefs empties
            // indexName when it drops the list.
            const Index* idx = indexName.isEmpty() ? &sortList : findIndex(indexName);
            std::vector<std::pair<int, bool>> keys;  // field, descending
            for (const auto& f : idx->fields) {
                const int fi = self->fieldIndex(f);
                // A sort field that is not among the definitions throws FieldNotFound;
                // setIndexName relies on this throw to roll back.
                if (fi < 0) throw DatasetError(ErrorKind::FieldNotFound, f);
                keys.emplace_back(fi, idx->descending.contains(f, Qt::CaseInsensitive));
            }
            const auto& d = self->defs_;
            // stable_sort keeps rows with equal keys in their order in rows. The comparator walks
            // the keys until one differs. Example: keys NAME ascending and AGE descending, with
            // two "Ann" rows aged 30 and 25: c is 1 and desc is set, so the 30-year-old sorts
            // first.
            std::stable_sort(view.begin(), view.end(), [&](const Row* a, const Row* b) {
                for (const auto& [fi, desc] : keys) {
                    const int c = compareValues(a->cur[size_t(fi)], b->cur[size_t(fi)],
                                                d[size_t(fi)].type, idx->caseInsensitive);
                    if (c != 0) return desc ? c > 0 : c < 0;
                }
                return false;
            });
        }
        pos = -1;
        if (current) {
            auto it = std::find(view.begin(), view.end(), current);
            if (it != view.end()) pos = int(it - view.begin());
        }
        // When the kept row was filtered out, or none was current, the cursor falls back to the
        // first row.
        if (pos < 0 && !view.empty()) pos = 0;
        eofFlag = view.empty();
        // bof is true when the cursor lands on the first row; eof is true only for an empty view.
        bofFlag = view.empty() || pos == 0;
    }

    // Case-insensitive lookup. The returned pointer points into indexes and is valid only until
    // that vector changes.
    const Index* findIndex(const QString& name) const {
        for (const auto& i : indexes)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }

    // Only the first change away from Unmodified stamps changeSeq. Later changes keep the stamp,
    // so applyUpdates replays rows in the order they first diverged.
    void markChanged(Row* r, RowState s) {
        if (r->state == RowState::Unmodified) r->changeSeq = ++changeCounter;
        r->state = s;
    }

    // Drops the pending change of a row; returns false when the row went away.
    bool revert(Row* r) {
        // An inserted row has no database counterpart, so reverting destroys it. r dangles
        // afterwards, which the false return tells the caller.
        if (r->state == RowState::Inserted) {
            std::erase_if(rows, [r](const std::unique_ptr<Row>& p) { return p.get() == r; });
            return false;
        }
        // Modified and Deleted rows both return to their read values; a deleted row becomes
        // visible again once the view is rebuilt.
        r->cur = r->orig;
        r->state = RowState::Unmodified;
        return true;
    }

    // Accepts a row's values as its original state.
    void accept(Row* r) {
        // An accepted delete removes the row for good, and r dangles afterwards.
        if (r->state == RowState::Deleted) {
            std::erase_if(rows, [r](const std::unique_ptr<Row>& p) { return p.get() == r; });
            return;
        }
        // Inserted and Modified rows take cur as their new baseline, so later WHERE clauses locate
        // them by these values.
        r->orig = r->cur;
        r->state = RowState::Unmodified;
    }

    // Posts a pending edit or insert before navigation and structural changes. post may throw, for
    // example on an empty required field, and the calling operation then aborts.
    void checkBrowse() {
        if (state == DatasetState::Edit || state == DatasetState::Insert) self->post();
    }

    // Drops every row and the edit buffer but keeps definitions, filter, indexes and observers.
    void clearData() {
        rows.clear();
        view.clear();
        buf.clear();
        editRow = nullptr;
        pos = -1;
        eofFlag = bofFlag = true;
    }

    // --- updates -----------------------------------------------------------

    struct Target {
        QString table;
        std::vector<int> fields;  // updatable field indexes
        std::vector<QString> columns;
        std::vector<int> keys;  // subset of fields locating a row
        bool allValues = false;
    };

    // With quoteIdentifiers set, the name is wrapped in double quotes and inner quotes are
    // doubled, so My"Col becomes "My""Col". Otherwise the name passes through unchanged.
    QString quoted(const QString& name) const {
        if (!self->options_.quoteIdentifiers) return name;
        QString n = name;
        n.replace('"', "\"\"");
        return '"' + n + '"';
    }

    // Reads the table's primary-key columns from the system tables in key-position order, trimming
    // the padded names. The list is empty when the table has no primary key.
    QStringList primaryKey(Connection* c, const QString& table) {
        Query q(c);
        q.setSql(
            "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
            "ORDER BY S.RDB$FIELD_POSITION");
        // The table name is bound as a parameter rather than spliced into the SQL text.
        q.setParam("T", table);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) out << valueToString(q.fieldValue(0)).trimmed();
        q.close();
        return out;
    }

    // Resolves the table, from tableName or else from the first table after FROM in the query's
    // SQL, and the fields to write. It then chooses how rows are located: by fields flagged key,
    // else by the table's primary-key columns, else by all values.
    Target target(Connection* c) {
        Target t;
        t.table = self->options_.tableName.trimmed();
        if (t.table.isEmpty() && self->query_)
            t.table = sqltext::firstTableAfterFrom(self->query_->sql());
        if (t.table.isEmpty()) throw DatasetError("Unable to resolve the table name for updates");
        const auto& d = self->defs_;
        for (int i = 0; i < int(d.size()); ++i) {
            const FieldDef& f = d[size_t(i)];
            // Calculated, excluded and expression columns are never written.
            if (f.calculated || f.excludeFromUpdate) continue;
            if (i < int(expression.size()) && expression[size_t(i)]) continue;
            // A field read from another table of a join is skipped. A field with no recorded
            // origin, as after createDataSet or loadFromXml, is written to the target table.
            if (!f.originTable.isEmpty() &&
                f.originTable.compare(t.table, Qt::CaseInsensitive) != 0)
                continue;
            t.fields.push_back(i);
            // The column name falls back to the field name when no origin column is known.
            t.columns.push_back(f.originColumn.isEmpty() ? f.name : f.originColumn);
        }
        if (t.fields.empty())
            throw DatasetError(QString("No field of '%1' can be updated").arg(t.table));
        if (self->options_.updateMode == UpdateMode::AllValues) {
            t.allValues = true;
        } else {
            // keys holds positions within t.fields, not field indexes.
            for (size_t k = 0; k < t.fields.size(); ++k)
                if (d[size_t(t.fields[k])].key) t.keys.push_back(int(k));
            if (t.keys.empty()) {
                const QStringList pk = primaryKey(c, t.table);
                for (const auto& col : pk) {
                    for (size_t k = 0; k < t.columns.size(); ++k)
                        if (t.columns[k].compare(col, Qt::CaseInsensitive) == 0)
                            t.keys.push_back(int(k));
                }
                // The primary key is used only when all of its columns are among the written
                // fields. Example: with key (A, B) and only A written, keys is cleared and rows
                // are located by all values.
                if (t.keys.size() != size_t(pk.size())) t.keys.clear();
            }
            if (t.keys.empty()) t.allValues = true;
        }
        return t;
    }

    struct Statement {
        // Parameters are named P1, P2 and so on, in params order.
        QString sql;
        std::vector<Value> params;
        bool returning = false;  // the statement hands back the row's key fields
    };

    // NULL-safe WHERE on the original values of the locating fields.
    void where(const Target& t, const Row& r, Statement& s) const {
        QStringList conds;
        const auto& d = self->defs_;
        auto add = [&](size_t k) {
            const int fi = t.fields[k];
            const FieldType ft = d[size_t(fi)].type;
            if (ft == FieldType::Memo || ft == FieldType::Blob) return;
            const Value& v = r.orig[size_t(fi)];
            if (isNullValue(v)) {
                // A NULL original becomes IS NULL, because "= NULL" would never match.
                conds << quoted(t.columns[k]) + " IS NULL";
            } else {
                s.params.push_back(v);
                // The number is taken after push_back, so it is 1-based and matches the P names
                // that applyUpdates binds.
                conds << quoted(t.columns[k]) + QString(" = :P%1").arg(s.params.size());
            }
        };
        if (t.allValues) {
            for (size_t k = 0; k < t.fields.size(); ++k) add(k);
        } else {
            for (int k : t.keys) add(size_t(k));
        }
        s.sql += " WHERE " + conds.join(" AND ");
    }

    // The label (or name) of the first written field of the row whose text holds `text`.
    QString fieldHolding(const Target& t, const Row& r, const QString& text) const {
        for (const int fi : t.fields) {
            const Value& v = r.cur[size_t(fi)];
            if (isNullValue(v) || !valueToString(v).contains(text)) continue;
            const FieldDef& f = self->defs_[size_t(fi)];
            return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
        }
        return {};
    }

    // Returns false when the row needs no statement (nothing changed).
    bool statementFor(const Target& t, const Row& r, Statement& s) const {
        const auto& d = self->defs_;
        const QString table = quoted(t.table);
        switch (r.state) {
            case RowState::Inserted: {
                QStringList cols, marks;
                for (size_t k = 0; k < t.fields.size(); ++k) {
                    const Value& v = r.cur[size_t(t.fields[k])];
                    if (isNullValue(v))
                        continue;  // let defaults and triggers fill what was left empty
                    s.params.push_back(v);
                    cols << quoted(t.columns[k]);
                    marks << QString(":P%1").arg(s.params.size());
                }
                // When every value is NULL the insert carries no column list.
                if (cols.isEmpty()) {
                    s.sql = "INSERT INTO " + table + " DEFAULT VALUES";
                } else {
                    s.sql = "INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" +
                            marks.join(", ") + ")";
                }
                // RETURNING is added only when key fields locate the row. The key columns come
                // back in keys order, and applyUpdates relies on that order to copy them into the
                // record.
                if (self->options_.returnKeys && !t.allValues && !t.keys.empty()) {
                    QStringList keys;
                    for (int k : t.keys) keys << quoted(t.columns[size_t(k)]);
                    s.sql += " RETURNING " + keys.join(", ");
                    s.returning = true;
                }
                return true;
            }
            case RowState::Modified: {
                QStringList sets;
                for (size_t k = 0; k < t.fields.size(); ++k) {
                    const int fi = t.fields[k];
                    // Only fields that differ from orig enter SET, so columns that another user
                    // changed but that were not edited here stay as they are.
                    if (sameValue(r.cur[size_t(fi)], r.orig[size_t(fi)], d[size_t(fi)].type))
                        continue;
                    const Value& v = r.cur[size_t(fi)];
                    if (isNullValue(v)) {
                        sets << quoted(t.columns[k]) + " = NULL";
                    } else {
                        s.params.push_back(v);
                        sets << quoted(t.columns[k]) + QString(" = :P%1").arg(s.params.size());
                    }
                }
                // A row whose values were edited back to the originals yields no statement;
                // applyUpdates then accepts it directly.
                if (sets.isEmpty()) return false;
                s.sql = "UPDATE " + table + " SET " + sets.join(", ");
                where(t, r, s);
                return true;
            }
            case RowState::Deleted:
                // A delete locates the row by orig; remove() has already copied orig into cur.
                s.sql = "DELETE FROM " + table;
                where(t, r, s);
                return true;
            case RowState::Unmodified:
                return false;
        }
        return false;
    }

    // --- XML data packet -----------------------------------------------------

    static QString packetValue(const Value& v, FieldType t) {
        switch (t) {
            case FieldType::Date:
                return v.toDate().toString("yyyyMMdd");
            case FieldType::Time:
                return v.toTime().toString("hh:mm:ss.zzz");
            case FieldType::DateTime:
                return v.toDateTime().toString("yyyyMMddThh:mm:ss.zzz");
            case FieldType::Float:
                return QString::number(v.toDouble(), 'g', 17);
            case FieldType::Money:
                // Read as an amount like everywhere else: one kept beyond the money range (its
                // exact text) is refused by its kind, never written as another amount.
                return valueToMoney(v).toString(4);
            case FieldType::Boolean:
                // The uppercase words are also what parsePacketValue accepts, along with 1 and 0.
                return v.toBool() ? "TRUE" : "FALSE";
            case FieldType::Blob:
                return QString::fromLatin1(v.toByteArray().toBase64());
            default:
                // Strings, memos and integers are written as their text.
                return valueToString(v);
        }
    }

    // Reverses packetValue with some leniency: compact or dashed dates, times with or without
    // milliseconds, and several datetime layouts. A failure throws DatasetError quoting the text,
    // which loadFromXml wraps with the field name and line.
    static Value parsePacketValue(const QString& s, FieldType t) {
        switch (t) {
            case FieldType::String:
            case FieldType::Memo:
                return s;
            case FieldType::Integer: {
                bool ok = false;
                // The text is trimmed first, so a padded " 12 " reads while "12a" fails.
                const qlonglong n = s.trimmed().toLongLong(&ok);
                if (!ok) throw DatasetError(QString("'%1' is not an integer").arg(s));
                return n;
            }
            case FieldType::Float: {
                bool ok = false;
                const double d = s.trimmed().toDouble(&ok);
                if (!ok) throw DatasetError(QString("'%1' is not a number").arg(s));
                return d;
            }
            case FieldType::Money:
                try {
                    // A Money parse failure becomes a DatasetError so that loadFromXml's per-field
                    // handler names the field.
                    return Value::fromValue(Money::parse(s));
                } catch (const ConversionError& e) {
                    throw DatasetError(e.message());
                }
            case FieldType::Date: {
                QDate d = QDate::fromString(s.trimmed(), "yyyyMMdd");
                if (!d.isValid()) d = QDate::fromString(s.trimmed(), "yyyy-MM-dd");
                if (!d.isValid()) throw DatasetError(QString("'%1' is not a date").arg(s));
                return d;
            }
            case FieldType::Time: {
                QTime tm = QTime::fromString(s.trimmed(), "hh:mm:ss.zzz");
                if (!tm.isValid()) tm = QTime::fromString(s.trimmed(), "hh:mm:ss");
                if (!tm.isValid()) throw DatasetError(QString("'%1' is not a time").arg(s));
                return tm;
            }
            case FieldType::DateTime: {
                QDateTime dt;
                // The formats are tried in order and the first valid result wins; a bare yyyyMMdd
                // gives midnight of that day.
                for (const char* f :
                     {"yyyyMMddThh:mm:ss.zzz", "yyyyMMddThh:mm:sszzz", "yyyyMMddThh:mm:ss",
                      "yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss", "yyyyMMdd"}) {
                    dt = QDateTime::fromString(s.trimmed(), QString::fromLatin1(f));
                    if (dt.isValid()) break;
                }
                if (!dt.isValid())
                    throw DatasetError(QString("'%1' is not a date and time").arg(s));
                return dt;
            }
            case FieldType::Boolean: {
                const QString u = s.trimmed().toUpper();
                if (u == "TRUE" || u == "1") return true;
                if (u == "FALSE" || u == "0") return false;
                throw DatasetError(QString("'%1' is not a boolean").arg(s));
            }
            case FieldType::Blob:
                // No validation is done here; whatever fromBase64 decodes is stored.
                return QByteArray::fromBase64(s.toLatin1());
        }
        return s;
    }
};

// Impl needs self before any member runs, so it is wired up here.
ClientDataset::ClientDataset() : impl_(std::make_unique<Impl>()) { impl_->self = this; }

ClientDataset::~ClientDataset() = default;

// Only stores the provider for open, refresh and applyUpdates; an active dataset is not reopened.
void ClientDataset::setProvider(Query* query) { query_ = query; }

// An active dataset is closed first so that rows from the old SQL do not remain under the new
// text.
void ClientDataset::setCommandText(const QString& sql) {
    if (!query_) throw DatasetError("Missing data provider");
    if (active()) close();
    query_->setSql(sql);
}

void ClientDataset::setParam(const QString& name, const Value& value) {
    if (!query_) throw DatasetError("Missing data provider");
    query_->setParam(name, value);
}

// Runs the query, copies every row into memory and closes the query again; does nothing when
// already active. Without definitions it adopts the query's columns (autoDefs), which close()
// drops again. With definitions set beforehand, each non-calculated field is matched to a query
// column by name and its values are coerced to the field's type. Any failure returns the dataset
// to inactive before the error is rethrown.
void ClientDataset::open() {
    Impl& d = *impl_;
    if (d.active) return;
    if (!query_) throw DatasetError("Missing data provider or data packet");
    // Closing first makes a reopened query start from its first row.
    query_->close();
    query_->open();
    try {
        const int qn = query_->fieldCount();
        std::vector<int> source;  // query column of each field, -1 for calculated ones
        d.expression.clear();
        if (defs_.empty()) {
            d.autoDefs = true;
            for (int i = 0; i < qn; ++i) {
                defs_.push_back(query_->fieldDef(i));
                source.push_back(i);
                // A column with no origin table is an expression and is never written back.
                d.expression.push_back(query_->fieldDef(i).originTable.isEmpty());
            }
        } else {
            d.autoDefs = false;
            for (auto& f : defs_) {
                if (f.calculated) {
                    source.push_back(-1);
                    d.expression.push_back(false);
                    continue;
                }
                const int qi = query_->fieldIndex(f.name);
                if (qi < 0) throw DatasetError(ErrorKind::FieldNotFound, f.name);
                const FieldDef& qd = query_->fieldDef(qi);
                // The query's origin data fills in only where the definition has none of its own.
                if (f.originTable.isEmpty()) {
                    f.originTable = qd.originTable;
                    f.originColumn = qd.originColumn;
                }
                source.push_back(qi);
                d.expression.push_back(qd.originTable.isEmpty());
            }
        }
        d.clearData();
        const size_t nf = defs_.size();
        for (; !query_->eof(); query_->next()) {
            auto row = std::make_unique<Impl::Row>();
            row->cur.resize(nf);
            for (size_t i = 0; i < nf; ++i) {
                if (source[i] < 0) continue;
                const Value v = query_->fieldValue(source[i]);
                // Adopted definitions keep values as the query returns them; declared ones are
                // coerced, and a failed conversion aborts the open.
                row->cur[i] = d.autoDefs ? v : coerce(v, defs_[i].type);
            }
            d.rows.push_back(std::move(row));
        }
        query_->close();
        d.active = true;
        d.state = DatasetState::Browse;
        // Calculated fields are computed row by row, and only then does orig copy cur, so computed
        // values do not count as changes.
        for (auto& r : d.rows) {
            d.calc(r->cur);
            r->orig = r->cur;
        }
        d.rebuildView();
    } catch (...) {
        query_->close();
        d.clearData();
        if (d.autoDefs) defs_.clear();
        d.active = false;
        d.state = DatasetState::Inactive;
        throw;
    }
    // first() puts the cursor on the first visible row and sets bof.
    first();
    d.notify(Change::Reset);
}

// Starts an empty in-memory dataset from the current definitions and discards any open data. Since
// autoDefs is false, the definitions survive a later close.
void ClientDataset::createDataSet() {
    Impl& d = *impl_;
    if (defs_.empty()) throw DatasetError("Cannot create a dataset without field definitions");
    close();
    d.autoDefs = false;
    d.expression.assign(defs_.size(), false);
    d.clearData();
    d.active = true;
    d.state = DatasetState::Browse;
    d.rebuildView();
    d.notify(Change::Reset);
}

// Filter, indexes and observers stay in place; only definitions adopted from a query are removed.
void ClientDataset::close() {
    Impl& d = *impl_;
    if (!d.active) return;
    d.clearData();
    d.active = false;
    d.state = DatasetState::Inactive;
    if (d.autoDefs) defs_.clear();
    d.autoDefs = false;
    d.notify(Change::Reset);
}

// Pending changes must be applied first because reopening replaces every row. The position is
// restored by number, not by row. Example: at record 5 of 10 with 3 rows after reopening, setRecNo
// is skipped and the cursor stays on the first row.
void ClientDataset::refresh() {
    Impl& d = *impl_;
    d.requireActive();
    if (changeCount() > 0) throw DatasetError("Must apply updates before refreshing data");
    const int at = recNo();
    const bool hadAuto = d.autoDefs;
    close();
    (void)hadAuto;
    open();
    if (at > 0 && at <= recordCount()) setRecNo(at);
}

bool ClientDataset::active() const { return impl_->active; }

DatasetState ClientDataset::state() const { return impl_->state; }

void ClientDataset::first() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    d.pos = d.view.empty() ? -1 : 0;
    d.bofFlag = true;
    d.eofFlag = d.view.empty();
    d.notify(Change::Cursor);
}

// eof is set even when a last row exists, so a loop that tests eof right after last() stops at
// once; bof is set only for an empty view.
void ClientDataset::last() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    d.pos = int(d.view.size()) - 1;
    d.eofFlag = true;
    d.bofFlag = d.view.empty();
    d.notify(Change::Cursor);
}

// At the last row pos stays where it is, eof is set and no notification is sent. A loop of
// first(), !eof(), next() therefore visits each visible row once.
void ClientDataset::next() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (d.pos + 1 < int(d.view.size())) {
        ++d.pos;
        d.bofFlag = false;
        d.notify(Change::Cursor);
    } else {
        d.eofFlag = true;
    }
}

// Mirrors next(): at the first row only bof is set.
void ClientDataset::prior() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (d.pos > 0) {
        --d.pos;
        d.eofFlag = false;
        d.notify(Change::Cursor);
    } else {
        d.bofFlag = true;
    }
}

bool ClientDataset::eof() const { return !impl_->active || impl_->eofFlag; }
bool ClientDataset::bof() const { return !impl_->active || impl_->bofFlag; }
// isEmpty and recordCount count visible rows only, so filtered-out and deleted rows are excluded.
bool ClientDataset::isEmpty() const { return !impl_->active || impl_->view.empty(); }
int ClientDataset::recordCount() const { return int(impl_->view.size()); }
// recNo is 1-based and is 0 when there is no current row.
int ClientDataset::recNo() const { return impl_->hasCurrent() ? impl_->pos + 1 : 0; }

// Clamps into range, so 0 goes to the first row and 99 of 10 rows goes to the last. Both flags are
// cleared even at the ends.
void ClientDataset::setRecNo(int n) {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (d.view.empty()) return;
    d.pos = std::clamp(n, 1, int(d.view.size())) - 1;
    d.eofFlag = false;
    d.bofFlag = false;
    d.notify(Change::Cursor);
}

// Starts inserting a blank record that post() places at the end of rows. An onBeforeInsert handler
// that returns false cancels the insert silently. State is already Insert when onNewRecord runs,
// so its setFieldValue calls fill buf with defaults.
void ClientDataset::append() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (onBeforeInsert && !onBeforeInsert(*this)) return;
    d.buf = d.emptyRecord();
    d.insertAt = d.rows.size();
    d.editRow = nullptr;
    d.state = DatasetState::Insert;
    if (onNewRecord) onNewRecord(*this);
    d.calc(d.buf);
    d.notify(Change::State);
}

// Like append, but the posted row goes before the current row in rows. When a sort is active, its
// visible place still follows the sort.
void ClientDataset::insert() {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (onBeforeInsert && !onBeforeInsert(*this)) return;
    d.buf = d.emptyRecord();
    d.insertAt = d.rows.size();
    if (d.hasCurrent()) {
        const Impl::Row* cur = d.view[size_t(d.pos)];
        // Linear search for the current row in rows; its index becomes the place of the new row.
        for (size_t i = 0; i < d.rows.size(); ++i)
            if (d.rows[i].get() == cur) d.insertAt = i;
    }
    d.editRow = nullptr;
    d.state = DatasetState::Insert;
    if (onNewRecord) onNewRecord(*this);
    d.calc(d.buf);
    d.notify(Change::State);
}

void ClientDataset::edit() {
    Impl& d = *impl_;
    d.requireActive();
    // A call while already editing or inserting does nothing; without a current row edit starts an
    // append.
    if (d.state == DatasetState::Edit || d.state == DatasetState::Insert) return;
    if (!d.hasCurrent()) {
        append();
        return;
    }
    d.editRow = d.view[size_t(d.pos)];
    // buf is a copy, so cancel only has to drop it.
    d.buf = d.editRow->cur;
    d.state = DatasetState::Edit;
    d.notify(Change::State);
}

// Moves buf into rows. Observers first receive UpdateRecord so bound editors can push pending
// input; if one of them cancels, post stops there. An empty required field is passed to
// onPostError and then rethrown, and the dataset stays in Edit or Insert.
void ClientDataset::post() {
    Impl& d = *impl_;
    d.requireActive();
    if (d.state != DatasetState::Edit && d.state != DatasetState::Insert) return;
    d.notify(Change::UpdateRecord);
    if (d.state != DatasetState::Edit && d.state != DatasetState::Insert) return;
    try {
        for (size_t i = 0; i < defs_.size(); ++i) {
            const FieldDef& f = defs_[i];
            if (f.required && !f.calculated && isNullValue(d.buf[i]))
                throw DatasetError(ErrorKind::FieldRequired,
                                   f.displayLabel.isEmpty() ? f.name : f.displayLabel);
        }
    } catch (const Error& e) {
        if (onPostError) onPostError(*this, e);
        throw;
    }
    Impl::Row* posted = nullptr;
    if (d.state == DatasetState::Insert) {
        auto row = std::make_unique<Impl::Row>();
        row->cur = std::move(d.buf);
        // The orig of an inserted row is all NULL; inserts are written from cur.
        row->orig = d.emptyRecord();
        d.markChanged(row.get(), Impl::RowState::Inserted);
        posted = row.get();
        // min keeps the insertion point inside rows.
        d.rows.insert(d.rows.begin() + std::ptrdiff_t(std::min(d.insertAt, d.rows.size())),
                      std::move(row));
    } else {
        posted = d.editRow;
        // Only a real difference marks the row. An inserted row edited again stays Inserted,
        // because markChanged runs only from Unmodified.
        bool changed = false;
        for (size_t i = 0; i < defs_.size(); ++i)
            if (!sameValue(d.buf[i], posted->cur[i], defs_[i].type)) changed = true;
        if (changed) {
            posted->cur = std::move(d.buf);
            if (posted->state == Impl::RowState::Unmodified)
                d.markChanged(posted, Impl::RowState::Modified);
        }
    }
    d.buf.clear();
    d.editRow = nullptr;
    d.state = DatasetState::Browse;
    const int before = d.pos;
    const size_t count = d.view.size();
    // The posted row stays current even when the sort moves it.
    d.rebuildView(posted);
    // Both flags are cleared on a non-empty view, whatever the position.
    d.eofFlag = d.view.empty();
    d.bofFlag = d.view.empty();
    // When nothing moved (same count, same position, no sort), only that row is announced; a
    // filter or index that moves or hides the row causes a Reset.
    if (d.view.size() == count && d.pos == before && d.indexName.isEmpty() &&
        d.indexFieldNames.isEmpty())
        d.notify(Change::Row, d.pos);
    else
        d.notify(Change::Reset);
    d.notify(Change::State);
}

// Needs no active dataset. The new record of an insert was never added to rows, so dropping buf
// discards it. Reset makes bound views redraw the old values.
void ClientDataset::cancel() {
    Impl& d = *impl_;
    if (d.state != DatasetState::Edit && d.state != DatasetState::Insert) return;
    d.buf.clear();
    d.editRow = nullptr;
    d.state = DatasetState::Browse;
    d.notify(Change::Reset);
    d.notify(Change::State);
}

// In Insert state remove only cancels the new record. In Edit state the pending edit is dropped
// and the row is deleted. An inserted row is destroyed at once; any other row is marked Deleted
// and hidden until applied.
void ClientDataset::remove() {
    Impl& d = *impl_;
    d.requireActive();
    if (d.state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (d.state == DatasetState::Edit) cancel();
    if (!d.hasCurrent()) throw DatasetError(ErrorKind::DatasetEmpty, {});
    Impl::Row* r = d.view[size_t(d.pos)];
    const int at = d.pos;
    if (r->state == Impl::RowState::Inserted) {
        std::erase_if(d.rows, [r](const std::unique_ptr<Impl::Row>& p) { return p.get() == r; });
    } else {
        r->cur = r->orig;  // a deleted row is located by what was read
        d.markChanged(r, Impl::RowState::Deleted);
    }
    d.pos = -1;
    d.rebuildView(nullptr);
    if (!d.view.empty()) {
        // The cursor keeps its position, so the next row moves up into it. Example: removing the
        // 5th of 5 rows leaves the cursor at 3, the new last row.
        d.pos = std::min(at, int(d.view.size()) - 1);
        d.bofFlag = d.pos == 0;
        d.eofFlag = false;
    }
    d.notify(Change::Reset);
}

// Counts every changed row in rows, including hidden deleted and filtered-out rows.
int ClientDataset::changeCount() const {
    int n = 0;
    for (const auto& r : impl_->rows) n += r->state != Impl::RowState::Unmodified;
    return n;
}

// Pending rows are collected first because revert erases inserted rows from rows.
void ClientDataset::cancelUpdates() {
    Impl& d = *impl_;
    if (!d.active) return;
    cancel();
    std::vector<Impl::Row*> pending;
    for (auto& r : d.rows)
        if (r->state != Impl::RowState::Unmodified) pending.push_back(r.get());
    for (auto* r : pending) d.revert(r);
    d.rebuildView();
    d.notify(Change::Reset);
}

// Accepts all changes locally without touching the database, so deleted rows vanish for good. The
// view is rebuilt but no notification is sent.
void ClientDataset::mergeChangeLog() {
    Impl& d = *impl_;
    if (!d.active) return;
    std::vector<Impl::Row*> pending;
    for (auto& r : d.rows)
        if (r->state != Impl::RowState::Unmodified) pending.push_back(r.get());
    for (auto* r : pending) d.accept(r);
    d.rebuildView();
}

// Writes pending rows as statements and returns the number of rows that failed. A negative
// maxErrors means no limit.
int ClientDataset::applyUpdates(int maxErrors) {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    std::vector<Impl::Row*> pending;
    for (auto& r : d.rows)
        if (r->state != Impl::RowState::Unmodified) pending.push_back(r.get());
    // With nothing pending, no provider or connection is needed.
    if (pending.empty()) return 0;
    if (!query_ || !query_->connection())
        throw DatasetError("Missing data provider or connection for updates");
    // Replays rows in first-change order. Example: deleting the row with key 1 and then inserting
    // a new key 1 runs the DELETE before the INSERT.
    std::stable_sort(pending.begin(), pending.end(), [](const Impl::Row* a, const Impl::Row* b) {
        return a->changeSeq < b->changeSeq;
    });
    Connection* conn = query_->connection();
    conn->open();
    // The target is resolved once, before any transaction starts, so a failure here changes
    // nothing.
    const Impl::Target target = d.target(conn);
    // Inside the caller's transaction each applied row leaves the change log
    // at once and the caller commits or rolls back. Otherwise the rows run in
    // a transaction of their own that is committed only when every row went
    // through; one failure rolls it back, so nothing is half-applied and the
    // applied rows stay pending.
    const bool own = !conn->inTransaction();
    if (own) conn->startTransaction();
    // Keyed by SQL text, so rows that produce the same statement reuse one Query with new
    // parameters.
    std::map<QString, std::unique_ptr<Query>> statements;
    std::vector<Impl::Row*> applied;
    std::vector<std::pair<Impl::Row*, ReconcileAction>> settled;
    int errors = 0;
    try {
        for (Impl::Row* r : pending) {
            Impl::Statement s;
            // A row that needs no statement counts as applied.
            if (!d.statementFor(target, *r, s)) {
                applied.push_back(r);
                continue;
            }
            const UpdateKind kind =
                r->state == Impl::RowState::Inserted
                    ? UpdateKind::Insert
                    : (r->state == Impl::RowState::Deleted ? UpdateKind::Delete
                                                           : UpdateKind::Modify);
            std::unique_ptr<Error> failure;  // keeps the dynamic type for the handler
            try {
                auto& q = statements[s.sql];
                if (!q) {
                    q = std::make_unique<Query>(conn);
                    q->setSql(s.sql);
                }
                for (size_t i = 0; i < s.params.size(); ++i)
                    q->setParam(QString("P%1").arg(i + 1), s.params[i]);
                long long n = 0;
                if (s.returning) {
                    // The database's key values replace what the record held.
                    q->open();
                    // Keys are read by column position in keys order, as statementFor wrote them
                    // in RETURNING.
                    for (size_t k = 0; k < target.keys.size(); ++k) {
                        const int fi = target.fields[size_t(target.keys[k])];
                        r->cur[size_t(fi)] = coerce(q->fieldValue(int(k)), defs_[size_t(fi)].type);
                    }
                    q->close();
                    n = 1;
                } else {
                    n = q->exec();
                }
                // Zero affected rows on an update or delete means the original values no longer
                // match, which is reported as a conflict. Inserts are not checked this way.
                if (n == 0 && kind != UpdateKind::Insert)
                    failure = std::make_unique<DatasetError>(
                        "Record not found or changed by another user");
            } catch (const DatabaseError& e) {
                failure = std::make_unique<DatabaseError>(e);
            } catch (const UnstorableCharacterError& e) {
                // The error is rebuilt with the field that holds the offending character.
                failure = std::make_unique<UnstorableCharacterError>(
                    e.inField(d.fieldHolding(target, *r, e.character())));
            } catch (const ConversionError& e) {
                failure = std::make_unique<ConversionError>(e);
            } catch (const DatasetError& e) {
                failure = std::make_unique<DatasetError>(e);
            }
            if (!failure) {
                applied.push_back(r);
                continue;
            }
            ++errors;
            // Skip, the default, leaves the row pending.
            ReconcileAction action = ReconcileAction::Skip;
            if (onReconcileError) {
                // The handler reads the failed row's values through fieldValue.
                d.probe = &r->cur;
                try {
                    action = onReconcileError(*this, *failure, kind);
                } catch (...) {
                    d.probe = nullptr;
                    throw;
                }
                d.probe = nullptr;
            }
            settled.emplace_back(r, action);
            if (action == ReconcileAction::Abort) break;
            // Stops after maxErrors + 1 failures, so 0 stops at the first. Rows after the break
            // stay pending.
            if (maxErrors >= 0 && errors > maxErrors) break;
        }
    } catch (...) {
        // An exception from the reconcile handler or from an uncaught error type rolls back the
        // own transaction and leaves the change log untouched.
        statements.clear();
        if (own) conn->rollback();
        throw;
    }
    statements.clear();
    if (own) {
        // In its own transaction a single failure rolls back everything, including the rows that
        // succeeded.
        if (errors == 0) {
            conn->commit();
        } else {
            conn->rollback();
            applied.clear();  // rolled back: still pending
        }
    }
    // Inside the caller's transaction the successful rows are accepted whatever happened to the
    // others.
    for (Impl::Row* r : applied) d.accept(r);
    // Reconcile choices apply in both modes. Cancel reverts a row (an inserted one is destroyed),
    // Correct accepts its current values as written, and Skip or Abort leave it pending.
    for (auto& [r, action] : settled) {
        if (action == ReconcileAction::Cancel)
            d.revert(r);
        else if (action == ReconcileAction::Correct)
            d.accept(r);
    }
    d.rebuildView();
    d.notify(Change::Reset);
    return errors;
}

// Scans visible rows in view order and moves the cursor to the first match, or returns false and
// leaves the cursor alone. Search values are coerced to each field's type before comparing, and a
// NULL search value matches only NULL. Example: CITY "paris" with caseInsensitive matches "Paris".
bool ClientDataset::locate(const QStringList& fields, const QVariantList& values,
                           bool caseInsensitive) {
    Impl& d = *impl_;
    d.requireActive();
    d.checkBrowse();
    if (fields.size() != values.size()) throw DatasetError("Locate needs one value per field");
    std::vector<int> idx;
    std::vector<Value> want;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Field names are trimmed before lookup.
        const int fi = fieldIndex(fields[i].trimmed());
        if (fi < 0) throw DatasetError(ErrorKind::FieldNotFound, fields[i]);
        idx.push_back(fi);
        want.push_back(isNullValue(values[i]) ? Value()
                                              : coerce(values[i], defs_[size_t(fi)].type));
    }
    for (size_t r = 0; r < d.view.size(); ++r) {
        bool match = true;
        for (size_t k = 0; k < idx.size() && match; ++k) {
            const Value& v = d.view[r]->cur[size_t(idx[k])];
            match = compareValues(v, want[k], defs_[size_t(idx[k])].type, caseInsensitive) == 0;
        }
        if (match) {
            d.pos = int(r);
            d.eofFlag = d.bofFlag = false;
            d.notify(Change::Cursor);
            return true;
        }
    }
    return false;
}

// An empty function removes the filter. On an active dataset the cursor then goes to the first
// row.
void ClientDataset::setFilter(std::function<bool(const ClientDataset&)> accept) {
    Impl& d = *impl_;
    if (d.active) d.checkBrowse();
    d.filter = std::move(accept);
    if (d.active) {
        d.rebuildView();
        first();
        d.notify(Change::Reset);
    }
}

// Replaces any index with the same name, compared case-insensitively. The view is re-sorted only
// when that index is active; its fields are checked only when it is used.
void ClientDataset::addIndex(const QString& name, const QStringList& fields,
                             const QStringList& descending, bool caseInsensitive) {
    Impl& d = *impl_;
    std::erase_if(d.indexes, [&](const Impl::Index& i) {
        return i.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    d.indexes.push_back({name, fields, descending, caseInsensitive});
    if (d.active && d.indexName.compare(name, Qt::CaseInsensitive) == 0) {
        d.rebuildView();
        d.notify(Change::Reset);
    }
}

// An empty name returns to the indexFieldNames order, or to insertion order. A named index clears
// indexFieldNames. If the rebuild throws, for example on an unknown field, the previous settings
// and view are restored before rethrowing.
void ClientDataset::setIndexName(const QString& name) {
    Impl& d = *impl_;
    if (!name.isEmpty() && !d.findIndex(name))
        throw DatasetError(QString("Index '%1' not found").arg(name));
    if (d.active) d.checkBrowse();
    const QString old = d.indexName;
    const QStringList oldFields = d.indexFieldNames;
    d.indexName = name;
    if (!name.isEmpty()) d.indexFieldNames.clear();
    if (d.active) {
        try {
            d.rebuildView();
        } catch (...) {
            d.indexName = old;
            d.indexFieldNames = oldFields;
            d.rebuildView();
            throw;
        }
        d.notify(Change::Reset);
    }
}

QString ClientDataset::indexName() const { return impl_->indexName; }

std::vector<ClientDataset::IndexDef> ClientDataset::indexDefs() const {
    std::vector<IndexDef> out;
    for (const auto& i : impl_->indexes)
        out.push_back({i.name, i.fields, i.descending, i.caseInsensitive});
    return out;
}

// The indexFieldNames order survives; only named indexes and the active name go.
void ClientDataset::clearIndexDefs() {
    Impl& d = *impl_;
    if (d.active) d.checkBrowse();
    d.indexes.clear();
    const bool had = !d.indexName.isEmpty();
    d.indexName.clear();
    if (d.active && had) {
        d.rebuildView();
        d.notify(Change::Reset);
    }
}

// Takes a semicolon-separated list and ignores blanks, so " A ; ;B" gives A and B. Names are
// checked only while active. A non-empty list clears indexName, while an empty one leaves any
// named index in force.
void ClientDataset::setIndexFieldNames(const QString& fields) {
    Impl& d = *impl_;
    QStringList list;
    for (const QString& f : fields.split(';', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty()) list << f.trimmed();
    if (d.active) {
        d.checkBrowse();
        for (const QString& f : list)
            if (fieldIndex(f) < 0) throw DatasetError(ErrorKind::FieldNotFound, f);
    }
    d.indexFieldNames = list;
    if (!list.isEmpty()) d.indexName.clear();
    if (d.active) {
        d.rebuildView();
        d.notify(Change::Reset);
    }
}

QString ClientDataset::indexFieldNames() const { return impl_->indexFieldNames.join(';'); }

QStringList ClientDataset::indexNames() const {
    QStringList out;
    for (const auto& i : impl_->indexes) out << i.name;
    return out;
}

// Writes a DATAPACKET: METADATA/FIELDS describes the stored fields, and ROWDATA holds one ROW with
// the current values of each non-deleted row, filtered-out rows included. Calculated fields and
// change states are not written.
QByteArray ClientDataset::saveToXml(PacketForm form) const {
    const Impl& d = *impl_;
    d.requireActive();
    // Written to text, the declaration names no encoding; the UTF-8 form adds it.
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    w.writeStartDocument("1.0", true);
    w.writeStartElement("DATAPACKET");
    w.writeAttribute("Version", "2.0");
    w.writeStartElement("METADATA");
    w.writeStartElement("FIELDS");
    std::vector<size_t> stored;
    for (size_t i = 0; i < defs_.size(); ++i) {
        const FieldDef& f = defs_[i];
        if (f.calculated) continue;
        stored.push_back(i);
        w.writeStartElement("FIELD");
        w.writeAttribute("attrname", f.name);
        // Currency money is written as r8 with SUBTYPE Money and other money as fixed with
        // DECIMALS, matching how loadFromXml reads them.
        const bool moeda = f.type == FieldType::Money && f.currency;
        w.writeAttribute("fieldtype", moeda ? QStringLiteral("r8") : packetTypeName(f.type));
        if (f.type == FieldType::Memo) w.writeAttribute("SUBTYPE", "Text");
        if (f.type == FieldType::Blob) w.writeAttribute("SUBTYPE", "Binary");
        if (f.type == FieldType::String && f.fixedChar) w.writeAttribute("SUBTYPE", "FixedChar");
        if (moeda) w.writeAttribute("SUBTYPE", "Money");
        if (f.type == FieldType::Money && !moeda)
            w.writeAttribute("DECIMALS", QString::number(f.scale));
        if (f.size > 0) w.writeAttribute("WIDTH", QString::number(f.size));
        if (f.required) w.writeAttribute("required", "true");
        w.writeEndElement();
    }
    w.writeEndElement();  // FIELDS
    w.writeEmptyElement("PARAMS");
    w.writeEndElement();  // METADATA
    w.writeStartElement("ROWDATA");
    for (const auto& r : d.rows) {
        if (r->state == Impl::RowState::Deleted) continue;
        w.writeStartElement("ROW");
        for (size_t i : stored) {
            const Value& v = r->cur[i];
            if (isNullValue(v)) continue;  // an absent attribute is NULL
            const FieldDef& f = defs_[i];
            QString texto = Impl::packetValue(v, f.type);
            // Fixed-char strings are padded with spaces to their width, so "AB" in width 5 becomes
            // "AB   ".
            if (f.type == FieldType::String && f.fixedChar && f.size > texto.size())
                texto = texto.leftJustified(f.size, u' ');
            w.writeAttribute(f.name, texto);
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // ROWDATA
    w.writeEndElement();  // DATAPACKET
    w.writeEndDocument();
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>");
    // The declaration the writer produced is swapped for one that names UTF-8.
    if (form == PacketForm::Utf8) {
        if (out.startsWith(declaracao))
            out.replace(
                0, declaracao.size(),
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        return out.toUtf8();
    }
    // The markup is ASCII; a character of a value that Windows-1252 cannot
    // hold is kept as a character reference. This form ends with the root's
    // end tag.
    if (out.endsWith(u'\n')) out.chop(1);
    QString texto;
    texto.reserve(out.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        // A character outside the Basic Multilingual Plane becomes one reference built from its
        // surrogate pair, for example &#128512;.
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            texto += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, out.at(i + 1)));
            ++i;
        } else if (c.unicode() >= 0x80 && !text::fitsWindows1252(QString(c))) {
            texto += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            texto += c;
        }
    }
    return text::toWindows1252(texto);
}

namespace {

// Whether the packet's XML declaration names its encoding.
bool declaraCodificacao(const QByteArray& xml) {
    const QByteArray inicio = xml.left(200);
    if (!inicio.startsWith("<?xml")) return false;
    const qsizetype fim = inicio.indexOf("?>");
    return fim > 0 && inicio.left(fim).contains("encoding");
}

}  // namespace

// Parses the whole packet into local lists first, so a corrupt packet throws before the current
// data is touched. It then merges the definitions, closes the dataset and loads the rows, all of
// them as Unmodified.
void ClientDataset::loadFromXml(const QByteArray& xml) {
    Impl& d = *impl_;
    // A packet without a declared encoding is decoded here (UTF-8 or
    // Windows-1252); one that declares it is left to the XML reader.
    QXmlStreamReader r;
    if (declaraCodificacao(xml))
        r.addData(xml);
    else
        r.addData(text::decodeText(xml));
    // Builds, not throws, an error carrying the reader's current line.
    auto corrupt = [&](const QString& why) {
        return DatasetError(
            QStringLiteral("Pacote de dados inválido (linha %1): %2").arg(r.lineNumber()).arg(why));
    };
    std::vector<FieldDef> fields;
    std::vector<std::vector<Value>> records;
    bool sawRoot = false, sawFields = false;
    try {
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            const auto name = r.name();
            // The first start element must be DATAPACKET.
            if (!sawRoot) {
                if (name != QLatin1String("DATAPACKET"))
                    throw corrupt(QStringLiteral("o elemento raiz não é DATAPACKET"));
                sawRoot = true;
                continue;
            }
            if (name == QLatin1String("FIELDS")) {
                sawFields = true;
            } else if (name == QLatin1String("FIELD")) {
                const auto a = r.attributes();
                FieldDef f;
                f.name = a.value("attrname").toString();
                if (f.name.isEmpty()) throw corrupt(QStringLiteral("um FIELD sem attrname"));
                const QString type = a.value("fieldtype").toString();
                const QString sub = a.value("SUBTYPE").toString();
                // Several packet names map to one type: every integer width reads as Integer, and
                // r4 or r8 read as currency Money with SUBTYPE Money and as Float otherwise.
                if (type == "string" || type == "string.uni" || type == "wstring") {
                    f.type = FieldType::String;
                    f.fixedChar = sub == "FixedChar" || sub == "FixedWideChar";
                } else if ((type == "r4" || type == "r8") && sub == "Money") {
                    f.type = FieldType::Money;
                    f.currency = true;
                } else if (type == "i1" || type == "i2" || type == "i4" || type == "i8" ||
                           type == "ui1" || type == "ui2" || type == "ui4" || type == "ui8") {
                    f.type = FieldType::Integer;
                } else if (type == "r4" || type == "r8") {
                    f.type = FieldType::Float;
                } else if (type == "fixed" || type == "fixedFMT") {
                    f.type = FieldType::Money;
                    // DECIMALS defaults to 2 when absent.
                    f.scale = a.hasAttribute("DECIMALS") ? a.value("DECIMALS").toInt() : 2;
                } else if (type == "date") {
                    f.type = FieldType::Date;
                } else if (type == "time") {
                    f.type = FieldType::Time;
                } else if (type == "dateTime" || type == "SQLdateTime") {
                    f.type = FieldType::DateTime;
                } else if (type == "boolean") {
                    f.type = FieldType::Boolean;
                } else if (type == "bin.hex") {
                    f.type =
                        (sub == "Text" || sub == "WideText") ? FieldType::Memo : FieldType::Blob;
                } else {
                    throw corrupt(QStringLiteral("o campo \"%1\" tem o tipo desconhecido \"%2\"")
                                      .arg(f.name, type));
                }
                // Money fields ignore WIDTH.
                if (f.type != FieldType::Money) f.size = a.value("WIDTH").toInt();
                f.required =
                    a.value("required").toString().compare("true", Qt::CaseInsensitive) == 0;
                fields.push_back(f);
            } else if (name == QLatin1String("ROW")) {
                // Attributes are matched to fields by exact, case-sensitive name, a RowState
                // attribute is ignored, and a missing attribute leaves the value NULL.
                if (!sawFields) throw corrupt(QStringLiteral("ROW antes da definição dos campos"));
                std::vector<Value> rec(fields.size());
                for (const auto& attr : r.attributes()) {
                    const QString an = attr.name().toString();
                    auto it = std::find_if(fields.begin(), fields.end(),
                                           [&](const FieldDef& f) { return f.name == an; });
                    if (it == fields.end()) {
                        if (an == "RowState") continue;
                        throw corrupt(
                            QStringLiteral("ROW cita o campo desconhecido \"%1\"").arg(an));
                    }
                    try {
                        rec[size_t(it - fields.begin())] =
                            Impl::parsePacketValue(attr.value().toString(), it->type);
                    } catch (const DatasetError& e) {
                        // A conversion error is rethrown with the field name and line.
                        throw corrupt(QStringLiteral("campo \"%1\": %2").arg(an, e.message()));
                    }
                }
                records.push_back(std::move(rec));
            }
        }
        // Well-formedness errors from the reader surface here, after the loop.
        if (r.hasError()) throw corrupt(r.errorString());
        if (!sawRoot) throw corrupt(QStringLiteral("falta o elemento DATAPACKET"));
        if (!sawFields) throw corrupt(QStringLiteral("falta o elemento FIELDS"));
    } catch (const ConversionError& e) {
        throw corrupt(e.message());
    }
    // Field properties set in code (formats, labels, keys) and calculated
    // fields survive a load; types and sizes come from the packet.
    std::vector<FieldDef> merged;
    for (auto& f : fields) {
        FieldDef m = f;
        for (const auto& old : defs_) {
            // Old definitions are matched by name, case-insensitively, and pass on the properties
            // set in code; the packet's type and size stay.
            if (old.calculated || old.name.compare(f.name, Qt::CaseInsensitive) != 0) continue;
            m.key = old.key;
            m.excludeFromUpdate = old.excludeFromUpdate;
            m.displayFormat = old.displayFormat;
            m.displayLabel = old.displayLabel;
            m.originTable = old.originTable;
            m.originColumn = old.originColumn;
            // A field is required if either the packet or the code says so.
            m.required = m.required || old.required;
        }
        merged.push_back(m);
    }
    std::vector<FieldDef> calcs;
    for (const auto& old : defs_)
        if (old.calculated) calcs.push_back(old);
    // Closing only now keeps the old data in place whenever parsing fails.
    close();
    defs_ = std::move(merged);
    const size_t stored = defs_.size();
    // Calculated fields come after the stored ones, so stored field indexes follow packet order.
    for (auto& c : calcs) defs_.push_back(c);
    d.autoDefs = false;
    d.expression.assign(defs_.size(), false);
    d.clearData();
    for (auto& rec : records) {
        auto row = std::make_unique<Impl::Row>();
        row->cur = std::move(rec);
        // resize adds NULL slots for the calculated fields.
        row->cur.resize(defs_.size());
        (void)stored;
        d.rows.push_back(std::move(row));
    }
    d.active = true;
    d.state = DatasetState::Browse;
    for (auto& row : d.rows) {
        d.calc(row->cur);
        // Computed values become part of orig, so they do not count as changes.
        row->orig = row->cur;
    }
    d.rebuildView();
    first();
    d.notify(Change::Reset);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failure leaves
// an existing file as it was.
void ClientDataset::saveToFile(const QString& path, PacketForm form) const {
    const QByteArray xml = saveToXml(form);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        throw DatasetError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(path), motivoFalhaGravacao(path)));
}

// A DatasetError from parsing is rethrown prefixed with the path; other exceptions pass through
// unchanged.
void ClientDataset::loadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DatasetError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(path), motivoFalhaLeitura(path)));
    const QByteArray xml = f.readAll();
    try {
        loadFromXml(xml);
    } catch (const DatasetError& e) {
        throw DatasetError(QStringLiteral("Arquivo \"%1\": %2").arg(path, e.message()));
    }
}

int ClientDataset::fieldCount() const { return int(defs_.size()); }

// Throws on an index out of range instead of returning a reference.
const FieldDef& ClientDataset::fieldDef(int index) const {
    if (index < 0 || index >= int(defs_.size()))
        throw DatasetError(QString("Field index %1 out of range").arg(index));
    return defs_[size_t(index)];
}

// probe takes precedence, even while inactive, so filters, calculations and reconcile handlers
// read their own record. In Edit or Insert state the buffer is read next, then the cursor row, and
// NULL comes back when there is no current row.
Value ClientDataset::fieldValue(int index) const {
    const Impl& d = *impl_;
    if (index < 0 || index >= int(defs_.size()))
        throw DatasetError(QString("Field index %1 out of range").arg(index));
    if (d.probe) return (*d.probe)[size_t(index)];
    d.requireActive();
    if (d.state == DatasetState::Edit || d.state == DatasetState::Insert)
        return d.buf[size_t(index)];
    if (!d.hasCurrent()) return {};
    return d.view[size_t(d.pos)]->cur[size_t(index)];
}

// While calc runs, only calculated fields may be set, and they go into calcTarget. Otherwise the
// dataset must be in Edit or Insert. The value is coerced to the field type, and a change to a
// stored field recomputes the calculated ones.
void ClientDataset::setFieldValue(int index, const Value& v) {
    Impl& d = *impl_;
    if (index < 0 || index >= int(defs_.size()))
        throw DatasetError(QString("Field index %1 out of range").arg(index));
    const FieldDef& f = defs_[size_t(index)];
    if (d.calcTarget) {
        if (!f.calculated)
            throw DatasetError(
                QString("Field '%1' cannot be modified while calculating").arg(f.name));
        (*d.calcTarget)[size_t(index)] = coerce(v, f.type);
        return;
    }
    d.requireActive();
    if (d.state != DatasetState::Edit && d.state != DatasetState::Insert)
        throw DatasetError(ErrorKind::DatasetNotEditing, {});
    d.buf[size_t(index)] = coerce(v, f.type);
    if (!f.calculated) d.calc(d.buf);
    d.notify(Change::Field);
}

// Gives grid-style access by view row and returns NULL out of range. The row being edited shows
// its buffer; a new record in Insert state is not in view and so is never shown here.
Value ClientDataset::valueAt(int row, int field) const {
    const Impl& d = *impl_;
    if (!d.active || row < 0 || row >= int(d.view.size()) || field < 0 ||
        field >= int(defs_.size()))
        return {};
    if (row == d.pos && (d.state == DatasetState::Edit)) return d.buf[size_t(field)];
    return d.view[size_t(row)]->cur[size_t(field)];
}

// Ids start at 1 and are never reused.
int ClientDataset::addObserver(Observer observer) {
    const int id = impl_->nextObserver++;
    impl_->observers[id] = std::move(observer);
    return id;
}

// An unknown id is ignored.
void ClientDataset::removeObserver(int id) { impl_->observers.erase(id); }

}  // namespace platform::sql
