#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// TABELA XVII "TIPOS DE CRÉDITOS": per kind of budget credit (initial
// appropriation, supplementary, special and extraordinary credits) the initial
// and updated appropriation, what was committed, liquidated and paid, and the
// appropriation left, from January to the reference month, for every entity or
// for the entities of the filter.
class TdmAnexo_TC17 : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    int FormTag = 0;  // the reference month
    QString mes;      // its name
    // "" for every entity, or " and " + a condition on the alias "d" written by
    // the entity filter ("d.EMPRESA = 3", "(d.EMPRESA=1 OR d.EMPRESA=3)").
    QString FILTRO;

    Consulta sqlREL{this, "sqlREL"};
    Conjunto cdsREL{this, "cdsREL", sqlREL};
    platform::report::Report Relatorio;

    void imprime();

    // The statement of the month and filter.
    static QString Texto(int mes, const QString& filtro);
};
