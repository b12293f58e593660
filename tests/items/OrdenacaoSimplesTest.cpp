// The ordering item: members, number box filter, focus skipping, marks, correction result,
// modes, sound and looks.
#include "ItemFixture.h"

#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/MarkGlyph.h"
#include "items/OrdenacaoSimples.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// Tests the ordering item, a text with a small number box that the student fills and the
// correction marks. The fixture registers the control array with the fake host, loads items ready
// for writing and sends key events straight to the box. Table-driven tests set an item's state,
// apply a mode, mark or key, and read back text, locks, colours, icons and geometry. Several rules
// depend on order: the sound file and the corrected flag must be in place before the mode is set,
// and focus tests need an active window. The last test runs the true/false item through the same
// mode changes.
class OrdenacaoSimplesFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        host.arrays[QStringLiteral("OrdenacaoSimples")] = &os;
    }

    // Elements from 1 up are loaded at run time, stacked 600 apart. Mode 2 leaves the box unlocked
    // and typing in blue, the starting state the tests below build on.
    OrdenacaoSimples* loadItem(int index)
    {
        OrdenacaoSimples* item = os.Load(index);
        item->setAuthorMode(false);
        item->setDiretorioIcones(Icons);
        item->setTexto(QStringLiteral("Item %1").arg(index));
        item->Move(0, 600 * index, item->Width(), item->Height());
        item->setModoOperacao(2);
        item->show();
        return item;
    }

    // The event goes straight to the box and is handled before sendEvent returns, so neither focus
    // nor an event loop is needed. Key and text are passed separately because the filter is tested
    // with pairs such as Ctrl+V with empty text.
    void type(OrdenacaoSimples* item, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(item->answerBox(), &press);
    }

    // Belongs to the derived fixture, so it is destroyed before the base's host that it points to.
    ControlArray<OrdenacaoSimples> os{QStringLiteral("OrdenacaoSimples"), &host};
};

} // namespace

TEST(OrdenacaoSimplesMembers, KeepTheirOrderAndKinds)
{
    const QStringList order =
        QString("Checked AuthorMode MenuVisible MaxPoints RightAnsw Answer Font ArquivoAudio AudioHabilitado "
                "CodLicao CodSecao TipoSecao CodQuestao CodBloco CodExercicio CodResposta Corrigido "
                "DiretorioIcones IndiceScroll Livre ModoCorrecao ModoOperacao PlayOrder PontuacaoMaxima "
                "RefazResposta ResultadoCorrecao Clear Label3V FormataPlay hwnd ShowFont InvertLabelColor "
                "ResetColor Texto CheckRight CheckWrong CheckExample CheckNull Texto InvertColor VerifySame "
                "Locked ForeColor BackColor Image Default SetFocos ShowLimits WriteOption")
            .split(' ');
    const QMetaObject* meta = &OrdenacaoSimples::staticMetaObject;
    const QStringList names = checkedMemberOrder(meta);
    // Texto appears twice in the expected list and both places count, so the lists are compared
    // whole.
    EXPECT_EQ(names, order);
    const QList<MemberEntry> entries = memberOrder(meta);
    // Returns the kind of the first entry with that name. An unknown name also gives Variable, so
    // the check on Checked relies on the order comparison above to prove that the member exists.
    auto kindOf = [&](const char* name) {
        for (const MemberEntry& e : entries)
            if (e.name == name)
                return e.kind;
        return MemberKind::Variable;
    };
    EXPECT_EQ(kindOf("Label3V"), MemberKind::ReadOnly);
    EXPECT_EQ(kindOf("hwnd"), MemberKind::ReadOnly);
    EXPECT_EQ(kindOf("Checked"), MemberKind::Variable);
}

TEST_F(OrdenacaoSimplesFixture, MembersByName)
{
    OrdenacaoSimples* item = loadItem(1);
    setMember(item, "Corrigido", true);                 // one value under two names
    EXPECT_TRUE(getMember(item, "Checked").toBool());
    // The lower-case name reaches the same member: lookup by name ignores case.
    setMember(item, "checked", false);
    EXPECT_FALSE(item->Corrigido());
    setMember(item, "RightAnsw", 4);
    // Marking writes the right number into the box, hence Default reads "4" though nothing was
    // typed.
    callMember(item, "CheckRight");
    EXPECT_EQ(getMember(item, "Default").toString(), "4");
    EXPECT_TRUE(getMember(item, "Label3V").toBool());
    // Writing a read-only member, calling an unknown method and reading an unknown member all end
    // in the same error number.
    EXPECT_EQ(errorOf([&] { setMember(item, "Label3V", false); }), 438);
    EXPECT_EQ(errorOf([&] { callMember(item, "ClearCircle"); }), 438);
    EXPECT_EQ(errorOf([&] { getMember(item, "TagOpcaoCorreta"); }), 438);
    EXPECT_EQ(item->Texto(), "Item 1");
    EXPECT_EQ(os[0]->Texto(), "Ordenacao Simples");    // the saved default
}

