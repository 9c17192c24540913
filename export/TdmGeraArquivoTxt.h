#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <functional>

#include "components/EChkCNPJ.h"
#include "components/EChkCPF.h"
#include "export/EscritorSagres.h"
#include "export/TravaEtapa.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "shell/uDm_Base.h"

class QLabel;
class QWidget;

// The choices of the export screen for one run.
struct TCamposValidacao {
    int MesSagresIndex = -1;           // index of the chosen reference item, -1 when none
    QString MesSagres;                 // text of the reference combo, e.g. "03 - Março"
    QString Empresa;                   // entity code as typed (TABEMPRESA.EMPRESA)
    QString Unidade;                   // SAGRES unit code as typed (TABEMPRESA.CODAUDESP)
    bool CheckEmpresaAtivado = false;  // "Exportar Somente Dados da Prefeitura"
    bool CheckInicialAtivado = false;  // "Não Exportar Arquivos Iniciais"
    bool CheckElencoAtivado = false;   // "Exportar Elenco Contábil"
};

// Data module of the SAGRES text-file export. The export screen creates one, fills the run
// fields below, runs its checks and calls the writers one after another, reading STATUS_TXT
// after each. Every writer is a declaration run by the writer frame (Escreve). Its queries
// are bound to dm->Conexao by the base module.
class TdmGeraArquivoTxt : public shell::TdmBase {
    friend class sagres::Escrita;

public:
    TdmGeraArquivoTxt();
    ~TdmGeraArquivoTxt() override;

    // ---- Run state, filled by the screen, its driver and its checks
    QDate DtIni;           // first day of the period (2 January for January)
    QDate DtFim;           // last day of the period (31 December for reference "13")
    QString TIPOENTIDADE;  // TABEMPRESA.TIPO of the chosen entity, trimmed
    QString sDtIni;        // period start as a quoted literal, '01.MM.yyyy' ('31.12.yyyy' for 13)
    QString sDtFim;        // period end, same form
    TCamposValidacao camposValidacao;
    QString vMES;                   // reference month, two digits
    QString ANO;                    // exercise year (CADCLI.MEXER) read when the run starts
    QString PREFIXO;                // unit code padded to 6 + MM + yyyy (or "13" + yyyy)
    QString CaminhoTXT;             // export folder (with its final separator) + PREFIXO
    QString STATUS_TXT;             // outcome of the last writer: "1", "0" or "3"
    QString STATUS_TXT_FORNECEDOR;  // outcome of the suppliers' staging and file
    QString zeros = QStringLiteral("000000");  // the record delimiter
    QString Mexer;                             // exercise year, four digits
    bool ARQUIVOEXPORTAR = false;              // some writer of the run found rows
    bool ComErro = false;                      // an error row was added during the run
    bool Parar = false;                        // the user asked to cancel
    // Payment IDs the carried-over payment items file wrote in this run; the carried-over
    // withholdings file refers to them. Emptied when a run starts and when that file starts.
    QSet<qlonglong> IdsPagamentosRestos;
    // The export screen's error log, where the writer frame reports the problems any file can
    // meet (an amount or a character the file cannot carry) also for the writers whose
    // argument list brings no log. Null without the screen.
    platform::sql::ClientDataset* LogErros = nullptr;
    // Told of every record the writer frame writes (file name, records so far); empty unless
    // someone watches the run's progress, as the interruption tests do.
    std::function<void(const QString& arquivo, int linhas)> aoGravarRegistro;
    // Seconds a step the runs of the database take in turn waits for the run of another
    // workstation that holds it before it gives up.
    int EsperaVez = 30;
    // Told while a step of the run waits for another workstation's run, with the text that says
    // so; then once more with an empty text when the wait is over. Empty without the screen.
    std::function<void(const QString& aviso)> aoEsperarVez;
    // The attachment the run holds its steps on; opened by the first step that needs it and
    // closed when the run ends.
    platform::sql::Connection ConexaoVez;

