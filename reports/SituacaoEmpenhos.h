#pragma once

#include <QDate>
#include <QString>
#include <utility>

// The statements over CALCULA_SITUACAO (the commitment events up to a date) that the
// monthly commitments annex and the yearly commitments sheet share, with the condition of
// the kind of commitments chosen. The dates are parameters: :FIM (events up to it) and
// :INICIO (events from it on).
class SituacaoEmpenhos {
public:
    // The kinds of commitments, in the order of the dialogs' radio items.
    enum Tipo { Orcamentarios = 0, ExtraOrcamentarios = 1, RestosAPagar = 2 };

    // " AND " + the condition on the commitment's budget line (DESDIS) of a kind.
    static QString Condicoes(int tipo);
    // The events of each commitment from :INICIO to :FIM of the kind, summed per
    // commitment, sub-commitment and day (PKEMP, NEMPG, NUMSUB, DATAE, V, L, P), in
    // commitment-number order.
    static QString Eventos(const QString& condicoes);
    // The description of each commitment dated up to :FIM of the kind (line, supplier,
    // history), one row per commitment.
    static QString Descricao(const QString& condicoes);

    // The period of a reference month: the 1st (the 2nd in January) to the last day.
    static std::pair<QDate, QDate> Periodo(int mes, int ano);
};
