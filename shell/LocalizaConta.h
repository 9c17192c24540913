#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/GradePesquisa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace Ui {
class TFrmpesqconta;
}

// The bank-account picker: searches DESCON by account number, resource, bank,
// type, fund link and asset-account code. Shown modally; on result 1 the
// caller reads "conta" of the current record of cdsLocDescon by name, then
// frees the form. Result 2 when the user went back.
class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmpesqconta(QWidget* parent = nullptr);
    ~TFrmpesqconta() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // The account chosen the last time the picker was confirmed; the next
    // picker opens on it. Empty until then.
    static inline QString ContaSelecionada;

    // Parts of the form, owned by it.
    QLineEdit* EDITCONTA;
    QLineEdit* editRECUR;
    QLineEdit* editbanco;
    QLineEdit* edbalco;
    QListWidget* ENS;
    QGroupBox* GroupBox1;
    QLineEdit* edVingrupo;
    QLineEdit* edVinCodigo;
    QToolButton* btnconsultaPre;
    QLabel* LGRUPO;
    QLabel* LCODIGO;
    QPushButton* btnprocura;
    QTableView* gridpesquisa;
    QPushButton* btnOk;
    QPushButton* btnincluir;
    QPushButton* BitBtn1;

    platform::sql::Query sqlLocDescon;
    platform::sql::ClientDataset cdsLocDescon;

    // Runs the search with the criteria typed and ticked.
    void Procura();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void ArrumaColunas();
    void OrdenaPorColuna(int coluna);
    void SaiGrupo();
    void SaiCodigo();
    void ConfereVinculo(const QString& sql,
                        const std::vector<std::pair<QString, QString>>& parametros,
                        const QString& mensagem);
    void ConsultaVinculos();
    void Confirma();

    std::unique_ptr<Ui::TFrmpesqconta> ui_;
    std::unique_ptr<shell::GradePesquisa> DataSource1_;
    bool consultando_ = false;
};