    // ---- Datasets the writers share
    Consulta SQLDataSet1{this, "SQLDataSet1"};     // provider query of cdsAux and cdsValida
    Conjunto cdsAux{this, "cdsAux", SQLDataSet1};  // every writer runs its main query here
    Conjunto cdsValida{this, "cdsValida", SQLDataSet1};
    Consulta sqlAux2{this, "sqlAux2"};
    Conjunto cdsAux2{this, "cdsAux2", sqlAux2};  // second scratch query, updates by key
    platform::sql::ClientDataset cdsElemXML;     // audit-court expense elements
    platform::sql::ClientDataset cdsXML_FONTE;   // audit-court sources of funds
    platform::sql::ClientDataset cdsXML_DESDIS;  // extra-budgetary expense codes
    platform::sql::ClientDataset cdsSUB;         // expense sub-elements
    TEvCheckCPF EvCheckCPF1;
    TEvCheckCNPJ EvCheckCNPJ1;
    // The staged suppliers of every reference, updated by key.
    Consulta sqlFORNECEDOR{this, "sqlFORNECEDOR", "SELECT * FROM SAGRES_FORNECEDOR"};
    Conjunto cdsFORNECEDOR{this, "cdsFORNECEDOR", sqlFORNECEDOR};

    // ---- Messages and error rows
    // Empties FMsgAux and the base module's message and focus texts (LimparMsgs).
    void LimparMensagens();
    // The extra message: the hint a check leaves for the screen's second answer, or the
    // result of the on-demand budget-unit check.
    const QString& MsgAux() const { return FMsgAux; }
    void SetMsgAux(const QString& texto) { FMsgAux = texto; }
    // `Texto` when it holds a character above the blank, otherwise "VÁZIO".
    static QString IdOuVazio(const QString& Texto);
    // Appends an error row (STATUS "E") unless the log already has one with the same TIPO and
    // ID, letter case ignored; a new row sets ComErro. Texts longer than their log field are
    // cut to it, for the search as for the row.
    void AdicionaErro(platform::sql::ClientDataset& DataSet, int Seq, const QString& Tipo,
                      const QString& Id, const QString& Erro, const QString& Solucao);

    // ---- Commitment-number format
    // The entity's commitment-number format for the run (CADCLI.FORMATO_EMP, "P" when null):
    // the cheque-payment check sets it before any writer runs, and every writer of commitment
    // numbers reads it here, so that all the files of a run number a commitment alike.
    const QString& FormatoEmpenho() const { return TipoNEMPG; }
    void DefineFormatoEmpenho(const QString& formato) { TipoNEMPG = formato; }

    // ---- Entity filter and period
    // The entity filter of the run, in its two forms: the chosen entity alone when the
    // entity's type is neither "1" nor "8" or "Exportar Somente Dados da Prefeitura" is
    // checked; otherwise every entity whose CODAUDESP is the unit code, plus rows without
    // entity. The entity and unit codes must be whole numbers; they reach SQL only as
    // numbers. A unit code that no entity has is an error (nothing could be exported).
    void DefineFiltroEmpresa();
    const QString& FiltroEmpresaIn() const { return FILTRO_EMPRESA_IN; }
    // FILTRO_EMPRESA with every "TABEMPRESA" replaced by the alias of the writer's table that
    // holds the entity column ("D" for DESDIS D tests D.EMPRESA).
    QString FiltroEmpresa(const QString& alias) const;
    // FILTRO_EMPRESA with "TABEMPRESA.EMPRESA" replaced by a column of another name (A.UG).
    QString FiltroEmpresaColuna(const QString& coluna) const;
    // The month filter of the writer that ran last (empty in January).
    const QString& FiltraData() const { return FILTRA_DATA; }
    // "(X.DT_INSERIR >= 'dd.mm.yyyy' AND X.DT_INSERIR<= 'dd.mm.yyyy')" for alias X and the
    // run's period.
    QString DtInserirNoPeriodo(const QString& alias) const;
    // Month of the period: characters 5 and 6 of sDtIni.
    QString MesDoPeriodo() const;
    // The reference the run writes, as its file names carry it: "13" for the yearly closing,
    // the month otherwise.
    QString Referencia() const;
    // The SAGRES unit code typed for the run as a whole number, refused as the entity filter
    // refuses it when it is anything else.
    int UnidadeSagres() const;

    // ---- The writer frame
    // Runs one writer declaration; `cdsXML_Erros` may be null for writers that add no error
    // rows of their own (the frame's rows then go to LogErros). Returns the number of records
    // written.
    int Escreve(const sagres::Leiaute& leiaute, platform::sql::ClientDataset* cdsXML_Erros);
    // The same into a file the caller holds open (one section of a file of many).
    int Escreve(const sagres::Leiaute& leiaute, platform::sql::ClientDataset* cdsXML_Erros,
                sagres::ArquivoTexto& destino);

