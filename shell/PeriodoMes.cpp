#include "shell/PeriodoMes.h"

#include <stdexcept>
#include <string>

#include "platform/sql/Errors.h"

namespace shell {

namespace {

// A year the calendar cannot hold is a date that does not exist: the day it was asked for is
// named (dd/mm/yyyy) as the handler tells any invalid date, by its kind.
void ExigeAno(int dia, int mes, int ano) {
    if (ano >= 1 && ano <= 9999) return;
    const QLatin1Char zero('0');
    throw platform::sql::ConversionError(
        platform::sql::ErrorKind::InvalidDate,
        QStringLiteral("%1/%2/%3").arg(dia, 2, 10, zero).arg(mes, 2, 10, zero).arg(ano));
}

}  // namespace

PeriodoMes::PeriodoMes(int mes, int ano, InicioJaneiro janeiro) {
    if (mes < 1 || mes > 12)
        throw std::invalid_argument("mês de referência fora de 1 a 12: " + std::to_string(mes));
    ExigeAno(1, mes, ano);
    const QDate primeiro(ano, mes, 1);
    inicio_ = janeiro == InicioJaneiro::DiaSegundo ? InicioDoMovimento(primeiro) : primeiro;
    fim_ = QDate(ano, mes, primeiro.daysInMonth());
}

PeriodoMes PeriodoMes::FinalAnual(int ano) {
    ExigeAno(31, 12, ano);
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
