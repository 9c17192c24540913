#pragma once

#include <QDialog>
#include <memory>

#include "reports/uDm_Extrato.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TEvDateEdit;

namespace Ui {
class TFrmextrato;
}

// "Extrato Bancário": the filter dialog of the bank statement. The user picks
// the period, one account (empty: every account) or the accounts of one bank
// (empty: every bank), the order and what to leave out, and prints as often as
// wanted. The dialog owns its report module for as long as it lives.
class TFrmextrato : public QDialog {
    Q_OBJECT

public:
    explicit TFrmextrato(QWidget* parent = nullptr);
    ~TFrmextrato() override;

    TEvDateEdit* DataInicial;
    TEvDateEdit* DataFinal;
    QLineEdit* editconta;
    QLineEdit* editbanco;
    QComboBox* chordem;
    QCheckBox* CHCAIXA;
    QCheckBox* checkdesconto;
    QCheckBox* chpage;

    Tdm_Extrato& Modulo() { return *dm_Extrato; }

    // Event handlers.
    void checkcontaClick();
    void checkbancoClick();
    void btnconsultaClick();
    void btnconsultabancosClick();
    void editcontaExit();
    void editbancoExit();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Escolhe(bool conta);

    std::unique_ptr<Ui::TFrmextrato> ui;
    std::unique_ptr<Tdm_Extrato> dm_Extrato;
    bool consultando_ = false;  // a picker or a question is open
};
