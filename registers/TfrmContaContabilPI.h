#pragma once

#include "registers/TfrmReferenciaEnvio.h"

class QLineEdit;
class TEvDateEdit;

// "Acerta Elenco Contábil para Exportar para o  SAGRES": the export reference
// (DT_INSERIR) of the entities' chart of accounts (CONPLA_ZENP).
class TfrmContaContabilPI : public TfrmReferenciaEnvio {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(QWidget* parent = nullptr);

    QLineEdit* edConta;
    TEvDateEdit* EvDateFiltro;
    QPushButton* BitAplicar;
    QPushButton* BitCorrigir;

    void BitAplicarClick();
    void BitCorrigirClick();
};
