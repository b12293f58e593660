/*
 * Checks the waiting functions, which keep the event loop turning while the caller stands still,
 * and the Timer built for use with them. The Timer tests depend on those waits, since ticks arrive
 * only while events are processed. Timers need both a non-zero interval and the enabled flag to
 * run, and setting either one starts the count afresh. Time limits are loose on the upper side, so
 * that a busy machine does not fail them.
 */
#include "base/Timer.h"
#include "base/Wait.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pel;

TEST(Wait, WaitMsRunsTimersAndPostedWorkMeanwhile)
{
    bool timerRan = false, posted = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    // A queued call runs only when the event loop gets to it, so posted stays false unless the
    // wait processes events.
    QMetaObject::invokeMethod(qApp, [&] { posted = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    waitMs(40);
    // One millisecond under the wait, to leave room for rounding between the timer and the clock.
    EXPECT_GE(clock.elapsed(), 39);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(posted);
}

TEST(Wait, DoEventsDeliversPendingEventsOnce)
{
    int calls = 0;
    QMetaObject::invokeMethod(qApp, [&] { ++calls; }, Qt::QueuedConnection);
    doEvents();
    EXPECT_EQ(calls, 1);
    waitMs(0);   // a zero wait only yields
    EXPECT_EQ(calls, 1);
}

TEST(Wait, WaitUntilReturnsWhenTheConditionHolds)
{
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return done; }, 2000, 5));
    // Far below the 2000 ms timeout, so passing means the wait ended on the condition and not by
    // running out.
    EXPECT_LT(clock.elapsed(), 1000);

    EXPECT_TRUE(waitUntil([] { return true; }, 0));   // already true: no wait at all
}

TEST(Wait, WaitUntilGivesUpAtTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(waitUntil([] { return false; }, 30, 5));
    EXPECT_GE(clock.elapsed(), 29);
    // With no time allowed the condition alone decides: false here, true in the test before.
    EXPECT_FALSE(waitUntil([] { return false; }, 0));
}

TEST(Wait, WaitsNest)
{
    // A handler that waits inside another wait: both finish, inner first.
    QStringList order;
    // The outer wait below runs this handler from its own event processing. It cannot look at its
    // condition again until the handler, with its 30 ms wait, has returned, and by then "inner" is
    // in the list.
    QTimer::singleShot(5, [&] {
        waitMs(30);
        order << "inner";
    });
    waitUntil([&] { return !order.isEmpty(); }, 2000);
    order << "outer";
    EXPECT_EQ(order, QStringList({"inner", "outer"}));
}

namespace {

// Draws nothing; it only counts how often Qt asks it to paint.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

// Holding mouse and key input back is Qt's exclusion of window-system input,
// which offscreen tests cannot queue; what the pause must still let through is checked here.
TEST(Wait, PauseKeepsPaintingAndTimers)
{
    PaintCounter widget;
    widget.resize(50, 50);
    widget.show();
    // The first paints belong to showing the window. They must be over before the count is taken,
    // or they would pass for paints made during the pause.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    doEvents();
    const int before = widget.paints;
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    // update() only schedules a repaint, so the count can rise only if the pause delivers paint
    // events.
    widget.update();
    QElapsedTimer clock;
    clock.start();
    pauseMs(30);
    EXPECT_GE(clock.elapsed(), 29);
    EXPECT_TRUE(timerRan);
    EXPECT_GT(widget.paints, before);
}

TEST(Timer, ZeroIntervalIsOffAndEnabledByDefault)
{
    Timer timer;
    // The spy records each emission, so its count is the number of ticks so far.
    QSignalSpy ticks(&timer, &Timer::tick);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 0);
    EXPECT_FALSE(timer.isRunning());
    waitMs(30);
    EXPECT_EQ(ticks.count(), 0);

    timer.setInterval(5);   // enabled already: starts now
    EXPECT_TRUE(timer.isRunning());
    EXPECT_TRUE(waitUntil([&] { return ticks.count() >= 2; }, 2000));

    // Zero stops the timer without touching the enabled flag, so a later interval would start it
    // again.
    timer.setInterval(0);
    EXPECT_TRUE(timer.enabled());
    EXPECT_FALSE(timer.isRunning());
    // Taken after the stop, because more than the two awaited ticks may have come by then.
    const auto seen = ticks.count();
    waitMs(30);
    EXPECT_EQ(ticks.count(), seen);
}

TEST(Timer, DisabledTimerDoesNotTick)
{
    Timer timer;
    QSignalSpy ticks(&timer, &Timer::tick);
    timer.setEnabled(false);
    // The interval is kept while the timer is disabled, and enabling it below is enough to start
    // it.
    timer.setInterval(5);
    waitMs(30);
    EXPECT_EQ(ticks.count(), 0);
    timer.setEnabled(true);
    EXPECT_TRUE(waitUntil([&] { return ticks.count() >= 1; }, 2000));
    timer.setEnabled(false);
    const auto seen = ticks.count();
    waitMs(30);
    EXPECT_EQ(ticks.count(), seen);
}

TEST(Timer, EnablingOrSettingTheIntervalRestartsTheCount)
{
    // The same check runs for both ways of restarting, including enabling a timer that is enabled
    // already.
    for (const bool byInterval : {false, true}) {
        Timer timer;
        QSignalSpy ticks(&timer, &Timer::tick);
        timer.setInterval(200);
        // Keep restarting the count before it runs out: no tick may come.
        for (int i = 0; i < 5; ++i) {
            // Five waits of 50 ms make 250 ms, more than the interval of 200, so a count that was
            // not restarted would have ticked within the loop.
            waitMs(50);
            if (byInterval)
                timer.setInterval(200);
            else
                timer.setEnabled(true);
        }
        EXPECT_EQ(ticks.count(), 0) << byInterval;
        EXPECT_TRUE(waitUntil([&] { return ticks.count() >= 1; }, 2000)) << byInterval;
    }
}

TEST(Timer, OneShotDisablesItselfBeforeTicking)
{
    Timer timer;
    timer.setOneShot(true);
    // Starts as true, so the false expected below can only have been written by the tick handler.
    bool enabledDuringTick = true;
    int ticks = 0;
    QObject::connect(&timer, &Timer::tick, [&] {
        enabledDuringTick = timer.enabled();
        ++ticks;
    });
    timer.setInterval(5);
    EXPECT_TRUE(waitUntil([&] { return ticks == 1; }, 2000));
    EXPECT_FALSE(enabledDuringTick);
    EXPECT_FALSE(timer.enabled());
    // The interval survives the single tick, which is why enabling alone starts the timer again
    // below.
    EXPECT_EQ(timer.interval(), 5);
    waitMs(30);
    EXPECT_EQ(ticks, 1);

    timer.setEnabled(true);   // a handler or caller may start it again
    EXPECT_TRUE(waitUntil([&] { return ticks == 2; }, 2000));
}

TEST(Timer, PropertiesByName)
{
    Timer timer;
    // Read back through interval() and enabled(), because setProperty with an undeclared name
    // would just create a dynamic property and property() would still return the value.
    timer.setProperty("Interval", 100);
    timer.setProperty("Enabled", false);
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.property("Interval").toInt(), 100);
}
