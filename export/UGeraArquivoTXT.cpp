#include "export/UGeraArquivoTXT.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "export/ChecagensExportacao.h"
#include "export/DialogoDiarioTCE.h"
#include "export/ErroBancoGeracao.h"
#include "export/LogErrosExportacao.h"
#include "export/ReferenciaSagres.h"
#include "export/ResultadoExportacao.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export/TravaEtapa.h"
#include "platform/FolderLock.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/sql/GridModel.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/PrincipalPE.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "shell/UOpenDiretorio.h"
#include "shell/f_Aguarde.h"
#include "ui_UGeraArquivoTXT.h"

QPointer<TfrmGeraArquivoTXT> frmGeraArquivoTXT;

namespace {

using platform::dialogs::Buttons;
using platform::dialogs::Icon;
using platform::dialogs::Owner;
using platform::dialogs::Result;

const char* const kSecao = "ORVIK_2014";

QString U8(const char* s) { return QString::fromUtf8(s); }

// The silent stop of the writers' sequence after "Cancelar".
struct Cancelamento {};

shell::Tdm& ModuloCentral() {
    if (!shell::dm) throw std::logic_error("o módulo de dados central não foi criado");
    return *shell::dm;
}

// The platform's plain message: the application's title, an OK button.
void Mensagem(const QString& texto) {
    platform::dialogs::show(QApplication::applicationName(), texto, Icon::None, Buttons::Ok);
}

// The platform's confirmation: Yes and No.
bool Confirma(const QString& texto) { return platform::dialogs::confirm(U8("Confirmação"), texto); }

// A box owned by the application, caption "Atenção".
void Atencao(const QString& texto, Icon icone = Icon::Information) {
    platform::dialogs::show(U8("Atenção"), texto, icone);
}

// Row colours of the error grid: odd records E2F1F1, even ones B8DCDC, black text; STATUS and
// SEQ centred.
class CoresLog : public QIdentityProxyModel {
public:
    CoresLog(const platform::sql::ClientDataset& log, QObject* parent)
        : QIdentityProxyModel(parent), log_(log) {}
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole)
            return QColor(index.row() % 2 == 0 ? QColor(0xE2, 0xF1, 0xF1)
                                               : QColor(0xB8, 0xDC, 0xDC));
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        if (role == Qt::TextAlignmentRole && index.column() < log_.fieldCount()) {
            const QString& campo = log_.fieldDef(index.column()).name;
            if (campo == QLatin1String("STATUS") || campo == QLatin1String("SEQ"))
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    const platform::sql::ClientDataset& log_;
};

// While the files are written the screen paints a few times a second, not after every
// file: its own updates are held and a timer paints what changed meanwhile. The timer fires
// when pending events are processed, between two files. Painting resumes at the end.
class PinturaPorTempo {
public:
    explicit PinturaPorTempo(QWidget& tela) : tela_(tela) {
        tela_.setUpdatesEnabled(false);
        relogio_.setInterval(250);
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            tela_.setUpdatesEnabled(true);
            tela_.repaint();
            tela_.setUpdatesEnabled(false);
        });
        relogio_.start();
    }
    ~PinturaPorTempo() {
        relogio_.stop();
        tela_.setUpdatesEnabled(true);
        tela_.repaint();
    }
    PinturaPorTempo(const PinturaPorTempo&) = delete;
    PinturaPorTempo& operator=(const PinturaPorTempo&) = delete;

private:
    QWidget& tela_;
    QTimer relogio_;
};

}  // namespace

// Everything a run changes on the screen, given back however the run ends: both bars at 0, the
// status caption empty, the three buttons enabled, the inputs enabled, the main window no
// longer busy, and the log of the run written beside the program.
class TfrmGeraArquivoTXT::Execucao {
public:
    explicit Execucao(TfrmGeraArquivoTXT& tela) : tela_(tela) {}
    ~Execucao() {
        Ui::TfrmGeraArquivoTXT& ui = *tela_.ui;
        ui.GParte->setValue(0);
        ui.GTodos->setValue(0);
        ui.lblStatus->clear();
        ui.BitParar->setEnabled(true);
        ui.btnGeraArq->setEnabled(true);
        ui.btnVisualizar->setEnabled(true);
        if (tela_.executando_) tela_.HabilitaEntradas(true);
        tela_.executando_ = false;
        ocupado_.reset();
        try {
            tela_._dmGeraArquivoTxt->ConexaoVez.close();
        } catch (...) {
            // The attachment goes anyway; the server lets its rows go with it.
        }
        tela_.repaint();
        if (logRecriado_) {
            try {
                sagres::GravaLogErros(tela_.cdsXML_Erros, sagres::ArquivoLogErros());
            } catch (...) {
                platform::handleCurrentException();
            }
        }
    }
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

