#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "registers/GradeRelacao.h"

class QLabel;
class QPushButton;
class QTableView;

namespace Ui {
class TFrmRelacionarFonte;
}

// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": relates
// each fund link (VINCODIGO) to a source of funds of the audit court
// (VINCODIGO_TCE, the only column written). F2 picks the court's code from
// its sources-of-funds list; "&Salvar" writes the edits in one transaction;
// "&Voltar" discards them.
class TFrmRelacionarFonte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget* parent = nullptr);
    ~TFrmRelacionarFonte() override;

    // Parts of the form, owned by it.
    QLabel* PnTitulo;
    QTableView* DBGrid1;
    QLabel* lblTitulo2;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    platform::sql::Query sqlFonte;
    platform::sql::ClientDataset cdsFonte;
    // The court's sources of funds, when their file exists.
    platform::sql::ClientDataset cdsXML_FONTE;

    void btnOKClick();
    void btncancelarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FormShow();
    // Reads the court's list again when its file exists; false when it is missing.
    bool CarregaFontes();
    // The bottom panel: the description of the current row's court source.
    void MostraDescricao();
    void LocalizaFonte();
    // Whether the court code of visible record `linha` is empty or, with the
    // list present, not in it.
    bool SemFonte(int linha) const;
    grade_relacao::Cores CoresCelula(int linha, int coluna, QStyle::State estado) const;

    std::unique_ptr<Ui::TFrmRelacionarFonte> ui_;
    std::unique_ptr<grade_relacao::Grade> dsFonte_;
    bool temArquivo_ = false;
};
