// The main window's roads to its screens, driven with fake screens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "orvik_version.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "shell/UFundo.h"
#include "support/DbFixture.h"

namespace {

// Sends a synchronous Escape key press, with its character 27 as text, straight to the target
// widget, so the handlers of that widget and its parents see it whatever holds focus.
void teclaEscape(QWidget* alvo) {
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(alvo, &tecla);
}

// Screens alive right now, by class, to see each one freed exactly once.
struct Contagem {
    int criadas = 0;
    int destruidas = 0;
    // Live count of instances; at zero, together with destruidas equal to criadas, each screen was
    // freed exactly once.
    int vivas() const { return criadas - destruidas; }
};

// Work screen registered under every name in TelasTrabalho. It counts itself in the fixture's
// Contagem and holds a line edit, so focus and Escape can start inside it.
class TelaFalsa : public QWidget {
public:
    TelaFalsa(Contagem& c, const QString& nome) : contagem_(c) {
        ++contagem_.criadas;
        setObjectName(nome);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
    }
    ~TelaFalsa() override { ++contagem_.destruidas; }
    // When true, closeEvent ignores the close, so the screen stays open.
    bool recusaFechar = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (recusaFechar) e->ignore();
    }

private:
    // Refers to a Contagem owned by the fixture, which must outlive every screen built with it.
    Contagem& contagem_;
};

// A dialog that notes how it was shown and closes itself with OK.
class DialogoFalso : public QDialog {
public:
    // The owner passed by the registry becomes the Qt parent, so donoAoMostrar reports what the
    // window supplied.
    DialogoFalso(Contagem& c, const QString& nome, QWidget* dono) : QDialog(dono), contagem_(c) {
        ++contagem_.criadas;
        setObjectName(nome);
    }
    ~DialogoFalso() override { ++contagem_.destruidas; }

    // Static fields record the state at the most recent show and are shared by every instance.
    // Tests that check foiModal reset it first, so an earlier dialog cannot make the check pass.
    static inline bool foiModal = false;
    static inline QWidget* donoAoMostrar = nullptr;
    static inline QString telaTrabalhoAoMostrar;
    static inline bool planilhaNaJanela = false;
    static inline bool sobreFundo = false;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // Counts as modal whether it was run through exec() or given a window modality.
        foiModal = isModal() || windowModality() != Qt::NonModal;
        donoAoMostrar = parentWidget();
        auto* janela = FrmPrincipalVU2018.data();
        // Records the main window's current work screen at show time, to prove that opening a
        // dialog did not close it.
        telaTrabalhoAoMostrar =
            janela && janela->TelaTrabalho() ? janela->TelaTrabalho()->objectName() : QString();
        planilhaNaJanela = janela && janela->FrmPlanilhaExecel == this;
        // True when the X member of FrmFundo holds this very dialog while it is shown.
        sobreFundo = FrmFundo != nullptr && FrmFundo->X == this;
        // Accepting on the next event-loop pass lets exec() enter its loop and then return at
        // once, so no test ever waits on a dialog.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    Contagem& contagem_;
};

// The code-relationship screen: a title panel, a panel and five pages.
class FM9Falso : public DialogoFalso {
public:
    // Builds the children the window looks up by name: the title label pNome, the panel Panel1,
    // and PageControl1 with its five named pages.
    FM9Falso(Contagem& c, QWidget* dono) : DialogoFalso(c, "TFM9", dono) {
        auto* layout = new QVBoxLayout(this);
        auto* nome = new QLabel("titulo", this);
        nome->setObjectName("pNome");
        auto* painel = new QWidget(this);
        painel->setObjectName("Panel1");
        auto* abas = new QTabWidget(this);
        abas->setObjectName("PageControl1");
        for (const char* pagina :
             {"tConta", "tReceita", "tDespesa", "tabOrcamentaria", "tabDeducao"}) {
            auto* p = new QWidget;
            p->setObjectName(pagina);
            abas->addTab(p, pagina);
        }
        layout->addWidget(nome);
        layout->addWidget(painel);
        layout->addWidget(abas);
    }
    // Snapshot of what the window set up before showing: the title text, the names of the visible
    // tabs, and whether the panel is shown.
    static inline QString titulo;
    static inline QStringList abasVisiveis;
    static inline bool painelVisivel = true;

protected:
    void showEvent(QShowEvent* e) override {
        // The snapshot is taken before the base showEvent queues the accept, so it reflects the
        // configuration at show time.
        titulo = findChild<QLabel*>("pNome")->text();
        abasVisiveis.clear();
        auto* abas = findChild<QTabWidget*>("PageControl1");
        for (int i = 0; i < abas->count(); ++i)
            if (abas->isTabVisible(i)) abasVisiveis << abas->widget(i)->objectName();
        painelVisivel = !findChild<QWidget*>("Panel1")->isHidden();
        DialogoFalso::showEvent(e);
    }
};

