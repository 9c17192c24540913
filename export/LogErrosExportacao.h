#pragma once

#include <QString>

namespace platform::sql {
class ClientDataset;
}
namespace platform::report {
class Report;
}

// The error log of an export run: the client dataset the writers add their rows to (one row
// per kind of record and key, letter case ignored), its file "LOG_ERROS.XML" beside the program
// and its printed report.
namespace sagres {

// Name of the error-log file, kept in the program folder, or in the user's data folder when
// the program folder cannot be written.
QString ArquivoLogErros();

// Gives `log` the stored fields SEQ (integer), STATUS (1), TIPO (60), ID (60), ERRO (256) and
// SOLUCAO (memo) with the grid's titles, plus the calculated CORRIGIR (250): the first 250
// characters of SOLUCAO. Leaves the dataset closed.
void DefineCamposLogErros(platform::sql::ClientDataset& log);

// The log rebuilt at the start of a run: the file `arquivo` deleted when present, the dataset
// recreated empty and open, and the empty log written to `arquivo` (an error of the file system
// goes on).
void RecriaLogErros(platform::sql::ClientDataset& log, const QString& arquivo);

// Writes the log with its rows to `arquivo` (the program folder's "LOG_ERROS.XML").
void GravaLogErros(const platform::sql::ClientDataset& log, const QString& arquivo);

// The report of the log ("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"): its layout loaded, its
// pipeline ppXML_Erros bound to `log`; the header labels are filled by the screen.
void PreparaRelatorioErros(platform::report::Report& relatorio, platform::sql::ClientDataset& log);

}  // namespace sagres
