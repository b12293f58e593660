/*
 * Exercises the RTF reader and writer on whole documents: text is read into a QTextDocument,
 * written out and read again, and the results are compared. Most comparisons go through describe,
 * which turns a document into lines of text, and through plainText, which gives the bare
 * characters with CR LF for each break. The later tests feed the reader damaged, deeply nested and
 * random input, and the last one checks the mapping between positions in the plain text and in the
 * document.
 */
#include "widgets/Rtf.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

#include "PrintQString.h"

using namespace pel;

namespace {

// Each character run of a document with the formats that matter, one line a run,
// so that a difference shows as a readable diff.
QString describe(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // An alignment that was never set is 0 and is printed as left, so a paragraph without one
        // equals a paragraph with an explicit \ql.
        out += QStringLiteral("[para align=%1]\n").arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) ?: int(Qt::AlignLeft));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            if (c.isImageFormat()) {
                // The size shown: the format's own, else the picture's.
                const QTextImageFormat image = c.toImageFormat();
                // The picture is looked up by the name in its format; if the document holds no
                // such resource, the size is that of a null image, 0 by 0.
                const QSize natural =
                    doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size();
                out += QStringLiteral("  image %1x%2\n")
                           .arg(image.width() > 0 ? image.width() : natural.width())
                           .arg(image.height() > 0 ? image.height() : natural.height());
                continue;
            }
            // A run without a family or size of its own is printed with the document's default
            // font, so leaving a value out and stating the default compare equal.
            QString family = c.fontFamilies().toStringList().value(0);
            if (family.isEmpty())
                family = doc.defaultFont().family();
            const QString color = c.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                         : c.foreground().color().name();
            out += QStringLiteral("  \"%1\" %2 %3pt %4%5%6%7 %8\n")
                       .arg(f.text(), family)
                       .arg(c.fontPointSize() > 0 ? c.fontPointSize() : doc.defaultFont().pointSizeF())
                       .arg(c.fontWeight() >= QFont::DemiBold ? "b" : "-", c.fontItalic() ? "i" : "-",
                            c.fontUnderline() ? "u" : "-", c.fontStrikeOut() ? "s" : "-", color);
        }
    }
    return out;
}

// The PNG bytes as hex digits, the form in which a \pict group carries its data.
QString pngHex(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

// The picture at a place counted from 0 in document order. The counter moves only on image runs,
// because the && stops before it on text; past the last picture the result is a null image, which
// the tests use to show that none is there.
QImage imageAt(const QTextDocument& doc, int index)
{
    int seen = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            if (c.isImageFormat() && seen++ == index)
                return doc.resource(QTextDocument::ImageResource, QUrl(c.toImageFormat().name())).value<QImage>();
        }
    }
    return {};
}

// The outer group stays open here and is closed by rtfDoc. In the colour table the empty first
// entry is colour 0, the automatic one, so \cf1 is red, \cf2 green and \cf3 blue.
const char* const Header = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\froman\\fcharset0 Times New Roman;}}"
                           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}";

// The body goes through Latin-1, so characters outside it have to be given as RTF escapes.
QString rtfDoc(const char* body)
{
    return QString::fromLatin1(Header) + QString::fromLatin1(body) + QLatin1Char('}');
}

} // namespace

TEST(RtfRoundTrip, ReadWriteReadKeepsTextAndEveryRunFormat)
{
    const char* const bodies[] = {
        // accents as \'hh and as \u, bold and colour, several paragraphs and alignments
        "\\pard\\qc\\f0\\fs20 Voc\\'ea j\\'e1 \\b fez\\b0  a li\\'e7\\'e3o?\\par"
        "\\pard\\qr\\cf1 Espa\\u241?ol \\cf2\\i se\\'f1or\\i0\\cf0\\par"
        "\\pard\\qj\\f1\\fs28\\ul sublinhado\\ulnone  e \\strike riscado\\strike0\\par"
        "\\pard\\ql caf\\'e9 \\u945?\\u8364?",
        "{\\b\\cf3 Azul negrito} normal {\\i\\fs16 pequeno} fim",
        "Linha um\\line Linha dois\\tab com tab e \\{chaves\\} e \\\\ barra\\par\\par",
        "",
    };
    for (const char* body : bodies) {
        QTextDocument first;
        rtf::read(rtfDoc(body), first);
        // The written text need not match the body word for word; what has to agree is the
        // document read from each.
        const QString written = rtf::write(first);
        QTextDocument second;
        rtf::read(written, second);
        EXPECT_EQ(rtf::plainText(second), rtf::plainText(first)) << body;
        EXPECT_EQ(describe(second), describe(first)) << body;
        // Characters beyond ASCII must leave the writer as escapes, so the stored text does not
        // depend on the encoding it is saved in.
        for (QChar c : written)
            ASSERT_LT(c.unicode(), 0x80) << "writer output must be ASCII: " << body;
    }
}

