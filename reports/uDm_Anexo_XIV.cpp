/*
 * Builds ANEXO TC-14 for the chosen month. Medida writes the SQL of four per-body sums. imprime
 * checks the month, fills the labels and runs each sum into an in-memory Medidas. It then opens
 * QrDesDis, whose calculated fields look up each body's four amounts while its rows are fetched.
 */
#include "reports/uDm_Anexo_XIV.h"

#include <stdexcept>

#include "shell/BaseDados.h"

using platform::sql::FieldType;

QString TdmAnexo_XIV::Medida(const char* soma, bool pagamentos, const char* comparacao) {
    // Commitments are dated by DP.DATAE and payments by VW.DTPAG. Only the month of that date is
    // compared, so "<=" with month 3 takes January to March.
    const QString juncao = pagamentos ? QStringLiteral(
                                            "INNER JOIN VIEWVAPAG VW ON VW.FICHA = DD.FICHA AND "
                                            "EXTRACT(MONTH FROM VW.DTPAG)")
                                      : QStringLiteral(
                                            "INNER JOIN DESPES DP ON DP.FICHA = DD.FICHA AND "
                                            "EXTRACT(MONTH FROM DP.DATAE)");
    // The comparison is glued to ":mes". Medida("SUM(DP.VADEM) EMP_NO_MES", false, "=") ends the
    // join with "EXTRACT(MONTH FROM DP.DATAE)=:mes" and names the sum EMP_NO_MES, the column
    // imprime reads back.
    return "SELECT O.PODER||O.ORGAO ORGAO, " + QString::fromLatin1(soma) +
           " FROM DESDIS DD INNER JOIN TABORGAO O ON O.PODER = DD.PODER AND DD.ORGAO = "
           "O.ORGAO " +
           juncao + QString::fromLatin1(comparacao) +
           ":mes WHERE DD.CATEC LIKE '3.1%' GROUP BY O.PODER, O.ORGAO";
}

void TdmAnexo_XIV::imprime() {
    if (FormTag < 1 || FormTag > 12)
        throw std::invalid_argument(QStringLiteral("Mês %1 inválido: escolha um mês de referência.")
                                        .arg(FormTag)
                                        .toStdString());
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_XIV.json"));
    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"));
    PreencheRotulos(relatorio, MesRefMes(mes), Assinaturas::Duas);

    Medidas medidas[4];
    const std::pair<Consulta*, const char*> fontes[] = {{&QrEmpNoMes, "EMP_NO_MES"},
                                                        {&QrEmpAteMes, "EMP_ATE_MES"},
                                                        {&QrPagNoMes, "PAG_NO_MES"},
                                                        {&QrPagAteMes, "PAG_ATE_MES"}};
    // Each query is closed before its parameter is set. It is closed again once its sums are
    // copied into medidas[i], keyed by ORGAO under the name in fontes[i].
    for (int i = 0; i < 4; ++i) {
        Consulta& q = *fontes[i].first;
        q.close();
        q.setParam(QStringLiteral("MES"), FormTag);
        q.open();
        medidas[i].Carrega(q, QStringLiteral("ORGAO"), {QString::fromLatin1(fontes[i].second)});
        q.close();
    }

    QrDesDis.close();
    QrDesDis.fieldDefs() = {Campo("ORGAO", FieldType::String, 5),
                            Campo("NOME", FieldType::String, 60),
                            Campo("EMP_NO_MES", FieldType::Money, 0, true),
                            Campo("EMP_ATE_MES", FieldType::Money, 0, true),
                            Campo("PAG_NO_MES", FieldType::Money, 0, true),
                            Campo("PAG_ATE_MES", FieldType::Money, 0, true)};
    // The handler reads medidas and fontes by reference, so it can only run while imprime is still
    // active.
    QrDesDis.onCalcFields = [&medidas, &fontes](platform::sql::ClientDataset& ds) {
        const QString orgao = ds.fieldByName(QStringLiteral("ORGAO")).asString();
        for (int i = 0; i < 4; ++i) {
            const QString campo = QString::fromLatin1(fontes[i].second);
            PoeValor(ds, fontes[i].second, medidas[i].Valor(orgao, campo));
        }
    };
    QrDesDis.open();

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), QrDesDis);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_frmAnexo_XIV.RTM"));
    Visualiza(relatorio);
    // Closed while medidas and fontes still exist.
    QrDesDis.close();
}