    void LogRecriado() { logRecriado_ = true; }
    // From here on the run changes the database and writes files (said once, however often).
    void Escrevendo() {
        tela_.executando_ = true;
        tela_.HabilitaEntradas(false);
        if (!ocupado_) ocupado_ = std::make_unique<TarefaLonga>();
    }

private:
    TfrmGeraArquivoTXT& tela_;
    std::unique_ptr<TarefaLonga> ocupado_;
    bool logRecriado_ = false;
};

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmGeraArquivoTXT>()) {
    ui->setupUi(this);
    frmGeraArquivoTXT = this;
    _dmGeraArquivoTxt = std::make_unique<TdmGeraArquivoTxt>();
    _dmGeraArquivoTxt->LogErros = &cdsXML_Erros;
    _dmGeraArquivoTxt->aoEsperarVez = [this](const QString& aviso) { MostraEspera(aviso); };
    _checagens = std::make_unique<ChecagensExportacao>(*_dmGeraArquivoTxt);
    escritores_ = sagres::EscritoresConstruidos();

    ui->cboMesSAGRES->addItems({U8("01 - Janeiro"), U8("02 - Fevereiro"), U8("03 - Março"),
                                U8("04 - Abril"), U8("05 - Maio"), U8("06 - Junho"),
                                U8("07 - Julho"), U8("08 - Agosto"), U8("09 - Setembro"),
                                U8("10 - Outubro"), U8("11 - Novembro"), U8("12 - Dezembro"),
                                U8("========================="), U8("13 - Final Anual")});
    ui->cboMesSAGRES->setCurrentIndex(-1);
    ui->cboMesSAGRES->setEditText(U8(" <Escolha o Mês>"));
    ui->rzChEmpresa->setVisible(false);
    ui->btnVisualizar->setVisible(false);
    ui->spHelp->setVisible(false);

    for (int i = 0; i < int(imgStatus.size()); ++i) imgStatus[size_t(i)] = sagres::IconeEstado(i);
    ui->imgLegenda0->setPixmap(imgStatus[0].pixmap(16, 16));
    ui->imgLegenda1->setPixmap(imgStatus[1].pixmap(16, 16));
    ui->imgLegenda2->setPixmap(imgStatus[2].pixmap(16, 16));
    ui->imgLegenda3->setPixmap(imgStatus[3].pixmap(16, 16));
    ui->imgLegenda4->setPixmap(imgStatus[kNaoProduzido].pixmap(16, 16));
    ui->lstStatus->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    ui->lstStatus->setColumnWidth(0, 360);
    ui->lstStatus->setColumnWidth(1, 70);
    ui->lstStatus->setColumnWidth(2, 90);
    ui->lstStatus->setColumnWidth(3, 90);

    PreparaGrade();

    connect(ui->cboMesSAGRES, &QComboBox::currentIndexChanged, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::cboMesSAGRESChange); });
    connect(ui->cboMesSAGRES->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (ui->cboMesSAGRES->currentText() != referenciaAplicada_)
            Protegido(&TfrmGeraArquivoTXT::cboMesSAGRESChange);
    });
    ui->edEmpresa->installEventFilter(this);
    connect(ui->btnEntidade, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::btnEntidadeClick); });
    connect(ui->btnAbrir, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::btnAbrirClick); });
    connect(ui->BitParar, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::BitPararClick); });
    connect(ui->btnGeraArq, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::btnGeraArqClick); });
    connect(ui->btnVisualizar, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::btnVisualizarClick); });
    connect(ui->BitVerificacao, &QPushButton::clicked, this,
            [this] { Protegido(&TfrmGeraArquivoTXT::BitVerificacaoClick); });
    connect(ui->lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
    fechando_ = true;
    // The grid lets go of the log before the log goes.
    ui->DBGridLog->setModel(nullptr);
    cdsXML_Erros.removeObserver(observadorLog_);
    gradeLog_.reset();
    if (frmGeraArquivoTXT == this) frmGeraArquivoTXT = nullptr;
}

void TfrmGeraArquivoTXT::Protegido(void (TfrmGeraArquivoTXT::*handler)()) {
    platform::guarded([&] { (this->*handler)(); });
}

// ------------------------------------------------------------------------------ error grid

void TfrmGeraArquivoTXT::PreparaGrade() {
    sagres::DefineCamposLogErros(cdsXML_Erros);
    cdsXML_Erros.createDataSet();
    gradeLog_ = std::make_unique<platform::sql::GridModel>(&cdsXML_Erros);
    gradeLog_->setReadOnly(true);
    auto* cores = new CoresLog(cdsXML_Erros, ui->DBGridLog);
    cores->setSourceModel(gradeLog_.get());
    ui->DBGridLog->setModel(cores);
    QPalette paleta = ui->DBGridLog->palette();
    paleta.setColor(QPalette::Highlight, QColor(0xFF, 0xB8, 0x95));
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    ui->DBGridLog->setPalette(paleta);
    ui->DBGridLog->verticalHeader()->setVisible(false);
    ui->DBGridLog->horizontalHeader()->setSectionsMovable(true);
    ui->DBGridLog->horizontalHeader()->setStretchLastSection(true);
    AplicaLayoutGrade();
    connect(gradeLog_.get(), &QAbstractItemModel::modelReset, this,
            [this] { AplicaLayoutGrade(); });
    observadorLog_ = cdsXML_Erros.addObserver([this](platform::sql::ClientDataset::Change, int) {
        const int linhas = cdsXML_Erros.active() ? cdsXML_Erros.recordCount() : 0;
        const bool inseriu = linhas > linhasLog_;
        linhasLog_ = linhas;
        if (inseriu) Protegido(&TfrmGeraArquivoTXT::cdsXML_ErrosAfterInsert);
    });
}

// Columns STATUS, SEQ, TIPO, ID, ERRO, CORRIGIR in that order (SOLUCAO only in the print), or
// the user's own arrangement from the grid layout file.
void TfrmGeraArquivoTXT::AplicaLayoutGrade() {
    QHeaderView* h = ui->DBGridLog->horizontalHeader();
    if (gradeLog_->columnCount() == 0) return;
    if (!layoutGrade_.isEmpty() && h->restoreState(layoutGrade_)) return;
    const auto coluna = [this](const char* nome) {
        return cdsXML_Erros.fieldIndex(QString::fromLatin1(nome));
    };
    const char* ordem[] = {"STATUS", "SEQ", "TIPO", "ID", "ERRO", "CORRIGIR"};
    for (int i = 0; i < 6; ++i) h->moveSection(h->visualIndex(coluna(ordem[i])), i);
    h->setSectionHidden(coluna("SOLUCAO"), false);
    h->hideSection(coluna("SOLUCAO"));
    h->resizeSection(coluna("STATUS"), 28);
    h->resizeSection(coluna("SEQ"), 45);
    h->resizeSection(coluna("TIPO"), 170);
    h->resizeSection(coluna("ID"), 150);
    h->resizeSection(coluna("ERRO"), 330);
}

QString TfrmGeraArquivoTXT::ArquivoLayoutGrade(bool gravar) const {
    // Beside the program, or in the user's data folder when the program folder is read-only.
    const QString nome = shell::NomeSistema + QStringLiteral("_DBGridLog.GRD");
    return gravar ? platform::writableProgramFile(nome) : platform::readableProgramFile(nome);
}

QString TfrmGeraArquivoTXT::ArquivoParametros() const { return shell::ArquivoParametrosModulo(); }

int TfrmGeraArquivoTXT::PercentualSuperior() const {
    const QList<int> tamanhos = ui->RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    if (total <= 0 || tamanhos.value(1) == 0) return 100;
    return qRound(100.0 * tamanhos.value(0) / total);
}

void TfrmGeraArquivoTXT::setPercentualSuperior(int percentual) {
    percentual = std::clamp(percentual, 0, 100);
    int total = ui->RzSplitter1->height() - ui->RzSplitter1->handleWidth();
    if (total <= 0) total = 1000;
    const int superior = total * percentual / 100;
    ui->RzSplitter1->setSizes({superior, total - superior});
}