TEST_F(OrdenacaoSimplesFixture, NumberBoxTakesOneOrTwoDigitsWithoutALeadingZero)
{
    struct Case {
        const char* before;
        Qt::Key key;
        const char* typed;
        Qt::KeyboardModifiers mods;
        const char* after;
        qint16 answer;
    };
    const Case cases[] = {
        {"", Qt::Key_3, "3", {}, "3", 3},
        {"1", Qt::Key_0, "0", {}, "10", 10},
        {"", Qt::Key_0, "0", {}, "", 0},                   // a leading zero is refused
        {"", Qt::Key_7, "7", {}, "7", 7},                  // so "07" becomes "7"
        {"12", Qt::Key_5, "5", {}, "12", 12},              // a third digit does not fit
        {"12", Qt::Key_A, "a", {}, "", 0},                 // any other key empties the box
        {"12", Qt::Key_Backspace, "\b", {}, "", 0},       // Backspace too, not one character
        {"12", Qt::Key_Space, " ", {}, "", 0},
        {"12", Qt::Key_Return, "\r", {}, "12", 12},       // Enter is swallowed
        {"12", Qt::Key_V, "", Qt::ControlModifier, "", 0}, // pasting is another key
    };
    OrdenacaoSimples* item = loadItem(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        // setText does not pass through the key filter, so each row starts from exactly its own
        // text. With the cursor at the end a digit is appended: "1" and then 0 give "10".
        item->answerBox()->setText(c.before);
        item->answerBox()->setCursorPosition(int(qstrlen(c.before)));
        type(item, c.key, QString::fromLatin1(c.typed), c.mods);
        EXPECT_EQ(item->Default(), QString(c.after));
        EXPECT_EQ(item->Answer(), c.answer);
    }

    // A change is reported with the element's index, after Answer, and replays a put-off
    // toolbar click; a key handler sees every key first.
    QList<qint16> answers;
    QObject::connect(item, &OrdenacaoSimples::Change, item, [&](int index) {
        EXPECT_EQ(index, 1);
        answers << item->Answer();
    });
    QSignalSpy keys(item, &OrdenacaoSimples::KeyDown);
    item->answerBox()->clear();
    // Read after the clear, so the increase of one belongs to the typed 8 alone.
    const int pendingBefore = host.pending;
    type(item, Qt::Key_8, "8");
    EXPECT_EQ(answers.last(), 8);
    EXPECT_EQ(host.pending, pendingBefore + 1);
    EXPECT_EQ(keys.size(), 1);

    // A locked box takes no typing, though its keys are still reported.
    item->setLocked(true);
    // In an unlocked box this letter would empty the text; here the 8 must survive while KeyDown
    // still counts the key.
    type(item, Qt::Key_A, "a");
    EXPECT_EQ(item->Default(), "8");
    EXPECT_EQ(keys.size(), 2);
}

