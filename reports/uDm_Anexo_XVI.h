#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-16 "QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS": the additional credits opened
// from January up to the month, one line per decree and source of funds within each month,
// with the budget law, the decree and its date, and the split into supplementary credits
// (on a budget line with an initial appropriation) and special ones (without).
class TdmAnexo_XVI : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString mes;      // the month's name
    int FormTag = 0;  // the month

    Consulta sqlAnalitico{this, "sqlAnalitico"};
    Conjunto cdsAnalitico{this, "cdsAnalitico", sqlAnalitico};
    platform::report::Report relatorio;

    void imprime();

    // The kind of source of a credit (IE 1 to 5); any other value prints blank.
    static QString Especie(int ie);
};