// Names opened as work screens in the MDI area; the names in TelasDialogo are opened as modal
// dialogs instead.
const QStringList TelasTrabalho = {"TfrmGeraArquivoTXT", "TfrmPE_ANEXOS", "TfrmPE_REGIONAIS",
                                   "TfrmPE_LC101", "TfrmCOP"};
const QStringList TelasDialogo = {"TFrmTecnicoResponsavel",
                                  "TFrmAgPolitico",
                                  "TFrmAgPoliticoOrdenador",
                                  "TFrmAgPoliticoGestorUnidade",
                                  "TFrmContrPrev",
                                  "TFSagreEntidade",
                                  "TFrmRelacionarFonte",
                                  "TfrmAcertaFornecedorPI",
                                  "TfrmContaCorrentePI",
                                  "TfrmAcerto",
                                  "TfrmRelUnidade",
                                  "TfrmCaminhoNotas",
                                  "TFrmPlanilhaExecel",
                                  "TfrmContaContabilPI",
                                  "TFrmEnte",
                                  "TFrmParamCaixa",
                                  "TFFonte"};

// The main window on a fresh copy of the demo installation, started as the
// program starts (central data module, schema gate); message boxes are
// recorded instead of shown.
class MainWinRoads : public ::testing::Test {
protected:
    // Runs the same start-up as the program and stops the test if it would not continue. It then
    // registers a factory for every screen name.
    void SetUp() override {
        platform::clearTerminationRequest();
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        for (const QString& nome : TelasTrabalho)
            registro.registra(nome, [this, nome](QWidget*) {
                return std::make_unique<TelaFalsa>(trabalho, nome);
            });
        for (const QString& nome : TelasDialogo)
            registro.registra(nome, [this, nome](QWidget* dono) {
                return std::make_unique<DialogoFalso>(dialogos, nome, dono);
            });
        // TFM9 gets its own factory because the window configures its named children.
        registro.registra(
            "TFM9", [this](QWidget* dono) { return std::make_unique<FM9Falso>(dialogos, dono); });
        ambiente.argumentos = {"orvik", "ZENP", "MARIA"};
        ambiente.pastaPrograma = inst.programDir();
    }

    // Any message box fails the test unless the test set caixasInesperadas. Resetting inicio, the
    // termination request and the exception handler keeps one test's start-up state out of the
    // next.
    void TearDown() override {
        EXPECT_TRUE(caixasInesperadas || caixas.boxes().empty())
            << caixas.boxes().front().text.toStdString();
        inicio = {};
        platform::clearTerminationRequest();
        platform::setExceptionHandler({});
    }

    // Each statement uses its own connection to the entity database, separate from the one the
    // window uses.
    void sql(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        c->open();
        c->execute(texto);
    }

    // Returns the first column of the first row as text, or "~" when the value is invalid.
    QString umValor(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        return q.fieldValue(0).isValid() ? platform::sql::valueToString(q.fieldValue(0)) : "~";
    }

    // A fixed size keeps the geometry-based checks, such as the menu position and the button grab,
    // repeatable. Showing the window runs the work it does on show, such as applying the start-up
    // fixes.
    std::unique_ptr<TFrmPrincipalVU2018> abreJanela() {
        auto janela = std::make_unique<TFrmPrincipalVU2018>(registro, ambiente);
        janela->resize(1024, 700);
        janela->show();
        return janela;
    }

