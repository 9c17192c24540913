#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// What both lists of payments share: the period, the two-signatory labels
// filled by the print entry, and the payments of the period in one dataset.
class TdmPagamentosMes : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"
    platform::report::Report relatorio;

protected:
    // Loads the built-in layout, fills the labels, opens the payments of the
    // period and loads the user's layout file when there is one.
    void Prepara(platform::sql::ClientDataset& pagamentos, const QString& layout,
                 const QString& arquivo);
};

// ANEXO TC-12 "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": every commitment paid
// in the period, day by day, with its line, its liquidation and the account of
// the order's first cheque.
class TdmAnexo_XII : public TdmPagamentosMes {
public:
    using TdmPagamentosMes::TdmPagamentosMes;

    bool Layout = false;  // true: prepare without printing

    Consulta sqlEmpenhos{
        this, "sqlEmpenhos",
        "SELECT EXTRACT(DAY FROM VW.DTPAG) DIA, VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV, "
        "DP.VENCI, VW.DTPAG, VW.CODIF, DF.NOME, VW.VAPAG, DP.SUBEM, DP.PROC, (SELECT FIRST 1 "
        "CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS CONTA FROM VIEWVAPAG_ORDPG(:ini,:fim) "
        "VW INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = "
        "VW.FICHA INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF ORDER BY 1,2"};
    Conjunto cdsEmpenhos{this, "cdsEmpenhos", sqlEmpenhos};

    void imprime();
};

// ANEXO TC-13, with the same title: every payment order paid in the period
// with its object, creditor, account and cheque.
class TdmAnexo_XIII : public TdmPagamentosMes {
public:
    using TdmPagamentosMes::TdmPagamentosMes;

    Consulta sqlEmpenhos{
        this, "sqlEmpenhos",
        "select v.dtpag, v.vapag, o.produ, f.nome,v.ordpg,(select first 1(conta) from cheqord "
        "where cheqord.ordpg=v.ordpg) conta, (select first 1(cheqn) from cheqord where "
        "cheqord.ordpg=v.ordpg) cheqn from viewvapag_ordpg(:ini,:fim) v inner join ordpag o on "
        "o.ordpg = v.ordpg inner join desfor f on f.codif = o.codif order by 1,5,6"};
    Conjunto cdsEmpenhos{this, "cdsEmpenhos", sqlEmpenhos};

    void imprime();
};
