// The true-or-false item: key filter, marks, correction result, modes, looks.
#include "ItemFixture.h"

#include "base/Wait.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

// The key press goes straight to the answer box, and the letter is read back through Default(). An
// allowed letter ends up as the option spells it, a refused one leaves the box empty even if it
// held a letter, and Return changes nothing.
TEST_F(ItemFixture, TrueFalseKeyFilterKeepsTheLettersOfOptions)
{
    // An option accepts its own character or the one 32 codes above it. With options "T,F", t is
    // 116 and T is 84, so t becomes T. With "v,f", v is 118 while V is 86, which lies below it, so
    // V is refused.
    struct Case {
        const char* options;
        const char* before;
        Qt::Key key;
        const char* typed; // the character the key types
        const char* after;
    };
    const Case cases[] = {
        {"T,F", "", Qt::Key_T, "t", "T"},   {"T,F", "", Qt::Key_F, "f", "F"},
        {"T,F", "", Qt::Key_T, "T", "T"},   {"T,F", "", Qt::Key_X, "x", ""},
        {"T,F", "T", Qt::Key_X, "x", ""},   {"T,F", "T", Qt::Key_Return, "\r", "T"},
        {"T,F", "T", Qt::Key_Backspace, "\b", ""}, {"T,F", "T", Qt::Key_F, "F", "T"}, // the box holds one
        {"V,F", "", Qt::Key_V, "v", "V"},   {"v,f", "", Qt::Key_V, "V", ""},        // plus 32 only
        {"v,f", "", Qt::Key_V, "v", "v"},   {"T", "", Qt::Key_T, "t", "T"},
        {"T", "", Qt::Key_F, "f", ""},      {"", "T", Qt::Key_T, "t", ""},
    };
    TrueFalse* t = loadTrueFalse(1);
    // The filter works on answers typed in write mode, which is mode 2.
    t->setModoOperacao(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " / " + c.before + " / " + c.typed);
        t->setOptions(c.options);
        // Fill the box directly: setDefault in write mode would also lock it, and a locked box no
        // longer filters keys.
        t->answerBox()->setText(c.before);
        // Key code and text travel separately in the event, so a row can pair Key_T with either
        // "t" or "T". sendEvent delivers before it returns and does not take ownership, so the
        // event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.typed));
        QApplication::sendEvent(t->answerBox(), &press);
        EXPECT_EQ(t->Default(), QString(c.after));
    }
    // A locked box and the authoring mode let keys through the filter untouched.
    t->answerBox()->setText("T");
    // In the table above the same X over a T emptied the box; with the lock on, the T has to
    // survive.
    t->setLocked(true);
    QTest::keyClick(t->answerBox(), Qt::Key_X);
    EXPECT_EQ(t->Default(), "T");
}

