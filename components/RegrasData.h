#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// Text rules of the date edits: how a typed or assigned text becomes a date
// and how a date is shown. Pure functions shared by the plain and the
// data-aware edit; today's date is passed in, so every rule is the same on
// any machine and in any test. The separator is always "/" and a missing
// date is an invalid (null) QDate.
namespace regrasdata {

constexpr QChar Separador = u'/';

// What the rules read from the edit.
struct Contexto {
    QDate hoje;
    bool century = true;    // four-digit year in mask and display
    int overCentury = 0;    // pivot for two-digit years, 0..99; 0 = off
    QChar baseChar = u'_';  // blank character of the mask
};

// Edit mask in the masked-edit notation: "!99/99/9999;1;_" with the defaults.
QString BuildEditMask(const Contexto& c);
// The same mask in the widget toolkit's notation ("00/00/0000;_").
QString MascaraWidget(const Contexto& c);
// Display format in the toolkit's date-format notation ("dd/MM/yyyy").
QString DateDisplayFormat(const Contexto& c);
// "dd/mm/yyyy" of a date, or "00/00/0000" for no date.
QString FormatDateDisplay(const QDate& d, const Contexto& c);
// Any text as day/month/four-digit year: "5/6/7" in 2024 gives "05/06/2027".
QString NormalizeDateText(const QString& texto, const Contexto& c);

struct DataDecodificada {
    int dia = 0, mes = 0, ano = 0;
};
// Day, month and year read at their fixed places; an 8-character text has a
// two-digit year read in today's century.
DataDecodificada DecodeDateText(const QString& texto, const Contexto& c);
int DaysInMonthOf(int mes, int ano);
bool IsValidDateText(const QString& texto, const Contexto& c);
// No digit 1 to 9: only zeros, separators and blanks.
bool IsBlankDateText(const QString& texto);
// The date of a blank-free valid text, a null date otherwise.
QDate TextToDate(const QString& texto, const Contexto& c);
// Fills what is missing from today and limits the day to the month's length.
QString CompleteDate(const QString& texto, const Contexto& c);

// The text a date edit keeps when the user leaves it: the tidy form of a
// valid entry, the text itself when blank, the completed date of an invalid
// one when `assumeDefault` holds; no value when the exit is refused.
std::optional<QString> TextoAoSair(const QString& texto, bool assumeDefault, const Contexto& c);

}  // namespace regrasdata
