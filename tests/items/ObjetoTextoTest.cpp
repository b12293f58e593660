// The text block: members, filling through SelRTF, the sound of a corrected text, pointers, focus.
#include "ItemFixture.h"
#include "core/PosicaoAlunoFixa.h"

#include "items/LateBound.h"
#include "items/ObjetoTexto.h"
#include "widgets/RichLabel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// Tests the text block through a fake player that logs what the block asks of it. TextPlayerHost
// appends host calls to one ordered list, and the fixture registers the block array with that
// host, shows the window and fills blocks through SelRTF. Tests then drive a block by member name,
// by typed accessors or by real mouse events, and compare its state with the host's log. The
// host's window must be exposed and active before focus checks mean anything, and sound has to be
// awaited because it starts on a timer after the click.
class TextPlayerHost : public FakeHost, public TextItemHost {
public:
    // Calls in the order they arrive; the click test compares whole lists, so a reordered or extra
    // call fails.
    QStringList calls;
    bool button20 = true;
    PosicaoAlunoFixa posicao{QStringLiteral("PT")};
    QPushButton* command1 = new QPushButton(this);

    // The host serves as its own sound interface, so calls made through it land in the same log.
    SomItens& somItens() override { return *this; }
    void InterrompeAudio() override { calls << "InterrompeAudio"; }
    void stopSliderTimer() override { calls << "tmrSliderEQ"; }
    void disableSliderEQ() override { calls << "SliderEQ"; }
    bool toolbarButtonEnabled(int index) const override { return index == 20 && button20; }
    void ButtonBarraExercicios_Click(int index) override { calls << QStringLiteral("Button%1").arg(index); }
    void clearTeclaCorrecao() override {}
    void focusPlayerButton() override { command1->setFocus(); }
    const PosicaoAluno& posicaoAluno() const override { return posicao; }
    void MontaSliderEQDisable() override
    {
        // The base runs first so that FakeHost keeps its own records, such as played, beside the
        // order kept in calls.
        FakeHost::MontaSliderEQDisable();
        calls << "MontaSliderEQDisable";
    }
    void TocaAudio(const QString& arquivo) override
    {
        FakeHost::TocaAudio(arquivo);
        calls << "TocaAudio";
    }
};

class TextBlockFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        player.arrays = {{"TextoExercicio", &texts}};
        player.resize(900, 700);
        // Exposure and activation come before any test body, since Qt gives keyboard focus only
        // inside an active window.
        player.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
        player.activateWindow();
    }

    // An exercise text as the builder fills it: select all, then the statement's rich text.
    ObjetoTexto* loadText(int index, const QString& rtf)
    {
        ObjetoTexto* block = texts.Load(index);
        block->setDiretorioIcones(Icons);
        block->Move(300, 900 * index, 4500, 600);
        block->show();
        // Selecting from 0 over the current length makes the SelRTF write replace the whole text
        // instead of inserting into it.
        setMember(block, "SelStart", 0);
        setMember(block, "SelLength", block->Text().size());
        setMember(block, "SelRTF", rtf);
        return block;
    }

    static inline const QString Statement =
        QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 Leia o texto \b com aten\'e7\'e3o\b0 .})");

    // Declared before texts, so the array, which holds a pointer to the player, is destroyed
    // first.
    TextPlayerHost player;
    ControlArray<ObjetoTexto> texts{QStringLiteral("TextoExercicio"), &player};
};

} // namespace

TEST(TextBlockMembers, KeepTheMemberOrderAndKinds)
{
    const QString order =
        "Locked ArquivoAudio AudioHabilitado BackColor BorderStyle Corrigido Enabled ForeColor MaxLength SelAlignment "
        "SelRTF SelLength SelStart RightMargin Font IndicaSlider IndiceScroll DiretorioIcones ObjetoVirtual PlayOrder "
        "DiretorioIcones RefazExercicio Text TextRTF TextRTF BackColor hwnd CodLicao CodSecao TipoSecao CodQuestao "
        "CodBloco CodExercicio";
    const QMetaObject* meta = &ObjetoTexto::staticMetaObject;
    // BackColor, DiretorioIcones and TextRTF each stand twice in the expected list, so the
    // comparison must keep order and repeats; a set would lose both.
    const QStringList names = checkedMemberOrder(meta);
    EXPECT_EQ(names.join(' ').toStdString(), order.toStdString());
}