    // EXPECT rather than ASSERT, so a missing child is reported by name without ending the test.
    template <class T>
    static T* filho(QWidget& janela, const char* nome) {
        T* w = janela.findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // Members are built in declaration order, so inst must come before pasta, whose initializer
    // reads inst.programDir().
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    bool caixasInesperadas = false;  // set by tests that expect boxes
    shell::Inicio inicio;
    shell::RegistroTelas registro;
    TFrmPrincipalVU2018::Ambiente ambiente;
    Contagem trabalho;
    Contagem dialogos;
};

}  // namespace

// cria returns null for a name that was never registered, and registering a null factory removes
// the name again.
TEST(RegistroTelas, CriaSoOQueFoiRegistrado) {
    shell::RegistroTelas r;
    EXPECT_FALSE(r.existe("TFrmAgPolitico"));
    EXPECT_EQ(r.cria("TFrmAgPolitico"), nullptr);
    r.registra<QDialog>("TFrmAgPolitico");
    ASSERT_TRUE(r.existe("TFrmAgPolitico"));
    QWidget dono;
    auto tela = r.cria("TFrmAgPolitico", &dono);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->parentWidget(), &dono);
    r.registra("TFrmAgPolitico", nullptr);
    EXPECT_FALSE(r.existe("TFrmAgPolitico"));
}

// The window is built with a registry holding only TFrmAgPolitico. Every entry whose screen is
// missing must be disabled, while entries that need no screen stay enabled.
TEST_F(MainWinRoads, EntradaSemTelaRegistradaFicaDesabilitada) {
    shell::RegistroTelas vazio;
    vazio.registra("TFrmAgPolitico", [this](QWidget* d) {
        return std::make_unique<DialogoFalso>(dialogos, "TFrmAgPolitico", d);
    });
    TFrmPrincipalVU2018 janela(vazio, ambiente);
    EXPECT_TRUE(filho<QToolButton>(janela, "spAgentes")->isEnabled());
    for (const char* b :
         {"spGerar", "SpeedButton1", "spOrdenadores", "spUnidadeOrc", "spContrPrev"})
        EXPECT_FALSE(filho<QToolButton>(janela, b)->isEnabled()) << b;
    for (const char* a : {"miEntidadesSagres", "miReceitasDeducao", "miAnexos", "miPlanilhaExcel"})
        EXPECT_FALSE(filho<QAction>(janela, a)->isEnabled()) << a;
    // The pop-up buttons, the fixer and "Sair" need no screen.
    for (const char* b : {"spTabelasSAGRES", "spXML", "spAnexo", "spSair"})
        EXPECT_TRUE(filho<QToolButton>(janela, b)->isEnabled()) << b;
    EXPECT_TRUE(filho<QAction>(janela, "miAcertaDuplicados")->isEnabled());
}

