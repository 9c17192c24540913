#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/sql/Query.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {
class GradePesquisa;
}

// "Cosulta ...": the search picker of the export-reference fix-ups. The caller
// sets the caption, `filtro` (the base SELECT) and `campo` (the condition
// before the search text, e.g. " where UPPER(A.PROGRAMA) LIKE "), shows it
// and, on OK, reads the chosen row by field name from `cds`. The grid shows
// every column the statement returns.
class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCosulta(QWidget* parent = nullptr);
    ~TfrmCosulta() override;

    QString filtro;
    QString campo;

    QLineEdit* ED;
    QPushButton* spPesquisar;
    QTableView* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btnVoltar;

    platform::sql::Query sql;
    platform::sql::ClientDataset cds;
    platform::sql::DataSource ds;

    // Reads the rows again: `filtro` alone, or with the condition `campo` on
    // the text of ED in capitals, bound as a parameter.
    void spPesquisarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<shell::GradePesquisa> grade_;
};

// Sizes the columns of a picker grid after their titles and field sizes and
// centres the grid in the form.
void DimensionarGrid(QTableView& grade, const platform::sql::ClientDataset& cds, QWidget& form);
