#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-04 "BALANCETE EXTRA ORÇAMENTARIO": per extra-budget account and
// title, the balance before the period, the movement of the period and the
// balance at its end, each balance in the column of its side.
class TdmAnexo_IV : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"
    int FormTag = 0;            // handed over, not read

    Consulta sqlAnalitico{this, "sqlAnalitico"};
    Conjunto qrAnalitico{this, "qrAnalitico", sqlAnalitico};
    Consulta qrAnt{this, "qrAnt",
                   "select condia.balco, condia.titco, cast(sum(credi) as Numeric(14,2)) as "
                   "Credito, cast(sum(debit) as Numeric(14,2)) as Debito from condia where "
                   "condia.datae < :Inicio group by condia.balco, condia.titco"};
    Consulta qrMov{this, "qrMov",
                   "select condia.balco, condia.titco, sum(cast(credi as Numeric(14,2))) as "
                   "Inscricao, sum(cast(debit as Numeric(14,2))) as Baixa from condia where "
                   "condia.datae >= :Inicio and condia.datae <= :Fim group by condia.balco, "
                   "condia.titco"};
    platform::report::Report relatorio;

    void imprime();

    // The balance at the end: what the account owes (more debits than
    // credits) goes to the first column, what it holds to the second.
    struct SaldoAtual {
        platform::sql::Money devedor, credor;  // AtuCred, AtuDev
    };
    static SaldoAtual CalculaSaldo(platform::sql::Money antCre, platform::sql::Money antDeb,
                                   platform::sql::Money inscricao, platform::sql::Money baixa);
};
