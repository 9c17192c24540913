/*
 * Builds Table II in two steps. The main query groups the CALCULA_SITUACAO rows of the month's
 * last day per supplier into three totals. After qrTabela is open, AposAbrir walks every supplier
 * and fills its LISTA from a second query, cdsEmpenhos, which runs on the central connection. The
 * committed and liquidated totals are differences, so each amount counts in only one stage.
 */
#include "reports/uTabela_II.h"

#include <QStringList>

#include "reports/TdmAnexo.h"
#include "shell/BaseDados.h"
#include "ui_TTabela_II.h"

using platform::sql::FieldType;

TTabela_II::TTabela_II(QWidget* parent)
    : TTabelaRegional(parent, QStringLiteral(":/forms/reports/TTabela_II.json"),
                      QStringLiteral("ORVIK_Tabela_II.RTM")),
      ui(std::make_unique<Ui::TTabela_II>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Liga(ui->BitBtn1, ui->btnCancelar);
    // Example: VADEM 1000, VALIQ 600 and VAPAG 400 give EMPENHADO 400, LIQUIDADO 200 and PAGO 400.
    sqlTabela.setSql(QStringLiteral(
        "SELECT A.CODIF, DESFOR.NOME, (SUM(A.VADEM) - SUM(A.VALIQ)) EMPENHADO, (SUM(A.VALIQ) - "
        "SUM(A.VAPAG)) LIQUIDADO, SUM(A.VAPAG) PAGO FROM CALCULA_SITUACAO(:data) A LEFT JOIN "
        "DESFOR ON DESFOR.CODIF = A.CODIF WHERE A.ELEMENTO LIKE '3%' GROUP BY A.CODIF, "
        "DESFOR.NOME ORDER BY DESFOR.NOME;"));
    // LISTA holds every number, however many: the report's memo wraps and grows.
    qrTabela.fieldDefs() = {TdmAnexo::Campo("CODIF", FieldType::Integer),
                            TdmAnexo::Campo("NOME", FieldType::String, 50),
                            TdmAnexo::Campo("EMPENHADO", FieldType::Money),
                            TdmAnexo::Campo("LIQUIDADO", FieldType::Money),
                            TdmAnexo::Campo("PAGO", FieldType::Money),
                            TdmAnexo::Campo("LISTA", FieldType::Memo, 0, true)};

    // Uses the central data module's connection, so shell::dm must exist before this dialog is
    // built.
    sqlEmpenhos.setConnection(&shell::dm->Conexao);
    sqlEmpenhos.setSql(QStringLiteral(
        "SELECT DISTINCT A.NEMPG FROM DESPES A WHERE A.DATAE <= :DATA AND A.ELEMENTO LIKE "
        "'3%' AND A.CODIF = :FORNECEDOR ORDER BY A.NEMPG"));
    cdsEmpenhos.setProvider(&sqlEmpenhos);
    platform::sql::FieldDef nempg = TdmAnexo::Campo("NEMPG", FieldType::Integer);
    nempg.required = true;
    cdsEmpenhos.fieldDefs() = {nempg};
}

TTabela_II::~TTabela_II() = default;

QString TTabela_II::Lista(int fornecedor, const QDate& data) {
    // The dataset is closed before the parameters change so that open runs with the new supplier
    // and date; the close after the loop leaves it ready for the next call.
    cdsEmpenhos.close();
    cdsEmpenhos.setParam(QStringLiteral("DATA"), data);
    cdsEmpenhos.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    cdsEmpenhos.open();
    QStringList numeros;
    // The query's DISTINCT and ORDER BY give each number once, in ascending order.
    for (cdsEmpenhos.first(); !cdsEmpenhos.eof(); cdsEmpenhos.next())
        numeros << cdsEmpenhos.fieldByName(QStringLiteral("NEMPG")).asString();
    cdsEmpenhos.close();
    // A supplier with no rows gets an empty text.
    return numeros.join(QStringLiteral(", "));
}

void TTabela_II::AposAbrir(const QDate& ultimoDia) {
    for (qrTabela.first(); !qrTabela.eof(); qrTabela.next()) {
        const platform::sql::Field codif = qrTabela.fieldByName(QStringLiteral("CODIF"));
        // A record with a null CODIF is skipped and keeps its LISTA unset.
        if (codif.isNull()) continue;
        const QString lista = Lista(codif.asInteger(), ultimoDia);
        // Each record is edited and posted on its own, so the cursor moves on only after LISTA is
        // stored.
        qrTabela.edit();
        qrTabela.fieldByName(QStringLiteral("LISTA")).setValue(lista);
        qrTabela.post();
    }
    // Merges the change log of the LISTA edits into the dataset's data.
    qrTabela.mergeChangeLog();
}
