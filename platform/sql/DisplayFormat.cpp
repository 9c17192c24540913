/*
 * Turns field values into grid text. formatNumber picks one section of a semicolon-separated mask
 * by the value's sign and zeroness. applySection then splits that section into a literal prefix, a
 * digit pattern and a suffix, takes the rounded digits from digitsOf and joins them with the
 * locale's separators. displayText dispatches on the field type: masked numbers go through
 * formatNumber, date masks are adapted to Qt's letters, and other values get a fixed rendering.
 */
#include "platform/sql/DisplayFormat.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform::sql {

namespace {

bool isNullValue(const Value& v) { return !v.isValid() || v.isNull(); }

// Digits of |value| rounded to `decimals` places: whole part and fraction.
std::pair<QString, QString> digitsOf(const Value& v, int decimals, bool& negative, bool& zero) {
    QString text;
    // Money is rounded by its own arithmetic to at most four places; a wider mask gets zeros
    // appended past the fourth.
    if (v.metaType().id() == qMetaTypeId<Money>()) {
        const Money m = v.value<Money>().rounded(std::min(decimals, 4));
        negative = m < Money();
        zero = m.isZero();
        text = (negative ? -m : m).toString(std::min(decimals, 4), '.');
        if (decimals > 4) text += QString(decimals - 4, '0');
    } else {
        const double d = valueToFloat(v);
        const QString t = QString::number(std::abs(d), 'f', decimals);
        // Sign and zero are judged on the rounded text, so -0.004 at two decimals counts as zero
        // and not negative.
        negative = d < 0 && t.contains(QRegularExpression("[1-9]"));
        zero = !t.contains(QRegularExpression("[1-9]"));
        text = t;
    }
    const qsizetype dot = text.indexOf('.');
    if (dot < 0) return {text, QString()};
    return {text.left(dot), text.mid(dot + 1)};
}

QString groupDigits(const QString& whole, QChar sep) {
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits to its right:
        // "1234567" becomes "1,234,567" with ','.
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += whole[i];
    }
    return out;
}

QString applySection(const QString& section, const Value& v, const QLocale& locale, bool useAbs) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == '0' || c == '#' || c == ',' || c == '.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return section;  // literal only
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString pattern = section.mid(first, last - first + 1);
    const qsizetype dot = pattern.indexOf('.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    // Both '0' and '#' after the point set the rounding; only the '0's are kept through
    // trailing-zero trimming, so "0.0#" shows 1.5 as "1.5" and 1.25 as "1.25".
    const int decimals = int(fracPart.count('0') + fracPart.count('#'));
    const int minDecimals = int(fracPart.count('0'));
    const int minWhole = int(intPart.count('0'));
    const bool grouping = intPart.contains(',');
    bool negative = false, zero = false;
    auto [whole, frac] = digitsOf(v, decimals, negative, zero);
    while (frac.size() > minDecimals && frac.endsWith('0')) frac.chop(1);
    // With no '0' before the point a zero whole part is dropped, so "#.##" shows 0.5 as ".5".
    if (whole == "0" && minWhole == 0) whole.clear();
    while (whole.size() < minWhole) whole.prepend('0');
    QString number = grouping ? groupDigits(whole, locale.groupSeparator().at(0)) : whole;
    if (!frac.isEmpty()) number += locale.decimalPoint() + frac;
    // Zero under "#.##" trims to nothing at all and is shown as "0".
    if (number.isEmpty()) number = "0";
    // The minus goes after the literal prefix; negative and zero sections get useAbs and must
    // carry their own sign text.
    const QString sign = (!useAbs && negative) ? QString("-") : QString();
    return prefix + sign + number + suffix;
}

}  // namespace

QString formatNumber(const QString& mask, const Value& value, const QLocale& locale) {
    if (isNullValue(value)) return {};
    const QStringList sections = mask.split(';');
    bool negative = false, zero = false;
    // The section is chosen at four decimals whatever the section's pattern, zero before negative;
    // an empty or absent section falls back to the first, which prints its own minus.
    digitsOf(value, 4, negative, zero);
    if (zero && sections.size() >= 3 && !sections[2].isEmpty())
        return applySection(sections[2], value, locale, true);
    if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(sections[1], value, locale, true);
    return applySection(sections[0], value, locale, false);
}

QString displayText(const FieldDef& field, const Value& value, const QLocale& locale) {
    if (isNullValue(value)) return {};
    const QString fmt = field.displayFormat;
    switch (field.type) {
        case FieldType::Money:
            if (!fmt.isEmpty()) return formatNumber(fmt, value, locale);
            // Without a mask, the field's scale gives the decimals, or 2 when the scale is zero or
            // less.
            return valueToMoney(value).toString(field.scale > 0 ? field.scale : 2,
                                                locale.decimalPoint().at(0));
        case FieldType::Float:
            if (!fmt.isEmpty()) return formatNumber(fmt, value, locale);
            // The group separators are stripped so the text stays one run of digits.
            return locale.toString(valueToFloat(value), 'g', 15).remove(locale.groupSeparator());
        case FieldType::Integer:
            if (!fmt.isEmpty()) return formatNumber(fmt, value, locale);
            return QString::number(valueToInteger(value));
        case FieldType::Date: {
            // Lowercase 'm' becomes Qt's month letter so "dd/mm/yyyy" masks work.
            QString f = fmt.isEmpty() ? QString("dd/MM/yyyy") : QString(fmt).replace('m', 'M');
            return valueToDate(value).toString(f);
        }
        case FieldType::DateTime: {
            // "nn" becomes Qt's minutes "mm"; other letters pass to QDateTime::toString unchanged.
            QString f =
                fmt.isEmpty() ? QString("dd/MM/yyyy hh:mm:ss") : QString(fmt).replace("nn", "mm");
            return valueToDateTime(value).toString(f);
        }
        case FieldType::String:
            // Fixed-length text is stored blank-padded to its size; the padding is not shown.
            if (field.fixedChar) {
                QString t = valueToString(value);
                // Only trailing spaces are removed; leading blanks and other whitespace stay.
                qsizetype n = t.size();
                while (n > 0 && t.at(n - 1) == u' ') --n;
                t.truncate(n);
                return t;
            }
            return valueToString(value);
        default:
            return valueToString(value);
    }
}

}  // namespace platform::sql
