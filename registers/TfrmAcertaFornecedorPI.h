#pragma once

#include "registers/TfrmReferenciaEnvio.h"

class QLineEdit;

// "Acerta de Forncedores para o  SAGRES": the reference (REF, MM.yyyy) under
// which the export staged each supplier (SAGRES_FORNECEDOR).
class TfrmAcertaFornecedorPI : public TfrmReferenciaEnvio {
    Q_OBJECT
public:
    explicit TfrmAcertaFornecedorPI(QWidget* parent = nullptr);

    QLineEdit* edNome;
    QLineEdit* edCPF;
    QPushButton* BitAplicar;

    // Only the suppliers with a reference, by CPF/CNPJ and name as typed.
    void BitAplicarClick();
};
