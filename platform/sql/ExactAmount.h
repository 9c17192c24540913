#pragma once

#include <QString>
#include <optional>

#include "platform/sql/Money.h"
#include "platform/sql/Value.h"

namespace platform::sql {

// An amount kept exact in ten-thousandths, as Money, but in 128 bits. It holds what Money cannot:
// a NUMERIC the layer reads beyond Money's range (as its exact text) and any sum or difference of
// such amounts, so that code adding amounts can tell a total beyond Money's range, with its exact
// figure, instead of wrapping.
class ExactAmount {
public:
    __extension__ using Units = __int128;

    constexpr ExactAmount() = default;
    constexpr ExactAmount(Money m) : units_(m.units()) {}
    // A value as the layer gives it: NULL is zero; a Money or an integer is itself; a text is read
    // exactly ("-1000000000000000.00": one sign, digits, one '.' or ',' and up to four decimals);
    // a floating value is rounded to four decimals. Throws ConversionError (InvalidMoney) for a
    // value that is no amount.
    static ExactAmount of(const Value& v);
    // A text in the form Money::parse reads ("-1000000000000000.00": one optional sign, digits,
    // one '.' or ',' and up to four decimals, blanks around), exactly. Throws ConversionError,
    // `text` as given its subject: MoneyOutOfRange for such a text beyond what this type holds
    // (over 30 whole digits), InvalidMoney for a text that is no amount.
    static ExactAmount parse(const QString& text);

    constexpr ExactAmount& operator+=(ExactAmount o) {
        units_ += o.units_;
        return *this;
    }
    constexpr ExactAmount& operator-=(ExactAmount o) {
        units_ -= o.units_;
        return *this;
    }
    friend constexpr ExactAmount operator+(ExactAmount a, ExactAmount b) { return a += b; }
    friend constexpr ExactAmount operator-(ExactAmount a, ExactAmount b) { return a -= b; }
    friend constexpr bool operator==(ExactAmount a, ExactAmount b) = default;

    constexpr Units units() const { return units_; }
    constexpr bool isNegative() const { return units_ < 0; }
    // The amount as Money when within its range.
    std::optional<Money> toMoney() const;
    // The amount as Money; beyond its range a ConversionError (MoneyOutOfRange) whose subject is
    // the exact text, as the layer refuses such an amount when it is read.
    Money money() const;
    // As the layer would give it: a Money within its range, else the exact text.
    Value value() const;
    // The exact text, '.' before `decimals` (0..4) decimals, which must drop no digit other than
    // zeros ("-1844674407383300.8300" with 4; "12" for twelve whole units with 0).
    QString toString(int decimals = 4) const;

private:
    Units units_ = 0;
};

}  // namespace platform::sql
