#pragma once

#include <QString>
#include <span>

#include "platform/sql/ClientDataset.h"

class TdmGeraArquivoTxt;

namespace sagres {

// A writer as the export screen calls it: its layout number, its name (the module's method),
// its file name after CaminhoTXT and the call itself. The call takes the run's error log;
// writers that add no error rows ignore it. The outcome is left in the module's STATUS_TXT,
// ARQUIVOEXPORTAR and ComErro, as for a direct call of the method.
struct EscritorLeiaute {
    int numero;
    QString nome;
    QString arquivo;
    void (*executa)(TdmGeraArquivoTxt& modulo, platform::sql::ClientDataset& cdsXML_Erros);
};

// The budget and planning writers, layouts 1 to 8, in the order a monthly export runs them:
// Orcamento, UnidadeOrcamentaria, Programas, Acao, Dotacao, ElencoContas, CadastroContas and
// RelacionamentoReceitaOrcamentaria.
std::span<const EscritorLeiaute> LeiautesOrcamento();

class Escrita;

// The element of an appropriation's record, defined for it as ELEMENTO_ARQ: ELEMENTO, or "99"
// when it is empty or "00". Any other element missing from the court's table `elementos`
// (CODIGO) gives the error row (5, "DOTAÇÃO", "CATEC: c.g.mm.ee  - UNIDADE: u", "ELEMENTO DE
// DESPESA INVÁLIDO"), whichever writer finds it, so an element is reported once per run.
void ConfereElementoDotacao(Escrita& e, platform::sql::ClientDataset& elementos);

// Level (1 to 7) of an account of the court's chart and its superior account, from the zero
// groups of its digits: the nine positions 1, 2, 3, 4, 5, 6-7 and 8-9 (an account of fewer
// digits is read with zeros to the right, as it is written). The superior is the account's
// digits above its own level, unpadded (empty for level 1). An account of more than nine digits
// whose positions 8 onward are not just "00" has no level (nivel 0).
struct NivelConta {
    int nivel = 0;
    QString superior;
};
NivelConta NivelDaConta(const QString& digitos);

}  // namespace sagres
