#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Money.h"
#include "reports/TdmAnexo.h"

// ANEXO TC-01 "BALANCETE FINANCEIRO": receipts on the left, payments on the
// right, each side a list of titled rows with an amount in one of three
// indented columns (detail, sub-group, group) and a total under each side.
//
// The module has no print entry of its own: its dialog (TFrmAnexo_I) calls
// one of the two build methods, which fill the in-memory tables qrReceita and
// qrDespesa row by row, and then previews the report. Row i of both sides
// prints on the same line: the report walks qrLinhas, which pairs them.
class TdmAnexo_I : public TdmAnexo {
public:
    using TdmAnexo::TdmAnexo;

    QString DTAINICIO, DTAFIM;  // "dd.mm.yyyy"
    int FormTag = 0;            // the reference month, 0 for a typed period
    platform::sql::Money TotRec, TotDes;

    Consulta sqlQuery1{this, "sqlQuery1"};
    Conjunto Query1{this, "Query1", sqlQuery1};
    // The two sides: BALCO (the row's code, empty on title and blank rows),
    // NOME_CONTA and the columns VALOR1 (detail), VALOR2 (sub-group), VALOR3 (group).
    platform::sql::ClientDataset qrReceita, qrDespesa;
    // Row i of each side on one record: R... the receipts, D... the payments.
    platform::sql::ClientDataset qrLinhas;
    platform::report::Report relatorio;

    // Appends a row from the journal's sums of the accounts `Filtro` matches
    // (an SQL LIKE pattern, or several joined by "' or balco like '").
    void Incluir_Conta(const QString& Filtro, const QString& Codigo, const QString& Titulo,
                       const QDate& Inicio, const QDate& Fim,
                       platform::sql::ClientDataset& Atualiza);
    // Appends a row from the revenue, payments or cash-book sums selected by
    // the SQL condition `Filtro`, with the amount in column `coluna` ("1".."3").
    void Incluir_Conta2(const QString& Filtro, const QString& Codigo, const QString& coluna,
                        const QString& Titulo, const QDate& Inicio, const QDate& Fim,
                        platform::sql::ClientDataset& Atualiza);
    // The two "Empenhos a Pagar" rows of the reference month.
    void corrige_empenhos_a_pagar();
    // First variant: rows from the journal's financial accounts.
    void anexoI_financeiro_orcamentario();
    // Second ("F", by government function) and third (any other, by economic group) variants.
    void anexoI_financeiro_funcao_ou_grupo(const QString& TIPO);
    // Header and signatures.
    void relatorioBeforePrint();

    // The month the "Empenhos a Pagar" rows report on: the reference month, or
    // the month of a typed period that lies within one month; 0 for a period
    // over several months, which the first variant cannot report on.
    int MesReferencia() const;

    // After a build: pairs the sides, loads the user's layout file when there
    // is one, shows the preview (modal) and closes the tables.
    void Mostra();

    // The built-in layout: fresh for every build, with the column headings a
    // variant hides and the title it prints.
    void PreparaLayout(const QString& titulo, bool comColuna1);

private:
    void CriaTabela(platform::sql::ClientDataset& tabela);
    void Totais();
    platform::sql::Money SomaValor(platform::sql::ClientDataset& tabela, const char* campo,
                                   const QStringList& codigos = {});
    platform::sql::Money Soma(const QString& sql);
};
