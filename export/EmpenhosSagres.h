#pragma once

#include <QString>
#include <span>

#include "export/LeiautesOrcamento.h"

class TdmGeraArquivoTxt;
namespace platform::sql {
class ClientDataset;
}

// Writers of the commitment files: layout 14 "Empenhos.txt" (the commitments issued in the
// period), 15 "EmpenhoEstorno.txt" (their reversals) and 16 "EmpenhoReforco.txt" (their
// reinforcements). Each runs the writer frame of the module and leaves its outcome in
// STATUS_TXT, ARQUIVOEXPORTAR and ComErro, like the module's writer methods of the same names,
// which call them.
//
// Commitment numbers follow the run's commitment-number format, which the module keeps
// (FormatoEmpenho).
//
// A reversal or reinforcement whose referred commitment (PKEMPA) is empty or no longer exists
// is written with the referred number as zeros and gets an error row (SEQ 15 or 16) when the
// writer has the error log; without the log the writer's status is "0" all the same.
namespace sagres {

void EscreveEmpenhos(TdmGeraArquivoTxt& m, platform::sql::ClientDataset& cdsXML_Erros);
void EscreveEmpenhoEstorno(TdmGeraArquivoTxt& m, platform::sql::ClientDataset* cdsXML_Erros);
void EscreveEmpenhoReforco(TdmGeraArquivoTxt& m, platform::sql::ClientDataset* cdsXML_Erros);

// The commitment writers in the order a monthly export runs them (Empenhos, EmpenhoEstorno,
// EmpenhoReforco), each with the run's error log, so that reversals and reinforcements can
// report a missing referred commitment.
std::span<const EscritorLeiaute> LeiautesEmpenhos();

}  // namespace sagres
