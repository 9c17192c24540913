#include "shell/PrincipalPE.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "components/EFocCol.h"
#include "components/EXPStyle.h"
#include "orvik_version.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Termination.h"
#include "shell/AcertosPrincipal.h"
#include "shell/BaseDados.h"
#include "shell/EstiloMenus.h"
#include "shell/IconesPrincipal.h"
#include "shell/RegistroTelas.h"
#include "shell/UFundo.h"
#include "ui_TFrmPrincipalVU2018.h"

using shell::Icone;

TabelaMeses Meses;
QString PeriodoInicio;
QString PeriodoFim;
QPointer<TFrmPrincipalVU2018> FrmPrincipalVU2018;

void TabelaMeses::preenche() {
    nomes_ = {"Janeiro", "Fevereiro", QString::fromUtf8("Março"),
              "Abril",   "Maio",      "Junho",
              "Julho",   "Agosto",    "Setembro",
              "Outubro", "Novembro",  "Dezembro"};
}

QString VersaoExe() {
    // The project version has up to four numbers; the missing ones read 0.
    QStringList partes = QString(ORVIK_VERSION).split('.', Qt::SkipEmptyParts);
    while (partes.size() < 4) partes << "0";
    return partes.mid(0, 4).join('.');
}

TFrmPrincipalVU2018::Ambiente TFrmPrincipalVU2018::Ambiente::doPrograma() {
    return {QCoreApplication::arguments(), platform::programFolder()};
}

namespace {

// Where the family's sibling programs are downloaded from.
const QString EnderecoDownload = "https://www.zenp.com.br/downloads";

// The TFM9 set-up of each relationship entry: the title of its panel
// `pNome`, its one visible page, and whether the panel `Panel1` is hidden.
struct PreparoFM9 {
    const char* titulo;
    const char* pagina;
    bool escondePanel1;
};

constexpr PreparoFM9 FM9Deducao{"   Relacionamento das Receitas de Deduções", "tabDeducao", true};
constexpr PreparoFM9 FM9ReceitaExtra{"   Relacionamento da Receita Extra", "tReceita", false};
constexpr PreparoFM9 FM9DespesaExtra{"   Relacionamento da Despesa Extra", "tDespesa", false};

void PreparaFM9(QWidget& tela, const PreparoFM9& preparo) {
    if (auto* nome = tela.findChild<QWidget*>("pNome"))
        nome->setProperty("text", QString::fromUtf8(preparo.titulo));
    for (const char* pagina : {"tConta", "tReceita", "tDespesa", "tabOrcamentaria", "tabDeducao"}) {
        auto* pag = tela.findChild<QWidget*>(pagina);
        if (!pag) continue;
        const bool visivel = qstrcmp(pagina, preparo.pagina) == 0;
        QTabWidget* abas = nullptr;
        for (QWidget* p = pag->parentWidget(); p && !abas; p = p->parentWidget())
            abas = qobject_cast<QTabWidget*>(p);
        const int indice = abas ? abas->indexOf(pag) : -1;
        if (indice >= 0) {
            abas->setTabVisible(indice, visivel);
            if (visivel) abas->setCurrentIndex(indice);
        } else {
            pag->setVisible(visivel);
        }
    }
    if (preparo.escondePanel1)
        if (auto* painel = tela.findChild<QWidget*>("Panel1")) painel->hide();
}

// The MDI frame of a work screen. Closing the frame asks the screen first
// (QMdiSubWindow does that); a screen that closes itself takes its frame with
// it, so the screen is freed exactly once, together with its frame.
class SubJanelaTrabalho : public QMdiSubWindow {
public:
    explicit SubJanelaTrabalho(QWidget* tela) {
        setWidget(tela);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        fechando_ = true;
        QMdiSubWindow::closeEvent(event);
        fechando_ = false;
    }

    bool eventFilter(QObject* objeto, QEvent* event) override {
        const bool resultado = QMdiSubWindow::eventFilter(objeto, event);
        if (objeto == widget()) {
            if (event->type() == QEvent::Close)
                telaFechou_ = !fechando_;
            else if (event->type() == QEvent::Hide && telaFechou_ && !fechando_ && !isHidden()) {
                hide();
                deleteLater();
            }
        }
        return resultado;
    }

private:
    bool fechando_ = false;
    bool telaFechou_ = false;
};

shell::Tdm& ModuloCentral() {
    if (!shell::dm) throw std::logic_error("o modulo de dados central nao foi criado");
    return *shell::dm;
}

QDialog& ComoDialogo(QWidget& tela, const QString& classe) {
    auto* dialogo = qobject_cast<QDialog*>(&tela);
    if (!dialogo) throw std::logic_error(("a tela " + classe + " nao e um dialogo").toStdString());
    return *dialogo;
}

}  // namespace

