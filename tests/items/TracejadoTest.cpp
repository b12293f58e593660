// The gap text: bracket syntax, versions and layout, typing between gaps, modes, the first-gap
// mark, focus across items, the click sound and the show-answer mode.
#include "ItemFixture.h"

#include "base/Error.h"
#include "core/PlainBox.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/Tracejado.h"
#include "items/TracejadoHost.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// The player as far as the gap text asks of it.
class GapPlayer : public QWidget, public TracejadoHost, public FakeSom {
public:
    using QWidget::QWidget;
    QString name = QStringLiteral("maria da silva");
    int recorded = 0;
    bool corrigindo = false, navegando = false, loadTela = false, focoExterno = false, enabled = true;
    int parked = 0, focusObj = 0;

    QString studentName() const override { return name; }
    int recordedOptionNumber() const override { return recorded; }
    bool blnCorrigindo() const override { return corrigindo; }
    bool blnNavegando() const override { return navegando; }
    bool blnLoadTela() const override { return loadTela; }
    bool blnFocoExterno() const override { return focoExterno; }
    void setFocoExterno(bool on) override { focoExterno = on; }
    SomItens& somItens() override { return *this; }
    bool playerEnabled() const override { return enabled; }
    void focusPlayerCommand1() override { ++parked; }
    void SetFocusObj() override { ++focusObj; }
};

class GapFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        host.arrays["Tracejado"] = &tr;
        player.resize(900, 700);
        setPlainBoxHandler([this](const QString& text, const QString&) { boxes << text; });
    }
    void TearDown() override { setPlainBoxHandler({}); }

    Tracejado* load(int index, const QStringList& versions)
    {
        Tracejado* t = tr.Load(index);
        t->setAuthorMode(false);
        t->setDiretorioIcones(Icons);
        for (int i = 0; i < versions.size(); ++i)
            t->setVersion(i + 1, versions[i]);
        t->Move(0, 1500 * (index - 1));
        t->show();
        return t;
    }

    void activate()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        QApplication::setActiveWindow(&host);
    }

    // A key as the keyboard gives it: pressed in the focused widget, released in the one that
    // has the focus then, with what it posted handled in between.
    static void key(int qtKey, const QString& text = {})
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QCoreApplication::processEvents();
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static void type(const QString& text)
    {
        for (QChar ch : text)
            key(ch.toUpper().unicode(), QString(ch));
    }

    QStringList boxes;
    GapPlayer player{&host};
    ControlArray<Tracejado> tr{QStringLiteral("Tracejado"), &player};
};

int right(const QRect& r)
{
    return r.left() + r.width();
}

} // namespace

