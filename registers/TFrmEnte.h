#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class TFrmEnte;
}

// "Parâmetros de Configuração ...": the SAGRES code of the entity that
// transfers to the city hall and the extra-budgetary revenue and expense codes
// of those transfers, kept in ORVIKPARAM.INI of the data folder.
class TFrmEnte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget* parent = nullptr);
    ~TFrmEnte() override;

    QLineEdit* edEnte;
    QLineEdit* edReceita;
    QLineEdit* edDespesa;
    QCheckBox* chLicita;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmEnte> ui_;
};
