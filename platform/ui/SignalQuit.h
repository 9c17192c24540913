#pragma once

namespace platform {

// Makes SIGTERM, SIGINT and SIGHUP end the application's event loop the
// ordinary way (QCoreApplication::quit), so windows close and databases are
// detached before the process exits. Call it after the database engine is
// loaded: the embedded engine installs handlers of its own for these signals
// that shut its attachments down but leave the process running.
void quitOnTerminationSignals();

}  // namespace platform
