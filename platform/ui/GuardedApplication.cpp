/*
 * Wraps each event dispatch so that an exception goes to handleCurrentException instead of
 * unwinding Qt's event loop.
 */
#include "platform/ui/GuardedApplication.h"

#include "platform/ui/ExceptionHook.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
    }
    // An event whose handler threw counts as not handled.
    return false;
}

}  // namespace platform