// One entry of the group bar or of a pop-up menu: the button or menu item,
// the screen it opens and the road it takes.
struct TFrmPrincipalVU2018::Entrada {
    const char* objeto;
    const char* tela;
    Caminho caminho;
    Icone icone;
    const PreparoFM9* fm9 = nullptr;
};

// Every button and menu entry that opens a screen.
const std::vector<TFrmPrincipalVU2018::Entrada>& TFrmPrincipalVU2018::Entradas() {
    using C = Caminho;
    static const std::vector<Entrada> lista = {
        {"spGerar", "TfrmGeraArquivoTXT", C::Trabalho, Icone::Arquivos},
        {"SpeedButton1", "TFrmTecnicoResponsavel", C::Dialogo, Icone::Pessoa},
        {"spAgentes", "TFrmAgPolitico", C::Dialogo, Icone::Pessoa},
        {"spOrdenadores", "TFrmAgPoliticoOrdenador", C::Dialogo, Icone::Unidade},
        {"spUnidadeOrc", "TFrmAgPoliticoGestorUnidade", C::Dialogo, Icone::Unidade},
        {"spContrPrev", "TFrmContrPrev", C::Dialogo, Icone::Previdencia},
        {"miEntidadesSagres", "TFSagreEntidade", C::Dialogo, Icone::Relacionamento},
        {"miVinculos", "TFrmRelacionarFonte", C::Dialogo, Icone::Relacionamento},
        {"miReceitasDeducao", "TFM9", C::Modal, Icone::Relacionamento, &FM9Deducao},
        {"miReceitasExtra", "TFM9", C::Dialogo, Icone::Relacionamento, &FM9ReceitaExtra},
        {"miDespesasExtra", "TFM9", C::Dialogo, Icone::Relacionamento, &FM9DespesaExtra},
        {"miAcertaFornecedor", "TfrmAcertaFornecedorPI", C::Dialogo, Icone::Utilitario},
        {"miAcertaContaCorrente", "TfrmContaCorrentePI", C::Dialogo, Icone::Utilitario},
        {"miAcertoGeral", "TfrmAcerto", C::Dialogo, Icone::Utilitario},
        {"miRelUnidade", "TfrmRelUnidade", C::Dialogo, Icone::Relatorio},
        {"miCaminhoNotas", "TfrmCaminhoNotas", C::Dialogo, Icone::Utilitario},
        {"miAnexos", "TfrmPE_ANEXOS", C::Trabalho, Icone::Relatorio},
        {"miRegionais", "TfrmPE_REGIONAIS", C::Trabalho, Icone::Relatorio},
        {"miLC101", "TfrmPE_LC101", C::Trabalho, Icone::Relatorio},
        {"miPlanilhaExcel", "TFrmPlanilhaExecel", C::ModalDaJanela, Icone::Planilha},
        {"miCOP", "TfrmCOP", C::Trabalho, Icone::Arquivos},
    };
    return lista;
}