TEST_F(MainWinRoads, GrupoBarraEMenusComoNaTela) {
    auto janela = abreJanela();
    auto* grupos = filho<QToolBox>(*janela, "RzGroupBar1");
    ASSERT_EQ(grupos->count(), 5);
    QStringList titulos;
    for (int i = 0; i < grupos->count(); ++i) titulos << grupos->itemText(i);
    EXPECT_EQ(titulos, QStringList({"S A G R E S", "Relacionamentos", "Cadastros",
                                    QString::fromUtf8("Utilitários"), "Outros"}));
    EXPECT_EQ(filho<QToolButton>(*janela, "spGerar")->toolTip(), "Gerar Arquivos para o SAGRES");

    auto textos = [&](const char* menu) {
        QStringList t;
        for (QAction* a : filho<QMenu>(*janela, menu)->actions())
            t << (a->isSeparator() ? (a->isVisible() ? "-" : "~") : a->text());
        return t;
    };
    EXPECT_EQ(
        textos("popAnexos"),
        QStringList({"Imprimir Relatórios [Anexos]", "Imprimir Relatórios [Regionais]", "-",
                     "Impressão de Relatórios da LC 101", "-",
                     "Gerar Planilha Excel para Tribunal de Contas", "~", "LAYOUT COP [ 4.320 ]"}));
    EXPECT_EQ(textos("popRelacionameto").size(), 8);
    EXPECT_EQ(textos("popUtil").size(), 11);
    // Hidden: the COP entry and the help button cannot be reached.
    EXPECT_FALSE(filho<QAction>(*janela, "miCOP")->isVisible());
    EXPECT_TRUE(filho<QWidget>(*janela, "BitHelp")->isHidden());
    // Every real action in the utilities menu must carry an icon; separators are skipped.
    for (QAction* a : filho<QMenu>(*janela, "popUtil")->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        }
    }

    // A pop-up button opens its menu just below itself.
    auto* botao = filho<QToolButton>(*janela, "spAnexo");
    // Page 4 is the last group, "Outros", which holds spAnexo; it must be the current page for the
    // button to be shown before the click.
    grupos->setCurrentIndex(4);
    botao->click();
    auto* menu = filho<QMenu>(*janela, "popAnexos");
    EXPECT_TRUE(menu->isVisible());
    // The menu's top edge must sit at or below the button's bottom edge, allowing one pixel of
    // overlap.
    EXPECT_GE(menu->y(), botao->mapToGlobal(QPoint(0, 0)).y() + botao->height() - 1);
    menu->hide();
}

TEST_F(MainWinRoads, TelaDeTrabalhoUmaDeCadaVezMaximizada) {
    auto janela = abreJanela();
    // A work screen opens as the only MDI subwindow, maximized.
    filho<QToolButton>(*janela, "spGerar")->click();
    QMdiArea* area = janela->AreaMdi();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(area->subWindowList().first()->isMaximized());
    EXPECT_EQ(janela->TelaTrabalho()->objectName(), "TfrmGeraArquivoTXT");

    // Another work screen closes the first, which frees itself.
    filho<QAction>(*janela, "miAnexos")->trigger();
    // Closed screens are deleted later, so posted deferred deletes are flushed before the counts
    // are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(janela->TelaTrabalho()->objectName(), "TfrmPE_ANEXOS");
    EXPECT_EQ(trabalho.criadas, 2);
    EXPECT_EQ(trabalho.vivas(), 1);

    filho<QAction>(*janela, "miRegionais")->trigger();
    filho<QAction>(*janela, "miLC101")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janela->TelaTrabalho()->objectName(), "TfrmPE_LC101");
    EXPECT_EQ(trabalho.vivas(), 1);

    // A screen that closes itself is freed once and leaves no empty frame.
    janela->TelaTrabalho()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(trabalho.vivas(), 0);
    EXPECT_EQ(trabalho.destruidas, trabalho.criadas);
}

