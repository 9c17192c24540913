#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/sql/ClientDataset.h"

// The statements over CALCULA_SITUACAO (the commitment events up to a date) that the
// monthly commitments annex and the yearly commitments sheet share, with the condition of
// the kind of commitments chosen. The dates are parameters: :FIM (events up to it) and
// :INICIO (events from it on); the yearly sheet's category pattern is :CATEGORIA.
// The text with every blank replaced by "_".
QString EspacoParaSublinhado(const QString& texto);

class SituacaoEmpenhos {
public:
    // The kinds of commitments, in the order of the dialogs' radio items.
    enum Tipo { Orcamentarios = 0, ExtraOrcamentarios = 1, RestosAPagar = 2, Todos = 3 };

    // " AND " + the condition on the commitment's budget line (DESDIS) of a kind; none
    // for every kind.
    static QString Condicoes(int tipo);
    // The condition on the commitment's economic category (its own, or the one it was
    // carried over with), " AND ... LIKE :CATEGORIA"; none when the text is blank.
    static QString CondicaoCategoria(const QString& categoria);
    // The pattern of a category as the mask edit gives it ("3.3.90.  .  "): every blank
    // stands for any one character, and anything may follow ("3.3.90.__.__%").
    static QString PadraoCategoria(const QString& categoria);
    // The events of each commitment from :INICIO to :FIM of the kind, summed per
    // commitment, sub-commitment and day (PKEMP, NEMPG, NUMSUB, DATAE, V, L, P), in
    // commitment-number order.
    static QString Eventos(const QString& condicoes);
    // The description of each commitment dated up to :FIM of the kind (line, supplier,
    // history), one row per commitment.
    static QString Descricao(const QString& condicoes);
    // The same for the yearly sheet, with the first 255 characters of the history, the
    // process and contract, and the cheque and bank account of each split row paying it
    // (one row per split row).
    static QString DescricaoAnual(const QString& condicoes);

    // The fields of the events' dataset: PKEMP, NEMPG (required), NUMSUB, DATAE and the
    // amounts V, L and P.
    static void DefineEventos(platform::sql::ClientDataset& eventos);

    // The period of a reference month: the 1st (the 2nd in January) to the last day.
    static std::pair<QDate, QDate> Periodo(int mes, int ano);
};

// The description of each commitment that the events look up by PKEMP: read once from
// the description statement (the first row of a commitment wins, as a commitment paid
// through several split rows gives several), then written into each event's calculated
// fields, each cut to its width.
class DescricaoEmpenhos {
public:
    struct Campo {
        const char* nome;
        int largura;
    };
    explicit DescricaoEmpenhos(std::vector<Campo> campos) : campos_(std::move(campos)) {}

    // The fields every description has: the commitment's type, the supplier, the line's
    // classification and the fund source, 20 characters each (so a supplier's name shows its
    // first 20), and the history cut to `historico` characters.
    static std::vector<Campo> Comuns(int historico);

    // Adds the calculated fields to the events' dataset and fills them on every row.
    void Liga(platform::sql::ClientDataset& eventos);
    // Reads every row of the open description dataset.
    void Carrega(platform::sql::Dataset& descricao);

private:
    std::vector<Campo> campos_;
    QHash<int, QStringList> linhas_;
};
