/*
 * Builds the entity-group picker. The constructor binds the form's widgets, points SQL_QUERY at
 * dm->Conexao, gives cdsLocGrupo its select over TABEMPGRUPO ordered by GRUPO, and hands grid,
 * dataset and OK button to a GradePesquisa. No query runs until the dialog is first shown. OK ends
 * with 1, and every way back ends with 2.
 */
#include "shell/LocalizaEmpGrupo.h"

#include <QStyle>

#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_LocalizaEmpGrupo.h"

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFLocalizaEmpGrupo>()) {
    ui_->setupUi(this);
    // The custom hints keep only the title, system menu and close box, so the window has no
    // minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    gridpesquisa = ui_->gridpesquisa;
    PnTitulo = ui_->PnTitulo;
    PnConf = ui_->PnConf;
    Panel3 = ui_->Panel3;
    btnok = ui_->btnok;
    btncancel = ui_->btncancel;
    gridpesquisa->setProperty("Tag", 66);
    btnok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btncancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    SQL_QUERY.setConnection(&shell::dm->Conexao);
    cdsLocGrupo.setProvider(&SQL_QUERY);
    cdsLocGrupo.setCommandText("select GRUPO, DESCRICAO  from TABEMPGRUPO\r\norder by GRUPO");
    // The picker applies no updates; should a caller do so, a failed row is
    // explained and left aside.
    cdsLocGrupo.onReconcileError = [this](platform::sql::ClientDataset&,
                                          const platform::sql::Error& e,
                                          platform::sql::UpdateKind) {
        namespace dlg = platform::dialogs;
        dlg::show(
            windowTitle(),
            "Atenção: O seguinte erro ocorreu: \r\r" + e.message() + "\r\rOperação Cancelada !!!",
            dlg::Icon::Warning, dlg::Buttons::Ok, this);
        return platform::sql::ReconcileAction::Skip;
    };

    // The column entries follow the select's field order, GRUPO then DESCRICAO.
    dsLocGrupo_ = std::make_unique<shell::GradePesquisa>(
        *gridpesquisa, cdsLocGrupo, shell::PaletaFria,
        std::vector<shell::ColunaGrade>{{}, {{}, 270}}, btnok);

    connect(btnok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btncancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo() {
    // The grid binding is dropped first, while the dataset it reads is still alive and open.
    dsLocGrupo_.reset();
    cdsLocGrupo.close();
}

// Esc and the close box give mrCancel (2) instead of QDialog's 0, so callers see the same code as
// from btncancel.
void TFLocalizaEmpGrupo::reject() { done(mrCancel); }

void TFLocalizaEmpGrupo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The active check keeps a second show from reloading the rows.
    if (!cdsLocGrupo.active()) runDialogAction(*this, [this] { cdsLocGrupo.open(); });
}
