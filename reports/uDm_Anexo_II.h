#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-02 "BALANCETE ORÇAMENTÁRIO DAS RECEITAS": forecast and collection of
// the period and up to its end for every level of the revenue classification,
// optionally of one fund-link group and code only.
class TdmAnexo_II : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"
    QString Vingrupo, Vincodigo;
    int FormTag = 0;  // handed over, not read

    Consulta sqlContas{this, "sqlContas"};
    Conjunto cdsContas{this, "cdsContas", sqlContas};
    Consulta qrTotais{this, "qrTotais"};
    platform::report::Report relatorio;

    void imprime();
};
