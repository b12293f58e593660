// The writing-mode indicator: caption, highlight, background picture and the label's events.
#include "canvas/ctlModoEscrita.h"

#include "SliderFixture.h"
#include "items/LateBound.h"

#include <QLabel>

namespace pel {
namespace {

using test::errorOf;

class ModoEscritaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture goes into the folder that the next line makes drive C, so the tests can name
        // it as C:\TELAS\FundoMEC.jpg.
        tmp.write("c/TELAS/FundoMEC.jpg", test::pngBytes(100, 32, Qt::yellow));
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
        screen.resize(300, 100);
        indicator = new ctlModoEscrita(&screen);
        indicator->Move(0, 0, 1470, 480);
        indicator->show();
        screen.show();
        // ASSERT rather than EXPECT: a fatal failure in SetUp keeps the test body from running,
        // and the mouse and grab checks need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    test::TempDir tmp;
    QWidget screen;
    ctlModoEscrita* indicator = nullptr;
};

TEST_F(ModoEscritaTest, HighLightTurnsTheCaptionWhiteOnRedAndBack)
{
    indicator->setCaption("Inserir");
    EXPECT_EQ(indicator->Caption(), "Inserir");
    QLabel* label = indicator->captionLabel();
    // The control is 1470 / 15 = 98 pixels wide. The label starts 4 pixels left of it and is 102
    // wide, so it ends exactly at the right edge.
    EXPECT_EQ(label->geometry(), QRect(-4, 10, 102, 15));
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);

    indicator->HighLight(true);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The palette alone does not prove that anything is painted, so a pixel inside the label, near
    // its left edge, is read back from the drawn control.
    const QImage lit = indicator->grab().toImage();
    EXPECT_EQ(lit.pixelColor(2, 12), QColor(255, 0, 0));

    indicator->HighLight(false);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(ModoEscritaTest, BackgroundPictureLoadsOrFailsToTheCaller)
{
    indicator->setImagemFundo("C:\\TELAS\\FundoMEC.jpg");
    EXPECT_EQ(indicator->ImagemFundo(), "C:\\TELAS\\FundoMEC.jpg");
    // Row 2 lies above the label's top at 10, so this pixel shows the picture and not the caption.
    EXPECT_EQ(indicator->grab().toImage().pixelColor(50, 2), QColor(Qt::yellow));
    // A missing file raises error 53 to the caller, yet the property already holds the new path
    // afterwards.
    EXPECT_EQ(errorOf([&] { indicator->setImagemFundo("C:\\TELAS\\Missing.jpg"); }), 53);
    EXPECT_EQ(indicator->ImagemFundo(), "C:\\TELAS\\Missing.jpg");
}

TEST_F(ModoEscritaTest, TheLabelRaisesClickAndMouseMove)
{
    QSignalSpy click(indicator, &ctlModoEscrita::Click), move(indicator, &ctlModoEscrita::MouseMove);
    QTest::mouseClick(indicator->captionLabel(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(click.count(), 1);
    // Drops the moves recorded so far, so that the count below is that of the single move that
    // follows.
    move.clear();
    QTest::mouseMove(indicator->captionLabel(), QPoint(30, 6));
    ASSERT_EQ(move.count(), 1);
    // The position comes in twips from the label's own corner: 30 x 15 = 450 and 6 x 15 = 90.
    // Counted from the control, the label's offset of -4 pixels would give 390.
    EXPECT_FLOAT_EQ(move[0][2].toFloat(), 450);
    EXPECT_FLOAT_EQ(move[0][3].toFloat(), 90);
}

TEST_F(ModoEscritaTest, MembersByNameInTheirOrder)
{
    QStringList names;
    for (const MemberEntry& e : memberOrder(indicator->metaObject()))
        names << e.name;
    EXPECT_EQ(names, QStringList({"HighLight", "Caption", "hwnd", "ImagemFundo"}));
    callMember(indicator, "HighLight", {true});
    EXPECT_TRUE(indicator->highlighted());
    setMember(indicator, "Caption", "Sobrescrever");
    EXPECT_EQ(indicator->captionLabel()->text(), "Sobrescrever");
}

} // namespace
} // namespace pel
