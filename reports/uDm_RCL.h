#pragma once

#include <QString>
#include <array>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Money.h"
#include "reports/TdmAnexo.h"

// The statement of net current revenue ("RECEITA CORRENTE LÍQUIDA", "- Modelo 3 -") of the
// fiscal-responsibility law: fifteen fixed rows and, per row, the fourteen months that end
// with the last month of the reference bimester (the exercise's months, then the previous
// exercise's), with the total of the last twelve and of the twelve before the previous
// bimester. Amounts come from the revenue postings plus the adjustments users keep per row
// and month in a side file of each exercise ("LC101_Anexo3_<year>.xml" in the data folder).
// The report opens the previous exercise's database itself, so that its figures never depend
// on what ran before; without it, the previous exercise's months hold the adjustments alone
// and `AvisoAnterior` says why.
class Tdm_RCL : public TdmAnexo {
public:
    explicit Tdm_RCL(QWidget* dono);

    QString MesRef;         // first character (and first two, trimmed): the bimester 1 to 6
    QString Exercicio;      // the exercise year
    bool Entidade = false;  // an entity of type "2": adjustments only
    // After a run: why the previous exercise's postings were not read, for the user; empty
    // when they were, or when the entity reads none.
    QString AvisoAnterior;

    platform::sql::ClientDataset cdsImp;     // the report's rows
    platform::sql::ClientDataset cdsDig;     // the exercise's side file
    platform::sql::ClientDataset cdsDigAnt;  // the previous exercise's side file
    platform::sql::ClientDataset cdsXML;     // side-file upkeep
    Consulta sqlAnt{this, "sqlAnt"};         // on the previous exercise's connection
    Conjunto cdsAnt{this, "cdsAnt", sqlAnt};
    platform::report::Report relatorio4;

    // Fills the rows and the header labels.
    void Prepara_impressao();
    // Defines the rows, refreshes both side files and fills the valued rows.
    void ReceitaLiquida();
    // One row's fourteen columns from the query `prefixo` + month, value column `campo`.
    void Valores(const QString& id, const QString& prefixo, const QString& campo);
    // The FUNDEF rule on row 00110.
    void LIQUIDO();
    // Row `id`: the sum of the rows from `De` to `Ate`, or for 00300 `De` minus `Ate`.
    void TOTALIZA(const QString& id, const QString& De, const QString& Ate);

    // The side file of `ano` in `pasta`: created when missing, its fifteen rows' descriptive
    // columns written again; the month columns (the users' adjustments) are kept.
    static void Anexo3_Cria_Tabela(platform::sql::ClientDataset& cds, const QString& pasta,
                                   const QString& ano);
    static void Anexo3_Conteudo(platform::sql::ClientDataset& cds, const QString& pasta,
                                const QString& ano);
    static void Anexo3_Incluir(platform::sql::ClientDataset& cds, const QString& RECEITA,
                               const QString& NOME, const QString& TIPO, const QString& TITULO,
                               const QString& ID, const QString& FILTRO);
    static QString ArquivoLateral(const QString& ano);

    // The last month of the reference bimester, 2 to 12.
    int UltimoMes() const;
    // Column k's field names: M / MES for 0, M1 / MES1 ... M13 / MES13.
    static QString CampoMes(int k);
    static QString CampoValor(int k);
    // The month's name in the module's table ("Marco" without cedilla).
    static QString NomeMes(int m);

private:
    bool Anterior() const;  // previous-exercise postings count
    platform::sql::Money Soma(platform::sql::ClientDataset& cds, const QString& sql,
                              const QString& campo);
};
