// The seek bar: scale and value, clicks on the bar, dragging the lever, layout and pictures.
#include "SliderFixture.h"

#include "canvas/ctlSlider.h"
#include "items/LateBound.h"

namespace pel {
namespace {

using test::errorOf;

class SliderTest : public test::SliderFixture<ctlSlider> {};

TEST_F(SliderTest, ValueMapsToTheLeverThroughTheScale)
{
    ctlSlider* s = makeSlider();
    EXPECT_DOUBLE_EQ(s->scale(), 10.0);
    EXPECT_EQ(s->lever().width, 120);

    s->setValue(5000);
    EXPECT_DOUBLE_EQ(s->lever().left, 560);
    EXPECT_DOUBLE_EQ(s->shadow().left, 530);
    EXPECT_EQ(s->Value(), 5000);

    // Reading clamps to MinValue and MaxValue; writing does not limit the lever.
    s->setValue(0);
    EXPECT_DOUBLE_EQ(s->lever().left, 60);
    EXPECT_EQ(s->Value(), 1);
    s->setValue(9000);
    EXPECT_DOUBLE_EQ(s->lever().left, 960);
    EXPECT_EQ(s->Value(), 7950);
}

TEST_F(SliderTest, ValueBeforeAnyScaleFailsAndAWidthlessTravelKeepsTheOldScale)
{
    ctlSlider s(&screen);
    EXPECT_EQ(s.scale(), 0);
    EXPECT_EQ(errorOf([&] { s.setValue(5); }), 11);
    EXPECT_EQ(errorOf([&] { s.setValue(0); }), 6);
    // Reading needs no scale.
    EXPECT_EQ(s.Value(), 0);

    s.setBarWidth(915);
    s.setMaxValue(794);
    EXPECT_DOUBLE_EQ(s.scale(), 1.0);
    s.setBarWidth(int(s.lever().width));
    s.setMaxValue(5000);
    EXPECT_EQ(s.MaxValue(), 5000);
    EXPECT_DOUBLE_EQ(s.scale(), 1.0);
}

TEST_F(SliderTest, IntervalIsAtLeastOne)
{
    ctlSlider s(&screen);
    EXPECT_EQ(s.Interval(), 0);
    for (auto [written, read] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {250, 250}}) {
        s.setInterval(written);
        EXPECT_EQ(s.Interval(), read) << written;
    }
}

TEST_F(SliderTest, ClickOnTheBarStepsOrJumpsToThePoint)
{
    struct Case {
        int barLeft, value, clickX;  // clickX: twips from the bar's left edge
        double leverLeft;
    };
    const Case cases[] = {
        {60, 3000, 810, 460},   // 510 right of the lever: one Interval right
        {60, 3000, 600, 460},   // exactly 300 right: still a step
        {60, 3000, 450, 510},   // 150 right: the lever's left edge to the click point
        {200, 0, 150, 350},     // the bar at 200: 150 right of the lever goes to the point
        {60, 3000, 0, 260},     // 300 left: one Interval left
        {60, 3000, 150, 210},   // 150 left: to the click point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barLeft << " " << c.value << " " << c.clickX);
        ctlSlider* s = makeSlider(c.barLeft);
        s->setValue(c.value);
        QSignalSpy change(s, &ctlSlider::SlideChange), press(s, &ctlSlider::SlidePress);
        QTest::mouseClick(s->barWidget(), Qt::LeftButton, {}, at(c.clickX));
        EXPECT_DOUBLE_EQ(s->lever().left, c.leverLeft);
        EXPECT_DOUBLE_EQ(s->shadow().left, c.leverLeft - 30);
        EXPECT_EQ(change.count(), 1);
        EXPECT_EQ(press.count(), 1);

        // The right button is ignored altogether.
        QTest::mouseClick(s->barWidget(), Qt::RightButton, {}, at(c.clickX > 450 ? 0 : 900));
        EXPECT_DOUBLE_EQ(s->lever().left, c.leverLeft);
        EXPECT_EQ(change.count(), 1);
        EXPECT_EQ(press.count(), 1);
        delete s;
    }
}

TEST_F(SliderTest, DraggingKeepsTheLeverUnderTheMouseAndStopsAtTheEnds)
{
    ctlSlider* s = makeSlider();
    s->setValue(3000);  // lever at 360
    QWidget* lever = s->leverWidget();
    QSignalSpy press(s, &ctlSlider::SlidePress), move(s, &ctlSlider::SlideMove);
    QStringList order;
    QObject::connect(s, &ctlSlider::SlideRelease, [&] { order << "release"; });
    QObject::connect(s, &ctlSlider::SlideChange, [&] { order << "change"; });

    QTest::mousePress(lever, Qt::LeftButton, {}, at(60));
    EXPECT_TRUE(s->dragging());
    EXPECT_EQ(press.count(), 1);
    // 90 twips right of the lever's middle: the lever follows by 90.
    QTest::mouseMove(lever, at(150));
    EXPECT_DOUBLE_EQ(s->lever().left, 450);
    EXPECT_DOUBLE_EQ(s->shadow().left, 420);
    EXPECT_EQ(s->Value(), 3900);

    // On past the right end, in steps: the lever stops at bar left + bar width - lever width.
    for (int i = 0; i < 40; ++i)
        QTest::mouseMove(lever, at(240));
    EXPECT_DOUBLE_EQ(s->lever().left, 60 + 915 - 120);
    EXPECT_EQ(s->Value(), 7950);
    // And back past the left end.
    for (int i = 0; i < 40; ++i)
        QTest::mouseMove(lever, at(-120));
    EXPECT_DOUBLE_EQ(s->lever().left, 60);
    EXPECT_EQ(s->Value(), 1);
    EXPECT_GE(move.count(), 81);

    QTest::mouseRelease(lever, Qt::LeftButton, {}, at(60));
    EXPECT_FALSE(s->dragging());
    EXPECT_EQ(order, QStringList({"release", "change"}));

    // Moving without a drag only reports the move.
    const int moves = move.count();
    QTest::mouseMove(lever, at(100));
    EXPECT_DOUBLE_EQ(s->lever().left, 60);
    EXPECT_EQ(move.count(), moves + 1);

    // A right-button press starts no drag and raises nothing.
    QTest::mousePress(lever, Qt::RightButton, {}, at(60));
    EXPECT_FALSE(s->dragging());
    QTest::mouseRelease(lever, Qt::RightButton, {}, at(60));
    EXPECT_EQ(press.count(), 1);
    EXPECT_EQ(order.size(), 2);
}

TEST_F(SliderTest, MovesOverTheSurfaceAndTheBarAreReported)
{
    ctlSlider* s = makeSlider();
    QSignalSpy move(s, &ctlSlider::SlideMove);
    QTest::mouseMove(s, QPoint(2, 2));
    QTest::mouseMove(s->barWidget(), at(700));
    EXPECT_EQ(move.count(), 2);
}

TEST_F(SliderTest, LayoutCentresTheBarVerticallyAndRefreshPutsTheLeverBackAtValue)
{
    ctlSlider* s = makeSlider();
    // H div 2 - bar height div 2 - 10; the lever centred on the bar.
    EXPECT_DOUBLE_EQ(s->bar().top, 150 - 15 - 10);
    EXPECT_DOUBLE_EQ(s->bar().left, 60);
    EXPECT_DOUBLE_EQ(s->lever().top, 125 - (60 - 15));
    EXPECT_EQ(s->barWidget()->geometry(), QRect(4, 8, 61, 2));

    s->setShadow(true);
    EXPECT_TRUE(s->shadow().visible);
    EXPECT_DOUBLE_EQ(s->shadow().width, 120);
    EXPECT_DOUBLE_EQ(s->shadow().height, 120);

    s->setValue(2000);
    QTest::mouseClick(s->barWidget(), Qt::LeftButton, {}, at(600));
    ASSERT_DOUBLE_EQ(s->lever().left, 260 + 100);
    s->Refresh();
    EXPECT_DOUBLE_EQ(s->lever().left, 260);
    EXPECT_DOUBLE_EQ(s->shadow().left, 230);

    // Writing the bar's place lays out again too.
    s->setBarLeft(90);
    EXPECT_DOUBLE_EQ(s->lever().left, 290);
}

TEST_F(SliderTest, PicturesLoadOrFailToTheCaller)
{
    ctlSlider* s = makeSlider();
    s->setPicture(Background);
    EXPECT_EQ(s->Picture(), Background);
    EXPECT_TRUE(s->background().visible);
    EXPECT_DOUBLE_EQ(s->background().width, 71 * 15);

    EXPECT_EQ(errorOf([&] { s->setPicture("C:\\IMG\\Missing.jpg"); }), 53);
    EXPECT_EQ(errorOf([&] { s->setLeverPicture("C:\\IMG\\Broken.jpg"); }), 481);
    // The lever keeps the size of the last picture it took.
    EXPECT_DOUBLE_EQ(s->lever().width, 120);
    EXPECT_FALSE(s->leverHolder().visible);

    // TRANSPARENT false hides the background copy.
    EXPECT_FALSE(s->backImageVisible());
}

TEST_F(SliderTest, MembersByNameInTheirOrder)
{
    ctlSlider* s = makeSlider();
    QStringList names;
    for (const MemberEntry& e : memberOrder(s->metaObject()))
        names << e.name;
    EXPECT_EQ(names, QStringList({"Shadow", "BackColor", "ForeColor", "MinValue", "Enabled", "MaxValue", "Value",
                                  "BarColor", "BarLeft", "BarWidth", "BarHeight", "Interval", "Picture",
                                  "LeverPicture", "TRANSPARENT", "Refresh"}));
    setMember(s, "value", 4000);
    EXPECT_EQ(getMember(s, "Value").toInt(), 4000);
    EXPECT_EQ(errorOf([&] { getMember(s, "LeverPicture"); }), 438);
    EXPECT_EQ(errorOf([&] { getMember(s, "TRANSPARENT"); }), 438);
    setMember(s, "Enabled", false);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(getMember(s, "Enabled").toBool());
    callMember(s, "Refresh");
    setMember(s, "BarColor", 0x00FF0000u);
    EXPECT_EQ(s->BarColor(), 0x00FF0000u);
}

} // namespace
} // namespace pel
