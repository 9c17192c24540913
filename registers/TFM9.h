#pragma once

#include <QDialog>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "registers/GradeRelacao.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace Ui {
class TFM9;
}

// "Relacionamento das Tabelas": gives each local budget line the audit court's
// code the export sends for it. One tab per use, chosen by the main window:
// extra-budgetary revenue (RECDIS, EXTRA 'S'), extra-budgetary expense (DESDIS,
// EXTRA 'S') or deduction revenue (RECORC_DEDUCOES); two more tabs (budget
// revenue and the commitments of works) are reached by no entry. F2 picks the
// code from the court's list, the marking buttons choose the lines to export,
// "Filtrar" narrows the lines to one entity and "&Salvar" writes COD_TCE and
// EXP_TCE (COD_TCE only for deductions) in one transaction per tab.
class TFM9 : public QDialog {
    Q_OBJECT
public:
    explicit TFM9(QWidget* parent = nullptr);
    ~TFM9() override;

    // Parts of the form, owned by it.
    QLabel* pNome;
    QWidget* Panel1;
    QTabWidget* PAGE;
    QWidget* tReceita;
    QWidget* tDespesa;
    QWidget* tabDeducao;
    QWidget* tabOrcamentaria;
    QWidget* tConta;
    QComboBox* cboEnt;
    QPushButton* BitAplicar;
    QTableView* wwDBGrid1;
    QTableView* wwDBGrid2;
    QTableView* wwDBGrid3;
    QTableView* wwDBGrid4;
    QTableView* wwDBGrid5;
    QPushButton* BitMarcarREC;
    QPushButton* BitDesmarREC;
    QPushButton* BitMarcarDESP;
    QPushButton* BitDesmarDESP;
    QPushButton* BitMarcar;
    QPushButton* BitDesmar;
    QPushButton* BitClassificar;
    QLabel* lblCorrigido;
    QPushButton* btnImportar;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    // Extra-budgetary revenue, extra-budgetary expense and deduction lines.
    platform::sql::Query sqlRECDIS, sqlDESDIS, sqlDEDUS;
    platform::sql::ClientDataset QRRECDIS, QRDESDIS, QRDEDUS;
    // Budget revenue lines (the budget revenue tab).
    platform::sql::Query sqlRECORC;
    platform::sql::ClientDataset QRRECORC;
    // Commitments of works (the works tab).
    platform::sql::Query sqlEmpr;
    platform::sql::ClientDataset cdsEmpr;
    // The court's budget revenue codes, when their file exists.
    platform::sql::ClientDataset cdsXML_RECDIS;
    platform::sql::Query qrVerifica2;

    void BitAplicarClick();
    void BitMarcarRECClick() { Marca(QRRECDIS, "S"); }
    void BitDesmarRECClick() { Marca(QRRECDIS, "N"); }
    void BitMarcarDESPClick() { Marca(QRDESDIS, "S"); }
    void BitDesmarDESPClick() { Marca(QRDESDIS, "N"); }
    void BitMarcarClick() { Marca(QRRECORC, "S"); }
    void BitDesmarClick() { Marca(QRRECORC, "N"); }
    void BitClassificarClick();
    // Saves every visible tab's changes; true when none failed.
    bool btnOKClick();
    void btncancelarClick();
    // Reads the visible extra tab's lines again.
    void btnImportarClick();
    void reject() override;

    // Whether `aba` is the tab the screen shows.
    bool Visivel(const QWidget* aba) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct Relacao;

    void FormShow();
    void PreencheEntidades();
    // Opens a tab's lines with `filtro` ("" or the entity condition) in
    // its first-opening or filtered form.
    void AbreReceitaExtra(bool primeira);
    void AbreDespesaExtra(bool primeira);
    void AbreDeducoes(bool primeira);
    void AbreOrcamentaria(bool primeira);
    // The entity condition and its parameter of the current filter.
    QString Filtro(const char* tabela) const;
    void Reabre(platform::sql::ClientDataset& cds, const QString& sql);
    // The count of extra lines without a court code; when any, reopen and save.
    void ConfereSemCodigo(const QString& contagem);
    bool CarregaReceitas();
    void Marca(platform::sql::ClientDataset& cds, const char* valor);
    void Relaciona(const Relacao& r, platform::sql::ClientDataset& cds);
    void ConfereObra(platform::sql::ClientDataset& cds);

    std::unique_ptr<Ui::TFM9> ui_;
    std::vector<std::unique_ptr<grade_relacao::Grade>> grades_;
    // The entity chosen by "Filtrar": -1 none (first opening), 0 all.
    int entidade_ = -1;
};
