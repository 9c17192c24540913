#pragma once

#include <memory>

#include "platform/sql/DataLink.h"
#include "registers/TFrmCadastro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class TFrmTecnicoResponsavel;
}

// "Cadastro do Técnico Responsável pelo Envio": the accountants and accounting
// technicians of MALDO_RESPOSANVEL who prepare and send the text files, with
// the company they work for, one record at a time through dm->cdsRESPO. A
// technician can be deactivated.
class TFrmTecnicoResponsavel : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmTecnicoResponsavel(QWidget* parent = nullptr);
    ~TFrmTecnicoResponsavel() override;

    QLineEdit* DBEdit1;        // CODIGO
    QLineEdit* DBEdit9;        // CPF
    QLineEdit* DBEdit2;        // NOME
    QLineEdit* DBEdit3;        // CRC
    QLineEdit* DBEdit4;        // RAZAO
    QLineEdit* DBEdit7;        // CNPJ
    QLineEdit* DBEdit8;        // DDDFONE
    QLineEdit* DBEdit11;       // FONE
    QLineEdit* DBEdit12;       // CELULAR
    QLineEdit* DBEdit6;        // EMAIL
    QLineEdit* DBEdit13;       // ENDERECO
    QLineEdit* DBEdit14;       // NUMERO
    QLineEdit* DBEdit15;       // COMPLEMENTO
    QLineEdit* DBEdit16;       // BAIRRO
    QLineEdit* DBEdit10;       // MUNICIPIO
    QLineEdit* DBEdit5;        // ESTADO
    QLineEdit* DBEdit17;       // CEP
    QComboBox* RzDBComboBox1;  // TIPO
    QCheckBox* RzDBCheckBox1;  // ATIVO: "N" ticked, "S" cleared

    platform::sql::DataSource dsRESPO;

protected:
    void ConfirmaEdicao() override;

private:
    std::unique_ptr<Ui::TFrmTecnicoResponsavel> campos_;
};
