#include "platform/ui/ExceptionHook.h"

#include <QtGlobal>
#include <stdexcept>

namespace platform {

namespace {
ExceptionHandler& installedHandler() {
    static ExceptionHandler handler;
    return handler;
}
}  // namespace

void setExceptionHandler(ExceptionHandler handler) { installedHandler() = std::move(handler); }

bool hasExceptionHandler() { return static_cast<bool>(installedHandler()); }

void handleException(const std::exception& e) {
    // Copy first: the handler may replace itself while it runs.
    ExceptionHandler handler = installedHandler();
    if (handler) {
        handler(e);
    } else {
        qWarning("Unhandled error: %s", e.what());
    }
}

void handleCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Unknown error"));
    }
}

}  // namespace platform