TFrmPrincipalVU2018::TFrmPrincipalVU2018(const shell::RegistroTelas& telas, Ambiente ambiente,
                                         QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TFrmPrincipalVU2018>()),
      telas_(telas),
      ambiente_(std::move(ambiente)) {
    ui->setupUi(this);
    FrmPrincipalVU2018 = this;
    platform::dialogs::setApplicationWindow(this);
    setWindowIcon(shell::iconePrograma());
    ui->BitHelp->hide();
    EvFocusColor1 = new TEvFocusColor(this, font());
    EvFocusColor1->setColor(QColor(192, 220, 192));
    EvFocusColor1->setChangeFont(false);
    EvFocusColor1->setSkipTag(99);
    // Every form takes the flat XP look when first shown; the title band, the group bar's
    // buttons and the pop-up menus (Tag 99) keep their own.
    EvXPStyle1 = new TEvXPStyle(this);
    EvXPStyle1->setSkipTag(99);
    ui->spSair->setIcon(shell::iconePrincipal(Icone::Sair));
    ui->spTabelasSAGRES->setIcon(shell::iconePrincipal(Icone::Relacionamento));
    ui->spXML->setIcon(shell::iconePrincipal(Icone::Utilitario));
    ui->spAnexo->setIcon(shell::iconePrincipal(Icone::Relatorio));
    ui->mdiArea->setBackground(QColor(96, 112, 112));
    // The banner follows the band's width and never holds the window wider than the band
    // it was last drawn for: the window still fits a smaller desktop once it has been wider.
    ui->imgBanner->setSizePolicy(QSizePolicy::Ignored,
                                 ui->imgBanner->sizePolicy().verticalPolicy());
    ui->imgBanner->installEventFilter(this);
    // The groups show their buttons on the bar's own gradient, never wider
    // than the bar.
    for (auto* rolagem : ui->RzGroupBar1->findChildren<QScrollArea*>()) {
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setFrameShape(QFrame::NoFrame);
    }
    for (auto* botao : ui->RzGroupBar1->findChildren<QToolButton*>()) botao->setMinimumWidth(1);

    for (int i = 0; i < int(paineis_.size()); ++i) {
        paineis_[i] = new QLabel(this);
        paineis_[i]->setObjectName(QString("Painel%1").arg(i));
        paineis_[i]->setMinimumWidth(i == 1 ? 300 : (i == 0 ? 60 : 150));
        ui->StatusBar1->addWidget(paineis_[i], i == 1 ? 1 : 0);
    }
    setStyleSheet(
        "#painel2, #pnlSair, #pnlRodape { background: black; }"
        "#spSair { color: white; font-weight: bold; border: none; }"
        "#spSair:hover { color: #7fffd4; }"
        "#Barra { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        "  stop:0 #006e6e, stop:1 #000000); }"
        "#RzGroupBar1 { background: transparent; }"
        "#RzGroupBar1 QScrollArea, #RzGroupBar1 QScrollArea > QWidget,"
        " #RzGroupBar1 QScrollArea > QWidget > QWidget { background: transparent; }"
        "#RzGroupBar1::tab { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        "  stop:0 #00a0a0, stop:1 #003838); color: white; font-weight: bold;"
        "  border: 1px solid #002020; border-radius: 3px; margin: 0 5px; }"
        "#RzGroupBar1::tab:selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        "  stop:0 #20c0c0, stop:1 #005050); }"
        // The buttons are drawn by the sheet alone (a border of their own), so no style puts
        // a light panel under the white letters when the mouse is over one.
        "#RzGroupBar1 QToolButton { color: white; font-size: 11px; padding: 1px;"
        "  border: 1px solid transparent; border-radius: 2px; background: transparent; }"
        "#RzGroupBar1 QToolButton:hover { color: white; background: rgba(0, 0, 0, 70);"
        "  border: 1px solid rgba(255, 255, 255, 110); }"
        "#RzGroupBar1 QToolButton:pressed { background: rgba(0, 0, 0, 120); }"
        "#RzGroupBar1 QToolButton:disabled { color: #7a9a9a; }");

    MontaMenus();
    MontaEntradas();
    connect(ui->spSair, &QToolButton::clicked, this, &TFrmPrincipalVU2018::spSairClick);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow*) { AtualizaEntradas(); });
    FormCreate();
}

TFrmPrincipalVU2018::~TFrmPrincipalVU2018() {
    // QWidget's own destructor hides the work screen still open, and the MDI area then reports
    // a change of active screen: the entries must not be updated once this window's members
    // are gone.
    disconnect(ui->mdiArea, nullptr, this, nullptr);
    if (platform::dialogs::applicationWindow() == this)
        platform::dialogs::setApplicationWindow(nullptr);
}

void TFrmPrincipalVU2018::FormCreate() {
    const QDir pasta(ambiente_.pastaPrograma);
    if (!ambiente_.pastaPrograma.isEmpty() && QFileInfo::exists(pasta.filePath("orvik2014.exe")))
        setWindowTitle("ZENP 8.0 - MODULO ORVIK - Atualizado dia " + QString(ORVIK_BUILD_DATE) +
                       "   " + QString::fromUtf8("Versão : ") + VersaoExe());
    paineis_[2]->setText(ambiente_.argumentos.value(2));
    paineis_[3]->setText(QString::fromUtf8("Versão : ") + VersaoExe());
    Meses.preenche();
}

