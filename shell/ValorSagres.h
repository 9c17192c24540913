#pragma once

#include "platform/sql/Money.h"

// The amount fields of the SAGRES files, as the export writes them and as the registers that
// keep amounts for the files must accept them: 16 characters holding the integer digits, the
// decimal comma and two decimals ("0000001234567,89"), no thousands separator. An amount with
// more integer digits cannot be written whole.
namespace shell::valor_sagres {

inline constexpr int kLargura = 16;
inline constexpr int kDecimais = 2;
inline constexpr int kDigitosInteiros = kLargura - 1 - kDecimais;

// The largest amount a field carries (9999999999999.99), in magnitude.
platform::sql::Money Maior();
// True when the amount, rounded to cents as the files round it, carries no more integer digits
// than the field holds. A typed value that is not finite is refused too.
bool Cabe(platform::sql::Money valor);
bool Cabe(double valor);
// The largest amount with Brazilian separators, for messages: "9.999.999.999.999,99".
QString MaiorTexto();

}  // namespace shell::valor_sagres
