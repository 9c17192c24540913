#pragma once

#include <QString>

#include "platform/report/Report.h"
#include "reports/TdmAnexo.h"

// "EXTRATO DE CONTAS CORRENTES": the cash-book movement of a period for one
// bank account, the accounts of one bank or every account, account after
// account, with the balance before the period, the running balance, the
// account's totals and the grand total. The rows come from the database's
// procedure EXTRATO. The statement dialog sets the public fields and prints.
class Tdm_Extrato : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString CONTA = QStringLiteral("%");  // the account, or "%" for every account
    QString BANCO = QStringLiteral("%");  // the bank, or "%" for every bank
    QString chordem;                      // "Cheque" or "Valor"
    QString datainicial, datafinal;       // "dd/mm/yyyy"
    // The join appended after the procedure (the accounts' branch, AGENCIA).
    QString F = QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA ");
    QString FILTRA;  // "D" leaves the discount entries out
    bool CHCAIXA = false, checkdesconto = false, mudouconta = false, chpage = false;

    Consulta sqlMovimento{this, "sqlMovimento"};
    Conjunto cdsMovimento{this, "cdsMovimento", sqlMovimento};
    platform::report::Report RELATORIO;

    // Runs the statement and previews it; false, with the message in MsgErro,
    // when the period has no movement (nothing is shown then).
    bool IMPRIMIR();

    // The order letter handed to EXTRATO: the first letter of `chordem`.
    QString LetraOrdem() const { return chordem.left(1); }
};
