#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "platform/sql/Money.h"
#include "platform/text/Linhas.h"
#include "shell/ValorSagres.h"

// Field formatters of the SAGRES text files: pure functions that turn database values into
// fixed-width fields (text cleaning, blank or zero filling, cutting to width, amounts, dates,
// digit extraction, a few code reshapers and the balance-nature flag). The COP layout file and
// some reports use them too. They work on in-memory Unicode text; the conversion to the file's
// code page belongs to the writer.
//
// Shared rules: positions count from 1 and cutting to n keeps the first n characters;
// trimming removes leading and trailing characters with codes up to 32; upper-casing changes
// only the letters a to z. Amounts always use "," as the decimal separator, whatever the
// machine's locale, as the audit court's files require.
namespace sagres {

using platform::sql::Money;

// s without its leading and trailing characters with codes up to 32.
QString TextoAparado(const QString& s);
// Text of exactly n characters: s cut to n or padded with blanks on the right (empty for n <= 0).
QString CampoTexto(int n, const QString& s);
// s with zeros in front up to n characters; a longer s comes back whole.
QString ZerosEsquerda(const QString& s, int n);
// s cut to its first n characters, zeros in front up to n.
QString ZerosEsquerdaCorta(const QString& s, int n);
// s cut to its first n characters, zeros behind up to n.
QString ZerosDireita(const QString& s, int n);
// s without ".", cleaned (LimpaTexto, which also drops "-"), without blanks, zeros in front up
// to n; never cut.
QString CampoNumerico(const QString& s, int n);
// As CampoNumerico; when s holds a "-" the result is "-" followed by the digits zero-padded to
// n - 1, so a negative value keeps the width n with its sign first.
QString CampoNumericoSinal(const QString& s, int n);
// Cleaned upper-case text: quotes, back and forward slashes, carriage returns, line feeds and
// tabs become blanks; dashes, en dashes, backquotes, acute accents, underscores and bullets
// go; double blanks collapse (two passes); accents go; upper case; trimmed.
QString LimpaTexto(const QString& s);
// Accented letters replaced by their plain letters (case kept); other characters unchanged.
QString RemoveAcentos(const QString& s);
// The characters 0-9 of s, in order.
QString SomenteDigitos(const QString& s);
// A CPF or CNPJ as typed without its blanks (codes up to 32) and the separators ".", "-", "/"
// and "_" (the blank of an edit mask). For a well-typed number this is SomenteDigitos(s); any
// other character (a letter "O" typed for a zero, say) stays, so that a writer never sends
// another number than the one typed.
QString DocumentoSemSeparadores(const QString& s);
// True when a CPF or CNPJ as typed holds a character other than the digits 0-9, blanks and
// those separators: its digits alone would be a different number.
bool DocumentoComLetras(const QString& s);
// s without line-feed and carriage-return characters (shared with the reports).
using platform::text::RemoveQuebraLinha;
// Last character of s, upper case (empty for an empty s).
QString UltimoCaractere(const QString& s);
// A number with a check character: the digits of all but the last character, then the last
// character upper-cased ("1234-X" gives "1234X"); empty when the last character is a blank.
QString FormataNumeroComDigito(const QString& s);
// Six-character account code: the first four digits zero-padded to five, then the sixth digit
// ("0" when there are fewer than six digits).
QString FormataCodigoConta(const QString& s);
// Balance nature, "0" debit or "1" credit: by the sign of a non-zero amount; for zero by the
// letter dc ("C" is credit) or, without a letter, by the first digit of the account.
QString NaturezaSaldo(const QString& dc, const QString& conta, Money valor);
// Fixed-point text with d decimals, "," as decimal separator, no thousands separator, a
// leading "-" for negative values (not for values that round to zero). Ties round away from
// zero. A floating value is taken at its shortest decimal form (1.005 is 1.005, so it gives
// 1,01); a Money value is formatted exactly, never through binary floating point.
QString ValorParaTexto(int d, double valor);
QString ValorParaTexto(int d, Money valor);
// The value rounded to d decimals the way ValorParaTexto rounds it.
double ArredondaValor(int d, double valor);
Money ArredondaValor(int d, Money valor);
// Day, month and four-digit year, "ddmmyyyy". An empty date is the day 30/12/1899, the day
// an empty date field reads as in the family's programs, and gives "30121899".
QString DataDDMMAAAA(const QDate& data);
QString DataDDMMAAAA(const QDateTime& data);
// False for an empty date (or 30/12/1899, the same day) and for an invalid one.
bool DataValida(const QDate& data);
bool DataValida(const QDateTime& data);
// Number of the last day of month m of year y (month 0 is December of the year before).
// Throws std::invalid_argument for a month above 12 or a year outside 1..9999.
int DiasDoMes(std::uint16_t m, std::uint16_t y);

// The field forms of the file layouts. Each returns exactly its width (or empty for a width
// of 0 or less), whatever the value: a longer value keeps its leftmost characters.
namespace forma {

constexpr int kLarguraValor = shell::valor_sagres::kLargura;
constexpr int kLarguraData = 8;

// text: CampoTexto(n, LimpaTexto(v))
QString Texto(int n, const QString& v);
// plain: CampoTexto(n, v), no cleaning
QString Simples(int n, const QString& v);
// code: CampoTexto(n, ZerosEsquerdaCorta(v, n))
QString Codigo(int n, const QString& v);
// number: CampoTexto(n, CampoNumerico(v, n))
QString Numero(int n, const QString& v);
// amount: CampoTexto(16, CampoNumerico(ValorParaTexto(2, x), 16)); the sign is lost
QString Valor(double x);
QString Valor(Money x);
// signed amount: CampoTexto(16, CampoNumericoSinal(ValorParaTexto(2, x), 16))
QString ValorComSinal(double x);
QString ValorComSinal(Money x);
// Whether the amount is written whole in the form, not cut to the field's width: at most 13
// integer digits, 12 for a negative amount with its sign.
bool CabeValor(Money x);
bool CabeValorComSinal(Money x);
// The bound of the amounts each form writes whole on one side: the largest (9999999999999.99),
// or for negative amounts the smallest (-9999999999999.99; -999999999999.99 with the sign).
Money LimiteValor(bool negativo);
Money LimiteValorComSinal(bool negativo);
// date: CampoTexto(8, DataDDMMAAAA(v))
QString Data(const QDate& v);
QString Data(const QDateTime& v);

}  // namespace forma

}  // namespace sagres
