#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class TFrmContrPrev;
}

// "Cadastro de Contribuição Previdenciaria Patronal e  Segurado": the month's
// employer (ORVIK_CPP) and insured (ORVIK_CPS) social-security contributions
// of one entity, four rows each (regime × payroll), typed in two grids over
// dm->cdsORVIK_CPP and dm->cdsORVIK_CPS. The rows of an entity are created for
// the whole year at once; every write runs in one transaction.
class TFrmContrPrev : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContrPrev(QWidget* parent = nullptr);
    ~TFrmContrPrev() override;

    // Parts of the form, owned by it.
    QComboBox* cboMesSAGRES;
    QLineEdit* edEmpresa;
    QPushButton* btnEntidade;
    QLabel* lblNome;
    QPushButton* btnFiltrar;
    QPushButton* btnDelete;
    QTableView* gdORVIK_CPP;
    QTableView* gdORVIK_CPS;
    QPushButton* btnOK;
    QPushButton* BitCancelar;
    QPushButton* btnSair;

    // Asks to create the entity's rows when either table has none for the
    // month; Yes creates the rows missing from either table, No changes nothing.
    void Verifica_Dados();
    // Creates, in one transaction, the entity's rows of the year that either
    // table lacks (month, regime and payroll), every amount 0. True when done.
    bool Insere_Dados();

    void btnFiltrarClick();
    void btnDeleteClick();
    void btnEntidadeClick();
    void edEmpresaExit();
    void btnOKClick();
    void BitCancelarClick();
    void btnSairClick();

    void reject() override;  // Esc: as "&Voltar"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Grades;
    // The entity code typed, when it is a whole number.
    std::optional<qlonglong> Empresa() const;
    // Looks the entity up; its name goes to lblNome. False when it does not exist.
    bool LeEntidade(qlonglong empresa);
    QString Mes() const;  // "01" to "12"
    void AbreTabelas(qlonglong empresa);
    void FechaTabelas();
    // The selection state (month and entity) or the editing state (grids, "&DELETAR").
    void Estado(bool edicao);
    void ConfirmaGrades();

    std::unique_ptr<Ui::TFrmContrPrev> ui_;
    std::unique_ptr<Grades> grades_;
    bool fechando_ = false;
    bool procurando_ = false;  // the entity picker is open
};
