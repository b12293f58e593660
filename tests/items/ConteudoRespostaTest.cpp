// The free answer box: members, modes, clearing, overwrite typing, colours, Change, focus, clicks.
#include "ItemFixture.h"
#include "core/PosicaoAlunoFixa.h"

#include "items/ConteudoResposta.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace pel;
using namespace pel::test;

namespace {

// The exercise player as the answer box and the text block see it.
class PlayerHost : public FakeHost, public TextItemHost {
public:
    QStringList calls;
    bool button20 = true;
    bool navegacaoAtPlay = true;
    PosicaoAlunoFixa posicao{QStringLiteral("PT")};
    QPushButton* command1 = new QPushButton(this);

    SomItens& somItens() override { return *this; }
    void InterrompeAudio() override { calls << "InterrompeAudio"; }
    void stopSliderTimer() override { calls << "tmrSliderEQ"; }
    void disableSliderEQ() override { calls << "SliderEQ"; }
    bool toolbarButtonEnabled(int index) const override { return index == 20 && button20; }
    void ButtonBarraExercicios_Click(int index) override { calls << QStringLiteral("Button%1").arg(index); }
    void clearTeclaCorrecao() override { calls << "blnTeclaCorrecao"; }
    void focusPlayerButton() override { command1->setFocus(); }
    const PosicaoAluno& posicaoAluno() const override { return posicao; }
    void MontaSliderEQDisable() override
    {
        FakeHost::MontaSliderEQDisable();
        calls << "MontaSliderEQDisable";
    }
    void TocaAudio(const QString& arquivo) override
    {
        navegacaoAtPlay = navegacao;
        FakeHost::TocaAudio(arquivo);
        calls << "TocaAudio";
    }
};

class FreeAnswerFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        player.arrays = {{"ConteudoResposta", &cr}};
        player.resize(900, 700);
    }

    // A live element as the screen builder leaves it: key, icons, text and a mode.
    ConteudoResposta* loadBox(int index, const QString& modoCorrecao = QStringLiteral("BM"), int mode = 2)
    {
        ConteudoResposta* box = cr.Load(index);
        box->setDiretorioIcones(Icons);
        box->setModoCorrecao(modoCorrecao);
        box->Move(300, 600 * index, 2400, 330);
        box->show();
        box->setText(QString());
        box->setModoOperacao(mode);
        return box;
    }

    void showPlayer()
    {
        player.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
        player.activateWindow();
    }

    PlayerHost player;
    ControlArray<ConteudoResposta> cr{QStringLiteral("ConteudoResposta"), &player};
};

OleColor wholeColor(ConteudoResposta* box)
{
    return box->foreColorValue().toUInt();
}

} // namespace

TEST(FreeAnswerMembers, KeepTheMemberOrderAndKinds)
{
    const QStringList order =
        QString("LimpaObjeto ModoOperacao PreencheAleatorio Text SelColor SelAlignment ForeColor SelLength SelStart "
                "Text SelColor SelLength ForeColor SelStart SelAlignment BackColor BorderStyle InicioFrase "
                "RightMargin Font ModoCorrecao Livre Corrigido Corrigindo ResultadoCorrecao MaxLength Locked "
                "CodLicao CodSecao TipoSecao CodQuestao CodBloco CodExercicio CodResposta Overwrite CopiaResposta "
                "ArquivoAudio PlayOrder Preenchido IndiceScroll PontuacaoMaxima QtdChances ChanceCorrecao "
                "DiretorioIcones Enabled SelText SelText TextRTF TextRTF RiscaTexto InverteCores RefazResposta AudioHabilitado "
                "ModoOperacao TemCheck SetFocos VisibleLacuna hwnd ColocaFoco")
            .split(' ');
    const QMetaObject* meta = &ConteudoResposta::staticMetaObject;
    const QStringList names = checkedMemberOrder(meta);
    EXPECT_EQ(names.join(' ').toStdString(), order.join(' ').toStdString());
}

