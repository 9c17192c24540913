#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-18, the covering letter ("Ofício de Encaminhamento") with which
// the entity sends the month's reports to the audit court. One page without
// data: its dialog (TFrmAnexo_Oficio) fills the fields and prints it.
class Tdm_Anexo_Oficio : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QDate Inicio, Fim;
    int UltimoDia = 0;
    int a = 0;
    int tag = 0;            // the reference month
    QString oficio;         // the letter's number
    QString Memo1;          // the addressee
    QString cbMesRef;       // the month as the annex screen lists it, "03 - Março"
    QString MaskEdit1;      // the letter's date as typed, "dd/mm/yyyy"
    bool CheckBox1 = true;  // letterhead paper: no header of the court
    platform::report::Report relatorio;

    void imprime();
    void relatorioBeforePrint();
};
