#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-06 "BALANCETE DA DESPESA": per expense budget line, a block of four lines
// with its credits, and what was committed, liquidated, annulled and paid in the month
// and up to it.
class TdmAnexo_VI : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString mes;      // the month's name
    int FormTag = 0;  // the month

    Consulta sqlContas{this, "sqlContas"};
    Conjunto qrContas{this, "qrContas", sqlContas};
    platform::report::Report relatorio;

    void imprime();
};
