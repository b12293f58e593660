#include "platform/TerminationSignal.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pel {
namespace {

int signalPipe[2] = {-1, -1};

std::function<void()>& endingStep()
{
    static std::function<void()> step;
    return step;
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
    endingStep() = std::move(ending);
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
        // One ending: a second signal while it runs changes nothing.
        notifier->setEnabled(false);
        qInfo().noquote() << "ending on signal" << int(byte);
        if (endingStep())
            endingStep()();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace pel
