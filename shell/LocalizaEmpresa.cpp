/*
 * Builds the entity picker. sqlLocEmpresa on dm->Conexao selects TABEMPRESA ordered by EMPRESA,
 * cdsLocEmpresa reads through it, and a GradePesquisa shows the dataset in the grid with btnOk as
 * its button. The rows are fetched on the first show. OK ends with 1, and BitBtn1, Esc or the
 * close box end with 2.
 */
#include "shell/LocalizaEmpresa.h"

#include <QStyle>

#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_LocalizaEmpresa.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmPesquisaEmpresa>()) {
    ui_->setupUi(this);
    Panel1 = ui_->Panel1;
    btnOk = ui_->btnOk;
    gridpesquisa = ui_->gridpesquisa;
    BitBtn1 = ui_->BitBtn1;
    gridpesquisa->setProperty("Tag", 99);
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    sqlLocEmpresa.setConnection(&shell::dm->Conexao);
    sqlLocEmpresa.setSql(
        "select EMPRESA, NOME, CODAUDESP \r\nfrom TABEMPRESA \r\norder by EMPRESA");
    cdsLocEmpresa.setProvider(&sqlLocEmpresa);

    dsLocEmpresa_ = std::make_unique<shell::GradePesquisa>(
        *gridpesquisa, cdsLocEmpresa, shell::PaletaQuente,
        std::vector<shell::ColunaGrade>{{}, {{}, 346}, {"SAGRES", 71, true}}, btnOk);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() {
    // The grid binding goes before the dataset it reads is closed.
    dsLocEmpresa_.reset();
    cdsLocEmpresa.close();
}

void TFrmPesquisaEmpresa::reject() { done(mrCancel); }

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The active check stops a later show from fetching again.
    if (!cdsLocEmpresa.active()) runDialogAction(*this, [this] { cdsLocEmpresa.open(); });
}
