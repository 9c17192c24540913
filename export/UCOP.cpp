/*
 * Drives the COP screen: the constructor builds the form and routes every button and month change
 * through Protegido, so an error a handler raises reaches the program's error handler instead of
 * leaving the slot. FormShow restores the last entity, name and file from the settings file and
 * reads the exercise year, and choosing a month turns month and year into a period. Gera checks
 * the entity, the period and the file, saves the choices, then hands the module, the entity code
 * and the file to cop::GeraArquivoCOP. That function's callbacks fill one status row per section
 * and both gauges. An Execucao object lives across the writing and puts the screen back at rest
 * however it ends.
 */
#include "export/UCOP.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include "export/ArquivoCOP.h"
#include "export/EscritorSagres.h"
#include "export/ReferenciaSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/PrincipalPE.h"
#include "ui_UCOP.h"

// Set by the constructor and cleared by the destructor only while it still points at this screen;
// QPointer also nulls it when the widget is deleted.
QPointer<TfrmCOP> frmCOP;

namespace {

using platform::dialogs::Buttons;
using platform::dialogs::Icon;
using platform::dialogs::Owner;

// Literals with accented letters are decoded as UTF-8.
QString U8(const char* s) { return QString::fromUtf8(s); }

// Section [COP] of the settings file: FormShow reads and Gera writes the same keys EMPRESA, NOME
// and CAMINHO.
const QString kSecao = QStringLiteral("COP");

// Throws instead of dereferencing a null shell::dm; inside Protegido the error is reported by the
// program's handler.
shell::Tdm& ModuloCentral() {
    if (!shell::dm) throw std::logic_error("o módulo de dados central não foi criado");
    return *shell::dm;
}

// Default of escolheArquivo_. The default suffix turns a typed "remessa" into "remessa.txt"; a
// cancelled dialog or no selection gives an empty text, which btnAbrirClick takes as keeping the
// field.
QString EscolheNoDialogo(QWidget* dono, const QString& atual) {
    QFileDialog dialogo(dono, U8("Salvando Arquivo Texto"), atual, U8("Arquivo Texto (*.txt)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

}  // namespace

// Everything a run changes on the screen, given back however the run ends: both gauges at 0,
// the status label empty, the inputs enabled, the main window no longer busy.
class TfrmCOP::Execucao {
public:
    // executando_ goes true before the inputs are disabled, so closeEvent and btnGeraArqClick
    // refuse from here until the destructor.
    explicit Execucao(TfrmCOP& tela) : tela_(tela) {
        tela_.executando_ = true;
        tela_.HabilitaEntradas(false);
    }
    // The inputs are enabled again before executando_ goes false, and the busy marker is dropped
    // explicitly before the repaint.
    ~Execucao() {
        tela_.ui->GParte->setProgress(0);
        tela_.ui->GTodos->setProgress(0);
        tela_.ui->lblStatus->clear();
        tela_.HabilitaEntradas(true);
        tela_.executando_ = false;
        ocupado_.reset();
        tela_.repaint();
    }
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

private:
    TfrmCOP& tela_;
    // Created with the object, so the main window is busy from construction until the reset in the
    // destructor.
    std::unique_ptr<TarefaLonga> ocupado_ = std::make_unique<TarefaLonga>();
};

TfrmCOP::TfrmCOP(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmCOP>()), escolheArquivo_(EscolheNoDialogo) {
    ui->setupUi(this);
    frmCOP = this;
    modulo_ = std::make_unique<TdmGeraArquivoTxt>();

    // Index -1 with a placeholder text: no period exists until the user picks a month, which Gera
    // detects through currentIndex() < 0 and an empty sDtIni.
    ui->cbMesRef->setCurrentIndex(-1);
    ui->cbMesRef->setEditText(U8(" <Escolha o Mês>"));
    ui->evDataIni->setShowButton(true);
    ui->evDataFim->setShowButton(true);
    // Four state pictures 0 to 3; DefineEstado indexes this array with the row state.
    for (int i = 0; i < int(imgStatus.size()); ++i) imgStatus[size_t(i)] = sagres::IconeEstado(i);
    ui->imgLegenda0->setPixmap(imgStatus[0].pixmap(16, 16));
    ui->imgLegenda1->setPixmap(imgStatus[1].pixmap(16, 16));
    ui->imgLegenda2->setPixmap(imgStatus[2].pixmap(16, 16));
    ui->imgLegenda3->setPixmap(imgStatus[3].pixmap(16, 16));
    ui->lstStatus->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    ui->lstStatus->setColumnWidth(0, 460);
    ui->lstStatus->setColumnWidth(1, 80);
    ui->lstStatus->setColumnWidth(2, 100);
    ui->lstStatus->setColumnWidth(3, 60);

    // The guard skips the -1 of an emptied combo, whose text would not parse as a month.
    connect(ui->cbMesRef, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0) Protegido(&TfrmCOP::cbMesRefChange);
    });
    connect(ui->btnEntidade, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmCOP::btnEntidadeClick); });
    connect(ui->btnAbrir, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmCOP::btnAbrirClick); });
    connect(ui->btnGeraArq, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmCOP::btnGeraArqClick); });
}

