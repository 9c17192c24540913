#pragma once

#include <QString>
#include <QStringList>

class TdmGeraArquivoTxt;

// The outcome of an export run and the changes a run makes to the family database besides its
// files: the journal lock after a clean run, the January stamping of the export-reference dates
// and the default classification of bank accounts. Every statement runs on dm->Conexao.
namespace sagres {

// The result of a run, as GerouArquivos decides it.
struct ResultadoExportacao {
    bool gerou = false;  // files were produced and no error row was added
    QString MsgSucesso;  // "Arquivos Gerados Com Sucesso!" when gerou
    QString MsgErro;     // why not, otherwise
    QString MsgAux;      // the journal-lock note, when the lock moved
};

// Decides the result of the run from the module's ComErro and ARQUIVOEXPORTAR (the module's
// message texts are emptied and the success or error text left in them too). Error rows win
// over data found. A clean run locks the journal of the chosen entity
// (camposValidacao.Empresa, a whole number bound as a parameter) up to sDtFim, unless its
// TRAVADIARIO is already later than DtFim; only that entity is locked. An entity code that is
// not a whole number raises platform::sql::ConversionError; a database error goes on. The runs
// of the database read and move a journal lock one at a time (TdmGeraArquivoTxt::TomaVez).
//
// `naoProduzidos` names the files of the reference that this version has no writer for: a run
// that left any of them out is incomplete, never a success, and locks nothing; the message
// names them (after the error-row message when both apply).
ResultadoExportacao GerouArquivos(TdmGeraArquivoTxt& modulo, const QStringList& naoProduzidos = {});

// January only (the month of sDtIni is "01"): DT_INSERIR of every row of DESDIS, RECDIS,
// DESCON, VINCODIGO and CONPLA_ZENP becomes 1 January of the exercise (Mexer). Returns whether
// it stamped. The statements run in the caller's transaction, if any.
bool atualizaTabelasDataInserir(const TdmGeraArquivoTxt& modulo);

// Every bank account without classification gets classification 1.
void atualizaDesconCLASSPI();

// What a run changes before its first file, in one transaction on dm->Conexao, all of it or
// none: the January stamping and the classification of the bank accounts. An error rolls
// both back and goes on. The runs of the database make these changes one at a time
// (TdmGeraArquivoTxt::TomaVez), so that two at the same moment never meet on a row.
void AtualizaTabelasAntesDosArquivos(TdmGeraArquivoTxt& modulo);

}  // namespace sagres
