#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

#include "platform/ui/SignalQuit.h"

// A termination signal must end the event loop normally instead of killing
// the process or being swallowed.
TEST(SignalQuit, TerminationSignalEndsTheEventLoop) {
    platform::quitOnTerminationSignals();
    bool timedOut = false;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}
