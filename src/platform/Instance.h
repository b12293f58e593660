#pragma once
// Finding a second copy of a program: a lock file in the user's runtime folder, held for the life
// of the process.
#include <QString>

namespace pel {

// True when another live process holds the program's lock. Otherwise this process takes the lock
// (or holds it already, as after a restart inside the same process) and the answer is false.
// A lock left by a process that has died does not count.
bool anotherInstanceRunning(const QString& programName);

// The lock file used for a program name (its characters outside [A-Za-z0-9_.-] become "_").
QString instanceLockPath(const QString& programName);

} // namespace pel
