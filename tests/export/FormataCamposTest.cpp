/*
 * Tests the fixed-width field routines of the export code with GoogleTest: blank and zero padding,
 * text and number cleaning, document and account codes, balance nature, amount rounding and
 * writing, dates, and the composed field forms in namespace forma. Most tests build a table of
 * Caso rows and hand it to ConfereTabela, which runs each deferred call under a trace naming its
 * row, so a failing row reports its name and the later rows still run. One test checks that every
 * form keeps its width over many odd inputs. The last test changes the C and Qt default locales
 * and puts both back at its end.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/FormataCampos.h"

using namespace sagres;
using platform::sql::Money;

namespace {

// Decodes a literal's bytes as UTF-8; used wherever an input or an expectation holds non-ASCII
// characters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Spells the zero padding of the amount fields, whose expected values are built as zeros plus the
// written digits.
QString Zeros(int n) { return QString(n, u'0'); }

// One row of a table of cases: the routine's name, the input as text, the expected result.
struct Caso {
    std::string nome;
    // Deferred so the routine runs only inside ConfereTabela, under the trace for its row; lambdas
    // that capture locals by reference are safe only because the table is consumed before those
    // locals go away.
    std::function<QString()> chamada;
    QString esperado;
};

// EXPECT_EQ rather than ASSERT_EQ lets the later rows run after a failure, and SCOPED_TRACE adds
// the row name to any failure inside each pass of the loop.
void ConfereTabela(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.chamada(), c.esperado);
    }
}

// ---------------------------------------------------------------- blank and zero filling

TEST(Formatadores, CampoTexto) {
    // CampoTexto is expected to cut or right-pad with blanks to exactly the width, to give an
    // empty string for a width of zero or below, and to leave the text itself as it is: accents,
    // dashes and leading blanks pass.
    ConfereTabela({
        {"empty, 6", [] { return CampoTexto(6, ""); }, "      "},
        {"cut", [] { return CampoTexto(3, "ABCDEF"); }, "ABC"},
        {"padded", [] { return CampoTexto(5, "AB"); }, "AB   "},
        {"exact", [] { return CampoTexto(4, "ABCD"); }, "ABCD"},
        {"width 0", [] { return CampoTexto(0, "ABC"); }, ""},
        {"negative width", [] { return CampoTexto(-2, "ABC"); }, ""},
        {"no cleaning", [] { return CampoTexto(6, U("Já-é")); }, U("Já-é  ")},
        {"leading blanks kept", [] { return CampoTexto(4, "  A"); }, "  A "},
    });
}

TEST(Formatadores, ZerosEsquerdaCortaDireita) {
    // ZerosEsquerda pads on the left and does not cut, ZerosEsquerdaCorta pads and keeps the
    // leftmost characters, and ZerosDireita pads behind and cuts. A minus sign gets no special
    // place, so "-1" at width 4 becomes "00-1".
    ConfereTabela({
        {"ZE pads", [] { return ZerosEsquerda("123", 5); }, "00123"},
        {"ZE never cuts", [] { return ZerosEsquerda("1234567", 5); }, "1234567"},
        {"ZE empty", [] { return ZerosEsquerda("", 3); }, "000"},
        {"ZE width 0", [] { return ZerosEsquerda("12", 0); }, "12"},
        {"ZE sign is just a character", [] { return ZerosEsquerda("-1", 4); }, "00-1"},
        {"ZEC pads", [] { return ZerosEsquerdaCorta("123", 5); }, "00123"},
        {"ZEC keeps leftmost", [] { return ZerosEsquerdaCorta("1234567", 5); }, "12345"},
        {"ZEC empty", [] { return ZerosEsquerdaCorta("", 3); }, "000"},
        {"ZEC width 0", [] { return ZerosEsquerdaCorta("AB", 0); }, ""},
        {"ZD pads behind", [] { return ZerosDireita("12", 5); }, "12000"},
        {"ZD cuts", [] { return ZerosDireita("1234567", 5); }, "12345"},
        {"ZD empty", [] { return ZerosDireita("", 1); }, "0"},
        {"ZD width 0", [] { return ZerosDireita("1", 0); }, ""},
    });
}

TEST(Formatadores, CampoNumerico) {
    // CampoNumerico cleans before padding: points, dashes and blanks go, a slash first becomes a
    // blank and so goes too, CR and LF go, letters are upper-cased and the comma stays. Like
    // ZerosEsquerda it does not cut, so "123456789" at width 4 comes back whole.
    ConfereTabela({
        {"point and dash go", [] { return CampoNumerico("1.234-5", 8); }, "00012345"},
        {"inner blank goes", [] { return CampoNumerico("12 34", 6); }, "001234"},
        {"outer blanks go", [] { return CampoNumerico(" 1.2 3 ", 5); }, "00123"},
        {"minus is lost", [] { return CampoNumerico("-12,50", 8); }, "00012,50"},
        {"empty", [] { return CampoNumerico("", 4); }, "0000"},
        {"never cut", [] { return CampoNumerico("123456789", 4); }, "123456789"},
        {"slash becomes blank, then goes", [] { return CampoNumerico("12/34", 6); }, "001234"},
        {"line break goes", [] { return CampoNumerico("12\r\n34", 6); }, "001234"},
        {"letters are upper-cased", [] { return CampoNumerico("ab", 3); }, "0AB"},
    });
}

TEST(Formatadores, CampoNumericoSinal) {
    // The dash is taken out wherever it stands, and when there was one a minus is put in front and
    // counts in the width: "-12,50" at 8 gives "-", two zeros and "12,50".
    ConfereTabela({
        {"negative", [] { return CampoNumericoSinal("-12,50", 8); }, "-0012,50"},
        {"positive", [] { return CampoNumericoSinal("12,50", 8); }, "00012,50"},
        {"thousands points", [] { return CampoNumericoSinal("-1.234,56", 10); }, "-001234,56"},
        {"negative, 16", [] { return CampoNumericoSinal("-12,50", 16); },
         "-" + Zeros(10) + "12,50"},
        {"empty", [] { return CampoNumericoSinal("", 3); }, "000"},
        {"dash anywhere", [] { return CampoNumericoSinal("12-3", 5); }, "-0123"},
    });
}

// ---------------------------------------------------------------- text cleaning

TEST(Formatadores, LimpaTexto) {
    // In the reference example the blanks at both ends are trimmed, the apostrophe and slash
    // become blanks, the en dash is dropped and the accents go; dropping the dash leaves two
    // blanks before "Rua", which shrink to one. The blank cases that follow expect 4 blanks to
    // become 1, 8 to become 2 and 3 to become 1, so longer runs are not always reduced to a single
    // blank.
    ConfereTabela({
        {"the reference example", [] { return LimpaTexto(U("  José d'Ávila – Rua 7/8  ")); },
         "JOSE D AVILA RUA 7 8"},
        {"four blanks become one", [] { return LimpaTexto("a    b"); }, "A B"},
        {"eight blanks become two", [] { return LimpaTexto("a        b"); }, "A  B"},
        {"three blanks become one", [] { return LimpaTexto("a   b"); }, "A B"},
        {"quotes and backslash", [] { return LimpaTexto("a\"b\\c'd"); }, "A B C D"},
        {"dash, backquote, acute, underscore", [] { return LimpaTexto(U("Fulano_de-Tal`´")); },
         "FULANODETAL"},
        {"bullet", [] { return LimpaTexto(U("•item")); }, "ITEM"},
        // line breaks and tabs would split or shift a fixed-width record
        {"CR LF", [] { return LimpaTexto("linha1\r\nlinha2"); }, "LINHA1 LINHA2"},
        {"LF alone", [] { return LimpaTexto("linha1\nlinha2"); }, "LINHA1 LINHA2"},
        {"tab", [] { return LimpaTexto("a\tb"); }, "A B"},
        {"trailing line break", [] { return LimpaTexto("fim\r\n"); }, "FIM"},
        {"accents", [] { return LimpaTexto(U("ação ñandú ÿý")); }, "ACAO NANDU YY"},
        {"ordinals and signs pass", [] { return LimpaTexto(U("1º andar, nª 3°, §2")); },
         U("1º ANDAR, Nª 3°, §2")},
        // only a to z are upper-cased; Unicode would turn ß into SS and æ into Æ
        {"a to z only", [] { return LimpaTexto(U("straße æ")); }, U("STRAßE æ")},
        // trimming takes codes up to 32 only; a no-break blank stays
        {"control characters trimmed",
         [] {
             // Split into two literals because a hex escape takes every hex digit that follows:
             // written as one literal, \x01 would run on into "abc".
             return LimpaTexto(
                 "\x01"
                 "abc\x1f");
         },
         "ABC"},
        {"no-break blank kept", [] { return LimpaTexto(U("\u00A0abc")); }, U("\u00A0ABC")},
        {"empty", [] { return LimpaTexto(""); }, ""},
        {"only removable characters", [] { return LimpaTexto("- _ -"); }, ""},
    });
}

TEST(Formatadores, RemoveAcentos) {
    // Only the accented letters listed are mapped to their bare forms, each keeping its case;
    // ordinals, the degree and section signs, Æ, æ, ø and Ÿ pass unchanged, although ÿ is mapped.
    ConfereTabela({
        {"whole table",
         [] { return RemoveAcentos(U("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")); },
         "aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"},
        {"others unchanged", [] { return RemoveAcentos(U("ºª°§ÆæøŸ a-Z")); }, U("ºª°§ÆæøŸ a-Z")},
        {"empty", [] { return RemoveAcentos(""); }, ""},
    });
}

TEST(Formatadores, DigitosEQuebras) {
    // SomenteDigitos keeps only ASCII 0 to 9, so digits of other scripts go. UltimoCaractere
    // upper-cases the last character, but an accented one stays as it is. FormataNumeroComDigito
    // drops separators and upper-cases the check character, and gives an empty result when the
    // last character is a blank. For FormataCodigoConta, "1234567890" is expected to give
    // "012346": of the first six digits the fifth is dropped, and the remaining five are padded to
    // six with a leading zero.
    ConfereTabela({
        {"SomenteDigitos", [] { return SomenteDigitos("12.345-6/7a"); }, "1234567"},
        {"SomenteDigitos empty", [] { return SomenteDigitos(""); }, ""},
        {"SomenteDigitos other scripts", [] { return SomenteDigitos(U("١٢3")); }, "3"},
        {"RemoveQuebraLinha", [] { return RemoveQuebraLinha("a\r\nb\nc\rd"); }, "abcd"},
        {"RemoveQuebraLinha keeps tabs", [] { return RemoveQuebraLinha("a\tb"); }, "a\tb"},
        {"UltimoCaractere empty", [] { return UltimoCaractere(""); }, ""},
        {"UltimoCaractere", [] { return UltimoCaractere("abc"); }, "C"},
        {"UltimoCaractere accented", [] { return UltimoCaractere(U("é")); }, U("é")},
        {"FNCD letter", [] { return FormataNumeroComDigito("1234-X"); }, "1234X"},
        {"FNCD digit", [] { return FormataNumeroComDigito("12.345-6"); }, "123456"},
        {"FNCD lower case", [] { return FormataNumeroComDigito("1234-x"); }, "1234X"},
        {"FNCD blank last", [] { return FormataNumeroComDigito("1234 "); }, ""},
        {"FNCD empty", [] { return FormataNumeroComDigito(""); }, ""},
        {"FNCD one character", [] { return FormataNumeroComDigito("7"); }, "7"},
        {"FCC reference", [] { return FormataCodigoConta("1.1.1.1.1.02"); }, "011110"},
        {"FCC short", [] { return FormataCodigoConta("1.2.3"); }, "001230"},
        {"FCC fifth digit unused", [] { return FormataCodigoConta("1234567890"); }, "012346"},
        {"FCC empty", [] { return FormataCodigoConta(""); }, "000000"},
    });
}

// A CPF or CNPJ keeps anything but its blanks and separators: a letter typed in it stays, so
// that its digits alone never pass for the number.
TEST(Formatadores, DocumentoSemSeparadores) {
    // Shadows the namespace-level Caso and holds raw UTF-8 literals, which are decoded by U when
    // each row is checked.
    struct Caso {
        const char* documento;
        const char* semSeparadores;
        bool letras;
    } const casos[] = {
        {"111.444.777-35", "11144477735", false},
        {"11.222.333/0001-81", "11222333000181", false},
        {" 111 444 777\t35 ", "11144477735", false},
        {"___.___.___-__", "", false},  // an unfilled mask
        {"", "", false},
        {"111.444.777-3A", "1114447773A", true},
        {"11.222.333/OOO1-81", "11222333OOO181", true},
        {"ISENTO", "ISENTO", true},
        {"111,444,777-35", "111,444,77735", true},
        {"\u0661\u0662\u0033", "\u0661\u0662\u0033", true},  // digits of another script
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(DocumentoSemSeparadores(U(c.documento)), U(c.semSeparadores));
        // A comma is not a separator, so "111,444,777-35" keeps its commas and counts as having
        // letters, while an unfilled mask of underscores, points and a dash empties out and has
        // none.
        EXPECT_EQ(DocumentoComLetras(U(c.documento)), c.letras);
    }
}

// A non-zero amount decides the nature by its sign: positive gives "0" and negative gives "1". At
// zero an upper-case C gives "1" and D gives "0". A lower-case c counts as a letter that is not C,
// so it gives "0" and the account is not consulted. With no letter, the first character of the
// account decides: classes 2, 4, 6 and 8 give "1", and the others, or no class at all, give "0".
TEST(Formatadores, NaturezaSaldo) {
    // A default Money is zero.
    const Money zero;
    const Money dez = Money::fromInteger(10);
    // One unit below zero is enough for the sign alone to decide.
    const Money menos = Money::fromUnits(-1);
    ConfereTabela({
        {"zero, no letter, class 2", [&] { return NaturezaSaldo("", "2.1.1", zero); }, "1"},
        {"zero, C", [&] { return NaturezaSaldo("C", "1.1.1", zero); }, "1"},
        {"amount wins over letter", [&] { return NaturezaSaldo("C", "1.1.1", dez); }, "0"},
        {"negative is credit", [&] { return NaturezaSaldo("D", "1.1.1", menos); }, "1"},
        {"zero, D", [&] { return NaturezaSaldo("D", "2.1.1", zero); }, "0"},
        {"zero, lower-case c", [&] { return NaturezaSaldo("c", "2.1.1", zero); }, "0"},
        {"class 1", [&] { return NaturezaSaldo("", "1", zero); }, "0"},
        {"class 3", [&] { return NaturezaSaldo("", "3", zero); }, "0"},
        {"class 4", [&] { return NaturezaSaldo("", "4", zero); }, "1"},
        {"class 5", [&] { return NaturezaSaldo("", "5", zero); }, "0"},
        {"class 6", [&] { return NaturezaSaldo("", "6", zero); }, "1"},
        {"class 7", [&] { return NaturezaSaldo("", "7", zero); }, "0"},
        {"class 8", [&] { return NaturezaSaldo("", "8", zero); }, "1"},
        {"no class", [&] { return NaturezaSaldo("", "", zero); }, "0"},
    });
}

// ---------------------------------------------------------------- amounts

TEST(Formatadores, ValorParaTextoDouble) {
    // The decimal separator is a comma, with no thousands grouping. Ties are decided on the
    // decimal value: 1.005 and 2.675 sit just below their ties in binary, yet they are expected to
    // round up, and 0.125 rounds away from zero in both signs. A negative that rounds to zero,
    // minus zero and NaN all come out as "0,00".
    ConfereTabela({
        {"1234.5", [] { return ValorParaTexto(2, 1234.5); }, "1234,50"},
        {"zero", [] { return ValorParaTexto(2, 0.0); }, "0,00"},
        {"negative", [] { return ValorParaTexto(2, -12.5); }, "-12,50"},
        {"decimal tie 1.005", [] { return ValorParaTexto(2, 1.005); }, "1,01"},
        {"decimal tie 2.675", [] { return ValorParaTexto(2, 2.675); }, "2,68"},
        {"binary tie 0.125", [] { return ValorParaTexto(2, 0.125); }, "0,13"},
        {"negative tie", [] { return ValorParaTexto(2, -0.125); }, "-0,13"},
        {"carry", [] { return ValorParaTexto(2, 999.995); }, "1000,00"},
        {"0.1 + 0.2", [] { return ValorParaTexto(2, 0.1 + 0.2); }, "0,30"},
        {"negative to zero loses the sign", [] { return ValorParaTexto(2, -0.001); }, "0,00"},
        {"minus zero", [] { return ValorParaTexto(2, -0.0); }, "0,00"},
        {"no decimals", [] { return ValorParaTexto(0, 2.5); }, "3"},
        {"four decimals", [] { return ValorParaTexto(4, 1.23456); }, "1,2346"},
        {"large", [] { return ValorParaTexto(2, 1e15); }, "1000000000000000,00"},
        {"no thousands separator", [] { return ValorParaTexto(2, 1234567.891); }, "1234567,89"},
        {"not a number", [] { return ValorParaTexto(2, std::nan("")); }, "0,00"},
    });
}

TEST(Formatadores, ValorParaTextoMoney) {
    // fromUnits counts ten-thousandths: 12345000 units is 1234.5000, written "1234,50".
    const auto M = Money::fromUnits;
    // The largest int64, 9223372036854775807 units, is 922337203685477.5807 and writes as ",58";
    // the smallest, -922337203685477.5808, writes as "-…,58".
    const std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
    const std::int64_t minimo = std::numeric_limits<std::int64_t>::min();
    // Ties round away from zero: 10050 units (1.0050) gives "1,01" and -10050 gives "-1,01". -50
    // units is a negative half cent and keeps its minus as "-0,01", while -49 drops to "0,00". Six
    // decimals pad with zeros past the four that Money stores.
    ConfereTabela({
        {"1234.5", [&] { return ValorParaTexto(2, M(12345000)); }, "1234,50"},
        {"zero", [&] { return ValorParaTexto(2, Money()); }, "0,00"},
        {"tie up", [&] { return ValorParaTexto(2, M(10050)); }, "1,01"},
        {"tie down", [&] { return ValorParaTexto(2, M(-10050)); }, "-1,01"},
        {"below half", [&] { return ValorParaTexto(2, M(10049)); }, "1,00"},
        {"negative to zero", [&] { return ValorParaTexto(2, M(-49)); }, "0,00"},
        {"negative half cent", [&] { return ValorParaTexto(2, M(-50)); }, "-0,01"},
        {"four decimals", [&] { return ValorParaTexto(4, M(1)); }, "0,0001"},
        {"six decimals", [&] { return ValorParaTexto(6, M(1)); }, "0,000100"},
        {"no decimals", [&] { return ValorParaTexto(0, M(25000)); }, "3"},
        {"carry", [&] { return ValorParaTexto(2, M(9999950)); }, "1000,00"},
        {"largest", [&] { return ValorParaTexto(2, M(maximo)); }, "922337203685477,58"},
        {"smallest", [&] { return ValorParaTexto(2, M(minimo)); }, "-922337203685477,58"},
        // beyond double's 15-16 significant digits, still exact
        {"exact cents", [&] { return ValorParaTexto(2, M(123456789012345678)); },
         "12345678901234,57"},
    });
}

// Which amounts the amount forms write whole: 13 integer digits after rounding to cents, 12
// for a negative amount that keeps its sign.
TEST(Formatadores, ValorCabeNoCampo) {
    // Both amount forms are 16 characters with a comma and two decimals: 13 + 1 + 2 without a
    // sign, or 1 + 12 + 1 + 2 with a minus in front. So 9999999999999.994 fits because it rounds
    // to ",99", while .995 rounds up to fourteen integer digits.
    const struct {
        const char* valor;
        bool cabe;
        bool cabeComSinal;
    } casos[] = {
        {"9999999999999.99", true, true},      {"9999999999999.994", true, true},
        {"9999999999999.995", false, false},   {"10000000000000", false, false},
        {"-9999999999999.99", true, false},    {"-999999999999.99", true, true},
        {"-999999999999.995", true, false},    {"0", true, true},
        {"99999999999999.9999", false, false},
    };
    for (const auto& c : casos) {
        // Money::parse reads these with a point as the separator.
        const Money x = Money::parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(forma::CabeValor(x), c.cabe) << c.valor;
        // -9999999999999.99 passes CabeValor because the unsigned form drops the sign, but it
        // fails the signed test, which leaves only twelve digits after the minus.
        EXPECT_EQ(forma::CabeValorComSinal(x), c.cabeComSinal) << c.valor;
        // The shell check is expected to agree with CabeValor on every row.
        EXPECT_EQ(shell::valor_sagres::Cabe(x), c.cabe) << c.valor;
    }
    // The largest Money has fifteen integer digits, far past thirteen.
    EXPECT_FALSE(forma::CabeValor(Money::fromUnits(std::numeric_limits<std::int64_t>::max())));
    EXPECT_FALSE(
        shell::valor_sagres::Cabe(Money::fromUnits(std::numeric_limits<std::int64_t>::min())));
    // The double overload rejects 1e13 (fourteen digits), out-of-range values of either sign, NaN
    // and infinity.
    for (const double typed : {1e13, 1e15, 1e20, -1e20, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(shell::valor_sagres::Cabe(typed)) << typed;
    EXPECT_TRUE(shell::valor_sagres::Cabe(9999999999999.99));
    // Spells the same bound with thousands points, unlike the field forms.
    EXPECT_EQ(shell::valor_sagres::MaiorTexto(), "9.999.999.999.999,99");
    // The bounds the error rows give are those of the forms: written whole, a cent past them not.
    const Money centavo = Money::parse("0.01");
    // Each row pairs a bound with the test that must accept it; one cent further from zero must be
    // rejected.
    const struct {
        Money limite;
        bool (*cabe)(Money);
        const char* texto;
    } limites[] = {
        {forma::LimiteValor(false), forma::CabeValor, "9999999999999.99"},
        {forma::LimiteValor(true), forma::CabeValor, "-9999999999999.99"},
        {forma::LimiteValorComSinal(false), forma::CabeValorComSinal, "9999999999999.99"},
        {forma::LimiteValorComSinal(true), forma::CabeValorComSinal, "-999999999999.99"},
    };
    for (const auto& l : limites) {
        EXPECT_EQ(l.limite.toString(2), l.texto);
        EXPECT_TRUE(l.cabe(l.limite)) << l.texto;
        // The step goes away from zero: minus a cent for a negative bound, plus a cent otherwise.
        EXPECT_FALSE(l.cabe(l.limite < Money() ? l.limite - centavo : l.limite + centavo))
            << l.texto;
    }
}

// Both overloads are expected to round ties away from zero, for negatives as well as positives.
TEST(Formatadores, ArredondaValor) {
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 1.005), 1.01);
    EXPECT_DOUBLE_EQ(ArredondaValor(2, -2.675), -2.68);
    EXPECT_DOUBLE_EQ(ArredondaValor(0, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(ArredondaValor(2, 1234.5), 1234.5);
    const auto M = Money::fromUnits;
    EXPECT_EQ(ArredondaValor(2, M(10050)), M(10100));
    EXPECT_EQ(ArredondaValor(2, M(-10050)), M(-10100));
    EXPECT_EQ(ArredondaValor(2, M(10049)), M(10000));
    EXPECT_EQ(ArredondaValor(0, M(5000)), M(10000));
    EXPECT_EQ(ArredondaValor(4, M(12345)), M(12345));
    // At the largest Money the dropped 07 units are below half, so rounding gives …5800 and cannot
    // overflow.
    EXPECT_EQ(ArredondaValor(2, M(std::numeric_limits<std::int64_t>::max())).units(),
              std::numeric_limits<std::int64_t>::max() / 100 * 100);
    // The check of the balances file compares rounded amounts: equal after rounding.
    EXPECT_EQ(ArredondaValor(2, M(1234501)), ArredondaValor(2, M(1234549)));
}

// ---------------------------------------------------------------- dates

TEST(Formatadores, Datas) {
    // Dates are written as DDMMYYYY with the year padded to four digits and any time dropped; an
    // invalid QDate writes as 30 December 1899, the date of day 0.
    ConfereTabela({
        {"5 March 2019", [] { return DataDDMMAAAA(QDate(2019, 3, 5)); }, "05032019"},
        {"31 December 2019", [] { return DataDDMMAAAA(QDate(2019, 12, 31)); }, "31122019"},
        {"date and time", [] { return DataDDMMAAAA(QDateTime(QDate(2019, 3, 5), QTime(23, 59))); },
         "05032019"},
        {"empty date is day 0", [] { return DataDDMMAAAA(QDate()); }, "30121899"},
        {"year below 1000", [] { return DataDDMMAAAA(QDate(987, 1, 2)); }, "02010987"},
    });
    // DataValida rejects invalid dates and the day-0 date itself, while the next day and a real 29
    // February are valid.
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_FALSE(DataValida(QDateTime()));
    EXPECT_FALSE(DataValida(QDate(1899, 12, 30)));
    EXPECT_FALSE(DataValida(QDate(2019, 2, 29)));
    EXPECT_TRUE(DataValida(QDate(2020, 2, 29)));
    EXPECT_TRUE(DataValida(QDate(1899, 12, 31)));
    EXPECT_TRUE(DataValida(QDateTime(QDate(2018, 1, 1), QTime(0, 0))));
}

TEST(Formatadores, DiasDoMes) {
    // 1900 is not a leap year and 2000 is, following the Gregorian century rule. Month 0 is
    // accepted and gives 31.
    struct {
        int m, y, dias;
    } const casos[] = {
        {2, 2020, 29}, {12, 2019, 31}, {2, 2019, 28}, {2, 1900, 28},  {2, 2000, 29},
        {4, 2018, 30}, {1, 2018, 31},  {0, 2018, 31}, {12, 9998, 31},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.y));
        EXPECT_EQ(DiasDoMes(std::uint16_t(c.m), std::uint16_t(c.y)), c.dias);
    }
    // Months above 12 and year 0 are expected to throw std::invalid_argument.
    EXPECT_THROW(DiasDoMes(13, 2018), std::invalid_argument);
    EXPECT_THROW(DiasDoMes(200, 2018), std::invalid_argument);
    EXPECT_THROW(DiasDoMes(1, 0), std::invalid_argument);
}

// ---------------------------------------------------------------- field forms

TEST(FormasDeCampo, Composition) {
    // Texto cleans like LimpaTexto before cutting ("José-da Silva" loses its accent and dash), and
    // Simples does not clean. Codigo zero-pads and keeps the left end. Numero cleans like
    // CampoNumerico but, unlike it, cuts. Valor writes 16 characters without a sign. ValorComSinal
    // puts a minus first, but -1 unit rounds to zero and so gets none.
    ConfereTabela({
        {"text", [] { return forma::Texto(10, U("José-da Silva")); }, "JOSEDA SIL"},
        {"plain", [] { return forma::Simples(5, U("Já-")); }, U("Já-  ")},
        {"code", [] { return forma::Codigo(6, "123"); }, "000123"},
        {"code too long", [] { return forma::Codigo(3, "12345"); }, "123"},
        {"number", [] { return forma::Numero(8, "1.234-5"); }, "00012345"},
        {"number too long is cut", [] { return forma::Numero(4, "123456"); }, "1234"},
        {"amount 1234.5", [] { return forma::Valor(1234.5); }, Zeros(9) + "1234,50"},
        {"amount 0", [] { return forma::Valor(0.0); }, Zeros(13) + ",00"},
        {"amount loses the sign", [] { return forma::Valor(-12.5); }, Zeros(11) + "12,50"},
        {"amount Money", [] { return forma::Valor(Money::fromUnits(12345000)); },
         Zeros(9) + "1234,50"},
        {"signed negative", [] { return forma::ValorComSinal(-12.5); }, "-" + Zeros(10) + "12,50"},
        {"signed positive", [] { return forma::ValorComSinal(12.5); }, Zeros(11) + "12,50"},
        {"signed Money", [] { return forma::ValorComSinal(Money::fromUnits(-125000)); },
         "-" + Zeros(10) + "12,50"},
        {"signed rounds to zero", [] { return forma::ValorComSinal(Money::fromUnits(-1)); },
         Zeros(13) + ",00"},
        {"date", [] { return forma::Data(QDate(2019, 3, 5)); }, "05032019"},
    });
}

// Every form returns exactly the width asked for, whatever the value.
TEST(FormasDeCampo, ExactWidthWhateverTheInput) {
    // The inputs cover empty and blank text, line breaks, long runs, accents and an emoji;
    // QString::size counts UTF-16 code units, and the emoji takes two of them.
    const std::vector<QString> textos = {
        "",
        " ",
        "A",
        "-12,50",
        "-",
        U("José d'Ávila – Rua 7/8"),
        U("ÁÉÍÓÚÇÃÕ"),
        "\r\n\t",
        "linha1\r\nlinha2",
        "        ",
        "12345678901234567890",
        QString(300, u'x'),
        QString(300, u'9'),
        U("1º andar • nº 3"),
        U("😀 emoji"),
    };
    // Wrapped in std::function so that all five routines can go through the same loops.
    const std::vector<std::pair<const char*, std::function<QString(int, const QString&)>>> formas =
        {
            {"text", forma::Texto},    {"plain", forma::Simples},  {"code", forma::Codigo},
            {"number", forma::Numero}, {"CampoTexto", CampoTexto},
        };
    for (const auto& [nome, f] : formas) {
        // Widths -1 and 0 must both give an empty string, hence std::max(n, 0) below.
        for (int n : {-1, 0, 1, 2, 3, 6, 8, 16, 30, 255}) {
            for (const QString& t : textos) {
                SCOPED_TRACE(std::string(nome) + " width " + std::to_string(n) + " of \"" +
                             t.toStdString() + "\"");
                EXPECT_EQ(f(n, t).size(), std::max(n, 0));
            }
        }
    }

    // The extremes, NaN and the infinities must still give kLarguraValor characters (16, going by
    // the expected strings above), even when the value cannot fit.
    const double doubles[] = {0.0,
                              -0.0,
                              0.001,
                              -0.001,
                              12.5,
                              -12.5,
                              1234.5,
                              -1234.5,
                              9999999999999.99,
                              -9999999999999.99,
                              1e15,
                              -1e15,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::denorm_min(),
                              std::nan(""),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double x : doubles) {
        SCOPED_TRACE(x);
        EXPECT_EQ(forma::Valor(x).size(), forma::kLarguraValor);
        EXPECT_EQ(forma::ValorComSinal(x).size(), forma::kLarguraValor);
    }
    // Includes both int64 extremes, whose fifteen integer digits exceed the field.
    const std::int64_t unidades[] = {0,
                                     1,
                                     -1,
                                     125000,
                                     -125000,
                                     99999999999999999,
                                     -99999999999999999,
                                     std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t u : unidades) {
        SCOPED_TRACE(u);
        EXPECT_EQ(forma::Valor(Money::fromUnits(u)).size(), forma::kLarguraValor);
        EXPECT_EQ(forma::ValorComSinal(Money::fromUnits(u)).size(), forma::kLarguraValor);
    }
    // Years with more or fewer than four digits, including a negative one, must still give
    // kLarguraData characters.
    for (const QDate& d : {QDate(), QDate(2019, 12, 31), QDate(1, 1, 1), QDate(9999, 12, 31),
                           QDate(20000, 1, 1), QDate(-44, 3, 15)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(forma::Data(d).size(), forma::kLarguraData);
        EXPECT_EQ(forma::Data(QDateTime(d, QTime(12, 0))).size(), forma::kLarguraData);
    }
}

// Under any locale of the machine the separator is ",", so an amount is never written 100
// times too large (a "." separator would be removed by the number cleaning).
TEST(FormasDeCampo, AmountsIgnoreTheMachineLocale) {
    // Both the Qt default locale and the C locale are saved here and restored at the end.
    const QLocale anterior;
    // Copied, because the string that setlocale returns may be overwritten by later calls.
    const std::string cAnterior = std::setlocale(LC_ALL, nullptr);
    for (const char* nome : {"C", "en_US.UTF-8", "pt_BR.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(nome);
        // QLocale gets only the part of the name before the dot, such as "pt_BR".
        QLocale::setDefault(QLocale(QString::fromLatin1(nome).section('.', 0, 0)));
        std::setlocale(LC_ALL, nome);  // may not exist on the machine: then "C" stays
        EXPECT_EQ(ValorParaTexto(2, 1234.5), "1234,50");
        EXPECT_EQ(ValorParaTexto(2, Money::fromUnits(12345000)), "1234,50");
        EXPECT_EQ(forma::Valor(1234.5), Zeros(9) + "1234,50");
        // The signed form of -1234567.5 is the minus, five zeros and the ten characters
        // "1234567,50", 16 in all.
        EXPECT_EQ(forma::ValorComSinal(-1234567.5), "-" + Zeros(5) + "1234567,50");
        EXPECT_DOUBLE_EQ(ArredondaValor(2, 1234.567), 1234.57);
    }
    // Only EXPECT macros are used above, so a failure does not skip this restore.
    std::setlocale(LC_ALL, cAnterior.c_str());
    QLocale::setDefault(anterior);
}

}  // namespace
