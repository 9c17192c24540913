#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-03 "BALANCETE DE METAS DE ARRECADAÇÃO": the collection goals of a
// bimester and of the year against what was collected, with a summary of the
// bimesters up to the chosen one and their accumulated difference.
class TdmAnexo_III : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;       // handed over, not read: the periods are the bimesters
    QString Vingrupo, Vincodigo;     // handed over, not read
    double Saldo = 0;                // not read
    platform::sql::Money Acumulado;  // running difference of the summary
    int FormTag = 0;                 // the bimester, 1 to 6

    Consulta sqlContas{this, "sqlContas",
                       "select prerec.codre, nomre, total as Previsto, "
                       "(vjaneiro+vfevereiro+vmarco+vabril+vmaio+vjunho+vjulho+vagosto+vsetembro+"
                       "voutubro+vnovembro+vdezembro) as MetaAno, (vjaneiro+vfevereiro) as Bim1, "
                       "(vmarco+vabril) as Bim2, (vmaio+vjunho) as Bim3, (vjulho+vagosto) as Bim4, "
                       "(vsetembro+voutubro) as Bim5, (vnovembro+vdezembro) as Bim6 from prerec "
                       "inner join rectab on rectab.codre = prerec.codre order by 1"};
    Conjunto qrContas{this, "qrContas", sqlContas};
    Consulta sqlReceitaNivel{this, "sqlReceitaNivel",
                             "select n1 codre, sum(mes) mes, sum(atual) atual from "
                             "receita_nivel(:inicio, :fim) group by n1, nome1 union select n2, "
                             "sum(mes), sum(atual) from receita_nivel(:inicio, :fim) group by "
                             "n2, nome2"};
    Consulta sqlResumo{this, "sqlResumo"};
    Conjunto qrResumo{this, "qrResumo", sqlResumo};
    platform::report::Report relatorio;

    void imprime();

    // First and last day of a bimester of the exercise (the first starts on 2 January).
    static std::pair<QDate, QDate> Bimestre(int bimestre);
};