TEST(GapText, SegmentsOfTheBracketSyntax)
{
    using gaptext::Segment;
    struct Case {
        QString text;
        QString segments;   // R run, G gap, B break with its extra count; texts in parentheses
        gaptext::Parsed::Error error;
    };
    const Case cases[] = {
        {"I [am] a student.", "R(I )G(am)R( a student.)", gaptext::Parsed::None},
        {"[a][b]", "G(a)G(b)", gaptext::Parsed::None},
        {"[a]]b", "G(a)R(b)", gaptext::Parsed::None},          // "]" right after a gap is skipped
        {"x]y", "R(x]y)", gaptext::Parsed::None},              // elsewhere it is text
        {"[a\nb", "G(a)B0R(b)", gaptext::Parsed::None},        // a line feed ends a gap
        {"a\n\n\nb", "R(a)B2R(b)", gaptext::Parsed::None},     // one break, two more swallowed
        {"[x]\n]y", "G(x)B0R(y)", gaptext::Parsed::None},      // "]" after a break is skipped
        {"Hello [world", "R(Hello )", gaptext::Parsed::Unclosed},
        {"[a [b] c", "", gaptext::Parsed::Unclosed},
        {"abc\n]def", "R(abc)B0", gaptext::Parsed::Misplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const gaptext::Parsed p = gaptext::parse(gaptext::prepare(c.text));
        QString got;
        for (const Segment& s : p.segments)
            got += s.kind == Segment::Break ? QStringLiteral("B%1").arg(s.extra)
                                            : QString(s.kind == Segment::Gap ? "G(" : "R(") + s.text + ")";
        EXPECT_EQ(got, c.segments);
        EXPECT_EQ(p.error, c.error);
    }
    // CR is a blank and trailing blanks go before the walk.
    EXPECT_EQ(gaptext::prepare("a\r\nb  "), QString("a \nb"));
    // Fifty numbered segments are the most a version holds.
    EXPECT_EQ(gaptext::parse(QString("[a]").repeated(50)).error, gaptext::Parsed::None);
    EXPECT_EQ(gaptext::parse(QString("[a]").repeated(51)).error, gaptext::Parsed::Misplaced);
    EXPECT_EQ(gaptext::stripBrackets("I [am] [x]]"), QString("I am x"));
    EXPECT_EQ(gaptext::putName("Dear <    nome    >,", "mARIA da silva"), QString("Dear Maria Da Silva,"));
}

TEST_F(GapFixture, LayoutPlacesRunsGapsAndLines)
{
    Tracejado* t = load(1, {"I [am] a student."});
    ASSERT_EQ(t->segmentNumbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(t->gapNumbers(), QList<int>{2});
    EXPECT_EQ(t->label(1)->text(), QString("I "));
    EXPECT_TRUE(t->label(2)->isHidden());
    EXPECT_EQ(t->label(3)->text(), QString(" a student."));
    EXPECT_EQ(t->labelTwips(1).left(), 15);
    // The gap starts where the run ends and is as wide as two "W"; the next run starts at its edge.
    const QRect box = t->boxTwips(2);
    EXPECT_EQ(box.left(), right(t->labelTwips(1)));
    EXPECT_EQ(box.width(), t->LarguraLacuna("am"));
    EXPECT_EQ(box.width(), t->LarguraLacuna("WW"));
    EXPECT_GT(box.width(), 0);
    EXPECT_EQ(t->box(2)->maxLength(), 2);
    EXPECT_EQ(t->labelTwips(3).left(), right(box));
    // The line runs under the box (12 points bold: 30 below, two pixels wide).
    const Tracejado::Line line = t->line(2);
    EXPECT_EQ(line.x1, box.left());
    EXPECT_EQ(line.x2, right(box));
    EXPECT_EQ(line.y, box.top() + box.height() + 30);
    EXPECT_EQ(line.width, 2);
    // The control takes the size of its contents.
    EXPECT_EQ(t->Width(), right(t->labelTwips(3)) + 15);
    EXPECT_EQ(t->Height(), line.y + 40);
    EXPECT_EQ(t->resposta(1, 1), QString("am"));
    EXPECT_TRUE(t->ehLacuna(1, 2));
    EXPECT_FALSE(t->ehLacuna(1, 1));

    // Back to back, the second box stands 100 twips right of the first.
    t->setTexto("[a][bc] end");
    EXPECT_EQ(t->boxTwips(2).left(), right(t->boxTwips(1)) + 100);
    EXPECT_EQ(t->labelTwips(3).left(), right(t->boxTwips(2)));
}

TEST_F(GapFixture, VersionsShareTheWidestGap)
{
    Tracejado* t = load(1, {"I [am] here.", "I [was] here."});
    EXPECT_EQ(t->boxTwips(2).width(), t->LarguraLacuna("WWW"));
    EXPECT_EQ(t->box(2)->maxLength(), 3);
    EXPECT_EQ(t->label(2)->text(), QString("was"));
    EXPECT_EQ(t->intTextoMaior(), 2);

    // " " and "" are stored and change nothing on screen.
    const QRect before = t->boxTwips(2);
    t->setVersion(3, " ");
    t->setTexto("");
    EXPECT_EQ(t->Texto(), QString());
    EXPECT_EQ(t->boxTwips(2), before);

    // The longest version is the one laid out.
    Tracejado* u = load(2, {"A [b].", "A [b] and [c]."});
    EXPECT_EQ(u->gapNumbers(), (QList<int>{2, 4}));
    EXPECT_EQ(u->label(3)->text(), QString(" and "));
}

TEST_F(GapFixture, BracketErrorsShowTheTextPlain)
{
    Tracejado* t = load(1, {"Hello [world"});
    EXPECT_EQ(boxes, QStringList{"Voce esqueceu de fechar o colchete, verifique sua expressao."});
    EXPECT_EQ(t->Texto(), QString("Hello world"));
    EXPECT_TRUE(t->gapNumbers().isEmpty());
    ASSERT_EQ(t->segmentNumbers(), QList<int>{1});
    EXPECT_EQ(t->label(1)->text(), QString("Hello world"));

    boxes.clear();
    t->setTexto("abc\n]def [x]");
    EXPECT_EQ(boxes, (QStringList{"FillDivText Invalid procedure call or argument",
                                  "Erro no posicionamento dos colchetes. Verifique."}));
    EXPECT_EQ(t->Texto(), QString("abc\ndef x"));
    EXPECT_TRUE(t->gapNumbers().isEmpty());
}

TEST_F(GapFixture, LineBreaksStartLowerLines)
{
    Tracejado* t = load(1, {"One [a]\n\nTwo"});
    ASSERT_EQ(t->segmentNumbers(), (QList<int>{1, 2, 3}));
    // Two line feeds advance one line: below the last label, 65 twips apart at 12 points.
    const QRect gapLabel = t->labelTwips(2);
    EXPECT_EQ(t->labelTwips(3).top(), gapLabel.top() + gapLabel.height() + 65);
    EXPECT_EQ(t->labelTwips(3).left(), 15);
    EXPECT_EQ(t->label(2)->text(), QString("a "));     // a space for the swallowed line feed
    // The last box is not on the last line: the height follows the last label.
    EXPECT_EQ(t->Height(), t->labelTwips(3).top() + t->labelTwips(3).height() + 55);
    EXPECT_EQ(t->intTopo(), t->labelTwips(3).top());

    t->font()->setSize(10);
    t->setTexto("One [a]\nTwo");
    EXPECT_EQ(t->labelTwips(3).top(), t->labelTwips(2).top() + t->labelTwips(2).height() + 105);
    EXPECT_EQ(t->line(2).width, 1);
    EXPECT_EQ(t->line(2).y, t->boxTwips(2).top() + t->boxTwips(2).height() + 10);
}

TEST_F(GapFixture, NameMarkerGapExpectsTheStudentsName)
{
    Tracejado* t = load(1, {"Write: [Dear <    nome    >,] ok"});
    EXPECT_TRUE(t->nameFlag());
    EXPECT_EQ(t->resposta(1, 1), QString("Dear Maria Da Silva,"));
    // Outside the show-answer mode the raw gap text sizes the box.
    EXPECT_EQ(t->label(2)->text(), QString("Dear <    nome    >,"));
    EXPECT_EQ(t->box(2)->maxLength(), 20);
    t->WriteOption();
    EXPECT_EQ(t->box(2)->text(), QString("Dear Maria Da Silva,"));
}

TEST_F(GapFixture, MembersByNameInTheirOrder)
{
    const QString order =
        "AuthorMode MenuVisible RightAnsw NameFlag StatusCheck Message Focos intObjFoco intPosFoco ModoCorrecao "
        "PosicionaFoco RetiraLayerVerde RightAnswOld Refresh TypeKey hwnd ShowFont Texto Locked Enabled ForeColor "
        "BackColor Font ShowLimits Texto02 Texto03 Texto04 Texto05 Livre Texto06 Texto07 Texto08 Texto09 Texto10 "
        "CheckMultipla WriteOption StripBrackets Alignment ClearAnswer GetEmptyBoxes PreencheAleatorio Preenchido "
        "SetFocos GetRightAnsw RightAnswWOTralha WriteOptionW CopiaResposta UnSet TrataAcertoTotal "
        "TrataAcertoParcial TrataErroTotal TrataSelecaoLacuna Corrigido RefazResposta ArquivoAudio "
        "AudioHabilitado CodBloco CodExercicio CodLicao CodQuestao CodResposta CodSecao TipoSecao DiretorioIcones "
        "IndiceScroll PlayOrder ModoOperacao ResultadoCorrecao PontuacaoMaxima ChanceCorrecao QtdChances "
        "Overwrite Corrigindo";
    const QMetaObject* meta = &Tracejado::staticMetaObject;
    const QStringList names = checkedMemberOrder(meta);
    EXPECT_EQ(names, order.split(' '));

    Tracejado* t = load(1, {"I [am] here."});
    EXPECT_EQ(callMember(t, "StripBrackets", {"I [am]"}).toString(), QString("I am"));
    setMember(t, "QtdChances", 3);
    EXPECT_EQ(getMember(t, "ChanceCorrecao").toInt(), 3);   // one value under two names
    setMember(t, "ResultadoCorrecao", 7);                   // stored only, whatever the value
    EXPECT_EQ(getMember(t, "ResultadoCorrecao").toInt(), 7);
    setMember(t, "Alignment", 1);
    EXPECT_EQ(getMember(t, "Alignment").toInt(), 0);        // read as the rich-text code
    setMember(t, "Alignment", 5);
    EXPECT_EQ(getMember(t, "Alignment").toInt(), 2);
    EXPECT_EQ(getMember(t, "GetEmptyBoxes").toBool(), true);
    try {
        callMember(t, "Clear");
        ADD_FAILURE() << "Clear is not a member of the gap text";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 438);
    }
    // With a gap left empty the check does nothing (before the copy).
    setMember(t, "QtdChances", 1);
    callMember(t, "CheckMultipla");
    EXPECT_FALSE(t->Corrigido());
    EXPECT_EQ(t->ChanceCorrecao(), 1);
    callMember(t, "WriteOption", {true});
    EXPECT_TRUE(t->mostraGabarito());
    EXPECT_EQ(t->box(2)->textColor(), itemcolor::Orange);
}

TEST_F(GapFixture, QueriesAndClearing)
{
    Tracejado* t = load(1, {"[ab] x [cd]"});
    t->setModoOperacao(2);
    EXPECT_TRUE(t->GetEmptyBoxes());
    EXPECT_FALSE(t->Preenchido());
    t->box(1)->setText("a ");
    EXPECT_TRUE(t->Preenchido());
    EXPECT_TRUE(t->GetEmptyBoxes());
    EXPECT_EQ(t->GetRightAnsw(), QString("[a ][]"));
    t->RightAnswWOTralha();
    EXPECT_EQ(t->strTemp(), QString("[a][]"));
    EXPECT_EQ(t->rightAnsw(), QString("[a] x []"));
    t->PreencheAleatorio();
    EXPECT_FALSE(t->GetEmptyBoxes());
    EXPECT_EQ(t->GetRightAnsw(), QString("[.][.]"));
    t->box(3)->setLocked(true);
    t->ClearAnswer();
    EXPECT_EQ(t->box(1)->text(), QString());
    EXPECT_EQ(t->box(3)->text(), QString("."));         // a locked box keeps its text
    EXPECT_EQ(t->box(1)->textColor(), itemcolor::Blue);
    EXPECT_TRUE(t->Locked());                           // the last box's state
    t->setLocked(false);
    EXPECT_FALSE(t->Locked());
}

TEST_F(GapFixture, ModesSetPointersLocksAndColours)
{
    Tracejado* t = load(1, {"Say [hi] now [x] end"});
    t->setModoOperacao(0);
    EXPECT_EQ(t->pointerIcon(t->box(2)), QString());
    EXPECT_EQ(t->pointerIcon(t->label(1)), QString());
    t->setArquivoAudio(Sound);
    t->setAudioHabilitado(true);
    t->setModoOperacao(0);
    EXPECT_EQ(t->pointerIcon(t->box(2)), itemicon::Sound);
    EXPECT_EQ(t->pointerIcon(t->label(1)), itemicon::Sound);
    EXPECT_EQ(t->pointerIcon(t), itemicon::Sound);
    t->setModoOperacao(1);
    EXPECT_EQ(t->pointerIcon(t->box(4)), itemicon::Click);
    t->setCorrigido(true);
    t->setModoOperacao(1);
    EXPECT_EQ(t->pointerIcon(t->box(4)), QString());
    EXPECT_TRUE(t->focusParking()->isEnabled());

    t->box(2)->setLocked(true);
    t->setModoOperacao(2);
    EXPECT_FALSE(t->Corrigido());
    EXPECT_FALSE(t->box(2)->locked());
    EXPECT_EQ(t->pointerIcon(t->box(2)), itemicon::Write);
    EXPECT_EQ(t->pointerIcon(t->label(1)), QString());
    EXPECT_TRUE(t->Enabled());
    EXPECT_TRUE(t->isEnabled());
    EXPECT_FALSE(t->focusParking()->isEnabled());
    t->box(2)->setText("hi");
    EXPECT_EQ(t->box(2)->textColor(), itemcolor::Blue);

    t->setModoOperacao(3);
    EXPECT_FALSE(t->isEnabled());
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(t->pointerIcon(t->box(2)), QString());
    EXPECT_EQ(t->pointerIcon(t), QString());
}

TEST_F(GapFixture, TypingRunsFromGapToGap)
{
    activate();
    Tracejado* t = load(1, {"[ab] and [cde]"});
    t->setModoOperacao(2);
    QSignalSpy changes(t, &Tracejado::Change);
    GapBox* first = t->box(1);
    GapBox* second = t->box(3);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // The empty first gap shows where to start.
    EXPECT_EQ(first->back(), itemcolor::LightGreen);

    key(Qt::Key_Space, " ");                 // a space into an empty gap is ignored
    EXPECT_EQ(first->text(), QString());
    type("a");
    EXPECT_EQ(first->back(), itemcolor::White);
    type("bc");                              // the gap is full: "c" goes on into the next one
    EXPECT_EQ(first->text(), QString("ab"));
    EXPECT_EQ(second->text(), QString("c"));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->textColor(), itemcolor::Blue);
    EXPECT_EQ(t->rightAnsw(), QString("[ab] and [c]"));
    EXPECT_GE(changes.size(), 3);

    // In a full box with the caret inside, a typed letter is carried on to the next box.
    second->setText(QString());
    first->setFocus();
    first->setCaret(1);
    type("x");
    EXPECT_EQ(first->text(), QString("ab"));
    EXPECT_EQ(second->text(), QString("x"));
    EXPECT_TRUE(second->hasFocus());

    // A gap emptied by Backspace hands over to the end of the previous one; the first one stays.
    key(Qt::Key_Backspace);
    EXPECT_EQ(second->text(), QString());
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->caret(), 2);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(first->text(), QString());
    key(Qt::Key_Backspace);
    EXPECT_TRUE(first->hasFocus());

    // Tab in the last gap takes the focus off the item.
    second->setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(t->focusParking()->hasFocus());
    EXPECT_EQ(second->text(), QString());
}