TEST_F(OrdenacaoSimplesFixture, CorrectionResultTakesOnlyRightAndWrong)
{
    struct Case {
        int value;
        int stored;
        const char* glyph; // nullptr: hidden
        bool corrected;
    };
    // Only 0 and 2 are accepted: 0 shows the right mark and 2 the wrong one. The values 1, 3 and
    // -1 leave the earlier 2 stored, show no mark and do not set Corrigido.
    const Case cases[] = {{0, 0, "A", true}, {2, 2, "C", true}, {1, 2, nullptr, false},
                          {3, 2, nullptr, false}, {-1, 2, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OrdenacaoSimples* item = loadItem(1);
        // Clear removes the mark of this first write but not the stored 2, which is why the
        // refused rows still read 2 with the glyph hidden.
        item->setResultadoCorrecao(2); // an earlier stored value
        item->Clear();
        item->setRightAnsw(3);
        // The box holds the right number in every row, yet writing 2 still shows the wrong mark:
        // the mark follows the written result, not a comparison with RightAnsw.
        item->setDefault("3");
        item->setResultadoCorrecao(c.value);
        EXPECT_EQ(item->ResultadoCorrecao(), c.stored);
        EXPECT_EQ(item->Label3V(), c.glyph != nullptr);
        if (c.glyph) {
            EXPECT_EQ(item->markLabel()->caption(), QString(c.glyph));
        }
        EXPECT_EQ(item->Corrigido(), c.corrected);
        EXPECT_TRUE(item->isEnabled()); // the item stays enabled
        // Frees index 1 so that the next pass loads a fresh item there.
        os.Unload(1);
    }
}

TEST_F(OrdenacaoSimplesFixture, MarksShowTheRightNumberAndTheStudents)
{
    struct Case {
        void (OrdenacaoSimples::*mark)();
        const char* student;
        OleColor color;
        const char* studentLabel; // nullptr: Label4 hidden
        const char* glyph;        // nullptr: glyph hidden
    };
    // In the label column an empty string differs from nullptr: a wrong mark on an empty box still
    // shows the student's label, with no text. Likewise CheckExample shows a glyph label with an
    // empty caption, while CheckNull hides it.
    const Case cases[] = {
        {&OrdenacaoSimples::CheckRight, "4", itemcolor::Green, nullptr, "A"},
        {&OrdenacaoSimples::CheckWrong, "2", itemcolor::Red, "2", "C"},
        {&OrdenacaoSimples::CheckWrong, "", itemcolor::Red, "", "C"},
        {&OrdenacaoSimples::CheckExample, "", itemcolor::Black, nullptr, ""},
        {&OrdenacaoSimples::CheckNull, "", itemcolor::Blue, nullptr, nullptr},
    };
    host.fore = 0x00112233u;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        OrdenacaoSimples* item = loadItem(++index);
        item->setBackColor(0x00EEEEEEu);
        // Inverting first gives the item a green background, so the colour checks below prove that
        // marking brings the normal look back.
        item->InvertColor();
        item->setRightAnsw(14);
        // The student's number is put in the box before marking; CheckWrong has to move it to the
        // label beside the mark before 14 takes its place.
        item->answerBox()->setText(c.student);
        (item->*c.mark)();
        EXPECT_EQ(item->Default(), "14");
        EXPECT_EQ(item->Answer(), 14);
        EXPECT_EQ(item->answerColor(), c.color);
        EXPECT_TRUE(item->Locked());
        EXPECT_TRUE(item->Corrigido());
        EXPECT_EQ(item->itemForeColor(), host.fore); // the item look
        EXPECT_EQ(item->itemBackColor(), 0x00EEEEEEu);
        // isHidden reads the label's own state, whereas isVisible would also depend on whether its
        // ancestors are shown.
        EXPECT_EQ(!item->wrongAnswerLabel()->isHidden(), c.studentLabel != nullptr);
        if (c.studentLabel) {
            EXPECT_EQ(item->wrongAnswerLabel()->text(), QString(c.studentLabel));
            EXPECT_EQ(item->wrongAnswerColor(), itemcolor::Black);
        }
        EXPECT_EQ(item->Label3V(), c.glyph != nullptr);
        if (c.glyph) {
            EXPECT_EQ(item->markLabel()->caption(), QString(c.glyph));
        }
    }
}

