#pragma once

#include <QDate>
#include <QString>

#include "shell/uDm_Base.h"

// The module of the yearly expense sheet's withholding marks: the revenue lines that receive
// amounts withheld from payments (extra-budget lines and the codes 1113.05 and 1112.04 with
// withholdings), each with its four marks INSS, PREV (RPPS), IRRF and ISSQN, at most one
// of them 'S'. A mark is written to RECDIS as soon as it is clicked.
class Tdm_Anexo_anuais_III : public shell::TdmBase {
public:
    Tdm_Anexo_anuais_III();

    Consulta SqlQ_FICHA_INSS{
        this, "SqlQ_FICHA_INSS",
        "SELECT DISTINCT RECDIS.PREV, RECDIS.INSS, recdis.issqn, recdis.irrf, "
        "RECDIS.FICHA,RECTAB.NOMRE FROM RECDIS INNER JOIN RECTAB ON RECDIS.CODRE=RECTAB.CODRE "
        "INNER JOIN DESCSUB ON DESCSUB.FICHA=RECDIS.FICHA WHERE RECDIS.EXTRA='S' or "
        "rectab.codre like '1113.05%' or rectab.codre like '1112.04%' ORDER BY RECDIS.FICHA"};
    Conjunto Q_FICHA_INSS{this, "Q_FICHA_INSS", SqlQ_FICHA_INSS};
    Consulta sqlGravaMarcas{this, "sqlGravaMarcas",
                            "UPDATE RECDIS SET INSS=:INSS, PREV=:PREV, IRRF=:IRRF, ISSQN=:ISSQN "
                            "WHERE FICHA=:FICHA"};
    Consulta sqlLeMarcas{this, "sqlLeMarcas",
                         "SELECT INSS, PREV, IRRF, ISSQN FROM RECDIS WHERE FICHA=:FICHA"};

    Consulta sqlSITUACAO{this, "sqlSITUACAO"};
    Conjunto QSITUACAO{this, "QSITUACAO", sqlSITUACAO};

    // Every event up to the end date of the commitments dated from the start date, 'EX'
    // commitments apart, with the withheld amounts of its sub-commitment split by the
    // lines' marks and the net payment; replaces the statement and opens it.
    void GERAR_PLANILHA(const QDate& DataInicial, const QDate& DataFinal);

    // The four marks of a line, in the order INSS, PREV, IRRF, ISSQN.
    struct Marcas {
        QString inss, prev, irrf, issqn;
        friend bool operator==(const Marcas&, const Marcas&) = default;
    };
    // The marks after a click on the column `coluna` ("INSS", "PREV", "IRRF", "ISSQN"): a
    // mark that was 'S' clears all four; otherwise it becomes the only 'S' (anything else,
    // none included, counts as unmarked). Another column leaves them as they are.
    static Marcas Clique(const Marcas& atuais, const QString& coluna);

    // A click on a column of the current line: its marks are written to RECDIS in one
    // transaction. When the write fails, nothing is kept, the line is read again from
    // RECDIS, MsgErro() holds the message to show and false is returned.
    bool Marca(const QString& coluna);

private:
    Marcas Atuais();
    void Mostra(const Marcas& marcas);
};
