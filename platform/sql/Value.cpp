/*
 * Converts field values held in a QVariant into the program's types. Every conversion first turns
 * an invalid or null variant into the target's empty value. It then picks a branch by the
 * variant's metatype id. When the type or the text does not fit, it throws a ConversionError whose
 * subject is the value's text. Money is tested with an if before each switch because its id is a
 * registered type, not a constant usable as a case label. Date and date-time text is tried against
 * fixed format lists in order.
 */
#include "platform/sql/Value.h"

#include <cmath>

#include "platform/sql/Errors.h"

namespace platform::sql {

namespace {

// An invalid QVariant and a typed null variant both count as NULL.
bool isNullValue(const Value& v) { return !v.isValid() || v.isNull(); }

int typeId(const Value& v) { return v.metaType().id(); }

// The subject is the value as valueToString writes it, so the message shows what the user would
// see.
ConversionError badValue(const Value& v, ErrorKind kind) {
    return ConversionError(kind, valueToString(v));
}

// All the integer and char metatypes; each one is read through toLongLong.
bool isIntegral(int id) {
    switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// Formats are tried in order and the first valid parse wins. Day-first formats come before the ISO
// one, so text with slashes always reads day first. "yyyyMMdd" covers bare eight-digit text.
QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f :
         {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "d/M/yyyy", "d.M.yyyy", "yyyyMMdd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

// Full date-times are tried first. Text that matches none of them can still be a bare date, which
// gives midnight of that day.
QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd.MM.yyyy hh:mm:ss",
                          "dd.MM.yyyy hh:mm", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss",
                          "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss.zzz"}) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    QDate d = parseDate(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

}  // namespace

QString valueToString(const Value& v) {
    if (isNullValue(v)) return {};
    const int id = typeId(v);
    if (id == qMetaTypeId<Money>()) {
        // Two decimals at least, more only when the amount carries them.
        QString s = v.value<Money>().toString(4);
        while (s.endsWith('0') && s.indexOf('.') >= 0 && s.size() - s.indexOf('.') > 3) s.chop(1);
        // The value is written with four decimals, then trailing zeros are cut while more than two
        // decimals remain. For example, "12.5000" becomes "12.500" and then "12.50", and "12.3450"
        // becomes "12.345".
        return s;
    }
    switch (id) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // Fifteen significant digits is the most a double always keeps exactly, so 0.1 prints
            // as "0.1" and not as 0.1000000000000000055.
            return QString::number(d, 'g', 15);
        }
        case QMetaType::QDate:
            // Dates and date-times are written in the same day-first format that parseDate and
            // parseDateTime try first, so the text reads back.
            return v.toDate().toString("dd/MM/yyyy");
        case QMetaType::QTime:
            return v.toTime().toString("hh:mm:ss");
        case QMetaType::QDateTime:
            return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
        case QMetaType::Bool:
            return v.toBool() ? "True" : "False";
        case QMetaType::QByteArray:
            // The bytes are taken as Latin-1, one character per byte, so no byte is lost.
            return QString::fromLatin1(v.toByteArray());
        default:
            if (isIntegral(id)) return QString::number(v.toLongLong());
            return v.toString();
    }
}

qlonglong valueToInteger(const Value& v) {
    if (isNullValue(v)) return 0;
    const int id = typeId(v);
    if (isIntegral(id)) return v.toLongLong();
    // The amount is rounded to no decimals, and its scaled units are then divided by Money::kScale
    // to give the whole number.
    if (id == qMetaTypeId<Money>()) return v.value<Money>().rounded(0).units() / Money::kScale;
    switch (id) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // 9.2e18 lies just under 2^63, so llround stays inside qlonglong. NaN and infinities
            // are refused too.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                throw badValue(v, ErrorKind::InvalidInteger);
            return std::llround(d);
        }
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            bool ok = false;
            // The text is trimmed, so " 42 " gives 42. Decimal text such as "4.5" fails toLongLong
            // and throws.
            const QString t = v.toString().trimmed();
            qlonglong n = t.toLongLong(&ok);
            if (!ok) throw badValue(v, ErrorKind::InvalidInteger);
            return n;
        }
        default:
            throw badValue(v, ErrorKind::InvalidInteger);
    }
}

double valueToFloat(const Value& v) {
    if (isNullValue(v)) return 0;
    const int id = typeId(v);
    if (isIntegral(id)) return double(v.toLongLong());
    if (id == qMetaTypeId<Money>()) return v.value<Money>().toDouble();
    switch (id) {
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble();
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            QString t = v.toString().trimmed();
            t.replace(',', '.');
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok) throw badValue(v, ErrorKind::InvalidFloat);
            return d;
        }
        default:
            throw badValue(v, ErrorKind::InvalidFloat);
    }
}

Money valueToMoney(const Value& v) {
    if (isNullValue(v)) return {};
    const int id = typeId(v);
    if (id == qMetaTypeId<Money>()) return v.value<Money>();
    if (isIntegral(id)) return Money::fromScaled(v.toLongLong(), 0);  // overflow-checked
    switch (id) {
        case QMetaType::Double:
        case QMetaType::Float:
            return Money::fromDouble(v.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return Money::parse(v.toString());
        default:
            throw badValue(v, ErrorKind::InvalidMoney);
    }
}

QDate valueToDate(const Value& v) {
    if (isNullValue(v)) return {};
    switch (typeId(v)) {
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime().date();
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            // Blank text is a NULL date, not an error. Only non-blank text that no format accepts
            // throws.
            if (v.toString().trimmed().isEmpty()) return {};
            QDate d = parseDate(v.toString());
            if (!d.isValid()) throw badValue(v, ErrorKind::InvalidDate);
            return d;
        }
        default:
            throw badValue(v, ErrorKind::InvalidDate);
    }
}

QDateTime valueToDateTime(const Value& v) {
    if (isNullValue(v)) return {};
    switch (typeId(v)) {
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            return QDateTime(QDate(1899, 12, 30), v.toTime());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            // As with dates, blank text gives an empty QDateTime rather than an error.
            if (v.toString().trimmed().isEmpty()) return {};
            QDateTime d = parseDateTime(v.toString());
            if (!d.isValid()) throw badValue(v, ErrorKind::InvalidDateTime);
            return d;
        }
        default:
            throw badValue(v, ErrorKind::InvalidDateTime);
    }
}

// Text accepts T, TRUE, S, Y or 1 as true and F, FALSE, N, 0 or blank as false, in any case. Any
// other text, and any type other than bool, integer or text (a double, for instance), throws.
bool valueToBool(const Value& v) {
    if (isNullValue(v)) return false;
    const int id = typeId(v);
    if (id == QMetaType::Bool) return v.toBool();
    if (isIntegral(id)) return v.toLongLong() != 0;
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed().toUpper();
        if (t == "T" || t == "TRUE" || t == "S" || t == "Y" || t == "1") return true;
        if (t == "F" || t == "FALSE" || t == "N" || t == "0" || t.isEmpty()) return false;
    }
    throw badValue(v, ErrorKind::InvalidBoolean);
}

}  // namespace platform::sql