void TfrmGeraArquivoTXT::cdsXML_ErrosAfterInsert() {
    const QString valor = platform::IniFile(ArquivoParametros())
                              .readString(QString::fromLatin1(kSecao), QStringLiteral("PNLERRO"))
                              .trimmed();
    // A share that keeps the pane hidden (the screen closed without it) opens it at 70 percent
    // as no share does, so the rows are always seen.
    bool ok = false;
    const int percentual = valor.toInt(&ok);
    if (valor.isEmpty() || valor == QLatin1String("99") || !ok || percentual >= 99)
        setPercentualSuperior(70);
    else
        setPercentualSuperior(percentual);
}

// ------------------------------------------------------------------------------ show and close

void TfrmGeraArquivoTXT::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fechando_ = false;
    if (mostrada_) return;
    mostrada_ = true;
    Protegido(&TfrmGeraArquivoTXT::FormShow);
}

void TfrmGeraArquivoTXT::FormShow() {
    TdmGeraArquivoTxt& m = *_dmGeraArquivoTxt;
    shell::Tdm& d = ModuloCentral();
    d.qrCliente.close();
    d.qrCliente.open();
    m.Mexer = d.qrCliente.fieldByName(QStringLiteral("MEXER")).asString();
    ui->lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + m.Mexer);
    d.qrCliente.close();

    const platform::IniFile ini(ArquivoParametros());
    ui->edCaminho->setText(ini.readString(QString::fromLatin1(kSecao), QStringLiteral("CAMINHO")));
    ui->edUnidade->setText(ini.readString(QString::fromLatin1(kSecao), QStringLiteral("UNIDADE")));

    setPercentualSuperior(100);

    shell::NomeSistema = platform::programName().toUpper();
    if (shell::NomeSistema.endsWith(QLatin1String(".EXE"))) shell::NomeSistema.chop(4);
    QFile grade(ArquivoLayoutGrade(false));
    if (grade.exists() && grade.open(QIODevice::ReadOnly)) {
        layoutGrade_ = grade.readAll();
        AplicaLayoutGrade();
    }

    // The month of today, without going through the locale's date text.
    const QSignalBlocker bloqueio(ui->cboMesSAGRES);
    ui->cboMesSAGRES->setCurrentIndex(hoje_().month() - 1);
    cboMesSAGRESChange();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
    // A run in progress keeps its screen.
    if (executando_) {
        event->ignore();
        return;
    }
    fechando_ = true;
    Protegido(&TfrmGeraArquivoTXT::FormClose);
    QWidget::closeEvent(event);
}

void TfrmGeraArquivoTXT::FormClose() {
    platform::IniFile(ArquivoParametros())
        .writeString(QString::fromLatin1(kSecao), QStringLiteral("PNLERRO"),
                     QString::number(PercentualSuperior()));
    shell::NomeSistema = platform::programName().toUpper();
    if (shell::NomeSistema.endsWith(QLatin1String(".EXE"))) shell::NomeSistema.chop(4);
    if (gradeLog_->columnCount() > 0) layoutGrade_ = ui->DBGridLog->horizontalHeader()->saveState();
    if (!layoutGrade_.isEmpty()) {
        QFile grade(ArquivoLayoutGrade(true));
        if (grade.open(QIODevice::WriteOnly | QIODevice::Truncate)) grade.write(layoutGrade_);
    }
}

// ------------------------------------------------------------------------------ inputs

void TfrmGeraArquivoTXT::cboMesSAGRESChange() {
    TdmGeraArquivoTxt& m = *_dmGeraArquivoTxt;
    const QString texto = ui->cboMesSAGRES->currentText();
    referenciaAplicada_ = texto;
    const auto periodo = sagres::PeriodoDaReferencia(texto.left(2), m.Mexer);
    if (!periodo) return;
    m.DtFim = periodo->DtFim;
    m.sDtIni = periodo->sDtIni;
    m.sDtFim = periodo->sDtFim;
    if (!periodo->vMES.isEmpty()) m.vMES = periodo->vMES;
    ui->chINICIAL->setChecked(periodo->inicial);
    ui->chElenco->setChecked(periodo->elenco);
}

bool TfrmGeraArquivoTXT::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving the field for another control of the screen; not when a window opens over it,
    // the program loses the focus, the frame is clicked or the screen closes.
    if (objeto == ui->edEmpresa && evento->type() == QEvent::FocusOut && !executando_ &&
        !fechando_ && isVisible()) {
        if (platform::ui::leavesControl(*ui->edEmpresa, *static_cast<QFocusEvent*>(evento)))
            Protegido(&TfrmGeraArquivoTXT::edEmpresaExit);
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXT::edEmpresaExit() {
    const QString texto = ui->edEmpresa->text();
    if (texto.trimmed().isEmpty()) {
        ui->lblNome->clear();
        return;
    }
    // A code that is not a whole number names no entity: the picker opens, as for a code
    // that does not exist, and the typed text never reaches SQL.
    const auto codigo = sagres::CodigoNumerico(texto);
    if (!codigo) {
        btnEntidadeClick();
        return;
    }
    EscolheEntidade(*codigo);
}

void TfrmGeraArquivoTXT::EscolheEntidade(qlonglong codigo) {
    shell::Tdm& d = ModuloCentral();
    platform::sql::ClientDataset& aux = d.cdsAux;
    aux.close();
    aux.setCommandText(QStringLiteral(
        "select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = :EMPRESA "));
    aux.setParam(QStringLiteral("EMPRESA"), codigo);
    aux.open();
    if (aux.isEmpty()) {
        btnEntidadeClick();
        aux.close();
        return;
    }
    ui->lblNome->setText(aux.fieldByName(QStringLiteral("NOME")).asString());
    const QString unidade = aux.fieldByName(QStringLiteral("CODAUDESP")).asString();
    if (unidade.trimmed().isEmpty())
        platform::dialogs::show(
            U8("Atenção"),
            U8("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
               "Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara "
               "isso Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> Relacionamento das "
               "Entidades Contábeis (ZENP - SAGRES)"),
            Icon::Warning);
    else
        ui->edUnidade->setText(unidade);
    const QString tipo = aux.fieldByName(QStringLiteral("TIPO")).asString().trimmed();
    if (tipo.isEmpty()) {
        platform::dialogs::show(
            U8("Lançamento interrompido!!!"),
            U8("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
               "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
            Icon::Warning);
        return;
    }
    ui->rzChEmpresa->setVisible(tipo == QLatin1String("1"));
    aux.close();
}

void TfrmGeraArquivoTXT::btnEntidadeClick() {
    TFrmPesquisaEmpresa picker(this);
    const int resultado = MostraFormComFundo(picker);
    if (resultado == TFrmPesquisaEmpresa::mrOk) {
        const QString codigo =
            picker.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asString();
        ui->edEmpresa->setText(codigo);
        ui->lblNome->setText(picker.cdsLocEmpresa.fieldByName(QStringLiteral("NOME")).asString());
        const QString unidade =
            picker.cdsLocEmpresa.fieldByName(QStringLiteral("CODAUDESP")).asString();
        if (!unidade.isEmpty())
            ui->edUnidade->setText(unidade);
        else
            platform::dialogs::show(
                U8("Atenção"),
                U8("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da "
                   "\"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E "
                   "S!\r\rPara isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    "
                   ">Relacionamento das Entidades Contábeis (ZENP - SAGRES)"),
                Icon::Warning);
        platform::sql::Query& q = ModuloCentral().qrAtualiza;
        q.close();
        q.setSql(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), codigo.toLongLong());
        q.open();
        const QString tipo =
            q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("TIPO")).asString().trimmed();
        q.close();
        if (tipo.isEmpty()) {
            platform::dialogs::show(
                U8("Lançamento interrompido!!!"),
                U8("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                   "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
                Icon::Warning);
            return;
        }
        ui->rzChEmpresa->setVisible(tipo == QLatin1String("1"));
    }
    ui->edEmpresa->setFocus();
    MostraAvisoEnvio();
}

void TfrmGeraArquivoTXT::MostraAvisoEnvio() {
    platform::dialogs::show(
        U8("Atenção!"),
        U8("Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r    "
           "Prefeituras;\r    Câmaras municipais;\r    Entidades vinculadas ao regime próprio "
           "de previdência social – RPPS,\r\rAs outras entidades devem usar o mesmo Código "
           "SAGRES da Prefeitura\r\rOBS: O gerador disponibilizará a remessa de dados do 13 de "
           "forma consolidada por medidas do TCE."),
        Icon::Warning);
}

void TfrmGeraArquivoTXT::btnAbrirClick() {
    TfrmOpenDiretorio escolha;
    escolha.AbreEm(ui->edCaminho->text());  // where the files went last time
    MostraFormComFundo(escolha);
    const QString pasta = escolha.DiretorioSelecionado;
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) ui->edCaminho->setText(pasta);
}

