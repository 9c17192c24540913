#pragma once

#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QTreeWidgetItem;
class TdmGeraArquivoTxt;

namespace Ui {
class TfrmCOP;
}

// The screen of the file "LAYOUT COP - 4.320", behind the main window's hidden entry: the user
// picks a reference month or types a period, the entity and the file, and "Gerar Arquivos"
// writes the file's fourteen sections (export/ArquivoCOP.h) with one status row per section.
// The last choices are kept in "COP4320.ini" of the data folder, section [COP].
//
// While the file is written every input is disabled, the screen refuses to close and the main
// window is busy; everything comes back however the run ends. A run that fails leaves no file.
class TfrmCOP : public QWidget {
    Q_OBJECT

public:
    explicit TfrmCOP(QWidget* parent = nullptr);
    ~TfrmCOP() override;

    // Dates of the chosen month (DtIni the 2nd in January); the run uses the quoted bounds.
    QDate DtIni;
    QDate DtFim;
    QString mexer;                    // the exercise year, CADCLI.MEXER
    QTreeWidgetItem* ilst = nullptr;  // the status row being filled

    // Event handlers.
    void FormShow();
    void btnEntidadeClick();
    void btnAbrirClick();
    void cbMesRefChange();
    void btnGeraArqClick();

    // The status list: CONDICAO "2" adds a row for ARQ (being filled); "3" marks the current
    // row as without rows; any other state ("1") writes the line count, today's date and the
    // error count into the current row and gives it that state.
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO, int QuantasLin, int Erros);

    // The bounds of the last month chosen (or of the last run), quoted 'dd.mm.yyyy'.
    const QString& PeriodoInicio() const { return sDtIni; }
    const QString& PeriodoFim() const { return sDtFim; }

    // True while the file is written.
    bool Executando() const { return executando_; }

    // The save dialog; by default the platform's, titled "Salvando Arquivo Texto". Gives the
    // chosen name, or an empty text when the user gave up.
    using EscolheArquivo = std::function<QString(QWidget* dono, const QString& atual)>;
    void setEscolheArquivo(EscolheArquivo escolhe) { escolheArquivo_ = std::move(escolhe); }
    // Today's date, as the status rows write it.
    void setHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }

    // Name of the settings file.
    static QString ArquivoConfiguracao();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Execucao;

    // Runs an event handler; an error it raises goes to the program's error handler.
    void Protegido(void (TfrmCOP::*handler)());
    void Gera();
    void HabilitaEntradas(bool habilita);
    void DefineEstado(QTreeWidgetItem& item, int estado) const;
    void Atencao(const QString& texto, QWidget* foco);

    std::unique_ptr<Ui::TfrmCOP> ui;
    std::unique_ptr<TdmGeraArquivoTxt> modulo_;  // its cdsAux runs every section
    std::array<QIcon, 4> imgStatus;
    QString sDtIni;  // period bounds, quoted 'dd.mm.yyyy'
    QString sDtFim;
    EscolheArquivo escolheArquivo_;
    std::function<QDate()> hoje_ = &QDate::currentDate;
    bool mostrada_ = false;
    bool executando_ = false;
};

// The COP screen while it exists; null otherwise.
extern QPointer<TfrmCOP> frmCOP;
