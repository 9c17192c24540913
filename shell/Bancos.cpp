/*
 * Builds the bank picker: a query on dm->Conexao reads BANCOS in bank order into cdsBancos, which
 * GradePesquisa shows in the grid alongside btnok. The OK and Cancel buttons end the dialog with
 * results 1 and 2, and each showing reloads the rows.
 */
#include "shell/Bancos.h"

#include <QStyle>

#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_Bancos.h"

TFRMBancos::TFRMBancos(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFRMBancos>()) {
    ui_->setupUi(this);
    gridpesquisa = ui_->gridpesquisa;
    Panel1 = ui_->Panel1;
    btnok = ui_->btnok;
    btncancel = ui_->btncancel;
    btnok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btncancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Dereferences shell::dm, so a Tdm must already exist.
    sqlBancos.setConnection(&shell::dm->Conexao);
    sqlBancos.setSql("select * from BANCOS ORDER BY BANCO");
    cdsBancos.setProvider(&sqlBancos);
    cdsBancos.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;

    DsBancos_ = std::make_unique<shell::GradePesquisa>(*gridpesquisa, cdsBancos, shell::PaletaFria,
                                                       std::vector<shell::ColunaGrade>{}, btnok);

    connect(btnok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btncancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFRMBancos::~TFRMBancos() {
    // The grid binding refers to cdsBancos, so it is released before the dataset closes.
    DsBancos_.reset();
    cdsBancos.close();
}

// Escape or closing the window gives result 2, the same as Cancel, instead of QDialog's 0.
void TFRMBancos::reject() { done(mrCancel); }

void TFRMBancos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Closing before opening makes every showing reread BANCOS, even when the dataset is already
    // open.
    runDialogAction(*this, [this] {
        cdsBancos.close();
        cdsBancos.open();
    });
}
