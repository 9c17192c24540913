#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/TelasCadastros.h"
#include "app/TelasExportacao.h"
#include "app/TelasRelatorios.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SignalQuit.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/IconesPrincipal.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "shell/uDm_Base.h"

// The whole program: start-up, the main window and its message loop, the exit status.
// `aberta` runs once the main window's loop runs (the program itself passes nothing; a test
// driver uses it to work the screens as a user would).
inline int ProgramaOrvik(int argc, char* argv[], std::function<void()> aberta = {}) {
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("ORVIK");
    // Brazilian Portuguese whatever the machine says: formats and Qt's standard texts.
    platform::useLanguage(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication::setWindowIcon(shell::iconePrograma());  // every window of the program
    // No dialog larger than the screen: one that does not fit scrolls its content.
    platform::ui::DialogFit ajusteDialogos(app);

    // A logout or a kill closes the program the ordinary way, also while a
    // start-up message (the schema gate's) waits for the user.
    platform::quitOnTerminationSignals();
    shell::Inicio inicio = shell::IniciaPrograma();
    // However the program ends, a termination signal decides its status.
    if (!inicio.continua) return platform::exitStatus(inicio.codigoSaida);
    // The database engine is loaded now: take the termination signals back from it.
    platform::quitOnTerminationSignals();

    // The plain base module and the audit logger (dmBase, dmNewLog) live until the end.
    shell::ModulosDeInicio modulos;

    // Every screen that exists is registered under its class name; the main
    // window disables the entries of the others.
    shell::RegistroTelas telas;
    RegistraTelasExportacao(telas);
    RegistraTelasRelatorios(telas);
    RegistraTelasCadastros(telas);

    if (aberta) QTimer::singleShot(0, &app, std::move(aberta));
    return platform::exitStatus(ExecutaJanelaPrincipal(telas));
}
