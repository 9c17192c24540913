/*
 * Prints ANEXO TC-15 and then its balance-check term, both for the last day of the reference
 * month. imprime takes that day from FimDoMes, opens the per-account balances up to it, reads the
 * grand total from qrTotal and writes the term's declaration through TextoTermo.
 * relatorioBeforePrint is hooked on the annex: it fills the annex header and copies it to the
 * term, which is shown after the annex and so receives it. cdsAnalitico is closed whether imprime
 * ends normally or by an exception.
 */
#include "reports/uDm_Anexo_XV.h"

#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"
#include "shell/funcoes.h"

using platform::sql::FieldType;
using platform::sql::Money;

QDate TdmAnexo_XV::FimDoMes() const {
    const int ano = Exercicio();
    // Checked before PeriodoMes is built. The message zero-pads the month to two digits and shows
    // the day as 00.
    if (FormTag < 1 || FormTag > 12)
        throw platform::sql::ConversionError(
            QStringLiteral("'00/%1/%2' não é uma data válida")
                .arg(funcoes::FormataNumeroZeros(QString::number(FormTag), 2))
                .arg(ano));
    return shell::PeriodoMes(FormTag, ano).fim();
}

QString TdmAnexo_XV::TextoTermo(const QDate& fim, Money total) {
    // The words spell the absolute value; a negative balance is "devedor".
    QString sufixo;
    // EvExtenso1 spells only what setValue gives it, in the currency imprime sets beforehand. A
    // total of -1,500.00 spells 1,500.00 in words with the "devedor" suffix, while the figure
    // keeps its minus through the "-#,0.00" section.
    if (total < Money()) {
        EvExtenso1.setValue((-total).toDouble());
        sufixo = QStringLiteral(" \"devedor\"");
    } else {
        EvExtenso1.setValue(total.toDouble());
    }
    return QStringLiteral("         Em ") +
           platform::report::formatDate(fim, QStringLiteral("dd \" de \" mmmm \" de \" yyyy")) +
           QString::fromUtf8(
               ", procedeu-se a apuração de saldo das operações registradas até a "
               "data, que acusa a existência de R$ ") +
           platform::report::formatValue(QVariant::fromValue(total),
                                         QStringLiteral("#,0.00;-#,0.00")) +
           QStringLiteral(" ( ") + EvExtenso1.Text() + sufixo + QStringLiteral(" ), ") +
           QString::fromUtf8(
               "conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por "
               "Conta Bancária que integra o PRESENTE TERMO.");
}

void TdmAnexo_XV::relatorioBeforePrint() {
    relatorio.label(QStringLiteral("Nome")).setCaption(Cliente(QStringLiteral("clnt1")));
    relatorio.label(QStringLiteral("MesRef")).setCaption(MesRefMes(mes));
    // Closed once the client data is read, as imprime does after the term's signatories.
    shell::dm->qrCliente.close();
    // The term's header shows what the annex's header shows.
    Termo.label(QStringLiteral("Nome2"))
        .setCaption(relatorio.label(QStringLiteral("Nome")).caption());
    Termo.label(QStringLiteral("MesRef2"))
        .setCaption(relatorio.label(QStringLiteral("MesRef")).caption());
}

void TdmAnexo_XV::imprime() {
    EvExtenso1.setCurrency({QStringLiteral("real"), QStringLiteral("reais"),
                            QStringLiteral("centavo"), QStringLiteral("centavos")});
    const QDate fim = FimDoMes();
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_XV.json"));
    Termo.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_XV_Termo.json"));

    // The fields are redefined on each run before opening. FIM is the month's last day, so every
    // cash-book row up to it is summed per bank, account and resource.
    cdsAnalitico.close();
    cdsAnalitico.fieldDefs() = {
        Campo("BANCO", FieldType::String, 3), Campo("SIGLA", FieldType::String, 14),
        Campo("CONTA", FieldType::String, 12), Campo("RECUR", FieldType::String, 16),
        Campo("TOTAL", FieldType::Money)};
    cdsAnalitico.setParam(QStringLiteral("FIM"), fim);
    cdsAnalitico.open();
    try {
        qrTotal.close();
        qrTotal.setParam(QStringLiteral("FIM"), fim);
        qrTotal.open();
        // Read from qrTotal rather than summed from cdsAnalitico, so the term's total also covers
        // accounts without a bank.
        const Money total = qrTotal.fieldByName(QStringLiteral("TOTAL")).asMoney();
        qrTotal.close();

        Termo.memo(QStringLiteral("ppMemo1")).setText(TextoTermo(fim, total));
        Termo.label(QStringLiteral("ppData"))
            .setCaption(QStringLiteral("PE, ") +
                        platform::report::formatDate(fim, QStringLiteral("dddddd")));

        relatorio.label(QStringLiteral("Titulo"))
            .setCaption(QString::fromUtf8("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA"));
        // Must be hooked before Visualiza so that Nome2 and MesRef2 are filled while the annex
        // prints, ahead of the term.
        relatorio.beforePrint = [this] { relatorioBeforePrint(); };
        relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), cdsAnalitico);
        CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_XV.RTM"));
        Visualiza(relatorio);

        Termo.label(QStringLiteral("PR")).setCaption(Cliente(QStringLiteral("pren")));
        Termo.label(QStringLiteral("PRC")).setCaption(Cliente(QStringLiteral("pre")));
        Termo.label(QStringLiteral("TR")).setCaption(Cliente(QStringLiteral("tesn")));
        Termo.label(QStringLiteral("TRC")).setCaption(Cliente(QStringLiteral("tes")));
        shell::dm->qrCliente.close();
        Visualiza(Termo);
    } catch (...) {
        cdsAnalitico.close();
        throw;
    }
    cdsAnalitico.close();
}
