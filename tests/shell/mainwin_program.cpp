// The real program on a fresh demo installation: it passes the start-up
// checks, opens the main window with the exercise and the entity, and ends
// promptly on a termination signal.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <csignal>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/DbFixture.h"
#include "support/ProgramaReal.h"

using testsupport::ProgramaReal;

TEST(MainWinProgram, OrvikAbreAJanelaPrincipalNaDemoESaiComSIGTERM) {
    testsupport::TempInstallation inst;
    ProgramaReal orvik(inst);
    ASSERT_EQ(orvik.processo.state(), QProcess::Running) << "build the orvik target first";

    // The window logs what it shows in its status bar once it is shown.
    const QString esperado = QString::fromUtf8(
        "ORVIK: janela principal aberta; exercicio 2018 entidade "
        "PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE");
    EXPECT_TRUE(orvik.Espera(esperado)) << orvik.saida.toStdString();
    // Still running: the window is open and the message loop waits.
    ASSERT_EQ(orvik.processo.state(), QProcess::Running) << orvik.saida.toStdString();

    // A termination signal closes the window, detaches the databases and
    // ends the program at once (the last detach used to spin forever in the
    // engine), with the status of a process ended by that signal.
    ASSERT_TRUE(orvik.TerminaEmAte(15000)) << "no exit after SIGTERM";
    EXPECT_EQ(orvik.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvik.processo.exitCode(), 128 + SIGTERM);

    // The start-up fixes reached the database, which nothing holds any more.
    auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
    c->open();
    EXPECT_EQ(c->execute("UPDATE DESDIS SET EXP_TCE = 'N' WHERE COD_TCE = '218810101'"), 1);
}

// An old schema: the gate's message waits for the user; a termination signal
// then ends it and the program, which creates no window.
TEST(MainWinProgram, SIGTERMNaMensagemDoPortaoDeVersaoEncerraOPrograma) {
    testsupport::TempInstallation inst;
    {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        c->open();
        c->execute("UPDATE VERSAO SET NROSCRIPT = 10352");
    }
    ProgramaReal orvik(inst);
    ASSERT_EQ(orvik.processo.state(), QProcess::Running) << "build the orvik target first";
    EXPECT_TRUE(orvik.Espera("O script atual do seu banco de dados é 10352."))
        << orvik.saida.toStdString();
    ASSERT_EQ(orvik.processo.state(), QProcess::Running) << orvik.saida.toStdString();

    ASSERT_TRUE(orvik.TerminaEmAte(15000)) << "no exit after SIGTERM";
    EXPECT_EQ(orvik.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvik.processo.exitCode(), 128 + SIGTERM);
    EXPECT_FALSE(orvik.saida.contains("janela principal aberta")) << orvik.saida.toStdString();
}

// The same road in-process: start-up, the window and its message loop as the
// program entry runs them, ended by "Sair".
TEST(MainWinProgram, EntradaDoProgramaAteOSair) {
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta(inst.programDir());
    platform::dialogs::MessageBoxRecorder caixas;
    platform::clearTerminationRequest();

    shell::Inicio inicio = shell::IniciaPrograma();
    ASSERT_TRUE(inicio.continua);
    shell::RegistroTelas telas;
    QStringList visto;
    QTimer::singleShot(0, [&] {
        TFrmPrincipalVU2018* janela = FrmPrincipalVU2018;
        ASSERT_NE(janela, nullptr);
        visto << janela->PainelStatus(0) << janela->PainelStatus(1) << janela->PainelStatus(2)
              << (janela->isMaximized() ? "maximizada" : "normal");
        janela->findChild<QToolButton*>("spSair")->click();
    });
    const int codigo =
        ExecutaJanelaPrincipal(telas, {{"orvik", "ZENP", "MARIA"}, inst.programDir()});
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(visto, QStringList({"2018",
                                  QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"),
                                  "MARIA", "maximizada"}));
    EXPECT_TRUE(caixas.boxes().empty());
    EXPECT_EQ(FrmPrincipalVU2018, nullptr);
    platform::setExceptionHandler({});
}