TEST_F(TextBlockFixture, SelRtfFillsTheBlock)
{
    ObjetoTexto* block = loadText(1, Statement);
    EXPECT_EQ(getMember(block, "Text").toString(), QString::fromUtf8("Leia o texto com atenção."));
    EXPECT_EQ(block->SelStart(), 25);               // the caret after the text put in
    EXPECT_EQ(getMember(block, "ForeColor").toUInt(), itemcolor::Black);

    // Part of the text read back as rich text, and replaced.
    block->setSelStart(13);
    // Start 13 and length 12 cover "com atenção.", up to the end at 25, so the replacement leaves
    // "Leia o texto " in front of "depressa".
    block->setSelLength(12);
    const QString part = getMember(block, "SelRTF").toString();
    EXPECT_TRUE(part.startsWith("{\\rtf"));
    EXPECT_TRUE(part.contains("\\b")) << part.toStdString();
    setMember(block, "SelRTF", R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\cf1 depressa})");
    EXPECT_EQ(block->Text(), "Leia o texto depressa");
    // The kept words are black and the new one red, so there is no single colour to return;
    // writing ForeColor next makes the text uniform again.
    EXPECT_FALSE(getMember(block, "ForeColor").isValid());   // two colours now
    setMember(block, "ForeColor", quint32(itemcolor::Blue));
    EXPECT_EQ(block->ForeColor(), itemcolor::Blue);

    EXPECT_THROW(setMember(block, "Font", QVariant()), Error);
    EXPECT_THROW(setMember(block, "ModoOperacao", 1), Error);  // not a member of the block
    // Positive values are kept as 1, and zero or negative ones as 0: 3 becomes 1 and -2 becomes 0.
    for (const auto& [written, kept] : {std::pair{1, 1}, {3, 1}, {0, 0}, {-2, 0}}) {
        setMember(block, "BorderStyle", written);
        EXPECT_EQ(block->BorderStyle(), kept);
    }
}

TEST_F(TextBlockFixture, ClickOnACorrectedTextPlaysItsSoundAfterTheClick)
{
    struct Case {
        const char* name;
        bool corrected;
        const char* section;
        QStringList calls;
        bool plays;
    };
    // Everything a corrected click does before Click is raised; TocaAudio is absent because it
    // comes later, from the timer.
    const QStringList stops{"InterrompeAudio", "Button20", "tmrSliderEQ", "SliderEQ", "MontaSliderEQDisable"};
    const Case cases[] = {
        {"uncorrected", false, "PT", {}, false},
        {"corrected", true, "PT", stops, true},
        {"corrected in a test section", true, "FI", stops, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjetoTexto* block = loadText(++index, Statement);
        setMember(block, "ArquivoAudio", Sound);
        setMember(block, "Corrigido", c.corrected);
        player.posicao.secao = c.section;
        player.calls.clear();
        player.played.clear();
        QStringList atClick;
        // The slot writes to a local of this pass, so a block may be clicked only within its own
        // pass.
        QObject::connect(block, &ObjetoTexto::Click, [&] { atClick = player.calls; });
        QTest::mouseClick(block->textBox()->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
        EXPECT_EQ(atClick, c.calls);                 // the Click comes before any sound
        EXPECT_TRUE(player.played.isEmpty());
        // The sound waits for the click's handling to end, on a timer of its own: the test waits
        // for that timer, not for a time a loaded machine may outlast (it then took the late sound
        // of one case for the next's).
        QTest::qWaitFor([&] { return !block->soundTimer().isRunning(); }, 5000);
        EXPECT_EQ(player.played, c.plays ? QStringList{Sound} : QStringList{});
        EXPECT_FALSE(block->soundTimer().isRunning());
        // A corrected click leaves navegacao off even in section FI, where no sound follows.
        EXPECT_EQ(player.navegacao, !c.corrected);
    }
}

TEST_F(TextBlockFixture, SoundAndRedoPointers)
{
    struct Case {
        const char* file;
        bool written;
        bool redo;
        bool stored;
        const char* icon;
    };
    // AudioHabilitado stays on only if true is written and the file is found. The pointer then
    // shows the sound icon; failing that, the erase icon if redo is set; otherwise none. The last
    // row has redo set and no file, so the sound is refused and the erase icon wins.
    const Case cases[] = {
        {"C:\\SOM\\fala.mp3", true, false, true, "som.ico"},
        {"", true, false, false, ""},
        {"C:\\SOM\\falta.mp3", true, false, false, ""},
        {"C:\\SOM\\fala.mp3", false, true, false, "erase.ico"},
        {"", true, true, false, "erase.ico"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        ObjetoTexto* block = loadText(++index, Statement);
        block->setRefazExercicio(c.redo);
        block->setArquivoAudio(c.file);
        // Written last, because the outcome depends on the file and the pointer also on the redo
        // flag.
        setMember(block, "AudioHabilitado", c.written);
        EXPECT_EQ(block->AudioHabilitado(), c.stored);
        EXPECT_EQ(block->pointerIcon(block->textBox()), QString(c.icon));
        EXPECT_EQ(block->pointerIcon(), QString(c.icon));
    }
}

TEST_F(TextBlockFixture, NeverKeepsTheCaretOrTheFocus)
{
    ObjetoTexto* block = loadText(1, Statement);
    QSignalSpy ups(block, &ObjetoTexto::MouseUp);
    QSignalSpy downs(block, &ObjetoTexto::MouseDown);
    // A real selection, 5 to 11, is set first so that the click has something to collapse; the
    // caret ends at 1, not where the mouse hit.
    block->setSelStart(5);
    block->setSelLength(6);
    QTest::mouseClick(block->textBox()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(block->SelStart(), 1);
    EXPECT_EQ(block->SelLength(), 0);
    EXPECT_EQ(ups.size(), 1);
    EXPECT_EQ(downs.size(), 1);
    EXPECT_FALSE(block->textBox()->hasFocus());
    // Focus given directly, without a mouse, is also passed on to the parking widget.
    block->textBox()->setFocus();
    EXPECT_FALSE(block->textBox()->hasFocus());
    EXPECT_TRUE(block->focusParking()->hasFocus());
}
