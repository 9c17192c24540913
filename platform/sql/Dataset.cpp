/*
 * Implements the shared parts of the dataset read side. Field forwards every read and write to its
 * dataset by field index, and the typed readers convert fieldValue through the value helpers. Name
 * lookups scan the field definitions. A subclass supplies fieldValue and fieldDef and overrides
 * setFieldValue if it allows writing.
 */
#include "platform/sql/Dataset.h"

#include "platform/sql/Errors.h"

namespace platform::sql {

const FieldDef& Field::def() const { return ds_->fieldDef(index_); }
Value Field::value() const { return ds_->fieldValue(index_); }
bool Field::isNull() const { return ds_->isNull(index_); }
QString Field::asString() const { return ds_->stringValue(index_); }
qlonglong Field::asInteger() const { return ds_->integerValue(index_); }
double Field::asFloat() const { return ds_->floatValue(index_); }
Money Field::asMoney() const { return ds_->moneyValue(index_); }
QDate Field::asDate() const { return ds_->dateValue(index_); }
// asDateTime and asBool have no dataset-level readers, so they convert value() directly.
QDateTime Field::asDateTime() const { return valueToDateTime(value()); }
bool Field::asBool() const { return valueToBool(value()); }
void Field::setValue(const Value& v) { ds_->setFieldValue(index_, v); }

bool Dataset::isNull(int index) const {
    const Value v = fieldValue(index);
    // An invalid value and a null value both count as NULL.
    return !v.isValid() || v.isNull();
}
QString Dataset::stringValue(int index) const { return valueToString(fieldValue(index)); }
qlonglong Dataset::integerValue(int index) const { return valueToInteger(fieldValue(index)); }
double Dataset::floatValue(int index) const { return valueToFloat(fieldValue(index)); }
Money Dataset::moneyValue(int index) const { return valueToMoney(fieldValue(index)); }
QDate Dataset::dateValue(int index) const { return valueToDate(fieldValue(index)); }

// The scan compares names without regard to case, so "name" finds "NAME"; with duplicate names the
// first field wins.
int Dataset::fieldIndex(const QString& name) const {
    const int n = fieldCount();
    for (int i = 0; i < n; ++i)
        if (fieldDef(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Field Dataset::fieldByName(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0) throw DatasetError(ErrorKind::FieldNotFound, name);
    return Field(this, i);
}

std::optional<Field> Dataset::findField(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0) return std::nullopt;
    return Field(this, i);
}

// The default refuses every write and names the field in the error.
void Dataset::setFieldValue(int index, const Value&) {
    throw DatasetError(QString("Field '%1' cannot be modified: the dataset is read-only")
                           .arg(fieldDef(index).name));
}

}  // namespace platform::sql
