#include "shell/PeriodoMes.h"

#include <stdexcept>
#include <string>

#include "platform/sql/Errors.h"

namespace shell {

namespace {

void ExigeAno(int ano) {
    if (ano < 1 || ano > 9999)
        throw platform::sql::ConversionError(QStringLiteral("Invalid argument to date encode"));
}

}  // namespace

PeriodoMes::PeriodoMes(int mes, int ano, InicioJaneiro janeiro) {
    if (mes < 1 || mes > 12)
        throw std::invalid_argument("mês de referência fora de 1 a 12: " + std::to_string(mes));
    ExigeAno(ano);
    const QDate primeiro(ano, mes, 1);
    inicio_ = janeiro == InicioJaneiro::DiaSegundo ? InicioDoMovimento(primeiro) : primeiro;
    fim_ = QDate(ano, mes, primeiro.daysInMonth());
}

PeriodoMes PeriodoMes::FinalAnual(int ano) {
    ExigeAno(ano);
    const QDate dia(ano, 12, 31);
    return PeriodoMes(dia, dia);
}

QString PeriodoMes::Literal(const QDate& data) { return u'\'' + Texto(data) + u'\''; }

QString PeriodoMes::Texto(const QDate& data) {
    // QDate's own formatting with a fixed pattern: digits only, whatever the machine's locale.
    return data.toString(u"dd.MM.yyyy");
}

QDate InicioDoMovimento(const QDate& inicio) {
    return inicio.isValid() && inicio.month() == 1 ? QDate(inicio.year(), 1, 2) : inicio;
}

}  // namespace shell