void TfrmGeraArquivoTXT::BitPararClick() {
    _dmGeraArquivoTxt->Parar = true;
    QApplication::processEvents();
}

void TfrmGeraArquivoTXT::lstStatusDblClick() {
    // Every failure on the way is silent.
    try {
        QTreeWidgetItem* item = ui->lstStatus->currentItem();
        if (!item) return;
        const QString caminho = item->text(4);
        if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) return;
        const QString ini =
            shell::LocalArquivoIni(QStringLiteral("ZENP.INI"), false) + QStringLiteral("Zenp.ini");
        const QString editor = platform::IniFile(ini).readString(QString::fromLatin1(kSecao),
                                                                 QStringLiteral("BLOCO_NOTAS"));
        if (editor.isEmpty() || !QFileInfo(editor).isFile()) return;
        abreEditor_(editor, caminho);
    } catch (...) {
    }
}

void TfrmGeraArquivoTXT::HabilitaEntradas(bool habilita) {
    for (QWidget* w :
         {static_cast<QWidget*>(ui->cboMesSAGRES), static_cast<QWidget*>(ui->edEmpresa),
          static_cast<QWidget*>(ui->btnEntidade), static_cast<QWidget*>(ui->edUnidade),
          static_cast<QWidget*>(ui->edCaminho), static_cast<QWidget*>(ui->btnAbrir),
          static_cast<QWidget*>(ui->chINICIAL), static_cast<QWidget*>(ui->chElenco),
          static_cast<QWidget*>(ui->rzChEmpresa), static_cast<QWidget*>(ui->BitVerificacao),
          static_cast<QWidget*>(ui->btnGeraArq), static_cast<QWidget*>(ui->btnVisualizar),
          static_cast<QWidget*>(ui->lstStatus), static_cast<QWidget*>(ui->DBGridLog)})
        w->setEnabled(habilita);
}

void TfrmGeraArquivoTXT::FocaControle(const QString& nome) {
    if (nome.isEmpty()) return;
    if (auto* w = findChild<QWidget*>(nome)) w->setFocus();
}

// ------------------------------------------------------------------------------ status rows

void TfrmGeraArquivoTXT::ESCREVE_ESTATUS(const QString& NomeArquivo, const QString& Status) {
    if (Status == QLatin1String("2")) {
        ilst = sagres::NovaLinhaStatus(*ui->lstStatus, NomeArquivo, imgStatus[2]);
        return;
    }
    if (!ilst) return;
    const auto estado = [this](int e) { DefineEstado(*ilst, e); };
    if (Status == QLatin1String("3")) {
        estado(3);
        return;
    }
    const QString P = ui->edCaminho->text() + NomeArquivo;
    const int linhas = sagres::QuantasLin(P);
    if (linhas == 0) {
        estado(3);
        return;
    }
    const QFileInfo info(P);
    ilst->setText(1, QString::number(linhas));
    // Brazilian forms whatever the machine's locale: 05/03/2018, "1,5 Kb".
    ilst->setText(2, hoje_().toString(QStringLiteral("dd/MM/yyyy")));
    ilst->setText(3, info.exists() ? sagres::TextoTamanho(info.size(), sagres::LocaleBrasil())
                                   : QStringLiteral("1 Kb"));
    ilst->setText(4, P);
    estado(Status == QLatin1String("0") ? 0 : 1);
}

// A row's state: its picture, and the state number the row keeps.
void TfrmGeraArquivoTXT::DefineEstado(QTreeWidgetItem& item, int estado) const {
    item.setIcon(0, imgStatus[size_t(estado)]);
    item.setData(0, Qt::UserRole, estado);
}

// The file being written was not finished (its writer failed or was interrupted): its row ends
// in the failed state, never "being filled".
void TfrmGeraArquivoTXT::MarcaFalha() {
    if (ilst) DefineEstado(*ilst, 0);
}

