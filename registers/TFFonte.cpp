/*
 * Builds the screen that relates the family's sources of funds to the court's codes. The
 * constructor puts a Query on the shared connection under a ClientDataset with four text fields,
 * then shows three of them through a Grade. Each programmatic show rereads FONCODIGO. F2 on the
 * grid opens TFLFonte and writes the chosen code into FONCODIGOTCE through GravaCodigo. OK saves
 * the pending edits through Salva, and every way of closing discards them through Descarta.
 */
#include "registers/TFFonte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "platform/dialogs/MessageBox.h"
#include "registers/CoresFonte.h"
#include "registers/RelacaoCodigos.h"
#include "registers/TFLFonte.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_TFFonte.h"

namespace dlg = platform::dialogs;
using relacao_codigos::CampoTexto;
using relacao_codigos::Papel;

TFFonte::TFFonte(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TFFonte>()) {
    ui_->setupUi(this);
    DBGrid1 = ui_->DBGrid1;
    lblTitulo2 = ui_->lblTitulo2;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btncancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    sqlFonte.setConnection(&shell::dm->Conexao);
    sqlFonte.setSql("select * from FONCODIGO");
    cdsFonte.setProvider(&sqlFonte);
    // AllValues differs from the KeyOnly mode that TFM9 uses for its datasets; this table declares
    // only FONCODIGO as its key.
    cdsFonte.providerOptions().updateMode = platform::sql::UpdateMode::AllValues;
    // The grid's columns first; TIPO follows, hidden.
    cdsFonte.addField(CampoTexto("FONCODIGOTCE", 4, Papel::Livre));
    cdsFonte.addField(CampoTexto("FONCODIGO", 4, Papel::Chave));
    cdsFonte.addField(CampoTexto("FONCODIGODESC", 250, Papel::Obrigatorio));
    cdsFonte.addField(CampoTexto("TIPO", 1, Papel::Obrigatorio));
    // Returning false refuses every insert, so the screen can only edit FONCODIGO rows that
    // already exist.
    cdsFonte.onBeforeInsert = [](platform::sql::ClientDataset&) { return false; };

    dsFonte_ = std::make_unique<grade_relacao::Grade>(
        *DBGrid1, cdsFonte,
        std::vector<shell::ColunaGrade>{{QString::fromUtf8("Código do TCE"), 110},
                                        {QString::fromUtf8("Código"), 70},
                                        {QString::fromUtf8("  Descrição"), 400}},
        std::vector<int>{0}, &cores_fonte::Celula);
    // The filter is what lets F2 pressed on the grid reach eventFilter.
    DBGrid1->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { btnOKClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { reject(); });
}

TFFonte::~TFFonte() {
    // The Grade goes first because it refers to cdsFonte, which is closed only after the Grade is
    // gone.
    dsFonte_.reset();
    cdsFonte.close();
}

void TFFonte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimised window.
    // Skipping them keeps such a show from reloading the table over unsaved edits.
    if (event->spontaneous()) return;
    runDialogAction(*this, [this] {
        // Closing before opening forces the table to be read again on every programmatic show, not
        // kept from the last time.
        cdsFonte.close();
        cdsFonte.open();
        cdsFonte.first();
        dsFonte_->Reposiciona();
    });
}

void TFFonte::LocalizaFonte() {
    // With nothing loaded, or no rows, there is no record to relate, so the picker is not opened.
    if (!cdsFonte.active() || cdsFonte.isEmpty()) return;
    TFLFonte picker;
    // The picker's label shows the local code and its description, joined by " - ".
    picker.lblFONTE->setText(cdsFonte.fieldByName("FONCODIGO").asString() + " - " +
                             cdsFonte.fieldByName("FONCODIGODESC").asString());
    // Any result other than mrOk, cancel included, leaves the record untouched.
    if (MostraFormComFundo(picker) != TFLFonte::mrOk) return;
    const QString codigo = picker.CodigoEscolhido();
    // An empty code means the picker had no current record.
    if (codigo.isEmpty()) return;
    relacao_codigos::GravaCodigo(cdsFonte, "FONCODIGOTCE", codigo);
}

void TFFonte::btnOKClick() {
    // Salva reports its own failures, so only a successful save needs a message here.
    if (relacao_codigos::Salva(cdsFonte))
        dlg::show(QString::fromUtf8("Atenção"), QString::fromUtf8("Alteração Salva Com Sucesso!"),
                  dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner::application());
}

void TFFonte::reject() {
    // Voltar, Escape and the window's close button all reach this override. The discard runs
    // before the dialog actually closes.
    runDialogAction(*this, [this] { relacao_codigos::Descarta(cdsFonte); });
    QDialog::reject();
}

bool TFFonte::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == DBGrid1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        runDialogAction(*this, [this] { LocalizaFonte(); });
        // Returning true consumes F2 so the grid does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
