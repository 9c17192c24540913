#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/GradePesquisa.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

namespace Ui {
class TFrmPesquisaCadastro;
}

// A search picker of the registers: a search by code, by the beginning of
// the name or by words within it, and a grid of the rows found. Shown
// modally; on result 1 the caller reads the current row of Query1 by field
// name. "&OK" closes only when a row is current.
class TFrmPesquisaCadastro : public QDialog {
    Q_OBJECT
public:
    ~TFrmPesquisaCadastro() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    enum Modo { Codigo = 0, ComecaCom = 1, Contem = 2 };

    QGroupBox* RadioGroup1;
    QRadioButton* rdCodigo;
    QRadioButton* rdComeca;
    QRadioButton* rdContem;
    QLineEdit* MaskEdit1;
    QPushButton* BitBtn3;
    QTableView* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QStatusBar* StatusBar1;

    platform::sql::Query sqlQuery1;
    platform::sql::ClientDataset Query1;

    Modo modo() const;
    void BitBtn3Click();
    void BitBtn1Click();
    void reject() override;

    // A statement and the values of its parameters.
    struct Consulta {
        QString sql;
        std::vector<std::pair<QString, QVariant>> params;
    };

protected:
    TFrmPesquisaCadastro(QWidget* parent, const QString& titulo,
                         std::vector<shell::ColunaGrade> colunas);
    // The statement of a search in `modo` for `texto`.
    virtual Consulta MontaConsulta(Modo modo, const QString& texto) const = 0;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Posicao();

    std::unique_ptr<Ui::TFrmPesquisaCadastro> ui_;
    std::unique_ptr<shell::GradePesquisa> grade_;
    int observador_ = 0;
};
