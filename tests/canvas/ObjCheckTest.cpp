// The correction mark: a glyph shown without background, its see-through picture, its font.
#include "canvas/ObjCheck.h"

#include "base/Wait.h"
#include "items/LateBound.h"
#include "platform/DriveFixture.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace pel {
namespace {

using test::errorOf;

// Equal to neither white nor any colour the marks use, so each pixel compared below can be put
// down to one source.
const QColor ScreenColor(30, 90, 160);

// The screen is the parent of the mark and deletes it, so the raw pointer needs no clean-up of its
// own.
class ObjCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A coloured picture under the mark.
        screen.resize(200, 150);
        QPalette pal = screen.palette();
        pal.setColor(QPalette::Window, ScreenColor);
        screen.setPalette(pal);
        // Without the automatic fill the palette colour would not be painted, and nothing known
        // would lie beneath the mark.
        screen.setAutoFillBackground(true);
        mark = new ObjCheck(&screen);
        mark->Move(300, 300, 435, 300);
        // Marks are made hidden; the host shows them.
        mark->hide();
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    // What the screen shows where the mark is.
    QImage shown() { return screen.grab(mark->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget screen;
    ObjCheck* mark = nullptr;
};

TEST_F(ObjCheckTest, OnlyTheMarksOwnPixelsCoverWhatLiesBeneath)
{
    mark->show();
    mark->setForeColor(0x00000080u);
    mark->setCaption("A");
    // Showing and changing the mark only queues its painting; the events have to run before the
    // picture holds the white canvas.
    doEvents();
    EXPECT_EQ(mark->labelTag(), "nopaint");
    ASSERT_NE(mark->picture(), nullptr);
    EXPECT_TRUE(mark->masked());
    // The picture was taken from the white canvas with the glyph on it.
    const QImage captured = mark->picture()->image();
    EXPECT_EQ(captured.size(), mark->size());
    EXPECT_EQ(captured.pixelColor(0, 0), QColor(Qt::white));

    const QImage look = shown();
    int screenPixels = 0, markPixels = 0, whitePixels = 0;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x) {
            // Colours are compared exactly, so smoothed pixels at the glyph's rim count for none
            // of the three. That is why the test asks for "more than 10" and "more than half", and
            // is strict only about white, which must not appear at all.
            const QColor c = look.pixelColor(x, y);
            screenPixels += c == ScreenColor;
            markPixels += c == QColor(0x80, 0, 0);
            whitePixels += c == QColor(Qt::white);
        }
    EXPECT_EQ(look.pixelColor(0, 0), ScreenColor);
    EXPECT_GT(screenPixels, look.width() * look.height() / 2);
    EXPECT_GT(markPixels, 10);
    EXPECT_EQ(whitePixels, 0);

    // An empty caption leaves nothing of the control to see.
    mark->setCaption("");
    doEvents();
    const QImage empty = shown();
    // With no glyph pixels the mask has nothing left to show, so each pixel must be the screen's.
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(empty.pixelColor(x, y), ScreenColor) << x << "," << y;
}

TEST_F(ObjCheckTest, TheFontObjectResizesTheGlyphAndTheControlFollows)
{
    EXPECT_EQ(mark->Caption(), "A");
    EXPECT_EQ(mark->ForeColor(), 0x000000FFu);
    // The object acts on the mark itself: a property set on it resizes the label at once, with no
    // need to assign the font back.
    QObject* font = mark->Font();
    EXPECT_EQ(font->property("Name").toString(), "CheckDORV");
    EXPECT_DOUBLE_EQ(font->property("Size").toDouble(), 20.25);
    EXPECT_TRUE(font->property("Bold").toBool());
    // Sized to the glyph label.
    EXPECT_EQ(mark->size(), mark->glyphLabel()->size());
    const QSize before = mark->size();

    font->setProperty("Size", 40.0);
    EXPECT_GT(mark->glyphLabel()->height(), before.height());
    EXPECT_EQ(mark->size(), mark->glyphLabel()->size());
    // Width is in twips and the label's size in pixels, hence the factor of 15.
    EXPECT_EQ(mark->Width(), mark->glyphLabel()->width() * 15);
    EXPECT_EQ(mark->glyphLabel()->pos(), QPoint(0, 0));

    // Without AutoSize the control keeps its size.
    mark->setAutoSize(false);
    // 900 twips are 60 pixels. The smaller font that follows would shrink the control if it still
    // followed its label.
    mark->Move(0, 0, 900, 900);
    font->setProperty("Size", 12.0);
    EXPECT_EQ(mark->size(), QSize(60, 60));
}

TEST_F(ObjCheckTest, AHiddenMarkIsRebuiltWhenShown)
{
    mark->setCaption("C");
    // The picture exists although the mark has never been shown, so callers need not show it
    // first.
    ASSERT_NE(mark->picture(), nullptr);
    // Nothing was painted: no white canvas in the picture.
    EXPECT_EQ(mark->picture()->image().pixelColor(0, 0).alpha(), 0);
    mark->show();
    doEvents();
    // Showing the mark replaces the earlier picture: the corner goes from transparent to white,
    // while the mask keeps that white off the screen.
    EXPECT_EQ(mark->picture()->image().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(shown().pixelColor(0, 0), ScreenColor);
}

TEST_F(ObjCheckTest, AHiddenMarksPictureFollowsItsLastChange)
{
    // Taken when asked for, the picture of a hidden mark is that of its latest look.
    const auto markPixels = [&](QColor color) {
        // The picture is asked for on each call and never kept, since a colour or caption change
        // puts a new look in its place.
        const QImage image = mark->picture()->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == color;
        return n;
    };
    mark->setForeColor(0x00000080u);
    EXPECT_GT(markPixels(QColor(0x80, 0, 0)), 10);
    mark->setForeColor(0x00008000u);
    // No pixel of the old colour may remain; finding the new one alone would also pass if both
    // glyphs were drawn over each other.
    EXPECT_EQ(markPixels(QColor(0x80, 0, 0)), 0);
    EXPECT_GT(markPixels(QColor(0, 0x80, 0)), 10);
    mark->setCaption("");
    EXPECT_EQ(markPixels(QColor(0, 0x80, 0)), 0);
    // The tag and the mask hold for a hidden mark with an empty caption too, not just for one that
    // has been painted.
    EXPECT_EQ(mark->labelTag(), "nopaint");
    EXPECT_TRUE(mark->masked());
}

TEST_F(ObjCheckTest, PictureCallsByHandle)
{
    mark->show();
    // After the handle come left, top, width and height in pixels. The picture reports its Width
    // in twips, 10 * 15 = 150.
    QObject* picture = mark->hDCToPicture(mark->hwnd(), 2, 3, 10, 7);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(static_cast<StdPicture*>(picture)->image().size(), QSize(10, 7));
    EXPECT_EQ(picture->property("Width").toInt(), 150);
    // The bitmap belongs to that picture now.
    const int handle = picture->property("Handle").toInt();
    EXPECT_EQ(errorOf([&] { mark->CreateBitmapPicture(handle, 0); }), 481);
    EXPECT_EQ(errorOf([&] { mark->hDCToPicture(12345, 0, 0, 1, 1); }), 5);
    // The picture is handed to the caller, who has to delete it.
    delete picture;
}

TEST_F(ObjCheckTest, MembersByNameInTheirOrder)
{
    QStringList names;
    for (const MemberEntry& e : memberOrder(mark->metaObject()))
        names << e.name;
    EXPECT_EQ(names, QStringList({"AutoSize", "Caption", "Font", "ForeColor", "Refresh", "RemoveFundo",
                                  "CreateBitmapPicture", "hDCToPicture", "hwnd"}));
    mark->show();
    setMember(mark, "Caption", "B");
    callMember(mark, "Refresh");
    // The lower-case name finds the same member: the lookup does not depend on case.
    EXPECT_EQ(getMember(mark, "caption").toString(), "B");
    // Font can only be read by name. It is changed through the properties of the object it
    // returns.
    EXPECT_EQ(errorOf([&] { setMember(mark, "Font", QVariant()); }), 438);
    EXPECT_TRUE(getMember(mark, "AutoSize").toBool());
}

} // namespace
} // namespace pel
