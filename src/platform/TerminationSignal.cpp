#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pel {
namespace {

int signalPipe[2] = {-1, -1};

struct State {
    std::function<void()> ending;
    int deferrals = 0;
    std::chrono::milliseconds bound{0}; // the longest bound among the deferrals alive
    bool pending = false;               // a signal came while a work was deferring it
    bool ended = false;                 // the ending has run (or runs)
};

State& state()
{
    static State s;
    return s;
}

void runEnding()
{
    State& s = state();
    if (s.ended)
        return;
    s.ended = true;
    s.pending = false;
    if (s.ending)
        s.ending();
}

// Only async-signal-safe calls here: one byte into the pipe the event loop watches.
extern "C" void onSignal(int sig)
{
    const int saved = errno;
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void onTerminationSignal(std::function<void()> ending)
{
    state().ending = std::move(ending);
    if (signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qWarning() << "termination signals stay fatal: no socket pair" << errno;
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        // One ending: a second signal while it runs or waits changes nothing.
        notifier->setEnabled(false);
        State& s = state();
        if (s.deferrals > 0) {
            qInfo().noquote() << "ending on signal" << int(byte) << "once the work under way is over (at most"
                              << s.bound.count() << "ms)";
            s.pending = true;
            QTimer::singleShot(s.bound, qApp, [] {
                if (state().pending) {
                    qWarning().noquote() << "ending on signal: the work under way did not end in time";
                    runEnding();
                }
            });
            return;
        }
        qInfo().noquote() << "ending on signal" << int(byte);
        runEnding();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

TerminationDeferral::TerminationDeferral(std::chrono::milliseconds bound) : bound_(bound)
{
    State& s = state();
    ++s.deferrals;
    s.bound = std::max(s.bound, bound);
}

TerminationDeferral::~TerminationDeferral()
{
    State& s = state();
    if (--s.deferrals > 0)
        return;
    s.bound = std::chrono::milliseconds(0);
    // The ending runs from the event loop, once the work's caller has unwound.
    if (s.pending)
        QTimer::singleShot(0, qApp, [] {
            if (state().pending && state().deferrals == 0) {
                qInfo().noquote() << "ending on signal: the work under way is over";
                runEnding();
            }
        });
}

bool terminationPending() { return state().pending; }

} // namespace pel
