/*
 * Runs a folder picker. A tree over a QFileSystemModel shows only folders and drives. Its current
 * item writes its path, ending in a separator, into a status-bar label, and every button reads
 * that label back through Caminho as the current path. OK checks that the path exists and copies
 * it to DiretorioSelecionado, and Cancel clears it. New-folder and remove-folder act on the same
 * path. The buttons and the tree's change all run through runDialogAction.
 */
#include "shell/UOpenDiretorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>

#include "platform/dialogs/MessageBox.h"
#include "shell/UFundo.h"
#include "ui_UOpenDiretorio.h"

namespace {

namespace dlg = platform::dialogs;

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

void Mensagem(QWidget* dono, const QString& texto) {
    dlg::show(QCoreApplication::applicationName(), texto, dlg::Icon::None, dlg::Buttons::Ok, dono);
}

// An existing folder named by the current path.
bool PastaExiste(const QString& caminho) {
    // The empty path and a lone backslash never count, whatever QFileInfo would say of them.
    return !caminho.isEmpty() && caminho != "\\" && QFileInfo(caminho).isDir();
}

// A name for one new folder right under the current one: not blank, no path
// separator, not "." or "..".
bool NomeValido(const QString& nome) {
    // Blank, "." and ".." are judged on the trimmed name; separators and NUL are judged on the
    // name as typed. "  " and "a/b" are both refused.
    const QString n = nome.trimmed();
    return !n.isEmpty() && n != "." && n != ".." && !nome.contains('/') && !nome.contains('\\') &&
           !nome.contains(QChar(0));
}

}  // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmOpenDiretorio>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    RzStatusBar1 = ui_->RzStatusBar1;
    RzShellTree1 = ui_->RzShellTree1;
    Panel1 = ui_->Panel1;
    BitNovaPasta = ui_->BitNovaPasta;
    BitDeletePasta = ui_->BitDeletePasta;
    Panel2 = ui_->Panel2;
    Panel3 = ui_->Panel3;
    Panel4 = ui_->Panel4;
    Panel5 = ui_->Panel5;
    BitOk = ui_->BitOk;
    BitCancelar = ui_->BitCancelar;

    caminho_ = new QLabel(RzStatusBar1);
    caminho_->setObjectName("Panel");
    RzStatusBar1->addWidget(caminho_, 1);

    pastas_ = new QFileSystemModel(this);
    // No files, and no "." or ".." entries, appear in the tree.
    pastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Read-only, so the view cannot rename or move folders.
    pastas_->setReadOnly(true);
    pastas_->setRootPath(QDir::rootPath());
    RzShellTree1->setModel(pastas_);
    // Only column 0, the name, stays visible.
    for (int c = 1; c < pastas_->columnCount(); ++c) RzShellTree1->hideColumn(c);
    RzShellTree1->scrollTo(pastas_->index(QDir::homePath()));

    auto acao = [this](void (TfrmOpenDiretorio::*handler)()) {
        // Each slot runs its handler through runDialogAction with this dialog as the source. An
        // error then ends the dialog when it was shown by MostraFormComFundo.
        return [this, handler] { runDialogAction(*this, [this, handler] { (this->*handler)(); }); };
    };
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            acao(&TfrmOpenDiretorio::RzShellTree1Change));
    connect(BitOk, &QPushButton::clicked, this, acao(&TfrmOpenDiretorio::BitOkClick));
    connect(BitCancelar, &QPushButton::clicked, this, acao(&TfrmOpenDiretorio::BitCancelarClick));
    connect(BitNovaPasta, &QPushButton::clicked, this, acao(&TfrmOpenDiretorio::BitNovaPastaClick));
    connect(BitDeletePasta, &QPushButton::clicked, this,
            acao(&TfrmOpenDiretorio::BitDeletePastaClick));
}

TfrmOpenDiretorio::~TfrmOpenDiretorio() = default;

QString TfrmOpenDiretorio::Caminho() const { return caminho_->text(); }

void TfrmOpenDiretorio::AbreEm(const QString& pasta) {
    // Blank paths, paths that are not folders, and paths the model cannot index are ignored and
    // leave the current item unchanged.
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) return;
    // The path is made absolute and cleaned, so "C:/x/../y" becomes "C:/y".
    const QModelIndex i = pastas_->index(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath()));
    if (!i.isValid()) return;
    RzShellTree1->setCurrentIndex(i);
    RzShellTree1->scrollTo(i);
}

void TfrmOpenDiretorio::reject() { done(mrCancel); }

void TfrmOpenDiretorio::RzShellTree1Change() {
    const QModelIndex atual = RzShellTree1->currentIndex();
    QString caminho = atual.isValid() ? pastas_->filePath(atual) : QString();
    // "C:/Dados" gains QDir::separator() at its end; a drive root such as "C:/" already ends in a
    // separator and is kept as it is.
    if (!caminho.isEmpty() && !caminho.endsWith('/') && !caminho.endsWith('\\'))
        caminho += QDir::separator();
    caminho_->setText(caminho);
}

void TfrmOpenDiretorio::BitOkClick() {
    // The path is checked again, because the folder may have gone since it was selected.
    if (!PastaExiste(Caminho())) {
        Mensagem(this, kInvalido);
        return;
    }
    DiretorioSelecionado = Caminho();
    done(mrCancel);
}

void TfrmOpenDiretorio::BitCancelarClick() {
    DiretorioSelecionado.clear();
    done(mrCancel);
}

// The new folder goes right under the current one; the current path stays.
void TfrmOpenDiretorio::BitNovaPastaClick() {
    if (!PastaExiste(Caminho())) {
        Mensagem(this, kInvalido);
        return;
    }
    QInputDialog pergunta(this);
    pergunta.setObjectName("InputBox");
    pergunta.setInputMode(QInputDialog::TextInput);
    pergunta.setWindowTitle("Nova Pasta");
    pergunta.setLabelText("Digite o Nome:");
    pergunta.setTextValue("Nova Pasta");
    // A cancelled prompt answers with its default name.
    const QString nome =
        pergunta.exec() == QDialog::Accepted ? pergunta.textValue() : QStringLiteral("Nova Pasta");
    if (!NomeValido(nome)) {
        Mensagem(this,
                 "Nome de Pasta Inválido! Informe somente o nome da nova pasta, sem \"/\", "
                 "\"\\\" ou \"..\".");
        return;
    }
    // Caminho already ends in a separator, so appending gives the child path: "C:/Dados\" + "Nova
    // Pasta".
    const QString caminho = Caminho() + nome;
    if (QFileInfo(caminho).isDir()) {
        Mensagem(this, "Diretório Já Existe!");
    } else if (!QDir().mkpath(caminho)) {
        Mensagem(this, "Não foi possível criar o Diretório " + caminho + " !");
    }
    RzStatusBar1->repaint();
}

// Only an empty folder can be removed; a folder that holds anything stays, as
// the removal fails without a message.
void TfrmOpenDiretorio::BitDeletePastaClick() {
    if (!PastaExiste(Caminho())) {
        Mensagem(this, kInvalido);
        return;
    }
    QDir().rmdir(Caminho());
}
