#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-17 "RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA": per extra-budget account
// of the family's journal (313, 321 to 324), title and entity, the balance before the
// period, the registrations and the write-offs of the period and the balance at its end;
// processing registrations only, the balances count the credits alone and the write-offs
// are not shown.
class TdmAnexo_XVII : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    int radioProcessarIndex = 1;  // 0 registrations only, 1 registrations and write-offs
    QString DTAINICIO, DTAFIM;    // "dd.mm.yyyy"

    Consulta sqlAnalitico{this, "sqlAnalitico",
                          "SELECT DISTINCT BALCO, TITCO, COALESCE(EMPRESA, 0) AS EMPRESA FROM "
                          "CONDIA"};
    Conjunto qrAnalitico{this, "qrAnalitico", sqlAnalitico};
    Consulta qrAnt{this, "qrAnt",
                   "SELECT BALCO, TITCO, COALESCE(EMPRESA, 0) AS EMPRESA, CAST(SUM(DEBIT) AS "
                   "NUMERIC(14,2)) AS DEBITO, CAST(SUM(CREDI) AS NUMERIC(14,2)) AS CREDITO FROM "
                   "CONDIA WHERE DATAE < :INICIO GROUP BY BALCO, TITCO, COALESCE(EMPRESA, 0)"};
    Consulta qrMov{this, "qrMov",
                   "select balco, titco, coalesce(empresa, 0) as empresa, cast(sum(credi)as "
                   "numeric(14,2)) as inscricao, cast(sum(debit)as numeric(14,2)) as baixa from "
                   "condia where  datae between :inicio and :fim group by balco, titco, "
                   "coalesce(empresa, 0)"};
    platform::report::Report relatorio;

    void imprime();
};