TEST_F(OrdenacaoSimplesFixture, BoxFrameAndMarkFollowTheFontSize)
{
    struct Case {
        double size;
        QSize box;
        int rightRaise; // the right mark above the box's top
        int wrongRaise; // the wrong mark above the frame's top
    };
    // The right mark is raised from the box and the wrong one from the frame, whose top is 30
    // higher. At size 12 the right mark thus sits 30 - 105 = -75 from the frame's top and the
    // wrong one at -45. At 18 neither is raised.
    const Case cases[] = {{10, {242, 237}, 125, 45}, {11, {271, 261}, 125, 45}, {12, {300, 285}, 105, 45},
                          {16, {415, 380}, 105, 45}, {18, {472, 427}, 0, 0}};
    OrdenacaoSimples* item = loadItem(1);
    EXPECT_EQ(item->answerBoxTwips().size(), QSize(300, 285));
    EXPECT_EQ(item->frameTwips().size(), QSize(480, 345));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Changing the size lays the item out again at once; no event processing stands between
        // this and the measurements.
        item->font()->setSize(c.size);
        const QRect box = item->answerBoxTwips();
        const QRect frame = item->frameTwips();
        EXPECT_EQ(box.size(), c.box);
        // The frame leaves 90 on each side of the box and 30 above and below: at size 12, 300 by
        // 285 becomes 480 by 345.
        EXPECT_EQ(frame.size(), QSize(c.box.width() + 180, c.box.height() + 60));
        EXPECT_EQ(box.topLeft(), frame.topLeft() + QPoint(90, 30));
        EXPECT_EQ(item->answerBox()->font().pointSizeF(), c.size);
        item->CheckRight();
        EXPECT_EQ(item->markTwips().topLeft(), QPoint(225, box.top() - c.rightRaise));
        item->CheckWrong();
        EXPECT_EQ(item->markTwips().topLeft(), QPoint(225, frame.top() - c.wrongRaise));
    }
    // Without a picture the control is as wide as its text needs.
    item->font()->setSize(12);
    EXPECT_EQ(item->Width(), item->itemTwips().left() + item->itemTwips().width() + 30);
}

TEST_F(OrdenacaoSimplesFixture, ModesSetPointersLocksAndColours)
{
    struct Case {
        int mode;
        bool audio;
        bool corrected;
        const char* boxIcon;
        const char* textIcon;
        bool enabled;
        bool locked;
        bool correctedAfter;
    };
    // Mode 0 shows the sound icon if there is a file; mode 1 shows the click icon unless the item
    // is corrected. Modes 2 and 3 both drop the corrected flag, but 2 unlocks the box while 3
    // locks it and disables the item. For 7 the number itself is stored, while the lock and
    // enabled state stay as loadItem left them.
    const Case cases[] = {
        {0, true, false, "som.ico", "som.ico", true, true, false},
        {0, false, false, "", "", true, true, false},
        {1, false, false, "click.ico", "click.ico", true, true, false},
        {1, true, true, "", "", true, true, true},
        {2, true, true, "write.cur", "", true, false, false},
        {3, true, true, "", "", false, true, false},
        {7, false, true, "", "", true, false, true}, // other values change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OrdenacaoSimples* item = loadItem(1);
        item->setArquivoAudio(c.audio ? Sound : QString());
        item->setCorrigido(c.corrected);
        // Set after the file and the flag, since modes 0 and 1 choose their icons from them and
        // modes 2 and 3 clear the flag.
        item->setModoOperacao(c.mode);
        EXPECT_EQ(item->ModoOperacao(), c.mode);
        EXPECT_EQ(item->pointerIcon(item->answerBox()), QString(c.boxIcon));
        EXPECT_EQ(item->pointerIcon(item->itemLabel()), QString(c.textIcon));
        EXPECT_EQ(item->pointerIcon(), QString(c.textIcon)); // the control follows the item text
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->Locked(), c.locked);
        // The parking button is enabled exactly while the box is locked. isEnabledTo leaves the
        // item's own state out, which matters in mode 3, where the whole item is disabled.
        EXPECT_EQ(item->focusParking()->isEnabledTo(item), c.locked);
        EXPECT_EQ(item->Corrigido(), c.correctedAfter);
        os.Unload(1);
    }
    OrdenacaoSimples* item = loadItem(1);
    EXPECT_EQ(item->answerColor(), itemcolor::Blue); // write mode types in blue
}

