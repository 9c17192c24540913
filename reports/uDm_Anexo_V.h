#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-05 "DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA": per
// budget unit and expense nature, the current authorisation, what was committed and
// paid in the month and up to it, the balance and the reserved amount.
class TdmAnexo_V : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString DTAINICIO, DTAFIM;  // handed over, not read
    QString mes;                // the month's name
    int FormTag = 0;            // the month

    Consulta sqlContas{this, "sqlContas"};
    Conjunto qrContas{this, "qrContas", sqlContas};
    platform::report::Report relatorio;

    void imprime();

    // The measures of a line, keyed by unit and nature.
};
