#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-11 "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA": one line per budget
// line with its authorisation and alterations, what was committed and paid in the month
// and up to it, the balance and what is left to pay.
class TdmAnexo_XI : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString mes;      // the month's name
    int FormTag = 0;  // the month

    Consulta sqlContas{this, "sqlContas"};
    Conjunto qrContas{this, "qrContas", sqlContas};
    platform::report::Report relatorio;

    void imprime();
};