// While a step of the run waits for another workstation's run, a row below the last one and the
// status caption say so; an empty `aviso` ends the wait and gives the caption back.
void TfrmGeraArquivoTXT::MostraEspera(const QString& aviso) {
    QTreeWidget& lista = *ui->lstStatus;
    if (aviso.isEmpty()) {
        if (linhaEspera_) {
            const std::unique_ptr<QTreeWidgetItem> fora(
                lista.takeTopLevelItem(lista.indexOfTopLevelItem(linhaEspera_)));
            linhaEspera_ = nullptr;
        }
        ui->lblStatus->setText(legendaAntesDaEspera_);
        return;
    }
    if (!linhaEspera_) {
        legendaAntesDaEspera_ = ui->lblStatus->text();
        linhaEspera_ = new QTreeWidgetItem(&lista);
        linhaEspera_->setIcon(0, imgStatus[2]);
        linhaEspera_->setFirstColumnSpanned(true);
    }
    linhaEspera_->setText(0, aviso);
    linhaEspera_->setToolTip(0, aviso);
    lista.scrollToItem(linhaEspera_);
    ui->lblStatus->setText(aviso);
}

// The row of a file of the reference that has no writer in this version.
void TfrmGeraArquivoTXT::NaoProduzido(const QString& NomeArquivo) {
    auto* item = new QTreeWidgetItem(ui->lstStatus, QStringList{NomeArquivo});
    DefineEstado(*item, kNaoProduzido);
    item->setToolTip(0, U8("Arquivo não produzido: leiaute ainda não disponível nesta versão."));
}

// ------------------------------------------------------------------------------ the run

// One run of "Gerar Arquivos". It owns what the screen decides for its later steps (the
// reference text, the yearly flag, the target folder, the files this version cannot write)
// and the screen's return to rest however the run ends; the run state the checks and the
// writers share is the export module's. Each method is one step, or a few steps, of the run.
class TfrmGeraArquivoTXT::Rodada {
public:
    explicit Rodada(TfrmGeraArquivoTXT& tela)
        : tela_(tela),
          ui_(*tela.ui),
          m_(*tela._dmGeraArquivoTxt),
          ck_(*tela._checagens),
          central_(ModuloCentral()),
          execucao_(tela),
          // A termination signal during the run stops it as "Cancelar" does, and the program
          // ends once the run has returned; the screen is not closed under the run.
          guarda_([this] { m_.Parar = true; }) {}
    Rodada(const Rodada&) = delete;
    Rodada& operator=(const Rodada&) = delete;

    void LeEscolhas();
    bool EscolhasValidas();
    bool LePastaDestino();
    void GuardaPastaEUnidade() const;
    bool CarregaTabelasDoTribunal();
    bool ChecagensPermitem();
    bool TravaPastaDestino();
    bool AtualizaTabelas();
    void RecriaLog();
    void PreparaTela();
    void DefineArquivos();
    void PreparaPastaDestino() const;
    bool CanceladaAntesDosArquivos();
    void LeOpcoesDosArquivos();
    void EscreveArquivos();

private:
    // The checks of steps 7 to 22, each with the screen's answer to its failure; false when
    // the run ends there.
    bool UnidadesDosRestos();
    bool CadastrosPreenchidos();
    bool OrdensRateadas();
    bool RateioConfere();
    bool EntidadeComTipo();
    bool UmaParcelaPorCheque();
    bool DiarioDoPeriodo();
    bool EntidadesEOrdenadores();
    bool RestosForaDoExercicio();
    void AvisaTotaisDoDiario();
    bool BalancetesCalculados();
    bool ContasSemDuplicidade();
    // The warning that ends the run at a check that cannot be passed; gives false.
    bool Interrompe();
    // The DIARIO TCE question after a failed check: "Vou efetuar!" ends the run, "Já efetuei!"
    // shows the hint and ends it only when `jaEfetuadoEncerra`, closing the dialog goes on.
    bool SegueAposDiario(bool jaEfetuadoEncerra);

    void EscreveArquivo(const sagres::ArquivoSagres& arquivo, const sagres::Controles& controles);
    void MostraResultado();
    void MostraInstrucoesDeJaneiro();

    TfrmGeraArquivoTXT& tela_;
    Ui::TfrmGeraArquivoTXT& ui_;
    TdmGeraArquivoTxt& m_;
    ChecagensExportacao& ck_;
    shell::Tdm& central_;
    Execucao execucao_;
    const platform::TerminationGuard guarda_;
    QString referencia_;         // text of the reference combo when the run started
    bool anual_ = false;         // reference "13"
    QString caminho_;            // target folder, with its final separator
    QStringList naoProduzidos_;  // files of the reference without a writer in this version
    std::optional<platform::FolderLock> trava_;  // the target folder, held for the whole run
};

void TfrmGeraArquivoTXT::btnGeraArqClick() {
    if (executando_) return;
    Executa();
}

void TfrmGeraArquivoTXT::Executa() {
    try {
        ExecutaRodada();
    } catch (const platform::sql::DatabaseError& e) {
        // A lost connection, two workstations waiting on each other or a key another run
        // stored first: told in the run's words; any other error (a row another workstation
        // holds among them) goes to the program's handler, which tells it in Portuguese.
        const std::optional<QString> texto = sagres::ErroBancoGeracao(e);
        if (!texto) throw;
        Atencao(*texto, Icon::Warning);
        if (e.lostConnection()) {
            try {
                ModuloCentral().Conexao.reopen();
            } catch (const std::exception&) {
                // Still out of reach: the next action that needs it will tell.
            }
        }
    }
}

void TfrmGeraArquivoTXT::ExecutaRodada() {
    Rodada rodada(*this);
    // 1. The exercise and the choices.
    rodada.LeEscolhas();
    // 2, 3. Choices and the yearly closing.
    if (!rodada.EscolhasValidas()) return;
    // 4. The target folder.
    if (!rodada.LePastaDestino()) return;
    // 5. The folder and the unit are remembered.
    rodada.GuardaPastaEUnidade();
    // 6. The audit court's code tables.
    if (!rodada.CarregaTabelasDoTribunal()) return;
    // 7 to 22. The consistency checks.
    if (!rodada.ChecagensPermitem()) return;
    // Asked to end while a question waited: nothing of the run is changed or written.
    if (platform::terminationRequested()) return;
    // One generation at a time writes into the target folder.
    if (!rodada.TravaPastaDestino()) return;
    // 23 (with 26). January stamps the export-reference dates; the bank accounts without
    // classification get one. Both in one transaction, before anything of the run changes.
    if (!rodada.AtualizaTabelas()) return;
    // 24. A new error log.
    rodada.RecriaLog();
    // 25. The screen starts writing.
    rodada.PreparaTela();
    // 26, 27, 28. The record delimiter, the all-files bar, the file names.
    rodada.DefineArquivos();
    // Before the writers run: the target folder is made ready for the run's files.
    rodada.PreparaPastaDestino();
    // 29. "Cancelar" clicked meanwhile.
    if (rodada.CanceladaAntesDosArquivos()) return;
    // 30. The options the writers read.
    rodada.LeOpcoesDosArquivos();
    // 31 to 34. The writers of the reference, the result and January's instructions; or the
    // cancellation.
    rodada.EscreveArquivos();
}

