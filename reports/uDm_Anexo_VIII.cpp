/*
 * Prints the TC-08 revenue comparison. A UNION of seven grouped selects over RECEITA_NIVEL gives
 * one row per code of each classification level, with its forecast and its month and accumulated
 * collection. A calc-field callback fills the for-more and for-less differences through
 * CalculaDiferencas. Totals over the same procedure go straight into footer labels before the rows
 * are opened and bound to the report pipeline.
 */
#include "reports/uDm_Anexo_VIII.h"

#include <QStringList>

using platform::sql::FieldType;
using platform::sql::Money;

// Examples: previsto 100 and atual 80 give menos 20. For a deduction, -100 and -80 give menos -20.
// With no forecast, atual 50 gives mais 50 and atual -30 gives mais -30.
TdmAnexo_VIII::Diferencas TdmAnexo_VIII::CalculaDiferencas(Money previsto, Money atual) {
    // A deduction is compared on its absolute values and gets its sign back.
    // A line without forecast takes the direction of what it collected, so
    // collection on such a line shows as collected for more.
    const bool positivo = previsto.isZero() ? !(atual < Money()) : Money() < previsto;
    const Money p = positivo ? previsto : -previsto;
    const Money a = positivo ? atual : -atual;
    const Money d = p - a;
    Diferencas r;
    if (Money() < d)
        r.menos = positivo ? d : -d;
    else if (d < Money())
        r.mais = positivo ? -d : d;
    return r;
}

void TdmAnexo_VIII::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    ppReport1.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_VIII.json"));
    ppReport1.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"));
    PreencheRotulos(ppReport1, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);

    // Every level lists each of its codes; a line without a code at a level
    // takes no part in that level.
    QStringList niveis;
    // Levels 1 and 2 are grouped without a null filter, so a null code there forms its own group.
    // From level 3 on, only non-null codes are listed. ORDER BY 1 sorts all levels together by
    // code text.
    for (int k = 1; k <= 7; ++k) {
        const QString n = QString::number(k);
        niveis << "SELECT N" + n + " NIVEL, NOME" + n +
                      " NOME, SUM(ORCADA_ATUAL) PREVISTO, SUM(MES) MES, SUM(ATUAL) ATUAL "
                      "FROM RECEITA_NIVEL(:INI, :FIM)" +
                      (k >= 3 ? " WHERE NOT N" + n + " IS NULL" : QString()) + " GROUP BY N" + n +
                      ", NOME" + n;
    }
    cdsReceitas.close();
    cdsReceitas.fieldDefs() = {Campo("NIVEL", FieldType::String, 20),
                               Campo("NOME", FieldType::String, 60),
                               Campo("PREVISTO", FieldType::Money),
                               Campo("MES", FieldType::Money),
                               Campo("ATUAL", FieldType::Money),
                               Campo("DIFMAIS", FieldType::Money, 0, true),
                               Campo("DIFMENOS", FieldType::Money, 0, true)};
    // DIFMAIS and DIFMENOS are filled row by row from PREVISTO and ATUAL.
    cdsReceitas.onCalcFields = [](platform::sql::ClientDataset& ds) {
        const Diferencas d = CalculaDiferencas(Valor(ds, "PREVISTO"), Valor(ds, "ATUAL"));
        PoeValor(ds, "DIFMAIS", d.mais);
        PoeValor(ds, "DIFMENOS", d.menos);
    };
    cdsReceitas.setCommandText(niveis.join(QStringLiteral(" UNION ")) + " ORDER BY 1");
    cdsReceitas.setParam(QStringLiteral("INI"), inicio);
    cdsReceitas.setParam(QStringLiteral("FIM"), fim);

    qrTotais.close();
    qrTotais.setSql(
        QStringLiteral("SELECT SUM(ORCADA_ATUAL) PREVISTO, SUM(MES) MES, "
                       "SUM(ATUAL) ATUAL FROM RECEITA_NIVEL(:INI, :FIM)"));
    qrTotais.setParam(QStringLiteral("INI"), inicio);
    qrTotais.setParam(QStringLiteral("FIM"), fim);
    qrTotais.open();
    const Money p = Valor(qrTotais, "PREVISTO");
    const Money a = Valor(qrTotais, "ATUAL");
    ppReport1.label(QStringLiteral("lblSumPrev")).setCaption(TextoValor(p));
    ppReport1.label(QStringLiteral("lblSumMes")).setCaption(TextoValor(Valor(qrTotais, "MES")));
    ppReport1.label(QStringLiteral("lblSumAtu")).setCaption(TextoValor(a));
    const QString zero = QStringLiteral("0.00");
    // The totals use a plain comparison without the sign handling of CalculaDiferencas. For
    // example, a = 120 and p = 100 show 20 for more and 0.00 for less.
    ppReport1.label(QStringLiteral("lblSumDifMais")).setCaption(a > p ? TextoValor(a - p) : zero);
    ppReport1.label(QStringLiteral("lblSumDifMenos")).setCaption(p > a ? TextoValor(p - a) : zero);
    qrTotais.close();

    cdsReceitas.open();
    ppReport1.setPipeline(QStringLiteral("ppDBPipeline1"), cdsReceitas);
    CarregaLayout(ppReport1, QStringLiteral("ORVIK_FrmAnexo_VIII.RTM"));
    Visualiza(ppReport1);
    cdsReceitas.close();
}
