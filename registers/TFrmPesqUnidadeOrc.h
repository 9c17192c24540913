#pragma once

#include "registers/TFrmPesquisaCadastro.h"

// "Pesquisa Unidade Orçamentária": picks a budget unit in use in the exercise
// (with allocations, on commitments, or on commitments still payable at the
// start of the year); the caller reads CODLO and NOME of the current row of Query1.
class TFrmPesqUnidadeOrc : public TFrmPesquisaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(QWidget* parent = nullptr);

    // The exercise's year, from the entity's settings (dm->qrCliente, left closed).
    static int AnoExercicio();
    // The units in use in exercise `ano`, by power, each select restricted by
    // `filtro` (" AND ..." over T.CODLO and T.NOME). `soCadastradas`: a payable whose
    // unit is missing from TABUNIDADE gives no row.
    static Consulta UnidadesEmUso(int ano, const QString& filtro, bool soCadastradas);

protected:
    Consulta MontaConsulta(Modo modo, const QString& texto) const override;
    void showEvent(QShowEvent* event) override;
};
