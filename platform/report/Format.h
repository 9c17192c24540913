#pragma once

#include <QDateTime>
#include <QString>

#include "platform/sql/Value.h"

namespace platform::report {

// Display masks of report fields, written the way the layouts give them and
// always printed with Brazilian separators (thousands ".", decimal ","),
// whatever the machine's locale.
//
// Numeric masks (numbers and money): up to three sections "positive;negative;zero".
//   0  a digit, printed even when it is a leading or trailing zero
//   #  a digit, printed only when significant
//   ,  anywhere before the decimal point: group thousands with "."
//   .  the decimal point, printed as ","
//   'text' or "text" and any other character: printed as is
// A negative value uses the second section without an automatic minus sign
// ("#,0.00;(#,0.00)" prints (1.234,50)); with one section a "-" is put in front.
// A value that rounds to zero prints as zero, never as "-0,00". Rounding is half
// away from zero on the decimal digits (money is exact; a binary float is first
// written with its shortest round-trip digits).
//   "#,0.00;-#,0.00"  1234.5 -> 1.234,50     ",0.00"  -> 1.234,50     "00000"  42 -> 00042
//
// Date and time masks: d dd (day), ddd dddd (short and long day name),
// ddddd (dd/mm/yyyy), dddddd (long date: "quarta-feira, 12 de dezembro de 2018"),
// m mm (month; minutes right after an hour), mmm mmmm (month name),
// yy yyyy, h hh, n nn (minutes), s ss, zzz, c (date and time), t (hh:nn), tt
// (hh:nn:ss), / and : and quoted text as is. Names are Portuguese.
//
// Without a mask: money and floats with "," and no grouping (trailing zeros
// dropped), integers as digits, dates dd/mm/yyyy, date-times dd/mm/yyyy hh:nn:ss,
// booleans "Sim"/"Não", text as is. A NULL value is an empty text. A text that is a number
// written plainly ("-1234.5", as a NUMERIC value beyond the range of Money is read) takes a
// number's mask as an amount.
QString formatValue(const sql::Value& value, const QString& mask = {});
QString formatDateTime(const QDateTime& value, const QString& mask);
QString formatDate(const QDate& value, const QString& mask);

// True for a numeric value equal to zero (money, integer or float).
bool isZero(const sql::Value& value);

}  // namespace platform::report
