#pragma once

#include <QString>

namespace platform::text {

// Fixed-point text of a value with `decimals` decimals ("-2.68", "3"), '.' as
// the decimal separator. The value is first written with 18 significant
// digits; that decimal expansion is then rounded, a first dropped digit of 5
// or more rounding away from zero. So 2.675 (stored as 2.67499999...) gives
// "2.67" and 0.125 gives "0.13".
QString fixedText(double value, int decimals);

}  // namespace platform::text
