#pragma once

#include <QString>

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// The lists of commitments carried over unpaid ("restos a pagar") as of the last
// day of the reference month. They share one statement, described by what sets
// each list apart, and two layouts: the consolidated lists by government function,
// entity and kind of resource, and the flat lists of the social-security fund.
struct ListaRestos {
    // Commitments carried over from earlier exercises (lines on accounts 3211...,
    // amounts summed per commitment, liquidation date whenever there is one);
    // otherwise those of the exercise (budget lines, liquidation date only beside
    // a processed amount).
    bool anteriores = false;
    // Three statements by function (10, 12, the others) grouped by entity and
    // kind of resource; otherwise the flat list of the fund entities (type 8).
    bool consolidada = true;
    // Payments and cancellations in the exercise instead of what is still to pay.
    bool pagosCancelados = false;
    // The fund link read from the commitment instead of its budget line.
    bool vinculoDoEmpenho = false;
};

// The statement of a list, with the end date as the parameter data_fim.
QString TextoRestos(const ListaRestos& lista);

// How a list prints: its annex label, the lines of its title, the head over the
// two amounts, the summary caption, the fields of the two amounts and the user's
// layout file ("" for none).
struct FolhaRestos {
    const char* anexo;
    const char* titulo[3];
    const char* valores;
    const char* total[2];
    const char* processado;
    const char* naoProcessado;
    const char* arquivo;
};

// Base of the modules of these lists: the month handed over by the annex screen
// and the chain from the statement to the report.
class TdmAnexoRestos : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    int FormTag = 0;  // the reference month
    QString mes;      // its name

    Consulta sqlREL{this, "sqlREL"};
    Conjunto cdsREL{this, "cdsREL", sqlREL};

    // The last day of the reference month of the exercise.
    QDate DataFim() const;

protected:
    // Prints one list on `relatorio`: the statement of `lista` up to the end of the
    // month, in the order of the consolidated lists' index, with the layout and
    // texts of `folha`; the labels of the layout get `sufixo` after their names.
    void Imprime(platform::report::Report& relatorio, const ListaRestos& lista,
                 const FolhaRestos& folha, const QString& sufixo = {});
};
