#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

#include "platform/ui/SignalQuit.h"
#include "platform/ui/Termination.h"
#include "support/Encerramento.h"

// A termination signal must end the event loop normally instead of killing
// the process or being swallowed, and the process then reports 128 + the signal.
// What earlier tests left: a request and the exit it queued (dropped, not run: run outside
// every loop it would make the next loop end at once).
static void SinaisLimpos() {
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    platform::clearTerminationRequest();
}

TEST(SignalQuit, TerminationSignalEndsTheEventLoop) {
    SinaisLimpos();
    platform::quitOnTerminationSignals();
    bool timedOut = false;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // The watchdog goes with the test: left pending, it would end a later test's loop.
    QObject vigia;
    QTimer::singleShot(5000, &vigia, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    // The process reports that a signal ended it.
    EXPECT_EQ(platform::exitStatus(0), 128 + SIGTERM);
    SinaisLimpos();
    EXPECT_EQ(platform::exitStatus(0), 0);
    testsupport::DesfazEncerramento();
}

// Before the main loop runs (a start-up message box waits in a loop of its
// own) quit() does nothing: the signal still ends that loop, and the program
// is asked to end so no main window follows.
TEST(SignalQuit, TerminationSignalDuringAStartUpMessageEndsTheProgram) {
    SinaisLimpos();
    platform::quitOnTerminationSignals();
    QEventLoop caixa;
    bool timedOut = false;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(5000, &caixa, [&] {
        timedOut = true;
        caixa.exit(1);
    });
    caixa.exec();
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 128 + SIGTERM);
    // The abort that follows the message (a missing database) keeps the signal's status.
    platform::requestTermination(1);
    EXPECT_EQ(platform::exitStatus(1), 128 + SIGTERM);
    SinaisLimpos();
    testsupport::DesfazEncerramento();
}
