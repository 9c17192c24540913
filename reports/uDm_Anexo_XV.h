#pragma once

#include <QDate>
#include <QString>

#include "components/EExtenso.h"
#include "platform/report/Report.h"
#include "platform/sql/Money.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-15 "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA": the balance of
// every bank account at the end of the reference month, grouped by bank, and
// right after it the one-page "TERMO DE CONFERÊNCIA DE SALDO", which declares
// the balance of the whole cash book in figures and in words.
class TdmAnexo_XV : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString mes;      // the month's name
    int FormTag = 0;  // the reference month

    Consulta sqlAnalitico{
        this, "sqlAnalitico",
        "select bc.banco, bc.sigla, oc.conta, dc.recur, (sum(oc.credi)-sum(oc.debit)) Total "
        "from ordcai oc inner join descon dc on oc.conta = dc.conta inner join bancos bc on "
        "bc.banco = dc.banco where oc.dtlan <= :Fim group by bc.banco, bc.sigla, oc.conta, "
        "dc.recur order by bc.banco, oc.conta"};
    Conjunto cdsAnalitico{this, "cdsAnalitico", sqlAnalitico};
    // Every cash-book row, also those of accounts without a bank.
    Consulta qrTotal{this, "qrTotal",
                     "select (sum(ordcai.credi)-sum(ordcai.debit)) Total from ordcai where "
                     "dtlan <= :fim"};
    TEvExtenso EvExtenso1;
    platform::report::Report relatorio;
    platform::report::Report Termo;

    void imprime();
    void relatorioBeforePrint();

    // The last day of the reference month; a month outside 1..12 is a conversion error.
    QDate FimDoMes() const;
    // The declaration of the term for a balance at a day.
    QString TextoTermo(const QDate& fim, platform::sql::Money total);
};
