#include <QApplication>

#include "platform/ui/GuardedApplication.h"
#include "shell/BaseDados.h"

// orvik <anything> <user>: the family's main module passes the user name as
// the second argument; the main window reads it.
int main(int argc, char* argv[]) {
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("ORVIK");

    shell::Inicio inicio = shell::IniciaPrograma();
    if (!inicio.continua) return inicio.codigoSaida;

    // The main window is created here; without a window the message loop
    // would end at once, so the program ends.
    return 0;
}
