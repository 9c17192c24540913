/*
 * Turns report values into text. Every kind of number is first made into an exact Decimal of digit
 * strings. It is then rounded and laid out by a mask of up to three sections (positive, negative,
 * zero) that uses the '0', '#', ',' and '.' placeholders. The output puts '.' between thousands
 * and ',' before the fraction. Dates and times go through a letter mask (d, m, y, h, n, s, z, c,
 * t). formatValue picks the path by the value's type.
 */
#include "platform/report/Format.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform::report {

namespace {

using sql::Money;

// An exact decimal number: sign, integer digits (no leading zeros, "" for 0)
// and fraction digits.
struct Decimal {
    bool negative = false;
    QString intDigits;
    QString fracDigits;

    // The sign is ignored, so "-0.000" counts as zero; formatDecimal and plainDecimal rely on this
    // to avoid printing a minus before zero.
    bool isZero() const {
        for (QChar c : intDigits)
            if (c != '0') return false;
        for (QChar c : fracDigits)
            if (c != '0') return false;
        return true;
    }
};

// "007" gives "7", and "000" gives the empty text that Decimal uses for zero.
QString stripLeadingZeros(QString s) {
    int i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    return s.mid(i);
}

Decimal fromInteger(qlonglong v) {
    Decimal d;
    d.negative = v < 0;
    // Magnitude through unsigned arithmetic so LLONG_MIN stays exact.
    unsigned long long m =
        d.negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    d.intDigits = stripLeadingZeros(QString::number(m));
    return d;
}

Decimal fromMoney(Money v) {
    Decimal d;
    int64_t units = v.units();
    d.negative = units < 0;
    unsigned long long m = d.negative ? 0ULL - static_cast<unsigned long long>(units)
                                      : static_cast<unsigned long long>(units);
    // Whole units come from dividing the magnitude by Money::kScale. The remainder is padded to
    // four fraction digits, so a remainder of 5 becomes "0005".
    d.intDigits = stripLeadingZeros(QString::number(m / Money::kScale));
    d.fracDigits = QString::number(m % Money::kScale).rightJustified(4, '0');
    return d;
}

Decimal fromDouble(double v) {
    Decimal d;
    // signbit makes -0.0 negative too; the sign is dropped later because the value counts as zero.
    d.negative = std::signbit(v);
    std::array<char, 400> buf{};
    // Without a precision, fixed format gives the shortest digits that read back to the same
    // double, so 0.1 yields "0.1" and not its binary expansion. 400 bytes hold even the largest
    // double written out in full.
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::abs(v), std::chars_format::fixed);
    QString s = QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
    int dot = s.indexOf('.');
    d.intDigits = stripLeadingZeros(dot < 0 ? s : s.left(dot));
    d.fracDigits = dot < 0 ? QString() : s.mid(dot + 1);
    return d;
}

// A number written plainly ("-1000000000000000.00"), as the data layer gives a NUMERIC value
// beyond the range of Money; nothing for any other text.
std::optional<Decimal> fromText(const QString& text) {
    // No plus sign, exponent or bare point is accepted: "-0012.50" gives negative, "12" and "50",
    // while "+5" or "1e3" give nothing.
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch()) return std::nullopt;
    Decimal d;
    d.negative = !m.captured(1).isEmpty();
    d.intDigits = stripLeadingZeros(m.captured(2));
    d.fracDigits = m.captured(3);
    return d;
}

// Rounds half away from zero to `decimals` fraction digits.
void roundTo(Decimal& d, int decimals) {
    // With too few digits, the fraction is padded instead: "5" to two places becomes "50".
    if (d.fracDigits.size() <= decimals) {
        d.fracDigits = d.fracDigits.leftJustified(decimals, '0');
        return;
    }
    // Only the first dropped digit decides, so 0.449 to one place gives 0.4.
    bool up = d.fracDigits[decimals] >= '5';
    QString digits = d.intDigits + d.fracDigits.left(decimals);
    // The carry runs through the joined integer and fraction digits. For 9.995 to two places, the
    // joined "999" turns to "000" and gains a leading "1", giving 10.00. For 0.5 to no places, the
    // digits start empty and become "1".
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend('1');
    }
    int intLen = digits.size() - decimals;
    d.intDigits = stripLeadingZeros(digits.left(intLen));
    d.fracDigits = digits.mid(intLen);
}

// One section of a numeric mask.
struct NumberSection {
    QString prefix, suffix;
    int minInt = 0;   // integer digits always printed
    int minFrac = 0;  // '0' placeholders after the point
    int maxFrac = 0;  // all placeholders after the point
    bool grouping = false;
    // True once a digit placeholder or the point is seen; a section without either prints only its
    // literal text.
    bool hasDigits = false;
};

// Splits at ';' outside quotes. The quote characters are kept for parseSection to strip, so
// "0.00;'a;b'" gives two sections.
QStringList splitSections(const QString& mask) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
            cur += c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Text before the first placeholder or point becomes the prefix, and text after the last one
