/*
 * Keeps events flowing while a caller waits. Timed waits share one path that yields once, returns
 * at once while waits are skipped, or runs a nested loop until a timer quits it; waiting for a
 * condition uses its own loop and ignores the skip setting. The file-level state has no locking.
 */
#include "base/Wait.h"
#include "base/InputPause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace pel {

namespace {

bool skipWaits = false;
// A count, not a flag: a timer handler run during one pause may start another, and input stays
// held until the outermost ends.
int pauses = 0;
// The event-loop level of each focus delivery under way, the innermost last. A loop started
// inside a delivery (a box waiting for its answer) is a level deeper, and its yields run.
QList<int> focusDeliveryLevels;

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

void yieldOnce(QEventLoop::ProcessEventsFlags flags)
{
    if (focusDeliveryLevels.isEmpty() || focusDeliveryLevels.constLast() != loopLevel())
        QCoreApplication::processEvents(flags);
}

void runFor(int ms, QEventLoop::ProcessEventsFlags flags)
{
    // Tested before skipWaits, so a zero wait still yields while waits are skipped.
    if (ms <= 0) {
        yieldOnce(flags);
        return;
    }
    if (skipWaits)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

} // namespace

void setWaitsSkipped(bool skipped)
{
    skipWaits = skipped;
}

bool waitsSkipped()
{
    return skipWaits;
}

void doEvents()
{
    yieldOnce(QEventLoop::AllEvents);
}

FocusDelivery::FocusDelivery() { focusDeliveryLevels.append(loopLevel()); }

FocusDelivery::~FocusDelivery() { focusDeliveryLevels.removeLast(); }

void waitMs(int ms)
{
    runFor(ms, QEventLoop::AllEvents);
}

void pauseMs(int ms)
{
    ++pauses;
    runFor(ms, QEventLoop::ExcludeUserInputEvents);
    --pauses;
}

bool inputPaused()
{
    return pauses > 0;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs)
{
    if (condition())
        return true;
    if (timeoutMs == 0)
        return false;
    QEventLoop loop;
    bool held = false;
    QTimer poll;
    // At least 1 ms, since a zero-interval timer would spin the loop.
    poll.setInterval(std::max(pollMs, 1));
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            held = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        // One last check, so a condition met since the last poll still counts.
        held = condition();
        loop.quit();
    });
    poll.start();
    if (timeoutMs > 0)
        deadline.start(timeoutMs);
    loop.exec();
    return held;
}

} // namespace pel
