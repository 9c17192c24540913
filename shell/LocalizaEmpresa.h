#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/GradePesquisa.h"

class QFrame;
class QPushButton;
class QTableView;

namespace Ui {
class TFrmPesquisaEmpresa;
}

// The entity picker: every row of TABEMPRESA in a grid. Shown modally (plainly
// or through MostraFormComFundo); on result 1 the caller reads EMPRESA, NOME and
// CODAUDESP of the current record of cdsLocEmpresa by name, then frees the form.
// Result 2 when the user went back (button, Esc or the close box).
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget* parent = nullptr);
    ~TFrmPesquisaEmpresa() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Parts of the form, owned by it.
    QFrame* Panel1;
    QPushButton* btnOk;
    QTableView* gridpesquisa;
    QPushButton* BitBtn1;

    // Query on dm->Conexao feeding the client dataset the grid shows.
    platform::sql::Query sqlLocEmpresa;
    platform::sql::ClientDataset cdsLocEmpresa;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmPesquisaEmpresa> ui_;
    std::unique_ptr<shell::GradePesquisa> dsLocEmpresa_;
};
