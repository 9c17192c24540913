#include "shell/ValorSagres.h"

#include <cmath>

#include "platform/report/Format.h"
#include "platform/sql/Errors.h"

namespace shell::valor_sagres {

using platform::sql::Money;

namespace {

int64_t Potencia10(int n) {
    int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

Money Maior() {
    // Every integer digit and every decimal a nine: one step of the last decimal below
    // 10^kDigitosInteiros.
    return Money::fromInteger(Potencia10(kDigitosInteiros)) -
           Money::fromUnits(Potencia10(4 - kDecimais));
}

bool Cabe(Money valor) {
    try {
        const Money centavos = valor.rounded(kDecimais);
        return centavos <= Maior() && -centavos <= Maior();
    } catch (const platform::sql::ConversionError&) {
        return false;  // its rounding is beyond any amount
    }
}

bool Cabe(double valor) {
    if (!std::isfinite(valor)) return false;
    try {
        return Cabe(Money::fromDouble(valor));
    } catch (const platform::sql::ConversionError&) {
        return false;  // beyond the range of Money, far beyond the field's
    }
}

QString MaiorTexto() {
    return platform::report::formatValue(QVariant::fromValue(Maior()), QStringLiteral(",0.00"));
}

}  // namespace shell::valor_sagres