// Values 0, 1 and 2 are stored and mark the item as corrected. Values outside that range, here 3
// and -1, must change neither the stored result nor the item's state.
TEST_F(ItemFixture, TrueFalseCorrectionResult)
{
    // The caption counts only when the glyph is shown. Result 0 gives the same "A" as CheckRight,
    // 2 the same "C" as CheckWrong, and 1 shows no glyph, like CheckNull.
    struct Case {
        int value;
        int stored;
        bool glyph;
        const char* caption;
        bool corrected;
    };
    const Case cases[] = {
        {0, 0, true, "A", true}, {1, 1, false, "", true}, {2, 2, true, "C", true},
        {3, 1, false, "", false}, {-1, 1, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TrueFalse* t = loadTrueFalse(1);
        t->setModoOperacao(2);
        t->setDefault("T");
        t->setRightAnsw(true);
        // An earlier stored value (1), to see that an ignored one keeps it.
        t->setResultadoCorrecao(1);
        // Clear takes away the mark and the corrected state left by the first result but not the
        // stored number, so the rows with 3 and -1 still read 1 afterwards.
        t->Clear();
        // The first result disabled the control. Enable it again, so that the isEnabled check
        // below depends only on the value under test.
        t->setEnabled(true);
        t->setResultadoCorrecao(c.value);
        EXPECT_EQ(t->ResultadoCorrecao(), c.stored);
        // isHidden reads the label's own flag, whereas isVisible would also be false whenever the
        // window itself is not on screen.
        EXPECT_EQ(!t->markLabel()->isHidden(), c.glyph);
        if (c.glyph)
            EXPECT_EQ(t->markLabel()->caption(), QString(c.caption));
        EXPECT_EQ(t->Corrigido(), c.corrected);
        EXPECT_EQ(t->isEnabled(), !c.corrected);
        // Free index 1, so that the next row can load a fresh control under it.
        tf.Unload(1);
    }
}

// Marking settles the letter in the box, its colour, the separate label with the student's wrong
// letter, and the glyph. A T marked wrong when false is right leaves a red F in the box, T in the
// label and "C" as glyph.
TEST_F(ItemFixture, TrueFalseMarksShowTheRightAndTheStudentsLetter)
{
    // A null pointer and an empty string mean different things here. CheckExample expects a
    // visible glyph with an empty caption, while CheckNull expects the glyph to be hidden.
    // CheckNull keeps a letter already in the box and fills in the right one only when the box is
    // empty.
    struct Case {
        const char* student;
        bool rightAnsw;
        // A member pointer lets one loop drive the four marking methods.
        void (TrueFalse::*mark)();
        const char* box;
        OleColor color;
        const char* wrongLetter; // nullptr: Label4 hidden
        const char* glyph;       // nullptr: glyph hidden
    };
    const Case cases[] = {
        {"T", false, &TrueFalse::CheckWrong, "F", itemcolor::Red, "T", "C"},
        {"F", true, &TrueFalse::CheckWrong, "T", itemcolor::Red, "F", "C"},
        {"", true, &TrueFalse::CheckWrong, "F", itemcolor::Red, "", "C"},
        {"t", true, &TrueFalse::CheckRight, "T", itemcolor::Green, nullptr, "A"},
        {"F", true, &TrueFalse::CheckNull, "F", itemcolor::Green, nullptr, nullptr},
        {"", true, &TrueFalse::CheckNull, "T", itemcolor::Green, nullptr, nullptr},
        {"", false, &TrueFalse::CheckNull, "F", itemcolor::Green, nullptr, nullptr},
        {"T", false, &TrueFalse::CheckExample, "F", itemcolor::Black, nullptr, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The trace is taken before the increment, so a failure under trace 0 belongs to the first
        // row, which uses control 1.
        SCOPED_TRACE(index);
        TrueFalse* t = loadTrueFalse(++index);
        t->setRightAnsw(c.rightAnsw);
        t->answerBox()->setText(c.student);
        (t->*c.mark)();
        EXPECT_EQ(t->Default(), QString(c.box));
        EXPECT_EQ(t->answerColor(), c.color);
        EXPECT_TRUE(t->Locked());
        EXPECT_TRUE(t->Corrigido());
        // An empty answer marked wrong still shows the label, only without text, so the pointer is
        // tested and not the string's length.
        EXPECT_EQ(!t->wrongAnswerLabel()->isHidden(), c.wrongLetter != nullptr);
        if (c.wrongLetter) {
            EXPECT_EQ(t->wrongAnswerLabel()->text(), QString(c.wrongLetter));
            // The student's letter stands in front of everything else, the mark glyph too.
            EXPECT_EQ(t->children().last(), t->wrongAnswerLabel());
        }
        EXPECT_EQ(!t->markLabel()->isHidden(), c.glyph != nullptr);
        if (c.glyph)
            EXPECT_EQ(t->markLabel()->caption(), QString(c.glyph));
    }
}

// One control goes through all sizes, so each row also has to replace the layout left by the row
// before. Going from 10 to 11 points widens the box from 242 to 271 and heightens it from 237 to
// 261.
TEST_F(ItemFixture, TrueFalseMarkAndBoxFollowTheFontSize)
{
    struct Case {
        double size;
        // The raise does not grow with the size: it is 110 at 11 and 12 points, 0 at 18, and 90 at
        // the other sizes listed.
        int raise;  // how far the glyph stands above the box's top
        int boxWidth;
        int boxHeight;
    };
    const Case cases[] = {{9, 90, 213, 213}, {10, 90, 242, 237}, {11, 110, 271, 261},
                          {12, 110, 300, 285}, {14, 90, 357, 332}, {16, 90, 415, 380}, {18, 0, 472, 427}};
    TrueFalse* t = loadTrueFalse(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        t->font()->setSize(c.size);
        // Put the letter back, because the CheckWrong that ended the previous row can have changed
        // it.
        t->answerBox()->setText("T");
        t->CheckRight();
        const QRect box = t->answerBoxTwips();
        EXPECT_EQ(box.size(), QSize(c.boxWidth, c.boxHeight));
        // Vertical positions grow downwards, so a glyph standing above the box has the smaller
        // top.
        EXPECT_EQ(t->markTwips().top(), box.top() - c.raise);
        EXPECT_EQ(t->markTwips().left(), 175);
        EXPECT_EQ(t->answerBox()->font().pointSizeF(), c.size);
        t->CheckWrong();
        // The wrong mark starts 50 units further right than the right mark, whatever the font
        // size.
        EXPECT_EQ(t->markTwips().left(), 225);
    }
}

// The pointer depends on the mode, on whether sound is enabled and on whether the item is
// corrected. Mode 1, for example, shows click.ico only while the item is uncorrected. Mode 3 both
// disables the control and locks the box.
TEST_F(ItemFixture, TrueFalseModesSetPointersAndLocks)
{
    struct Case {
        int mode;
        bool audio;
        bool corrected;
        const char* boxIcon;
        const char* controlIcon;
        bool enabled;
        bool locked;
    };
    const Case cases[] = {
        {0, true, false, "som.ico", "som.ico", true, false},
        {0, false, false, "", "", true, false},
        {1, false, false, "click.ico", "click.ico", true, false},
        {1, false, true, "", "", true, false},
        {2, true, true, "write.cur", "som.ico", true, false}, // the control keeps its icon
        {3, true, false, "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TrueFalse* t = loadTrueFalse(1);
        t->setAudioHabilitado(c.audio);
        // Each row passes through mode 0 first, with the sound flag already set. That is where the
        // control gets the som.ico that the mode 2 row expects it to keep.
        t->setModoOperacao(0);
        t->setCorrigido(c.corrected);
        t->setModoOperacao(c.mode);
        // With a widget as argument pointerIcon tells that widget's icon, and without one the
        // control's own; mode 2 makes the two differ.
        EXPECT_EQ(t->pointerIcon(t->answerBox()), QString(c.boxIcon));
        EXPECT_EQ(t->pointerIcon(), QString(c.controlIcon));
        EXPECT_EQ(t->isEnabled(), c.enabled);
        EXPECT_EQ(t->Locked(), c.locked);
        tf.Unload(1);
    }
    // Write mode: blue text, not corrected, so back in the Tab order.
    TrueFalse* t = loadTrueFalse(1);
    t->setCorrigido(true);
    EXPECT_FALSE(t->TabStop());
    t->setModoOperacao(2);
    EXPECT_EQ(t->answerColor(), itemcolor::Blue);
    EXPECT_TRUE(t->TabStop());
    EXPECT_EQ(t->answerBox()->focusPolicy(), Qt::StrongFocus);
    t->setDefault("T");                 // blue text: the answer locks the box
    EXPECT_TRUE(t->Locked());
    // Setting an empty answer releases the lock that the T has just put on.
    t->setDefault("");
    EXPECT_FALSE(t->Locked());
}

// A click stops the running sound in any case, but the item's own sound starts only in mode 0 with
// sound enabled. The three clicks cover mode 0 without sound, mode 0 with it, and mode 1 with it.
TEST_F(ItemFixture, TrueFalseClickStopsSoundAndPlaysItsOwnInListenMode)
{
    TrueFalse* t = loadTrueFalse(1);
    QSignalSpy clicks(t, &TrueFalse::Click);
    t->setArquivoAudio(Sound);
    t->setModoOperacao(0);
    // A click on the label inside the item has to count as a click on the item, so it is one of
    // the three counted at the end.
    QTest::mouseClick(t->itemLabel(), Qt::LeftButton);
    EXPECT_EQ(host.played, QStringList());   // no sound: nothing plays
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.sliderOff, 1);
    EXPECT_FALSE(host.navegacao);
    t->setAudioHabilitado(true);
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(host.played, QStringList{Sound});
    t->setModoOperacao(1);
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, 2));
    // Sound is still enabled here, so the unchanged count comes from mode 1 alone.
    EXPECT_EQ(host.played.size(), 1);
    EXPECT_EQ(clicks.size(), 3);
}

