// The period of a month as the export files and the reports bound their statements.

#include <gtest/gtest.h>

#include <QLocale>
#include <QScopeGuard>
#include <stdexcept>

#include "platform/sql/Errors.h"
#include "shell/PeriodoMes.h"

namespace {

using shell::InicioJaneiro;
using shell::PeriodoMes;

// The literals are the same whatever locale the program runs in: a locale with digits of its
// own is set as the default while the table runs.
TEST(PeriodoMes, FirstAndLastDayWithTheirLiterals) {
    // The current default locale is kept so the guard below can put it back; otherwise later tests
    // in the same run would inherit Arabic digits.
    const QLocale antes;
    // Egyptian Arabic formats numbers with its own digits, so any literal built through the
    // default locale would not match the ASCII strings expected below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The guard restores the saved locale on any exit from the test.
    const auto volta = qScopeGuard([&] { QLocale::setDefault(antes); });

    struct Caso {
        const char* nome;
        PeriodoMes periodo;
        QDate inicio, fim;
        const char *literalInicio, *literalFim;
    };
    // Worked: January 2019 with DiaSegundo starts on the 2nd, but the same option in February and
    // December leaves the start on the 1st; 1900 is a century year not divisible by 400, so
    // February ends on the 28th; FinalAnual(2018) both starts and ends on 31.12.2018.
    const Caso casos[] = {
        {"janeiro desde o dia 1", PeriodoMes(1, 2019), QDate(2019, 1, 1), QDate(2019, 1, 31),
         "'01.01.2019'", "'31.01.2019'"},
        {"janeiro desde o dia 2", PeriodoMes(1, 2019, InicioJaneiro::DiaSegundo), QDate(2019, 1, 2),
         QDate(2019, 1, 31), "'02.01.2019'", "'31.01.2019'"},
        {"fevereiro bissexto", PeriodoMes(2, 2020, InicioJaneiro::DiaSegundo), QDate(2020, 2, 1),
         QDate(2020, 2, 29), "'01.02.2020'", "'29.02.2020'"},
        {"fevereiro comum", PeriodoMes(2, 2019), QDate(2019, 2, 1), QDate(2019, 2, 28),
         "'01.02.2019'", "'28.02.2019'"},
        {"fevereiro de 1900", PeriodoMes(2, 1900), QDate(1900, 2, 1), QDate(1900, 2, 28),
         "'01.02.1900'", "'28.02.1900'"},
        {"abril", PeriodoMes(4, 2018), QDate(2018, 4, 1), QDate(2018, 4, 30), "'01.04.2018'",
         "'30.04.2018'"},
        {"dezembro", PeriodoMes(12, 2018, InicioJaneiro::DiaSegundo), QDate(2018, 12, 1),
         QDate(2018, 12, 31), "'01.12.2018'", "'31.12.2018'"},
        {"13 - Final Anual", PeriodoMes::FinalAnual(2018), QDate(2018, 12, 31), QDate(2018, 12, 31),
         "'31.12.2018'", "'31.12.2018'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.periodo.inicio(), c.inicio);
        EXPECT_EQ(c.periodo.fim(), c.fim);
        EXPECT_EQ(c.periodo.literalInicio(), QString::fromLatin1(c.literalInicio));
        EXPECT_EQ(c.periodo.literalFim(), QString::fromLatin1(c.literalFim));
    }
    // Texto gives dd.MM.yyyy without quotes, while Literal wraps it in single quotes, so an
    // invalid date yields just the two quotes.
    EXPECT_EQ(PeriodoMes::Texto(QDate(2018, 3, 5)), "05.03.2018");
    EXPECT_EQ(PeriodoMes::Literal(QDate()), "''");
}

TEST(PeriodoMes, NoMonthOutsideOneToTwelveNorAYearOutsideTheCalendar) {
    // A bad month is rejected with std::invalid_argument, but a bad year with ConversionError, and
    // FinalAnual checks its year the same way.
    for (const int mes : {0, 13, -1})
        EXPECT_THROW(PeriodoMes(mes, 2018), std::invalid_argument) << mes;
    for (const int ano : {0, -1, 10000}) {
        EXPECT_THROW(PeriodoMes(3, ano), platform::sql::ConversionError) << ano;
        EXPECT_THROW(PeriodoMes::FinalAnual(ano), platform::sql::ConversionError) << ano;
    }
}

// A typed period that starts anywhere in January starts after the opening entries.
TEST(PeriodoMes, MovementOfAPeriodStartingInJanuary) {
    // Any January day maps to January 2, other months keep their date, and an invalid date stays
    // invalid.
    const std::pair<QDate, QDate> casos[] = {
        {QDate(2018, 1, 1), QDate(2018, 1, 2)},   {QDate(2018, 1, 15), QDate(2018, 1, 2)},
        {QDate(2018, 1, 31), QDate(2018, 1, 2)},  {QDate(2018, 2, 1), QDate(2018, 2, 1)},
        {QDate(2018, 12, 1), QDate(2018, 12, 1)}, {QDate(), QDate()},
    };
    for (const auto& [inicio, esperado] : casos)
        EXPECT_EQ(shell::InicioDoMovimento(inicio), esperado)
            << inicio.toString(Qt::ISODate).toStdString();
}

}  // namespace
