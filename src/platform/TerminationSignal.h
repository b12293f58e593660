#pragma once
// A shutdown of the machine or of the session sends the program SIGTERM (or SIGHUP when its
// terminal goes), which by default ends it at once, like a kill: the databases are left open
// mid-write. Here such a signal only wakes the event loop, which runs the given ending once the
// work in hand has come back to it: a write that does not yield is finished first.
//
// A piece of work that yields on its way (a save or a restore, with its boxes and copies) holds a
// TerminationDeferral: a signal that comes meanwhile waits until the work is over, or until the
// work's bound has passed, and only then runs the ending.
#include <chrono>
#include <functional>

namespace pel {

// Catches SIGTERM and SIGHUP from now on; the first that arrives runs ending on the event loop.
// Installing again replaces the ending. ending should end the program (through endProgram()).
void onTerminationSignal(std::function<void()> ending);

// While one lives, the ending of a termination signal waits: it runs once the last deferral is
// gone (from the event loop), or once the bound of the deferral under which the signal came has
// passed, whichever is first. A work that outlives its bound is ended with the program, and its
// own closing steps tidy what it leaves.
class TerminationDeferral {
public:
    explicit TerminationDeferral(std::chrono::milliseconds bound = std::chrono::seconds(20));
    ~TerminationDeferral();
    TerminationDeferral(const TerminationDeferral&) = delete;
    TerminationDeferral& operator=(const TerminationDeferral&) = delete;

private:
    std::chrono::milliseconds bound_;
};

// A termination signal came and its ending waits for a deferred work.
bool terminationPending();

} // namespace pel
