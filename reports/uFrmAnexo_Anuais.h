#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "reports/uDm_Anexo_ANUAIS.h"

namespace Ui {
class TFRMANEXO_ANUAIS;
}

// "ANUAIS": the commitment, liquidation and payment events of a period (the exercise by
// default), of a kind of commitments and an economic category, written to a spreadsheet
// file the user names; the last name used is kept in ORVIKPARAM.INI (CAMINHO_ANUAIS).
class TFRMANEXO_ANUAIS : public QDialog {
    Q_OBJECT

public:
    explicit TFRMANEXO_ANUAIS(QWidget* parent = nullptr);
    ~TFRMANEXO_ANUAIS() override;

    int Tag = 0;  // 99: the whole exercise

    // The save dialog; returns the chosen name, "" when cancelled. Replaceable by tests.
    std::function<QString(QWidget*)> EscolheArquivo;

    // Event handlers.
    void FormShow();
    void FormClose();
    void btnAbrirClick();
    void BTNIMPRIMEClick();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFRMANEXO_ANUAIS> ui;
    std::unique_ptr<TdmAnexo_ANUAIS> _dmAnexoANUAIS;
};
