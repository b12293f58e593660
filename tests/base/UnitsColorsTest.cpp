/*
 * Checks the conversion between twips and pixels at 15 twips to the pixel, and between packed
 * colour values and QColor. A colour value is either a literal with red in its lowest byte or,
 * with the top bit set, an index into the system colours that is looked up in a palette. The
 * palette test passes its own palette for the exact colours and relies on the running
 * application's palette when none is given.
 */
#include "base/Colors.h"
#include "base/Twips.h"

#include "ErrorNumber.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace pel;
using pel::test::errorNumber;

TEST(Twips, RoundToTheNearestPixel)
{
    struct Case {
        double twips;
        int pixels;
    };
    // Halves round away from zero on the positive side: 7.5 / 15 is 0.5 and gives 1, 22.5 / 15 is
    // 1.5 and gives 2. Negative values go to the nearest pixel too: -7 / 15 is about -0.47 and
    // gives 0, -8 / 15 is about -0.53 and gives -1.
    const Case cases[] = {
        {0, 0},     {7, 0},     {7.5, 1},  {8, 1},     {15, 1},      {22, 1},   {22.5, 2},
        {23, 2},    {-7, 0},    {-8, -1},  {-23, -2},  {12000, 800}, {9000, 600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(pixelsToTwips(800), 12000);
    EXPECT_EQ(pixelsToTwips(-2), -30);
}

// Position and size are rounded separately. For the rectangle 8, 8, 8, 8, converting the edges
// would put left at 1 and right, 16 twips, also at 1, leaving a width of 0 in place of 1.
TEST(Twips, GeometryConvertsEachFieldOnItsOwn)
{
    EXPECT_EQ(twipsToPixels(QPoint(23, -8)), QPoint(2, -1));
    EXPECT_EQ(twipsToPixels(QSize(2970, 435)), QSize(198, 29));
    // The right edge comes from left + width in pixels, not from the twips right edge.
    EXPECT_EQ(twipsToPixels(QRect(8, 8, 8, 8)), QRect(1, 1, 1, 1));
    EXPECT_EQ(twipsToPixels(QRect(660, 30, 480, 405)), QRect(44, 2, 32, 27));
    EXPECT_EQ(pixelsToTwips(QRect(1, 2, 3, 4)), QRect(15, 30, 45, 60));
    EXPECT_EQ(pixelsToTwips(QPoint(1, 2)), QPoint(15, 30));
    EXPECT_EQ(pixelsToTwips(QSize(3, 4)), QSize(45, 60));
}

TEST(Colors, BlueGreenRedOrder)
{
    struct Case {
        OleColor value;
        QColor color;
    };
    // 0x000080FF reads from the low byte up as red 255, green 128, blue 0. Rows with unequal red
    // and blue catch a swap of the two, which the greys cannot.
    const Case cases[] = {
        {0x00008000, QColor(0, 128, 0)},     {0x000080FF, QColor(255, 128, 0)},
        {0x000000FF, QColor(255, 0, 0)},     {0x00FF0000, QColor(0, 0, 255)},
        {0x00FFFFC0, QColor(192, 255, 255)}, {0x00C0FFC0, QColor(192, 255, 192)},
        {0x00404040, QColor(64, 64, 64)},    {0x00000000, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQColor(c.value), c.color) << std::hex << c.value;
        EXPECT_EQ(fromQColor(c.color), c.value) << std::hex << c.value;
        EXPECT_EQ(rgb(c.color.red(), c.color.green(), c.color.blue()), c.value);
    }
    // Parts above 255 are cut to 255, so 300 and 256 both give FF; a negative part raises error 5
    // instead.
    EXPECT_EQ(rgb(300, 0, 256), 0x00FF00FFu);
    EXPECT_EQ(errorNumber([] { rgb(-1, 0, 0); }), 5);
    // Alpha has no place in the value and is dropped.
    EXPECT_EQ(fromQColor(QColor(1, 2, 3, 10)), 0x00030201u);
    // A colour held as hue, saturation and value must be turned into red, green and blue before
    // packing.
    EXPECT_EQ(fromQColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}

TEST(Colors, SystemColoursComeFromThePalette)
{
    // Every role set here gets a grey of its own, so the colour that comes back tells which role
    // was read. No row expects Window: index 5, the window background, must come from Base.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 1, 1));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(2, 2, 2));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(3, 3, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 4, 4));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(5, 5, 5));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(6, 6, 6));
    palette.setColor(QPalette::Active, QPalette::Window, QColor(7, 7, 7));

    EXPECT_TRUE(isSystemColor(0x80000005));
    EXPECT_FALSE(isSystemColor(0x00000005));
    EXPECT_EQ(systemColor(SystemColor::ButtonFace), 0x8000000Fu);
    EXPECT_EQ(toQColor(0x80000005, palette), QColor(1, 1, 1));   // window background
    EXPECT_EQ(toQColor(0x8000000F, palette), QColor(2, 2, 2));   // button face
    EXPECT_EQ(toQColor(0x80000008, palette), QColor(3, 3, 3));   // window text
    EXPECT_EQ(toQColor(0x8000000D, palette), QColor(4, 4, 4));   // highlight
    // The one index here that reads the Disabled group; the Active text colour would give 3, 3, 3.
    EXPECT_EQ(toQColor(0x80000011, palette), QColor(5, 5, 5));   // gray text
    EXPECT_EQ(toQColor(0x80000018, palette), QColor(6, 6, 6));   // info background
    // Index 0x63 is 99, far past the last one, 24; it falls back to the same colour as the window
    // background.
    EXPECT_EQ(toQColor(0x80000063, palette), QColor(1, 1, 1));   // beyond the table
    // Every index of the table maps to a role the palette has.
    for (quint8 i = 0; i <= 24; ++i) {
        const PaletteSlot slot = paletteSlot(i);
        // NColorRoles is the number of roles, so a valid role lies below it. The index is streamed
        // as int because a quint8 would print as a character.
        EXPECT_LT(int(slot.role), int(QPalette::NColorRoles)) << int(i);
        EXPECT_TRUE(toQColor(systemColor(SystemColor(i))).isValid()) << int(i);
    }
    // Without a palette the application's is read at paint time.
    EXPECT_EQ(toQColor(0x8000000F), QApplication::palette().color(QPalette::Active, QPalette::Button));
}
