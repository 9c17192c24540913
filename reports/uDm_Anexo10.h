#pragma once

#include <QString>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "reports/TdmAnexo.h"

// "DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS" (Anexo I - Modelo 10 - RGF): per
// row, the personnel expenditure committed in each of the twelve months ending with the
// reference month and their total; page two the inactive staff and pensioners less the
// insured persons' contributions. The rows live in "LC101_ANX10.XML" of the data folder,
// rebuilt on every run; the amounts of the previous and the current exercise (VALOR1 to
// VALOR24) are computed in a working copy ("LC101_ANX10C.XML"), kept under the month's name
// ("LC101_DP04.XML" ...) after the preview of April, August or December, then deleted.
class Tdm_Anexo10 : public TdmAnexo {
public:
    explicit Tdm_Anexo10(QWidget* dono);

    QString COMBOMES;  // "01 - Janeiro" to "12 - Dezembro"
    QString nome;      // the entity's name
    QString Ano, AnoAnt;
    int exercicio = 0;

    platform::sql::ClientDataset cdsAnx10;
    platform::sql::ClientDataset cdsDP1, cdsDP2;  // the two pages' rows
    platform::sql::ClientDataset cdsXML;
    platform::sql::ClientDataset cdsAux;
    Consulta sqlAuxAnt{this, "sqlAuxAnt"};  // on the previous exercise's connection
    Conjunto cdsAuxAnt{this, "cdsAuxAnt", sqlAuxAnt};
    platform::report::Report relatorio1;

    void Prepara_impressao();
    void Calcula_Dados();
    void Totaliza();
    void TITMeses();
    // After the preview: the working copy kept under the month's name for 04, 08 and 12, and
    // deleted in every case.
    void relatorio1PreviewFormClose();

    static void Anexo10_Cria_Tabela(platform::sql::ClientDataset& cds, const QString& pasta);
    static void Anexo10_Conteudo_Despesa(platform::sql::ClientDataset& cds, const QString& pasta);
    static void Anexo10_Incluir_Despesa(platform::sql::ClientDataset& cds, const QString& ID,
                                        const QString& NOME, const QString& TITULO, int SEQ,
                                        const QString& FILTRO);

    // A chamber's name: its first three letters, a to z upper-cased, are "CAM" or "CÂM".
    static bool Camara(const QString& nome);
    // The reference month, from the first two characters of COMBOMES.
    int Mes() const;

private:
    QString Arquivo(const char* nome) const;
    void CarregaCopia(platform::sql::ClientDataset& cds,
                      std::function<bool(const platform::sql::ClientDataset&)> filtro);
};
