#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/DbFixture.h"

namespace testsupport {

// A real binary of the build started from the program folder of an installation, as the
// family's main module starts the program. It is never left running: a program stuck in the
// embedded engine may hold the engine's machine-wide lock.
class ProgramaReal {
public:
    explicit ProgramaReal(TempInstallation& inst, const QString& nome = QStringLiteral("orvik"),
                          const QProcessEnvironment& extra = {}) {
        const QString binario = QString(ORVIK_BINARY_DIR) + "/" + nome;
        const QString alternativo = QString(ORVIK_BINARY_DIR) + "/tests/" + nome;
        const QString origem = QFile::exists(binario) ? binario : alternativo;
        if (!QFile::exists(origem)) return;  // build the target first
        // The program folder of an installation holds the binary beside ZENP.INI.
        const QString programa = inst.programDir() + nome;
        QFile::remove(programa);
        if (!QFile::copy(origem, programa)) return;
        QFile(programa).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& chave : extra.keys()) env.insert(chave, extra.value(chave));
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

    // Reads what the program writes until `texto` appears; false when it ends or the time
    // runs out first.
    bool Espera(const QString& texto, int ms = 60000) {
        QDeadlineTimer prazo(ms);
        while (!saida.contains(texto) && !prazo.hasExpired() &&
               processo.state() == QProcess::Running) {
            processo.waitForReadyRead(200);
            saida += QString::fromUtf8(processo.readAll());
        }
        saida += QString::fromUtf8(processo.readAll());
        return saida.contains(texto);
    }

    // SIGTERM, as a logout or `kill` sends it; true when the program ended by itself within
    // `ms`.
    bool TerminaEmAte(int ms) {
        processo.terminate();
        return Termina(ms);
    }
    // Waits for the end; true when the program ended within `ms`.
    bool Termina(int ms) {
        const bool ok = processo.waitForFinished(ms);
        saida += QString::fromUtf8(processo.readAll());
        return ok;
    }

    QProcess processo;
    QString saida;
};

}  // namespace testsupport
