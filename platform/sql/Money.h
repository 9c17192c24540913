#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

namespace platform::sql {

// Exact money amount: a signed count of ten-thousandths (four decimal places),
// as NUMERIC/DECIMAL columns are read. No binary floating point is involved on
// the way from the database to a file or a report.
class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }
    static constexpr Money fromInteger(int64_t whole) {
        Money m;
        if (__builtin_mul_overflow(whole, kScale, &m.units_)) foraDaFaixa();
        return m;
    }
    // Rounds half away from zero to four places.
    static Money fromDouble(double value);
    // Scaled integer as stored by Firebird: value * 10^scale, scale <= 0. An amount beyond
    // the range of Money throws ConversionError, as fromDouble does; nothing wraps.
    static Money fromScaled(int64_t value, int scale);
    // Parses "1234.56", "-0,10", "1.234,56" is NOT accepted: one optional sign,
    // digits, one optional '.' or ',' and up to four decimals. Throws ConversionError: of
    // kind MoneyOutOfRange for such a text whose amount is beyond the range, InvalidMoney
    // for any other.
    static Money parse(const QString& text);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }
    // Rounded half away from zero to `decimals` places (0..4), written with
    // `decimalSep` and no thousands separator: Money(1234.5).toString(2, ',') == "1234,50".
    // Every amount Money holds has its text, also where its rounding is beyond the range.
    QString toString(int decimals = 2, QChar decimalSep = '.') const;
    // Rounded to `decimals` places, half away from zero; ConversionError when the rounded
    // amount is beyond the range of Money.
    Money rounded(int decimals) const;
    bool isZero() const { return units_ == 0; }

    // Arithmetic never wraps: a result beyond the range throws ConversionError, and the left
    // operand of a compound assignment keeps its amount.
    constexpr Money operator-() const { return Money() - *this; }
    constexpr Money& operator+=(Money o) {
        int64_t sum = 0;
        if (__builtin_add_overflow(units_, o.units_, &sum)) foraDaFaixa();
        units_ = sum;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        int64_t difference = 0;
        if (__builtin_sub_overflow(units_, o.units_, &difference)) foraDaFaixa();
        units_ = difference;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr Money operator*(Money a, int64_t k) {
        Money m;
        if (__builtin_mul_overflow(a.units_, k, &m.units_)) foraDaFaixa();
        return m;
    }
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    // Throws ConversionError: the result of an operation is beyond the range of Money.
    [[noreturn]] static void foraDaFaixa();

    int64_t units_ = 0;
};

}  // namespace platform::sql

Q_DECLARE_METATYPE(platform::sql::Money)
