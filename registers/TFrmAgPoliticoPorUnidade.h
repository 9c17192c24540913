#pragma once

#include <memory>

#include "platform/sql/DataLink.h"
#include "registers/TFrmCadastro.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TEvDBDateEdit;

namespace Ui {
class TFrmAgPoliticoPorUnidade;
}
namespace shell {
class Tdm;
}

// What tells the managers register from the expense-authorizers register.
struct CargoPorUnidade {
    const char* tabela;                                  // MALDO_GESTOR or MALDO_ORDENADOR
    const char* alias;                                   // of the table in the list's SELECT
    platform::sql::ClientDataset shell::Tdm::*registro;  // the record dataset of dm
    const char* titulo;
    const char* painel;
    const char* lista;
    const char* aviso;
    const char* botaoTodas;
    const char* perguntaTodas;
    const char* sucessoTodas;
    const char* perguntaExcluirTodos;
    const char* topicoAjuda;
};

// A register that keeps, per budget unit and period, which political agent
// holds a charge over the unit (manager or expense authorizer). The edit panel
// sits above the list; there is no search. The agent and the unit are typed
// (and looked up when the edit is left) or picked; one agent can be given
// every unit in use at once, and the whole list can be deleted.
class TFrmAgPoliticoPorUnidade : public TFrmCadastro {
    Q_OBJECT
public:
    ~TFrmAgPoliticoPorUnidade() override;

    QLineEdit* DBEdit1;            // CODIGO_AG
    QLineEdit* DBEdit2;            // UNIDADE
    QLabel* DBText1;               // CPF
    QLabel* DBText2;               // NOME
    QLabel* DBText3;               // NOME_UNIDADE
    TEvDBDateEdit* EvDBDateEdit1;  // DTINI
    TEvDBDateEdit* EvDBDateEdit2;  // DTFIM
    QPushButton* btnPasta;
    QPushButton* btnPasta1;
    QPushButton* btnPasta2;
    QPushButton* BitExcluirTodos;

    platform::sql::DataSource dsRegistro;

    void BitExcluirTodosClick();
    void btnPastaClick();
    void btnPasta1Click();
    void btnPasta2Click();
    void DBEdit1Exit();
    void DBEdit2Exit();

protected:
    TFrmAgPoliticoPorUnidade(QWidget* parent, const CargoPorUnidade& cargo);

    void ConfirmaEdicao() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Sets fields of the record being edited and shows them in their controls.
    void Define(const std::vector<std::pair<const char*, platform::sql::Value>>& valores);
    bool Editando() const;

    const CargoPorUnidade& cargo_;
    std::unique_ptr<Ui::TFrmAgPoliticoPorUnidade> campos_;
};

// "Cadastro de Gestores por Unidade Orçamentária ": the managers of MALDO_GESTOR.
class TFrmAgPoliticoGestorUnidade : public TFrmAgPoliticoPorUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget* parent = nullptr);
};

// "Cadastro de Ordenador de Despesa": the expense authorizers of MALDO_ORDENADOR.
class TFrmAgPoliticoOrdenador : public TFrmAgPoliticoPorUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget* parent = nullptr);
};
