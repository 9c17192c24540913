// The real program on a fresh demo installation: it passes the start-up
// checks, opens the main window with the exercise and the entity, and ends
// promptly on a termination signal.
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

namespace {

// The real binary started from the program folder of an installation, as the
// family's main module starts it. It is never left running: a program stuck
// in the embedded engine may hold the engine's machine-wide lock.
class ProgramaReal {
public:
    explicit ProgramaReal(testsupport::TempInstallation& inst) {
        const QString binario = QString(ORVIK_BINARY_DIR) + "/orvik";
        if (!QFile::exists(binario)) return;  // build the orvik target first
        // The program folder of an installation holds the binary beside ZENP.INI.
        const QString programa = inst.programDir() + "orvik";
        if (!QFile::copy(binario, programa)) return;
        QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        processo.setProcessEnvironment(env);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(programa, {"ZENP", "MARIA"});
        processo.waitForStarted(10000);
    }
    ~ProgramaReal() {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(10000);
        }
    }
    ProgramaReal(const ProgramaReal&) = delete;
    ProgramaReal& operator=(const ProgramaReal&) = delete;

    // Reads what the program writes until `texto` appears; false when it
    // ends or the time runs out first.
    bool Espera(const QString& texto, int ms = 30000) {
        QDeadlineTimer prazo(ms);
        while (!saida.contains(texto) && !prazo.hasExpired() &&
               processo.state() == QProcess::Running) {
            processo.waitForReadyRead(200);
            saida += QString::fromUtf8(processo.readAll());
        }
        return saida.contains(texto);
    }

    // SIGTERM, as a logout or `kill` sends it; true when the program ended
    // by itself within `ms`.
    bool TerminaEmAte(int ms) {
        processo.terminate();
        return processo.waitForFinished(ms);
    }

    QProcess processo;
    QString saida;
};

}  // namespace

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
    // ends the program at once with exit code 0 (the last detach used to
    // spin forever in the engine).
    ASSERT_TRUE(orvik.TerminaEmAte(15000)) << "no exit after SIGTERM";
    EXPECT_EQ(orvik.processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvik.processo.exitCode(), 0);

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
    EXPECT_EQ(orvik.processo.exitCode(), 0);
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
