/*
 * Spells a non-negative money amount in Portuguese words, using the unit and fraction names held
 * by TEvExtenso. The amount is written with two decimals and padded to fifteen characters. It is
 * then cut into three-digit billion, million, thousand and unit groups plus the two cent digits.
 * SpellGroup spells each group, and the groups are joined by commas, " e " or " de". setValue and
 * setCurrency keep text_ in step by calling GetExtenso.
 */
#include "components/EExtenso.h"

#include "platform/sql/Errors.h"
#include "platform/text/Decimal.h"

namespace {

const char* const kUnidades[] = {"",      "um",   "dois", "três", "quatro",
                                 "cinco", "seis", "sete", "oito", "nove"};
const char* const kDezenas[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
const char* const kDezAVinte[] = {"",       "onze",      "doze",      "treze",   "quatorze",
                                  "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};

// The character must be a decimal digit; its value indexes the ten-entry table.
QString Palavra(const char* const tabela[], QChar digito) {
    return QString::fromUtf8(tabela[digito.digitValue()]);
}

// Appends `parte` to `texto`, joined by " e " when both hold words.
void Junta(QString& texto, const QString& parte) {
    if (!texto.isEmpty() && !parte.isEmpty()) texto += QStringLiteral(" e ");
    texto += parte;
}

// Words of a three-digit group followed by the singular suffix for 1 and the
// plural one otherwise; empty for 000.
QString SpellGroup(const QString& grupo, const QString& singular, const QString& plural) {
    const int n = grupo.toInt();
    if (n == 0) return {};
    // Exactly 100 reads "cem", while 101 to 199 take "cento", so 115 gives "cento e quinze".
    QString r = n == 100 ? QStringLiteral("cem") : Palavra(kCentenas, grupo[0]);
    // 11 to 19 have words of their own; 10 keeps the tens entry "dez".
    if (grupo[1] == u'1' && grupo[2] != u'0') {
        Junta(r, Palavra(kDezAVinte, grupo[2]));
    } else {
        Junta(r, Palavra(kDezenas, grupo[1]));
        Junta(r, Palavra(kUnidades, grupo[2]));
    }
    return r + (n < 2 ? singular : plural);
}

// Separator before a group that follows a larger one: a comma when the
// previous group (as a number) has hundreds and a rest, " e " otherwise.
QString Separador(int grupo) {
    return grupo >= 100 && grupo % 100 != 0 ? QStringLiteral(", ") : QStringLiteral(" e ");
}

}  // namespace

TEvExtenso::TEvExtenso(QObject* parent)
    : QObject(parent), currency_{"real", "reais", "centavo", "centavos"} {}

void TEvExtenso::setCurrency(const QStringList& nomes) {
    // Fewer than four names replace only the first ones; any names past the fourth are ignored.
    for (int i = 0; i < nomes.size() && i < 4; ++i) currency_[i] = nomes[i];
    text_ = GetExtenso(value_);
}

void TEvExtenso::setValue(double valor) {
    // An unchanged value leaves text_ as it is.
    if (valor == value_) return;
    value_ = valor;
    text_ = GetExtenso(valor);
}

QString TEvExtenso::GetExtenso(double valor) const {
    return GetExtensoFmt(valor, currency_[0], currency_[1], currency_[2], currency_[3]);
}

QString TEvExtenso::GetExtensoFmt(double valor, const QString& unidade, const QString& unidades,
                                  const QString& fracao, const QString& fracoes) const {
    const QString fixo = platform::text::fixedText(valor, 2);
    if (valor < 0 || fixo.startsWith(u'-'))
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(fixo));
    // The words, the range and the unit's number all follow the amount in cents.
    const double centavos = fixo.toDouble();
    // Zero, and amounts of a trillion or more, give an empty text.
    if (centavos == 0 || centavos >= 1000000000000.0) return {};

    // The groups start at 0, 3, 6 and 9, and the cents are the last two characters. For example,
    // 1234.56 pads to "000000001234.56" and ends as "um mil, duzentos e trinta e quatro reais e
    // cinquenta e seis centavos".
    const QString t = (QStringLiteral("000000000000") + fixo).right(15);
    const int a = t.mid(3, 3).toInt();
    const int b = t.mid(6, 3).toInt();
    const int c = t.mid(9, 3).toInt();
    const QString B =
        SpellGroup(t.mid(0, 3), QStringLiteral(" bilhão"), QStringLiteral(" bilhões"));
    const QString M =
        SpellGroup(t.mid(3, 3), QStringLiteral(" milhão"), QStringLiteral(" milhões"));
    const QString T = SpellGroup(t.mid(6, 3), QStringLiteral(" mil"), QStringLiteral(" mil"));
    const QString H = SpellGroup(t.mid(9, 3), {}, {});
    const QString C = SpellGroup("0" + t.mid(13, 2), " " + fracao, " " + fracoes);

    QString r = B;
    // A comma follows the billions when the millions group has hundreds and a rest, or when
    // thousands or units follow. Otherwise " e " is used, as in "dois bilhões e cinco milhões de
    // reais".
    if (!r.isEmpty() && !M.isEmpty())
        r += a >= 100 && a % 100 != 0 ? QStringLiteral(", ")
             : !(T + H).isEmpty()     ? QStringLiteral(", ")
                                      : QStringLiteral(" e ");
    r += M;
    if (!r.isEmpty()) {
        // Round millions or billions take " de" before the unit name.
        if ((T + H).isEmpty())
            r += QStringLiteral(" de");
        else if (b * c != 0)
            r += QStringLiteral(", ");
        else if (!T.isEmpty())
            r += Separador(b);
    }
    r += T;
    if (!r.isEmpty() && !H.isEmpty()) r += Separador(c);
    r += H;
    // Below one whole unit no unit name is written, so 0.50 gives only "cinquenta centavos".
    if (centavos >= 2)
        r += " " + unidades;
    else if (centavos >= 1)
        r += " " + unidade;
    if (!r.isEmpty() && !C.isEmpty()) r += QStringLiteral(" e ");
    return r + C;
}
