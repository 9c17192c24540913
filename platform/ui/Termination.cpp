#include "platform/ui/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace platform {

namespace {
struct State {
    bool requested = false;
    int exitCode = 0;
    int signal = 0;  // the termination signal that made the request, 0 for none
};
State& state() {
    static State s;
    return s;
}
}  // namespace

namespace {
// Ends the running event loops while the request stands. Outside every loop (events processed
// by hand before the main loop runs, or between loops) the call waits for the next loop
// instead: ending "no loop" would be lost when the main loop starts, and would leave every
// later loop of a program that goes on to return at once.
void terminaLacos() {
    if (!state().requested) return;
    if (QThread::currentThread()->loopLevel() == 0) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &terminaLacos,
                                  Qt::QueuedConnection);
        return;
    }
    QCoreApplication::exit(terminationExitCode());
}
}  // namespace

void requestTermination(int exitCode) {
    State& s = state();
    s.requested = true;
    s.exitCode = exitCode;
    // A request cleared before control returns to a loop ends nothing.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &terminaLacos, Qt::QueuedConnection);
}

void requestTerminationBySignal(int signo) {
    // The first signal names the status; a second one only repeats the request.
    if (state().signal == 0) state().signal = signo;
    requestTermination(128 + state().signal);
}

void abortProgram(int exitCode) {
    requestTermination(exitCode);
    throw ProgramAbort(exitCode);
}

bool terminationRequested() { return state().requested; }
int terminationExitCode() {
    const State& s = state();
    return s.signal != 0 ? 128 + s.signal : s.exitCode;
}
void clearTerminationRequest() { state() = {}; }

int exitStatus(int loopCode) { return terminationRequested() ? terminationExitCode() : loopCode; }

namespace {
TerminationGuard*& guardaAtual() {
    static TerminationGuard* g = nullptr;
    return g;
}
}  // namespace

TerminationGuard::TerminationGuard(std::function<void()> interrompe)
    : interrompe_(std::move(interrompe)), anterior_(guardaAtual()) {
    guardaAtual() = this;
}

TerminationGuard::~TerminationGuard() { guardaAtual() = anterior_; }

bool TerminationGuard::interrupt(int signo) {
    TerminationGuard* g = guardaAtual();
    if (!g) return false;
    for (TerminationGuard* i = g; i; i = i->anterior_)
        if (i->interrompe_) i->interrompe_();
    requestTerminationBySignal(signo);
    return true;
}

}  // namespace platform