// A text read again, as a message box shows the same explanation for each try, gives the same
// document as its first read: runs, paragraphs and their alignment, whatever the document held,
// and a picture of its own for each document.
TEST(RtfRead, ATextReadAgainGivesTheSameDocument)
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString texts[] = {
        rtfDoc("\\pard\\qc\\f0\\fs20 Voc\\'ea j\\'e1 \\b fez\\b0  a li\\'e7\\'e3o?\\par"
               "\\pard\\qr\\cf1 Espa\\u241?ol \\cf2\\i se\\'f1or\\i0\\cf0\\par\\pard\\qj\\f1\\fs28\\ul sub\\ulnone\\par"),
        rtfDoc("{\\b\\cf3 Azul negrito} normal {\\i\\fs16 pequeno}\\line fim\\par\\par"),
        rtfDoc("Almost right!\\par\\cf2 Wrong letter\\par\\cf3 Capital or small letter"),
        rtfDoc(""),
        QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw3\\pich2 %1}b}").arg(pngHex(red)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.right(60).toStdString());
        QTextDocument first;
        rtf::read(text, first);
        QTextDocument again;
        // The second document starts with two lines of its own, so anything the reader fails to
        // replace shows up in the comparisons.
        rtf::setPlainText(again, QStringLiteral("held before\nin two lines"));
        rtf::read(text, again);
        EXPECT_EQ(describe(again), describe(first));
        // The HTML also carries formats that describe leaves out.
        EXPECT_EQ(again.toHtml(), first.toHtml());
        EXPECT_EQ(again.blockCount(), first.blockCount());
        // With the first document emptied, the picture must still be found in the second one,
        // which shows that its resource is not borrowed from the first.
        first.clear();
        EXPECT_EQ(imageAt(again, 0).isNull(), !text.contains(QLatin1String("pict")));
    }
}

// A new text replaces whatever the document held, as in a new document: a document left empty
// is not cleared again, but one whose empty line keeps a colour or alignment of its own is.
TEST(RtfRead, ANewTextShowsAsInANewDocumentWhateverWasThere)
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const std::pair<const char*, std::function<void(QTextDocument&)>> before[] = {
        {"new", [](QTextDocument&) {}},
        {"text", [](QTextDocument& d) { rtf::setPlainText(d, QStringLiteral("held before\nin two lines")); }},
        {"emptied",
         [](QTextDocument& d) {
             rtf::setPlainText(d, QStringLiteral("typed"));
             QTextCursor c(&d);
             c.select(QTextCursor::Document);
             // The document is empty again, but it has been edited on the way, unlike a new one.
             c.removeSelectedText();
         }},
        {"coloured empty line",
         [](QTextDocument& d) {
             QTextCharFormat blue;
             blue.setForeground(QColor(0, 0, 255));
             // The colour belongs to the empty paragraph and not to a run, so describe prints
             // nothing for it; if it were kept, newly read text could take it on.
             QTextCursor(&d).mergeBlockCharFormat(blue);
         }},
        {"centred empty line",
         [](QTextDocument& d) {
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             QTextCursor(&d).mergeBlockFormat(centred);
         }},
        {"picture",
         [&red](QTextDocument& d) {
             rtf::read(QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw3\\pich2 %1}b}").arg(pngHex(red)), d);
         }},
    };
    // The three texts take different ways: RTF, plain text in two lines, and a null string, which
    // has to leave the document as empty as reading it into a new one does.
    const QString texts[] = {rtfDoc("Almost right!\\par\\cf2 Wrong letter\\par\\cf3 Capital or small letter"),
                             QStringLiteral("plain text\r\nof two lines"), QString()};
    for (const QString& text : texts) {
        QTextDocument fresh;
        rtf::read(text, fresh);
        // Each earlier state is built in a document of its own, so one case cannot affect the
        // next, and all are held against the same fresh reading.
        for (const auto& [what, fill] : before) {
            SCOPED_TRACE(std::string(what) + ": " + text.right(40).toStdString());
            QTextDocument doc;
            fill(doc);
            rtf::read(text, doc);
            EXPECT_EQ(describe(doc), describe(fresh));
            EXPECT_EQ(doc.toHtml(), fresh.toHtml());
            // Filling a document by cursor marks it as modified, so the flag too has to end up as
            // it does after reading into a new document.
            EXPECT_EQ(doc.isModified(), fresh.isModified());
        }
    }
}

