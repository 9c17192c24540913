#pragma once

#include <memory>

#include "platform/sql/DataLink.h"
#include "registers/TFrmCadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TEvDBDateEdit;

namespace Ui {
class TFrmAgPolitico;
}

// "Cadastro de Agente Político": the political agents of MALDO_AGENTEPOLITICO,
// one record at a time through dm->cdsAGENTE. An agent's registration date
// decides the month the export sends the agent.
class TFrmAgPolitico : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* parent = nullptr);
    ~TFrmAgPolitico() override;

    QLineEdit* DBEdit1;            // CODIGO
    QLineEdit* DBEdit2;            // NOME
    QLineEdit* DBEdit3;            // RG
    QLineEdit* DBEdit4;            // ORGAO
    QLineEdit* DBEdit5;            // UF
    QLineEdit* DBEdit6;            // EMAIL
    QLineEdit* DBEdit9;            // CPF
    QLineEdit* DBEdit10;           // MUNICIPIO
    QComboBox* RzDBComboBox1;      // TIPO
    TEvDBDateEdit* EvDBDateEdit1;  // DATA

    platform::sql::DataSource dsAGENTE;

private:
    std::unique_ptr<Ui::TFrmAgPolitico> campos_;
};
