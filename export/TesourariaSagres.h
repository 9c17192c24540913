#pragma once

#include <QDate>
#include <QString>

// Rules of the treasury files (bank reconciliation, initial and monthly balances) that the
// writers of the export module apply per record.
namespace sagres {

// Date of a reconciliation item as the file writes it: ddmmyyyy of the item's date, or the
// period's last day (from the quoted literal sDtFim, 'dd.mm.yyyy') when the item has no valid
// date.
QString DataDaPendencia(const QDate& dtlan, const QString& sDtFim);

}  // namespace sagres
