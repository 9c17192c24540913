#pragma once

#include "export/UCOP.h"
#include "export/UGeraArquivoTXT.h"
#include "shell/RegistroTelas.h"

// The screens of export/ that the main window opens: TfrmGeraArquivoTXT ("Gerar Arquivos") and
// TfrmCOP (hidden entry "LAYOUT COP [ 4.320 ]"), both work screens. Each screen that exists is
// registered here under its class name, e.g.
//     telas.registra<TFrmAgPolitico>("TFrmAgPolitico");
// for a class constructed from its parent widget (work screens are created
// without a parent; dialogs get the owner the main window passes). An entry
// whose screen is not registered stays disabled.
inline void RegistraTelasExportacao(shell::RegistroTelas& telas) {
    telas.registra<TfrmGeraArquivoTXT>("TfrmGeraArquivoTXT");
    telas.registra<TfrmCOP>("TfrmCOP");
}
