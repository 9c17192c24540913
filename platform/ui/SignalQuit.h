#pragma once

namespace platform {

// Makes SIGTERM, SIGINT and SIGHUP end the application's event loop the
// ordinary way (QCoreApplication::quit), so windows close and databases are
// detached before the process exits; the program then reports 128 + the
// signal's number (exitStatus). Call it as soon as the application
// exists, so a signal during start-up (a start-up message box included) ends
// the program too, and again once the database engine is loaded: the embedded
// engine then puts a handler of its own in front, which starts a shutdown of
// its attachments that would leave the process running (the shutdown is
// refused, but taking the signals back keeps the engine out of it).
void quitOnTerminationSignals();

}  // namespace platform
