#pragma once

#include <QByteArray>
#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "export/SequenciaSagres.h"
#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"

class QTreeWidgetItem;
class ChecagensExportacao;
class TdmGeraArquivoTxt;

namespace Ui {
class TfrmGeraArquivoTXT;
}
namespace platform::sql {
class GridModel;
}

// The export screen: the user picks the reference (a month or "13 - Final Anual"), the
// entity, the SAGRES unit code and the folder, and "Gerar Arquivos" runs the export: the
// checks, the code tables, the writers of the reference in their fixed order with one status
// row per file, the result and, after a clean run, the journal lock. The problems the writers
// find are rows of the error log in the lower pane, saved as "LOG_ERROS.XML" beside the program
// and printed with "Imprimir Erros".
//
// While a run writes its files every input is disabled but "Cancelar", the screen refuses to
// close and the main window is busy; everything comes back however the run ends.
class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    TdmGeraArquivoTxt& Modulo() const { return *_dmGeraArquivoTxt; }
    ChecagensExportacao& Checagens() const { return *_checagens; }

    // The error log of the last run (fields of sagres::DefineCamposLogErros).
    platform::sql::ClientDataset cdsXML_Erros;
    // Its print.
    platform::report::Report Relatorio;

    // Event handlers.
    void FormShow();
    void FormClose();
    void cboMesSAGRESChange();
    void edEmpresaExit();
    void btnEntidadeClick();
    void btnAbrirClick();
    void BitPararClick();
    void lstStatusDblClick();
    void btnGeraArqClick();
    void btnVisualizarClick();
    void BitVerificacaoClick();
    void cdsXML_ErrosAfterInsert();

    // Writes (status "2": adds) the status row of one file: NomeArquivo without folder,
    // Status "2" (being filled), "3" (nothing found), "0" (errors) or "1" (done).
    void ESCREVE_ESTATUS(const QString& NomeArquivo, const QString& Status);

    // True while "Gerar Arquivos" is writing files.
    bool Executando() const { return executando_; }

    // The writers the run calls, by layout name (the built ones unless replaced).
    void setEscritores(sagres::Escritores escritores) { escritores_ = std::move(escritores); }
    // How a written file is opened with the configured editor; by default a detached process.
    using AbreEditor = std::function<void(const QString& editor, const QString& arquivo)>;
    void setAbreEditor(AbreEditor abre) { abreEditor_ = std::move(abre); }
    // Today's date, as the month preselection and the status rows read it.
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }

    // Share of the upper pane in percent (100: the error pane is hidden).
    int PercentualSuperior() const;
    void setPercentualSuperior(int percentual);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Execucao;
    friend class Execucao;
    class Rodada;  // one run of "Gerar Arquivos", its steps as methods
    friend class Rodada;

    // Runs an event handler; an error it raises goes to the program's error handler.
    void Protegido(void (TfrmGeraArquivoTXT::*handler)());
    void Executa();
    void ExecutaRodada();
    void PreparaGrade();
    void AplicaLayoutGrade();
    QString ArquivoLayoutGrade(bool gravar) const;
    QString ArquivoParametros() const;
    void EscolheEntidade(qlonglong codigo);
    void ConfirmaEntidadeEscolhida(const QString& codigo);
    void MostraAvisoEnvio();
    void HabilitaEntradas(bool habilita);
    void FocaControle(const QString& nome);
    void NaoProduzido(const QString& NomeArquivo);
    void MarcaFalha();
    void DefineEstado(QTreeWidgetItem& item, int estado) const;
    void MostraEspera(const QString& aviso);

    std::unique_ptr<Ui::TfrmGeraArquivoTXT> ui;
    std::unique_ptr<TdmGeraArquivoTxt> _dmGeraArquivoTxt;
    std::unique_ptr<ChecagensExportacao> _checagens;  // the checks of the run, on the module
    std::unique_ptr<platform::sql::GridModel> gradeLog_;
    // State pictures of the status rows: 0 written with error rows, 1 written, 2 being
    // written, 3 nothing found, kNaoProduzido a file of the reference this version has no
    // writer for.
    static constexpr int kNaoProduzido = 4;
    std::array<QIcon, 5> imgStatus;
    QTreeWidgetItem* ilst = nullptr;
    // The row that says a step waits for another workstation's run, while it waits (owned by
    // the status list), and the status caption it replaced.
    QTreeWidgetItem* linhaEspera_ = nullptr;
    QString legendaAntesDaEspera_;
    sagres::Escritores escritores_;
    AbreEditor abreEditor_ = [](const QString& editor, const QString& arquivo) {
        QProcess::startDetached(editor, {arquivo});
    };
    std::function<QDate()> hoje_ = &QDate::currentDate;
    QByteArray layoutGrade_;
    QString referenciaAplicada_;
    int linhasLog_ = 0;
    int observadorLog_ = 0;
    bool mostrada_ = false;
    bool executando_ = false;
    bool fechando_ = false;
};

// The export screen while it exists; null otherwise.
extern QPointer<TfrmGeraArquivoTXT> frmGeraArquivoTXT;
