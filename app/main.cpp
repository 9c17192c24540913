#include <QApplication>

#include "platform/ui/GuardedApplication.h"
#include "shell/BaseDados.h"
#include "shell/uDm_Base.h"

// orvik <anything> <user>: the family's main module passes the user name as
// the second argument; the main window reads it.
int main(int argc, char* argv[]) {
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("ORVIK");

    shell::Inicio inicio = shell::IniciaPrograma();
    if (!inicio.continua) return inicio.codigoSaida;
    // The plain base module and the audit logger (dmBase, dmNewLog) live until the end.
    shell::ModulosDeInicio modulos;

    // The main window is created here; without a window the message loop
    // would end at once, so the program ends.
    return 0;
}
