#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pel {
namespace {

struct Step {
    QString name;
    std::function<void()> run;
};

std::vector<Step>& steps()
{
    static std::vector<Step> list;
    return list;
}

void defaultFinalStep(int exitCode)
{
    std::fflush(nullptr);
    // The original ended at once, wherever it was: no event loop unwinds.
    std::_Exit(exitCode);
}

std::function<void(int)>& finalStep()
{
    static std::function<void(int)> step = defaultFinalStep;
    return step;
}

} // namespace

void addShutdownStep(const QString& name, std::function<void()> step)
{
    removeShutdownStep(name);
    steps().push_back({name, std::move(step)});
}

void removeShutdownStep(const QString& name)
{
    auto& list = steps();
    std::erase_if(list, [&](const Step& s) { return s.name == name; });
}

void endProgram(int exitCode)
{
    // Take the list first: a closing step may itself register or remove steps.
    std::vector<Step> pending;
    pending.swap(steps());
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        try {
            it->run();
        } catch (const std::exception& e) {
            qWarning().noquote() << "closing step" << it->name << "failed:" << e.what();
        }
    }
    finalStep()(exitCode);
    std::abort(); // the final step must not return
}

void setFinalStep(std::function<void(int)> step) { finalStep() = std::move(step); }

void resetFinalStep() { finalStep() = defaultFinalStep; }

void throwOnEnd()
{
    setFinalStep([](int code) { throw ProgramEnded{code}; });
}

} // namespace pel