TEST_F(GapFixture, OverwriteReplacesCharacterByCharacter)
{
    activate();
    Tracejado* t = load(1, {"[abcd] [ef]"});
    t->setModoOperacao(2);
    t->setOverwrite(true);
    GapBox* first = t->box(1);
    first->setText("wxyz");
    first->setFocus();
    first->setCaret(0);
    type("ab");
    EXPECT_EQ(first->text(), QString("abyz"));
    type("cd");
    EXPECT_EQ(first->text(), QString("abcd"));
    EXPECT_TRUE(t->box(3)->hasFocus());      // the last character filled the gap
}

TEST_F(GapFixture, KeyDownReachesThePlayerAndEnterIsRefused)
{
    activate();
    Tracejado* t = load(1, {"[abc]"});
    t->setModoOperacao(2);
    QList<short> codes;
    QObject::connect(t, &Tracejado::KeyDown, t, [&](int index, short& code, short&) {
        EXPECT_EQ(index, 1);
        codes << code;
    });
    t->box(1)->setFocus();
    type("aq");
    key(Qt::Key_Return, "\r");
    key(Qt::Key_F11);
    EXPECT_EQ(codes, (QList<short>{'A', 'Q', 13}));
    EXPECT_EQ(t->box(1)->text(), QString("aq"));
    EXPECT_EQ(host.pending, 3);              // a put-off toolbar click is replayed on each key but F11
}

