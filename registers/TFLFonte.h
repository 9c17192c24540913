#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "registers/GradeRelacao.h"

class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class TFLFonte;
}

// "SAGRES - Fonte de Recurso": the picker of a source of funds of the audit
// court for TFFonte. Shows the court's sources-of-funds list (writing the
// built-in one when its file is missing) and the number of rows; on result 1
// the caller reads CODIGO of the current record of cdsXML (CodigoEscolhido).
class TFLFonte : public QDialog {
    Q_OBJECT
public:
    explicit TFLFonte(QWidget* parent = nullptr);
    ~TFLFonte() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Parts of the form, owned by it.
    QLabel* lblFONTE;
    QTableView* DBGrid1;
    QLabel* StatusBar1;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    platform::sql::ClientDataset cdsXML;

    // CODIGO of the current record without its padding; empty when none.
    QString CodigoEscolhido() const;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TFLFonte> ui_;
    std::unique_ptr<grade_relacao::Grade> dsXML_;
};