TEST_F(OrdenacaoSimplesFixture, SoundPointerAndClick)
{
    OrdenacaoSimples* item = loadItem(1);
    item->setArquivoAudio(QStringLiteral("C:\\SOM\\nada.mp3"));
    EXPECT_FALSE(item->AudioHabilitado());
    item->setAudioHabilitado(true);                 // no such file: stays off
    EXPECT_FALSE(item->AudioHabilitado());
    EXPECT_EQ(item->pointerIcon(item->answerBox()), "");
    item->setRefazResposta(true);
    // Even a write of false makes the item choose its pointer again, now with the redo flag set.
    item->setAudioHabilitado(false);
    EXPECT_EQ(item->pointerIcon(item->answerBox()), "erase.ico");
    EXPECT_EQ(item->pointerIcon(), "erase.ico");
    // A file that exists switches the sound on without a separate write, and its icon takes
    // precedence over the erase icon.
    item->setArquivoAudio(Sound);
    EXPECT_TRUE(item->AudioHabilitado());
    EXPECT_EQ(item->pointerIcon(item->answerBox()), "som.ico");
    EXPECT_EQ(item->pointerIcon(), "som.ico");

    // A click plays the item's sound only once it is marked, and always gives the page back.
    QSignalSpy clicks(item, &OrdenacaoSimples::Click);
    QTest::mouseClick(item->itemLabel(), Qt::LeftButton);
    EXPECT_TRUE(host.played.isEmpty());
    // An unmarked item plays nothing, but the click still stops the current sound and turns the
    // slider off.
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.sliderOff, 1);
    EXPECT_TRUE(host.navegacao);
    item->setRightAnsw(2);
    item->CheckRight();
    // This click lands on the control itself, not on its label, and must count as well. The sound
    // is checked with no wait, because this item plays it during the click.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(host.played, QStringList{Sound});
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 1);

    // The student's number beside a wrong mark reports a press, and a double click only while
    // the wrong mark shows.
    QSignalSpy downs(item, &OrdenacaoSimples::MouseDown);
    QSignalSpy doubles(item, &OrdenacaoSimples::DblClick);
    item->CheckWrong();
    QTest::mousePress(item->wrongAnswerLabel(), Qt::LeftButton);
    QTest::mouseDClick(item->wrongAnswerLabel(), Qt::LeftButton);
    EXPECT_EQ(doubles.size(), 1);
    item->CheckRight();
    // CheckRight hides the label, so it is shown by hand to let the double click arrive; the count
    // staying at 1 proves that the mark decides, not the label's visibility.
    item->wrongAnswerLabel()->show();
    QTest::mouseDClick(item->wrongAnswerLabel(), Qt::LeftButton);
    EXPECT_EQ(doubles.size(), 1);
    // Only a lower bound, because a simulated double click can bring presses of its own.
    EXPECT_GE(downs.size(), 1);
}

TEST_F(OrdenacaoSimplesFixture, LooksClearAndDefault)
{
    host.fore = 0x00404040u;
    OrdenacaoSimples* item = loadItem(1);
    item->setBackColor(0x00F0F0F0u);
    item->InvertColor();
    EXPECT_EQ(item->itemForeColor(), host.fore);
    // InvertColor paints both the text and the control behind it green; InvertLabelColor then
    // gives the item's own background colour to the letters and the control.
    EXPECT_EQ(item->itemBackColor(), itemcolor::Green);
    EXPECT_EQ(item->controlBackColor(), itemcolor::Green);
    item->InvertLabelColor();
    EXPECT_EQ(item->itemForeColor(), 0x00F0F0F0u);
    EXPECT_EQ(item->controlBackColor(), 0x00F0F0F0u);
    item->FormataPlay();
    EXPECT_EQ(item->itemForeColor(), itemcolor::Black);
    EXPECT_EQ(item->itemBackColor(), itemcolor::PaleCyan);

    host.screen = "FrmSSB";                        // another screen: nothing changes
    item->ResetColor();
    EXPECT_EQ(item->itemBackColor(), itemcolor::PaleCyan);
    host.screen = "FrmExercicios";
    item->setRightAnsw(3);                         // a right number keeps the text's colours
    item->ResetColor();
    EXPECT_EQ(item->itemBackColor(), itemcolor::PaleCyan);
    // With a right number set, only the text keeps the play colours; the control around it shows
    // its own background.
    EXPECT_EQ(item->controlBackColor(), 0x00F0F0F0u);
    item->setRightAnsw(0);
    item->ResetColor();
    EXPECT_EQ(item->itemForeColor(), host.fore);
    EXPECT_EQ(item->itemBackColor(), 0x00F0F0F0u);

    item->setDefault("5");
    // Writing a number locks the box and writing an empty string unlocks it.
    EXPECT_TRUE(item->Locked());
    EXPECT_EQ(item->Answer(), 5);
    item->setDefault("");
    EXPECT_FALSE(item->Locked());
    // The two-digit limit holds for typing only.
    item->setDefault("123");                       // a stored number is written whole
    EXPECT_EQ(item->Default(), "123");
    EXPECT_EQ(item->Answer(), 123);
    // Answer is a 16-bit value with a maximum of 32767, so 99999 cannot be held and reads as 0.
    item->setDefault("99999");                     // beyond 16 bits: no answer, no failure
    EXPECT_EQ(item->Answer(), 0);

    item->setRightAnsw(2);
    // The mark, the redo flag and the sound are all switched on so that each check after Clear has
    // something to undo.
    item->CheckWrong();
    item->setRefazResposta(true);
    item->setArquivoAudio(Sound);
    item->Clear();
    EXPECT_EQ(item->Default(), "");
    EXPECT_EQ(item->Answer(), 0);
    EXPECT_FALSE(item->Locked());
    EXPECT_FALSE(item->Corrigido());
    EXPECT_FALSE(item->RefazResposta());
    EXPECT_FALSE(item->AudioHabilitado());
    EXPECT_FALSE(item->Label3V());
    EXPECT_EQ(item->wrongAnswerLabel()->text(), "");
    EXPECT_EQ(item->answerColor(), itemcolor::Blue);
    EXPECT_EQ(item->itemForeColor(), host.fore);
    // Clear paints the text white, not the 0x00F0F0F0 set as BackColor above.
    EXPECT_EQ(item->itemBackColor(), itemcolor::White);
    EXPECT_EQ(item->pointerIcon(), "");
    // After Clear the box takes two digits again.
    type(item, Qt::Key_4, "4");
    type(item, Qt::Key_2, "2");
    // The third digit must be refused, even though a three-digit number was written to this box
    // earlier.
    type(item, Qt::Key_1, "1");
    EXPECT_EQ(item->Default(), "42");
}

