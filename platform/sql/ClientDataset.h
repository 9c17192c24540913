#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sql/Dataset.h"
#include "platform/sql/Errors.h"

namespace platform::sql {

class Query;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Insert, Modify, Delete };
// What to do with a row whose update failed: Cancel drops the row's pending
// change (the row returns to what was read); Correct keeps the values it now
// holds as its new original state; Skip leaves it pending; Abort stops applying.
enum class ReconcileAction { Skip, Abort, Cancel, Correct };
// How updates locate the row: by key fields only, or by every original value
// (NULL-safe: "COL IS NULL" for a null original).
enum class UpdateMode { KeyOnly, AllValues };

// What a provider adds between the query and the client dataset.
struct ProviderOptions {
    UpdateMode updateMode = UpdateMode::KeyOnly;
    bool quoteIdentifiers = false;  // "NAME" in generated SQL
    QString tableName;              // empty: the first table after FROM in the query text
    // An inserted row reads its key fields back from the database (INSERT ...
    // RETURNING), so a key a trigger or default gave it reaches the record.
    bool returnKeys = false;
};

// In-memory dataset read through a query (its provider) or defined in code
// and created empty. Changes are kept in a change log and written back by
// applyUpdates, which generates INSERT / UPDATE / DELETE statements.
class ClientDataset : public Dataset {
public:
    ClientDataset();
    ~ClientDataset() override;

    // Source of rows and target of updates; not owned. Parameters of the query
    // are set through setParam before open().
    void setProvider(Query* query);
    Query* providerQuery() const { return query_; }
    ProviderOptions& providerOptions() { return options_; }
    void setCommandText(const QString& sql);  // replaces the provider query's text
    void setParam(const QString& name, const Value& value);

    // Persistent field definitions. When empty at open(), the query's columns
    // are taken; when set, they give types, sizes, keys and formats, and
    // calculated fields are appended.
    std::vector<FieldDef>& fieldDefs() { return defs_; }
    void addField(FieldDef def) { defs_.push_back(std::move(def)); }

    void open();           // reads every row through the provider query
    void createDataSet();  // empty in-memory table from fieldDefs()
    void close();
    void refresh();  // re-reads; throws DatasetError with pending changes
    bool active() const override;
    DatasetState state() const;

    // Navigation over the visible (filtered, index-ordered) records.
    void first() override;
    void last();
    void next() override;
    void prior();
    bool eof() const override;
    bool bof() const;
    bool isEmpty() const override;
    int recordCount() const;
    int recNo() const;  // 1-based; 0 when empty
    void setRecNo(int n);

    // Editing. post() checks required fields (DatasetError naming the field),
    // runs onPostError on failure and rethrows.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();

    // Change log.
    int changeCount() const;
    void cancelUpdates();
    void mergeChangeLog();  // accepts pending changes as the original state
    // Writes pending changes through the provider query's connection. Rows
    // whose statement fails (or touches no row) go to onReconcileError.
    // Stops after more than maxErrors failures (-1: no limit). Returns the
    // number of failures. Applied rows leave the change log.
    int applyUpdates(int maxErrors = -1);

    // Events.
    std::function<void(ClientDataset&)> onNewRecord;
    // Asked before append() and insert(); false refuses the new record
    // silently (the dataset stays as it was, in browse state).
    std::function<bool(ClientDataset&)> onBeforeInsert;
    std::function<void(ClientDataset&, const Error&)> onPostError;
    std::function<ReconcileAction(ClientDataset&, const Error&, UpdateKind)> onReconcileError;
    std::function<void(ClientDataset&)> onCalcFields;

    // Search.
    bool locate(const QStringList& fields, const QVariantList& values,
                bool caseInsensitive = false);
    bool locate(const QString& field, const Value& value, bool caseInsensitive = false) {
        return locate(QStringList{field}, QVariantList{value}, caseInsensitive);
    }

    // Filter on the current record; nullptr removes it.
    void setFilter(std::function<bool(const ClientDataset&)> accept);

    // Named indexes: fields in order, each ascending unless listed in `descending`.
    void addIndex(const QString& name, const QStringList& fields,
                  const QStringList& descending = {}, bool caseInsensitive = false);
    void setIndexName(const QString& name);  // "" = insertion order
    QString indexName() const;
    QStringList indexNames() const;
    // The index definitions as they were added.
    struct IndexDef {
        QString name;
        QStringList fields;
        QStringList descending;
        bool caseInsensitive = false;
    };
    std::vector<IndexDef> indexDefs() const;
    // Removes every index definition; the records return to insertion order
    // unless a sort list is set.
    void clearIndexDefs();
    // Simple ascending sort by a ";"-separated list of fields, without a named
    // index; setting it clears the current index name, and setting an index
    // name clears it.
    void setIndexFieldNames(const QString& fields);
    QString indexFieldNames() const;

    // XML data packet (DATAPACKET / METADATA / FIELDS / ROWDATA), written in
    // one of two forms: UTF-8 with its encoding declared, or Windows-1252
    // bytes under a declaration without encoding (characters the code page
    // cannot hold become character references). Reading takes both: a
    // packet that declares no encoding is read as UTF-8 when its bytes are
    // valid UTF-8, as Windows-1252 otherwise.
    enum class PacketForm { Utf8, Windows1252 };
    void saveToFile(const QString& path, PacketForm form = PacketForm::Utf8) const;
    void loadFromFile(
        const QString& path);  // DatasetError naming the path when unreadable or corrupt
    QByteArray saveToXml(PacketForm form = PacketForm::Utf8) const;
    void loadFromXml(const QByteArray& xml);

    int fieldCount() const override;
    const FieldDef& fieldDef(int index) const override;
    Value fieldValue(int index) const override;
    void setFieldValue(int index, const Value& v) override;

    // Value of a field in visible record `row` (0-based) without moving the
    // cursor; the record being edited shows its edit buffer.
    Value valueAt(int row, int field) const;

    // Observers (views such as GridModel, data links): told when the records
    // change. Reset: rows added, removed, reordered or the dataset
    // opened/closed; Row: the values of visible record `row` changed in place;
    // Cursor: another record became current; State: the dataset entered or
    // left editing; Field: a field of the record being edited was set;
    // UpdateRecord: the record is about to be posted, so controls holding
    // unwritten values write them now (an exception thrown by an observer
    // stops the post).
    enum class Change { Reset, Row, Cursor, State, Field, UpdateRecord };
    using Observer = std::function<void(Change, int row)>;
    int addObserver(Observer observer);  // returns an id for removeObserver
    void removeObserver(int id);

    struct Impl;

private:
    Query* query_ = nullptr;
    ProviderOptions options_;
    std::vector<FieldDef> defs_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sql
