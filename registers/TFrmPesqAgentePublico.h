#pragma once

#include "registers/TFrmPesquisaCadastro.h"

// "Pesquisa de Agentes Políticos": picks a political agent; the caller reads
// CODIGO, CPF and NOME of the current row of Query1.
class TFrmPesqAgentePublico : public TFrmPesquisaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(QWidget* parent = nullptr);

protected:
    Consulta MontaConsulta(Modo modo, const QString& texto) const override;
};
