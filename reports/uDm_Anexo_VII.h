#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-07 "RAZÃO DE BANCO/CAIXA": the ledger of every bank and cash
// account in the period, entry by entry and day by day, with the running
// balance, the commitments paid and the documents of each payment order.
class TdmAnexo_VII : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;   // "dd.mm.yyyy"
    int FormTag = 0;             // the month; 0 for a typed period
    platform::sql::Money Saldo;  // running balance of the account `Conta`
    QString Conta;

    Consulta sqlContas{this, "sqlContas"};
    Conjunto qrContas{this, "qrContas", sqlContas};
    Consulta qrSaldoAnterior{this, "qrSaldoAnterior",
                             "select conta,CAST(SUM(credi-debit) AS NUMERIC(14,2)) as "
                             "SaldoAnterior from ordcai where DTLAN< :DTINI group by conta"};
    // The commitments and the documents a payment order paid, one statement each,
    // prepared once and run per order.
    Consulta qrEmpSub{this, "qrEmpSub",
                      "SELECT DP.NEMPG,VW.NUMSUB FROM VIEWVAPAG_ORDPG(:INI, :FIM) VW INNER "
                      "JOIN DESPES DP ON DP.PKEMP=VW.PKEMP WHERE VW.ORDPG = :ORDPG"};
    Consulta qrDocum{this, "qrDocum",
                     "SELECT DESPES.DOCUM FROM VIEWVAPAG_ORDPG(:INI, :FIM) VW INNER JOIN DESPES "
                     "ON DESPES.PKEMP=VW.PKEMP  WHERE VW.ORDPG = :ORDPG"};
    platform::report::Report relatorio;

    void imprime();

    // The bounds of the payments whose commitments an entry shows: the
    // reference month (from 2 January in January), or the period itself when
    // it was typed without a month.
    std::pair<QDate, QDate> PeriodoPagamentos() const;
};
