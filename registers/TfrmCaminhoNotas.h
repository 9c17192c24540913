#pragma once

#include <QDialog>
#include <memory>

class QFileDialog;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmCaminhoNotas;
}

// The text editor with which the export screen opens the files it produced:
// key BLOCO_NOTAS of [ORVIK_2014] in the family configuration file ZENP.INI.
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);
    ~TfrmCaminhoNotas() override;

    QLineEdit* edCaminho;
    QPushButton* btnAbrir;
    QPushButton* btnOK;
    // Chooses the program; built by the form, run by btnAbrirClick.
    QFileDialog* RzSaveDialog1;

    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCaminhoNotas> ui_;
};
