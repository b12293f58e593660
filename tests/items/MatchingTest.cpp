// The matching pair: the target's numbering masks on a real lesson database, pairing clicks
// between sources and targets, marks with the student's answer row, hover, modes and looks.
#include "ItemFixture.h"

#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/MarkGlyph.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// Puts targets and sources on one fake host and drives them with mouse clicks, pointer moves and
// direct calls, then reads back colours, icons, positions and raised signals. The fixture joins
// three kinds of shared state: the host's arrays by name, through which items can reach each
// other; the lesson row whose mask turns an answer number into text; and the student's answer row
// that the wrong mark shows. SetUp must leave both recordsets on a row before an item is used.
// Tests that need real pointer moves call showHost first, and the member-order test needs none of
// this setup.
class MatchingFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first because it makes the temporary folder, the icon files and the
        // drive table that the databases and items below rely on.
        ItemFixture::SetUp();
        // The map holds the arrays' addresses, so elements loaded later are found through it too.
        // A target's hover and click act on other items, which needs both arrays registered here.
        host.arrays[QStringLiteral("OrdenacaoDestino")] = &od;
        host.arrays[QStringLiteral("OrdenacaoOrigem")] = &oo;

        // Two exercises of one block, each with its own mask, and the student's answer row.
        app.bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"), QString::fromLatin1(kLessonDatabasePasswordDefault));
        createLessonDatabase(*app.bd.dbLivro);
        // Exercise 1 gets the capital letter mask and exercise 2 the digit mask, so the same
        // number reads "B" in one and "2" in the other.
        for (int e : {1, 2})
            app.bd.dbLivro->Execute("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                    "CodExercicio, Mascara) VALUES (1, 1, 'PT', 1, 1, ?, ?)",
                                    {e, e == 1 ? "alfamaiusc" : "arabico"});
        AbreTabelasLivro(app);
        app.bd.dbAluno =
            db::Database::create(tmp.file("Aluno.mdb"), QString::fromLatin1(kStudentDatabasePasswordDefault));
        createStudentDatabase(*app.bd.dbAluno);
        // The single answer row belongs to exercise 1 and holds 'D', a letter the tests also keep
        // apart from the box's own text, to show where the wrong mark reads from.
        app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                "CodExercicio, CodResposta, ConteudoResposta1) VALUES (1, 1, 'PT', 1, 1, 1, 1, 'D')");
        AbreTabelasAluno(app);
        app.bd.rsRespostasAluno->MoveFirst();
        seekExercise(1);
    }

    // The host keeps the exercise row on the item's exercise.
    void seekExercise(int exercise)
    {
        // The key values follow the order of the columns in the INSERT above, and only the last
        // one varies. The index has to be chosen before Seek. A failed ASSERT leaves only this
        // helper, so the calling test goes on.
        auto& rs = *app.bd.rsExercicios;
        rs.setIndex("PrimaryKey");
        rs.Seek("=", {1, 1, "PT", 1, 1, exercise});
        ASSERT_FALSE(rs.NoMatch());
    }
    // Writes through SQL to exercise 1 whatever row is current, and leaves the recordset where it
    // is. A null QVariant stores NULL, which the mask cases use for an exercise with no mask.
    void setMask(const QVariant& mask)
    {
        app.bd.dbLivro->Execute("UPDATE Exercicios SET Mascara = ? WHERE CodExercicio = 1", {mask});
    }

    // Gives back a target ready for pairing: author mode is off, the icon folder is set before the
    // mode that needs its files, and the text is set before Move, so the height passed on is the
    // one the target has with its text. Rows are 700 twips apart, so target 2 sits at 1400.
    OrdenacaoDestino* loadTarget(int index)
    {
        OrdenacaoDestino* t = od.Load(index);
        t->setAuthorMode(false);
        t->setDiretorioIcones(Icons);
        t->setModoCorrecao("AC");
        t->setTexto(QStringLiteral("Target %1").arg(index));
        t->Move(0, 700 * index, 3000, t->Height());
        t->setModoOperacao(1);
        t->show();
        return t;
    }
    // Pointer moves reach only the widgets of a window on the screen.
    void showHost()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Makes the tag equal to the array index, so an answer of 2 means source 2 by either one.
    // Width and height are read after the text is set, and Move only changes the position.
    OrdenacaoOrigem* loadSource(int index)
    {
        OrdenacaoOrigem* s = oo.Load(index);
        s->setAuthorMode(false);
        s->setDiretorioIcones(Icons);
        s->setTexto(QStringLiteral("Source %1").arg(index));
        s->setTag(QString::number(index));
        s->Move(4000, 700 * index, s->Width(), s->Height());
        s->setModoOperacao(1);
        s->show();
        return s;
    }

    App app;
    // Members are destroyed in reverse order, so both arrays go before app and its recordsets, and
    // the host and temporary folder of the base class go last. Keep the arrays below app.
    ControlArray<OrdenacaoDestino> od{QStringLiteral("OrdenacaoDestino"), &host};
    ControlArray<OrdenacaoOrigem> oo{QStringLiteral("OrdenacaoOrigem"), &host};
};

} // namespace

