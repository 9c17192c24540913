#pragma once

#include <functional>

namespace platform {

// Asks the program to end once control returns to the event loop (the caller
// goes on with what it was doing). Safe to call before the loop runs: the
// loop then ends as soon as it starts. The request stays visible through
// terminationRequested() until cleared; a request cleared before control
// returns to an event loop ends no loop.
void requestTermination(int exitCode = 0);
// A termination signal (SIGTERM, SIGINT, SIGHUP) asks the program to end: a process ended by
// a signal reports 128 + the signal's number, however it ends, and a later request (the
// abort that follows a start-up message the signal answered) does not change that.
void requestTerminationBySignal(int signo);
bool terminationRequested();
// The status of the request: 128 + the signal's number when a signal made it.
int terminationExitCode();
void clearTerminationRequest();
// The status the program ends with: the termination request's when there is one, else
// `loopCode` (what the event loop or the start-up returned).
int exitStatus(int loopCode);

// Work that a termination signal must stop in order rather than have its windows closed
// under it. While a guard lives, a termination signal calls `interrompe` (the work stops at
// its next step), ends every event loop that waits (a message box is answered by nothing)
// and leaves the windows alone; the program then ends, once the work has returned, with
// status 128 + the signal's number: the work was cut short. Without a guard the program
// closes its windows and ends with status 0.
class TerminationGuard {
public:
    explicit TerminationGuard(std::function<void()> interrompe);
    ~TerminationGuard();
    TerminationGuard(const TerminationGuard&) = delete;
    TerminationGuard& operator=(const TerminationGuard&) = delete;

    // Called by the signal handling: true when a guard took the signal.
    static bool interrupt(int signo);

private:
    std::function<void()> interrompe_;
    TerminationGuard* anterior_;
};

}  // namespace platform

#include <exception>

namespace platform {

// Thrown to abandon what the program is doing and end it without any further
// message (the message that explains why was already shown). It is no
// std::exception on purpose: a handler of errors (catch (const std::exception&))
// never takes it for an error to tell, to record or to go on after; it passes
// them all up to the entry point, which exits with exitCode(), or to an event
// handler's boundary (handleCurrentException), which turns it into a
// termination request. Thrown by abortProgram.
class ProgramAbort {
public:
    explicit ProgramAbort(int exitCode = 1) : exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

// Ends the program after the message that said it would end: the termination
// request is made first, so the program ends with `exitCode` once control
// returns to an event loop whatever meets the abort on its way (a catch (...)
// that tidies up and goes on included); then ProgramAbort is thrown to abandon
// the work under way.
[[noreturn]] void abortProgram(int exitCode = 1);

// Thrown to stop the operation under way without any message (the user was
// already told, or the stop needs no word); the global handler ignores it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace platform
