#pragma once

#include <QLocale>
#include <QString>

#include "platform/sql/Dataset.h"

namespace platform::sql {

// Formats a number with a display mask: up to three sections "positive;negative;zero",
// each with an optional literal prefix and suffix around the number pattern:
// '0' a digit always shown, '#' a digit shown when significant, ',' thousands
// grouping, '.' the decimal point ("#,0.00;-#,0.00" shows -1234.5 as "-1.234,50"
// under Brazilian settings). Separators come from `locale`. Money stays exact.
QString formatNumber(const QString& mask, const Value& value, const QLocale& locale);

// The text a grid shows for a field value: the field's display format when it
// has one (numbers as above, dates with "dd/mm/yyyy"-style masks), otherwise
// a plain rendering (dates dd/MM/yyyy, money with the field's decimals, fixed-length
// text without its trailing blank padding).
QString displayText(const FieldDef& field, const Value& value, const QLocale& locale);

}  // namespace platform::sql