TEST_F(GapFixture, FocusSkipsCorrectedItemsAndLeavesItsPlace)
{
    activate();
    Tracejado* a = load(1, {"[one] x"});
    Tracejado* b = load(2, {"[two] y"});
    a->setModoOperacao(2);
    b->setModoOperacao(2);
    a->setCorrigido(true);
    a->box(1)->setFocus();
    EXPECT_TRUE(b->box(1)->hasFocus());
    EXPECT_EQ(b->box(1)->back(), itemcolor::LightGreen);

    // Leaving a box keeps its place; PosicionaFoco brings the caret back there.
    b->box(1)->setText("tw");
    b->box(1)->setFocus();
    b->box(1)->setCaret(1);
    a->focusParking()->setEnabled(true);
    a->focusParking()->setFocus();
    EXPECT_EQ(b->property("intObjFoco").toInt(), 1);
    EXPECT_EQ(b->property("intPosFoco").toInt(), 1);
    b->box(1)->setCaret(2);
    b->PosicionaFoco(1, 1);
    EXPECT_TRUE(b->box(1)->hasFocus());
    EXPECT_EQ(b->box(1)->caret(), 1);

    // A corrected item asks for no focus; Focos skips one request.
    b->setProperty("Focos", true);
    a->focusParking()->setFocus();
    b->SetFocos();
    EXPECT_FALSE(b->box(1)->hasFocus());
    EXPECT_FALSE(b->property("Focos").toBool());
    b->SetFocos();
    EXPECT_TRUE(b->box(1)->hasFocus());
}

