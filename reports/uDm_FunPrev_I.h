#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "reports/TdmAnexo.h"

// "FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA": the fund's budget
// execution over a fixed catalogue of revenue codes (credit columns) and of
// expense natures (debit columns), each with the amount of the period and the
// amount from the start of the exercise to the end of the period. The rows are
// computed one by one into two in-memory tables.
class TdmFunPrev_I : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"

    // CONTA, NOME, VALMES, VALACU: the revenue rows and the expense rows.
    platform::sql::ClientDataset qrRec, qrDes;
    Consulta SQLDataSet1{this, "SQLDataSet1"};  // scratch statement of qrAux
    Conjunto qrAux{this, "qrAux", SQLDataSet1};
    platform::report::Report relatorio;

    void imprime();

    // Appends to `DataSet` (qrRec or qrDes) the row of the code `Conta` ("TOTAL"
    // for a total): its indented title and the sums of the lines that `Filtro`
    // selects, from Data1 to Data2 and from the start of the exercise to Data2.
    void IncluirConta(const QString& Conta, const QString& Filtro, const QDate& Data1,
                      const QDate& Data2, platform::sql::ClientDataset& DataSet);

    // The indentation of a code's title: revenue codes "dddd.dd.dd", expense
    // natures "d.d.dd.dd"; the wider the code's trailing zeros, the less it is
    // indented.
    static QString RecuoReceita(const QString& conta);
    static QString RecuoDespesa(const QString& conta);

private:
    // The sum of the lines the filter selects on revenue or expense, with the
    // lower bound when `inicio` is valid.
    platform::sql::Money Soma(bool receita, const QString& filtro, const QDate& inicio,
                              const QDate& fim);
};