void TFrmPrincipalVU2018::MontaMenus() {
    estiloMenus_ = new shell::EstiloMenus;
    estiloMenus_->setParent(this);
    auto monta = [this](const char* nome, std::initializer_list<const char*> itens) {
        auto* menu = new QMenu(this);
        menu->setObjectName(nome);
        menu->setProperty("Tag", 99);
        menu->setStyle(estiloMenus_);
        for (const char* item : itens) {
            if (qstrcmp(item, "-") == 0) {
                menu->addSeparator();
            } else if (qstrcmp(item, "~") == 0) {
                menu->addSeparator()->setVisible(false);
            } else {
                menu->addAction(Acao(item));
            }
        }
        return menu;
    };
    popRelacionameto =
        monta("popRelacionameto", {"miEntidadesSagres", "-", "miVinculos", "-", "miReceitasDeducao",
                                   "-", "miReceitasExtra", "miDespesasExtra"});
    popUtil = monta("popUtil",
                    {"miAcertaFornecedor", "-", "miAcertaContaCorrente", "-", "miAcertaDuplicados",
                     "~", "miAcertoGeral", "-", "miRelUnidade", "~", "miCaminhoNotas"});
    popAnexos = monta("popAnexos", {"miAnexos", "miRegionais", "-", "miLC101", "-",
                                    "miPlanilhaExcel", "~", "miCOP"});
    ui->miCOP->setVisible(false);
    ui->miAcertaDuplicados->setIcon(shell::iconePrincipal(Icone::Utilitario));

    connect(ui->spTabelasSAGRES, &QToolButton::clicked, this,
            [this] { PopupAbaixo(ui->spTabelasSAGRES, popRelacionameto); });
    connect(ui->spXML, &QToolButton::clicked, this, [this] { PopupAbaixo(ui->spXML, popUtil); });
    connect(ui->spAnexo, &QToolButton::clicked, this,
            [this] { PopupAbaixo(ui->spAnexo, popAnexos); });
    connect(ui->miAcertaDuplicados, &QAction::triggered, this,
            &TFrmPrincipalVU2018::AcertaCadastrosDuplicados);
}

void TFrmPrincipalVU2018::MontaEntradas() {
    for (const Entrada& entrada : Entradas()) {
        const QIcon icone = shell::iconePrincipal(entrada.icone);
        if (QAction* acao = Acao(entrada.objeto)) {
            acao->setIcon(icone);
            connect(acao, &QAction::triggered, this, [this, &entrada] { ExecutaEntrada(entrada); });
        } else if (QAbstractButton* botao = Botao(entrada.objeto)) {
            botao->setIcon(icone);
            connect(botao, &QAbstractButton::clicked, this,
                    [this, &entrada] { ExecutaEntrada(entrada); });
        }
    }
    AtualizaEntradas();
}

QAction* TFrmPrincipalVU2018::Acao(const char* nome) const {
    return findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
}

QAbstractButton* TFrmPrincipalVU2018::Botao(const char* nome) const {
    return findChild<QAbstractButton*>(nome);
}

void TFrmPrincipalVU2018::AtualizaEntradas() {
    for (const Entrada& entrada : Entradas()) {
        const bool habilitada =
            telas_.existe(entrada.tela) && !(ocupado_ && entrada.caminho == Caminho::Trabalho);
        if (QAction* acao = Acao(entrada.objeto))
            acao->setEnabled(habilitada);
        else if (QAbstractButton* botao = Botao(entrada.objeto))
            botao->setEnabled(habilitada);
    }
    ui->spSair->setEnabled(!ocupado_);
}

void TFrmPrincipalVU2018::setOcupado(bool ocupado) {
    ocupado_ = ocupado;
    AtualizaEntradas();
}