TEST(RtfRoundTrip, DocumentBuiltInCodeComesBack)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontWeight(QFont::Bold);
    red.setFontFamilies({QStringLiteral("Courier New")});
    red.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Ação "), red);
    cursor.insertText(QStringLiteral("ÀÉÎÕÜ ñ ç ã é “aspas” — €"), QTextCharFormat());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The second paragraph is centred and the first has no alignment set, so the round trip covers
    // both.
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("中文 Ωμέγα 😀"));

    const QString written = rtf::write(doc);
    EXPECT_TRUE(written.contains(QLatin1String("\\'e7"))) << "ç is in Windows-1252";
    EXPECT_TRUE(written.contains(QLatin1String("\\'80"))) << "€ is in Windows-1252";
    EXPECT_TRUE(written.contains(QLatin1String("\\u20013?"))) << "中 is not";
    EXPECT_TRUE(written.contains(QLatin1String("\\u-10179?"))) << "surrogates as signed 16-bit";

    QTextDocument back;
    rtf::read(written, back);
    EXPECT_EQ(rtf::plainText(back), QStringLiteral("Ação ÀÉÎÕÜ ñ ç ã é “aspas” — €\r\n中文 Ωμέγα 😀"));
    EXPECT_EQ(describe(back), describe(doc));
}

// The words as written, font table, colour table and runs: other programs read the stored text.
TEST(RtfWrite, FontColourAndRunWordsAreWrittenAsBefore)
{
    QTextDocument doc;
    // Runs that name no font or size are written with the document's default, so it is fixed here
    // to keep the expected text independent of the machine.
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Letras "));
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("erradas"), red);
    cursor.insertBlock();
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 16));
    green.setFontFamilies({QStringLiteral("Courier New")});
    green.setFontPointSize(14);
    green.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("troca"), green);

    // Sizes are in half points, so 10 pt gives \fs20 and 14 pt gives \fs28. Fonts and colours are
    // numbered in the order the runs first use them, with colour 0 left as the empty entry. Each
    // run starts with \plain and then states its whole format, so nothing carries over from the
    // run before. The last paragraph has no \par, since one there would read back as an extra
    // empty paragraph.
    EXPECT_EQ(rtf::write(doc),
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                             "{\\f1\\fnil\\fcharset0 Courier New;}}\r\n"
                             "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue16;}\r\n"
                             "\\pard\\ql \\plain\\f0\\fs20 Letras \\plain\\f0\\fs20\\cf1 erradas\\par\r\n"
                             "\\pard\\ql \\plain\\f1\\fs28\\cf2\\b troca\r\n}"));
}

TEST(RtfRead, CharactersAndControlWords)
{
    struct Case {
        const char* rtf;
        QString plain;
    };
    const Case cases[] = {
        {"{\\rtf1 li\\'e7\\'e3o}", QStringLiteral("lição")},
        {"{\\rtf1 li\\u231?\\u227?o}", QStringLiteral("lição")},
        {"{\\rtf1\\uc2 a\\u231\\'e7\\'e7 b}", QStringLiteral("aç b")},
        {"{\\rtf1\\uc0 a\\u231 b}", QStringLiteral("açb")},
        {"{\\rtf1 {\\uc3 \\u20013 abc}d\\u20013?e}", QStringLiteral("中d中e")},
        {"{\\rtf1 \\u-4064?x}", QString(QChar(0xF020)) + QLatin1Char('x')},
        {"{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral("😀")},
        {"{\\rtf1\\ansi \\'80 \\'93q\\'94}", QStringLiteral("€ “q”")},
        {"{\\rtf1 a\\par b\\line c\\tab d}", QStringLiteral("a\r\nb\r\nc\td")},
        {"{\\rtf1 a\\~b\\{c\\}\\\\}", QStringLiteral("a\u00a0b{c}\\")},
        {"{\\rtf1 x\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}", QStringLiteral("x—–‘’“”•")},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title T}{\\author A}}{\\*\\generator G;}{\\*\\anything {nested} text}shown}",
         QStringLiteral("shown")},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", QStringLiteral("link")},
        {"{\\rtf1 a\r\nb\r\n}", QStringLiteral("ab")},
        {"{\\rtf1 raw \xc3\xa7 \xc2\x93q\xc2\x94}", QStringLiteral("raw ç “q”")},
        {"Texto simples\r\nsegunda linha\nterceira", QStringLiteral("Texto simples\r\nsegunda linha\r\nterceira")},
        {" {\\rtf1 not rtf}", QStringLiteral(" {\\rtf1 not rtf}")},
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtf::plainText(QString::fromUtf8(c.rtf)), c.plain) << c.rtf;
}

