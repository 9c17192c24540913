/*
 * Prints the revenue budget trial balance from RECEITA_NIVEL(:INI, :FIM), read as a table, which
 * gives forecast, month and current collection per revenue line with codes and names at seven
 * levels. Results can be narrowed by fund-link group and code. One query sums the finest level for
 * the total labels. A UNION of seven grouped queries lists every level's codes, and a calculated
 * field adds what is left to collect.
 */
#include "reports/uDm_Anexo_II.h"

#include <QStringList>

#include "platform/sql/Value.h"
#include "shell/BaseDados.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The fund-link conditions, bound as parameters; empty when no filter is set.
QString FiltroVinculo(const QString& grupo, const QString& codigo) {
    // Each condition added here has its parameter bound in imprime under the same non-blank test,
    // so the two must stay in step.
    QString f;
    if (!grupo.trimmed().isEmpty())
        f += QStringLiteral(" AND RECDIS.VINGRUPO = CAST(:VINGRUPO AS VARCHAR(60))");
    if (!codigo.trimmed().isEmpty())
        f += QStringLiteral(" AND RECDIS.VINCODIGO = CAST(:VINCODIGO AS VARCHAR(60))");
    return f;
}

}  // namespace

void TdmAnexo_II::imprime() {
    const QString filtro = FiltroVinculo(Vingrupo, Vincodigo);
    // Generic, so one binding serves both qrTotais and cdsContas; the dates go in as the text held
    // in DTAINICIO and DTAFIM.
    auto parametros = [&](auto& ds) {
        ds.setParam(QStringLiteral("INI"), DTAINICIO);
        ds.setParam(QStringLiteral("FIM"), DTAFIM);
        if (!Vingrupo.trimmed().isEmpty()) ds.setParam(QStringLiteral("VINGRUPO"), Vingrupo);
        if (!Vincodigo.trimmed().isEmpty()) ds.setParam(QStringLiteral("VINCODIGO"), Vincodigo);
    };
    const QString origem = QStringLiteral(
        " FROM RECEITA_NIVEL(:INI, :FIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE ");

    // Totals of the finest level only, so no line counts twice.
    qrTotais.close();
    qrTotais.setSql("SELECT SUM(A.ORCADA_ATUAL) PREVISTO, SUM(A.MES) MES, SUM(A.ATUAL) ATUAL" +
                    origem + "A.N7 IS NOT NULL" + filtro);
    parametros(qrTotais);
    qrTotais.open();
    const Money previsto = qrTotais.fieldByName(QStringLiteral("PREVISTO")).asMoney();
    const Money atual = qrTotais.fieldByName(QStringLiteral("ATUAL")).asMoney();
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_II.json"));
    relatorio.label(QStringLiteral("lblSumPrev")).setCaption(TextoValor(previsto));
    relatorio.label(QStringLiteral("lblSumMes"))
        .setCaption(TextoValor(qrTotais.fieldByName(QStringLiteral("MES")).asMoney()));
    relatorio.label(QStringLiteral("lblSumAtual")).setCaption(TextoValor(atual));
    // Forecast minus collected: 1,000 forecast and 750 collected show 250.
    relatorio.label(QStringLiteral("lblSumArrec")).setCaption(TextoValor(previsto - atual));
    qrTotais.close();

    // Every level lists each of its codes with the sums of the lines below it.
    QStringList niveis;
    for (int k = 1; k <= 7; ++k) {
        const QString n = QString::number(k);
        // Both forms select the rows whose level-k code is set.
        const QString condicao = k <= 2 ? "A.N" + n + " IS NOT NULL" : "NOT A.N" + n + " IS NULL";
        niveis << "SELECT A.N" + n + " NIVEL, A.NOME" + n +
                      " NOME, SUM(A.ORCADA_ATUAL) PREVISTO, SUM(A.MES) MES, SUM(A.ATUAL) ATUAL" +
                      origem + condicao + filtro + " GROUP BY A.N" + n + ", A.NOME" + n;
    }
    cdsContas.close();
    cdsContas.fieldDefs() = {
        Campo("NIVEL", FieldType::String, 20), Campo("NOME", FieldType::String, 60),
        Campo("PREVISTO", FieldType::Money),   Campo("MES", FieldType::Money),
        Campo("ATUAL", FieldType::Money),      Campo("ARRECADAR", FieldType::Money, 0, true)};
    cdsContas.onCalcFields = [](platform::sql::ClientDataset& ds) {
        PoeValor(ds, "ARRECADAR", Valor(ds, "PREVISTO") - Valor(ds, "ATUAL"));
    };
    // UNION also drops rows identical in every column, and ORDER BY 1 sorts all levels together by
    // code text.
    cdsContas.setCommandText(niveis.join(QStringLiteral(" UNION ")) + " ORDER BY 1");
    parametros(cdsContas);
    cdsContas.open();

    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"));
    relatorio.label(QStringLiteral("Nome")).setCaption(Cliente(QStringLiteral("clnt1")));
    relatorio.label(QStringLiteral("MesRef")).setCaption(MesRefPeriodo(DTAINICIO, DTAFIM));
    shell::dm->qrCliente.close();
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), cdsContas);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_II.RTM"));
    Visualiza(relatorio);
    cdsContas.close();
}