// becomes the suffix. For "R$ #,##0.00" the prefix is "R$ ", grouping is on, minInt is 1, and
// minFrac and maxFrac are both 2.
NumberSection parseSection(const QString& s) {
    NumberSection sec;
    bool afterPoint = false;
    int intPlaceholders = 0, firstZero = -1;
    QString literal;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (!sec.hasDigits) sec.prefix = literal;
            literal.clear();
            sec.hasDigits = true;
            if (afterPoint) {
                ++sec.maxFrac;
                // minFrac reaches the position of the last '0', so "0.0#0" needs three fraction
                // digits even though a '#' sits between the zeros.
                if (c == '0') sec.minFrac = sec.maxFrac;
            } else {
                if (c == '0' && firstZero < 0) firstZero = intPlaceholders;
                ++intPlaceholders;
            }
        } else if (c == ',' && !afterPoint) {
            // Anywhere before the point, also leading (",0.00"), asks for grouping.
            sec.grouping = true;
        } else if (c == '.' && !afterPoint) {
            if (!sec.hasDigits) {
                sec.prefix = literal;
                literal.clear();
            }
            afterPoint = true;
            sec.hasDigits = true;
        } else {
            literal += c;
        }
    }
    if (sec.hasDigits)
        sec.suffix = literal;
    else
        sec.prefix = literal;
    // Integer digits from the first '0' onward are required: "#00" gives minInt 2, so 5 prints as
    // "05".
    if (firstZero >= 0) sec.minInt = intPlaceholders - firstZero;
    return sec;
}

// Rounds to maxFrac, trims trailing zeros down to minFrac, pads the integer part to minInt and
// groups it. 1234567.891 with "#,##0.00" becomes "1.234.567,89".
QString applySection(Decimal d, const NumberSection& sec) {
    if (!sec.hasDigits) return sec.prefix;
    roundTo(d, sec.maxFrac);
    QString frac = d.fracDigits;
    while (frac.size() > sec.minFrac && frac.endsWith('0')) frac.chop(1);
    QString intPart = d.intDigits;
    if (intPart.size() < sec.minInt) intPart = intPart.rightJustified(sec.minInt, '0');
    if (sec.grouping && intPart.size() > 3) {
        QString g;
        int n = intPart.size();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += '.';
            g += intPart[i];
        }
        intPart = g;
    }
    QString out = sec.prefix + intPart;
    if (!frac.isEmpty()) out += ',' + frac;
    return out + sec.suffix;
}

// The zero test uses the positive section's rounding, so -0.004 with "0.00" counts as zero and
// prints "0,00" without a minus. A third section replaces a zero result. A second section prints
// negatives with no automatic minus, so any sign must come from its text. Without a second
// section, '-' goes before the positive section's output.
QString formatDecimal(Decimal d, const QString& mask) {
    QStringList parts = splitSections(mask);
    NumberSection pos = parseSection(parts[0]);
    Decimal rounded = d;
    roundTo(rounded, pos.maxFrac);
    bool zero = rounded.isZero();
    if (zero && parts.size() > 2 && !parts[2].isEmpty())
        return applySection(d, parseSection(parts[2]));
    if (d.negative && !zero) {
        d.negative = false;
        if (parts.size() > 1 && !parts[1].isEmpty()) return applySection(d, parseSection(parts[1]));
        return '-' + applySection(d, pos);
    }
    d.negative = false;
    return applySection(d, pos);
}

// Used when no mask is given: there is no rounding, trailing fraction zeros are dropped and zero
// prints as "0"; a Money value of 12.5 prints "12,5".
QString plainDecimal(Decimal d) {
    QString frac = d.fracDigits;
    while (frac.endsWith('0')) frac.chop(1);
    QString intPart = d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits;
    QString out = (d.negative && !d.isZero() ? QStringLiteral("-") : QString()) + intPart;
    if (!frac.isEmpty()) out += ',' + frac;
    return out;
}

// Indexed by month minus one.
const char* const kMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                               "maio",     "junho",     "julho",    "agosto",
                               "setembro", "outubro",   "novembro", "dezembro"};
