#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "reports/uDm_Anexo_XVII.h"

namespace Ui {
class TFrmAnexo_XVII;
}

// The dialog of ANEXO TC-17: whether to process registrations only or registrations and
// write-offs; "Imprimir" prints the annex for the period handed over and closes the dialog.
class TFrmAnexo_XVII : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAnexo_XVII(QWidget* parent = nullptr);
    ~TFrmAnexo_XVII() override;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"

    // 0 "Só Inscrição", 1 "Inscrição e Baixa".
    int ItemIndex() const;
    void SetItemIndex(int indice);

    // Event handlers.
    void BitImprimirClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFrmAnexo_XVII> ui;
    std::unique_ptr<TdmAnexo_XVII> _dmAnexoXVII;
};