TEST_F(OrdenacaoSimplesFixture, FocusSkipsLockedBoxes)
{
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    OrdenacaoSimples* one = loadItem(1);
    OrdenacaoSimples* two = loadItem(2);
    OrdenacaoSimples* three = loadItem(3);
    // Lets pending show and activation events run before any focus is moved.
    QApplication::processEvents();

    two->setLocked(true);
    two->answerBox()->setFocus();
    EXPECT_TRUE(three->answerBox()->hasFocus());   // on to the next unlocked box

    three->setLocked(true);
    one->answerBox()->setFocus();
    // Two is locked as well, so the search from three passes the end of the array and stops at
    // one.
    three->answerBox()->setFocus();
    EXPECT_TRUE(one->answerBox()->hasFocus());     // past the last: round to the first

    one->answerBox()->setFocus();
    // Three is still locked; only the corrected flag changes, and with it the focus stays where it
    // was put.
    three->setCorrigido(true);                     // a marked item does not wrap
    three->answerBox()->setFocus();
    EXPECT_TRUE(three->answerBox()->hasFocus());

    one->setLocked(true);                          // every box locked: the item's own button
    // The focus starts on the first item's button, so finding it on the second's proves that it
    // moved to the item that was asked.
    one->focusParking()->setFocus();
    two->answerBox()->setFocus();
    EXPECT_TRUE(two->focusParking()->hasFocus());
}

// Both kinds of typed box: typing takes the focus into the box, showing only lets it go, and
// the listening modes park it on the button under a locked box once the item is enabled again.
TEST_F(OrdenacaoSimplesFixture, ModesMoveTheFocusBetweenBoxAndParking)
{
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    struct Case {
        EntryItem* item;
        // Whether mode 1 locks the box: the ordering item does, the true/false item does not and
        // so keeps the focus in its box.
        bool locksToListen;
    };
    const Case cases[] = {{loadTrueFalse(1), false}, {loadItem(1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->metaObject()->className());
        // Both items were loaded before the loop, so mode 2 is set again to bring the focus into
        // this one's box.
        c.item->setModoOperacao(2);
        EXPECT_TRUE(c.item->tabTarget()->hasFocus());
        EXPECT_FALSE(c.item->Locked());
        c.item->setModoOperacao(1);
        EXPECT_EQ(c.item->focusParking()->hasFocus(), c.locksToListen);
        EXPECT_EQ(c.item->tabTarget()->hasFocus(), !c.locksToListen);
        c.item->setModoOperacao(2);
        // Going through mode 2 puts the focus back in the box, so the check after mode 3 sees it
        // being let go.
        c.item->setModoOperacao(3);
        EXPECT_FALSE(c.item->tabTarget()->hasFocus());
        EXPECT_TRUE(c.item->Locked());
        // Mode 0 parks the focus for both kinds, unlike mode 1, where only the ordering item does
        // so.
        c.item->setModoOperacao(0);
        EXPECT_TRUE(c.item->focusParking()->hasFocus());
    }
}