// Works on the static meta-objects, so no control or database is made. Each entry is compared as a
// name and a kind number: "Font:v" becomes "Font:0", "Livre" becomes "Livre:1" and "Clear:op"
// becomes "Clear:4". A member that is added, moved or given another kind must change here too.
TEST(MatchingMembers, KeepTheirOrderAndKinds)
{
    // Texto stands twice in the target's list, since its read and write entries hold separate
    // places with other members between them; in the source's list it is one read-write entry.
    EXPECT_EQ(checkedMemberOrder(&OrdenacaoDestino::staticMetaObject, true),
              expectedMemberOrder("AuthorMode:v MenuVisible:v Font:v TagOpcaoCorreta:v AlinhaLacuna:op AlinhamentoLacuna "
                       "Livre FormataPlay:op Label3V:r hwnd:r ShowFont:op InvertLabelColor:op ResetColor:op "
                       "Texto:r CheckRight:op Clear:op CheckWrong:op CheckNull:op CheckExample:op Texto:w "
                       "InvertColor:op VerifySame:op RightAnsw BackColor ForeColor LabelColor:w Image ShowLimits "
                       "WriteOption:op Refresh:op Corrigido ArquivoAudio AudioHabilitado CodBloco CodExercicio "
                       "CodLicao CodQuestao CodResposta CodSecao DiretorioIcones IndiceScroll PlayOrder "
                       "ModoOperacao ResultadoCorrecao TipoSecao RefazResposta ModoCorrecao"));
    EXPECT_EQ(checkedMemberOrder(&OrdenacaoOrigem::staticMetaObject, true),
              expectedMemberOrder("CursorX:v CursorY:v MenuVisible:v AuthorMode:v Font:v RefazExercicio:w "
                       "RefazExercicio:r Clear:op FormataPlay:op CheckExample:op hwnd:r ShowFont:op Sun:op "
                       "InvertLabelColor:op ResetColor:op Texto InvertColor:op VerifySame:op Image BackColor:r "
                       "SelectItem:op BackColor:w ForeColor ShowLimits Corrigido ArquivoAudio AudioHabilitado "
                       "CodBloco CodExercicio CodLicao CodQuestao CodResposta CodSecao DiretorioIcones "
                       "IndiceScroll PlayOrder ModoOperacao ResultadoCorrecao TipoSecao"));
}

// Checks late-bound access: names match without regard to case, a write-only member can be set but
// not read, and error 438 answers a name or a kind of access that the control does not offer.
TEST_F(MatchingFixture, MembersByName)
{
    OrdenacaoDestino* t = loadTarget(1);
    OrdenacaoOrigem* s = loadSource(1);
    setMember(t, "RightAnsw", 2);
    EXPECT_EQ(getMember(t, "rightansw").toInt(), 2);
    // LabelColor is write-only and lands in ForeColor, so the value is checked there; reading it
    // by its own name gives 438.
    setMember(t, "LabelColor", 0x0000FF00u);
    EXPECT_EQ(t->ForeColor(), 0x0000FF00u);
    EXPECT_EQ(errorOf([&] { getMember(t, "LabelColor"); }), 438);
    EXPECT_EQ(errorOf([&] { getMember(t, "PontuacaoMaxima"); }), 438); // not a member of targets
    EXPECT_EQ(errorOf([&] { getMember(s, "Livre"); }), 438);
    EXPECT_EQ(errorOf([&] { callMember(s, "CheckRight"); }), 438);
    callMember(s, "Sun", {1, 2, 3, 4});
    setMember(s, "RefazExercicio", true);
    EXPECT_TRUE(getMember(s, "RefazExercicio").toBool());
    EXPECT_EQ(od[0]->Texto(), "OrdenacaoDestino"); // the saved defaults
    EXPECT_EQ(oo[0]->Texto(), "OrdenacaoOrigem");
}