void TFrmPrincipalVU2018::ExecutaEntrada(const Entrada& entrada) {
    // An error of the entry or of the screen it opened goes to the global
    // handler; the main window stays.
    try {
        const QString tela = entrada.tela;
        auto prepara = [&entrada](QWidget& t) {
            if (entrada.fm9) PreparaFM9(t, *entrada.fm9);
        };
        switch (entrada.caminho) {
            case Caminho::Trabalho:
                AbreTelaTrabalho(tela);
                break;
            case Caminho::Dialogo:
                if (qstrcmp(entrada.objeto, "spUnidadeOrc") == 0)
                    spUnidadeOrcClick();
                else
                    AbreDialogo(tela, prepara);
                break;
            case Caminho::Modal:
                AbreModal(tela, prepara);
                break;
            case Caminho::ModalDaJanela:
                AbreModalDaJanela(tela);
                break;
        }
    } catch (...) {
        platform::handleCurrentException();
    }
}

void TFrmPrincipalVU2018::PopupAbaixo(QToolButton* botao, QMenu* menu) {
    menu->popup(botao->mapToGlobal(QPoint(botao->x() + 5, botao->height())));
}

QWidget* TFrmPrincipalVU2018::TelaTrabalho() const {
    QMdiSubWindow* sub = ui->mdiArea->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QMdiArea* TFrmPrincipalVU2018::AreaMdi() const { return ui->mdiArea; }

QString TFrmPrincipalVU2018::PainelStatus(int painel) const { return paineis_.at(painel)->text(); }

QWidget* TFrmPrincipalVU2018::AbreTelaTrabalho(const QString& classe) {
    if (ocupado_ || !telas_.existe(classe)) return nullptr;
    if (QPointer<QMdiSubWindow> ativa = ui->mdiArea->currentSubWindow();
        ativa && ativa->isVisible()) {
        ativa->close();
        // A screen that refuses to close stays the one work screen.
        if (ativa && ativa->isVisible()) return nullptr;
    }
    std::unique_ptr<QWidget> tela = telas_.cria(classe, nullptr);
    if (!tela) return nullptr;
    QWidget* resultado = tela.get();
    // Maximised in the work area, the screen scrolls its content where the area is smaller
    // than the screen's layout needs (a 1024x768 desktop), instead of cutting it off.
    platform::ui::scrollContent(*tela);
    setUpdatesEnabled(false);
    auto* sub = new SubJanelaTrabalho(tela.release());
    ui->mdiArea->addSubWindow(sub);
    sub->showMaximized();
    setUpdatesEnabled(true);
    return resultado;
}

int TFrmPrincipalVU2018::AbreDialogo(const QString& classe,
                                     const std::function<void(QWidget&)>& prepara) {
    std::unique_ptr<QWidget> tela = telas_.cria(classe, nullptr);
    if (!tela) return 0;
    if (prepara) prepara(*tela);
    return MostraFormComFundo(ComoDialogo(*tela, classe));
}

int TFrmPrincipalVU2018::AbreModal(const QString& classe,
                                   const std::function<void(QWidget&)>& prepara) {
    std::unique_ptr<QWidget> tela = telas_.cria(classe, nullptr);
    if (!tela) return 0;
    if (prepara) prepara(*tela);
    return ComoDialogo(*tela, classe).exec();
}

int TFrmPrincipalVU2018::AbreModalDaJanela(const QString& classe) {
    // Owned by the window while it is shown, like a dialog on the stack.
    std::unique_ptr<QWidget> tela = telas_.cria(classe, this);
    if (!tela) return 0;
    FrmPlanilhaExecel = tela.get();
    QDialog& dialogo = ComoDialogo(*tela, classe);
    dialogo.setWindowModality(Qt::ApplicationModal);
    const int resultado = dialogo.exec();
    FrmPlanilhaExecel = nullptr;
    return resultado;
}

void TFrmPrincipalVU2018::spSairClick() {
    if (ocupado_) return;
    QMdiSubWindow* ativa = ui->mdiArea->currentSubWindow();
    if (ativa && ativa->isVisible())
        ativa->close();  // the screen frees itself
    else
        close();
}

void TFrmPrincipalVU2018::spUnidadeOrcClick() {
    // Managers are kept per period and budget unit; rows from the older
    // structure, without a unit, are removed (only those) before the
    // register opens.
    shell::Tdm& modulo = ModuloCentral();
    if (shell::ExistemGestoresSemUnidade(modulo.qrAtualiza)) {
        platform::dialogs::show("ORVIK", shell::MensagemResetGestores(),
                                platform::dialogs::Icon::None);
        shell::ExcluiGestoresSemUnidade(modulo.qrAtualiza);
    }
    AbreDialogo("TFrmAgPoliticoGestorUnidade");
}

void TFrmPrincipalVU2018::AcertaCadastrosDuplicados() {
    using platform::dialogs::Icon;
    const QString arquivo = "RizIdozivovov.exe";
    try {
        const QString programa = QDir(ambiente_.pastaPrograma).filePath(arquivo);
        if (QFileInfo::exists(programa)) {
            ExecutaPrograma('"' + programa + '"');
            return;
        }
        platform::dialogs::show(
            QString::fromUtf8("Atenção"),
            QString::fromUtf8("O arquivo Necessário para Execução do Programa não foi Localizado") +
                "\" !\r\rArquivo: \"" + arquivo +
                QString::fromUtf8("\"\r\rFaça um Donwload do Arquivo em: \"") + EnderecoDownload +
                "\"!\r\rSalve em: " + QDir::toNativeSeparators(ambiente_.pastaPrograma),
            Icon::Information);
    } catch (...) {
        platform::dialogs::show(
            QString::fromUtf8("Atenção"),
            QString::fromUtf8("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                              "               Favor Verificar !!!               "),
            Icon::Information);
    }
}

void TFrmPrincipalVU2018::setVisible(bool visible) {
    // The start-up work of the first show runs before the window reaches the screen, as its
    // messages (an error of the status query, a missing database) belong to the start-up.
    if (visible && !mostrada_) {
        mostrada_ = true;
        const bool pedidoAntes = platform::terminationRequested();
        FormShow();
        if (!pedidoAntes && platform::terminationRequested()) return;
    }
    QMainWindow::setVisible(visible);
}

void TFrmPrincipalVU2018::FormShow() {
    // An error here goes to the global handler; the window stays shown.
    try {
        shell::Tdm& modulo = ModuloCentral();
        modulo.Conexao.open();
        const shell::ExercicioEntidade status = shell::LeExercicioEntidade(modulo.qrAux);
        paineis_[0]->setText(status.exercicio);
        paineis_[1]->setText(status.entidade);
        qInfo().noquote() << "ORVIK: janela principal aberta; exercicio" << status.exercicio
                          << "entidade" << status.entidade;
        shell::AplicaAcertosIniciais(modulo.qrAux, modulo.qrAtualiza);
    } catch (...) {
        platform::handleCurrentException();
    }
}

bool TFrmPrincipalVU2018::eventFilter(QObject* objeto, QEvent* event) {
    // The banner is drawn for the width the title band gives it.
    if (objeto == ui->imgBanner && event->type() == QEvent::Resize)
        ui->imgBanner->setPixmap(
            shell::bannerPrincipal(ui->imgBanner->width(), ui->imgBanner->height()));
    return QMainWindow::eventFilter(objeto, event);
}

void TFrmPrincipalVU2018::keyPressEvent(QKeyEvent* event) {
    // Escape ends the program only when typed on the window itself, not when
    // it comes up unhandled from a control of a work screen.
    if (event->key() == Qt::Key_Escape) {
        QWidget* foco = focusWidget();
        if (!foco || foco == this || !ui->mdiArea->isAncestorOf(foco)) {
            close();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalVU2018::closeEvent(QCloseEvent* event) {
    if (ocupado_) {
        event->ignore();
        return;
    }
    ui->mdiArea->closeAllSubWindows();
    if (!ui->mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

int ExecutaJanelaPrincipal(const shell::RegistroTelas& telas,
                           TFrmPrincipalVU2018::Ambiente ambiente) {
    // A termination asked for while a start-up message waited ends the program here: the
    // message's own loop took the request's exit, so the main loop would run on.
    if (platform::terminationRequested()) return platform::terminationExitCode();
    TFrmPrincipalVU2018 janela(telas, std::move(ambiente));
    janela.showMaximized();
    if (platform::terminationRequested()) return platform::terminationExitCode();
    return QApplication::exec();
}

bool ExecutaPrograma(const QString& LinhaComando) {
    QStringList partes = QProcess::splitCommand(LinhaComando);
    if (partes.isEmpty()) return false;
    const QString programa = partes.takeFirst();
    return QProcess::startDetached(programa, partes);
}

TarefaLonga::TarefaLonga(TFrmPrincipalVU2018* janela) : janela_(janela) {
    if (janela_) janela_->setOcupado(true);
}

TarefaLonga::~TarefaLonga() {
    if (janela_) janela_->setOcupado(false);
}
