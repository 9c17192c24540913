#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"

class QPushButton;
class QTableView;

namespace platform::sql {
class GridModel;
}
namespace shell {
class TCorLinhaGrade;
class TTitulosGrade;
}  // namespace shell
namespace Ui {
class TFSagreEntidade;
}

// "Relacionamento das Entidades Contábeis (ZENP - SAGRES)": the SAGRES unit
// code of each accounting entity (TABEMPRESA.CODAUDESP), typed in the grid and
// saved as soon as the row is left. The entity's locks are lifted while the
// code is written and put back in the same transaction.
class TFSagreEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);
    ~TFSagreEntidade() override;

    QTableView* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    platform::sql::Query sqlEntidade;
    platform::sql::ClientDataset cdsEntidade;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFSagreEntidade> ui_;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    std::unique_ptr<shell::TTitulosGrade> titulos_;
    std::unique_ptr<shell::TCorLinhaGrade> cores_;
    bool gravando_ = false;
    bool agendado_ = false;  // a save is queued after an edit of the grid
};