// A box takes the focus while a click waits (Menu, whose answers shown rebuild the line's boxes):
// the box's arrival marks the first gap but runs no event loop while Qt is still giving it the
// focus, or the click would delete the box under Qt.
TEST_F(GapFixture, AFocusArrivalTakesNoWaitingEventWhileQtGivesTheFocus)
{
    activate();
    Tracejado* t = load(1, {"[one] x"});
    t->setModoOperacao(2);
    bool tomado = false;
    QMetaObject::invokeMethod(&host, [&] { tomado = true; }, Qt::QueuedConnection);
    t->box(1)->setFocus();
    ASSERT_TRUE(t->box(1)->hasFocus());
    EXPECT_EQ(t->box(1)->back(), itemcolor::LightGreen);
    EXPECT_FALSE(tomado) << "an event waiting was handled while the box took the focus";
    QCoreApplication::processEvents();
    EXPECT_TRUE(tomado);
}

TEST_F(GapFixture, ClickPlaysTheSoundInListenModeOnly)
{
    Tracejado* t = load(1, {"Hear [this] now"});
    QSignalSpy clicks(t, &Tracejado::Click);
    t->setModoOperacao(0);
    QTest::mouseClick(t->label(1), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(host.played.isEmpty());      // no sound: nothing plays
    EXPECT_EQ(host.stops, 1);
    EXPECT_FALSE(host.navegacao);

    t->setArquivoAudio(Sound);
    t->setAudioHabilitado(true);
    t->setModoOperacao(0);
    QTest::mouseClick(t->label(3), Qt::LeftButton);
    QTRY_COMPARE(host.played, QStringList{Sound});
    EXPECT_EQ(player.focusObj, 1);
    t->setModoOperacao(2);
    QTest::mouseClick(t->label(3), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(host.played.size(), 1);
    EXPECT_EQ(clicks.size(), 3);
}

TEST_F(GapFixture, ShowAnswerModeShowsTheRecordedVersion)
{
    struct Case {
        int recorded;
        bool red;
        bool partial;
        QString expected;
        OleColor color;
    };
    const Case cases[] = {
        {0, false, false, "am", itemcolor::Green},
        {2, false, true, "was", itemcolor::Orange},
        {2, true, false, "was", itemcolor::Red},
        {9, false, false, "am", itemcolor::Green},   // a recorded version that is not there
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        player.recorded = c.recorded;
        Tracejado* t = load(++index, {"I [am] here.", "I [was] here."});
        t->setModoOperacao(2);
        if (c.red)
            t->WriteOptionW();
        else if (c.partial)
            t->WriteOption(QStringLiteral("True"));
        else
            t->WriteOption();
        GapBox* box = t->box(2);
        ASSERT_NE(box, nullptr) << t->Texto().toStdString() << " " << t->segmentNumbers().size();
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(box->textColor(), c.color);
        EXPECT_TRUE(box->locked());
        EXPECT_TRUE(t->Corrigido());
        EXPECT_EQ(t->boxTwips(2).width(), t->LarguraLacuna("WWW"));
        // Once shown, the answers stay as they are.
        t->WriteOptionW();
        EXPECT_EQ(box->textColor(), c.color);
        EXPECT_EQ(t->box(2), box);
    }
}
