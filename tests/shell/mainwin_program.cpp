// The real program on a fresh demo installation: it passes the start-up
// checks and opens the main window with the exercise and the entity.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/DbFixture.h"

TEST(MainWinProgram, OrvikAbreAJanelaPrincipalNaDemo) {
    const QString binario = QString(ORVIK_BINARY_DIR) + "/orvik";
    ASSERT_TRUE(QFile::exists(binario)) << "build the orvik target first";

    // The program folder of an installation holds the binary beside ZENP.INI.
    testsupport::TempInstallation inst;
    const QString programa = inst.programDir() + "orvik";
    ASSERT_TRUE(QFile::copy(binario, programa));
    QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess orvik;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    orvik.setProcessEnvironment(env);
    orvik.setProcessChannelMode(QProcess::SeparateChannels);
    orvik.start(programa, {"ZENP", "MARIA"});
    ASSERT_TRUE(orvik.waitForStarted(10000));

    // The window logs what it shows in its status bar once it is shown.
    const QString esperado = QString::fromUtf8(
        "ORVIK: janela principal aberta; exercicio 2018 entidade "
        "PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE");
    QString saida;
    QDeadlineTimer prazo(30000);
    while (!saida.contains(esperado) && !prazo.hasExpired() && orvik.state() == QProcess::Running) {
        orvik.waitForReadyRead(200);
        saida += QString::fromUtf8(orvik.readAllStandardError());
    }
    EXPECT_TRUE(saida.contains(esperado)) << saida.toStdString();
    // Still running: the window is open and the message loop waits.
    EXPECT_EQ(orvik.state(), QProcess::Running);

    // The embedded Firebird engine takes SIGTERM for its own shutdown and
    // leaves the process running, so the program is killed; closing the
    // window by "Sair" and Escape is driven in-process (mainwin_roads).
    orvik.kill();
    EXPECT_TRUE(orvik.waitForFinished(10000));

    // The start-up fixes reached the database.
    auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
    c->open();
    EXPECT_EQ(c->execute("UPDATE DESDIS SET EXP_TCE = 'N' WHERE COD_TCE = '218810101'"), 1);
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