TfrmCOP::~TfrmCOP() {
    if (frmCOP == this) frmCOP = nullptr;
}

// platform::guarded catches what the handler throws, e.g. the ConversionError of cbMesRefChange,
// and reports it.
void TfrmCOP::Protegido(void (TfrmCOP::*handler)()) {
    platform::guarded([&] { (this->*handler)(); });
}

QString TfrmCOP::ArquivoConfiguracao() {
    // The settings file lives in the folder shell::RetornaCaminho gives for "D".
    return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("COP4320.ini");
}

// ------------------------------------------------------------------------------ show and close

void TfrmCOP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs only at the first show; later shows keep whatever the user typed.
    if (mostrada_) return;
    mostrada_ = true;
    Protegido(&TfrmCOP::FormShow);
}

void TfrmCOP::FormShow() {
    const platform::IniFile ini(ArquivoConfiguracao());
    ui->edEmpresa->setText(ini.readString(kSecao, QStringLiteral("EMPRESA")));
    ui->lblNome->setText(ini.readString(kSecao, QStringLiteral("NOME")));
    ui->edCaminho->setText(ini.readString(kSecao, QStringLiteral("CAMINHO")));
    shell::Tdm& d = ModuloCentral();
    // Reopened to read the current exercise year; mexer keeps it for cbMesRefChange and Gera.
    d.qrCliente.close();
    d.qrCliente.open();
    mexer = d.qrCliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    d.qrCliente.close();
}

