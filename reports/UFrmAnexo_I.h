#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "reports/uDm_Anexo_I.h"

namespace Ui {
class TFrmAnexo_I;
}

// "Escolha o Tipo do Balancete": the dialog of ANEXO TC-01. The annex screen
// hands it the period and the reference month (the dialog's Tag) and shows it;
// each click on "Imprimir" builds the chosen variant afresh and previews it,
// as often as the user wants, until "Sair".
class TFrmAnexo_I : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAnexo_I(QWidget* parent = nullptr);
    ~TFrmAnexo_I() override;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"
    int Tag = 0;                // the reference month, 0 for a typed period

    // The report module, created when the dialog is first shown.
    TdmAnexo_I* Modulo() const { return _dmAnexoI.get(); }

    // Builds the variant with the module's method of the same name and previews it.
    void anexoI_financeiro_orcamentario();
    void anexoI_financeiro_funcao_ou_grupo(const QString& TIPO);

    // Event handlers.
    void btnprintClick();
    void FormShow();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFrmAnexo_I> ui;
    std::unique_ptr<TdmAnexo_I> _dmAnexoI;
};
