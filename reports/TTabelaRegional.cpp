/*
 * Implements the dialog the regional supplier tables share. The constructor ties the query to the
 * shell's connection and makes the client dataset read through it, Liga binds the two buttons, and
 * showEvent opens the entity's settings if they are closed. Printing reopens the table with the
 * month's last day as DATA, lets a subclass act through AposAbrir, fills the header labels, lets a
 * user layout file replace the built-in one, then previews. Exceptions from showing and from the
 * print click go to the platform's exception handler instead of leaving the Qt slot.
 */
#include "reports/TTabelaRegional.h"

#include <QAbstractButton>
#include <utility>

#include "platform/report/Preview.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/ImpressaoRegional.h"
#include "reports/TdmAnexo.h"
#include "shell/BaseDados.h"

TTabelaRegional::TTabelaRegional(QWidget* parent, QString layout, QString arquivo)
    : QDialog(parent), layout_(std::move(layout)), arquivo_(std::move(arquivo)) {
    sqlTabela.setConnection(&shell::dm->Conexao);
    qrTabela.setProvider(&sqlTabela);
}

void TTabelaRegional::Liga(QAbstractButton* imprimir, QAbstractButton* cancelar) {
    imprimir_ = imprimir;
    cancelar_ = cancelar;
    connect(imprimir, &QAbstractButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (...) {
            platform::handleCurrentException();
        }
    });
    connect(cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TTabelaRegional::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    try {
        if (!shell::dm->qrCliente.active()) shell::dm->qrCliente.open();
    } catch (...) {
        platform::handleCurrentException();
    }
}

void TTabelaRegional::BitBtn1Click() {
    ImpressaoRegional impressao(*this, {imprimir_, cancelar_});
    const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
    const QDate ultimoDia = ImpressaoRegional::UltimoDia(Tag, ano);
    relatorio.loadLayout(layout_);
    relatorio.label(QStringLiteral("MesRef")).setCaption(ImpressaoRegional::MesRef(Tag, ano));
    qrTabela.close();
    qrTabela.setParam(QStringLiteral("DATA"), ultimoDia);
    qrTabela.open();
    // AposAbrir runs after the open and before first(), so the report still starts at the first
    // row even if a subclass moved the cursor.
    AposAbrir(ultimoDia);
    qrTabela.first();
    relatorio.label(QStringLiteral("Nome")).setCaption(TdmAnexo::Cliente(QStringLiteral("CLNT1")));
    relatorio.setPipeline(QStringLiteral("DBDados"), qrTabela);
    TdmAnexo::CarregaLayout(relatorio, arquivo_);
    impressao.FechaEspera();
    platform::report::preview(relatorio, this);
}