// ResetColor depends on which screen is active, while Clear undoes a correction: letter, lock,
// mark and flags.
TEST_F(ItemFixture, TrueFalseLooksAndClear)
{
    TrueFalse* t = loadTrueFalse(1);
    t->InvertColor();
    EXPECT_EQ(t->itemBackColor(), itemcolor::Green);
    EXPECT_EQ(t->BackColor(), itemcolor::Green);
    host.screen = "FrmSSB";
    t->ResetColor();                    // another screen is active: nothing changes
    EXPECT_EQ(t->BackColor(), itemcolor::Green);
    host.screen = "FrmExercicios";
    t->ResetColor();
    EXPECT_EQ(t->itemForeColor(), itemcolor::Black);
    EXPECT_EQ(t->BackColor(), itemcolor::White);

    t->answerBox()->setText("T");
    // Marking wrong sets the lock, the corrected flag and the glyph, so that Clear has something
    // to undo in each.
    t->CheckWrong();
    t->setRefazResposta(true);
    t->Clear();
    EXPECT_EQ(t->Default(), "");
    EXPECT_FALSE(t->Locked());
    EXPECT_FALSE(t->Corrigido());
    EXPECT_FALSE(t->RefazResposta());
    EXPECT_TRUE(t->markLabel()->isHidden());
    // Clear takes the text colour from the host, unlike ResetColor, whose result was compared with
    // a fixed black.
    EXPECT_EQ(t->itemForeColor(), host.fore);
}

