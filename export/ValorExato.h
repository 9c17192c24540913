#pragma once

#include <optional>

#include "platform/sql/Money.h"
#include "platform/sql/Value.h"

namespace sagres {

// An amount of the files kept exact also beyond the range of Money: the data layer reads a
// NUMERIC beyond that range as its exact text, and a sum or difference of amounts may leave the
// range though each is within it. Kept in ten-thousandths, as Money, in 128 bits, which hold
// the sum of more such amounts than any run reads. `valor()` hands the amount back as the data
// layer would, a Money or the exact text, which Escrita::valor and the amount fields then
// refuse with the bound of their field, so a writer sums without wrapping and the frame tells
// what does not fit.
class ValorExato {
public:
    ValorExato() = default;
    ValorExato(platform::sql::Money valor) : unidades_(valor.units()) {}
    // A value as the data layer gives it: NULL is zero, a Money or an integer is itself, a text
    // is read exactly ("-1000000000000000.00"; one sign, digits, "." or "," and up to four
    // decimals) and a floating value rounded to four decimals. Throws ConversionError
    // (InvalidMoney) for a value that is no amount.
    static ValorExato de(const platform::sql::Value& valor);

    ValorExato& operator+=(ValorExato o) {
        unidades_ += o.unidades_;
        return *this;
    }
    ValorExato& operator-=(ValorExato o) {
        unidades_ -= o.unidades_;
        return *this;
    }
    friend ValorExato operator+(ValorExato a, ValorExato b) { return a += b; }
    friend ValorExato operator-(ValorExato a, ValorExato b) { return a -= b; }
    friend bool operator==(ValorExato a, ValorExato b) { return a.unidades_ == b.unidades_; }

    bool negativo() const { return unidades_ < 0; }
    // The amount as Money, when within its range.
    std::optional<platform::sql::Money> money() const;
    // The amount as Money; beyond its range a ConversionError (MoneyOutOfRange) whose subject
    // is the exact text, as the data layer refuses such an amount.
    platform::sql::Money emMoney() const;
    // The amount as Money when within its range; else its exact text with four decimals.
    platform::sql::Value valor() const;
    // The exact text with four decimals and "." ("-1844674407383300.8300").
    QString texto() const;

private:
    __int128 unidades_ = 0;
};

}  // namespace sagres
