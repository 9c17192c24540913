#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/GradePesquisa.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class TFLocalizaEmpGrupo;
}

// The entity-group picker: every row of TABEMPGRUPO in a grid. Shown modally;
// on result 1 the caller reads GRUPO and DESCRICAO of the current record of
// cdsLocGrupo by name, then frees the form. Result 2 when cancelled.
class TFLocalizaEmpGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(QWidget* parent = nullptr);
    ~TFLocalizaEmpGrupo() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Query on dm->Conexao without text of its own: the client dataset sends
    // its command text through it.
    platform::sql::Query SQL_QUERY;
    platform::sql::ClientDataset cdsLocGrupo;

    // Parts of the form, owned by it.
    QTableView* gridpesquisa;
    QLabel* PnTitulo;
    QFrame* PnConf;
    QFrame* Panel3;
    QPushButton* btnok;
    QPushButton* btncancel;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFLocalizaEmpGrupo> ui_;
    std::unique_ptr<shell::GradePesquisa> dsLocGrupo_;
};
