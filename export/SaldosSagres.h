#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class TdmGeraArquivoTxt;

namespace platform::sql {
class ClientDataset;
}

// The balance files of the SAGRES export: the accounting balances of the court's chart
// (SaldosContasContabeis.txt) and the balances of the subsidiary accounts
// (SaldosContasCorrentes.txt), whose rows are also stored in ORVIK_SALDO_CC.
namespace sagres {

// The query of the accounting balances file for the module's run (monthly or yearly).
QString SqlSaldosContasContabeis(const TdmGeraArquivoTxt& m);

void EscreveSaldosContasContabeis(TdmGeraArquivoTxt& m, platform::sql::ClientDataset& cdsXML_Erros);

// `argumentos` is the program's command line: when its second argument (after the program
// itself) is exactly "design", the two SQL texts go to SQL_CC_PE.TXT (movement) and
// SQL_SD_PE.TXT (balances) in the program folder.
void EscreveSaldosContasCorrentes(TdmGeraArquivoTxt& m, const QStringList& argumentos);

// The key expression of a subsidiary-account type as the statement uses it: the service's
// answer, or an always-null key when the chart gives none. Throws DatasetError, naming the
// chart, when the answer is a list of columns rather than one expression.
QString ExpressaoContaCorrente(const QVariant& resposta, const QString& plano, int tipo);

}  // namespace sagres
