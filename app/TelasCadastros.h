#pragma once

#include "registers/TFFonte.h"
#include "registers/TFM9.h"
#include "registers/TFSagreEntidade.h"
#include "registers/TFrmAgPolitico.h"
#include "registers/TFrmAgPoliticoPorUnidade.h"
#include "registers/TFrmContrPrev.h"
#include "registers/TFrmRelacionarFonte.h"
#include "registers/TFrmTecnicoResponsavel.h"
#include "registers/TfrmAcertaFornecedorPI.h"
#include "registers/TfrmAcerto.h"
#include "registers/TfrmCaminhoNotas.h"
#include "registers/TfrmContaContabilPI.h"
#include "registers/TfrmContaCorrentePI.h"
#include "registers/TfrmRelUnidade.h"
#include "shell/RegistroTelas.h"

// The screens of registers/ that the main window opens: TFrmTecnicoResponsavel, TFrmAgPolitico,
// TFrmAgPoliticoOrdenador, TFrmAgPoliticoGestorUnidade, TFrmContrPrev, TFSagreEntidade,
// TFrmRelacionarFonte, TFM9, TfrmAcertaFornecedorPI, TfrmContaCorrentePI, TfrmAcerto,
// TfrmRelUnidade, TfrmCaminhoNotas, TfrmContaContabilPI, TFrmEnte, TFrmParamCaixa and TFFonte
// (dialogs). Each screen that exists is registered here under its class name, e.g.
//     telas.registra<TFrmAgPolitico>("TFrmAgPolitico");
// for a class constructed from its parent widget (work screens are created
// without a parent; dialogs get the owner the main window passes). An entry
// whose screen is not registered stays disabled.
// TFM9 is set up by the main window through its children's object names:
// `pNome` (a widget with a "text" property, e.g. a QLabel), `Panel1`, and the
// pages `tConta`, `tReceita`, `tDespesa`, `tabOrcamentaria` and `tabDeducao`
// of a QTabWidget; exactly one page is left visible before it is shown.
inline void RegistraTelasCadastros(shell::RegistroTelas& telas) {
    telas.registra<TFrmAgPolitico>("TFrmAgPolitico");
    telas.registra<TFrmRelacionarFonte>("TFrmRelacionarFonte");
    // No entry of the main window opens it; its handler is bound to no control.
    telas.registra<TFFonte>("TFFonte");
    telas.registra<TFrmAgPoliticoGestorUnidade>("TFrmAgPoliticoGestorUnidade");
    telas.registra<TFrmAgPoliticoOrdenador>("TFrmAgPoliticoOrdenador");
    telas.registra<TFrmTecnicoResponsavel>("TFrmTecnicoResponsavel");
    telas.registra<TFrmContrPrev>("TFrmContrPrev");
    telas.registra<TFSagreEntidade>("TFSagreEntidade");
    telas.registra<TfrmCaminhoNotas>("TfrmCaminhoNotas");
    telas.registra<TFM9>("TFM9");
    telas.registra<TfrmAcerto>("TfrmAcerto");
    telas.registra<TfrmContaCorrentePI>("TfrmContaCorrentePI");
    telas.registra<TfrmAcertaFornecedorPI>("TfrmAcertaFornecedorPI");
    telas.registra<TfrmRelUnidade>("TfrmRelUnidade");
    // No entry of the main window opens it; its handler is bound to no control.
    telas.registra<TfrmContaContabilPI>("TfrmContaContabilPI");
}