void TfrmCOP::closeEvent(QCloseEvent* event) {
    // A run in progress keeps its screen.
    if (executando_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ------------------------------------------------------------------------------ inputs

void TfrmCOP::btnEntidadeClick() {
    TFrmPesquisaEmpresa picker(this);
    if (picker.exec() == TFrmPesquisaEmpresa::mrOk) {
        ui->edEmpresa->setText(
            picker.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asString());
        ui->lblNome->setText(picker.cdsLocEmpresa.fieldByName(QStringLiteral("NOME")).asString());
    }
    ui->edEmpresa->setFocus();
}

void TfrmCOP::btnAbrirClick() {
    const QString nome = escolheArquivo_(this, ui->edCaminho->text());
    if (!nome.isEmpty()) ui->edCaminho->setText(QDir::toNativeSeparators(nome));
}

void TfrmCOP::cbMesRefChange() {
    // E.g. "06 - Junho" gives "06", month 6, and mexer "2018" gives PeriodoDoMes(6, 2018). A month
    // outside 1..12 or a year outside 1..9999 throws before any field changes, so the previous
    // period stays.
    const QString MM = ui->cbMesRef->currentText().left(2);
    bool mesOk = false;
    const int mes = MM.toInt(&mesOk);
    bool anoOk = false;
    const int ano = mexer.toInt(&anoOk);
    if (!mesOk || mes < 1 || mes > 12)
        throw platform::sql::ConversionError(
            U8("'%1' não é um mês de referência válido").arg(ui->cbMesRef->currentText()));
    if (!anoOk || ano < 1 || ano > 9999)
        throw platform::sql::ConversionError(
            U8("'%1' não é um ano de exercício válido").arg(mexer));
    const cop::Periodo p = cop::PeriodoDoMes(mes, ano);
    DtIni = p.DtIni;
    DtFim = p.DtFim;
    sDtIni = p.sDtIni;
    sDtFim = p.sDtFim;
}

void TfrmCOP::HabilitaEntradas(bool habilita) {
    // The same eight controls are disabled and re-enabled by Execucao.
    for (QWidget* w : {static_cast<QWidget*>(ui->cbMesRef), static_cast<QWidget*>(ui->evDataIni),
                       static_cast<QWidget*>(ui->evDataFim), static_cast<QWidget*>(ui->edEmpresa),
                       static_cast<QWidget*>(ui->btnEntidade), static_cast<QWidget*>(ui->edCaminho),
                       static_cast<QWidget*>(ui->btnAbrir), static_cast<QWidget*>(ui->btnGeraArq)})
        w->setEnabled(habilita);
}

void TfrmCOP::Atencao(const QString& texto, QWidget* foco) {
    // The field at fault gets the focus after the box; a null foco skips that.
    platform::dialogs::show(U8("Atenção"), texto, Icon::Information);
    if (foco) foco->setFocus();
}

// ------------------------------------------------------------------------------ status rows

void TfrmCOP::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO, int QuantasLin,
                              int Erros) {
    // "2" opens a new row and makes it current; later calls fill that row. Before any "2", the
    // other states are ignored.
    if (CONDICAO == QLatin1String("2")) {
        ilst = sagres::NovaLinhaStatus(*ui->lstStatus, ARQ, imgStatus[2]);
        return;
    }
    if (!ilst) return;
    if (CONDICAO == QLatin1String("3")) {
        DefineEstado(*ilst, 3);
        return;
    }
    // Other states go through toInt: "1" gives state 1, a non-number gives 0. Erros is written as
    // given.
    ilst->setText(1, QString::number(QuantasLin));
    // The Brazilian date form whatever the machine's locale.
    ilst->setText(2, hoje_().toString(QStringLiteral("dd/MM/yyyy")));
    ilst->setText(3, QString::number(Erros));
    DefineEstado(*ilst, CONDICAO.toInt());
}

// A row's state: its picture, and the state number the row keeps.
void TfrmCOP::DefineEstado(QTreeWidgetItem& item, int estado) const {
    item.setIcon(0, imgStatus[size_t(estado)]);
    item.setData(0, Qt::UserRole, estado);
}

// ------------------------------------------------------------------------------ the run

void TfrmCOP::btnGeraArqClick() {
    if (executando_) return;
    // ilst is reset with the clear, since clear deletes the item it points to.
    ui->lstStatus->clear();
    ilst = nullptr;
    ui->GParte->setProgress(0);
    ui->GTodos->setProgress(0);
    ui->lblStatus->clear();
    // Paints the emptied list and gauges before the run, which blocks the event loop.
    repaint();
    Gera();
}

void TfrmCOP::Gera() {
    // The entity: a whole number, bound to the statements.
    const QString textoEmpresa = ui->edEmpresa->text();
    if (textoEmpresa.trimmed().isEmpty()) {
        Atencao(U8("Escolha uma Entidade Antes de Continuar!"), ui->edEmpresa);
        return;
    }
    const std::optional<qlonglong> empresa = sagres::CodigoNumerico(textoEmpresa);
    if (!empresa) {
        Atencao(U8("O Código da Entidade Deve Ser um Número Inteiro!\rDigite o Número da "
                   "Entidade ou Escolha-a na Pesquisa."),
                ui->edEmpresa);
        return;
    }

    // The period: both dates complete win over the month.
    cop::Periodo periodo;
    // Two filled dates win; with only one filled the month decides.
    if (!ui->evDataIni->DateEmpty() && !ui->evDataFim->DateEmpty()) {
        if (ui->evDataIni->DateValue() > ui->evDataFim->DateValue()) {
            Atencao(U8("A Data Inicial do Período é Posterior à Data Final!"), ui->evDataIni);
            return;
        }
        periodo = cop::PeriodoDasDatas(ui->evDataIni->DateValue(), ui->evDataFim->DateValue());
    } else if (ui->cbMesRef->currentIndex() < 0 || sDtIni.isEmpty()) {
        Atencao(U8("Escolha o Mês de Referência ou Informe um Período !"), ui->cbMesRef);
        return;
    } else {
        periodo = {DtIni, DtFim, sDtIni, sDtFim};
    }

    // The file: a name in a folder that exists, checked before anything is saved or written.
    const QString nome = ui->edCaminho->text();
    const QFileInfo info(nome.trimmed());
    if (nome.trimmed().isEmpty()) {
        Atencao(U8("Informe o Nome do Arquivo a Ser Gerado!"), ui->edCaminho);
        return;
    }
    // A name ending in a separator has no file name: "C:/remessas/" is refused.
    if (info.isDir() || info.fileName().isEmpty()) {
        Atencao(U8("Informe o Nome do Arquivo a Ser Gerado, Não Somente a Pasta!"), ui->edCaminho);
        return;
    }
    if (!info.absoluteDir().exists()) {
        Atencao(U8("A Pasta do Arquivo Não Existe ou Está Inacessível!\r") +
                    QDir::toNativeSeparators(info.absolutePath()),
                ui->edCaminho);
        return;
    }
    // The settings file is Windows-1252: a name it cannot hold would come back as another.
    if (!platform::text::fitsWindows1252(nome)) {
        Atencao(U8("O Nome do Arquivo Contém Caracteres que Não Podem Ser Gravados na "
                   "Configuração!\rUse Somente Letras, Números e Acentos do Português."),
                ui->edCaminho);
        return;
    }

    {
        // The choices are saved only once every check passed, so a refused run keeps the last good
        // ones; the block ends the IniFile before the run starts.
        platform::IniFile ini(ArquivoConfiguracao());
        ini.writeString(kSecao, QStringLiteral("EMPRESA"), textoEmpresa);
        ini.writeString(kSecao, QStringLiteral("NOME"), ui->lblNome->text());
        ini.writeString(kSecao, QStringLiteral("REFERENCIA"), ui->cbMesRef->currentText());
        ini.writeString(kSecao, QStringLiteral("CAMINHO"), nome);
    }

    TdmGeraArquivoTxt& m = *modulo_;
    m.Mexer = mexer;
    m.DtIni = periodo.DtIni;
    m.DtFim = periodo.DtFim;
    // The bounds are also stored back on the screen, so PeriodoInicio and PeriodoFim report the
    // last run's bounds even when the period came from typed dates.
    m.sDtIni = sDtIni = periodo.sDtIni;
    m.sDtFim = sDtFim = periodo.sDtFim;

    // Built only after every check, so a refused run never disables the screen.
    Execucao execucao(*this);
    // One step per section; fim advances GTodos by one.
    ui->GTodos->setMaxValue(int(cop::Secoes().size()));
    const cop::Acompanhamento acompanha{
        .inicio =
            [this](const cop::Secao& s) {
                // Opens the section's row through state "2", then shows its caption and restarts
                // the part gauge.
                ESCREVE_ESTATUS(s.Legenda(), QStringLiteral("2"), 0, 0);
                ui->lblStatus->setText(s.legenda);
                ui->GParte->setProgress(0);
                repaint();
            },
        .linhasEncontradas = [this](int linhas) { ui->GParte->setMaxValue(linhas); },
        .linhaLida = [this](int lidas) { ui->GParte->setProgress(lidas); },
        .fim =
            [this](const cop::Secao& s, const QString& status, int lidas) {
                ui->GTodos->setProgress(ui->GTodos->Progress() + 1);
                // The status the section reports decides the row's final state; the error count is
                // always 0 here.
                ESCREVE_ESTATUS(s.Legenda(), status, lidas, 0);
            },
    };
    try {
        sagres::ArquivoTexto arquivo(nome);
        cop::GeraArquivoCOP(m, *empresa, arquivo, acompanha);
        // Reached only when every section was written; an exception skips it.
        arquivo.conclui();
    } catch (const sagres::Interrompido&) {
        // The program is ending: the partial file is gone, nothing is reported.
        if (ilst) DefineEstado(*ilst, 0);
        return;
    } catch (...) {
        // The section being written failed; the partial file is gone.
        if (ilst) DefineEstado(*ilst, 0);
        // Rethrown to Protegido, after Execucao has put the screen back during unwinding.
        throw;
    }
    // Execucao still lives here, so the inputs stay disabled under the success message until Gera
    // returns.
    platform::dialogs::show(U8("Atenção"), U8("Arquivo Gerado Com Sucesso!\r") + nome,
                            Icon::Information, Buttons::Ok, Owner::application());
}
