// What the statement-audio slider does apart from its twin.
#include "SliderFixture.h"

#include "canvas/ctlSlider.h"
#include "canvas/ctlSliderEQ.h"

namespace pel {
namespace {

class SliderEQTest : public test::SliderFixture<ctlSliderEQ> {};

TEST_F(SliderEQTest, TheLeverObeysTheFlagAndTheBarDoesNot)
{
    ctlSliderEQ fresh(&screen);
    EXPECT_FALSE(fresh.Enabled());
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_FALSE(fresh.lever().visible);
    EXPECT_FALSE(fresh.background().visible);

    ctlSliderEQ* s = makeSlider();
    s->setValue(3000);
    // The flag is off while the control itself stays enabled, as a host may leave it.
    s->setEnabledFlag(false);
    s->setEnabled(true);
    QSignalSpy press(s, &ctlSlider::SlidePress), move(s, &ctlSlider::SlideMove),
        change(s, &ctlSlider::SlideChange), release(s, &ctlSlider::SlideRelease);
    QTest::mousePress(s->leverWidget(), Qt::LeftButton, {}, at(60));
    QTest::mouseMove(s->leverWidget(), at(150));
    QTest::mouseRelease(s->leverWidget(), Qt::LeftButton, {}, at(150));
    EXPECT_FALSE(s->dragging());
    EXPECT_DOUBLE_EQ(s->lever().left, 360);
    EXPECT_EQ(press.count() + move.count() + change.count() + release.count(), 0);

    QTest::mouseClick(s->barWidget(), Qt::LeftButton, {}, at(810));
    EXPECT_DOUBLE_EQ(s->lever().left, 460);
    EXPECT_EQ(press.count(), 1);
    EXPECT_EQ(change.count(), 1);

    s->setEnabledFlag(true);
    QTest::mousePress(s->leverWidget(), Qt::LeftButton, {}, at(60));
    QTest::mouseMove(s->leverWidget(), at(150));
    QTest::mouseRelease(s->leverWidget(), Qt::LeftButton, {}, at(150));
    EXPECT_DOUBLE_EQ(s->lever().left, 550);
    EXPECT_EQ(release.count(), 1);
}

// With the lever 15 twips inside the bar's left end, or 5 twips past its right end, and the mouse
// at its exact middle, the twin keeps the lever where it is and this slider takes it to the end.
TEST_F(SliderEQTest, TheExactMiddleAlreadyStopsAtTheEnds)
{
    struct Case {
        int value;
        double eq, twin;
    };
    for (const Case c : {Case{150, 60, 75}, Case{8000, 855, 860}}) {
        SCOPED_TRACE(c.value);
        ctlSliderEQ* eq = makeSlider();
        auto* twin = new ctlSlider(&screen);
        twin->Move(0, 0, 1065, 300);
        twin->setBarLeft(60);
        twin->setBarHeight(30);
        twin->setBarWidth(915);
        twin->setLeverPicture(Lever);
        twin->setMinValue(1);
        twin->setMaxValue(7950);
        twin->show();
        for (ctlSlider* s : {static_cast<ctlSlider*>(eq), twin}) {
            s->setValue(c.value);
            QTest::mousePress(s->leverWidget(), Qt::LeftButton, {}, at(60));
            QTest::mouseMove(s->leverWidget(), at(60));
            QTest::mouseRelease(s->leverWidget(), Qt::LeftButton, {}, at(60));
        }
        EXPECT_DOUBLE_EQ(eq->lever().left, c.eq);
        EXPECT_DOUBLE_EQ(twin->lever().left, c.twin);
        delete eq;
        delete twin;
    }
}

TEST_F(SliderEQTest, PicturesShowThemselvesWhenWritten)
{
    ctlSliderEQ* s = makeSlider();
    EXPECT_TRUE(s->lever().visible);
    EXPECT_TRUE(s->leverHolder().visible);
    EXPECT_DOUBLE_EQ(s->leverHolder().width, 120);
    EXPECT_FALSE(s->background().visible);
    s->setPicture(Background);
    EXPECT_TRUE(s->background().visible);
}

} // namespace
} // namespace pel