TEST_F(MatchingFixture, AnswerBoxShowsTheNumberInTheExercisesMask)
{
    struct Case {
        QVariant mask;
        qint16 n;
        const char* shown;
        qint16 read;
    };
    // Letters run on by character code with no wrap: 27 is 64 + 27 = 91, which is "[", and it
    // reads back as 27. Zero empties the box. The match is case-sensitive, so "Arabico" counts as
    // unknown; an unknown mask leaves the box as it was and reads as 0.
    const Case cases[] = {
        {" ", 12, "12", 12},        {"arabico", 3, "3", 3},      {"alfamaiusc", 1, "A", 1},
        {"alfamaiusc", 27, "[", 27}, {"alfaminusc", 2, "b", 2},  {"alfaminusc", 0, "", 0},
        {"arabico", 0, "", 0},
        {"romano", 4, "x", 0},      {"assinalador", 4, "x", 0}, {"Arabico", 4, "x", 0},
        {QVariant(), 4, "x", 0}, // no mask at all is another mask
    };
    OrdenacaoDestino* t = loadTarget(1);
    QSignalSpy changes(t, &OrdenacaoDestino::Change);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toString().toStdString() + " " + std::to_string(c.n));
        setMask(c.mask);
        // The "x" tells a box left alone from one that was emptied. The spy is cleared afterwards
        // so that only the change made by setRightAnsw is counted.
        t->WriteOption("x");
        changes.clear();
        t->setRightAnsw(c.n);
        EXPECT_EQ(t->answerBox()->text(), QString(c.shown));
        EXPECT_EQ(t->RightAnsw(), c.read);
        EXPECT_EQ(t->answerColor(), itemcolor::Blue);
        EXPECT_EQ(changes.size(), QString(c.shown) == "x" ? 0 : 1);
    }
    // The mask is read from the current row each time: the second exercise counts in digits.
    setMask("alfamaiusc");
    t->setRightAnsw(3);
    // The box keeps only text, not the number, so the same text reads differently once the row
    // moves. Code that changes the exercise row must expect RightAnsw to change with it.
    seekExercise(2);
    EXPECT_EQ(t->RightAnsw(), 0);   // "C" read as digits
    t->setRightAnsw(3);
    EXPECT_EQ(t->answerBox()->text(), "3");
}

TEST_F(MatchingFixture, AnswerNeedsTheExerciseRow)
{
    OrdenacaoDestino* t = loadTarget(1);
    // A failed Seek leaves the recordset open with no current row, which gives 3021. Dropping the
    // recordset altogether gives 91 instead, so the two states can be told apart.
    app.bd.rsExercicios->Seek("=", {9, 9, "PT", 9, 9, 9}); // no current row
    EXPECT_EQ(errorOf([&] { t->RightAnsw(); }), 3021);
    app.bd.rsExercicios.reset();
    EXPECT_EQ(errorOf([&] { t->setRightAnsw(1); }), 91);
    // A hover that reads the answers of other targets does not let the failure out.
    showHost();
    // The hover reads the answers of the other targets, so a second one must exist for the error
    // to arise. The move signal must still be raised once.
    loadTarget(2);
    QSignalSpy moves(t, &OrdenacaoDestino::MouseMove);
    QTest::mouseMove(t, QPoint(3, 3));
    EXPECT_EQ(moves.size(), 1);
}

