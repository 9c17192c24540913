#include "reports/uDm_Anexo_anuais_II.h"

namespace {

// An entry's amount as collected: a deduction line's entry with its sign turned.
const char* const kArrecadado =
    "CASE WHEN RCD.CODRE NOT LIKE '9510%' THEN R.VAREC ELSE (R.VAREC * -1) END";

}  // namespace

void Tdm_Anexo_anuais_II::GERAR_PLANILHA(const QDate& DataInicial, const QDate& DataFinal) {
    const QString arrecadado = QString::fromLatin1(kArrecadado);
    // The reversal date of an entry is its entry number's first negative entry; the health
    // share of a 1721.01.02 entry is 15 % of the entry itself; a line whose code is a
    // forecast deduction keeps 80 %.
    QRECEITA.close();
    QRECEITA.setCommandText(
        "SELECT RCD.CODRE, R.DTREC, R.DTLAN, (SELECT MIN(Z.DTLAN) FROM RECEIT Z WHERE Z.VAREC < 0 "
        "AND RCD.CODRE NOT LIKE '9510%' AND Z.NLANC = R.NLANC) AS DTANULA, "
        "CAST(SUBSTRING((R.HISTO) FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, " +
        arrecadado +
        " AS VAREC, CASE WHEN (R.VAREC < 0 AND RCD.CODRE NOT LIKE '9510%') THEN R.VAREC * -1 "
        "ELSE NULL END AS VARECANULA, (SELECT COALESCE(SUM(REC.VAREC) * -1, 0) FROM RECEIT REC "
        "WHERE REC.FICHADEDUZ = R.FICHA AND REC.DTLAN = R.DTLAN AND REC.CONTA = R.CONTA) AS "
        "VLR_FUNDEB, CASE WHEN RCD.CODRE LIKE '1721.01.02%' THEN R.VAREC * 0.15 ELSE NULL END "
        "AS VLR_SAUDE, COALESCE(" +
        arrecadado +
        ", 0) - CASE WHEN RCD.CODRE IN (SELECT D.CODRE FROM RECORC_DEDUCOES D) THEN R.VAREC * "
        "0.2 ELSE 0 END - CASE WHEN RCD.CODRE LIKE '1721.01.02%' THEN R.VAREC * 0.15 ELSE 0 END "
        "AS VLR_LIQPG, DSC.BANCO, DSC.AGENCIA, DSC.CONTA, RCD.FONINDUSO, RCD.FONGRUPO, "
        "RCD.FONCODIGO, RCD.EMPRESA FROM RECEIT R LEFT JOIN RECDIS RCD ON RCD.FICHA = R.FICHA "
        "LEFT JOIN DESCON DSC ON DSC.CONTA = R.CONTA WHERE R.DTLAN >= :INI AND R.DTLAN <= :FIM "
        "AND RCD.CODRE NOT LIKE '9510%' ORDER BY RCD.EMPRESA, R.DTREC, R.DTLAN, RCD.CODRE");
    QRECEITA.setParam(QStringLiteral("INI"), DataInicial);
    QRECEITA.setParam(QStringLiteral("FIM"), DataFinal);
    QRECEITA.open();
}
