#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "reports/uDm_Anexo_anuais_II.h"

namespace Ui {
class TFRMANEXO_ANUAIS_II;
}

// "ANUAIS II", "Relação da Receita": the revenue entries of a period (the exercise by
// default) written to a spreadsheet file the user names.
class TFRMANEXO_ANUAIS_II : public QDialog {
    Q_OBJECT

public:
    explicit TFRMANEXO_ANUAIS_II(QWidget* parent = nullptr);
    ~TFRMANEXO_ANUAIS_II() override;

    int Tag = 0;  // 99: the whole exercise

    // The save dialog; returns the chosen name, "" when cancelled. Replaceable by tests.
    std::function<QString(QWidget*)> EscolheArquivo;

    // Event handlers.
    void FormShow();
    void EvFimExit();
    void btnAbrirClick();
    void RzBitBtn1Click();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::TFRMANEXO_ANUAIS_II> ui;
    std::unique_ptr<Tdm_Anexo_anuais_II> dm_Anexo_anuais_II;
};
