#include "platform/sql/Money.h"

#include <cmath>
#include <limits>

#include "platform/sql/Errors.h"
#include "platform/sql/ExactAmount.h"

namespace platform::sql {

namespace {

constexpr int64_t kPow10[] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000,
                              10000000000LL,
                              100000000000LL,
                              1000000000000LL,
                              10000000000000LL,
                              100000000000000LL,
                              1000000000000000LL,
                              10000000000000000LL,
                              100000000000000000LL,
                              1000000000000000000LL};

// Divides rounding half away from zero.
int64_t divRound(int64_t value, int64_t divisor) {
    int64_t q = value / divisor;
    int64_t r = value % divisor;
    if (r < 0) r = -r;
    if (r * 2 >= divisor) q += value < 0 ? -1 : 1;
    return q;
}

// value * 10^scale written out in full ("100000000000000000", -2 gives "1000000000000000.00").
QString scaledText(int64_t value, int scale) {
    const bool negative = value < 0;
    QString digits = QString::number(negative ? uint64_t(-(value + 1)) + 1 : uint64_t(value));
    if (scale < 0) {
        digits = digits.rightJustified(-scale + 1, '0');
        digits.insert(digits.size() + scale, '.');
    }
    return negative ? '-' + digits : digits;
}

}  // namespace

void Money::foraDaFaixa() { throw ConversionError(ErrorKind::MoneyOverflow, QString()); }

Money Money::fromDouble(double value) {
    // 2^63 ten-thousandths is the first count beyond the range; every double below it rounds to
    // a count that fits, so the whole range is taken and nothing beyond it.
    constexpr double kBeyond = 9223372036854775808.0;
    const double units = value * double(kScale);
    if (!std::isfinite(value) || !(units >= -kBeyond && units < kBeyond))
        throw ConversionError(ErrorKind::MoneyOutOfRange, QString("%1").arg(value));
    return fromUnits(std::llround(units));
}

Money Money::fromScaled(int64_t value, int scale) {
    const int exp = 4 + scale;  // scale is the Firebird scale (<= 0)
    if (exp >= 0) {
        if (exp > 18) throw ConversionError("money scale out of range");
        int64_t units = 0;
        if (__builtin_mul_overflow(value, kPow10[exp], &units))
            throw ConversionError(ErrorKind::MoneyOutOfRange, scaledText(value, scale));
        return fromUnits(units);
    }
    if (-exp > 18) return fromUnits(0);
    return fromUnits(divRound(value, kPow10[-exp]));
}

Money Money::parse(const QString& text) {
    // Read exactly first, so that an amount beyond the range is told apart from a text that is
    // no amount.
    if (const std::optional<Money> m = ExactAmount::parse(text).toMoney()) return *m;
    throw ConversionError(ErrorKind::MoneyOutOfRange, text);
}

Money Money::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const int64_t f = kPow10[4 - decimals];
    int64_t units = 0;
    if (__builtin_mul_overflow(divRound(units_, f), f, &units))
        throw ConversionError(ErrorKind::MoneyOutOfRange, toString(decimals));
    return fromUnits(units);
}

QString Money::toString(int decimals, QChar decimalSep) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    // The count of 10^-decimals steps, which never overflows, rather than the rounded units.
    const int64_t q = divRound(units_, kPow10[4 - decimals]);
    const uint64_t a = q < 0 ? uint64_t(-(q + 1)) + 1 : uint64_t(q);
    const auto passo = uint64_t(kPow10[decimals]);
    QString s = QString::number(a / passo);
    if (decimals > 0) {
        s += decimalSep;
        s += QString::number(a % passo).rightJustified(decimals, '0');
    }
    if (q < 0) s.prepend('-');
    return s;
}

}  // namespace platform::sql
