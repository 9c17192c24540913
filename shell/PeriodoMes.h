#pragma once

#include <QDate>
#include <QString>

// The period of one month of the exercise, as the export files and the reports bound their
// statements: its first and last day, and the Firebird date literals 'dd.mm.yyyy' built with
// a fixed format (never the machine's locale).
namespace shell {

// Where January starts. The entries of 1 January open the exercise (the balances brought
// forward), so the reports of a month's movement count January from the 2nd; the export's
// bounds and the register stamps count it from the 1st.
enum class InicioJaneiro { DiaPrimeiro, DiaSegundo };

class PeriodoMes {
public:
    // Month `mes` (1 to 12) of year `ano`: from its first day (the 2nd in January with
    // InicioJaneiro::DiaSegundo) to its last. Another month raises std::invalid_argument; a
    // year outside 1 to 9999 raises platform::sql::ConversionError of kind InvalidDate
    // naming the day asked for.
    PeriodoMes(int mes, int ano, InicioJaneiro janeiro = InicioJaneiro::DiaPrimeiro);

    // The yearly closing reference "13 - Final Anual": 31 December of `ano` is both its start
    // and its end.
    static PeriodoMes FinalAnual(int ano);

    const QDate& inicio() const { return inicio_; }
    const QDate& fim() const { return fim_; }
    // 'dd.mm.yyyy' with its single quotes, as the statements take it.
    QString literalInicio() const { return Literal(inicio_); }
    QString literalFim() const { return Literal(fim_); }

    // A date as a quoted Firebird literal: '05.03.2019'. An invalid date gives ''.
    static QString Literal(const QDate& data);
    // The same without the quotes: 05.03.2019. An invalid date gives an empty text.
    static QString Texto(const QDate& data);

    bool operator==(const PeriodoMes&) const = default;

private:
    PeriodoMes(const QDate& inicio, const QDate& fim) : inicio_(inicio), fim_(fim) {}

    QDate inicio_;
    QDate fim_;
};

// Where the movement of a period that starts on `inicio` begins: a start in January moves to
// 2 January of its year, past the opening entries; any other start stays. An invalid date
// stays invalid.
QDate InicioDoMovimento(const QDate& inicio);

}  // namespace shell
