/*
 * Builds 128-bit amounts in ten-thousandths from layer values and text, and turns them back into
 * Money, a Value or exact text. of dispatches on the value's type: floats are scaled and rounded,
 * integers are scaled, text goes through parse, and anything else goes through valueToMoney.
 * toMoney is the single range check that money and value rely on. toString prints the magnitude
 * digit by digit, so totals past 64 bits keep their figure.
 */
#include "platform/sql/ExactAmount.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sql/Errors.h"

namespace platform::sql {

ExactAmount ExactAmount::of(const Value& v) {
    if (!v.isValid() || v.isNull()) return {};
    const int type = v.typeId();
    ExactAmount a;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        // Rounded to ten-thousandths as Money rounds, also beyond Money's range.
        const long double x = std::roundl(static_cast<long double>(v.toDouble()) *
                                          static_cast<long double>(Money::kScale));
        // roundl rounds halves away from zero; the 1e36 bound keeps the figure inside 128 bits,
        // and NaN or infinity is refused.
        if (!std::isfinite(x) || std::fabs(x) > 1e36L)
            throw ConversionError(ErrorKind::InvalidMoney, v.toString());
        a.units_ = static_cast<Units>(x);
        return a;
    }
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
        type == QMetaType::Short) {
        // Widened before scaling, so no integer overflows when multiplied.
        a.units_ = Units(v.toLongLong()) * Money::kScale;
        return a;
    }
    if (type != QMetaType::QString && type != QMetaType::QByteArray) return valueToMoney(v);
    return parse(v.toString());
}

ExactAmount ExactAmount::parse(const QString& text) {
    const QString t = text.trimmed();
    const auto invalid = [&text] { return ConversionError(ErrorKind::InvalidMoney, text); };
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    // Up to 30 whole digits, far beyond any column and still within 128 bits; a longer amount is
    // still read to its end, so that a text that is no amount is told apart.
    Units whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        // Digits past the thirtieth are read but not added, keeping whole below 10^30 and the
        // scaled figure below 10^34.
        if (++digits <= 30) whole = whole * 10 + t[i].digitValue();
        ++i;
    }
    Units fraction = 0;
    int decimals = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            // A fifth decimal is refused even when it is zero.
            if (++decimals > 4) throw invalid();
            fraction = fraction * 10 + t[i++].digitValue();
        }
    }
    // Validity is checked before range, so an overlong text with trailing junk is InvalidMoney; a
    // lone sign or point has no digits and is refused.
    if (i != t.size() || digits + decimals == 0) throw invalid();
    if (digits > 30) throw ConversionError(ErrorKind::MoneyOutOfRange, text);
    // Pads the fraction to ten-thousandths: "12,5" gives fraction 5000.
    for (int d = decimals; d < 4; ++d) fraction *= 10;
    ExactAmount a;
    a.units_ = whole * Money::kScale + fraction;
    if (negative) a.units_ = -a.units_;
    return a;
}

std::optional<Money> ExactAmount::toMoney() const {
    if (units_ < std::numeric_limits<int64_t>::min() ||
        units_ > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return Money::fromUnits(static_cast<int64_t>(units_));
}

Money ExactAmount::money() const {
    if (const auto m = toMoney()) return *m;
    throw ConversionError(ErrorKind::MoneyOutOfRange, toString());
}

Value ExactAmount::value() const {
    if (const auto m = toMoney()) return QVariant::fromValue(*m);
    return toString();
}

QString ExactAmount::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    __extension__ using Unsigned = unsigned __int128;
    // Negating in unsigned arithmetic also covers the most negative value.
    Unsigned a = units_ < 0 ? -static_cast<Unsigned>(units_) : static_cast<Unsigned>(units_);
    // Dropped decimals are cut off, not rounded.
    for (int d = decimals; d < 4; ++d) a /= 10;
    QString text;
    do {
        text.prepend(QChar(u'0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a != 0);
    if (decimals > 0) {
        // Keeps a digit before the point: five units with four decimals give "00005", then
        // "0.0005".
        text = text.rightJustified(decimals + 1, u'0');
        text.insert(text.size() - decimals, u'.');
    }
    return units_ < 0 ? u'-' + text : text;
}

}  // namespace platform::sql
