#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QFileSystemModel;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace Ui {
class TfrmOpenDiretorio;
}

// Folder chooser: a tree of the file system's folders, with buttons to create
// a folder under the current one and to remove the current (empty) folder.
// The caller shows it modally (as a rule through MostraFormComFundo), then
// reads DiretorioSelecionado whatever the result (both buttons close it as a
// cancel) and frees it:
//
//   TfrmOpenDiretorio escolha;
//   MostraFormComFundo(escolha);
//   if (!escolha.DiretorioSelecionado.isEmpty()) ...   // "/dados/sagres/"
class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget* parent = nullptr);
    ~TfrmOpenDiretorio() override;

    static constexpr int mrCancel = 2;

    // The chosen folder with its trailing separator; empty until "Selecionar"
    // accepted one.
    QString DiretorioSelecionado;

    // Parts of the form, owned by it.
    QStatusBar* RzStatusBar1;
    QTreeView* RzShellTree1;
    QFrame* Panel1;
    QPushButton* BitNovaPasta;
    QPushButton* BitDeletePasta;
    QFrame *Panel2, *Panel3, *Panel4, *Panel5;
    QPushButton* BitOk;
    QPushButton* BitCancelar;

    // The current path shown in the status bar: the folder chosen in the
    // tree, ending with a separator; empty before any choice.
    QString Caminho() const;
    // Opens the tree on `pasta` (an existing folder becomes the current one, scrolled into
    // view); a folder that does not exist leaves the tree as it is.
    void AbreEm(const QString& pasta);

    void reject() override;

    // Handlers.
    void RzShellTree1Change();
    void BitOkClick();
    void BitCancelarClick();
    void BitNovaPastaClick();
    void BitDeletePastaClick();

private:
    std::unique_ptr<Ui::TfrmOpenDiretorio> ui_;
    QFileSystemModel* pastas_;
    QLabel* caminho_;
};
