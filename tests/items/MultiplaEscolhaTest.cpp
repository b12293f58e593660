// The multiple-choice option: groups, looks, marks, correction result, sound, lines.
#include "ItemFixture.h"
#include "common/LogLines.h"

#include "items/MarkGlyph.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// The option's own BackColor tells the choice in all four looks. The line's background would not
// do, because in looks 1 to 3 it stays white while the option is selected.
bool chosen(const MultiplaEscolha* option)
{
    return option->BackColor() == itemcolor::Blue;
}

} // namespace

TEST_F(ItemFixture, MultipleChoiceGroupKeepsOneChoicePerAnswer)
{
    // The same sequence runs for looks 0 to 3, since the group rule must not depend on how a
    // choice is drawn.
    for (qint16 look = 0; look <= 3; ++look) {
        SCOPED_TRACE(look);
        // The arguments are element index, exercise, answer and look. a and b share exercise 5 and
        // answer 1, so they exclude each other.
        MultiplaEscolha* a = loadOption(1, 5, 1, look);
        MultiplaEscolha* b = loadOption(2, 5, 1, look);
        MultiplaEscolha* other = loadOption(3, 5, 2, look); // another answer of the same exercise
        // Chosen first, so that the later clicks on a and b can be seen to leave the other
        // answer's choice alone.
        other->ClicaME();
        a->ClicaME();
        EXPECT_TRUE(chosen(a));
        b->ClicaME();
        // Choosing b must undo each trace of a's selection, whatever the look: the colour, the
        // shape, the underline and the blue text.
        EXPECT_FALSE(chosen(a));
        EXPECT_FALSE(a->shapeVisible());
        EXPECT_FALSE(a->lineUnderlined(0));
        EXPECT_EQ(a->lineForeColor(0), itemcolor::Black);
        EXPECT_TRUE(chosen(b));
        EXPECT_TRUE(chosen(other));
        b->ClicaME();                   // a second click takes the choice back
        EXPECT_FALSE(chosen(b));
        EXPECT_TRUE(chosen(other));
        // The three indexes are freed for the next look, because loading an index still in use
        // raises an error.
        for (int i = 1; i <= 3; ++i)
            me.Unload(i);
    }
    // The four clicks are one on other, one on a and two on b. Looks 1 to 3 add nothing, so the
    // total over the whole loop stays 4.
    EXPECT_EQ(host.toolbar, 4);         // look 0 redraws the toolbar after each of its four clicks
}

