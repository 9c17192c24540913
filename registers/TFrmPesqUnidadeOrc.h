#pragma once

#include "registers/TFrmPesquisaCadastro.h"

// "Pesquisa Unidade Orçamentária": picks a budget unit in use in the exercise
// (with allocations, on commitments, or on commitments still payable at the
// start of the year); the caller reads CODLO and NOME of the current row of Query1.
class TFrmPesqUnidadeOrc : public TFrmPesquisaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(QWidget* parent = nullptr);

protected:
    Consulta MontaConsulta(Modo modo, const QString& texto) const override;
    void showEvent(QShowEvent* event) override;
};
