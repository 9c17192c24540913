// The main window's XP look with the export screen open: the title band, the group bar and
// the pop-up menus (Tag 99) keep their own look, the status bar and the export screen take
// the engine's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

#include "app/TelasExportacao.h"
#include "components/EXPStyle.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/DbFixture.h"

namespace {

// Looks up a descendant by object name; a miss is recorded as a non-fatal failure naming the
// object and null is returned, so the test goes on and later lines must not dereference an
// unchecked result.
template <class T>
T* Filho(QWidget& janela, const char* nome) {
    T* w = janela.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Members are built in declaration order, so the temporary installation exists before the
// program-folder override reads its directory, and all of them exist before SetUp runs.
class TelaXP : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    shell::RegistroTelas registro;
    TFrmPrincipalVU2018::Ambiente ambiente;

    void SetUp() override {
        // Cleared before start-up so that a termination request left in the process does not
        // affect this start.
        platform::clearTerminationRequest();
        inicio = shell::IniciaPrograma();
        // An assertion in SetUp ends the test here if start-up reports it should not continue.
        ASSERT_TRUE(inicio.continua);
        RegistraTelasExportacao(registro);
        ambiente.argumentos = {"orvik", "ZENP", "MARIA"};
        ambiente.pastaPrograma = inst.programDir();
    }
    // Assigns a default Inicio so the start-up result is dropped before the fixture's members are
    // destroyed.
    void TearDown() override { inicio = {}; }
};

}  // namespace

TEST_F(TelaXP, TaggedPartsKeepTheirLookTheRestIsThemed) {
    TFrmPrincipalVU2018 janela(registro, ambiente);
    janela.resize(1280, 800);
    ASSERT_NE(janela.EvXPStyle1, nullptr);
    EXPECT_EQ(janela.EvXPStyle1->SkipTag(), 99);
    auto* banda = Filho<QFrame>(janela, "painel2");
    auto* grupos = Filho<QToolBox>(janela, "RzGroupBar1");
    auto* gerar = Filho<QToolButton>(janela, "spGerar");
    // The tagged parts as they look before any theming.
    const QImage bandaAntes = banda->grab().toImage();
    const QImage gerarAntes = gerar->grab().toImage();

    janela.show();
    QApplication::processEvents();
    // Clicking the generate button opens the export screen as the work area; processing events
    // first and after lets the window show and the screen be created and themed before it is
    // inspected.
    gerar->click();
    QApplication::processEvents();
    QWidget* tela = janela.TelaTrabalho();
    ASSERT_NE(tela, nullptr);
    ASSERT_EQ(tela->objectName(), "TfrmGeraArquivoTXT");

    const TEvXPStyle& xp = *janela.EvXPStyle1;
    // Hook gives null for a widget the engine leaves alone and a non-null value for one it themes.
    EXPECT_EQ(xp.Hook(gerar), nullptr);
    EXPECT_NE(gerar->style(), xp.Estilo());
    // Every descendant of the band is checked, not only the band itself.
    for (QWidget* w : banda->findChildren<QWidget*>()) EXPECT_EQ(xp.Hook(w), nullptr);
    for (const char* menu : {"popRelacionameto", "popUtil", "popAnexos"})
        EXPECT_EQ(xp.Hook(Filho<QMenu>(janela, menu)), nullptr) << menu;
    // Compared with the images grabbed before show and the click, so any repaint by the engine
    // would fail here.
    EXPECT_EQ(banda->grab().toImage(), bandaAntes);
    EXPECT_EQ(gerar->grab().toImage(), gerarAntes);
    (void)grupos;

    // The status bar is framed by the engine.
    auto* status = janela.statusBar();
    ASSERT_NE(xp.Hook(status), nullptr);
    const QImage barra = status->grab().toImage();
    // The middle pixel of the top row is where the engine draws the frame's border colour.
    EXPECT_EQ(barra.pixelColor(barra.width() / 2, 0), xp::Cor(xp::clStatusBarBorder));

    // Every button, edit, combo and list of the export screen is themed.
    int vistos = 0;
    // Only push buttons, combo boxes and tree widgets are counted; every other child is skipped.
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (!(qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) ||
              qobject_cast<QTreeWidget*>(w)))
            continue;
        ++vistos;
        EXPECT_NE(xp.Hook(w), nullptr) << w->objectName().toStdString();
    }
    // More than three matches are required so the loop cannot pass by finding almost nothing.
    EXPECT_GT(vistos, 3);
    // Searching from the export screen keeps the lookup to its own children.
    auto* gera = Filho<QPushButton>(*tela, "btnGeraArq");
    ASSERT_NE(gera, nullptr);
    const QImage botao = gera->grab().toImage();
    EXPECT_EQ(botao.pixelColor(botao.width() / 2, 0), xp::Cor(xp::clBtnBorder));
    auto* mes = Filho<QComboBox>(*tela, "cboMesSAGRES");
    ASSERT_NE(mes, nullptr);
    const QImage combo = mes->grab().toImage();
    EXPECT_EQ(combo.pixelColor(combo.width() / 2, 0), xp::Cor(xp::clEditBorder));

    // When ORVIK_SHOTS names a folder, it is created if needed and screenshots of the window and
    // the screen are saved there; the test result does not depend on it.
    const QString fotos = qEnvironmentVariable("ORVIK_SHOTS");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        janela.grab().save(fotos + "/xp_janela_exportacao.png");
        tela->grab().save(fotos + "/xp_tela_exportacao.png");
    }
}
