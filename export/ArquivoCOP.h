#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "export/EscritorSagres.h"
#include "platform/sql/Money.h"

class TdmGeraArquivoTxt;

// The file in the layout "LAYOUT COP - 4.320": one entity's budget and accounting data for a
// month or a period, in fourteen sections written one after another into one file. Each
// section is a declaration (its statement, its record and, for two of them, the condition a
// row must meet to be written); GeraArquivoCOP runs them all through the export's writer
// frame, which writes the records in Windows-1252 with CR LF.
//
// The statements read the period bounds and the exercise from the module: sDtIni and sDtFim
// (quoted 'dd.mm.yyyy' literals built from dates), Mexer (the exercise year). The entity is
// bound as the parameter :EMPRESA, never pasted into the text.
namespace cop {

using platform::sql::Money;

// The signed amount of the COP file: "+" (also for zero) or "-", then the amount's digits with
// exactly two decimals and no separator, zero-padded to 17: 1234.5 gives "+00000000000123450",
// -0.5 gives "-00000000000000050". Kept apart from the SAGRES signed amount, whose sign and
// width differ.
QString ValorComSinal(Money valor);

// The one-character level of a journal account: "5" for the entities' common rows (EMPRESA
// 0), otherwise "6"; "4" when characters 5-6 of BALCO are "00", "3" when 4-6 are "000", "2"
// when 3-6 are "0000", "1" when 2-6 are "00000" (the last test that holds wins).
QString NivelConta(const QString& balco, qlonglong empresa);

// The bounds of a run. DtIni and DtFim are the dates the screen keeps for a month (DtIni the
// 2nd in January); sDtIni and sDtFim are the statements' bounds, quoted 'dd.mm.yyyy'.
struct Periodo {
    QDate DtIni;
    QDate DtFim;
    QString sDtIni;
    QString sDtFim;
};
// Month `mes` (1..12) of year `ano`: from the 1st (DtIni the 2nd in January) to the month's
// last day. Throws std::invalid_argument for another month.
Periodo PeriodoDoMes(int mes, int ano);
// A free period from `ini` to `fim`.
Periodo PeriodoDasDatas(const QDate& ini, const QDate& fim);

// One section of the file.
struct Secao {
    QString tipo;     // record type, a blank for the identification
    QString nome;     // caption in the status list (after the type and " - ")
    QString legenda;  // text of the status label while the section is written
    // The statement, built from the module's bounds.
    std::function<QString(const TdmGeraArquivoTxt&)> sql;
    // Whether a row is written (every row when empty); rows left out still count as read.
    std::function<bool(const sagres::Escrita&)> condicao;
    sagres::Registro registro;

    // "R - Registro de Receitas"; the identification shows its name alone.
    QString Legenda() const;
    // Width of one record.
    int Largura() const;
};

// The fourteen sections in file order.
const std::vector<Secao>& Secoes();

// What the screen follows of a run.
struct Acompanhamento {
    std::function<void(const Secao&)> inicio;                // the section starts
    std::function<void(int linhas)> linhasEncontradas;       // its statement found rows
    std::function<void(int lidas)> linhaLida;                // after each row
    std::function<void(const Secao&, const QString& status,  // "1" or "3" (no rows)
                       int lidas)>
        fim;
};

// Writes every section into `arquivo` (left open: the caller concludes it) for entity
// `empresa` and the module's bounds. A failure ends the run with the error; the caller's
// ArquivoTexto then removes the partial file.
void GeraArquivoCOP(TdmGeraArquivoTxt& modulo, qlonglong empresa, sagres::ArquivoTexto& arquivo,
                    const Acompanhamento& acompanha = {});

}  // namespace cop
