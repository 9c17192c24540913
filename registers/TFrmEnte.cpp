/*
 * Each time the form is shown it reads four settings from one section of the module's parameter
 * INI file into the form, and OK writes them back to the same keys. The check box is stored as the
 * text "1" or "0". A write that throws ends the save with an error message in place of the success
 * message.
 */
#include "registers/TFrmEnte.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Configuracao.h"
#include "ui_TFrmEnte.h"

namespace {

// Reading and writing both use this one section, so changing it moves where the form looks for all
// four keys.
const QString kSecao = QStringLiteral("ORVIK_2014");

// Each call opens the file anew, so each show rereads it and picks up changes made outside this
// form.
platform::IniFile Parametros() { return platform::IniFile(shell::ArquivoParametrosModulo()); }

}  // namespace

TFrmEnte::TFrmEnte(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TFrmEnte>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    edEnte = ui_->edEnte;
    edReceita = ui_->edReceita;
    edDespesa = ui_->edDespesa;
    chLicita = ui_->chLicita;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmEnte::~TFrmEnte() = default;

// Values are reloaded on every show, so edits left unsaved by "cancelar" are gone the next time
// the form opens.
void TFrmEnte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const platform::IniFile ini = Parametros();
    edEnte->setText(ini.readString(kSecao, "ENTE_TRANS"));
    edReceita->setText(ini.readString(kSecao, "CAM_REC_EXTRA"));
    edDespesa->setText(ini.readString(kSecao, "CAM_DEP_EXTRA"));
    // Only the exact text "1" checks the box; any other stored text leaves it unchecked.
    chLicita->setChecked(ini.readString(kSecao, "LICITACAO") == "1");
}

void TFrmEnte::btnOKClick() {
    namespace dlg = platform::dialogs;
    try {
        platform::IniFile ini = Parametros();
        ini.writeString(kSecao, "ENTE_TRANS", edEnte->text());
        ini.writeString(kSecao, "CAM_REC_EXTRA", edReceita->text());
        ini.writeString(kSecao, "CAM_DEP_EXTRA", edDespesa->text());
        ini.writeString(kSecao, "LICITACAO", chLicita->isChecked() ? "1" : "0");
    } catch (const std::exception& e) {
        // Not saved (or only in part): say why, and no success.
        dlg::show("Erro", QString::fromUtf8(e.what()), dlg::Icon::Error, dlg::Buttons::Ok,
                  dlg::Owner(this));
        return;
    }
    // Reached only when all four writes returned without throwing.
    dlg::show(QString::fromUtf8("ATENÇÃO"), QString::fromUtf8("Parâmetro Salvo Com Sucesso!"),
              dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner(this));
}
