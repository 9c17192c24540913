#include "app/Programa.h"

// orvik <anything> <user>: the family's main module passes the user name as
// the second argument; the main window reads it.
int main(int argc, char* argv[]) { return ProgramaOrvik(argc, argv); }