TEST_F(MainWinRoads, TelaQueRecusaFecharContinuaSendoAUnica) {
    auto janela = abreJanela();
    // AbreTelaTrabalho returns the new screen, cast here to reach its recusaFechar flag.
    auto* tela = static_cast<TelaFalsa*>(janela->AbreTelaTrabalho("TfrmPE_ANEXOS"));
    ASSERT_NE(tela, nullptr);
    tela->recusaFechar = true;
    // Because the current screen refuses to close, the new one is neither created nor shown, and
    // the call returns null.
    EXPECT_EQ(janela->AbreTelaTrabalho("TfrmPE_LC101"), nullptr);
    EXPECT_EQ(janela->AreaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(trabalho.criadas, 1);
    // Cleared so the screen can close when the window is destroyed.
    tela->recusaFechar = false;
}

TEST_F(MainWinRoads, SairFechaATelaEDepoisOPrograma) {
    auto janela = abreJanela();
    janela->AbreTelaTrabalho("TfrmGeraArquivoTXT");
    auto* sair = filho<QToolButton>(*janela, "spSair");
    // The first Sair closes only the open work screen; the window stays visible until a second
    // Sair finds no screen.
    sair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(trabalho.vivas(), 0);
    EXPECT_EQ(trabalho.destruidas, 1);
    sair->click();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(MainWinRoads, EscapeNaJanelaFechaMasNaoVindoDaTela) {
    auto janela = abreJanela();
    janela->activateWindow();
    auto* tela = janela->AbreTelaTrabalho("TfrmGeraArquivoTXT");
    auto* campo = tela->findChild<QLineEdit*>();
    campo->setFocus();
    // Escape coming from a field inside the work screen must not close the main window.
    teclaEscape(campo);
    EXPECT_TRUE(janela->isVisible());

    filho<QToolButton>(*janela, "spSair")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the screen gone, Escape sent to the window itself closes it.
    janela->setFocus();
    teclaEscape(janela.get());
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(MainWinRoads, DialogosModaisLiberadosAoVoltar) {
    auto janela = abreJanela();
    janela->AbreTelaTrabalho("TfrmPE_ANEXOS");
    // Each pair is the object that triggers an entry and the dialog it must open.
    const std::vector<std::pair<const char*, const char*>> entradas = {
        {"SpeedButton1", "TFrmTecnicoResponsavel"},
        {"spAgentes", "TFrmAgPolitico"},
        {"spOrdenadores", "TFrmAgPoliticoOrdenador"},
        {"spContrPrev", "TFrmContrPrev"},
        {"miEntidadesSagres", "TFSagreEntidade"},
        {"miVinculos", "TFrmRelacionarFonte"},
        {"miAcertaFornecedor", "TfrmAcertaFornecedorPI"},
        {"miAcertaContaCorrente", "TfrmContaCorrentePI"},
        {"miAcertoGeral", "TfrmAcerto"},
        {"miRelUnidade", "TfrmRelUnidade"},
        {"miCaminhoNotas", "TfrmCaminhoNotas"},
    };
    for (const auto& [objeto, tela] : entradas) {
        SCOPED_TRACE(objeto);
        const int antes = dialogos.criadas;
        DialogoFalso::foiModal = false;
        // Some entries are menu actions and others are toolbar buttons; the action is tried first.
        if (auto* a = janela->findChild<QAction*>(objeto))
            a->trigger();
        else
            filho<QToolButton>(*janela, objeto)->click();
        // One new dialog per entry, already deleted when control returns, shown modal with no
        // parent, and recorded by FrmFundo.
        EXPECT_EQ(dialogos.criadas, antes + 1);
        EXPECT_EQ(dialogos.vivas(), 0);
        EXPECT_TRUE(DialogoFalso::foiModal);
        EXPECT_TRUE(DialogoFalso::sobreFundo);
        EXPECT_EQ(DialogoFalso::donoAoMostrar, nullptr);
        // The work screen stays open behind the dialog.
        EXPECT_EQ(DialogoFalso::telaTrabalhoAoMostrar, "TfrmPE_ANEXOS");
    }
    EXPECT_EQ(trabalho.vivas(), 1);
}

// Unlike the other dialogs, the spreadsheet dialog is owned by the window, and FrmPlanilhaExecel
// points at it only while it is shown.
TEST_F(MainWinRoads, PlanilhaModalComAJanelaComoDona) {
    auto janela = abreJanela();
    filho<QAction>(*janela, "miPlanilhaExcel")->trigger();
    EXPECT_EQ(DialogoFalso::donoAoMostrar, janela.get());
    EXPECT_TRUE(DialogoFalso::planilhaNaJanela);
    EXPECT_TRUE(DialogoFalso::foiModal);
    EXPECT_FALSE(DialogoFalso::sobreFundo);
    // Reset to null after the dialog returns, so no pointer to the freed dialog remains.
    EXPECT_EQ(janela->FrmPlanilhaExecel, nullptr);
    EXPECT_EQ(dialogos.vivas(), 0);
}

// One screen serves three entries. Each entry sets the title and leaves exactly one page visible,
// and the deductions entry also hides the panel and is not recorded by FrmFundo.
TEST_F(MainWinRoads, FM9MostraUmaPaginaSo) {
    auto janela = abreJanela();
    struct Caso {
        const char* entrada;
        const char* titulo;
        const char* pagina;
        bool painel;
        bool sobreFundo;
    };
    for (const Caso& c :
         {Caso{"miReceitasDeducao", "   Relacionamento das Receitas de Deduções", "tabDeducao",
               false, false},
          Caso{"miReceitasExtra", "   Relacionamento da Receita Extra", "tReceita", true, true},
          Caso{"miDespesasExtra", "   Relacionamento da Despesa Extra", "tDespesa", true, true}}) {
        SCOPED_TRACE(c.entrada);
        filho<QAction>(*janela, c.entrada)->trigger();
        EXPECT_EQ(FM9Falso::titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(FM9Falso::abasVisiveis, QStringList{c.pagina});
        EXPECT_EQ(FM9Falso::painelVisivel, c.painel);
        EXPECT_EQ(DialogoFalso::sobreFundo, c.sobreFundo);
        EXPECT_EQ(dialogos.vivas(), 0);
    }
}

TEST_F(MainWinRoads, OcupadoBloqueiaTelasDeTrabalhoESair) {
    auto janela = abreJanela();
    janela->AbreTelaTrabalho("TfrmGeraArquivoTXT");
    {
        // While the TarefaLonga lives, the window is busy. Work-screen entries and Sair are
        // disabled, and dialog entries stay enabled.
        TarefaLonga tarefa(janela.get());
        EXPECT_TRUE(janela->ocupado());
        EXPECT_FALSE(filho<QToolButton>(*janela, "spGerar")->isEnabled());
        EXPECT_FALSE(filho<QToolButton>(*janela, "spSair")->isEnabled());
        for (const char* a : {"miAnexos", "miRegionais", "miLC101", "miCOP"})
            EXPECT_FALSE(filho<QAction>(*janela, a)->isEnabled()) << a;
        EXPECT_TRUE(filho<QToolButton>(*janela, "spAgentes")->isEnabled());
        EXPECT_TRUE(filho<QAction>(*janela, "miPlanilhaExcel")->isEnabled());

        // Nothing closes the running screen: not another work screen, not the window.
        EXPECT_EQ(janela->AbreTelaTrabalho("TfrmPE_ANEXOS"), nullptr);
        // close() returns false while busy, and the running screen survives even after deferred
        // deletes are flushed.
        EXPECT_FALSE(janela->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(janela->TelaTrabalho()->objectName(), "TfrmGeraArquivoTXT");
        EXPECT_EQ(trabalho.vivas(), 1);
    }
    // Leaving the scope ends the busy state and re-enables the entries.
    EXPECT_FALSE(janela->ocupado());
    EXPECT_TRUE(filho<QToolButton>(*janela, "spGerar")->isEnabled());
    EXPECT_TRUE(filho<QToolButton>(*janela, "spSair")->isEnabled());
    EXPECT_TRUE(filho<QAction>(*janela, "miAnexos")->isEnabled());
}

TEST_F(MainWinRoads, StatusECaption) {
    auto janela = abreJanela();
    // Panels 0 to 3 hold the exercise, the entity, the user given as the third argument, and the
    // version.
    EXPECT_EQ(janela->PainelStatus(0), "2018");
    EXPECT_EQ(janela->PainelStatus(1),
              QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(janela->PainelStatus(2), "MARIA");
    EXPECT_EQ(janela->PainelStatus(3), QString::fromUtf8("Versão : ") + VersaoExe());
    // Three dots means a version of four dot-separated parts.
    EXPECT_EQ(VersaoExe().count('.'), 3);
    EXPECT_EQ(janela->windowTitle(), "Tribunal de Contas do Estado de VELMORANTE");
    // Meses is indexed from 1, so index 1 is January and index 12 is December.
    EXPECT_EQ(Meses[1], "Janeiro");
    EXPECT_EQ(Meses[3], QString::fromUtf8("Março"));
    EXPECT_EQ(Meses[12], "Dezembro");
}

TEST_F(MainWinRoads, SemArgumentosEComOrvik2014NaPasta) {
    // A marker file in the program folder, with only the program name as argument, switches the
    // title to the build-date form and leaves the user panel empty.
    QTemporaryDir pasta;
    QFile marca(pasta.filePath("orvik2014.exe"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    ambiente.argumentos = {"orvik"};
    ambiente.pastaPrograma = pasta.path();
    auto janela = abreJanela();
    EXPECT_EQ(janela->PainelStatus(2), "");
    EXPECT_EQ(janela->windowTitle(), "ZENP 8.0 - MODULO ORVIK - Atualizado dia " +
                                         QString(ORVIK_BUILD_DATE) + "   " +
                                         QString::fromUtf8("Versão : ") + VersaoExe());
}

TEST_F(MainWinRoads, AoMostrarAplicaOsAcertos) {
    // The row with an empty unit is inserted before the window exists, so only the fixes run on
    // show can remove it.
    sql("INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 1, '')");
    auto janela = abreJanela();
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM MALDO_ORDENADOR WHERE UNIDADE = ''"), "0");
    EXPECT_EQ(umValor("SELECT COD_TCE FROM DESDIS WHERE FICHA = 9001"), "218810101");
    EXPECT_EQ(umValor("SELECT COD_TCE FROM RECDIS WHERE FICHA = 9002"), "218810102");
    // The codes now live in COD_TCE, and BALCO_TCE is left with none.
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM DESDIS WHERE BALCO_TCE IS NOT NULL"), "0");
}

TEST_F(MainWinRoads, ErroNosAcertosVaiAoTratadorEAJanelaFica) {
    caixasInesperadas = true;
    // Without the revenue column the revenue fix fails; the error goes to the handler as one box
    // while the window stays shown.
    sql("ALTER TABLE RECDIS DROP COD_TCE");
    auto janela = abreJanela();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->PainelStatus(0), "2018");
    ASSERT_EQ(caixas.boxes().size(), 1u);
    // The expense table was fixed before the revenue statement failed.
    EXPECT_EQ(umValor("SELECT COD_TCE FROM DESDIS WHERE FICHA = 9001"), "218810101");
}

// Each click opens the managers dialog. Only when some manager lacks a unit does a message come
// first, followed by deleting only those rows: 4 rows go back to 3.
TEST_F(MainWinRoads, GestoresPorUnidadeComESemReset) {
    caixasInesperadas = true;
    auto janela = abreJanela();
    auto* botao = filho<QToolButton>(*janela, "spUnidadeOrc");

    // Every manager has a unit: no message, nothing deleted.
    botao->click();
    EXPECT_TRUE(caixas.boxes().empty());
    EXPECT_EQ(dialogos.criadas, 1);
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM MALDO_GESTOR"), "3");

    // One without a unit: the message, then only that row goes.
    sql("INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 3, NULL)");
    botao->click();
    ASSERT_EQ(caixas.boxes().size(), 1u);
    const auto& caixa = caixas.boxes().front();
    EXPECT_EQ(caixa.caption, "ORVIK");
    EXPECT_EQ(caixa.icon, platform::dialogs::Icon::None);
    EXPECT_TRUE(caixa.text.startsWith(
        QString::fromUtf8("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora")));
    EXPECT_TRUE(caixa.text.endsWith("Clique no Botão \"Excluir Todos\""));
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM MALDO_GESTOR"), "3");
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM MALDO_GESTOR WHERE UNIDADE IS NULL"), "0");
    EXPECT_EQ(dialogos.criadas, 2);
    EXPECT_EQ(DialogoFalso::donoAoMostrar, nullptr);
    EXPECT_TRUE(DialogoFalso::sobreFundo);

    // An empty register opens without a message too.
    sql("DELETE FROM MALDO_GESTOR");
    // The recorder is cleared, so the next check sees only boxes from this click.
    caixas.clear();
    botao->click();
    EXPECT_TRUE(caixas.boxes().empty());
    EXPECT_EQ(dialogos.criadas, 3);
}

TEST_F(MainWinRoads, AcertoDeCadastrosDuplicados) {
    caixasInesperadas = true;
    auto janela = abreJanela();
    auto* acao = filho<QAction>(*janela, "miAcertaDuplicados");

    // With the fixer program absent, one information box owned by the application names the file
    // and the folder to save it in.
    acao->trigger();
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes()[0].icon, platform::dialogs::Icon::Information);
    EXPECT_EQ(caixas.boxes()[0].owner, platform::dialogs::Owner::Kind::Application);
    EXPECT_TRUE(caixas.boxes()[0].text.startsWith(QString::fromUtf8(
        "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: "
        "\"RizIdozivovov.exe\"\r\rFaça um Donwload do Arquivo em: \"")));
    EXPECT_TRUE(caixas.boxes()[0].text.endsWith("\"!\r\rSalve em: " + inst.programDir()));

    // Present: started without arguments and not waited for; no message.
    caixas.clear();
    const QString marca = inst.root() + "/fixer-rodou";
    QFile programa(inst.programDir() + "RizIdozivovov.exe");
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    // The script writes its argument count ("$#") to the marker file, which lets the test check
    // how it was started.
    programa.write(QString("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marca).toUtf8());
    programa.close();
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    acao->trigger();
    EXPECT_TRUE(caixas.boxes().empty());
    // The program is started without waiting for it, so the test polls for the marker for up to
    // 100 times 20 ms, about 2 s.
    for (int i = 0; i < 100 && !QFile::exists(marca); ++i) QThread::msleep(20);
    QFile saida(marca);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    // "0" means the program was started with no arguments.
    EXPECT_EQ(saida.readAll().trimmed(), "0");
}

// Under the mouse a group-bar button keeps its caption readable: the white letters stay white
// over a background that stays dark, whatever the machine's style.
TEST_F(MainWinRoads, BotaoDaBarraSobOMouseContinuaLegivel) {
    auto janela = abreJanela();
    auto* botao = filho<QToolButton>(*janela, "spGerar");
    filho<QToolBox>(*janela, "RzGroupBar1")->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_TRUE(botao->isVisible());
    // Brightness uses the 0.299/0.587/0.114 weights; pixels above 235 count as the caption's white
    // letters.
    auto luz = [](QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    auto mede = [&](bool sobMouse) {
        // No real mouse moves, so the hover state is set through the attribute and the matching
        // Enter or Leave event.
        botao->setAttribute(Qt::WA_UnderMouse, sobMouse);
        QEvent evento(sobMouse ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(botao, &evento);
        // The button over the bar's own gradient, as the window paints it.
        const QImage img =
            janela->grab(QRect(botao->mapTo(janela.get(), QPoint(0, 0)), botao->size())).toImage();
        int claros = 0;  // the caption's white letters
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (luz(img.pixelColor(x, y)) > 235) ++claros;
        // The background right of the caption, inside the frame.
        const double fundo = luz(img.pixelColor(img.width() - 8, img.height() / 2));
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (!pasta.isEmpty()) img.save(pasta + (sobMouse ? "/botao_hover.png" : "/botao.png"));
        return std::pair{fundo, claros};
    };
    const auto [fundoNormal, letrasNormal] = mede(false);
    const auto [fundoHover, letrasHover] = mede(true);
    // In both states the background must stay darker than 150 and more than 10 near-white pixels
    // must remain.
    EXPECT_LT(fundoHover, 150.0);
    EXPECT_GT(letrasHover, 10);
    EXPECT_GT(letrasNormal, 10);
    EXPECT_LT(fundoNormal, 150.0);
}

// The program's own icon in the title bar, drawn at the sizes window managers ask for.
TEST_F(MainWinRoads, JanelaComIconeProprio) {
    auto janela = abreJanela();
    const QIcon icone = janela->windowIcon();
    ASSERT_FALSE(icone.isNull());
    // The icon must offer a 32×32 size, which is then drawn to check three pixels.
    EXPECT_TRUE(icone.availableSizes().contains(QSize(32, 32)));
    const QImage img = icone.pixmap(32, 32).toImage();
    EXPECT_EQ(img.pixelColor(16, 2).alpha(), 255);        // the teal square
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);           // rounded corner
    EXPECT_EQ(img.pixelColor(16, 8), QColor(Qt::white));  // the page
}
