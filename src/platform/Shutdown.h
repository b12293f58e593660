#pragma once
// The one way the program ends: every "the program ends" goes through endProgram(),
// which runs the registered closing steps (databases, help windows, media), newest
// first, and then the final step, which quits the process. Tests replace the final
// step so that an ending can be observed.
#include <QString>
#include <functional>

namespace pel {

// Thrown by the final step that tests install, so that the procedure that ended the
// program stops where the original stopped.
struct ProgramEnded {
    int exitCode;
};

// Registers a closing step under a name; a step registered again under the same name replaces it.
void addShutdownStep(const QString& name, std::function<void()> step);
void removeShutdownStep(const QString& name);

// Runs the closing steps, then the final step. Does not return.
[[noreturn]] void endProgram(int exitCode = 0);

// Replaces the final step (the default flushes output and exits the process).
// The replacement must not return: it throws (tests) or exits.
void setFinalStep(std::function<void(int)> step);
// Restores the default final step.
void resetFinalStep();
// A final step for tests: throws ProgramEnded.
void throwOnEnd();

} // namespace pel
