#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/sql/Money.h"

namespace platform::sql {

// Column and field types as the program sees them.
enum class FieldType {
    String,    // VARCHAR / CHAR (CHAR keeps its trailing blanks)
    Integer,   // SMALLINT / INTEGER / BIGINT without scale
    Float,     // FLOAT / DOUBLE PRECISION
    Money,     // NUMERIC / DECIMAL: exact, see Money
    Date,      // DATE
    Time,      // TIME
    DateTime,  // TIMESTAMP
    Memo,      // text BLOB
    Blob,      // binary BLOB
    Boolean,
};

// A field value: an invalid QVariant is NULL; otherwise QString, qlonglong,
// double, Money, QDate, QTime, QDateTime, QByteArray or bool. A NUMERIC / DECIMAL value
// beyond the range of Money is its exact text ("1000000000000000.00"), which
// valueToMoney refuses as MoneyOutOfRange.
using Value = QVariant;

// Conversions shared by every dataset. They throw ConversionError of the target's kind
// (ErrorKind::InvalidInteger, InvalidDate, ...) with the value as its subject.
QString valueToString(const Value& v);
qlonglong valueToInteger(const Value& v);
double valueToFloat(const Value& v);
Money valueToMoney(const Value& v);
QDate valueToDate(const Value& v);
QDateTime valueToDateTime(const Value& v);
bool valueToBool(const Value& v);

}  // namespace platform::sql