void TfrmGeraArquivoTXT::Rodada::LeEscolhas() {
    central_.qrCliente.close();
    central_.qrCliente.open();
    m_.ANO = central_.qrCliente.fieldByName(QStringLiteral("MEXER")).asString();
    central_.qrCliente.close();
    referencia_ = ui_.cboMesSAGRES->currentText();
    TCamposValidacao& cv = m_.camposValidacao;
    cv.MesSagresIndex = ui_.cboMesSAGRES->findText(referencia_, Qt::MatchExactly);
    cv.MesSagres = referencia_;
    cv.Empresa = ui_.edEmpresa->text();
    cv.Unidade = ui_.edUnidade->text();
    anual_ = referencia_.left(2) == QLatin1String("13");
}

bool TfrmGeraArquivoTXT::Rodada::EscolhasValidas() {
    if (ck_.verificaCamposObrigatorios() && ck_.verificaCompetencia13()) return true;
    Atencao(m_.MsgErro());
    tela_.FocaControle(m_.ComponenteFocus());
    return false;
}

// The target folder ends with the separator and exists.
bool TfrmGeraArquivoTXT::Rodada::LePastaDestino() {
    caminho_ = ui_.edCaminho->text();
    if (!caminho_.endsWith(QLatin1Char('/')) || !QFileInfo(caminho_.chopped(1)).isDir()) {
        Atencao(U8("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        ui_.edCaminho->setFocus();
        return false;
    }
    // The folder is remembered in a Windows-1252 file: a name that code page cannot hold
    // would come back as another folder, so it is refused.
    if (!platform::text::fitsWindows1252(caminho_)) {
        Atencao(
            U8("O Nome da Pasta Onde Serão Salvos os Arquivos Contém Caracteres que Não "
               "Podem Ser Gravados na Configuração!\rEscolha ou Crie uma Pasta Cujo Nome "
               "Use Somente Letras, Números e Acentos do Português."));
        ui_.edCaminho->setFocus();
        return false;
    }
    return true;
}

void TfrmGeraArquivoTXT::Rodada::GuardaPastaEUnidade() const {
    platform::IniFile ini(tela_.ArquivoParametros());
    ini.writeString(QString::fromLatin1(kSecao), QStringLiteral("CAMINHO"), caminho_);
    ini.writeString(QString::fromLatin1(kSecao), QStringLiteral("UNIDADE"), ui_.edUnidade->text());
}

bool TfrmGeraArquivoTXT::Rodada::CarregaTabelasDoTribunal() {
    const QString tabelas = shell::RetornaCaminho(QStringLiteral("TD"));
    const QString elementos = tabelas + QStringLiteral("ORVIK_ELEMENTODESP_2015.XML");
    const QString fontes = tabelas + QStringLiteral("ORVIK_FONTE_RECURSO_2018.XML");
    if (!QFileInfo::exists(elementos) || !QFileInfo::exists(fontes)) {
        platform::dialogs::show(U8("ATENÇÃO"),
                                U8("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                   "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "),
                                Icon::Information, Buttons::Ok, Owner(tela_.window()));
        return false;
    }
    m_.cdsElemXML.loadFromFile(elementos);
    m_.cdsElemXML.first();
    m_.cdsXML_FONTE.close();
    m_.cdsXML_FONTE.loadFromFile(fontes);
    m_.cdsXML_FONTE.setIndexName(QStringLiteral("CODIGO"));
    m_.cdsXML_FONTE.first();
    return true;
}

// ---- steps 7 to 22

bool TfrmGeraArquivoTXT::Rodada::ChecagensPermitem() {
    if (!UnidadesDosRestos()) return false;      // 7
    if (!CadastrosPreenchidos()) return false;   // 8
    if (!OrdensRateadas()) return false;         // 9
    if (!RateioConfere()) return false;          // 10
    if (!EntidadeComTipo()) return false;        // 11
    if (!UmaParcelaPorCheque()) return false;    // 12, 13
    if (!DiarioDoPeriodo()) return false;        // 14, 15
    if (!EntidadesEOrdenadores()) return false;  // 16, 17
    if (!RestosForaDoExercicio()) return false;  // 18
    AvisaTotaisDoDiario();                       // 19, 20
    if (!BalancetesCalculados()) return false;   // 21
    return ContasSemDuplicidade();               // 22
}

// Budget units of carried-over commitments.
bool TfrmGeraArquivoTXT::Rodada::UnidadesDosRestos() {
    if (ck_.verificaUnidadeOrcamentaria()) return true;
    Atencao(m_.MsgErro());
    platform::report::preview(ck_.RelErro, &tela_);
    return !Confirma(m_.MsgPergunta());
}

bool TfrmGeraArquivoTXT::Rodada::Interrompe() {
    platform::dialogs::show(U8("Lançamento interrompido!!!"), m_.MsgErro(), Icon::Warning);
    return false;
}

bool TfrmGeraArquivoTXT::Rodada::SegueAposDiario(bool jaEfetuadoEncerra) {
    switch (PerguntaDiarioTCE(m_.MsgErro(), &tela_)) {
        case RespostaDiarioTCE::VouEfetuar:
            return false;
        case RespostaDiarioTCE::JaEfetuei:
            Atencao(m_.MsgAux(), Icon::Warning);
            return !jaEfetuadoEncerra;
        case RespostaDiarioTCE::SemResposta:
            break;
    }
    return true;
}

// Empty registers, outdated revenue table.
bool TfrmGeraArquivoTXT::Rodada::CadastrosPreenchidos() {
    return ck_.verificaTabelasVazias() || Interrompe();
}

// Payment orders without split: both answers end the run.
bool TfrmGeraArquivoTXT::Rodada::OrdensRateadas() {
    return ck_.verificaOrdemPagamento() || SegueAposDiario(true);
}

// Split amounts that differ from the payments: only "Vou efetuar!" ends the run.
bool TfrmGeraArquivoTXT::Rodada::RateioConfere() {
    return ck_.verificaRateioPagamento() || SegueAposDiario(false);
}

// The entity's type.
bool TfrmGeraArquivoTXT::Rodada::EntidadeComTipo() {
    return ck_.verificaTipoEntidade() || Interrompe();
}

// 12: the unit and "Exportar Somente Dados da Prefeitura"; 13: payments over several cheques
// or accounts, with the entity filter and the commitment-number format of the run.
bool TfrmGeraArquivoTXT::Rodada::UmaParcelaPorCheque() {
    m_.camposValidacao.Unidade = ui_.edUnidade->text();
    m_.camposValidacao.CheckEmpresaAtivado = ui_.rzChEmpresa->isChecked();
    if (ck_.verificaPagtoChequeConta()) return true;
    if (m_.MsgPergunta().isEmpty()) {
        Atencao(m_.MsgErro());
        return false;
    }
    Mensagem(m_.MsgErro());
    platform::report::preview(ck_.ppReport, &tela_);
    return platform::dialogs::show(U8("Atenção"), m_.MsgPergunta(), Icon::Information,
                                   Buttons::YesNo, Owner::none()) != Result::Yes;
}

// Journal entries of the period.
bool TfrmGeraArquivoTXT::Rodada::DiarioDoPeriodo() {
    if (!ck_.verificaLancamentosDiario() && !Confirma(m_.MsgPergunta())) return false;
    return ck_.verificaDataFinal() || Confirma(m_.MsgPergunta());
}

// Entities without the court's code; authorizers.
bool TfrmGeraArquivoTXT::Rodada::EntidadesEOrdenadores() {
    if (ck_.verificaRelacionamentoEntidades() && ck_.verificaOrdenadores()) return true;
    Mensagem(m_.MsgErro());
    return false;
}

// Carried-over commitments dated in the exercise.
bool TfrmGeraArquivoTXT::Rodada::RestosForaDoExercicio() {
    if (ck_.verificaRestos()) return true;
    Mensagem(m_.MsgErro());
    platform::report::preview(ck_.RelRestos, &tela_);
    return !Confirma(m_.MsgPergunta());
}

// Totals against the journal: warnings only.
void TfrmGeraArquivoTXT::Rodada::AvisaTotaisDoDiario() {
    if (!ck_.CONFRONTA_RECEITA_CONTAS_CONDIA_TCE()) Atencao(m_.MsgErro(), Icon::Warning);
    if (!ck_.CONFRONTA_DESPESA_CONTAS_CONDIA_TCE()) Atencao(m_.MsgErro(), Icon::Warning);
}

// Monthly trial balances.
bool TfrmGeraArquivoTXT::Rodada::BalancetesCalculados() {
    if (ck_.verificaBalancete()) return true;
    platform::dialogs::show(U8("Erro"), m_.MsgErro(), Icon::Error);
    return false;
}

// Bank accounts SAGRES would see twice.
bool TfrmGeraArquivoTXT::Rodada::ContasSemDuplicidade() {
    if (ck_.verificaContas()) return true;
    Mensagem(m_.MsgErro());
    central_.qrCliente.open();
    platform::report::preview(ck_.RelContas, &tela_);
    return platform::dialogs::show(U8("Atenção"), m_.MsgPergunta(), Icon::Information,
                                   Buttons::YesNo, Owner::none()) != Result::Yes;
}

// ---- steps 23 to 30

// The changes before the first file wait for any other workstation's run that makes them: the
// screen is busy meanwhile, "Cancelar" only; a cancelled wait or one that ran out ends the run
// with nothing changed.
bool TfrmGeraArquivoTXT::Rodada::AtualizaTabelas() {
    m_.Parar = false;
    execucao_.Escrevendo();
    ui_.btnGeraArq->setEnabled(false);
    ui_.btnVisualizar->setEnabled(false);
    try {
        sagres::AtualizaTabelasAntesDosArquivos(m_);
    } catch (const sagres::Interrompido&) {
        Atencao(U8("Operação Cancelada!!"));
        return false;
    } catch (const sagres::EtapaIndisponivel& e) {
        Atencao(e.mensagem(), Icon::Warning);
        return false;
    }
    return true;
}

void TfrmGeraArquivoTXT::Rodada::RecriaLog() {
    sagres::RecriaLogErros(tela_.cdsXML_Erros, sagres::ArquivoLogErros());
    execucao_.LogRecriado();
}

void TfrmGeraArquivoTXT::Rodada::PreparaTela() {
    tela_.setPercentualSuperior(100);
    m_.ARQUIVOEXPORTAR = false;
    ui_.lstStatus->clear();
    tela_.ilst = nullptr;
    ui_.lblStatus->clear();
    tela_.repaint();
    ui_.btnVisualizar->setVisible(false);
    m_.ComErro = false;
    m_.Parar = false;
    m_.IdsPagamentosRestos.clear();
    execucao_.Escrevendo();
    ui_.btnGeraArq->setEnabled(false);
    ui_.btnVisualizar->setEnabled(false);
}

// One generation at a time writes into a folder, from this workstation or another: a second
// one is refused at once, before anything of its run is changed or written. The lock goes
// with the run, or with the process however it ends. A folder where the lock file cannot even
// be made takes no file either: the first writer then says why.
bool TfrmGeraArquivoTXT::Rodada::TravaPastaDestino() {
    trava_.emplace(caminho_, QLatin1String(sagres::kArquivoTrava));
    if (trava_->state() != platform::FolderLock::State::Busy) return true;
    Atencao(U8("Outra geração de arquivos está gravando na pasta:\r") +
                QDir::toNativeSeparators(caminho_) +
                U8("\r\rAguarde o término dela e tente novamente."),
            Icon::Warning);
    return false;
}

void TfrmGeraArquivoTXT::Rodada::DefineArquivos() {
    m_.zeros = QStringLiteral("000000");
    ui_.GTodos->setMaximum(anual_ ? 2 : 43);
    tela_.repaint();
    m_.PREFIXO = sagres::PrefixoArquivos(ui_.edUnidade->text(), m_.sDtFim, anual_);
    m_.CaminhoTXT = caminho_ + m_.PREFIXO;
}

// Partial files of this reference that a killed run left behind go now.
void TfrmGeraArquivoTXT::Rodada::PreparaPastaDestino() const {
    for (const QString& parcial :
         QDir(caminho_).entryList({m_.PREFIXO + QStringLiteral("*") + sagres::kSufixoParcial},
                                  QDir::Files | QDir::Hidden))
        QFile::remove(caminho_ + parcial);
}

bool TfrmGeraArquivoTXT::Rodada::CanceladaAntesDosArquivos() {
    QApplication::processEvents();
    if (!m_.Parar) return false;
    Atencao(U8("Operação Cancelada!!"));
    return true;
}

void TfrmGeraArquivoTXT::Rodada::LeOpcoesDosArquivos() {
    TCamposValidacao& cv = m_.camposValidacao;
    cv.CheckEmpresaAtivado = ui_.rzChEmpresa->isChecked();
    cv.CheckInicialAtivado = ui_.chINICIAL->isChecked();
    cv.CheckElencoAtivado = ui_.chElenco->isChecked();
}

// ---- steps 31 to 34

void TfrmGeraArquivoTXT::Rodada::EscreveArquivos() {
    const sagres::Controles controles{&tela_.cdsXML_Erros, ui_.GParte, ui_.GTodos, ui_.lblStatus};
    try {
        {
            const PinturaPorTempo pintura(tela_);
            for (const sagres::ArquivoSagres& arquivo : sagres::SequenciaDaReferencia(anual_))
                EscreveArquivo(arquivo, controles);
        }
        MostraResultado();            // 32
        MostraInstrucoesDeJaneiro();  // 33
    } catch (const Cancelamento&) {
        // 34.
        platform::dialogs::show(U8("Gerando Arquivo"), U8("Operação Cancelada pelo Usuário!"),
                                Icon::Error, Buttons::Ok, Owner::none());
    } catch (const sagres::EtapaIndisponivel& e) {
        // Another workstation kept a step the runs of the database take in turn (or the step's
        // tables are missing and cannot be created): the run ends there as a failed one (no
        // result, no journal lock) and says which run to wait for (or what is missing).
        Atencao(e.mensagem(), Icon::Warning);
    }
}

// One file: its status row, the writer, the row's final state; then "Cancelar" is looked at.
void TfrmGeraArquivoTXT::Rodada::EscreveArquivo(const sagres::ArquivoSagres& arquivo,
                                                const sagres::Controles& controles) {
    const QString nome = m_.PREFIXO + arquivo.NomeArquivo();
    const auto escritor = tela_.escritores_.find(arquivo.Nome());
    if (escritor == tela_.escritores_.end()) {
        // A file of the reference that this version cannot write: listed, never passed off
        // as written or as empty.
        tela_.NaoProduzido(nome);
        naoProduzidos_ << arquivo.NomeArquivo();
        return;
    }
    tela_.ESCREVE_ESTATUS(nome, QStringLiteral("2"));
    ui_.lblStatus->setText(arquivo.Legenda());
    try {
        escritor->second(m_, controles);
    } catch (const sagres::Interrompido&) {
        tela_.MarcaFalha();
        throw Cancelamento{};
    } catch (...) {
        tela_.MarcaFalha();
        throw;
    }
    tela_.ESCREVE_ESTATUS(nome, arquivo.numero == 32 ? m_.STATUS_TXT_FORNECEDOR : m_.STATUS_TXT);
    QApplication::processEvents();
    if (m_.Parar || platform::terminationRequested()) throw Cancelamento{};
}

// The result and the journal lock.
void TfrmGeraArquivoTXT::Rodada::MostraResultado() {
    const sagres::ResultadoExportacao resultado = [this] {
        try {
            return sagres::GerouArquivos(m_, naoProduzidos_);
        } catch (const sagres::Interrompido&) {
            // "Cancelar" while the journal lock waited for another workstation.
            throw Cancelamento{};
        }
    }();
    if (resultado.gerou) {
        platform::dialogs::show(U8("Resultado..."), resultado.MsgSucesso, Icon::Information,
                                Buttons::Ok, Owner::none());
        if (!resultado.MsgAux.isEmpty())
            platform::dialogs::show(U8("Informação"), resultado.MsgAux, Icon::Information);
        ui_.btnVisualizar->setVisible(false);
        return;
    }
    QString texto = resultado.MsgErro;
    // Where the log is, when it cannot be beside the program.
    const QString log = sagres::ArquivoLogErros();
    if (m_.ComErro && !log.startsWith(platform::programFolder()))
        texto += U8("\r\rO Log de Erros foi gravado em:\r") + QDir::toNativeSeparators(log);
    platform::dialogs::show(U8("Resultado..."), texto, Icon::Warning, Buttons::Ok, Owner::none());
    if (m_.ComErro) ui_.btnVisualizar->setVisible(true);
}

// January: how to relate the cash account.
void TfrmGeraArquivoTXT::Rodada::MostraInstrucoesDeJaneiro() {
    if (referencia_.left(2) != QLatin1String("01")) return;
    platform::dialogs::show(U8("Instruções"),
                            U8("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra "
                               "a Figura a Seguir!"),
                            Icon::Information, Buttons::Ok, Owner::none());
    TFrmHelp FrmHelp(&tela_);
    MostraFormComFundo(FrmHelp);
}

// ------------------------------------------------------------------------------ prints

void TfrmGeraArquivoTXT::btnVisualizarClick() {
    TFrmAguarde aguarde(this);
    aguarde.setWindowFlags(aguarde.windowFlags() | Qt::Window);
    aguarde.show();
    paintNow(aguarde);
    shell::Tdm& d = ModuloCentral();
    sagres::PreparaRelatorioErros(Relatorio, cdsXML_Erros);
    d.qrCliente.open();
    Relatorio.label(QStringLiteral("ppExercicio"))
        .setCaption(U8("Exercício: ") + _dmGeraArquivoTxt->Mexer);
    Relatorio.label(QStringLiteral("ppTitulo"))
        .setCaption(d.qrCliente.fieldByName(QStringLiteral("CLNT1")).asString());
    Relatorio.label(QStringLiteral("ppEndereco"))
        .setCaption(d.qrCliente.fieldByName(QStringLiteral("ENDERE")).asString());
    Relatorio.label(QStringLiteral("ppCGC"))
        .setCaption(d.qrCliente.fieldByName(QStringLiteral("CGC")).asString());
    d.qrCliente.close();
    Relatorio.label(QStringLiteral("ppReferencia"))
        .setCaption(U8("Referência: ") + ui->cboMesSAGRES->currentText());
    platform::report::preview(Relatorio, this);
}

void TfrmGeraArquivoTXT::BitVerificacaoClick() {
    ChecagensExportacao& ck = *_checagens;
    if (ck.verificaInconsistenciaUnidadeOrcamentaria())
        Mensagem(_dmGeraArquivoTxt->MsgAux());
    else
        platform::report::preview(ck.RelErro, this);
}
