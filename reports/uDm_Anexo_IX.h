#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoDespesa.h"

// ANEXO TC-09 "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA": per expense budget
// line, the authorisation split into budget and extra-budget credits against what was
// committed, everything up to the period's end.
class TdmAnexo_IX : public TdmAnexoDespesa {
public:
    using TdmAnexoDespesa::TdmAnexoDespesa;

    QString DTAINICIO;  // handed over, not read: every measure runs from the exercise's start
    QString DTAFIM;     // "dd.mm.yyyy"
    QString mes;        // the name of the period's last month

    Consulta sqlAnalitico{this, "sqlAnalitico"};
    Conjunto cdsAnalitico{this, "cdsAnalitico", sqlAnalitico};
    platform::report::Report relatorio;

    void imprime();

    // The name in the header of a functional programme: its project or activity when
    // positions 18 to 21 of the classification are "0000", otherwise its action.
    static QString NomeFuncional(const QString& cfpro, const QString& projativ,
                                 const QString& acao);
};
