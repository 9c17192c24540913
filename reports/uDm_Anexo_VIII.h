#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-08 "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA": forecast against
// collection per level of the revenue classification, the difference in the
// column of its direction. A deduction (negative forecast) keeps its sign.
class TdmAnexo_VIII : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"

    Consulta sqlReceitas{this, "sqlReceitas"};
    Conjunto cdsReceitas{this, "cdsReceitas", sqlReceitas};
    Consulta qrTotais{this, "qrTotais"};
    platform::report::Report ppReport1;

    void imprime();

    // The differences of one line: for more and for less than the forecast.
    struct Diferencas {
        platform::sql::Money mais, menos;
    };
    static Diferencas CalculaDiferencas(platform::sql::Money previsto, platform::sql::Money atual);
};
