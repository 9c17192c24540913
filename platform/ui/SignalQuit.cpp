#include "platform/ui/SignalQuit.h"

#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/ui/Termination.h"

namespace platform {

namespace {

// Write end of the self-pipe; the signal handler may only do async-signal-safe work.
int signalWriteFd = -1;

void onSignal(int signo) {
    // The interrupted code may be reading errno (the database engine is).
    const int savedErrno = errno;
    const char byte = static_cast<char>(signo);
    if (signalWriteFd >= 0) [[maybe_unused]]
        auto n = ::write(signalWriteFd, &byte, 1);
    errno = savedErrno;
}

// The database client library runs this from its own signal handler before
// it shuts its attachments down. Refusing the shutdown and waking the event
// loop instead lets the program close its connections itself, in order.
int onDatabaseShutdown(const int reason, const int, void*) {
    if (reason != fb_shutrsn_signal) return 0;
    onSignal(SIGTERM);
    return 1;
}

}  // namespace

void quitOnTerminationSignals() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    if (signalWriteFd < 0) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        signalWriteFd = fds[0];
        // The notifier belongs to the application and lives as long as it does.
        auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, app, [fd = fds[1]] {
            char byte;
            [[maybe_unused]] auto n = ::read(fd, &byte, 1);
            // Work under way is stopped in order first; its windows stay.
            if (TerminationGuard::interrupt(static_cast<unsigned char>(byte))) return;
            // The windows close the ordinary way and the main loop ends.
            // quit() does nothing before that loop runs (a start-up message
            // box waits) and a window may refuse to close: the termination
            // request then ends every loop once control is back in one, and
            // keeps the main window from being created or shown afterwards.
            const int signo = static_cast<unsigned char>(byte);
            QCoreApplication::quit();
            requestTerminationBySignal(signo);
        });
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, onDatabaseShutdown, fb_shut_confirmation, nullptr);
    }
    // The engine, on its first attachment, puts its own handler in front of
    // this one (it still calls this one); setting it again takes the signals back.
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

}  // namespace platform