// Follows one pairing from start to end: a target raises Click only while some source is selected,
// the click handler sets the answer, and a later click on the same target first has an old pair to
// undo. The steps build on each other, so their order matters.
TEST_F(MatchingFixture, PairingClicks)
{
    OrdenacaoDestino* t1 = loadTarget(1);
    OrdenacaoDestino* t2 = loadTarget(2);
    OrdenacaoOrigem* s1 = loadSource(1);
    OrdenacaoOrigem* s2 = loadSource(2);
    QSignalSpy targetClicks(t1, &OrdenacaoDestino::Click);
    QSignalSpy sourceClicks(s2, &OrdenacaoOrigem::Click);
    QSignalSpy sourceDowns(s2, &OrdenacaoOrigem::MouseDown);

    // No source selected: the target raises nothing, though the page is given back.
    QTest::mouseClick(t1->itemLabel(), Qt::LeftButton);
    EXPECT_EQ(targetClicks.size(), 0);
    EXPECT_EQ(host.stops, 1);
    EXPECT_TRUE(host.navegacao);

    // A source in the playing look is not selected.
    s1->FormataPlay();
    QTest::mouseClick(t1->answerBox(), Qt::LeftButton);
    EXPECT_EQ(targetClicks.size(), 0);

    // The student selects source 2, then target 1.
    QTest::mouseClick(s2->itemLabel(), Qt::LeftButton);
    ASSERT_EQ(sourceClicks.size(), 1);
    EXPECT_EQ(sourceClicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(sourceDowns.size(), 0); // declared, never raised
    EXPECT_EQ(s2->itemForeColor(), itemcolor::Blue);
    EXPECT_EQ(s2->BackColor(), itemcolor::PaleCyan);
    EXPECT_EQ(s2->controlBackColor(), itemcolor::White);
    // This click goes to the control itself; the earlier ones went to its text and its answer box.
    // All of these are ways to hit the target, and Click carries the array index.
    QTest::mouseClick(t1, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(targetClicks.size(), 1);
    EXPECT_EQ(targetClicks.at(0).at(0).toInt(), 1);

    // The host pairs them; a later click on the target with source 1 selected releases source 2.
    t1->setRightAnsw(2);                                  // "B" in the first exercise's mask
    s2->SelectItem();
    EXPECT_EQ(s2->BackColor(), itemcolor::White);
    QTest::mouseClick(s1->itemLabel(), Qt::LeftButton);
    // The box still reads "B", that is 2, so this click puts source 2 back to its normal look.
    // Source 1 keeps its selected look, since setting the new answer is left to whoever handles
    // the click.
    QTest::mouseClick(t1->itemLabel(), Qt::LeftButton);
    EXPECT_EQ(targetClicks.size(), 2);
    EXPECT_EQ(s2->itemForeColor(), host.fore);            // released: normal look
    EXPECT_EQ(s1->BackColor(), itemcolor::PaleCyan);      // still selected

    // A corrected target raises nothing, but plays its sound in listen mode.
    t2->setArquivoAudio(Sound);
    t2->setAudioHabilitado(true);
    t2->setModoOperacao(0);
    // Set after the mode, because some mode changes clear the corrected state, as modes 2 and 3 do
    // in the mode table further down.
    t2->setCorrigido(true);
    QSignalSpy t2Clicks(t2, &OrdenacaoDestino::Click);
    QTest::mouseClick(t2->itemLabel(), Qt::LeftButton);
    EXPECT_EQ(t2Clicks.size(), 0);
    EXPECT_EQ(host.played, QStringList{Sound});

    // A corrected source ignores clicks.
    s2->CheckExample();
    QTest::mouseClick(s2->itemLabel(), Qt::LeftButton);
    EXPECT_EQ(sourceClicks.size(), 1);
    EXPECT_EQ(s2->itemForeColor(), itemcolor::Black);
}

TEST_F(MatchingFixture, TargetCorrectionResultAndMarks)
{
    struct Case {
        int value;
        int stored;
        const char* glyph; // nullptr: hidden
        const char* box;
        OleColor color;
    };
    // The answer is "B" and the right option "C". Result 0 keeps the answer and turns it green, 1
    // is taken without a mark, and 2 replaces the answer with the right option in red. The values
    // 3 and -1 are refused: the stored result stays 1, and the target is neither corrected nor
    // disabled.
    const Case cases[] = {
        {0, 0, "A", "B", itemcolor::Green}, {1, 1, nullptr, "B", itemcolor::Blue},
        {2, 2, "C", "C", itemcolor::Red},   {3, 1, nullptr, "B", itemcolor::Blue},
        {-1, 1, nullptr, "B", itemcolor::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OrdenacaoDestino* t = loadTarget(1);
        t->setTagOpcaoCorreta("C");
        // Storing 1 first makes a refused value visible, as the old 1 must survive. That call also
        // corrects and disables the target, so Clear and setEnabled bring it back before the case
        // runs.
        t->setResultadoCorrecao(1); // an earlier stored value
        t->Clear();
        t->setEnabled(true);
        t->setRightAnsw(2);
        t->setResultadoCorrecao(c.value);
        const bool taken = c.value >= 0 && c.value <= 2;
        EXPECT_EQ(t->ResultadoCorrecao(), c.stored);
        EXPECT_EQ(t->Label3V(), c.glyph != nullptr);
        if (c.glyph) {
            EXPECT_EQ(t->markLabel()->caption(), QString(c.glyph));
        }
        EXPECT_EQ(t->answerBox()->text(), QString(c.box));
        EXPECT_EQ(t->answerColor(), c.color);
        EXPECT_EQ(t->Corrigido(), taken);
        EXPECT_EQ(t->isEnabled(), !taken);
        od.Unload(1);
    }

    // The wrong mark shows the right option and the student's answer row; "0" stands for none.
    OrdenacaoDestino* t = loadTarget(1);
    t->setTagOpcaoCorreta("0");
    app.bd.dbAluno->Execute("UPDATE Respostas SET ConteudoResposta1 = '0'");
    // The box holds "A" while the student's row says otherwise, so the label for the wrong answer
    // is shown to come from the database and not from the box. Each CheckWrong picks up the latest
    // UPDATE without a new Seek.
    t->setRightAnsw(1);
    t->CheckWrong();
    EXPECT_EQ(t->answerBox()->text(), "");
    EXPECT_EQ(t->answerColor(), itemcolor::Red);
    EXPECT_EQ(t->wrongAnswerLabel()->text(), "");
    EXPECT_FALSE(t->wrongAnswerLabel()->isHidden());
    app.bd.dbAluno->Execute("UPDATE Respostas SET ConteudoResposta1 = NULL"); // no answer stored
    t->CheckWrong();
    EXPECT_EQ(t->wrongAnswerLabel()->text(), "");
    app.bd.dbAluno->Execute("UPDATE Respostas SET ConteudoResposta1 = 'D'");
    t->setTagOpcaoCorreta("C");
    t->CheckWrong();
    EXPECT_EQ(t->wrongAnswerLabel()->text(), "D");
    EXPECT_EQ(t->wrongAnswerColor(), itemcolor::Black);
    EXPECT_EQ(t->pointerIcon(), "");
    EXPECT_EQ(t->pointerIcon(t->itemLabel()), "");

    // The answer key of an item left unanswered, and the worked example.
    t->Clear();
    t->setRightAnsw(4);
    // The right option is "C" here, yet the box keeps "D": CheckNull colours what the box already
    // holds instead of filling in the tag. The mark counts as shown although its caption is empty.
    t->CheckNull();
    EXPECT_EQ(t->answerBox()->text(), "D");
    EXPECT_EQ(t->answerColor(), itemcolor::Green);
    EXPECT_TRUE(t->Label3V());
    EXPECT_EQ(t->markLabel()->caption(), "");
    t->CheckExample();
    EXPECT_EQ(t->answerColor(), itemcolor::Black);
    EXPECT_EQ(t->itemBackColor(), itemcolor::PaleCyan);
    EXPECT_EQ(t->controlBackColor(), itemcolor::PaleCyan);
    EXPECT_TRUE(t->Corrigido());
}

TEST_F(MatchingFixture, TargetMarkAndBoxFollowTheFontSize)
{
    struct Case {
        double size;
        int box;
        QPoint right; // the right mark's offset from the student's answer label
        QPoint wrong;
    };
    // The box sides match 285 twips at size 12, scaled and cut to a whole number: size 10 gives
    // 237.5, so 237, and size 18 gives 427.5, so 427. The mark offsets follow no such steady
    // scale, so each size needs its own pair.
    const Case cases[] = {{10, 237, {-60, -90}, {-60, -60}}, {11, 261, {-60, -90}, {-60, -60}},
                          {12, 285, {-60, -90}, {-30, -60}}, {16, 380, {0, -60}, {-30, -60}},
                          {18, 427, {-60, 0}, {-60, 0}}};
    OrdenacaoDestino* t = loadTarget(1);
    t->setTagOpcaoCorreta("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Changing the size on the font object is enough to lay the target out again; no refresh
        // is called before the positions are read.
        t->font()->setSize(c.size);
        EXPECT_EQ(t->answerBoxTwips().size(), QSize(c.box, c.box));
        EXPECT_EQ(t->wrongAnswerTwips().size(), QSize(c.box, c.box));
        EXPECT_EQ(t->frameTwips().size(), QSize(c.box + 180, c.box + 60));
        t->CheckRight();
        EXPECT_EQ(t->wrongAnswerTwips().top(), t->answerBoxTwips().top());
        EXPECT_EQ(t->markTwips().topLeft(), t->wrongAnswerTwips().topLeft() + c.right);
        t->CheckWrong();
        EXPECT_EQ(t->markTwips().topLeft(), t->wrongAnswerTwips().topLeft() + c.wrong);
    }
}

TEST_F(MatchingFixture, TargetHoverResetsTheOtherTargets)
{
    // A colour other than the host's default, set before the targets load, shows that a reset
    // takes the host's current text colour.
    host.fore = 0x00202020u;
    showHost();
    QList<OrdenacaoDestino*> targets;
    for (int i = 1; i <= 12; ++i) {
        targets << loadTarget(i);
        targets.last()->InvertColor();
    }
    QSignalSpy moves(targets[11], &OrdenacaoDestino::MouseMove);
    // List position 11 is array element 12. Moving over it must reset all eleven others, which
    // InvertColor has just given white text on blue.
    QTest::mouseMove(targets[11], QPoint(3, 3));
    EXPECT_EQ(moves.size(), 1);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(targets[i]->itemForeColor(), host.fore) << i + 1;
        EXPECT_EQ(targets[i]->controlBackColor(), itemcolor::White) << i + 1;
    }
    EXPECT_EQ(targets[11]->itemForeColor(), itemcolor::White); // not reset, not its own colour
    EXPECT_EQ(targets[11]->controlBackColor(), itemcolor::Blue);

    // A target in its normal look turns blue under the pointer; a paired one keeps its back.
    targets[0]->setBackColor(0x00EEEEEEu);
    // A non-zero answer is what makes a target count as paired. The hover then leaves its label
    // colours alone, where an unpaired target would return to the host's colour.
    targets[0]->setRightAnsw(2);
    targets[0]->InvertLabelColor();
    QTest::mouseMove(targets[1], QPoint(3, 3));
    EXPECT_EQ(targets[1]->itemForeColor(), itemcolor::Blue);    // under the pointer
    EXPECT_EQ(targets[0]->itemForeColor(), itemcolor::Blue);    // paired: its text keeps its colours
    EXPECT_EQ(targets[0]->itemBackColor(), itemcolor::PaleCyan);
    EXPECT_EQ(targets[0]->controlBackColor(), 0x00EEEEEEu);
    QTest::mouseMove(targets[0], QPoint(3, 3));
    EXPECT_EQ(targets[1]->itemForeColor(), host.fore);

    // Off the exercise screen, and on a corrected target, nothing is reset.
    targets[2]->InvertColor();
    host.screen = "FrmSSB";
    QTest::mouseMove(targets[3], QPoint(4, 4));
    EXPECT_EQ(targets[2]->controlBackColor(), itemcolor::Blue);
    host.screen = "FrmExercicios";
    targets[3]->setCorrigido(true);
    // A new point inside the same target keeps this a real move, so the unchanged colour comes
    // from the corrected state and not from a missing event.
    QTest::mouseMove(targets[3], QPoint(5, 5));
    EXPECT_EQ(targets[2]->controlBackColor(), itemcolor::Blue);
}

TEST_F(MatchingFixture, TargetBoxSideModesAndClear)
{
    OrdenacaoDestino* t = loadTarget(1);
    t->setWidth(4000);
    t->AlinhaLacuna(1);
    EXPECT_EQ(t->itemTwips().left(), 15);
    // With the box on the right, positions are measured from the control's right edge: 4000 - 285
    // - 510 = 3205 for the box. 285 is the box side at size 12, and 465 below is the frame's
    // width, 285 + 180.
    EXPECT_EQ(t->answerBoxTwips().left(), 4000 - 285 - 510);
    EXPECT_EQ(t->frameTwips().left(), 4000 - 465 - 420);
    EXPECT_EQ(t->wrongAnswerTwips().left(), 4000 - 285 - 90);
    EXPECT_EQ(t->markTwips().left(), t->answerBoxTwips().left() + 285 + 45);
    t->setTexto("A longer target text");
    // A new text sizes the control again while the box is on the right: the frame moves with the
    // text, and the width ends 500 twips past the frame's right edge.
    EXPECT_EQ(t->Width(), t->frameTwips().left() + 465 + 500);
    t->AlinhaLacuna(0);
    EXPECT_EQ(t->itemTwips().left(), 1020);
    EXPECT_EQ(t->answerBoxTwips().left(), 510);
    EXPECT_EQ(t->markTwips().left(), 1845);

    struct Case {
        int mode;
        bool audio;
        bool corrected;
        const char* textIcon;
        const char* boxIcon;
        bool enabled;
        bool correctedAfter;
    };
    const Case cases[] = {
        {0, true, false, "som.ico", "som.ico", true, false}, {0, false, false, "", "", true, false},
        {1, false, false, "click.ico", "click.ico", true, false}, {1, false, true, "", "", true, true},
        {2, false, true, "write.cur", "", true, false}, {3, true, true, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Mode 1 gives each case the same start. Audio and the corrected state are set before the
        // mode under test, because that call picks the icons from them. Afterwards mode 1 has kept
        // the corrected state, while modes 2 and 3 have cleared it.
        t->setModoOperacao(1);
        t->setArquivoAudio(Sound);
        t->setAudioHabilitado(c.audio);
        t->setCorrigido(c.corrected);
        t->setModoOperacao(c.mode);
        EXPECT_EQ(t->pointerIcon(t->itemLabel()), QString(c.textIcon));
        EXPECT_EQ(t->pointerIcon(t->answerBox()), QString(c.boxIcon));
        EXPECT_EQ(t->pointerIcon(), QString(c.textIcon));
        EXPECT_EQ(t->isEnabled(), c.enabled);
        EXPECT_EQ(t->Corrigido(), c.correctedAfter);
    }
    EXPECT_EQ(t->itemForeColor(), itemcolor::Blue); // write mode left the text blue

    t->setModoOperacao(1);
    t->setRightAnsw(3);
    t->setTagOpcaoCorreta("A");
    t->CheckWrong();
    // The spy is made after CheckWrong, so the one change counted is Clear emptying the box. Clear
    // also removes the mark, the wrong answer's text, the corrected state and the blue left by
    // write mode.
    QSignalSpy changes(t, &OrdenacaoDestino::Change);
    t->Clear();
    EXPECT_EQ(t->answerBox()->text(), "");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(t->answerColor(), itemcolor::Blue);
    EXPECT_FALSE(t->Label3V());
    EXPECT_EQ(t->wrongAnswerLabel()->text(), "");
    EXPECT_FALSE(t->Corrigido());
    EXPECT_EQ(t->itemForeColor(), host.fore);
}

TEST_F(MatchingFixture, SourceLooksModesAndResult)
{
    OrdenacaoOrigem* s = loadSource(1);
    s->setBackColor(0x00F0F0F0u);
    struct Look {
        void (OrdenacaoOrigem::*op)();
        OleColor fore, back, control;
    };
    // BackColor reads the colour shown now, not the one last set: it gives pale cyan after
    // InvertColor, yet the 0x00F0F0F0 set above is kept and returns with ResetColor. That row is
    // last so that it has changed looks to undo.
    const Look looks[] = {
        {&OrdenacaoOrigem::InvertLabelColor, itemcolor::Blue, itemcolor::PaleCyan, 0x00F0F0F0u},
        {&OrdenacaoOrigem::InvertColor, itemcolor::Blue, itemcolor::PaleCyan, itemcolor::PaleCyan},
        {&OrdenacaoOrigem::SelectItem, itemcolor::Blue, itemcolor::White, itemcolor::White},
        {&OrdenacaoOrigem::FormataPlay, itemcolor::Black, itemcolor::PaleCyan, itemcolor::PaleCyan},
        {&OrdenacaoOrigem::ResetColor, host.fore, 0x00F0F0F0u, 0x00F0F0F0u},
    };
    for (const Look& l : looks) {
        (s->*l.op)();
        EXPECT_EQ(s->itemForeColor(), l.fore);
        EXPECT_EQ(s->BackColor(), l.back);
        EXPECT_EQ(s->controlBackColor(), l.control);
    }
    s->InvertColor();
    host.screen = "FrmMenu";                   // another screen: ResetColor changes nothing
    s->ResetColor();
    EXPECT_EQ(s->BackColor(), itemcolor::PaleCyan);
    host.screen = "FrmExercicios";

    // The result is only kept, and shows nothing.
    s->setResultadoCorrecao(2);
    EXPECT_EQ(s->ResultadoCorrecao(), 2);
    // No range is checked here: -1 is stored, where a target refuses it and keeps its earlier
    // result.
    s->setResultadoCorrecao(-1);
    EXPECT_EQ(s->ResultadoCorrecao(), -1);

    struct Mode {
        int mode;
        bool audio;
        bool corrected;
        int result;
        const char* icon;
        bool enabled;
    };
    // In mode 1 a corrected source shows the erase pointer only with result 2; with result 0 it
    // has no icon. The result must therefore be set before the mode, as the loop does. Mode 3
    // disables the source.
    const Mode modes[] = {
        {0, true, false, 0, "som.ico", true},   {0, false, false, 0, "", true},
        {1, false, false, 0, "click.ico", true}, {1, false, true, 2, "erase.ico", true},
        {1, false, true, 0, "", true},           {3, false, true, 0, "", false},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        s->setAudioHabilitado(m.audio);
        s->setCorrigido(m.corrected);
        s->setResultadoCorrecao(m.result);
        s->setModoOperacao(m.mode);
        EXPECT_EQ(s->pointerIcon(s->itemLabel()), QString(m.icon));
        EXPECT_EQ(s->pointerIcon(s->pictureBox()), QString(m.icon));
        EXPECT_EQ(s->pointerIcon(), QString(m.icon));
        EXPECT_EQ(s->isEnabled(), m.enabled);
    }
    EXPECT_FALSE(s->Corrigido());               // locked mode clears it

    // Once corrected, the pointer over the text is the plain arrow; Clear gives the icon back.
    showHost();
    // Lifts the lock left by the last case and sets the click pointer again, which is the icon
    // Clear has to bring back below.
    s->setModoOperacao(1);
    s->CheckExample();
    QTest::mouseMove(s->itemLabel(), QPoint(2, 2));
    EXPECT_EQ(s->pointerIcon(), "");
    s->Clear();
    EXPECT_FALSE(s->Corrigido());
    EXPECT_EQ(s->pointerIcon(), "click.ico");
    // Clear restores the icon of the control alone; the text label keeps the plain arrow it got
    // from the hover.
    EXPECT_EQ(s->pointerIcon(s->itemLabel()), "");

    // Without a picture the source is as big as its text needs.
    EXPECT_EQ(s->Width(), s->itemTwips().left() + s->itemTwips().width() + 30);
    EXPECT_EQ(s->Height(), s->itemTwips().top() + s->itemTwips().height() + 30);
}
