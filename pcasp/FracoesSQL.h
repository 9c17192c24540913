#pragma once

// The SQL fragments the PCASP service answers from fixed tables: the
// subsidiary-account ("conta corrente") fragments of each chart of accounts
// and the complementary information of the MSC. Every answer is a QStringList
// (array part "A"), a QString (any text part, possibly empty) or an invalid
// QVariant when the table lists nothing for the combination.

#include <QString>
#include <QVariant>

namespace pcasp {

// Fragment of a subsidiary-account type under the chart key (the service's
// F_UF_PLANO), for the exercise year as text. filtroFonte is the MG chart's
// source-of-funds expression. AM, MG, RO, MT, PA, PB, AC, PI, PE, RR, SP, BA
// and PR answer from their own tables; every other key (the empty one
// included) from the default table. A year that is not an integer raises
// platform::sql::ConversionError, only where the chart reads the year.
QVariant ContaCorrente(const QString& chavePlano, const QString& exercicio,
                       const QString& filtroFonte, int tipo, const QString& parte);

// The PE chart's table: nothing at all unless the chart key is exactly "PE".
QVariant ContaCorrentePE(const QString& chavePlano, const QString& exercicio, int tipo,
                         const QString& parte);

// The PI and MT charts' tables, whatever the chart key.
QVariant ContaCorrentePI(const QString& exercicio, int tipo, const QString& parte);
QVariant ContaCorrenteMT(const QString& exercicio, int tipo, const QString& parte);

// MSC complementary-information fragment: the 2018 table when the exercise
// text is exactly "2018", the general one otherwise. niveisReceita (the number
// of levels of the revenue code) chooses the revenue joins of type 6, part "L".
QVariant ComplementoMSC(const QString& exercicio, int niveisReceita, int tipo,
                        const QString& parte);

}  // namespace pcasp
