#pragma once

#include <QString>

#include "shell/uDm_Base.h"

// The data of the audit court's spreadsheet: one row per expense stage of a
// period (commitment 1, liquidation 2, payment discount 3, payment 4,
// annulment 5), by entity, commitment number, sub-number and stage.
class TdmPlanilhaExcel : public shell::TdmBase {
public:
    // The entity's settings, read once for the exercise year.
    Consulta sqlCliente{this, "sqlCliente", QStringLiteral("SELECT * FROM CADCLI")};
    Conjunto qrCliente{this, "qrCliente", sqlCliente};
    // The sheet's rows, read forward only as they arrive (the sheet is written in one
    // pass in the statement's order); its text is replaced before every run.
    Consulta sqlDESPESA{this, "sqlDESPESA"};

    // Builds the statement for the entity (a whole number, or empty for all of
    // them), the period's bounds (quoted "dd.mm.yyyy" literals) and the two
    // options, and opens sqlDESPESA. An entity that is not a whole number
    // raises std::invalid_argument.
    void preparaDadosPlanilha(const QString& empresa, const QString& dtIni, const QString& dtFim,
                              bool restos, bool somentePagamentos);

    // The statement alone, with the entity as the parameter :EMPRESA when one is given.
    static QString Comando(bool comEmpresa, const QString& dtIni, const QString& dtFim, bool restos,
                           bool somentePagamentos);
};
