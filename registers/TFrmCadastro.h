#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/GradePesquisa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TEvCheckCPF;

namespace Ui {
class TFrmCadastro;
}

// Applies the pending changes of `registro` in the registers' transaction on
// dm->Conexao, `antes` run before and `depois` after them in that same
// transaction: all of it is committed, or on any failure none of it (rolled
// back) and the error goes to `explica` (by default the database-error
// translator). True when committed.
bool GravaNaTransacao(platform::sql::ClientDataset& registro,
                      const std::function<void()>& antes = {},
                      const std::function<void()>& depois = {},
                      const std::function<void(const platform::sql::Error&)>& explica = {});

// Runs `passos` in the registers' transaction on dm->Conexao: committed when
// they all went through; on any error rolled back, and the error goes to
// `explica` (by default the database-error translator). True when committed.
bool NaTransacao(const std::function<void()>& passos,
                 const std::function<void(const platform::sql::Error&)>& explica = {});

// Applies the pending changes of `registro` inside the caller's transaction;
// the first row that fails stops it and its error is thrown.
void AplicaOuFalha(platform::sql::ClientDataset& registro);

// A message with the program's caption and only an OK button.
void ShowMessage(const QString& texto);

// Runs a handler's step: an error that nothing else explains goes to the
// program's error handler, and the screen stays open.
template <class F>
void Protegido(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::handleException(e);
    }
}

// A field the register will not save empty: its control (focused when it is
// empty) and the label its message names.
struct CampoObrigatorio {
    QWidget* controle;
    QString rotulo;
};

// What one register declares over the shared register form.
struct DeclaracaoCadastro {
    // The record being shown or edited: a client dataset of the central data
    // module read through "... WHERE CODIGO =:CODIGO".
    platform::sql::ClientDataset* registro = nullptr;
    // The list's SELECT, without condition or order.
    QString selectLista;
    std::vector<shell::ColunaGrade> colunas;
    QString topicoAjuda;
    QString nadaSelecionado;  // Excluir with no record loaded; empty: nothing is said
    QString perguntaExcluir;  // Excluir's question; empty: it deletes without asking
    // Excluir asks before it looks for a loaded record (else after).
    bool perguntaAntes = false;
    QString cpfInvalido;  // the CPF edit's check-digit message
    // Without tabs the edit page sits above the list; without search the
    // search bar and the record count are left out, and the list's SELECT is
    // run as it is (navigation adds no order to it).
    bool comAbas = true;
    bool comPesquisa = true;
};

// The register form: an edit page over one record of a client dataset of the
// central data module and a list page with search, count, title sort and
// navigation. The form browses or edits; a record is saved or deleted in one
// transaction on dm->Conexao. A register derives from it, builds the controls
// of its edit page into `layCad`, and calls Declara.
class TFrmCadastro : public QDialog {
    Q_OBJECT
public:
    ~TFrmCadastro() override;

    // Parts of the form, owned by it.
    QPushButton* BitInsirir;
    QPushButton* BitAlterar;
    QPushButton* BitExcluir;
    QToolButton* spHelp;
    QPushButton* spFirst;
    QPushButton* spPrior;
    QPushButton* spNext;
    QPushButton* spLast;
    QPushButton* BitOk;
    QPushButton* BitCancelar;
    QPushButton* BitSair;
    QTabWidget* PagMan;
    QWidget* TabCad;
    QWidget* TabVis;
    QLabel* lblPes;
    QLineEdit* edPesquisar;
    QGroupBox* rdOpcao;
    QRadioButton* rdCodigo;
    QRadioButton* rdDescricao;
    QPushButton* BitPesquisar;
    QTableView* DBGrid1;
    QLabel* pnMsg;

    // The list: a read-only client dataset on dm->Conexao.
    platform::sql::Query sqlLista;
    platform::sql::ClientDataset cdsLista;
    platform::sql::DataSource dsLista;

    // Handlers of the pattern.
    void BitInsirirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BitOkClick();
    void BitCancelarClick();
    void BitSairClick();
    void BitPesquisarClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int coluna);
    void spFirstClick();
    void spPriorClick();
    void spNextClick();
    void spLastClick();
    void spHelpClick();

protected:
    explicit TFrmCadastro(QWidget* parent);

    // Called by the register once its controls exist. `campos` in the order Ok
    // checks them; `inicial` gets the focus on Inserir and Alterar; `cpf`
    // (optional) is checked on Enter, Down and Up.
    void Declara(DeclaracaoCadastro declaracao, std::vector<CampoObrigatorio> campos,
                 QWidget* inicial, QLineEdit* cpf = nullptr);

    // Ok and whatever saves from the screen call this first, so that what the
    // user typed but has not confirmed (by leaving the control) reaches the record.
    virtual void ConfirmaEdicao() {}
    // Reads the list again and shows its count.
    void ReabreLista();
    // Loads the row `codigo` into the record dataset.
    void CarregaRegistro(const QVariant& codigo);
    void ModoBrowse();
    void ModoEdit();

    QVBoxLayout* layCad;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Passo { Primeiro, Anterior, Proximo, Ultimo };
    void Navega(Passo passo);
    void AbreLista(const QString& condicao,
                   const std::vector<std::pair<QString, QVariant>>& params);
    void AbreListaCompleta();
    void ListaAberta();
    bool CpfValido();
    bool CampoVazio(QWidget* controle) const;
    // Applies the record dataset's pending changes in the register's
    // transaction; on any failure rolls back, explains the error and returns false.
    bool Grava();

    std::unique_ptr<Ui::TFrmCadastro> ui_;
    DeclaracaoCadastro decl_;
    std::vector<CampoObrigatorio> campos_;
    QWidget* inicial_ = nullptr;
    QLineEdit* cpf_ = nullptr;
    std::unique_ptr<TEvCheckCPF> EvCheckCPF1;
    std::unique_ptr<shell::GradePesquisa> grade_;
    bool mostrado_ = false;
};
