/*
 * Runs the account statement for the values the dialog put into the public fields and previews it.
 * IMPRIMIR parses the two typed dates and calls the EXTRATO procedure with the join in F appended.
 * It opens the rows and hands them to the report, whose title is filled just before printing.
 */
#include "reports/uDm_Extrato.h"

#include <QScopeGuard>

#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"

namespace {

// The text is trimmed and must be dd/MM/yyyy; a day that doesn't exist throws ConversionError, so
// IMPRIMIR stops before any query runs.
QDate DataDigitada(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

}  // namespace

bool Tdm_Extrato::IMPRIMIR() {
    const QDate inicio = DataDigitada(datainicial);
    const QDate fim = DataDigitada(datafinal);
    cdsMovimento.close();
    // The account and the bank typed by the user travel as parameters.
    cdsMovimento.setCommandText(
        "SELECT A.*, C.AGENCIA  FROM EXTRATO(CAST(:CONTA AS VARCHAR(12)), CAST(:BANCO AS "
        "VARCHAR(3)), CAST(:INI AS DATE), CAST(:FIM AS DATE), 'A', CAST(:ORDEM AS CHAR(1)), "
        "CAST(:FILTRA AS CHAR(1))) A " +
        F);
    cdsMovimento.setParam(QStringLiteral("CONTA"), CONTA);
    cdsMovimento.setParam(QStringLiteral("BANCO"), BANCO);
    cdsMovimento.setParam(QStringLiteral("INI"), inicio);
    cdsMovimento.setParam(QStringLiteral("FIM"), fim);
    cdsMovimento.setParam(QStringLiteral("ORDEM"), LetraOrdem());
    cdsMovimento.setParam(QStringLiteral("FILTRA"), FILTRA);
    // cdsMovimento is closed on every way out of IMPRIMIR, the empty case and exceptions included.
    const auto fecha = qScopeGuard([this] { cdsMovimento.close(); });
    cdsMovimento.open();
    if (cdsMovimento.isEmpty()) {
        SetMsgErro(QStringLiteral("Não existe movimentação no periodo especificado!"));
        return false;
    }
    mudouconta = true;
    RELATORIO.loadLayout(QStringLiteral(":/forms/reports/Tdm_Extrato.json"));
    RELATORIO.group(QStringLiteral("ppGroup2")).setNewPage(chpage);
    RELATORIO.beforePrint = [this] {
        RELATORIO.label(QStringLiteral("Nome")).setCaption(Cliente(QStringLiteral("clnt1")));
        shell::dm->qrCliente.close();
        // The title repeats the dates as typed, not the parsed ones.
        RELATORIO.label(QStringLiteral("TITPERIODO"))
            .setCaption("Periodo de " + datainicial + " ate " + datafinal);
    };
    RELATORIO.setPipeline(QStringLiteral("ppDBPipeline1"), cdsMovimento);
    Visualiza(RELATORIO);
    return true;
}
