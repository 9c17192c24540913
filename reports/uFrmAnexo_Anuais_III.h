#pragma once

#include <QDialog>
#include <QModelIndex>
#include <functional>
#include <memory>

#include "platform/sql/GridModel.h"
#include "reports/uDm_Anexo_anuais_III.h"

namespace Ui {
class TFRMANEXO_ANUAIS_III;
}

// "ANUAIS III", "Relação da Despesa": the withholding marks of the revenue lines, set by a
// click and stored at once, and the expense events of the commitments of a period (the
// exercise by default) with the withheld amounts split by those marks, written to a
// spreadsheet file the user names.
class TFRMANEXO_ANUAIS_III : public QDialog {
    Q_OBJECT

public:
    explicit TFRMANEXO_ANUAIS_III(QWidget* parent = nullptr);
    ~TFRMANEXO_ANUAIS_III() override;

    int Tag = 0;  // 99: the whole exercise

    // The save dialog; returns the chosen name, "" when cancelled. Replaceable by tests.
    std::function<QString(QWidget*)> EscolheArquivo;

    Tdm_Anexo_anuais_III* Modulo() const { return dm_Anexo_anuais_III.get(); }

    // Event handlers.
    void FormShow();
    void DBGrid1CellClick(const QModelIndex& celula);
    void EvFimExit();
    void btnAbrirClick();
    void RzBitBtn1Click();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::TFRMANEXO_ANUAIS_III> ui;
    std::unique_ptr<Tdm_Anexo_anuais_III> dm_Anexo_anuais_III;
    std::unique_ptr<platform::sql::GridModel> modelo_;
};
