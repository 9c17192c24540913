#pragma once

#include <QDate>
#include <QString>

#include "reports/SituacaoEmpenhos.h"
#include "shell/uDm_Base.h"

// The query module of the yearly commitments sheet: every commitment, liquidation and
// payment event of a period, of a kind of commitments and an economic-category pattern,
// with its commitment's description, supplier, line, process, contract, cheque and bank
// account.
class TdmAnexo_ANUAIS : public shell::TdmBase {
public:
    TdmAnexo_ANUAIS();

    Consulta sqlSITUACAO{this, "sqlSITUACAO"};
    Conjunto QSITUACAO{this, "QSITUACAO", sqlSITUACAO};
    Consulta sqlLOOKUP{this, "sqlLOOKUP"};
    Conjunto LOOKUP{this, "LOOKUP", sqlLOOKUP};

    // Builds and opens both datasets. `Categoria` is the category mask's text
    // ("3.3.90.  .  "), `Tipo` the kind (SituacaoEmpenhos::Tipo, 3 for every kind).
    void preparaDadosPlanilha(const QString& Categoria, int Tipo, const QDate& DataInicial,
                              const QDate& DataFinal);

private:
    DescricaoEmpenhos descricao_;
};
