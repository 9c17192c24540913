/*
 * Keeps one process-wide exception handler in a function-local static and routes caught errors to
 * it. Without a handler, errors go to a default report: a logged warning plus an error box.
 * SilentAbort is dropped without any report. ProgramAbort, whether rethrown at the boundary or
 * thrown by the handler, requests termination with its exit code.
 */
#include "platform/ui/ExceptionHook.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <stdexcept>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/Termination.h"

namespace platform {

namespace {
ExceptionHandler& installedHandler() {
    static ExceptionHandler handler;
    return handler;
}
}  // namespace

void setExceptionHandler(ExceptionHandler handler) { installedHandler() = std::move(handler); }

bool hasExceptionHandler() { return static_cast<bool>(installedHandler()); }

void reportByDefault(const std::exception& e) {
    qWarning("Unhandled error: %s", e.what());
    // Without an application object no box can be shown, so only the warning is logged.
    if (!QCoreApplication::instance()) return;
    dialogs::show(QCoreApplication::applicationName(), QString::fromUtf8(e.what()),
                  dialogs::Icon::Error, dialogs::Buttons::Ok, dialogs::Owner::application());
}

void handleException(const std::exception& e) {
    if (dynamic_cast<const SilentAbort*>(&e)) return;
    // Copy first: the handler may replace itself while it runs.
    ExceptionHandler handler = installedHandler();
    if (!handler) {
        reportByDefault(e);
        return;
    }
    try {
        handler(e);
    } catch (const ProgramAbort& abort) {
        requestTermination(abort.exitCode());
    } catch (const std::exception& inner) {
        // An error thrown by the handler itself is reported in place of the original error, which
        // is then not shown.
        reportByDefault(inner);
    } catch (...) {
        reportByDefault(std::runtime_error("Unknown error"));
    }
}

void handleCurrentException() {
    try {
        // Rethrows the exception being handled, so this works only when called from inside a catch
        // block.
        throw;
    } catch (const ProgramAbort& abort) {
        requestTermination(abort.exitCode());
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Unknown error"));
    }
}

}  // namespace platform
