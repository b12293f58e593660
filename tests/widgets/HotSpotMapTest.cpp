/*
 * Checks the hot spot map's text format in both directions: parse and load turn lines into areas,
 * hotSpotAt answers for a point, and toText writes a map that load can read back. Faulty lines do
 * not stop the reading; they are left out and reported in the optional error list, so the tests
 * look at the areas kept and the errors together.
 */
#include "common/TempDir.h"
#include "widgets/HotSpotMap.h"

#include <gtest/gtest.h>

using pel::HotSpotMap;

TEST(HotSpotMap, AreasAnswerForTheirPointsAndTheFirstListedWinsAnOverlap)
{
    QStringList errors;
    // Mixes what the reader must put up with: CRLF endings, a comment, an empty line and a tab
    // between fields. "big" covers the whole picture but comes last, so it answers only where the
    // two small areas do not.
    const HotSpotMap map = HotSpotMap::parse(QStringLiteral("HSP 1\r\n"
                                                            "# the identification box\r\n"
                                                            "\r\n"
                                                            "size 350 250\r\n"
                                                            "rect 0 69 177 78 73\r\n"
                                                            "rect\t1\t210 177 78 73\r\n"
                                                            "rect big 0 0 350 250\r\n"),
                                             &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(map.size(), QSize(350, 250));
    struct Case {
        QPoint point;
        const char* id;
    };
    // Width and height count pixels from the corner: area 0 runs from 69 to 69 + 78 - 1 = 146
    // across and from 177 to 249 down. So 147 is already outside it, and 350 is outside "big".
    const Case cases[] = {
        {{69, 177}, "0"},  {{146, 249}, "0"}, // corners of the first area
        {{147, 200}, "big"},                  // just right of it: only the last area
        {{210, 177}, "1"}, {{287, 249}, "1"},
        {{349, 249}, "big"}, {{350, 100}, ""}, {{-1, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.hotSpotAt(c.point), QString::fromLatin1(c.id)) << c.point.x() << "," << c.point.y();
}

TEST(HotSpotMap, BadLinesAreSkippedAndReportedWithTheirNumbers)
{
    QStringList errors;
    const HotSpotMap map = HotSpotMap::parse(QStringLiteral("HSP 1\n"
                                                            "rect 0 1 2 3\n"      // too few numbers
                                                            "rect 1 1 2 0 5\n"    // zero width
                                                            "rect 2 a 2 3 4\n"    // not a number
                                                            "circle 3 10 10 5\n"  // unknown shape
                                                            "rect 4 10 10 5 5\n"),
                                             &errors);
    // ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(map.areas().size(), 1);
    EXPECT_EQ(map.areas()[0].id, "4");
    ASSERT_EQ(errors.size(), 4);
    EXPECT_TRUE(errors[0].startsWith("line 2:"));
    EXPECT_TRUE(errors[3].startsWith("line 5:"));
    // No size line was given, and the size stays invalid instead of being guessed from the areas.
    EXPECT_FALSE(map.size().isValid());
}

TEST(HotSpotMap, NumbersBeyondTheBoundAreSkippedSoNoAreaWrapsAround)
{
    QStringList errors;
    // In 32 bits 2147483000 + 2000 would overflow, giving an area whose far edge lies before its
    // near one. The bound is 32767 either way: "edge" sits right on it and is kept, 32768 is
    // refused. The size line is held to the same bound and makes the fourth error.
    const HotSpotMap map = HotSpotMap::parse(QStringLiteral("HSP 1\n"
                                                            "rect huge 2147483000 2147483000 2000 2000\n"
                                                            "rect wide 10 10 2147483647 5\n"
                                                            "rect edge -32767 -32767 32767 32767\n"
                                                            "rect over 32768 0 1 1\n"
                                                            "size 100000 100\n"),
                                             &errors);
    ASSERT_EQ(map.areas().size(), 1);
    EXPECT_EQ(map.areas()[0].id, "edge");
    EXPECT_EQ(errors.size(), 4);
    EXPECT_FALSE(map.size().isValid());
    // "edge" starts at -32767 and is 32767 wide, so its last column and row are -1 and the origin
    // is just outside.
    EXPECT_EQ(map.hotSpotAt(QPoint(0, 0)), "");
    EXPECT_EQ(map.hotSpotAt(QPoint(-1, -1)), "edge");
}

TEST(HotSpotMap, TextWithoutTheHeaderOrAMissingFileHoldsNoAreas)
{
    QStringList errors;
    // The rect line is well formed; the missing header alone makes the whole text count for
    // nothing, with a single error.
    EXPECT_TRUE(HotSpotMap::parse(QStringLiteral("rect 0 0 0 10 10\n"), &errors).isEmpty());
    EXPECT_EQ(errors.size(), 1);
    // The error list may be left out.
    EXPECT_TRUE(HotSpotMap::parse(QString()).isEmpty());
    pel::test::TempDir tmp;
    EXPECT_TRUE(HotSpotMap::load(tmp.file("CAI_IDE.HSP")).isEmpty());
}

TEST(HotSpotMap, WrittenTextReadsBackFromAFile)
{
    HotSpotMap map;
    map.setSize({350, 250});
    map.addArea("0", {69, 177, 78, 73});
    map.addArea("1", {210, 177, 78, 73});
    map.addArea("%0", {1, 2, 3, 4}); // an identifier that looks like a marker of the text
    pel::test::TempDir tmp;
    const QString path = tmp.write("CAI_IDE.HSP", map.toText().toUtf8());
    const HotSpotMap back = HotSpotMap::load(path);
    // Comparing the texts covers size, order and areas in one go; the checks below would still
    // catch a fault that both texts share.
    EXPECT_EQ(back.toText(), map.toText());
    EXPECT_EQ(back.hotSpotAt({100, 200}), "0");
    ASSERT_EQ(back.areas().size(), 3);
    EXPECT_EQ(back.areas()[2].id, "%0");
    EXPECT_EQ(back.areas()[2].rect, QRect(1, 2, 3, 4));
}
