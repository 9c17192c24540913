/*
 * Keeps one setting, the path of a program, in the [ORVIK_2014] section of the file that
 * shell::ArquivoZenpIni names. Each show reads the stored path into edCaminho. btnAbrir lets the
 * user pick a file with a save-style file dialog. btnOK writes whatever edCaminho holds back under
 * the same key and reports either success or the IniError message.
 */
#include "registers/TfrmCaminhoNotas.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Configuracao.h"
#include "ui_TfrmCaminhoNotas.h"

namespace {

const QString kSecao = QStringLiteral("ORVIK_2014");
const QString kChave = QStringLiteral("BLOCO_NOTAS");

// Builds a new IniFile from the current path for each read and each write; no IniFile object is
// kept between them.
platform::IniFile ZenpIni() { return platform::IniFile(shell::ArquivoZenpIni()); }

}  // namespace

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmCaminhoNotas>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    edCaminho = ui_->edCaminho;
    btnAbrir = ui_->btnAbrir;
    btnOK = ui_->btnOK;
    // A program on this system has no file-name extension to filter by, so
    // "Aplicativos" lists every file.
    RzSaveDialog1 = new QFileDialog(this, windowTitle());
    RzSaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    RzSaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // Save mode accepts a name that need not exist yet, and without the overwrite prompt an
    // existing program can be picked with no extra question.
    RzSaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    RzSaveDialog1->setNameFilter(QStringLiteral("Aplicativos (*)"));
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

TfrmCaminhoNotas::~TfrmCaminhoNotas() = default;

void TfrmCaminhoNotas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so text that was typed but not saved is replaced by the stored value the
    // next time the dialog opens.
    edCaminho->setText(ZenpIni().readString(kSecao, kChave));
}

void TfrmCaminhoNotas::btnAbrirClick() {
    if (RzSaveDialog1->exec() != QDialog::Accepted) return;
    const QStringList escolhidos = RzSaveDialog1->selectedFiles();
    // Separators are changed to the platform's own, for example backslashes on Windows.
    if (!escolhidos.isEmpty()) edCaminho->setText(QDir::toNativeSeparators(escolhidos.first()));
}

void TfrmCaminhoNotas::btnOKClick() {
    namespace dlg = platform::dialogs;
    try {
        // An empty edit is written too, as an empty value. The dialog stays open after either
        // message.
        ZenpIni().writeString(kSecao, kChave, edCaminho->text());
    } catch (const platform::IniError& e) {
        // Nothing was saved: say why, and no success.
        dlg::show("Erro", e.message(), dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner(this));
        return;
    }
    dlg::show("ORVIK", QString::fromUtf8("Parâmetro Salvo Com Sucesso!"), dlg::Icon::None,
              dlg::Buttons::Ok, dlg::Owner::application());
}
