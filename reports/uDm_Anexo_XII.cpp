/*
 * Prints two listings of the month's payments. TdmPagamentosMes::Prepara holds the shared steps.
 * Each imprime first replaces its dataset's fields with the dataset closed, then calls Prepara,
 * shows the report and closes the dataset again.
 */
#include "reports/uDm_Anexo_XII.h"

using platform::sql::FieldType;

// The order of steps matters. The layout is loaded and its labels set first. Then the dataset is
// reopened with INI and FIM bound from DTAINICIO and DTAFIM. Only after that is it bound to
// ppDBPipeline1 and the RTM file loaded.
void TdmPagamentosMes::Prepara(platform::sql::ClientDataset& pagamentos, const QString& layout,
                               const QString& arquivo) {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    relatorio.loadLayout(layout);
    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Duas);
    pagamentos.close();
    pagamentos.setParam(QStringLiteral("INI"), inicio);
    pagamentos.setParam(QStringLiteral("FIM"), fim);
    pagamentos.open();
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), pagamentos);
    CarregaLayout(relatorio, arquivo);
}

void TdmAnexo_XII::imprime() {
    cdsEmpenhos.close();
    cdsEmpenhos.fieldDefs() = {
        Campo("DIA", FieldType::Integer),        Campo("NEMPG", FieldType::Integer),
        Campo("DATAE", FieldType::Date),         Campo("CATEC", FieldType::String, 12),
        Campo("PROJATIV", FieldType::String, 4), Campo("VENCI", FieldType::Date),
        Campo("DTPAG", FieldType::Date),         Campo("CODIF", FieldType::Integer),
        Campo("NOME", FieldType::String, 50),    Campo("VAPAG", FieldType::Money),
        Campo("SUBEM", FieldType::Integer),      Campo("PROC", FieldType::String, 20),
        Campo("CONTA", FieldType::String, 12)};
    Prepara(cdsEmpenhos, QStringLiteral(":/forms/reports/TdmAnexo_XII.json"),
            QStringLiteral("ORVIK_FrmAnexo_XII.RTM"));
    // When Layout is set, the report is prepared but not shown. The dataset is closed either way.
    if (!Layout) Visualiza(relatorio);
    cdsEmpenhos.close();
}

// This uses the same steps with seven fields and no Layout check, so this report is always shown.
void TdmAnexo_XIII::imprime() {
    cdsEmpenhos.close();
    cdsEmpenhos.fieldDefs() = {
        Campo("DTPAG", FieldType::Date),        Campo("VAPAG", FieldType::Money),
        Campo("PRODU", FieldType::String, 250), Campo("NOME", FieldType::String, 50),
        Campo("ORDPG", FieldType::Integer),     Campo("CONTA", FieldType::String, 12),
        Campo("CHEQN", FieldType::String, 6)};
    Prepara(cdsEmpenhos, QStringLiteral(":/forms/reports/TdmAnexo_XIII.json"),
            QStringLiteral("ORVIK_FrmAnexo_XIII.RTM"));
    Visualiza(relatorio);
    cdsEmpenhos.close();
}