    // ---- Steps of the database taken in turn
    // Holds `etapa` (one of sagres::etapa) for this run until the object goes, waiting up to
    // EsperaVez for the run of another workstation that holds it: the wait is told through
    // aoEsperarVez, keeps the screen alive, and "Cancelar" ends it (sagres::Interrompido). The
    // other exceptions are those of sagres::TravaEtapa. `atividade` says what a run holding the
    // step is doing ("gravando os fornecedores desta base de dados").
    sagres::TravaEtapa TomaVez(const char* etapa, const QString& atividade);

    // ---- Writers, one per layout (each defined with its layout). Argument lists: the error
    // log and the two progress bars; the bars only; the all-files bar; the error log, the
    // part bar, the status label and the all-files bar. No writer moves the bars.
    void Orcamento(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                   QWidget* GTodos = nullptr);
    void UnidadeOrcamentaria(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                             QWidget* GTodos = nullptr);
    void Programas(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                   QWidget* GTodos = nullptr);
    void Acao(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
              QWidget* GTodos = nullptr);
    void Dotacao(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                 QWidget* GTodos = nullptr);
    void ElencoContas(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void CadastroContas(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                        QWidget* GTodos = nullptr);
    void RelacionamentoReceitaOrcamentaria(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void PrevisaoReceita(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void AtualizacaoOrcamentaria(platform::sql::ClientDataset& cdsXML_Erros,
                                 QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void NormaAtualizacao(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                          QWidget* GTodos = nullptr);
    void Empenhos(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                  QWidget* GTodos = nullptr);
    void EmpenhoEstorno(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                        QWidget* GTodos = nullptr);
    void EmpenhoReforco(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                        QWidget* GTodos = nullptr);
    void Liquidacao(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void Pagamentos(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ItemPagamento(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void Retencao(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ReceitaOrcamentaria(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ReceitaExtra(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void DespesaExtra(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                      QWidget* GTodos = nullptr);
    void RestosInscritos(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                         QWidget* GTodos = nullptr);
    void EstornoRestos(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void PagamentosRestos(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                          QWidget* GTodos = nullptr);
    void ItemPagamentosRestos(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                              QWidget* GTodos = nullptr);
    void RetencaoRestos(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ConciliacaoBancaria(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void SaldoInicial(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void SaldoMensal(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void Fornecedores(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                      QLabel* lblStatus = nullptr, QWidget* GTodos = nullptr);
    // Stages in SAGRES_FORNECEDOR, under REFERENCIA ("MM.yyyy"), the suppliers of the run's
    // period not staged under any reference, after replacing that reference's rows; reports
    // the suppliers' problems in the error log (STATUS_TXT_FORNECEDOR "0").
    void GRAVA_Fornecedores(platform::sql::ClientDataset& cdsXML_Erros, const QString& REFERENCIA);
    void PagamentoEstorno(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void LiquidacaoEstorno(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void PagamentoRestoEstorno(platform::sql::ClientDataset& cdsXML_Erros,
                               QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void AgentePolitico(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                        QWidget* GTodos = nullptr);
    void Ordenador(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void Gestor(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void TecnicoResponsavel(platform::sql::ClientDataset& cdsXML_Erros, QWidget* GParte = nullptr,
                            QWidget* GTodos = nullptr);
    void TransferenciaRecebida(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void TransferenciaConcedida(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void RelacionamentoFonteRecurso(platform::sql::ClientDataset& cdsXML_Erros,
                                    QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void LiquidacaoRestos(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void LiquidacaoRestosEstorno(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void SaldosContasContabeis(platform::sql::ClientDataset& cdsXML_Erros,
                               QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void SaldosContasCorrentes(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void RemuneracaoAgentesEletivos(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ContribuicaoPrevidenciaria(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void DividaFundada(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void DividaFundadaOutraOperacao(QWidget* GParte = nullptr, QWidget* GTodos = nullptr);
    void ContribuicaoPrevidenciariaPatronal(QWidget* GTodos = nullptr);
    void ContribuicaoPrevidenciariaSegurado(QWidget* GTodos = nullptr);

private:
    QString FMsgAux;            // extra message beside the inherited message fields
    QString TipoNEMPG;          // CADCLI.FORMATO_EMP, "P" when null
    QString FILTRO_EMPRESA;     // entity filter written for TABEMPRESA.EMPRESA
    QString FILTRO_EMPRESA_IN;  // "(" + entity codes + ")"
    QString FILTRA_DATA;        // month filter of the writer that runs

    // Keys (TIPO and ID) of the error log AdicionaErro last wrote to, and its row count then.
    struct ChavesErro {
        const platform::sql::ClientDataset* log = nullptr;
        int linhas = -1;
        QSet<QString> chaves;
    } FChavesErro;
};
