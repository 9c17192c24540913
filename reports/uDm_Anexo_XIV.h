#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-14 "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL": per body with
// personnel lines (economic category "3.1"), what was committed and paid in the
// month and up to the month.
class TdmAnexo_XIV : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString mes;      // the month's name
    int FormTag = 0;  // the month, 1 to 12

    Consulta sqlDesDis{this, "sqlDesDis",
                       "SELECT DISTINCT O.PODER||O.ORGAO ORGAO, O.NOME FROM DESDIS DD INNER JOIN "
                       "TABORGAO O ON O.PODER = DD.PODER AND DD.ORGAO = O.ORGAO WHERE DD.CATEC "
                       "LIKE '3.1%'"};
    Conjunto QrDesDis{this, "QrDesDis", sqlDesDis};
    Consulta QrEmpNoMes{this, "QrEmpNoMes", Medida("SUM(DP.VADEM) EMP_NO_MES", false, "=")};
    Consulta QrEmpAteMes{this, "QrEmpAteMes", Medida("SUM(DP.VADEM) EMP_ATE_MES", false, "<=")};
    Consulta QrPagNoMes{this, "QrPagNoMes", Medida("SUM(VW.VAPAG) PAG_NO_MES", true, "=")};
    Consulta QrPagAteMes{this, "QrPagAteMes", Medida("SUM(VW.VAPAG) PAG_ATE_MES", true, "<=")};
    platform::report::Report relatorio;

    void imprime();

private:
    // A measure per body: commitments (DESPES by DATAE) or payments (VIEWVAPAG
    // by DTPAG) of the personnel lines, in the month or up to it.
    static QString Medida(const char* soma, bool pagamentos, const char* comparacao);
};
