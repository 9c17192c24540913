/*
 * Implements the date-edit text rules as free functions over a Contexto, with no shared state.
 * Masks and the display format are built from the century flag and the blank character. Typed text
 * is first normalized into day/month/four-digit-year form by NormalizeDateText. DecodeDateText
 * then reads the day, month and year at fixed places for validation, conversion and completion.
 * TextoAoSair chains these steps to decide what text the edit keeps on exit, taking today's date
 * from the Contexto.
 */
#include "components/RegrasData.h"

#include <QStringList>

namespace regrasdata {

namespace {

// Integer value of a piece of digits and blanks; empty reads as 0.
int Numero(const QString& pedaco) {
    // Only spaces are stripped, so any other non-digit (a '_' mask blank, for instance) makes
    // toInt fail and the whole piece reads as 0.
    QString s = pedaco;
    s.remove(u' ');
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n : 0;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool Bissexto(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }


}  // namespace

QString BuildEditMask(const Contexto& c) {
    return QString("!99") + Separador + "99" + Separador + "99" + (c.century ? "99" : "") + ";1;" +
           c.baseChar;
}

QString MascaraWidget(const Contexto& c) {
    return QString("00") + Separador + "00" + Separador + "00" + (c.century ? "00" : "") + ";" +
           c.baseChar;
}

QString DateDisplayFormat(const Contexto& c) {
    return QString("dd") + Separador + "MM" + Separador + (c.century ? "yyyy" : "yy");
}

QString FormatDateDisplay(const QDate& d, const Contexto& c) {
    // No date still fills the mask's layout with zeros, two or four for the year, so
    // IsBlankDateText sees it as blank.
    if (!d.isValid())
        return QString("00") + Separador + "00" + Separador + "00" + (c.century ? "00" : "");
    return d.toString(DateDisplayFormat(c));
}

QString NormalizeDateText(const QString& texto, const Contexto& c) {
    QString s;
    // Everything but digits and separators is dropped, so mask blanks vanish before splitting.
    for (QChar ch : texto)
        if ((ch >= u'0' && ch <= u'9') || ch == Separador) s += ch;
    // The two extra separators make split yield at least three parts, so p[1] and p[2] exist even
    // for "5" ("5//" gives "5", "", "").
    s += Separador;
    s += Separador;
    const QStringList p = s.split(Separador);
    // Left-pads with zeros and keeps the last two characters: an empty part gives "00", "123"
    // gives "23".
    const QString dia = ("00" + p[0]).right(2);
    const QString mes = ("00" + p[1]).right(2);
    QString ano = p[2].isEmpty() ? QString("0000") : p[2];
    int referencia = c.hoje.year();
    // Example: overCentury 50, today in 2024, "1/2/85": 85 > 50, so the reference becomes 1924 and
    // the year 1985; "1/2/30" stays in 2030.
    if (c.overCentury > 0 && ano.size() < 3 && ano.toInt() > c.overCentury) referencia -= 100;
    if (ano.size() < 4)
        ano = QString::number(referencia).rightJustified(4, u'0').left(4 - ano.size()) + ano;
    return dia + Separador + mes + Separador + ano;
}

DataDecodificada DecodeDateText(const QString& texto, const Contexto& c) {
    DataDecodificada d;
    // The fixed offsets expect the dd/mm/yyyy or dd/mm/yy layout that NormalizeDateText produces.
    d.dia = Numero(texto.mid(0, 2));
    d.mes = Numero(texto.mid(3, 2));
    d.ano = Numero(texto.mid(6, 4));
    // Only an exact 8-character text has a two-digit year: "05/06/27" in 2024 gives 2000 + 27 =
    // 2027.
    if (texto.size() == 8) d.ano += c.hoje.year() / 100 * 100;
    return d;
}

int DaysInMonthOf(int mes, int ano) {
    // Two characters per month: month m reads offsets 2(m-1) and 2(m-1)+1; February in a leap year
    // is answered before the table.
    static constexpr char kDias[] = "312831303130313130313031";
    if (mes < 1 || mes > 12) return 0;
    if (mes == 2 && Bissexto(ano)) return 29;
    return QString::fromLatin1(kDias + 2 * (mes - 1), 2).toInt();
}

bool IsValidDateText(const QString& texto, const Contexto& c) {
    const DataDecodificada d = DecodeDateText(texto, c);
    // A zero day or year fails, so "00/05/2024" and "10/05/0000" are invalid.
    return d.dia != 0 && d.mes >= 1 && d.mes <= 12 && d.dia <= DaysInMonthOf(d.mes, d.ano) &&
           d.ano != 0;
}

bool IsBlankDateText(const QString& texto) {
    for (QChar ch : texto)
        if (ch >= u'1' && ch <= u'9') return false;
    return true;
}

QDate TextToDate(const QString& texto, const Contexto& c) {
    // The blank test comes first, so an all-zero text yields a null date without reaching
    // validation.
    if (IsBlankDateText(texto) || !IsValidDateText(texto, c)) return {};
    const DataDecodificada d = DecodeDateText(texto, c);
    return QDate(d.ano, d.mes, d.dia);
}

QString CompleteDate(const QString& texto, const Contexto& c) {
    DataDecodificada d = DecodeDateText(texto, c);
    if (d.ano == 0) d.ano = c.hoje.year();
    if (d.mes == 0) d.mes = c.hoje.month();
    // A month over 12 is clamped: "10/15/2023" completes to December.
    if (d.mes > 12) d.mes = 12;
    if (d.dia == 0) d.dia = c.hoje.day();
    // The day is limited to the month: "31/02/2023" becomes 28/02/2023.
    d.dia = std::min(d.dia, DaysInMonthOf(d.mes, d.ano));
    return FormatDateDisplay(QDate(d.ano, d.mes, d.dia), c);
}

std::optional<QString> TextoAoSair(const QString& texto, bool assumeDefault, const Contexto& c) {
    const QString t = NormalizeDateText(texto, c);
    // A valid text still goes through CompleteDate, which rewrites it in the display format.
    if (IsValidDateText(t, c)) return CompleteDate(t, c);
    // A blank entry keeps the user's original text, not the normalized one.
    if (IsBlankDateText(t)) return texto;
    // Otherwise the exit is allowed only by completing from today; nullopt tells the caller to
    // refuse it.
    if (assumeDefault) return CompleteDate(t, c);
    return std::nullopt;
}

}  // namespace regrasdata
