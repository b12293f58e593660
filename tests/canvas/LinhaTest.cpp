// The line and figure control: the figure table, thickness, fill strokes, dots and mouse events.
#include "canvas/Linha.h"

#include "items/ItemFixture.h"
#include "items/LateBound.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace pel {
namespace {

using test::errorOf;

// Each test builds its controls on a fresh host. The tests hold them in unique_ptr, so a control
// goes before the host it is parented to, and Qt drops it from the host's children at that moment.
class LinhaTest : public ::testing::Test {
protected:
    // The caller owns the result. Sizes are in twips, 15 to the pixel, so 600 by 450 is a control
    // of 40 by 30 pixels. With see left true the figure has neither fill nor strokes, only edges
    // or dots.
    Linha* make(int figure, int w, int h, bool see = true)
    {
        auto* l = new Linha(&host);
        l->Move(150, 150, w, h);
        l->setOrientation(figure);
        l->setTRANSPARENT(see);
        return l;
    }
    // Which of Line1 to Line4 show, as "1100".
    static QString shown(const Linha& l)
    {
        QString s;
        // Edges are numbered from 1, so the first character of the result stands for Line1.
        for (int n = 1; n <= 4; ++n)
            s += l.line(n).visible ? '1' : '0';
        return s;
    }

    test::FakeHost host;
};

TEST_F(LinhaTest, EveryFigurePlacesItsEdges)
{
    // W 600, H 450: W2 300, H2 225, W4 150, H4 112.
    struct Case {
        int figure;
        const char* shown;
        // An edge left out of a row stays a null QLineF, which the loop takes as "not checked",
        // not as "must be empty".
        QLineF line1, line2, line3;
    };
    // Edges keep 15 twips inside the control: 585 is 600 - 15 and 435 is 450 - 15. T0 differs from
    // T only in starting at x 0, and the rectangle figures use T0.
    const QLineF T0(0, 15, 585, 15), T(15, 15, 585, 15), R(585, 15, 585, 435), B(15, 435, 585, 435),
        L(15, 15, 15, 435), V(300, 15, 300, 435), M(15, 225, 585, 225), UL(300, 15, 15, 435),
        UR(300, 15, 585, 435), RU(15, 15, 585, 225), RD(15, 435, 585, 225), LU(15, 225, 585, 15),
        LD(15, 225, 585, 435), DL(15, 15, 300, 435), DR(585, 15, 300, 435);
    // Hidden edges are checked for place too: figure 24 shows "1010", yet its Line2 must still be
    // V. Figures 12 to 15 place their edges as figure 4 does and each hides one of the four. In
    // figures 30 and 31, 336 is three times the quarter height of 112, as 450 is three times 150.
    // The dotted figures 5, 6, 7, 36 and 37 have their own test.
    const Case cases[] = {
        {0, "1000", QLineF(0, 0, 600, 450)}, {1, "1000", QLineF(0, 450, 600, 0)},
        {2, "1000", QLineF(300, 0, 300, 450)}, {3, "1000", QLineF(0, 225, 600, 225)},
        {4, "1111", T0, R, B}, {8, "1110", UL, UR, B}, {9, "1110", RU, RD, L}, {10, "1110", LU, LD, R},
        {11, "1110", T, DL, DR}, {12, "0111", T0, R, B}, {13, "1011", T0, R, B}, {14, "1101", T0, R, B},
        {15, "1110", T0, R, B}, {16, "1100", UL, UR, B}, {17, "1100", RU, RD, L}, {18, "1100", LU, LD, R},
        {19, "0110", T, DL, DR}, {20, "1110", UL, UR, V}, {21, "1110", RU, RD, M}, {22, "1110", LU, LD, M},
        {23, "1110", V, DL, DR}, {24, "1010", UL, V, B}, {25, "1010", RU, RD, L}, {26, "1010", LU, LD, R},
        {27, "1100", T, DL, DR}, {28, "1100", L, R}, {29, "1100", T, B},
        {30, "1100", QLineF(15, 112, 450, 435), QLineF(150, 15, 585, 336)},
        {31, "1100", QLineF(450, 15, 15, 336), QLineF(585, 112, 150, 435)},
        {32, "1010", UR, V, B}, {33, "1010", RD, RD, L}, {34, "1010", LD, LD, R}, {35, "1100", DR, T, DR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        std::unique_ptr<Linha> l(make(c.figure, 600, 450));
        EXPECT_EQ(shown(*l), QString(c.shown));
        EXPECT_EQ(l->line(1).line, c.line1);
        if (!c.line2.isNull())
            EXPECT_EQ(l->line(2).line, c.line2);
        if (!c.line3.isNull())
            EXPECT_EQ(l->line(3).line, c.line3);
        // A see-through figure from this table has edges only, so fill, dots and strokes must all
        // be absent.
        EXPECT_FALSE(l->shape().visible);
        EXPECT_TRUE(l->dots().isEmpty());
        EXPECT_TRUE(l->strokes().isEmpty());
    }

    // 405 / 2 is 202.5 and must come out as 202. Like 450 / 4 giving 112 above, the half is not
    // rounded up.
    std::unique_ptr<Linha> narrow(make(2, 405, 300));
    EXPECT_EQ(narrow->line(1).line, QLineF(202, 0, 202, 300));
}

TEST_F(LinhaTest, RectangleWithoutBorderShowsNothingOrOnlyItsFill)
{
    host.resize(200, 200);
    std::unique_ptr<Linha> l(make(4, 600, 450, true));
    // Colours are written with red in the lowest byte, so 0x0000FF00 is pure green, the colour
    // compared at the end.
    l->setForeColor(0x0000FF00u);
    l->setThickness(0);
    EXPECT_EQ(l->Thickness(), 0);
    // The figure alone, without what lies beneath it.
    auto figure = [&] {
        QImage image(l->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the control's own window background. On an image cleared
        // to transparent, an alpha of 0 therefore means that no part of the figure painted there.
        l->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage see = figure();
    // ASSERT stops at the first painted pixel; EXPECT could report all 1200 of a 40 by 30 image.
    for (int y = 0; y < see.height(); ++y)
        for (int x = 0; x < see.width(); ++x)
            ASSERT_EQ(qAlpha(see.pixel(x, y)), 0) << x << "," << y;

    l->setTRANSPARENT(false);
    EXPECT_EQ(shown(*l), "0000");
    EXPECT_TRUE(l->shape().visible);
    EXPECT_FALSE(l->shape().oval);
    const QImage filled = figure();
    // First pixel, centre and last pixel of the 40 by 30 control: the fill has to reach both
    // corners, with no gap where the border would be.
    for (const QPoint p : {QPoint(0, 0), QPoint(20, 15), QPoint(39, 29)})
        EXPECT_EQ(filled.pixelColor(p), QColor(0, 255, 0)) << p.x() << "," << p.y();
}

TEST_F(LinhaTest, ThicknessFollowsTheFigureRules)
{
    std::unique_ptr<Linha> l(make(0, 600, 450));
    // Figure 0 raises a thickness of 1 to 2, and reading the property back gives the raised value,
    // not the one written.
    l->setThickness(1);
    EXPECT_EQ(l->line(1).width, 2);
    EXPECT_EQ(l->Thickness(), 2);

    // For figure 8 a thickness of 1 reaches only Line1, as 2, and the shape's border. Line2 and
    // Line3 keep the 5 from the call before, which is why 5 is set first.
    l->setOrientation(8);
    l->setThickness(5);
    l->setThickness(1);
    EXPECT_EQ(l->line(1).width, 2);
    EXPECT_EQ(l->line(2).width, 5);
    EXPECT_EQ(l->line(3).width, 5);
    EXPECT_EQ(l->shape().borderWidth, 2);

    // The rectangle takes 1 as it is on all four edges, so the raising to 2 depends on the figure
    // and not on the value alone.
    l->setOrientation(4);
    l->setThickness(1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(l->line(n).width, 1);
    EXPECT_EQ(l->Thickness(), 1);
    // A width the edges cannot take changes nothing.
    EXPECT_EQ(errorOf([&] { l->setThickness(-3); }), 380);
    EXPECT_EQ(l->Thickness(), 1);
    // A thickness of 0 turns the edges off through their style; the width stays at 1. Setting a
    // thickness above 0 must therefore make the style solid again, as checked below.
    l->setThickness(0);
    EXPECT_FALSE(l->line(1).solid);
    EXPECT_EQ(l->line(1).width, 1);
    // Back to a border from a width of 2.
    l->setThickness(3);
    EXPECT_TRUE(l->line(1).solid);
    EXPECT_TRUE(l->shape().borderSolid);
    EXPECT_EQ(l->Thickness(), 3);
}

TEST_F(LinhaTest, FilledTrianglesAreStrokedEverySixtyTwips)
{
    std::unique_ptr<Linha> l(make(8, 600, 600, false));
    l->setForeColor(0x00C08040u);
    ASSERT_EQ(l->strokes().size(), 10);
    EXPECT_EQ(l->strokeColor(), 0x00C08040u);
    // Row i lies at y = 15 + 60i, and half the triangle's width there is h. For i = 1, y is 75 and
    // h is 75 * 300 / 600 = 37, giving a stroke from 278 to 322. For i = 0, h is 7 and the ends
    // cross over, 308 to 292; the expected line keeps that direction.
    for (int i = 0; i < 10; ++i) {
        const int y = 15 + 60 * i;
        const int h = y * 300 / 600;
        EXPECT_EQ(l->strokes()[i], QLineF(300 - h + 15, y, 300 + h - 15, y));
    }
    EXPECT_EQ(shown(*l), "1110");

    // Apex right: two runs of rows, the second from H2.
    l->setOrientation(9);
    // The upper run has the rows 15, 75, 135, 195 and 255. The lower run starts at 300 and, at the
    // same step, its sixth row is 600, the bottom itself.
    EXPECT_EQ(l->strokes().size(), 5 + 6);
    // This first stroke has no length: 15 * 600 / 300 - 15 is 15, the same x it starts from. The
    // first stroke of the lower run is the longest and ends at 585.
    EXPECT_EQ(l->strokes()[0], QLineF(15, 15, 15 * 600 / 300 - 15, 15));
    EXPECT_EQ(l->strokes()[5], QLineF(15, 300, (600 - 300) * 600 / 300 - 15, 300));
    l->setOrientation(10);
    EXPECT_EQ(l->strokes()[0], QLineF(600, 15, 600 - (15 * 600 / 300 - 15), 15));

    l->setTRANSPARENT(true);
    EXPECT_TRUE(l->strokes().isEmpty());

    // A very high figure stops at the strokes the array holds; a flat one has none.
    l->setTRANSPARENT(false);
    l->setOrientation(11);
    // The orientation is already set, so the Move alone has to rebuild the strokes. One every 60
    // twips would need more than 500 of them here.
    l->Move(0, 0, 600, 31000);
    EXPECT_EQ(l->strokes().size(), Linha::MaxStrokes);
    for (int figure : {8, 9, 10, 11}) {
        l->Move(0, 0, 600, 1);
        l->setOrientation(figure);
        EXPECT_TRUE(l->strokes().isEmpty()) << figure;
    }
}

TEST_F(LinhaTest, DottedFiguresPlaceTheirDotsInPixels)
{
    std::unique_ptr<Linha> l(make(6, 1500, 750));
    l->setBorderColor(0x00FF0000u);
    // 1500 by 750 twips is 100 by 50 pixels. Columns run from 1 to 99 with one dot each, so column
    // m is at index m - 1. The size is asserted because the lines below index into the list.
    ASSERT_EQ(l->dots().size(), 99);
    EXPECT_TRUE(l->pixelScale());
    EXPECT_EQ(l->dotColor(), 0x00FF0000u);
    EXPECT_EQ(shown(*l), "0000");
    // Column m = 50 is the middle: the lowest point, v = k = 25, f = 0.5.
    EXPECT_EQ(l->dots()[49], QPointF(50, 25 * 0.5 * 2 + 25 - 1));
    EXPECT_EQ(l->dots()[0].x(), 1);

    l->setOrientation(7);
    // Two dots per column now: column 50 has the indexes 98 and 99, one pixel apart.
    EXPECT_EQ(l->dots().size(), 198);
    EXPECT_EQ(l->dots()[98], QPointF(50, -25 + 25 - 1));
    EXPECT_EQ(l->dots()[99], QPointF(50, -25 + 25));

    l->setOrientation(5);
    EXPECT_EQ(l->dots().size(), 198);
    // With a fill, figure 5 becomes the oval shape instead of dots, and the scale goes back from
    // pixels to twips with it.
    l->setTRANSPARENT(false);
    EXPECT_TRUE(l->dots().isEmpty());
    EXPECT_FALSE(l->pixelScale());
    EXPECT_TRUE(l->shape().visible);
    EXPECT_TRUE(l->shape().oval);

    // The two figures the old code left unfinished draw without failing.
    l->setOrientation(37);
    EXPECT_EQ(l->dots().size(), 198);
    l->setOrientation(36);
    // TRANSPARENT is still false here, yet figures 36 and 37 keep their dots, where figure 5 just
    // lost its own.
    EXPECT_EQ(l->dots().size(), 49);
    EXPECT_FALSE(l->shape().visible);

    // A figure wider than the dots allow keeps to the array's size.
    l->setOrientation(6);
    l->Move(0, 0, 1200 * 15, 300);
    EXPECT_EQ(l->dots().size(), Linha::MaxDots);
    // A control one pixel wide has no column between its sides, so the dot list is empty.
    l->Move(0, 0, 15, 15);
    EXPECT_TRUE(l->dots().isEmpty());
}

TEST_F(LinhaTest, AFigureNumberOutsideTheTableLeavesTheEdgesAsTheyWere)
{
    std::unique_ptr<Linha> l(make(8, 600, 600, false));
    // Without strokes to begin with, the check that figure 40 clears them would prove nothing.
    ASSERT_FALSE(l->strokes().isEmpty());
    l->setOrientation(40);
    // These are the edges of figure 8: an unknown number clears strokes and dots but does not
    // touch the edges.
    EXPECT_EQ(shown(*l), "1110");
    EXPECT_TRUE(l->strokes().isEmpty());
    EXPECT_TRUE(l->dots().isEmpty());
}

TEST_F(LinhaTest, MouseEventsCarryTheIndexAndMovesNeedTheExerciseScreen)
{
    host.resize(300, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    std::unique_ptr<Linha> l(make(0, 600, 450));
    l->setIndex(3);
    l->show();
    QSignalSpy down(l.get(), &Linha::MouseDown), move(l.get(), &Linha::MouseMove), up(l.get(), &Linha::MouseUp),
        click(l.get(), &Linha::Click);

    // The arguments are index, button, shift state, x and y. The point is in pixels and the event
    // in twips: 4 * 15 = 60 and 6 * 15 = 90.
    QTest::mouseClick(l.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 3);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_EQ(down[0][2].toInt(), 1);
    EXPECT_FLOAT_EQ(down[0][3].toFloat(), 60);
    EXPECT_FLOAT_EQ(down[0][4].toFloat(), 90);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 3);

    move.clear();
    QTest::mouseMove(l.get(), QPoint(10, 10));
    ASSERT_EQ(move.count(), 1);
    EXPECT_FLOAT_EQ(move[0][3].toFloat(), 150);

    // On another screen the move is swallowed, so the count stays at 1.
    host.screen = "FrmMenu";
    QTest::mouseMove(l.get(), QPoint(12, 12));
    EXPECT_EQ(move.count(), 1);

    // After a dotted figure the control's scale is pixels.
    host.screen = "FrmExercicios";
    l->setOrientation(6);
    QTest::mouseMove(l.get(), QPoint(14, 14));
    ASSERT_EQ(move.count(), 2);
    EXPECT_FLOAT_EQ(move[1][3].toFloat(), 14);
}

TEST_F(LinhaTest, MembersByNameInTheirOrder)
{
    std::unique_ptr<Linha> l(make(0, 600, 450));
    QStringList names;
    for (const MemberEntry& e : memberOrder(l->metaObject()))
        names << e.name;
    EXPECT_EQ(names, QStringList({"AuthorMode", "hwnd", "TRANSPARENT", "ForeColor", "Thickness", "Orientation",
                                  "BorderColor"}));
    setMember(l.get(), "Orientation", 3);
    setMember(l.get(), "BorderColor", 0x000000FFu);
    EXPECT_EQ(l->line(1).color, 0x000000FFu);
    EXPECT_EQ(l->line(1).line, QLineF(0, 225, 600, 225));
    EXPECT_EQ(getMember(l.get(), "hwnd").toInt(), l->hwnd());
    EXPECT_EQ(ExtenderControl::fromHandle(l->hwnd()), l.get());
    // hwnd can be read by name but not written; the attempt raises an error instead of being
    // ignored.
    EXPECT_EQ(errorOf([&] { setMember(l.get(), "hwnd", 5); }), 438);
    // Left is not in the list above but can still be set by name: 300 twips are 20 pixels.
    setMember(l.get(), "Left", 300);
    EXPECT_EQ(l->x(), 20);
}

} // namespace
} // namespace pel