TEST(RtfRead, FormatsFromTablesAndGroups)
{
    QTextDocument doc;
    // Bold and red end with their group, while \f1 and \fs30 were set outside it and still hold
    // for the next run at 15 pt. \pard brings the alignment back to left. \plain returns to the
    // default font at 12 pt, and \cf9, beyond the three colours of the table, gives the automatic
    // colour.
    rtf::read(rtfDoc("\\pard\\qc\\f1\\fs30 {\\b\\cf1 red} plain\\par\\pard {\\i\\cf3\\f0\\fs16 blue}\\plain\\cf9 x"), doc);
    EXPECT_EQ(describe(doc),
              "[para align=4]\n"
              "  \"red\" Times New Roman 15pt b--- #ff0000\n"
              "  \" plain\" Times New Roman 15pt ---- auto\n"
              "[para align=1]\n"
              "  \"blue\" Arial 8pt -i-- #0000ff\n"
              "  \"x\" Arial 12pt ---- auto\n");
}

TEST(RtfRead, PngAndJpegPicturesAndAPlaceholderForOthers)
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // Goal sizes are in twips, 15 to a pixel: 300 by 150 shows the 3 by 2 picture at 20 by 10, and
    // 450 by 600 gives a placeholder of 30 by 40. The \nonshppict copy is left out, so the
    // document holds three pictures, numbered 0 to 2.
    const QString rtf = QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw3\\pich2\\picwgoal300\\pichgoal150 %1}b"
                                       "{\\*\\shppict{\\pict\\pngblip %1}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
                                       "{\\pict\\wmetafile8\\picwgoal450\\pichgoal600 0102}c}")
                            .arg(pngHex(red));
    QTextDocument doc;
    rtf::read(rtf, doc);
    // Pictures add no character to the plain text.
    EXPECT_EQ(rtf::plainText(doc), QStringLiteral("abc"));
    const QImage first = imageAt(doc, 0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(3, 2));
    EXPECT_EQ(first.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_TRUE(describe(doc).contains(QLatin1String("image 20x10"))) << qPrintable(describe(doc));
    EXPECT_TRUE(describe(doc).contains(QLatin1String("image 3x2"))) << "natural size without a goal";
    EXPECT_TRUE(describe(doc).contains(QLatin1String("image 30x40"))) << "placeholder keeps the goal size";
    EXPECT_FALSE(imageAt(doc, 1).isNull());
    EXPECT_TRUE(imageAt(doc, 3).isNull()) << "the non-shape picture is skipped";

    // A picture survives the writer.
    QTextDocument back;
    // The goal size and the pixels both have to come through the writer, so the runs are compared
    // first and then a pixel of the picture.
    rtf::read(rtf::write(doc), back);
    EXPECT_EQ(describe(back), describe(doc));
    EXPECT_EQ(imageAt(back, 0).pixelColor(2, 0), QColor(255, 0, 0));

    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 100);
    QTextDocument withJpeg;
    // The line breaks around the hex digits are not part of the data and must be passed over.
    rtf::read(QStringLiteral("{\\rtf1{\\pict\\jpegblip\n%1\n}}").arg(QString::fromLatin1(jpeg.toHex())), withJpeg);
    const QImage decoded = imageAt(withJpeg, 0);
    ASSERT_EQ(decoded.size(), QSize(8, 8));
    // JPEG is lossy even at quality 100, so the blue may be off by a few steps.
    EXPECT_LT(std::abs(decoded.pixelColor(4, 4).blue() - 255), 8);
}