TEST_F(FreeAnswerFixture, MembersByNameReachTheBox)
{
    ConteudoResposta* box = loadBox(1);
    setMember(box, "Text", "casa\r\nazul");
    EXPECT_EQ(getMember(box, "text").toString(), "casa\r\nazul");
    setMember(box, "SelStart", "6");                 // numbers may come as texts
    setMember(box, "SelLength", 4);
    EXPECT_EQ(getMember(box, "SelText").toString(), "azul");
    EXPECT_EQ(getMember(box, "SelStart").toInt(), 6);
    setMember(box, "SelText", "verde");
    EXPECT_EQ(box->Text(), "casa\r\nverde");
    EXPECT_EQ(box->SelStart(), 11);                  // the caret follows the text put in
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_TRUE(callMember(box, "Preenchido").toBool());
    callMember(box, "PreencheAleatorio");
    EXPECT_EQ(box->Text(), ".");
    EXPECT_THROW(setMember(box, "Font", QVariant()), Error);       // read only
    EXPECT_THROW(getMember(box, "Texto"), Error);                   // not a member of the box
    EXPECT_THROW(setMember(box, "SelStart", -1), Error);

    // The rich text goes through our RTF reader and writer.
    setMember(box, "TextRTF", R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\cf1 vermelho})");
    EXPECT_EQ(box->Text(), "vermelho");
    EXPECT_EQ(box->ForeColor(), itemcolor::Red);
    EXPECT_TRUE(getMember(box, "TextRTF").toString().startsWith("{\\rtf"));

    // Border styles other than 0 and 1 are refused.
    const std::pair<int, int> styles[] = {{1, 1}, {2, 1}, {-1, 1}, {0, 0}, {5, 0}};
    for (const auto& [written, kept] : styles) {
        setMember(box, "BorderStyle", written);
        EXPECT_EQ(box->BorderStyle(), kept) << written;
    }
}

