#pragma once

#include "registers/TfrmReferenciaEnvio.h"

class QComboBox;

// "Acerta Conta Corrente para Exportar para o  SAGRES": the export reference
// (DT_INSERIR) of the bank accounts (DESCON), all of them or one entity's.
class TfrmContaCorrentePI : public TfrmReferenciaEnvio {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(QWidget* parent = nullptr);

    QComboBox* cboEnt;
    QPushButton* BitAplicar;

    void BitAplicarClick();

protected:
    void Prepara() override;
};