TEST_F(ItemFixture, MultipleChoiceLooksOfTheSelection)
{
    // What a selected option must show in one look: text and background of its line, and whether
    // the shape or the underline is on.
    struct Case {
        qint16 look;
        OleColor text;
        OleColor lineBack;
        bool shape;
        bool underline;
    };
    // Look 0 inverts the line to white on blue. The others keep it white with blue text and add a
    // frame (1 and 2) or an underline (3).
    const Case cases[] = {
        {0, itemcolor::White, itemcolor::Blue, false, false},
        {1, itemcolor::Blue, itemcolor::White, true, false},
        {2, itemcolor::Blue, itemcolor::White, true, false},
        {3, itemcolor::Blue, itemcolor::White, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        MultiplaEscolha* m = loadOption(1, 1, 1, c.look);
        // A new spy for each option, attached before the click, so the single Click counted below
        // belongs to this row.
        QSignalSpy clicks(m, &MultiplaEscolha::Click);
        m->ClicaME();
        EXPECT_EQ(m->lineForeColor(0), c.text);
        EXPECT_EQ(m->lineBackColor(0), c.lineBack);
        EXPECT_EQ(m->shapeVisible(), c.shape);
        if (c.shape)
            EXPECT_EQ(m->shapeColor(), itemcolor::Blue);
        EXPECT_EQ(m->lineUnderlined(0), c.underline);
        EXPECT_TRUE(chosen(m));
        EXPECT_EQ(clicks.size(), 1);
        // Clear brings the unselected look back; the next click selects again.
        m->Clear();
        // Clear has to drop the internal choice as well as the look: were it still held, the next
        // ClicaME would take the choice back, not make it.
        EXPECT_FALSE(m->shapeVisible());
        EXPECT_FALSE(chosen(m));
        m->ClicaME();
        EXPECT_TRUE(chosen(m));
        me.Unload(1);
    }
    // The two options belong to different answers, 1 and 2, so both stay selected and both
    // pictures show a drawn shape.
    MultiplaEscolha* oval = loadOption(1, 1, 1, MultiplaEscolha::Elipse);
    MultiplaEscolha* box = loadOption(2, 1, 2, MultiplaEscolha::Retangulo);
    oval->ClicaME();
    box->ClicaME();
    const QImage ovalPicture = oval->grab().toImage();
    const QImage boxPicture = box->grab().toImage();
    // The oval leaves the corner of its frame white; the rectangle draws it.
    EXPECT_EQ(ovalPicture.pixelColor(1, 1), QColor(Qt::white));
    // White also has a blue part of 255, so this check alone would pass on an empty corner. The
    // red part below 128 proves that the line is there and allows for a blended edge.
    EXPECT_EQ(boxPicture.pixelColor(1, 1).blue(), 255);
    EXPECT_LT(boxPicture.pixelColor(1, 1).red(), 128);
}

TEST_F(ItemFixture, MultipleChoiceCorrectionResult)
{
    // A value written to ResultadoCorrecao, the value kept, and the text colour and corrected
    // state that follow.
    struct Case {
        int value;
        int stored;
        OleColor text;
        bool corrected;
    };
    // The range is 0 to 2. Values 3 and -1 are kept as 0 but do not correct the option, so a
    // stored 0 alone does not tell a right answer from a refused value; Corrigido does.
    const Case cases[] = {{0, 0, itemcolor::Green, true}, {1, 1, itemcolor::Orange, true},
                          {2, 2, itemcolor::Red, true},   {3, 0, itemcolor::White, false},
                          {-1, 0, itemcolor::White, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MultiplaEscolha* m = loadOption(1, 1, 1);
        host.numberCaptions[1] = "1";
        // The host serves all rows, so colours recorded by the row before must go, or a refused
        // value would seem to have coloured the number.
        host.numberColors.clear();
        m->ClicaME();                   // selected: white on blue
        m->setResultadoCorrecao(c.value);
        EXPECT_EQ(m->ResultadoCorrecao(), c.stored);
        EXPECT_EQ(m->lineForeColor(0), c.text);
        EXPECT_EQ(m->Corrigido(), c.corrected);
        EXPECT_EQ(m->property("Checked").toBool(), c.corrected);
        // A valid result replaces the selection's blue by white, while a refused one leaves the
        // selected look as it was.
        EXPECT_EQ(m->BackColor(), c.corrected ? itemcolor::White : itemcolor::Blue);
        // 0xFF is the fallback when no colour was recorded for number 1, so the refused rows check
        // that the host was not asked to recolour it.
        EXPECT_EQ(host.numberColors.value(1, 0xFFu), c.corrected ? itemcolor::Black : 0xFFu);
        me.Unload(1);
    }
}

TEST_F(ItemFixture, MultipleChoiceMarksByLook)
{
    // A look, the mark operation to call as a member pointer, and the appearance expected from the
    // two together.
    struct Case {
        qint16 look;
        void (MultiplaEscolha::*mark)();
        OleColor text;
        bool strike;
        bool underline;
        bool shape;
        const char* glyph; // nullptr: hidden
    };
    // CheckRight and CheckNull turn the text green, while CheckWrong keeps the option's own
    // colour. A wrong option is struck through in look 0 alone; looks 1 and 2 show the shape and
    // look 3 the underline. CheckNull corrects the option without showing a glyph.
    const Case cases[] = {
        {0, &MultiplaEscolha::CheckRight, itemcolor::Green, false, false, false, "A"},
        {1, &MultiplaEscolha::CheckRight, itemcolor::Green, false, false, true, "A"},
        {3, &MultiplaEscolha::CheckRight, itemcolor::Green, false, true, false, "A"},
        {0, &MultiplaEscolha::CheckWrong, 0x00336699u, true, false, false, "C"},
        {2, &MultiplaEscolha::CheckWrong, 0x00336699u, false, false, true, "C"},
        {3, &MultiplaEscolha::CheckWrong, 0x00336699u, false, true, false, "C"},
        {0, &MultiplaEscolha::CheckNull, itemcolor::Green, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        MultiplaEscolha* m = loadOption(1, 1, 1, c.look);
        // A colour unlike the green of a right mark, so that text left in its own colour can be
        // told from text the mark has painted.
        m->setForeColor(0x00336699u);
        // Two lines, because the mark has to reach each line and the glyph has to follow the last
        // one.
        m->setTexto("First line\nSecond line");
        (m->*c.mark)();
        for (int k = 0; k < m->lineCount(); ++k) {
            EXPECT_EQ(m->lineForeColor(k), c.text);
            EXPECT_EQ(m->lineStruck(k), c.strike);
            EXPECT_EQ(m->lineUnderlined(k), c.underline);
        }
        EXPECT_EQ(m->shapeVisible(), c.shape);
        EXPECT_EQ(m->Label3V(), c.glyph != nullptr);
        if (c.glyph) {
            EXPECT_EQ(m->markLabel()->caption(), QString(c.glyph));
            // The glyph stands after the last line, raised a little.
            const QRect last = m->lineTwips(m->lineCount() - 1);
            // 30 twips (2 pixels) right of the text and 60 (4 pixels) above its top. The edge is
            // taken as left + width because QRect::right() is one less than that.
            EXPECT_EQ(m->markTwips().topLeft(), QPoint(last.left() + last.width() + 30, last.top() - 60));
        }
        EXPECT_TRUE(m->Corrigido());
        me.Unload(1);
    }
}

TEST_F(ItemFixture, MultipleChoiceSoundOnlyWhenTheFileExists)
{
    // A sound path with the redo flag, and the audio state and pointer icon that must come out of
    // them.
    struct Case {
        const char* file;
        bool redo;
        bool enabled;
        const char* icon;
    };
    // The second row finds the same file in capitals, so the lookup ignores case. A missing file
    // gives no sound, and the erase icon then appears just when redo is on.
    const Case cases[] = {
        {"C:\\SOM\\fala.mp3", false, true, "som.ico"},
        {"C:\\SOM\\FALA.MP3", false, true, "som.ico"},
        {"C:\\SOM\\missing.mp3", false, false, ""},
        {"C:\\SOM\\missing.mp3", true, false, "erase.ico"},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MultiplaEscolha* m = loadOption(1, 1, 1);
        m->setRefazResposta(c.redo);
        m->setArquivoAudio(c.file);
        EXPECT_EQ(m->AudioHabilitado(), c.enabled);
        m->setAudioHabilitado(true);    // writing true keeps to what exists
        EXPECT_EQ(m->AudioHabilitado(), c.enabled);
        EXPECT_EQ(m->pointerIcon(), QString(c.icon));
        // The line reports the same pointer as the option around it, so the icon does not change
        // when the pointer crosses onto the text.
        EXPECT_EQ(m->pointerIcon(m->line(0)), QString(c.icon));
        // The condition covers the whole "enabled or redo" test: with either one MouseIcon is the
        // icon folder plus the file name, otherwise it is empty.
        EXPECT_EQ(m->MouseIcon(), c.enabled || c.redo ? Icons + c.icon : QString());
        me.Unload(1);
    }
    // A corrected option with sound plays it on a click and raises no Click.
    MultiplaEscolha* m = loadOption(1, 1, 1);
    m->setArquivoAudio(Sound);
    m->CheckRight();
    QSignalSpy clicks(m, &MultiplaEscolha::Click);
    m->ClicaME();
    // One click gives one playing, and the empty spy below shows that sound takes the place of the
    // Click signal here.
    EXPECT_EQ(host.played, QStringList{Sound});
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(ItemFixture, MultipleChoiceModesAndLetter)
{
    MultiplaEscolha* m = loadOption(1, 1, 1);
    struct Case {
        int mode;
        bool corrected;
        const char* icon;
        bool enabled;
    };
    // One option goes through all rows, so each starts from the state the row before left. Mode 1
    // shows its icon just while the option is uncorrected, and mode 3 is the one that disables it.
    const Case cases[] = {{0, false, "", true}, {1, false, "click.ico", true}, {1, true, "", true},
                          {2, true, "write.cur", true}, {3, false, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m->setCorrigido(c.corrected);
        m->setModoOperacao(c.mode);
        EXPECT_EQ(m->pointerIcon(), QString(c.icon));
        EXPECT_EQ(m->isEnabled(), c.enabled);
    }
    EXPECT_FALSE(m->Corrigido());       // write mode
    // The number picks a letter counted from 1, so 3 gives "c.", and 0 clears the label.
    m->setRightAnsw(3);
    EXPECT_EQ(m->letterLabel()->text(), "c.");
    EXPECT_EQ(m->RightAnsw(), 3);
    m->setRightAnsw(0);
    EXPECT_EQ(m->letterLabel()->text(), "");
    EXPECT_EQ(m->RightAnsw(), 0);
}

TEST_F(ItemFixture, MultipleChoiceLinesFromText)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    // Both kinds of line break split the text, and at least one line remains in the rows below, so
    // line(0) exists even for an empty text.
    const Case cases[] = {
        {"One", {"One"}},
        {"One\r\nTwo", {"One", "Two"}},
        {"One\n\nTwo\n", {"One", "Two"}},  // empty lines take no place
        {"\n\n", {""}},                   // line breaks alone: one empty line
        {"", {""}},
        {"picture ntc_1", {" "}},         // a picture option without text
    };
    MultiplaEscolha* m = loadOption(1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m->setTexto(QString::fromUtf8(c.text));
        QStringList lines;
        for (int k = 0; k < m->lineCount(); ++k)
            lines << m->line(k)->text();
        EXPECT_EQ(lines, c.lines);
    }
    // A line with Ñ stands 30 twips lower than the same line without it.
    m->setClickMode(MultiplaEscolha::Elipse);   // look 1 keeps the builder's tops below line 0
    m->setTexto("Ano\nNino");
    // Distance from the first line to the second in look 1; it is needed just for the check
    // further down that the second line stands lower.
    const int plain = m->lineTwips(1).top() - m->lineTwips(0).top();
    m->setClickMode(MultiplaEscolha::Normal);
    m->setTexto(QString::fromUtf8("Ano\nNiÑo"));
    const int withTilde = m->lineTwips(1).top();
    m->setTexto("Ano\nNino");
    EXPECT_EQ(withTilde - m->lineTwips(1).top(), 30);
    EXPECT_GT(plain, 0);

    // Text only in look 0: lines at left 15, the first at top 30, the glyph's width beside the last.
    m->setTexto("A longer first line\nShort");
    EXPECT_EQ(m->lineTwips(0).topLeft(), QPoint(15, 30));
    const QRect first = m->lineTwips(0);
    // The longer first line sets the width: its left of 15, its own width and 15 more on the
    // right. The short last line has room for the glyph within that.
    EXPECT_EQ(m->Width(), first.left() + first.width() + 15);
    // The shape begins 15 twips in from the left and top. Its size is also 15 less, so its far
    // edges fall on the option's own: 15 + (Width - 15) = Width.
    EXPECT_EQ(m->shapeTwips(), QRect(15, 15, m->Width() - 15, m->Height() - 15));

    // A missing picture file leaves an empty picture box in its place, never a failure.
    m->setImage("C:\\IMAGEM\\missing.bmp");
    EXPECT_FALSE(m->pictureBox()->isHidden());
    // A damaged one too, and the log names it for the technician.
    tmp.write("c/IMAGEM/damaged.jpg", QByteArray("\xFF\xD8\xFF not a picture", 20));
    {
        // The collector must exist before setImage runs, and the braces end it right after the
        // check, so later messages are not gathered.
        LogLines log;
        // The drive path is mapped into the temporary folder, where C:\IMAGEM is the c/IMAGEM
        // directory written above.
        m->setImage("C:\\IMAGEM\\damaged.jpg");
        EXPECT_TRUE(log.contains("damaged.jpg")) << log.all();
    }
    EXPECT_FALSE(m->pictureBox()->isHidden());
    // The box is shown although nothing could be loaded: visibility follows the image having been
    // set, not its having been read.
    EXPECT_TRUE(m->pictureBox()->pixmap().isNull());
    // The picture tag may stand anywhere in the text; the words before it are dropped too, and a
    // single space is left as the line.
    m->setTexto("x ntc_");
    EXPECT_EQ(m->line(0)->text(), " ");
}

TEST_F(ItemFixture, MultipleChoiceHoverAndResetFollowTheScreen)
{
    // Both options belong to the same answer, so with a chosen, b is the unselected one on which
    // the hover look can be seen.
    MultiplaEscolha* a = loadOption(1, 1, 1);
    MultiplaEscolha* b = loadOption(2, 1, 1);
    host.show();
    a->ClicaME();                       // a is chosen and keeps its look under the pointer's moves
    QTest::mouseMove(b->line(0), QPoint(3, 3));
    EXPECT_EQ(b->lineForeColor(0), itemcolor::Blue);
    EXPECT_TRUE(chosen(a));
    QTest::mouseMove(a->line(0), QPoint(3, 3));
    // Moving onto a takes the hover colour off b again, so at most one of these two lines is lit
    // by the pointer.
    EXPECT_EQ(b->lineForeColor(0), itemcolor::Black);
    host.screen = "FrmSSB";               // the hover look belongs to the exercise screen
    // The point differs from the earlier (3, 3), and the pointer comes from a, so b does get a
    // move; it stays black because of the screen.
    QTest::mouseMove(b->line(0), QPoint(5, 5));
    EXPECT_EQ(b->lineForeColor(0), itemcolor::Black);
    a->ResetColor();                      // while its reset acts on any screen
    EXPECT_FALSE(chosen(a));
}

TEST_F(ItemFixture, MultipleChoiceLineClickReplaysTheToolbarClickPutOff)
{
    host.show();
    // How the option is clicked and in what state, with the number of replays and of Click signals
    // expected.
    struct Case {
        const char* name;
        bool corrected;
        bool onLine;
        int replays;
        int clicks;
    };
    // A click on a line replays the toolbar click even when the option is corrected and raises no
    // Click itself. ClicaME, called directly, raises Click but replays nothing.
    const Case cases[] = {
        {"a line of an open option", false, true, 1, 1},
        {"a line of a corrected option", true, true, 1, 0},
        {"ClicaME", false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiplaEscolha* m = loadOption(1, 1, 1);
        if (c.corrected)
            m->CheckRight();
        // The counter belongs to the shared host, so it starts from 0 for each row, after the
        // marking and before the click.
        host.pending = 0;
        QSignalSpy clicks(m, &MultiplaEscolha::Click);
        if (c.onLine)
            QTest::mouseClick(m->line(0), Qt::LeftButton, {}, QPoint(3, 3));
        else
            m->ClicaME();
        EXPECT_EQ(host.pending, c.replays);
        EXPECT_EQ(clicks.size(), c.clicks);
        me.Unload(1);
    }
}
