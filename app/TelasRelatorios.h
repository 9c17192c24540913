#pragma once

#include "reports/UFrmPlanilhaExecel.h"
#include "reports/UPE_ANEXOS.h"
#include "reports/UPE_LC101.h"
#include "reports/uPE_REGIONAIS.h"
#include "shell/RegistroTelas.h"

// The screens of reports/ that the main window opens: TfrmPE_ANEXOS, TfrmPE_REGIONAIS and
// TfrmPE_LC101 (work screens) and TFrmPlanilhaExecel (plain modal, owned by the main window). Each
// screen that exists is registered here under its class name, e.g.
//     telas.registra<TFrmAgPolitico>("TFrmAgPolitico");
// for a class constructed from its parent widget (work screens are created
// without a parent; dialogs get the owner the main window passes). An entry
// whose screen is not registered stays disabled.
inline void RegistraTelasRelatorios(shell::RegistroTelas& telas) {
    telas.registra<TfrmPE_ANEXOS>("TfrmPE_ANEXOS");
    telas.registra<TfrmPE_LC101>("TfrmPE_LC101");
    telas.registra<TfrmPE_REGIONAIS>("TfrmPE_REGIONAIS");
    telas.registra<TFrmPlanilhaExecel>("TFrmPlanilhaExecel");
}
