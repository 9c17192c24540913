/*
 * Checks TEvExtenso, which spells an amount of money in Portuguese words. A table of amounts with
 * their expected texts covers the default real and centavo names. Further tests cover custom
 * currency names, when the text is spelled again, and negative amounts, which raise
 * platform::sql::ConversionError. Setting a new Value or writing Currency spells the text at once,
 * and Text returns the last result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "components/EExtenso.h"
#include "platform/sql/Errors.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One row: the amount given to setValue and the exact text expected. An empty text means nothing
// is spelled, which the rows expect for zero, for amounts under half a cent and for amounts that
// reach a trillion.
struct CasoExtenso {
    double valor;
    const char* texto;
};

// Gender is always masculine, a thousand is always "um mil", and the amount is
// rounded to cents first (a dropped 5 rounds away from zero, on the decimal
// expansion of the stored double).
const CasoExtenso kCasos[] = {
    {0, ""},
    {0.01, "um centavo"},
    {0.5, "cinquenta centavos"},
    {1, "um real"},
    {1.5, "um real e cinquenta centavos"},
    {2, "dois reais"},
    {12, "doze reais"},
    {21, "vinte e um reais"},
    {100, "cem reais"},
    {101, "cento e um reais"},
    {110, "cento e dez reais"},
    {1000, "um mil reais"},
    {1001, "um mil e um reais"},
    {1100, "um mil e cem reais"},
    {1234.56, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
    {1000000, "um milhão de reais"},
    {1000000.25, "um milhão de reais e vinte e cinco centavos"},
    {1000001, "um milhão e um reais"},
    {1001000, "um milhão e um mil reais"},
    {2500000, "dois milhões e quinhentos mil reais"},
    {1234567.89,
     "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e "
     "nove centavos"},
    {1000000000, "um bilhão de reais"},
    {2000000000.05, "dois bilhões de reais e cinco centavos"},
    {1000000000000, ""},
    {10, "dez reais"},
    {11, "onze reais"},
    {115, "cento e quinze reais"},
    {200, "duzentos reais"},
    {1010, "um mil e dez reais"},
    {1110, "um mil, cento e dez reais"},
    {1200, "um mil e duzentos reais"},
    {2000, "dois mil reais"},
    {200200, "duzentos mil e duzentos reais"},
    {1000100, "um milhão e cem reais"},
    {1000150, "um milhão, cento e cinquenta reais"},
    {1100000, "um milhão e cem mil reais"},
    {1150000, "um milhão, cento e cinquenta mil reais"},
    {1001001, "um milhão, um mil e um reais"},
    {2000001, "dois milhões e um reais"},
    {1000000001, "um bilhão e um reais"},
    {1001000000, "um bilhão e um milhão de reais"},
    {1200000000, "um bilhão e duzentos milhões de reais"},
    {1234000000, "um bilhão, duzentos e trinta e quatro milhões de reais"},
    {1000001000, "um bilhão e um mil reais"},
    {3000000000, "três bilhões de reais"},
    {0.10, "dez centavos"},
    {0.11, "onze centavos"},
    {0.005, "um centavo"},
    {0.004, ""},
    {0.125, "treze centavos"},
    {1.005, "um real"},
    {2.675, "dois reais e sessenta e sete centavos"},
    {999999999999.99,
     "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
     "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
    // The range and the unit's number follow the amount in cents.
    {1.996, "dois reais"},
    {0.996, "um real"},
    {999999999999.996, ""},
};

}  // namespace

// Each row gets a fresh component, so a repeated amount cannot skip spelling. Groups are joined by
// commas except the last non-zero group, which takes "e" when it is below a hundred or a whole
// hundred: 1110 is "um mil, cento e dez", but 1200 is "um mil e duzentos". A whole number of
// millions or billions takes "de" before the unit, as in "um milhão de reais".
TEST(EvExtenso, SpellsAmountsWithTheDefaultNames) {
    for (const CasoExtenso& c : kCasos) {
        TEvExtenso extenso;
        extenso.setValue(c.valor);
        // std::to_string shows the amount with six decimals, enough to tell the rows apart in a
        // failure message.
        EXPECT_EQ(extenso.Text(), QString::fromUtf8(c.texto)) << std::to_string(c.valor);
        // Value keeps the double as given, not rounded, even though the text used its rounded
        // cents.
        EXPECT_EQ(extenso.Value(), c.valor);
    }
}

TEST(EvExtenso, CurrencyNames) {
    TEvExtenso extenso;
    extenso.setValue(1.5);
    // The four names are unit singular, unit plural, cent singular and cent plural, as the
    // expected text shows.
    extenso.setCurrency(
        {QString::fromUtf8("dólar"), QString::fromUtf8("dólares"), "cent", "cents"});
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("um dólar e cinquenta cents"));
    // GetExtensoFmt takes the names as arguments and returns the spelled text directly.
    EXPECT_EQ(extenso.GetExtensoFmt(2.01, "peso", "pesos", "centavo", "centavos"),
              "dois pesos e um centavo");

    TEvExtenso curta;
    // With only two names, the cent names fall back to centavo and centavos, and Currency then
    // reports all four.
    curta.setCurrency({QString::fromUtf8("dólar"), QString::fromUtf8("dólares")});
    curta.setValue(1.01);
    EXPECT_EQ(curta.Text(), QString::fromUtf8("um dólar e um centavo"));
    EXPECT_EQ(curta.Currency(), (QStringList{QString::fromUtf8("dólar"),
                                             QString::fromUtf8("dólares"), "centavo", "centavos"}));
}

// Text is spelled when Value changes, and always when Currency is written.
TEST(EvExtenso, RespellsOnlyWhenSomethingChanged) {
    TEvExtenso extenso;
    extenso.setValue(2);
    ASSERT_EQ(extenso.Text(), "dois reais");
    // Writing Currency spells the stored 2 again, this time with the new plural unit name y.
    extenso.setCurrency({"x", "y", "z", "w"});
    EXPECT_EQ(extenso.Text(), "dois y");
    extenso.setCurrency({"real", "reais", "centavo", "centavos"});
    EXPECT_EQ(extenso.Text(), "dois reais");

    // A negative amount cannot be spelled; writing it again is no change, so
    // nothing is spelled (and nothing raised) the second time.
    EXPECT_THROW(extenso.setValue(-5), platform::sql::ConversionError);
    EXPECT_NO_THROW(extenso.setValue(-5));
    EXPECT_EQ(extenso.Text(), "dois reais");
    // Writing Currency, even the same names, spells the stored amount.
    EXPECT_THROW(extenso.setCurrency(extenso.Currency()), platform::sql::ConversionError);
    // A new, valid amount replaces the -5; after it, rewriting the same names spells "três reais".
    extenso.setValue(3);
    extenso.setCurrency(extenso.Currency());
    EXPECT_EQ(extenso.Text(), QString::fromUtf8("três reais"));
}

TEST(EvExtenso, NegativeAmountsRaiseTheConversionError) {
    // Includes a single negative cent, so any value below zero fails, not just whole units.
    for (double valor : {-5.0, -1234.56, -100000000000.0, -0.01}) {
        TEvExtenso extenso;
        extenso.setValue(7);
        EXPECT_THROW(extenso.setValue(valor), platform::sql::ConversionError) << valor;
        // The negative amount is stored even though spelling failed, while Text keeps the last
        // successful spelling.
        EXPECT_EQ(extenso.Value(), valor);
        EXPECT_EQ(extenso.Text(), "sete reais") << valor;
        // GetExtenso raises the same error for each of these amounts.
        EXPECT_THROW((void)extenso.GetExtenso(valor), platform::sql::ConversionError) << valor;
    }
}
