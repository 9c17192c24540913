#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/ui/Termination.h"

namespace testsupport {

// Undoes a termination request a test made, so that the tests after it in the same process
// run as in a process of their own: the request is cleared and, when it already ended event
// loops (Qt then returns from every later loop at once until the application's own loop has
// run), the application's loop runs once so that later loops wait again.
inline void DesfazEncerramento() {
    platform::clearTerminationRequest();
    QEventLoop sonda;
    QTimer::singleShot(0, &sonda, [&sonda] { sonda.exit(0); });
    if (sonda.exec() != -1) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace testsupport
