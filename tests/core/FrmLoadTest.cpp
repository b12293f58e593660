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

// The work given runs once, in the wait for the last step: the bar shows all but its last value.
TEST(FrmLoad, FinalizaFillsTheBarInAboutFiveSteps)
{
    struct Case {
        int from;
        QList<int> values;
    };
    const QList<Case> cases = {
        {96, {97, 98, 99, 100}},
        {0, {20, 40, 60, 80, 100}},
        {12, {30, 48, 66, 84, 100}}, // 17.6 rounds to 18
        {99, {100}},
        {100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        frmLoad load;
        load.prgBarLoading->setValue(c.from);
        QList<int> seen;
        QObject::connect(load.prgBarLoading, &QProgressBar::valueChanged, [&](int v) { seen << v; });
        int works = 0;
        QList<int> seenAtWork;
        load.Finaliza([&] {
            ++works;
            seenAtWork = seen;
        });
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(load.prgBarLoading->value(), 100);
        EXPECT_EQ(works, 1);
        EXPECT_EQ(seenAtWork, c.values.mid(0, std::max<qsizetype>(c.values.size() - 1, 0)));
    }
}
