/*
 * Checks that formatValue turns money, floating-point, integer, date, date-time and text values
 * into strings through layout masks, always with the Brazilian separators and month and weekday
 * names. It also checks that isZero holds only for numeric zeros. The mask table is checked row by
 * row, and each failing row names its mask and value. A second test switches the default QLocale
 * to US English to show that the output does not follow it, then restores it.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/report/Format.h"
#include "report_support.h"

using platform::report::formatValue;
using platform::report::isZero;
using report_test::money;
using report_test::Money;
using report_test::Value;

namespace {

// One row of the mask table: the value, then the mask and the exact expected text, both as UTF-8.
struct MaskCase {
    Value value;
    const char* mask;
    const char* expected;
};

// Masks as the layouts give them, printed the Brazilian way.
TEST(ReportFormat, MasksTable) {
    // In a mask, the comma asks for grouping and the point for decimals, printed as "." and ",":
    // money(1234.5) with "#,0.00" gives "1.234,50". The sections split by ';' are
    // positive;negative;zero, so a third section replaces a zero, as 'zero' does. An amount that
    // rounds to zero, such as -0.004, prints with no sign.
    const MaskCase cases[] = {
        {money(1234.5), "#,0.00;-#,0.00", "1.234,50"},
        {money(-1234.5), "#,0.00;-#,0.00", "-1.234,50"},
        {money(0), "#,0.00;-#,0.00", "0,00"},
        {money(1234567.891), ",0.00", "1.234.567,89"},
        {money(0.005), ",0.00", "0,01"},  // half away from zero
        {money(-0.005), ",0.00", "-0,01"},
        {money(-0.004), "#,0.00;-#,0.00", "0,00"},  // never "-0,00"
        {money(-987.6), "#,0.00;(#,0.00)", "(987,60)"},
        {money(987.6), "#,0.00;(#,0.00)", "987,60"},
        {money(999.999), "#,0.00", "1.000,00"},
        {money(-5), "#,0.00;-#0,0.00", "-05,00"},  // two required integer digits
        {qlonglong(42), "00000", "00042"},
        {qlonglong(1234567), "00000", "1234567"},
        {qlonglong(-42), "00000", "-00042"},
        {1.005, ",0.00", "1,01"},  // binary 1.00499.. printed as written
        {2.5, "0", "3"},
        {1234.5678, "#,##0.###", "1.234,568"},
        {0.5, "#.##", ",5"},
        {money(10), "R$ #,0.00", "R$ 10,00"},
        {money(0), "#,0.00;-#,0.00;'zero'", "zero"},
        {money(1500), "#,0", "1.500"},
        {qlonglong(7), "#,0.00", "7,00"},
        {QDate(2018, 1, 2), "dd/mm/yyyy", "02/01/2018"},
        {QDate(2018, 12, 12), "dddddd", "quarta-feira, 12 de dezembro de 2018"},
        {QDate(2018, 3, 4), "d 'de' mmmm 'de' yyyy", "4 de março de 2018"},
        {QDate(2018, 3, 4), "ddddd", "04/03/2018"},
        {QDate(2018, 3, 4), "mmm/yy", "mar/18"},
        {QDateTime(QDate(2018, 3, 4), QTime(9, 5, 7)), "dd/mm/yyyy hh:mm:ss",
         "04/03/2018 09:05:07"},
        {QDateTime(QDate(2018, 3, 4), QTime(9, 5, 7)), "hh:nn", "09:05"},
        // Without a mask.
        {money(1234.5), "", "1234,5"},
        {2.25, "", "2,25"},
        {qlonglong(-3), "", "-3"},
        {QDate(2018, 1, 31), "", "31/01/2018"},
        {QStringLiteral("ÁGUA"), "#,0.00", "ÁGUA"},
        {Value(), "#,0.00", ""},
        // A NUMERIC value beyond the range of Money, read as its exact text: a number's mask
        // writes it as an amount, to the last digit; other text is kept as it is.
        {QStringLiteral("1000000000000000.00"), "#,##0.00", "1.000.000.000.000.000,00"},
        {QStringLiteral("-92233720368547758.085"), "#,0.00;-#,0.00", "-92.233.720.368.547.758,09"},
        {QStringLiteral("1000000000000000.00"), "", "1000000000000000.00"},
        {QStringLiteral("12.5.1"), "#,0.00", "12.5.1"},
    };
    // EXPECT_EQ does not stop the loop, so every row is checked even after one fails.
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << "mask " << c.mask << " value " << c.value.toString().toStdString();
}

// The machine's locale takes no part.
TEST(ReportFormat, IndependentOfLocale) {
    // The current default is kept so it can be put back. Only EXPECT is used before the restore,
    // so the restore runs even when a check fails.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatValue(money(1234.5), "#,0.00"), "1.234,50");
    EXPECT_EQ(formatValue(QDate(2018, 5, 1), "dddd, d 'de' mmmm"), "terça-feira, 1 de maio");
    QLocale::setDefault(saved);
}

TEST(ReportFormat, ZeroIsNumericOnly) {
    EXPECT_TRUE(isZero(money(0)));
    EXPECT_TRUE(isZero(0.0));
    EXPECT_TRUE(isZero(qlonglong(0)));
    EXPECT_FALSE(isZero(money(0.0001)));
    EXPECT_FALSE(isZero(QString("0")));
    EXPECT_FALSE(isZero(Value()));
}

}  // namespace
