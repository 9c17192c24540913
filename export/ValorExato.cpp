/*
 * Converts the amounts the data layer gives into an exact count of ten-thousandths held in 128
 * bits, and back again. `de` picks its path by the value's type: a floating value is scaled and
 * rounded, a text is parsed digit by digit, and anything else goes through valueToMoney. `money`,
 * `emMoney` and `valor` return a Money when the count fits in 64 bits. Beyond that range,
 * `emMoney` throws and `valor` falls back to `texto`.
 */
#include "export/ValorExato.h"

#include <cmath>
#include <limits>

#include "platform/sql/Errors.h"

namespace sagres {

using platform::sql::ConversionError;
using platform::sql::ErrorKind;
using platform::sql::Money;

ValorExato ValorExato::de(const platform::sql::Value& valor) {
    const int tipo = valor.typeId();
    if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
        // A floating column: rounded to ten-thousandths as Money rounds it, also beyond its
        // range.
        const long double x = std::roundl(static_cast<long double>(valor.toDouble()) *
                                          static_cast<long double>(Money::kScale));
        // The 1e36 bound keeps the rounded product well inside __int128 before the cast, and it
        // also refuses NaN and infinity.
        if (!std::isfinite(x) || std::fabs(x) > 1e36L)
            throw ConversionError(ErrorKind::InvalidMoney, valor.toString());
        ValorExato v;
        v.unidades_ = static_cast<__int128>(x);
        return v;
    }
    // Covers NULL, integers and Money, which valueToMoney turns into units.
    if (tipo != QMetaType::QString && tipo != QMetaType::QByteArray)
        return ValorExato(platform::sql::valueToMoney(valor));
    const QString t = valor.toString().trimmed();
    const auto invalido = [&valor] {
        return ConversionError(ErrorKind::InvalidMoney, valor.toString());
    };
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativo = t[i++] == u'-';
    // Up to 30 integer digits: far beyond any column, and still within 128 bits.
    __int128 inteiros = 0;
    int digitos = 0;
    while (i < t.size() && t[i].isDigit()) {
        if (++digitos > 30) throw invalido();
        inteiros = inteiros * 10 + t[i++].digitValue();
    }
    __int128 fracao = 0;
    int decimais = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            if (++decimais > 4) throw invalido();
            fracao = fracao * 10 + t[i++].digitValue();
        }
    }
    // Refuses trailing characters, and also refuses a text with no digit on either side, such as
    // "-" or ","; "5." and ",25" pass.
    if (i != t.size() || digitos + decimais == 0) throw invalido();
    // Scales the fraction to four decimals: "1,5" reads fracao 5, which becomes 5000, giving 15000
    // units.
    for (int d = decimais; d < 4; ++d) fracao *= 10;
    ValorExato v;
    v.unidades_ = inteiros * Money::kScale + fracao;
    if (negativo) v.unidades_ = -v.unidades_;
    return v;
}

std::optional<Money> ValorExato::money() const {
    if (unidades_ < std::numeric_limits<int64_t>::min() ||
        unidades_ > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return Money::fromUnits(static_cast<int64_t>(unidades_));
}

Money ValorExato::emMoney() const {
    if (const auto m = money()) return *m;
    throw ConversionError(ErrorKind::MoneyOutOfRange, texto());
}

platform::sql::Value ValorExato::valor() const {
    if (const auto m = money()) return QVariant::fromValue(*m);
    return texto();
}

QString ValorExato::texto() const {
    // Negating in unsigned arithmetic stays defined even for the most negative __int128.
    unsigned __int128 a = unidades_ < 0 ? -static_cast<unsigned __int128>(unidades_)
                                        : static_cast<unsigned __int128>(unidades_);
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a != 0);
    // Padding to five digits keeps an integer digit before the point: 7 units become "00007" and
    // then "0.0007".
    digitos = digitos.rightJustified(5, u'0');
    digitos.insert(digitos.size() - 4, u'.');
    return unidades_ < 0 ? u'-' + digitos : digitos;
}

}  // namespace sagres
