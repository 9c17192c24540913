#pragma once

#include <QString>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Money.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-47 (ANEXO XVIII) "DEMONSTRATIVO DOS RECURSOS VINCULADOS ÀS FUNÇÕES EDUCAÇÃO E
// SAÚDE POR FONTE DE RECURSOS": per earmarked source of funds, the transfers received and
// the expense committed, liquidated and paid in the period typed, health first, then
// education, each by kind of source. Three statements (two of health, one of education)
// are built from one table of blocks; their rows are folded into an in-memory table keyed
// by group, kind and name, so that the fund links mapped to one court source print as one
// line with their amounts summed.
class TdmAnexo_XVIII : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    int FormTag = 0;            // handed over, not read
    QString Mes;                // handed over, not read
    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy", the dates typed on the annex screen

    Consulta sqlAnexoXVIII{this, "sqlAnexoXVIII"};
    Conjunto qrAnexoXVIII{this, "qrAnexoXVIII", sqlAnexoXVIII};
    // The folded lines: GRUPO, IDGRUPO (1 health, 2 education), TIPO, ID, VINCODIGO_TCE,
    // VINCODIGONOME and the four amounts.
    platform::sql::ClientDataset cdsAuxAnexoXVIII;
    platform::report::Report relatorio;

    // Builds, runs and folds the three statements, then shows the preview.
    void imprime();

    struct Resultado {
        bool sucesso = true;
        QString mensagem;
    };
    // Folds every row of the open qrAnexoXVIII into the lines under the group.
    Resultado GravarRegistrosAnexoXVIII(const QString& Grupo);
    // Adds the current row as a line of the group, or adds its amounts to the line of the
    // same group, kind and name.
    Resultado IncluirRegistroAnexoXVIII(const QString& Grupo);

    // Statement 1 or 2 (health) or 3 (education) for the period, bounds "dd.mm.yyyy".
    static QString Instrucao(int numero, const QString& inicio, const QString& fim);

private:
    // The row being folded in; amounts below zero count as zero.
    struct Atual {
        QString tipo;
        int id = 0;
        QString tce, nome;
        platform::sql::Money receita, empenhado, liquidado, pago;
    } atual_;
    // Some line of the period holds an amount.
    bool ComMovimento();
};
