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
    requestTermination(128 + signo);
    return true;
}

}  // namespace platform
