#include "base/Timer.h"

#include <algorithm>

namespace pel {

Timer::Timer(QObject* parent) : QObject(parent)
{
    // Short intervals (1 ms, 10 ms) are used for "run this right after the
    // current event"; coarse timers could stretch them.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    interval_ = std::max(ms, 0);
    restart();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void Timer::fire()
{
    if (oneShot_) {
        enabled_ = false;
        timer_.stop();
    }
    emit tick();
}

} // namespace pel
