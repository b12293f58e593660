/*
 * Sets the hint box's properties one by one, then lets it fit itself to RTF texts and a picture,
 * and checks the resulting sizes. The control takes and reports twips while its inner box stands
 * in pixels, 15 twips to one. Each fitting runs through one helper, which loads the text into a
 * fresh control, calls ResizeRTF and hands back the size and the filler lines. The expected sizes
 * are worked out apart from the control, from Qt's font metrics plus a fixed room of 90 twips
 * across and 150 down.
 */
#include "widgets/CtlFtHintRtf.h"
#include "widgets/CtlFtHint.h"
#include "widgets/RichLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "PrintQString.h"

using namespace pel;

TEST(CtlFtHintRtf, MembersPlaceAndSizeTheBox)
{
    CtlFtHintRtf c;
    RichLabel* box = c.mHintRtfBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(24, 16, 105, 49)) << "360, 240, 1575 x 735 twips";
    EXPECT_EQ(c.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(c.font().pointSize(), 12);
    EXPECT_TRUE(c.font().bold());
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);

    c.setProperty("blnVisible", true);
    c.setProperty("lngTop", 10);
    c.setProperty("lngLeft", 10);
    c.setProperty("lngRightMargin", 0);
    c.setProperty("strTextRtf", QStringLiteral("{\\rtf1 Uma {\\b palavra}}"));
    c.setProperty("lngHeight", 100);
    c.setProperty("lngWidth", 1500);
    // The colour holds blue in its high byte and red in its low one: 00C0FFFF is red FF, green FF,
    // blue C0.
    c.setProperty("corBackColor", 0x00C0FFFFu);
    EXPECT_FALSE(box->isHidden());
    // Twips round to the nearest pixel: 10 / 15 = 0.67 gives 1, 1500 / 15 gives 100, and 100 / 15
    // = 6.67 gives 7.
    EXPECT_EQ(box->geometry(), QRect(1, 1, 100, 7));
    EXPECT_EQ(c.size(), QSize(100, 7));
    EXPECT_EQ(box->text(), QStringLiteral("Uma palavra"));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    // Unlike the sizes, the margin reaches the box in the unit given, not turned into pixels.
    c.setProperty("lngRightMargin", 3000);
    EXPECT_EQ(box->rightMargin(), 3000);

    // The handle stands for the inner box, not the control around it, and the base class's lookup
    // finds the same box.
    EXPECT_EQ(CtlFtHintRtf::windowFromHandle(c.property("hwnd").toInt()), box);
    EXPECT_EQ(CtlFtHint::windowFromHandle(c.hwnd()), box);
    CtlFtHintRtf other;
    EXPECT_NE(other.hwnd(), c.hwnd());
}

namespace {

// Width and height are in twips.
struct Resized {
    int width, height;
    QStringList lines;
};

Resized resize(const QString& rtf)
{
    CtlFtHintRtf c;
    c.setstrTextRtf(rtf);
    // A start of about 7 pixels each way, which matches none of the sizes expected below, so a box
    // left unfitted fails.
    c.setlngHeight(100);
    c.setlngWidth(100);
    const QString filler = c.ResizeRTF();
    // The fitting must leave the caret at the start and nothing selected.
    EXPECT_EQ(c.mHintRtfBox()->selStart(), 0);
    EXPECT_EQ(c.mHintRtfBox()->selLength(), 0);
    EXPECT_EQ(c.mHintRtfBox()->geometry().size(),
              QSize(qRound(c.boxWidth() / 15.0), qRound(c.boxHeight() / 15.0)));
    return {c.boxWidth(), c.boxHeight(), filler.split(QStringLiteral("\r\n"))};
}

// A blank's height in the font, in twips.
int blankHeight(int points, bool bold = true)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    return qRound(QFontMetricsF(f).height() * 15);
}

int lineWidth(const QString& text, int points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    return qRound(QFontMetricsF(f).horizontalAdvance(text) * 15);
}

