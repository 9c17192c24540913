#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "reports/uDm_Anexo_Oficio.h"

namespace Ui {
class TFrmAnexo_Oficio;
}

// "Ofício de Encaminhamento": the dialog of ANEXO TC-18. It collects the
// letter's number, date, addressee and the letterhead option and prints the
// letter as often as the user clicks "&Imprimir". The dialog owns its report
// module, which goes with it.
class TFrmAnexo_Oficio : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAnexo_Oficio(QWidget* parent = nullptr);
    ~TFrmAnexo_Oficio() override;

    int Tag = 0;  // the reference month, 0 when none was chosen

    Tdm_Anexo_Oficio* Modulo() const { return dm_Anexo_Oficio.get(); }

    // The month as the annex screen's list shows it: "03 - Março", "" for none.
    static QString TextoMes(int mes);

    // Event handlers.
    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFrmAnexo_Oficio> ui;
    std::unique_ptr<Tdm_Anexo_Oficio> dm_Anexo_Oficio;
};
