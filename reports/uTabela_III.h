#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/GridModel.h"

namespace Ui {
class TTabela_III;
}

// "TABELA 3 - PROCESSO LICITATÓRIO": the bidding processes of the exercise, typed by the
// user in a grid and kept in the side file "ORVIKLICITPROCESSO.XML" of the data folder, not
// in the database. OK saves the rows on screen to the side file; Imprimir prints the rows on
// screen, saved or not; Fechar leaves the side file as it was last saved.
class TTabela_III : public QDialog {
    Q_OBJECT

public:
    explicit TTabela_III(QWidget* parent = nullptr);
    ~TTabela_III() override;

    int Tag = 0;  // the reference month, 1 to 12

    platform::sql::ClientDataset cdsDados;
    platform::report::Report relatorio;

    // The side file's path.
    static QString ArquivoLateral();

    // Event handlers.
    void FormShow();
    void btnOKClick();
    void BtnImprimirClick() { Imprime(); }
    void Imprime();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void DefineCampos();
    void GravaArquivo();
    void Confirma();  // posts a pending edit of the grid

    std::unique_ptr<Ui::TTabela_III> ui;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    bool mostrada_ = false;
};
