// The loading window: its bar climbs to 96 while the start runs, and Finaliza fills it.
#include "base/Wait.h"
#include "core/frmLoad.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace pel;

TEST(FrmLoad, BarClimbsByFourAndStopsAt96)
{
    frmLoad load;
    EXPECT_EQ(load.prgBarLoading->value(), 0);
    EXPECT_EQ(load.size(), QSize(323, 69));
    EXPECT_FALSE(load.tmrLoadingFT.enabled());
    load.show();
    EXPECT_TRUE(load.lbFT1->isVisible()) << "the banner shows at the first activation";
    QList<int> seen;
    QObject::connect(load.prgBarLoading, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    ASSERT_TRUE(waitUntil([&] { return !load.tmrLoadingFT.enabled(); }, 10000));
    EXPECT_EQ(load.prgBarLoading->value(), 96);
    ASSERT_EQ(seen.size(), 24);
    for (int i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], (i + 1) * 4);
}

// The work given runs once, in the wait for the first step at which it is ready to run, the last
// step at the latest: the bar shows the values before that step.
TEST(FrmLoad, FinalizaFillsTheBarInAboutFiveSteps)
{
    struct Case {
        int from;
        QList<int> values;
        int readyAfter; // values shown before the work may run; -1: only at the last step
    };
    const QList<Case> cases = {
        {96, {97, 98, 99, 100}, -1},
        {0, {20, 40, 60, 80, 100}, -1},
        {12, {30, 48, 66, 84, 100}, -1}, // 17.6 rounds to 18
        {99, {100}, -1},
        {100, {}, -1},
        {0, {20, 40, 60, 80, 100}, 0},
        {48, {58, 68, 78, 88, 98, 100}, 2},
        {99, {100}, 0},
        {100, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("from %1, ready after %2").arg(c.from).arg(c.readyAfter).toStdString());
        frmLoad load;
        load.prgBarLoading->setValue(c.from);
        QList<int> seen;
        QObject::connect(load.prgBarLoading, &QProgressBar::valueChanged, [&](int v) { seen << v; });
        int works = 0;
        QList<int> seenAtWork;
        const auto work = [&] {
            ++works;
            seenAtWork = seen;
        };
        if (c.readyAfter < 0)
            load.Finaliza(work);
        else
            load.Finaliza(work, [&] { return seen.size() >= c.readyAfter; });
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(load.prgBarLoading->value(), 100);
        EXPECT_EQ(works, 1);
        const qsizetype before = c.readyAfter < 0 ? std::max<qsizetype>(c.values.size() - 1, 0) : c.readyAfter;
        EXPECT_EQ(seenAtWork, c.values.mid(0, before));
    }
}

// The start unloads the window while its bar still climbs: the bar's timer stops with it, for a
// tick after the unload would yield and that yield may delete the window under the tick.
TEST(FrmLoad, TheUnloadedWindowsBarStopsClimbing)
{
    frmLoad load;
    load.show();
    ASSERT_TRUE(load.tmrLoadingFT.enabled());
    load.hide();
    EXPECT_FALSE(load.tmrLoadingFT.enabled());
    const int value = load.prgBarLoading->value();
    waitMs(300);
    EXPECT_EQ(load.prgBarLoading->value(), value) << "the bar climbed after the unload";
}
