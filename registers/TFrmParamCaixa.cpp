#include "registers/TFrmParamCaixa.h"

#include <QLineEdit>
#include <QPushButton>

#include "components/VinculoCampo.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "registers/TFrmCadastro.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "ui_TFrmParamCaixa.h"

namespace dlg = platform::dialogs;

TFrmParamCaixa::TFrmParamCaixa(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmParamCaixa>()) {
    ui_->setupUi(this);
    DBEdit1 = ui_->DBEdit1;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    BitBtn1 = ui_->BitBtn1;
    sqlCadCli.setConnection(&shell::dm->Conexao);
    sqlCadCli.setSql("select * from cadcli");
    cdsCadCli.setProvider(&sqlCadCli);
    // The settings row has no key of its own: it is found by every value it was read with.
    cdsCadCli.providerOptions().updateMode = platform::sql::UpdateMode::AllValues;
    dsCadCli.setDataSet(&cdsCadCli);
    new VinculoCampo(DBEdit1, &dsCadCli, "MALDOCAIXA");
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TFrmParamCaixa::~TFrmParamCaixa() { cdsCadCli.close(); }

void TFrmParamCaixa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        cdsCadCli.close();
        cdsCadCli.open();
        cdsCadCli.edit();
    } catch (const std::exception& e) {
        platform::handleException(e);
    }
}

void TFrmParamCaixa::btnOKClick() {
    using platform::sql::DatasetState;
    try {
        if (cdsCadCli.state() == DatasetState::Edit || cdsCadCli.state() == DatasetState::Insert)
            cdsCadCli.post();
    } catch (const std::exception&) {
        return;  // the dataset's post error was explained; the value stays in editing
    }
    // A row that was not written is reported, nothing is committed, and no success follows.
    if (!GravaNaTransacao(cdsCadCli)) return;
    dlg::show(QString::fromUtf8("Atenção"), QString::fromUtf8("Alteração Salva Com Sucesso!"),
              dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner::application());
}

void TFrmParamCaixa::BitBtn1Click() {
    TFrmHelp ajuda(this);
    MostraFormComFundo(ajuda);
}