TEST_F(FreeAnswerFixture, ModesSetLockFocusColourAndPointers)
{
    struct Case {
        int mode;
        bool audio;
        bool corrected;
        const char* boxIcon;
        const char* controlIcon;
        bool controlEnabled;
        bool enabledFlag;
        bool locked;
    };
    const Case cases[] = {
        {0, true, false, "som.ico", "write.cur", true, true, true},  // the control keeps its icon
        {0, false, false, "", "", true, true, true},
        {1, false, false, "click.ico", "click.ico", true, true, true},
        {1, false, true, "", "", true, true, true},
        {2, false, true, "write.cur", "write.cur", true, true, false},
        {3, true, false, "", "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ConteudoResposta* box = loadBox(1);
        box->setText("resposta");
        box->setSelStart(3);
        box->setSelLength(2);
        box->setAudioHabilitado(c.audio);
        box->setCorrigido(c.corrected);
        box->setModoOperacao(c.mode);
        EXPECT_EQ(box->pointerIcon(box->lacuna()), QString(c.boxIcon));
        EXPECT_EQ(box->pointerIcon(), QString(c.controlIcon));
        EXPECT_EQ(box->isEnabled(), c.controlEnabled);
        EXPECT_EQ(box->Enabled(), c.enabledFlag);
        EXPECT_EQ(box->Locked(), c.locked);
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(box->SelLength(), 0);
        cr.Unload(1);
    }
    // Write mode: the whole text blue, not corrected, back in the Tab order.
    ConteudoResposta* box = loadBox(1, "BM", 0);
    box->setText("casa");
    box->setForeColor(itemcolor::Red);
    box->setCorrigido(true);
    EXPECT_FALSE(box->TabStop());
    box->setModoOperacao(2);
    EXPECT_EQ(wholeColor(box), itemcolor::Blue);
    EXPECT_FALSE(box->Corrigido());
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(box->lacuna()->focusPolicy(), Qt::StrongFocus);
    box->setModoOperacao(7);            // stored, nothing else
    EXPECT_EQ(box->ModoOperacao(), 7);
    EXPECT_FALSE(box->Locked());
}

TEST_F(FreeAnswerFixture, ClearingFollowsTheCorrectionMode)
{
    struct Case {
        const char* modoCorrecao;
        int mode;           // the mode afterwards
        bool locked;
        const char* boxIcon;
    };
    const Case cases[] = {
        {"BM", 2, false, "write.cur"}, {"EL", 2, false, "write.cur"}, {"BP", 1, true, "click.ico"},
        {"DD", 1, true, "click.ico"},  {"MS", 3, true, ""},            {"TF", 0, true, "som.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modoCorrecao);
        ConteudoResposta* box = loadBox(1, c.modoCorrecao, 0);
        box->setArquivoAudio(Sound);
        box->setModoOperacao(0);
        ASSERT_TRUE(box->AudioHabilitado());
        box->setText("errado");
        box->setResultadoCorrecao(2);
        ASSERT_TRUE(box->Corrigido());
        callMember(box, "LimpaObjeto");
        EXPECT_EQ(box->Text(), "");
        EXPECT_FALSE(box->Preenchido());
        EXPECT_EQ(box->ModoOperacao(), c.mode);
        EXPECT_EQ(box->Locked(), c.locked);
        EXPECT_EQ(box->pointerIcon(box->lacuna()), QString(c.boxIcon));
        EXPECT_EQ(box->Corrigido(), QString(c.modoCorrecao) == "TF");   // "TF" keeps the mode and the mark
        EXPECT_FALSE(box->AudioHabilitado());
        cr.Unload(1);
    }
}

TEST_F(FreeAnswerFixture, CorrectionResultColoursAndLocksTheAnswer)
{
    const OleColor colors[] = {itemcolor::Green, itemcolor::Orange, itemcolor::Red};
    for (int result = 0; result <= 2; ++result) {
        SCOPED_TRACE(result);
        ConteudoResposta* box = loadBox(1);
        box->setText("resposta");
        setMember(box, "ResultadoCorrecao", result);
        EXPECT_EQ(box->ResultadoCorrecao(), result);
        EXPECT_EQ(wholeColor(box), colors[result]);
        EXPECT_TRUE(box->Corrigido());
        EXPECT_FALSE(box->Enabled());
        EXPECT_FALSE(box->TabStop());
        // Other values are ignored and not stored.
        for (int other : {3, -1}) {
            box->setResultadoCorrecao(other);
            EXPECT_EQ(box->ResultadoCorrecao(), result);
            EXPECT_EQ(wholeColor(box), colors[result]);
        }
        cr.Unload(1);
    }
}

TEST_F(FreeAnswerFixture, ColoursOfTheWholeTextAndOfTheSelection)
{
    ConteudoResposta* box = loadBox(1);
    box->setText("casa azul");
    box->setSelStart(5);
    box->setSelLength(4);
    box->setSelColor(quint32(itemcolor::Red));
    EXPECT_EQ(box->SelColor().toUInt(), itemcolor::Red);
    EXPECT_FALSE(box->foreColorValue().isValid());  // two colours: no one colour
    EXPECT_EQ(box->SelLength(), 0);                 // reading it leaves the selection collapsed
    setMember(box, "ForeColor", "32768");           // a colour given as text
    EXPECT_EQ(getMember(box, "ForeColor").toUInt(), itemcolor::Green);

    // Inverted, then back: green on the back colour it had before.
    box->setForeColor(itemcolor::Blue);
    box->setBackColor(0x00C0FFFFu);
    box->InverteCores(true);
    EXPECT_EQ(wholeColor(box), itemcolor::White);
    EXPECT_EQ(box->BackColor(), itemcolor::Green);
    box->InverteCores(false);
    EXPECT_EQ(wholeColor(box), itemcolor::Green);
    EXPECT_EQ(box->BackColor(), 0x00C0FFFFu);
    box->InverteCores(false);                       // not inverted: nothing changes
    EXPECT_EQ(box->BackColor(), 0x00C0FFFFu);

    box->RiscaTexto(true);
    QTextCursor all(box->lacuna()->document());
    all.setPosition(3);
    EXPECT_TRUE(all.charFormat().fontStrikeOut());
    box->RiscaTexto(false);
    all.setPosition(3);
    EXPECT_FALSE(all.charFormat().fontStrikeOut());
    EXPECT_EQ(box->SelLength(), 0);
}

TEST_F(FreeAnswerFixture, ChangeIsRaisedOncePerChangeButNotForASelectionColour)
{
    ConteudoResposta* box = loadBox(1);
    QSignalSpy changes(box, &ConteudoResposta::Change);
    box->setText("linha um\r\nlinha dois");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 1);      // the element's index
    box->setSelStart(0);
    box->setSelLength(5);
    box->setSelColor(quint32(itemcolor::Red));
    EXPECT_EQ(changes.size(), 1);                   // the recolouring is passed by
    box->setSelStart(box->Text().size());
    QTest::keyClick(box->lacuna(), Qt::Key_A);
    EXPECT_EQ(changes.size(), 2);                   // the next typed character is not
    EXPECT_EQ(box->Text(), "linha um\r\nlinha doisa");

    // Locked mode passes by the next change, whatever it is.
    box->setModoOperacao(3);
    box->setText("outra");
    EXPECT_EQ(changes.size(), 2);
    box->setText("mais");
    EXPECT_EQ(changes.size(), 3);
}

// The correction marks the wrong letters in one step; the box must end as the four member writes
// per letter leave it: the letters' colours, the caret before the last, the colour of what is
// typed next and no Change. Letters across a line break and the last one are among them.
TEST_F(FreeAnswerFixture, LettersColouredInOneStepEndAsTheirFourMemberWrites)
{
    ConteudoResposta* byMembers = loadBox(1);
    ConteudoResposta* inOneStep = loadBox(2);
    for (ConteudoResposta* box : {byMembers, inOneStep}) {
        box->setText("casa\r\nazul");
        box->setForeColor(itemcolor::Blue);
    }
    QSignalSpy changes(inOneStep, &ConteudoResposta::Change);
    const std::pair<int, OleColor> letters[] = {{0, itemcolor::Red}, {3, itemcolor::Green}, {6, itemcolor::Red},
                                                {9, itemcolor::Green}};
    for (const auto& [start, color] : letters) {
        byMembers->setSelStart(start);
        byMembers->setSelLength(1);
        byMembers->setSelColor(quint32(color));
        byMembers->setSelLength(0);
    }
    inOneStep->colorLetters({std::begin(letters), std::end(letters)});
    EXPECT_EQ(inOneStep->SelStart(), byMembers->SelStart());
    EXPECT_EQ(inOneStep->SelLength(), 0);
    EXPECT_EQ(inOneStep->SelColor(), byMembers->SelColor());
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(inOneStep->TextRTF(), byMembers->TextRTF());
    QTest::keyClick(byMembers->lacuna(), Qt::Key_X);
    QTest::keyClick(inOneStep->lacuna(), Qt::Key_X);
    EXPECT_EQ(inOneStep->TextRTF(), byMembers->TextRTF());
    EXPECT_EQ(changes.size(), 1);
}

// The correction shows the marked answer with its wrong letters coloured in one edit of the box:
// the same text, colours per letter, caret and pixels as the text set and then coloured, one
// Change, and letters past the text left out (here past a line break's two letters).
TEST_F(FreeAnswerFixture, MarkedTextInOneEditEndsAsTheTextThenItsColours)
{
    ConteudoResposta* inTwo = loadBox(1);
    ConteudoResposta* inOne = loadBox(2);
    for (ConteudoResposta* box : {inTwo, inOne}) {
        box->resize(300, 60);
        box->lacuna()->resize(300, 60);
        box->show();
        box->setText("velho");
        box->setForeColor(itemcolor::Blue);
    }
    const QString marcado = QStringLiteral("Casa\r\nazux");
    const std::pair<int, OleColor> letters[] = {{0, itemcolor::Red}, {3, itemcolor::Green}, {6, itemcolor::Red},
                                                {9, itemcolor::Green}, {12, itemcolor::Red}};
    const QList<std::pair<int, OleColor>> inText(std::begin(letters), std::end(letters) - 1);
    inTwo->setText(marcado);
    inTwo->colorLetters(inText);
    QSignalSpy changes(inOne, &ConteudoResposta::Change);
    QSignalSpy edits(inOne->lacuna()->document(), &QTextDocument::contentsChanged);
    EXPECT_TRUE(inOne->setMarkedText(marcado, {std::begin(letters), std::end(letters)}));
    EXPECT_EQ(edits.size(), 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(inOne->Text(), inTwo->Text());
    EXPECT_EQ(inOne->lacuna()->document()->toHtml(), inTwo->lacuna()->document()->toHtml());
    QTextCursor a(inOne->lacuna()->document()), b(inTwo->lacuna()->document());
    for (int p = 1; p < inTwo->lacuna()->document()->characterCount(); ++p) {
        a.setPosition(p);
        b.setPosition(p);
        EXPECT_EQ(a.charFormat(), b.charFormat()) << "letter before " << p;
    }
    EXPECT_EQ(inOne->SelStart(), inTwo->SelStart());
    EXPECT_EQ(inOne->lacuna()->grab().toImage(), inTwo->lacuna()->grab().toImage());

    // No letter within the text: the text alone, nothing coloured.
    EXPECT_FALSE(inOne->setMarkedText(QStringLiteral("ab"), {{5, itemcolor::Red}}));
    inTwo->setText(QStringLiteral("ab"));
    EXPECT_EQ(inOne->lacuna()->document()->toHtml(), inTwo->lacuna()->document()->toHtml());
    EXPECT_EQ(inOne->SelStart(), 0);
}

// A box keeps its lines' shaped glyphs from one paint to the next: after a new text, colours and
// font it must still show as a box given them at once.
TEST(ConteudoRespostaLook, AChangedBoxShowsAsABoxMadeThatWay)
{
    ConteudoResposta changed, made;
    for (ConteudoResposta* box : {&changed, &made}) {
        box->resize(300, 60);
        box->lacuna()->resize(300, 60);
        box->show();
    }
    changed.setText("primeiro texto longo");
    (void)changed.lacuna()->grab();
    QFont larger = changed.lacuna()->font();
    larger.setPointSize(larger.pointSize() + 6);
    const std::pair<int, OleColor> letters[] = {{1, itemcolor::Red}, {4, itemcolor::Green}};
    changed.setText("outra coisa");
    (void)changed.lacuna()->grab();
    changed.colorLetters({std::begin(letters), std::end(letters)});
    (void)changed.lacuna()->grab();
    changed.lacuna()->setFont(larger);

    made.lacuna()->setFont(larger);
    made.setText("outra coisa");
    made.colorLetters({std::begin(letters), std::end(letters)});
    EXPECT_EQ(changed.lacuna()->grab().toImage(), made.lacuna()->grab().toImage());
}

TEST_F(FreeAnswerFixture, TypedTextIsBlueInWriteModeAfterClearing)
{
    ConteudoResposta* box = loadBox(1);
    showPlayer();
    box->setText("velho");
    box->setResultadoCorrecao(2);
    box->LimpaObjeto();                             // "BM": back to write mode
    QTest::keyClicks(box->lacuna(), "novo");
    EXPECT_EQ(box->Text(), "novo");
    EXPECT_EQ(wholeColor(box), itemcolor::Blue);
}

TEST_F(FreeAnswerFixture, OverwriteTypingReplacesTheNextCharacter)
{
    ConteudoResposta* box = loadBox(1);
    box->setChanceCorrecao(1);
    EXPECT_FALSE(box->Overwrite());                  // the first try leaves it as it was
    setMember(box, "ChanceCorrecao", 2);
    EXPECT_TRUE(box->Overwrite());
    box->setChanceCorrecao(1);
    EXPECT_TRUE(box->Overwrite());

    struct Case {
        Qt::Key key;
        const char* text;
        int caret;
    };
    const Case cases[] = {
        {Qt::Key_B, "o bato", 3},        // the letter takes the place of the next one
        {Qt::Key_Backspace, "ogato", 1},
        {Qt::Key_Delete, "o ato", 2},
        {Qt::Key_Right, "o gato", 3},
        {Qt::Key_Left, "o gato", 1},
        {Qt::Key_Insert, "o gato", 2},  // no change of insert mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->setText("o gato");
        box->setSelStart(2);
        QTest::keyClick(box->lacuna(), c.key);
        EXPECT_EQ(box->Text(), QString(c.text));
        EXPECT_EQ(box->SelStart(), c.caret);
    }
    box->setText("o gato");                           // Insert then typing still overwrites
    box->setSelStart(2);
    QTest::keyClick(box->lacuna(), Qt::Key_Insert);
    QTest::keyClicks(box->lacuna(), "pa");
    EXPECT_EQ(box->Text(), "o pato");
}

TEST_F(FreeAnswerFixture, KeyEventsReachTheHandlersWhichMayChangeThem)
{
    ConteudoResposta* box = loadBox(1);
    QList<short> downs, presses, ups;
    QObject::connect(box, &ConteudoResposta::KeyDown, [&](int, short& keyCode, short&) { downs << keyCode; });
    QObject::connect(box, &ConteudoResposta::KeyPress, [&](int, short& keyAscii) {
        presses << keyAscii;
        if (keyAscii == 'x')
            keyAscii = 0;                           // refused
        else if (keyAscii == 'q')
            keyAscii = 'Q';                         // replaced
    });
    QObject::connect(box, &ConteudoResposta::KeyUp, [&](int, short& keyCode, short& shift) { ups << keyCode << shift; });
    QTest::keyClicks(box->lacuna(), "axq");
    EXPECT_EQ(box->Text(), "aQ");
    EXPECT_EQ(downs, (QList<short>{65, 88, 81}));
    EXPECT_EQ(presses, (QList<short>{'a', 'x', 'q'}));
    QTest::keyClick(box->lacuna(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ups.mid(ups.indexOf(36), 2), (QList<short>{36, 2}));

    // Every key but F9 to F12 clears the player's correction-key flag.
    player.calls.clear();
    QTest::keyClick(box->lacuna(), Qt::Key_F10);
    QTest::keyClick(box->lacuna(), Qt::Key_F12);
    EXPECT_TRUE(player.calls.isEmpty());
    QTest::keyClick(box->lacuna(), Qt::Key_F8);
    EXPECT_EQ(player.calls, QStringList{"blnTeclaCorrecao"});

    // MaxLength limits what is typed and pasted.
    box->setText("ab");
    box->setMaxLength(4);
    box->setSelStart(2);
    QTest::keyClicks(box->lacuna(), "cde");
    EXPECT_EQ(box->Text(), "abcd");
    box->setSelStart(1);
    box->setSelLength(2);                           // a selection makes room
    QTest::keyClicks(box->lacuna(), "XYZ");
    EXPECT_EQ(box->Text(), "aXYd");
}

TEST_F(FreeAnswerFixture, FocusStaysInTheBoxOnlyWhileItMayTakeTyping)
{
    ConteudoResposta* box = loadBox(1);
    showPlayer();
    box->SetFocos();
    EXPECT_TRUE(box->lacuna()->hasFocus());

    // Locked, not enabled or not to be focused: the focus goes on to the player's button.
    struct Case {
        const char* name;
        void (*prepare)(ConteudoResposta*);
    };
    const Case cases[] = {
        {"locked", [](ConteudoResposta* b) { b->setLocked(true); }},
        {"Enabled false", [](ConteudoResposta* b) { b->setEnabledFlag(false); }},
        {"ColocaFoco false", [](ConteudoResposta* b) { b->setColocaFoco(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConteudoResposta* b = loadBox(2);
        c.prepare(b);
        player.command1->setFocus();
        b->lacuna()->setFocus();
        EXPECT_TRUE(player.command1->hasFocus());
        EXPECT_FALSE(b->lacuna()->hasFocus());
        cr.Unload(2);
    }

    // Listen mode parks the focus, through the box's own button, on the player's.
    box->SetFocos();
    box->setModoOperacao(0);
    EXPECT_TRUE(player.command1->hasFocus());
    box->setModoOperacao(2);
    EXPECT_TRUE(box->lacuna()->hasFocus());

    // A hidden box takes no focus.
    box->VisibleLacuna(false);
    EXPECT_TRUE(box->lacuna()->isHidden());
    EXPECT_TRUE(box->focusParking()->isHidden());
    player.command1->setFocus();
    box->SetFocos();
    EXPECT_FALSE(box->lacuna()->hasFocus());
}

TEST_F(FreeAnswerFixture, ClickInListenModePlaysTheSound)
{
    ConteudoResposta* box = loadBox(1, "BP", 0);
    box->setArquivoAudio(Sound);
    box->setModoOperacao(0);
    box->setText("palavra");
    showPlayer();
    QSignalSpy clicks(box, &ConteudoResposta::Click);
    QTest::mouseClick(box->lacuna()->viewport(), Qt::LeftButton);
    EXPECT_EQ(player.calls, (QStringList{"InterrompeAudio", "Button20", "tmrSliderEQ", "SliderEQ",
                                         "MontaSliderEQDisable", "TocaAudio"}));
    EXPECT_EQ(player.played, QStringList{Sound});
    EXPECT_FALSE(player.navegacaoAtPlay);           // cleared so that the sound is not refused
    EXPECT_TRUE(player.navegacao);                  // and set again afterwards
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(box->SelLength(), 0);

    // Another screen active: the audio stops, button 20 may be clicked, and nothing more.
    player.calls.clear();
    player.played.clear();
    player.button20 = false;
    player.screen = QStringLiteral("FrmSSB");
    QTest::mouseClick(box->lacuna()->viewport(), Qt::LeftButton);
    EXPECT_EQ(player.calls, QStringList{"InterrompeAudio"});
    EXPECT_TRUE(player.played.isEmpty());
    EXPECT_EQ(clicks.size(), 1);

    // Without sound, or in another mode, a click is only a click.
    player.screen = QStringLiteral("FrmExercicios");
    player.calls.clear();
    box->setModoOperacao(2);
    QTest::mouseClick(box->lacuna()->viewport(), Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() - 1));   // the control's surface
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(clicks.size(), 3);
}

TEST_F(FreeAnswerFixture, MouseUpOverALockedBoxCollapsesTheSelection)
{
    ConteudoResposta* box = loadBox(1, "BP", 1);
    box->setText("palavra");
    QSignalSpy ups(box, &ConteudoResposta::MouseUp);
    box->setSelStart(1);
    box->setSelLength(3);
    QTest::mouseRelease(box->lacuna()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(box->SelLength(), 0);
    ASSERT_EQ(ups.size(), 1);
    EXPECT_EQ(ups.at(0).at(1).value<short>(), 1);
}

TEST_F(FreeAnswerFixture, SoundOnlyForAnExistingFile)
{
    ConteudoResposta* box = loadBox(1);
    setMember(box, "ArquivoAudio", Sound);
    EXPECT_TRUE(box->AudioHabilitado());
    setMember(box, "ArquivoAudio", "C:\\SOM\\falta.mp3");
    EXPECT_FALSE(box->AudioHabilitado());
    setMember(box, "ArquivoAudio", "");
    EXPECT_FALSE(box->AudioHabilitado());
}

TEST_F(FreeAnswerFixture, BoxAndBaselineFollowTheSize)
{
    ConteudoResposta* box = loadBox(1);
    showPlayer();
    box->Move(0, 0, 3000, 450);
    EXPECT_EQ(box->lacuna()->geometry(), QRect(0, 0, 200, 27));
    EXPECT_EQ(box->baselineTwips(), QLine(-60, 420, 3000, 420));

    // A loaded element takes the template's saved text and font name.
    cr[0]->setText("modelo");
    cr[0]->font()->setName("Courier New");
    ConteudoResposta* copy = cr.Load(5);
    EXPECT_EQ(copy->Text(), "modelo");
    EXPECT_EQ(copy->font()->name(), "Courier New");
    EXPECT_EQ(wholeColor(copy), itemcolor::Blue);
    EXPECT_TRUE(copy->ColocaFoco());
}
