#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "registers/GradeRelacao.h"

class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class TFFonte;
}

// "(ZENP - SAGRES) Fonte de Recurso": relates the family's sources of funds
// (FONCODIGO) to the audit court's (FONCODIGOTCE). F2 picks the court's code
// with TFLFonte; "&OK" writes the edits in one transaction; "&Voltar" closes
// the form, discarding them.
class TFFonte : public QDialog {
    Q_OBJECT
public:
    explicit TFFonte(QWidget* parent = nullptr);
    ~TFFonte() override;

    // Parts of the form, owned by it.
    QTableView* DBGrid1;
    QLabel* lblTitulo2;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    platform::sql::Query sqlFonte;
    platform::sql::ClientDataset cdsFonte;

    void btnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void LocalizaFonte();

    std::unique_ptr<Ui::TFFonte> ui_;
    std::unique_ptr<grade_relacao::Grade> dsFonte_;
};
