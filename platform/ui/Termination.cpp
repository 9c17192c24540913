#include "platform/ui/Termination.h"

#include <QCoreApplication>
#include <QMetaObject>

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

void requestTermination(int exitCode) {
    State& s = state();
    s.requested = true;
    s.exitCode = exitCode;
    const int codigo = terminationExitCode();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [codigo] { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
}

void requestTerminationBySignal(int signo) {
    // The first signal names the status; a second one only repeats the request.
    if (state().signal == 0) state().signal = signo;
    requestTermination(128 + state().signal);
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