TEST(RtfRead, DamagedInputGivesItsText)
{
    struct Case {
        QString rtf;
        QString plain;
    };
    const Case cases[] = {
        {QStringLiteral("{\\rtf1 {\\b Hello wor"), QStringLiteral("Hello wor")},
        {QStringLiteral("{\\rtf1 Hello\\"), QStringLiteral("Hello")},
        {QStringLiteral("{\\rtf1 caf\\'e"), QStringLiteral("cafe")},
        {QStringLiteral("{\\rtf1 caf\\'zz!"), QStringLiteral("cafzz!")},
        {QStringLiteral("{\\rtf1 Hello}} world}"), QStringLiteral("Hello")},
        {QStringLiteral("{\\rtf1 {{a}}}}}b{{c"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 \\foo12 Hello \\bar-3 world\\zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz !}"),
         QStringLiteral("Hello world!")},
        {QStringLiteral("{\\rtf1 \\fs99999999999999999999 Big \\u99999999999 x\\cf-5 y\\uc99999999999 z}"),
         QStringLiteral("Big yz")},
        {QStringLiteral("{\\rtf1 a\\bin99999999999 never shown}"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 a\\bin3 xyzb}"), QStringLiteral("ab")},
        {QStringLiteral("{\\rtf1 {\\fonttbl{\\f0 Ari"), QString()},
        {QStringLiteral("{\\rtf1 {\\pict\\pngblip 89504e47"), QString()},
        {QStringLiteral("{\\rtf1 {\\pict\\pngblip zz}ok}"), QStringLiteral("ok")},
        {QStringLiteral("{\\rtf1 a") + QChar(0) + QChar(7) + QStringLiteral("b") + QChar(0xFFFC) + QStringLiteral("c}"),
         QStringLiteral("abc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtf::plainText(c.rtf), c.plain) << qPrintable(c.rtf);
}

TEST(RtfRead, DeepNestingDoesNotExhaustTheStack)
{
    // Deep enough that a reader calling itself once for each group would be likely to run out of
    // stack.
    const int depth = 200000;
    const QString open = QString(depth, QLatin1Char('{'));
    const QString close = QString(depth, QLatin1Char('}'));
    EXPECT_EQ(rtf::plainText(QStringLiteral("{\\rtf1 ") + open + QStringLiteral("\\b deep") + close + QStringLiteral(" after}")),
              QStringLiteral("deep after"));
    // The same depth with no closing brace at all: the text must still come out when the input
    // ends inside the groups.
    EXPECT_EQ(rtf::plainText(QStringLiteral("{\\rtf1 ") + open + QStringLiteral("deep")), QStringLiteral("deep"));
}

TEST(RtfRead, RandomBytesNeverCrash)
{
    // The fixed seed gives the same texts on each run, so the round number in a failure message is
    // enough to find the input again.
    QRandomGenerator random(20240607);
    const QString pieces[] = {QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("\\"), QStringLiteral("\\'"),
                              QStringLiteral("\\u"), QStringLiteral("\\pict"), QStringLiteral("\\bin"),
                              QStringLiteral("\\*"), QStringLiteral("\\fonttbl"), QStringLiteral("-"),
                              QStringLiteral("9"), QStringLiteral("\\par"), QStringLiteral("\\uc")};
    for (int round = 0; round < 300; ++round) {
        QString text = QStringLiteral("{\\rtf1 ");
        const int length = random.bounded(1, 3000);
        for (int k = 0; k < length; ++k) {
            // About one step in four adds a piece of RTF syntax and the others a character from 0
            // to 255, so that control words, braces and numbers often meet in odd orders.
            if (random.bounded(4) == 0)
                text += pieces[random.bounded(int(std::size(pieces)))];
            else
                text += QChar(char16_t(random.bounded(256)));
        }
        QTextDocument doc;
        rtf::read(text, doc);
        const QString plain = rtf::plainText(doc);
        // Of the control characters below 0x20 only tab, CR and LF may reach the plain text,
        // whatever the input held.
        for (QChar c : plain)
            ASSERT_TRUE(c.unicode() >= 0x20 || c == u'\t' || c == u'\r' || c == u'\n') << round;
        // What was recovered survives a round trip.
        EXPECT_EQ(rtf::plainText(rtf::write(doc)), plain) << round;
    }
}

TEST(RtfPositions, ParagraphBreaksCountTwoInTheText)
{
    QTextDocument doc;
    // \par and \line each take one position in the document but two in the text, so the two counts
    // drift apart by one at each break.
    rtf::read(QStringLiteral("{\\rtf1 ab\\par cd\\line e}"), doc);
    ASSERT_EQ(rtf::plainText(doc), QStringLiteral("ab\r\ncd\r\ne"));
    struct Case {
        int text, document;
    };
    // text: a b CR LF c d CR LF e; document: a b | c d LS e
    const Case cases[] = {{0, 0}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 6}, {9, 7}};
    // Text positions 3 and 7 lie between a CR and its LF and have no place of their own in the
    // document, so the table, which is checked in both directions, leaves them out.
    for (const Case& c : cases) {
        EXPECT_EQ(rtf::textToDocumentPosition(doc, c.text), c.document) << c.text;
        EXPECT_EQ(rtf::documentToTextPosition(doc, c.document), c.text) << c.document;
    }
    // A position past the end is brought back to the end: 7 in the document, 9 in the text.
    EXPECT_EQ(rtf::textToDocumentPosition(doc, 500), 7);
    EXPECT_EQ(rtf::documentToTextPosition(doc, 500), 9);
}