// A filler line is just wide enough for the box in the application's font.
void expectFiller(const Resized& r)
{
    // Stops only this helper, the calling test goes on; the lines below need a first line to read.
    ASSERT_GE(r.lines.size(), 2);
    const QFontMetricsF fm(QApplication::font());
    for (const QString& line : r.lines)
        EXPECT_EQ(line, r.lines[0]);
    EXPECT_FALSE(r.lines[0].contains(QRegularExpression(QStringLiteral("[^o]"))));
    // Wide enough with its last letter, too narrow without it: were an o 105 twips wide, a box of
    // 450 would take five (525), since four give 420.
    EXPECT_GE(fm.horizontalAdvance(r.lines[0]) * 15, r.width);
    EXPECT_LT(fm.horizontalAdvance(r.lines[0].chopped(1)) * 15, r.width);
}

} // namespace

TEST(CtlFtHintRtf, ResizeFitsTheBoxToItsText)
{
    // One short line in 12-point Arial, not bold.
    const Resized one = resize(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 casa}"));
    EXPECT_NEAR(one.width, lineWidth(QStringLiteral("casa"), 12, false) + 90, 4);
    EXPECT_EQ(one.height, blankHeight(12, false) + 150);
    EXPECT_EQ(one.lines.size(), 2);
    expectFiller(one);

    // The widest line counts, and each line is as tall as its tallest character.
    const Resized two = resize(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                              "casa amarela\\par {\\fs48 c}a}"));
    EXPECT_NEAR(two.width, lineWidth(QStringLiteral("casa amarela"), 12, false) + 90, 6);
    // RTF counts half points, so fs48 is 24 points; the closing brace brings the last letter back
    // to 12, but the taller c sets the line's height.
    EXPECT_EQ(two.height, blankHeight(12, false) + blankHeight(24, false) + 150);
    expectFiller(two);

    // An empty line between adds one blank's height, in the font of the character before it.
    const Resized gap = resize(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                              "casa amarela\\par\\par {\\fs48 c}a}"));
    EXPECT_EQ(gap.width, two.width);
    EXPECT_EQ(gap.height, two.height + blankHeight(12, false));

    // Nothing at all: only the room around it, and still two lines of filler.
    const Resized none = resize(QString());
    EXPECT_EQ(none.width, 90);
    EXPECT_EQ(none.height, 150);
    EXPECT_EQ(none.lines.size(), 2);
    expectFiller(none);
}

TEST(CtlFtHintRtf, ResizeMakesRoomForAPicture)
{
    // A 4 x 2 pixel PNG said to be 5080 x 2540 hundredths of a millimetre (2 x 1 inches).
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        // The inner block closes the buffer before the bytes are read.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const auto withPicture = [&](const QString& text, int picw, int pich) {
        return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 %1\\par "
                              "{\\pict\\pngblip\\picw%2\\pich%3\\picwgoal60\\pichgoal30 %4}}")
            .arg(text)
            .arg(picw)
            .arg(pich)
            .arg(QString::fromLatin1(png.toHex()));
    };
    const int line = blankHeight(12, false);

    const Resized wide = resize(withPicture(QStringLiteral("x"), 5080, 2540));
    // The size comes from picw and pich, not from the goal of 60 x 30 twips: 5080 is 2 inches,
    // 2880 twips, and with the room 2970.
    EXPECT_EQ(wide.width, 2 * 96 * 15 + 90);
    EXPECT_EQ(wide.height, line + 96 * 15 + 150);
    expectFiller(wide);

    // A picture narrower than the text: the text's width, the picture's height.
    const QString text = QStringLiteral("uma explicação bem mais larga");
    const Resized narrow = resize(withPicture(text, 254, 127));
    EXPECT_NEAR(narrow.width, lineWidth(text, 12, false) + 90, 12);
    // 127 hundredths of a millimetre are a twentieth of an inch, 72 twips.
    EXPECT_EQ(narrow.height, line + 72 + 150);
}
