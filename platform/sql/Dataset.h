#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sql/Value.h"

namespace platform::sql {

struct FieldDef {
    QString name;  // as the column is named (upper case for unquoted columns)
    FieldType type = FieldType::String;
    int size = 0;   // characters for text, 0 otherwise
    int scale = 0;  // decimals for Money
    bool required = false;
    bool key = false;                // part of the key that locates rows on update
    bool excludeFromUpdate = false;  // read, never written back (joined columns)
    bool calculated = false;         // filled by the dataset's calculation callback
    QString displayFormat;           // e.g. "#,0.00;-#,0.00"
    QString displayLabel;
    // Where a query column was read from (relation and column name); empty
    // for expressions and for fields defined in code.
    QString originTable;
    QString originColumn;
    // Fixed-length text: a data packet declares it so ("FixedChar") and stores its values
    // blank-padded to `size`.
    bool fixedChar = false;
    // Money: an amount that data packets carry as a floating-point column marked as
    // currency ("r8", "Money"), while the dataset keeps it exact.
    bool currency = false;
};

class Dataset;

// A handle on one field of a dataset's current record. Cheap to copy; valid
// as long as its dataset lives.
class Field {
public:
    Field(Dataset* ds, int index) : ds_(ds), index_(index) {}
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    int index() const { return index_; }

    Value value() const;
    bool isNull() const;
    QString asString() const;     // NULL -> ""
    qlonglong asInteger() const;  // NULL -> 0
    double asFloat() const;       // NULL -> 0
    Money asMoney() const;        // NULL -> 0
    QDate asDate() const;         // NULL -> invalid date
    QDateTime asDateTime() const;
    bool asBool() const;

    // Only on datasets that can be edited (client datasets in insert/edit state).
    void setValue(const Value& v);
    void clear() { setValue(Value()); }

private:
    Dataset* ds_;
    int index_;
};

// The read side shared by queries and client datasets: a cursor over records
// with fields by name (case-insensitive).
class Dataset {
public:
    virtual ~Dataset() = default;

    virtual bool active() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;

    virtual int fieldCount() const = 0;
    virtual const FieldDef& fieldDef(int index) const = 0;
    // -1 when absent; the comparison ignores case.
    int fieldIndex(const QString& name) const;
    // Throws DatasetError ("Field 'X' not found") when absent.
    Field fieldByName(const QString& name);
    std::optional<Field> findField(const QString& name);

    // Value of field `index` in the current record.
    virtual Value fieldValue(int index) const = 0;
    // The same value converted as Field's accessors convert it (NULL reads as empty text,
    // 0 or an invalid date). These go through fieldValue; a dataset that can read its
    // columns without building a Value overrides them.
    virtual bool isNull(int index) const;
    virtual QString stringValue(int index) const;
    virtual qlonglong integerValue(int index) const;
    virtual double floatValue(int index) const;
    virtual Money moneyValue(int index) const;
    virtual QDate dateValue(int index) const;
    // Only editable datasets override this; the default throws DatasetError.
    virtual void setFieldValue(int index, const Value& v);
};

}  // namespace platform::sql
