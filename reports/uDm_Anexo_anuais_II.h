#pragma once

#include <QDate>

#include "shell/uDm_Base.h"

// The query module of the yearly revenue sheet: every revenue entry of a period, deduction
// lines (9510) apart, with its dates (collected, entered, reversed), history, amounts
// (collected, annulled, FUNDEB deduction, health share, net), account, source of funds and
// entity.
class Tdm_Anexo_anuais_II : public shell::TdmBase {
public:
    Consulta sqlRECEITA{this, "sqlRECEITA"};
    Conjunto QRECEITA{this, "QRECEITA", sqlRECEITA};

    // Replaces the statement and opens it for the period, both days included.
    void GERAR_PLANILHA(const QDate& DataInicial, const QDate& DataFinal);
};
