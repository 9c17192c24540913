/*
 * Fills and shows the one-page covering letter for a month's reports. It checks the month in tag
 * and the typed letter date, and keeps the month's first and last days in Inicio, Fim and
 * UltimoDia. It writes client fields, the month, the letter number, the addressee and a fixed text
 * into the layout's labels and memos. Through relatorioBeforePrint it hides the court header
 * region when printing on letterhead.
 */
#include "reports/uDm_Anexo_Oficio.h"

#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"
#include "shell/PrincipalPE.h"
#include "shell/funcoes.h"

namespace {

// A day written "dd/mm/yyyy" read back as a date; anything else is a conversion error.
QDate Converte(const QString& texto) {
    // Text that does not match the day, month and year pattern gives an invalid date, and the
    // error quotes the text trimmed.
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}

}  // namespace

void Tdm_Anexo_Oficio::relatorioBeforePrint() {
    // On letterhead paper the letter starts with its number line.
    relatorio.element<platform::report::Region>(QStringLiteral("ppRegion1")).setVisible(!CheckBox1);
}

void Tdm_Anexo_Oficio::imprime() {
    const int ano = Exercicio();
    const QString sAno = QString::number(ano);
    const QString mm = funcoes::FormataNumeroZeros(QString::number(tag), 2);
    // The check runs before PeriodoMes is built, so an out-of-range tag never reaches it. mm is
    // padded, so tag 0 reports '01/00/' followed by the year.
    if (tag < 1 || tag > 12) {
        // Without a month there is no period: its first day names the mistake.
        UltimoDia = 0;
        throw platform::sql::ConversionError(
            QStringLiteral("'01/%1/%2' não é uma data válida").arg(mm, sAno));
    }
    const shell::PeriodoMes periodo(tag, ano, shell::InicioJaneiro::DiaSegundo);
    UltimoDia = periodo.fim().day();
    Inicio = periodo.inicio();
    Fim = periodo.fim();
    // The typed date is parsed before the layout is loaded, so a bad date stops the print with
    // nothing filled.
    const QDate data = Converte(MaskEdit1);
    // The month names are filled once, on the first print that finds them empty.
    if (Meses[1].isEmpty()) Meses.preenche();

    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_Oficio.json"));
    relatorio.label(QStringLiteral("Nome")).setCaption(Cliente(QStringLiteral("clnt1")));
    relatorio.label(QStringLiteral("MesRef")).setCaption(Meses[tag] + u'/' + sAno);
    relatorio.label(QStringLiteral("nome2")).setCaption(Cliente(QStringLiteral("pren")));
    relatorio.label(QStringLiteral("cargo2")).setCaption(Cliente(QStringLiteral("pre")));
    relatorio.label(QStringLiteral("Tit2")).setCaption(QString::fromUtf8("Ofício GP Nº ") + oficio);
    relatorio.label(QStringLiteral("ppLabel5"))
        .setCaption(Cliente(QStringLiteral("cid")) + QStringLiteral(", ") +
                    platform::report::formatDate(data, QStringLiteral("dddddd")));
    relatorio.memo(QStringLiteral("ppMemo3")).setText(Memo1);
    // mid(5, 15) drops the five characters of "03 - " and keeps the month's name, "Março".
    relatorio.memo(QStringLiteral("ppMemo2"))
        .setText(QString::fromUtf8(
                     "          Em atenção a resolução TC nº 04/93, estamos encaminhando os "
                     "Relatórios da Gestão Orçamentária e Financeira referentes ao mês de ") +
                 cbMesRef.mid(5, 15) + QString::fromUtf8(" do ano em curso."));
    shell::dm->qrCliente.close();
    // The handler is set before the layout is loaded and shown, so it runs on this print.
    relatorio.beforePrint = [this] { relatorioBeforePrint(); };
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_Oficio.RTM"));
    Visualiza(relatorio);
}
