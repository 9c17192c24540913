#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-10 "SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS": per budget line altered up to
// the month, its supplements and reductions in the month and up to it (reductions
// shown positive).
class TdmAnexo_X : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString mes;      // the month's name
    int FormTag = 0;  // the month

    Consulta sqlRelatorio{this, "sqlRelatorio"};
    Conjunto qrRelatorio{this, "qrRelatorio", sqlRelatorio};
    platform::report::Report relatorio;

    void imprime();
};
