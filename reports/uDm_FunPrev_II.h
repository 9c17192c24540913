#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// "FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL": the fund's assets,
// liabilities and patrimonial variations as indented account trees of the
// family's journal (CONDIA) and chart (CONPLA), each account with its balance
// of the period and up to the end of the period on its side, the result rows
// of the accounts 391101 and 491101 and the sums.
class TdmFunPrev_II : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"

    // Running totals of the debit side (assets, asset variations) and of the
    // credit side (liabilities, liability variations), month and to date.
    platform::sql::Money ADebMes, ADebAcu, PCreMes, PCreAcu;

    // BALCO, TITCO, DEVMES, CREMES, DEVACU, CREACU of each list, ordered by BALCO.
    Consulta sqlAtivo{this, "sqlAtivo"};
    Conjunto qrAtivo{this, "qrAtivo", sqlAtivo};
    Consulta sqlPassivo{this, "sqlPassivo"};
    Conjunto qrPassivo{this, "qrPassivo", sqlPassivo};
    Consulta sqlVarAti{this, "sqlVarAti"};
    Conjunto qrVarAti{this, "qrVarAti", sqlVarAti};
    Consulta sqlVarPas{this, "sqlVarPas"};
    Conjunto qrVarPas{this, "qrVarPas", sqlVarPas};
    Consulta qrAux{this, "qrAux"};  // the journal's sums
    platform::report::Report relatorio;

    void imprime();

    // Fills the balances of every row of `DataSet` from the journal between
    // Inicio and Fim (and up to Fim), adds the top-level groups to the running
    // totals and appends the list's result and sum rows.
    void Calcula(platform::sql::ClientDataset& DataSet, const QDate& Inicio, const QDate& Fim);

    // The journal prefix an account sums: its code without trailing zeros,
    // keeping at least one character ("311100" gives "3111").
    static QString Prefixo(const QString& balco);

    // The statement of a list of account classes ("31", "33"...), by BALCO.
    static QString ListaContas(const QStringList& classes);

private:
    struct Saldo {
        platform::sql::Money deb, cre;
        platform::sql::Money d() const { return deb - cre; }
    };
    // Debits and credits of the accounts `condicao` selects (with :CONTA), in
    // the period or, with an invalid `inicio`, up to `fim`.
    Saldo Diario(const QString& condicao, const QString& conta, const QDate& inicio,
                 const QDate& fim);
    void Acrescenta(platform::sql::ClientDataset& ds, const QString& balco, const QString& titco,
                    platform::sql::Money devMes, platform::sql::Money creMes,
                    platform::sql::Money devAcu, platform::sql::Money creAcu);
    void ZeraTotais();
};
