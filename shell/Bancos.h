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
class TFRMBancos;
}

// The bank picker: every row of BANCOS in a grid, in bank order. Shown
// modally; on result 1 the caller reads "Banco" of the current record of
// cdsBancos by name, then frees the form. Result 2 when cancelled.
class TFRMBancos : public QDialog {
    Q_OBJECT
public:
    explicit TFRMBancos(QWidget* parent = nullptr);
    ~TFRMBancos() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Parts of the form, owned by it.
    QTableView* gridpesquisa;
    QFrame* Panel1;
    QPushButton* btnok;
    QPushButton* btncancel;

    platform::sql::Query sqlBancos;
    platform::sql::ClientDataset cdsBancos;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFRMBancos> ui_;
    std::unique_ptr<shell::GradePesquisa> DsBancos_;
};
