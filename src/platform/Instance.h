#pragma once
// Finding a second copy of a program: a lock file in the user's runtime folder, held for the life
// of the process; and a local socket beside it on which the running copy is asked to show itself.
#include <QString>

#include <functional>

namespace pel {

// True when another live process holds the program's lock. Otherwise this process takes the lock
// (or holds it already, as after a restart inside the same process) and the answer is false.
// A lock left by a process that has died does not count.
bool anotherInstanceRunning(const QString& programName);

// The lock file used for a program name (its characters outside [A-Za-z0-9_.-] become "_").
QString instanceLockPath(const QString& programName);

// The copy that holds the lock answers later starts: each asks it to show itself, and
// showWindow brings its window to the front (false when it has none to show). Called again,
// the new showWindow takes the old one's place.
void answerLaterStarts(const QString& programName, std::function<bool()> showWindow);

// What the running copy said when a later start asked it to show itself.
enum class RunningCopy {
    Shown,      // its window is in front now
    NoWindow,   // it answered but has no window to show
    NoAnswer,   // it did not answer within the time given
};
// Asks the copy that holds the lock to show itself, waiting (yielding) at most timeoutMs.
RunningCopy askRunningCopyToShow(const QString& programName, int timeoutMs = 5000);

} // namespace pel
