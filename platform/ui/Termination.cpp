#include "platform/ui/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

namespace {
struct State {
    bool requested = false;
    int exitCode = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void requestTermination(int exitCode) {
    state() = {true, exitCode};
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

bool terminationRequested() { return state().requested; }
int terminationExitCode() { return state().exitCode; }
void clearTerminationRequest() { state() = {}; }

}  // namespace platform
