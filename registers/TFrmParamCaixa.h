#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/sql/Query.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class TFrmParamCaixa;
}

// "Configuração do Elenco Contábil para as Contas Caixa": the chart code used
// as the general cash account, CADCLI.MALDOCAIXA of the entity's settings row.
class TFrmParamCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamCaixa(QWidget* parent = nullptr);
    ~TFrmParamCaixa() override;

    QLineEdit* DBEdit1;  // MALDOCAIXA
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QPushButton* BitBtn1;  // Help

    platform::sql::Query sqlCadCli;
    platform::sql::ClientDataset cdsCadCli;
    platform::sql::DataSource dsCadCli;

    void btnOKClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmParamCaixa> ui_;
};
