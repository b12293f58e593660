#pragma once
// A shutdown of the machine or of the session sends the program SIGTERM (or SIGHUP when its
// terminal goes), which by default ends it at once, like a kill: the databases are left open
// mid-write. Here such a signal only wakes the event loop, which runs the given ending once the
// work in hand has come back to it: a write that does not yield is finished first.
#include <functional>

namespace pel {

// Catches SIGTERM and SIGHUP from now on; the first that arrives runs ending on the event loop.
// Installing again replaces the ending. ending should end the program (through endProgram()).
void onTerminationSignal(std::function<void()> ending);

} // namespace pel
