#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace platform {

// The application-wide handler of errors that no operation caught. Code that
// has to stop an error at its own boundary (an event handler, a modal display,
// the event loop) hands it here instead of letting it escape; the program
// installs its real handler at start-up. Without one installed, or when the
// handler itself fails, the error is reported by default: its text in an
// error box. A ProgramAbort (met by handleCurrentException, or thrown by the
// handler itself) never reaches the handler: it ends the program quietly
// (requestTermination).
using ExceptionHandler = std::function<void(const std::exception&)>;

void setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();
void handleException(const std::exception& e);
// The default report: the error text in an error box captioned with the
// application name.
void reportByDefault(const std::exception& e);

// For a catch (...) block: passes the exception being handled on to
// handleException (non-standard exceptions become a generic error).
void handleCurrentException();

// Runs `f` at such a boundary (an event handler): whatever it throws goes to
// handleCurrentException.
template <class F>
void guarded(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleCurrentException();
    }
}

}  // namespace platform
