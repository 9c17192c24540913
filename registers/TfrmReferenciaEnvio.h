#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/GradePesquisa.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class TEvDateEdit;

namespace platform::sql {
class GridModel;
}

// What one export-reference grid screen declares: its texts, the statement it
// opens on show, its fields (in the grid's column order) and the column that
// holds the export reference.
struct DeclaracaoReferenciaEnvio {
    QString caption;
    QString titulo;
    QString consulta;
    std::vector<platform::sql::FieldDef> campos;
    std::vector<shell::ColunaGrade> colunas;
    QString campoReferencia;
    // The reference is a month of the exercise (MM.yyyy) chosen in a list;
    // otherwise a date typed in a date edit.
    bool referenciaMes = false;
    QString dica;  // second line of the framed hint
};

// The shared shape of the screens that move the export reference of many
// records at once: a title, a filter strip each screen fills, a grid whose
// reference column may be typed in, a reference control with "Alterar Todas",
// and "&Salvar" / "&Voltar". Edits stay in the dataset's change log until
// "&Salvar" writes them in one transaction; "&Voltar" discards them.
class TfrmReferenciaEnvio : public QDialog {
    Q_OBJECT
public:
    ~TfrmReferenciaEnvio() override;

    QLabel* lblTitulo;
    QHBoxLayout* faixaFiltro;  // the screen's own filter controls
    QTableView* DBGrid1;
    TEvDateEdit* EvDateEdit1 = nullptr;  // date screens
    QComboBox* cboAno = nullptr;         // month screens
    QPushButton* btnAlterarTodas;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    platform::sql::Query sqlConta;
    platform::sql::ClientDataset cdsConta;

    void AlterarTodasClick();
    void btnOKClick();
    void btncancelarClick();

protected:
    explicit TfrmReferenciaEnvio(DeclaracaoReferenciaEnvio declaracao, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Reads the rows of `sql` (parameters set by `parametros`).
    void Abre(const QString& sql,
              const std::function<void(platform::sql::ClientDataset&)>& parametros = {});
    // Shows only the rows `filtro` accepts (nullptr: every row).
    void Filtra(std::function<bool(const platform::sql::ClientDataset&)> filtro);
    // Runs a step of a button; an error goes to the program's handler.
    void Passo(const std::function<void()>& passo);
    // Called on show before the rows are read.
    virtual void Prepara() {}

private:
    DeclaracaoReferenciaEnvio decl_;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    std::unique_ptr<shell::TTitulosGrade> titulos_;
    std::unique_ptr<shell::TCorLinhaGrade> cores_;
    std::function<bool(const platform::sql::ClientDataset&)> filtro_;
};

// The twelve references of the exercise (MM.yyyy), the year read from the
// entity's settings (reopened), into a list with none chosen.
void PreencheReferencias(QComboBox& lista);

// Field definition shorthand for the declarations.
platform::sql::FieldDef CampoReferencia(const char* nome, platform::sql::FieldType tipo,
                                        int tamanho = 0);