const char* const kMonthsShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
// Qt numbers the days of the week from Monday (1) to Sunday (7).
const char* const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira",   "sábado",      "domingo"};
const char* const kDaysShort[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString two(int v) { return QString::number(v).rightJustified(2, '0'); }

// Letters match in either case, and a run of the same letter is read as one token whose length
// chooses the form. Quoted text is copied as is, and an unclosed quote runs to the end. Date
// tokens print nothing when the date is invalid, which is how time-only values pass through here.
QString formatDateTimeImpl(const QDate& date, const QTime& time, const QString& mask) {
    QString out;
    bool lastWasHour = false;
    const int n = mask.size();
    int i = 0;
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && mask[k].toLower() == c) ++k;
        int len = k - i;
        i = k;
        return len;
    };
    while (i < n) {
        QChar c = mask[i];
        QChar lc = c.toLower();
        if (c == '\'' || c == '"') {
            int end = mask.indexOf(c, i + 1);
            if (end < 0) end = n;
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lc == 'd') {
            int len = run('d');
            lastWasHour = false;
            if (!date.isValid()) continue;
            // One to four d's give the day, the padded day, the short weekday and the full
            // weekday. Five give the short date and six or more the long date, both built by
            // calling this function again.
            if (len == 1)
                out += QString::number(date.day());
            else if (len == 2)
                out += two(date.day());
            else if (len == 3)
                out += QString::fromUtf8(kDaysShort[date.dayOfWeek() - 1]);
            else if (len == 4)
                out += QString::fromUtf8(kDays[date.dayOfWeek() - 1]);
            else if (len == 5)
                out += formatDateTimeImpl(date, time, QStringLiteral("dd/mm/yyyy"));
            else
                out +=
                    formatDateTimeImpl(date, time, QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"));
        } else if (lc == 'm') {
            int len = run('m');
            // An m right after an hour token means minutes, as in "hh:mm"; literal characters such
            // as ':' leave the flag set.
            if (lastWasHour) {
                out += len == 1 ? QString::number(time.minute()) : two(time.minute());
                lastWasHour = false;
                continue;
            }
            if (!date.isValid()) continue;
            if (len == 1)
                out += QString::number(date.month());
            else if (len == 2)
                out += two(date.month());
            else if (len == 3)
                out += QString::fromUtf8(kMonthsShort[date.month() - 1]);
            else
                out += QString::fromUtf8(kMonths[date.month() - 1]);
        } else if (lc == 'y') {
            int len = run('y');
            lastWasHour = false;
            if (!date.isValid()) continue;
            // Up to two y's give the last two digits, so 2007 gives "07"; three or more give the
            // year padded to four digits.
            out += len <= 2 ? two(date.year() % 100)
                            : QString::number(date.year()).rightJustified(4, '0');
        } else if (lc == 'h') {
            int len = run('h');
            out += len == 1 ? QString::number(time.hour()) : two(time.hour());
            lastWasHour = true;
        } else if (lc == 'n') {
            int len = run('n');
            out += len == 1 ? QString::number(time.minute()) : two(time.minute());
            lastWasHour = false;
        } else if (lc == 's') {
            int len = run('s');
            out += len == 1 ? QString::number(time.second()) : two(time.second());
            lastWasHour = false;
        } else if (lc == 'z') {
            run('z');
            out += QString::number(time.msec()).rightJustified(3, '0');
        } else if (lc == 'c') {
            run('c');
            out += formatDateTimeImpl(date, time, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
        } else if (lc == 't') {
            int len = run('t');
            out += formatDateTimeImpl(
                date, time, len == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"));
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

QString formatDateTime(const QDateTime& value, const QString& mask) {
    if (!value.isValid()) return {};
    return formatDateTimeImpl(value.date(), value.time(),
                              mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mask);
}

QString formatDate(const QDate& value, const QString& mask) {
    if (!value.isValid()) return {};
    // The time part is midnight, so hour tokens in a date mask print zeros.
    return formatDateTimeImpl(value, QTime(0, 0),
                              mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask);
}

// Null and non-numeric values, numeric text included, are never zero.
bool isZero(const sql::Value& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().isZero();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return v.toLongLong() == 0;
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble() == 0.0;
        default:
            return false;
    }
}

QString formatValue(const sql::Value& v, const QString& mask) {
    if (!v.isValid() || v.isNull()) return {};
    // Money is checked before the type switch because its type is not one of the built-in ids
    // listed there.
    if (v.metaType() == QMetaType::fromType<Money>()) {
        Decimal d = fromMoney(v.value<Money>());
        return mask.isEmpty() ? plainDecimal(d) : formatDecimal(d, mask);
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short: {
            Decimal d = fromInteger(v.toLongLong());
            return mask.isEmpty() ? plainDecimal(d) : formatDecimal(d, mask);
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            Decimal d = fromDouble(v.toDouble());
            return mask.isEmpty() ? plainDecimal(d) : formatDecimal(d, mask);
        }
        case QMetaType::QDate:
            return formatDate(v.toDate(), mask);
        case QMetaType::QDateTime:
            return formatDateTime(v.toDateTime(), mask);
        case QMetaType::QTime:
            // An invalid date is passed, so date tokens in the mask print nothing.
            return formatDateTimeImpl(QDate(), v.toTime(),
                                      mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
        case QMetaType::QString:
            // A number held as its exact text takes a number's mask as an amount does.
            if (!mask.isEmpty())
                if (const std::optional<Decimal> d = fromText(v.toString()))
                    return formatDecimal(*d, mask);
            // Text that is not a plain number, and any text without a mask, is returned unchanged.
            return v.toString();
        default:
            return v.toString();
    }
}

}  // namespace platform::report