// hasFocus is true only inside the active window, so the host has to be shown and activated before
// any focus check.
TEST_F(ItemFixture, TrueFalseLockedBoxHandsTheFocusOn)
{
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    TrueFalse* t = loadTrueFalse(1);
    t->answerBox()->setFocus();
    EXPECT_TRUE(t->answerBox()->hasFocus());
    t->setLocked(true);
    // Move the focus away first: setFocus on a box that already has it would send no focus event,
    // and the hand-over would not be tried.
    t->focusParking()->setFocus();
    t->answerBox()->setFocus();
    EXPECT_TRUE(t->focusParking()->hasFocus());
}

// The item's handler of a lost focus runs an event loop of its own (the answer recorded): run
// while Qt still moves the activation to another window, it could delete the window Qt is leaving
// under it. A focus lost to another window is told once the activation has moved; a move inside
// the window (a click, a key) at once, before the click's own command.
TEST_F(ItemFixture, AnItemHearsOfAFocusLostToAnotherWindowOnceTheActivationIsDone)
{
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    TrueFalse* t = loadTrueFalse(1);
    // The neighbour gives the focus another place to go within the same window.
    TrueFalse* vizinho = loadTrueFalse(2);
    t->answerBox()->setFocus();
    ASSERT_TRUE(t->answerBox()->hasFocus());

    // Whether Qt has told the program of the last activation, which it does at its very end.
    bool ativacaoFeita = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &host, [&] { ativacaoFeita = true; });
    QStringList ouvido;
    // Each event is noted with the moment it arrived. One heard before focusWindowChanged gets a
    // suffix, so the plain "lost" expected at the end also proves the timing.
    const auto ouve = [&](const char* nome) {
        ouvido << QString::fromLatin1(nome) + (ativacaoFeita ? "" : " during the activation");
    };
    QObject::connect(t, &ItemControl::LostFocus, &host, [&] { ouve("lost"); });
    QObject::connect(t, &ItemControl::GotFocus, &host, [&] { ouve("got"); });

    vizinho->answerBox()->setFocus();
    t->answerBox()->setFocus();
    // No event loop runs between the two moves and this check, so a delayed notice would be
    // missing from the list.
    EXPECT_EQ(ouvido.join(", ").toStdString(), "lost, got") << "a move inside the window is heard at once";

    ouvido.clear();
    QWidget caixa;
    caixa.resize(200, 100);
    caixa.show();
    // Lower the flag just before the activation; the signal connected above raises it again.
    ativacaoFeita = false;
    caixa.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));
    // The notice may come after the window is already active, so wait for it for up to two
    // seconds.
    ASSERT_TRUE(waitUntil([&] { return !ouvido.isEmpty(); }, 2000));
    EXPECT_EQ(ouvido.join(", ").toStdString(), "lost");
}
