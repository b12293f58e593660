/*
 * Checks the rich text label through its named properties and its C++ setters alike. Text and
 * TextRTF are two views of one document, so a value set through one is read back through the
 * other, and the Sel properties act on a selection counted in characters of Text. The last test
 * shows the label in a real window to measure how its text wraps and to sample its background.
 */
#include "widgets/RichLabel.h"

#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "PrintQString.h"

using namespace pel;

TEST(RichLabel, TextAndRichTextProperties)
{
    RichLabel label;
    // \cf1 picks the first colour after the empty entry, \'e1 is á in Windows-1252, and \par comes
    // back from Text as CR LF.
    label.setProperty("TextRTF", QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Ol\\'e1\\par mundo}"));
    EXPECT_EQ(label.property("Text").toString(), QStringLiteral("Olá\r\nmundo"));
    label.setProperty("SelStart", 0);
    EXPECT_EQ(label.property("SelColor").toUInt(), 0x0000FFu) << "red as 0x00BBGGRR";

    label.setProperty("Text", QStringLiteral("um\ndois"));
    EXPECT_EQ(label.property("Text").toString(), QStringLiteral("um\r\ndois"));
    const QString rtf = label.property("TextRTF").toString();
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1")));
    RichLabel copy;
    copy.setProperty("TextRTF", rtf);
    EXPECT_EQ(copy.property("Text").toString(), QStringLiteral("um\r\ndois"));
}

// The message box removes its "#" and "|" marks through the selection and
// colours what lay between them; positions count CR LF as two characters.
TEST(RichLabel, SelectionEditsAndColoursAcrossParagraphs)
{
    RichLabel label;
    label.setText(QStringLiteral("Diga\r\no #nome| agora"));
    const auto removeFirst = [&](QChar mark) {
        // The # sits at 8, since CR and LF take 4 and 5; once it is gone, nome fills 8 to 11 and
        // the | sits at 12, so each mark is looked up afresh in the current text.
        const int at = int(label.text().indexOf(mark));
        label.setProperty("SelStart", at);
        label.setProperty("SelLength", 1);
        EXPECT_EQ(label.property("SelText").toString(), QString(mark));
        label.setProperty("SelText", QString());
    };
    removeFirst(u'#');
    removeFirst(u'|');
    EXPECT_EQ(label.text(), QStringLiteral("Diga\r\no nome agora"));

    label.setSelStart(8);
    label.setSelLength(4);
    EXPECT_EQ(label.selText(), QStringLiteral("nome"));
    label.setSelColor(0xFF0000); // blue
    EXPECT_EQ(label.selStart(), 8);
    EXPECT_EQ(label.selLength(), 4);

    struct Case {
        int start;
        quint32 color;
    };
    // 7 and 12 are the spaces on either side of nome, so the cases catch a colour that runs one
    // character too far at either end.
    for (const Case& c : {Case{7, 0u}, Case{8, 0xFF0000u}, Case{11, 0xFF0000u}, Case{12, 0u}}) {
        label.setSelStart(c.start);
        label.setSelLength(1);
        EXPECT_EQ(label.selColor(), c.color) << c.start;
    }

    // Select all, centred.
    label.setSelStart(0);
    label.setSelLength(int(label.text().size()));
    EXPECT_EQ(label.selText(), label.text());
    label.setProperty("SelAlignment", int(RichLabel::AlignCenter));
    for (QTextBlock b = label.document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(label.selAlignment(), int(RichLabel::AlignCenter));
}

TEST(RichLabel, WrapsAtItsWidthOrMarginAndCanBeTransparent)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    window.setPalette(p);
    window.resize(400, 300);
    auto* label = new RichLabel(&window);
    label->setGeometry(10, 10, 120, 200);
    label->setText(QStringLiteral("palavra palavra palavra palavra palavra palavra"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto lines = [&] { return label->document()->documentLayout()->documentSize().height()
                                    / label->fontMetrics().height(); };
    const double narrow = lines();
    EXPECT_GE(narrow, 3.0);
    // At 15 twips a pixel this margin is wider than the 120 pixel label, so the text no longer
    // wraps at the label's edge.
    label->setProperty("RightMargin", 6000); // 400 pixels
    EXPECT_LT(lines(), narrow);
    EXPECT_LT(lines(), 1.5);

    // Opaque: white paper; transparent: the window shows through.
    const auto paperColour = [&] { return window.grab(QRect(110, 180, 10, 10)).toImage().pixelColor(5, 5); };
    // The sampled pixel is at (115, 185) in the window, inside the label and below its text.
    EXPECT_NE(paperColour(), QColor(255, 0, 0));
    label->setProperty("Transparent", true);
    EXPECT_EQ(paperColour(), QColor(255, 0, 0));
}
