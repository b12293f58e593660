// The word bank's words and the moving label: member orders, looks, layout, modes, the press,
// drag, release and click protocol with the exercise player and the canvas, and the hover.
#include "ItemFixture.h"

#include "base/Twips.h"
#include "items/DragDropOrigem.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/MovLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

using namespace pel;
using namespace pel::test;

namespace {

// The exercise player as the words see it: the screen's correction mode and word count, the
// bank's visibility from the array itself, and one canvas whose children count as captured.
class DragHost : public FakeHost, public DragDropHost {
public:
    EstadoCorrecaoCompartilhado correction = [] {
        EstadoCorrecaoCompartilhado e;
        e.strModoCorrecaoAtual = QStringLiteral("DD");
        return e;
    }();
    qint16 words = 0;
    QWidget* canvas = nullptr;
    int refreshes = 0;

    EstadoCorrecaoCompartilhado& estado() override { return correction; }
    qint16 intQtdDragDropOrigem() const override { return words; }
    bool TodasOpVisiveis() const override
    {
        for (int i = 1; i < arrayCount("DragDropOrigem"); ++i)
            if (QWidget* w = arrayElement("DragDropOrigem", i); w && w->isHidden())
                return false;
        return true;
    }
    qint16 SpreadCapturado(const QString& nome, int indice) const override
    {
        const QWidget* w = arrayElement(nome, indice);
        return w && canvas && w->parentWidget() == canvas ? 1 : 0;
    }
    void Refresh() override { ++refreshes; }
};

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held = {})
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {5, 5})
{
    sendMouse(w, QEvent::MouseButtonPress, button, at, button);
}
void release(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {5, 5})
{
    sendMouse(w, QEvent::MouseButtonRelease, button, at);
}
void moveTo(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, at, held);
}

struct Look {
    OleColor fore, back, control;
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << std::hex << l.fore << " on " << l.back << " / " << l.control;
}
Look lookOf(const DragDropOrigem* w)
{
    return {OleColor(w->ForeColor()), OleColor(w->BackColor()), w->controlBackColor()};
}
const Look Normal{itemcolor::Black, itemcolor::White, itemcolor::White};
const Look Grabbed{itemcolor::White, itemcolor::Blue, itemcolor::White};
const Look Inverted{itemcolor::White, itemcolor::LightGreen, itemcolor::LightGreen};

class DragFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        dhost.arrays = {{"DragDropOrigem", &dd}, {"LabelDD", &ml}};
        dhost.resize(900, 700);
    }

    // A live word as the screen builder leaves it, counted in the screen's word count.
    DragDropOrigem* loadWord(int index, int left = 0, int top = 0)
    {
        DragDropOrigem* w = dd.Load(index);
        w->setAuthorMode(false);
        w->setDiretorioIcones(Icons);
        w->setModoCorrecao(dhost.correction.strModoCorrecaoAtual);
        w->setTexto(QStringLiteral("word %1").arg(index));
        w->Move(left, top);
        w->show();
        dhost.words = qint16(std::max<int>(dhost.words, index));
        return w;
    }
    // Three words in a column, the second one pressed in most cases.
    void loadThree()
    {
        for (int i = 1; i <= 3; ++i)
            loadWord(i, 300, 600 * i);
    }

    DragHost dhost;
    ControlArray<DragDropOrigem> dd{QStringLiteral("DragDropOrigem"), &dhost};
    ControlArray<MovLabel> ml{QStringLiteral("LabelDD"), &dhost};
};

} // namespace

TEST(DragDropMembers, KeepTheirOrderAndKinds)
{
    EXPECT_EQ(checkedMemberOrder(&DragDropOrigem::staticMetaObject, true),
              expectedMemberOrder("AuthorMode:v MenuVisible:v Font:v Refresh:op RiscaObjeto:op ShowFont:op Sun:op "
                       "InvertLabelColor:op ResetColor:op Texto:r ModoCorrecao Texto:w InvertColor:op "
                       "VerifySame:op ForeColor BackColor hwnd:r ShowLimits Corrigido PontuacaoMaxima "
                       "ArquivoAudio CodBloco CodExercicio CodLicao CodQuestao CodResposta CodSecao PlayOrder "
                       "TipoSecao IndiceScroll DiretorioIcones AudioHabilitado ResultadoCorrecao ModoOperacao"));
    EXPECT_EQ(checkedMemberOrder(&MovLabel::staticMetaObject, true),
              expectedMemberOrder("MaxPoints:v AuthorMode:v Font:v ShowFont:op Sun:op InvertLabelColor:op ResetColor:op "
                       "Texto InvertColor:op VerifySame:op ForeColor BackColor hwnd:r"));
}

TEST_F(DragFixture, MembersByName)
{
    DragDropOrigem* w = loadWord(1);
    // An integer on the word.
    setMember(w, "PontuacaoMaxima", 7);
    EXPECT_EQ(getMember(w, "PontuacaoMaxima").metaType().id(), QMetaType::Short);
    EXPECT_EQ(w->PontuacaoMaxima(), 7);
    setMember(w, "Texto", "casa");
    EXPECT_EQ(getMember(w, "texto").toString(), "casa");
    callMember(w, "RiscaObjeto", {true});
    EXPECT_TRUE(w->struckThrough());
    callMember(w, "Sun", {1, 2, 3, 4});
    EXPECT_EQ(getMember(w, "hwnd").toInt(), w->hwnd());
    // Members the word lacks.
    for (const char* missing : {"Clear", "CheckRight", "Livre", "Image"})
        EXPECT_FALSE(hasMember(w, missing)) << missing;

    MovLabel* m = ml.Load(1);
    setMember(m, "Texto", "gato");
    setMember(m, "MaxPoints", 3);
    EXPECT_EQ(m->Texto(), "gato");
    EXPECT_EQ(m->MaxPoints(), 3);
    // The looks keep their place and do nothing on a moving label.
    for (const char* op : {"ResetColor", "InvertColor", "InvertLabelColor", "ShowFont"})
        EXPECT_NO_THROW(callMember(m, op)) << op;
    EXPECT_EQ(m->BackColor(), itemcolor::White);
    for (const char* missing : {"Corrigido", "ModoOperacao", "ArquivoAudio", "MenuVisible", "ShowLimits"}) {
        SCOPED_TRACE(missing);
        try {
            getMember(m, missing);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 438);
        }
    }
}

TEST_F(DragFixture, LooksAndTheirReset)
{
    DragDropOrigem* w = loadWord(1);
    EXPECT_EQ(lookOf(w), Normal);
    w->InvertLabelColor();
    EXPECT_EQ(lookOf(w), Grabbed);
    w->InvertColor();
    EXPECT_EQ(lookOf(w), Inverted);
    w->ResetColor();
    EXPECT_EQ(lookOf(w), Normal);

    // The setters keep the normal colours that the reset goes back to; the getters give the
    // word's present colours.
    w->setForeColor(0x00404040u);
    w->setBackColor(0x00E0E0E0u);
    EXPECT_EQ(lookOf(w), (Look{0x00404040u, 0x00E0E0E0u, 0x00E0E0E0u}));
    w->InvertLabelColor();
    EXPECT_EQ(w->ForeColor(), itemcolor::White);
    EXPECT_EQ(w->normalForeColor(), 0x00404040u);
    w->ResetColor();
    EXPECT_EQ(lookOf(w), (Look{0x00404040u, 0x00E0E0E0u, 0x00E0E0E0u}));

    // Only while the exercise player is the active screen.
    w->InvertColor();
    dhost.screen = QStringLiteral("FrmSSB");
    w->ResetColor();
    EXPECT_EQ(lookOf(w), Inverted);
}

TEST_F(DragFixture, ControlFitsTheWordAndKeepsItsPlace)
{
    DragDropOrigem* tmpl = dd.at(0);
    EXPECT_EQ(tmpl->Texto(), "DragDropOrigem");
    tmpl->setTexto(QStringLiteral("from the template"));
    DragDropOrigem* w = dd.Load(1);
    EXPECT_EQ(w->Texto(), "from the template");

    w->Move(1200, 900);
    for (const char* text : {"a", "a longer word", "two\nlines"}) {
        SCOPED_TRACE(text);
        w->setTexto(text);
        const QRect word = pixelsToTwips(w->wordLabel()->geometry());
        EXPECT_EQ(word.topLeft(), QPoint(15, 15));
        EXPECT_EQ(w->Width(), 15 + word.width() + 30);
        EXPECT_EQ(w->Height(), 15 + word.height() + 30);
        EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(1200, 900));
    }
    // A bigger font makes a bigger word.
    const int before = w->Width();
    w->font()->setSize(20);
    EXPECT_GT(w->Width(), before);

    // The strike is the Font object's, and back.
    w->RiscaObjeto(true);
    EXPECT_TRUE(w->struckThrough());
    EXPECT_TRUE(w->font()->strikethrough());
    w->RiscaObjeto(false);
    EXPECT_FALSE(w->struckThrough());
}

// The word's measure follows every change of its text and of its font, back to a text and a font
// measured before as well, and words alike measure alike.
TEST_F(DragFixture, WordMeasureFollowsTextAndFont)
{
    DragDropOrigem* w = dd.Load(1);
    auto tamanho = [](DragDropOrigem* d) { return QSize(d->Width(), d->Height()); };
    w->setTexto(QStringLiteral("word"));
    const QSize palavra = tamanho(w);
    w->setTexto(QStringLiteral("a longer word"));
    EXPECT_GT(w->Width(), palavra.width());
    w->setTexto(QStringLiteral("word\nword"));
    EXPECT_EQ(w->Width(), palavra.width());
    EXPECT_GT(w->Height(), palavra.height());
    w->setTexto(QStringLiteral("word"));
    EXPECT_EQ(tamanho(w), palavra);

    const double pontos = w->font()->size();
    w->font()->setSize(pontos * 2);
    EXPECT_GT(w->Width(), palavra.width());
    EXPECT_GT(w->Height(), palavra.height());
    w->font()->setSize(pontos);
    EXPECT_EQ(tamanho(w), palavra);
    w->font()->setName(QStringLiteral("DejaVu Sans Mono"));
    const QSize mono = tamanho(w);
    EXPECT_NE(mono.width(), palavra.width());

    DragDropOrigem* outra = dd.Load(2);
    outra->setTexto(QStringLiteral("word"));
    EXPECT_EQ(tamanho(outra), palavra);
    outra->font()->setName(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(tamanho(outra), mono);
}

TEST_F(DragFixture, ModesSetPointersAndLocks)
{
    struct Case {
        int mode;
        bool audio;
        bool corrected;
        int result;
        QString wordIcon;
        QString controlIcon;
        bool enabled;
    };
    const Case cases[] = {
        {0, true, false, 0, itemicon::Sound, itemicon::Sound, true},
        {0, false, false, 0, "", "", true},
        {1, true, false, 0, itemicon::Click, itemicon::Click, true},
        {1, false, true, 2, itemicon::Erase, itemicon::Erase, true},
        {1, true, true, 0, "", "", true},
        {1, false, true, 1, "", "", true},
        // Nothing further: the word's custom pointer has no icon yet, the control keeps its own.
        {2, true, false, 0, "", DragDropOrigem::OwnPointer, true},
        {3, true, true, 0, "", "", false},
        {7, true, false, 0, "", DragDropOrigem::OwnPointer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DragDropOrigem* w = loadWord(1);
        EXPECT_EQ(w->pointerIcon(), DragDropOrigem::OwnPointer);
        EXPECT_EQ(w->cursor().shape(), Qt::OpenHandCursor);
        w->setAudioHabilitado(c.audio);
        w->setCorrigido(c.corrected);
        w->setResultadoCorrecao(c.result);
        w->setModoOperacao(c.mode);
        EXPECT_EQ(w->ModoOperacao(), c.mode);
        EXPECT_EQ(w->pointerIcon(w->wordLabel()), c.wordIcon);
        EXPECT_EQ(w->pointerIcon(), c.controlIcon);
        EXPECT_EQ(w->isEnabled(), c.enabled);
        dd.Unload(1);
    }

    // Locked: blue text kept as the normal colour, not corrected.
    DragDropOrigem* w = loadWord(1);
    w->setCorrigido(true);
    w->setModoOperacao(3);
    EXPECT_EQ(w->ForeColor(), itemcolor::Blue);
    EXPECT_EQ(w->normalForeColor(), itemcolor::Blue);
    EXPECT_FALSE(w->Corrigido());
    // Write mode after click mode keeps the icons of click mode.
    w->setModoOperacao(1);
    w->setModoOperacao(2);
    EXPECT_EQ(w->pointerIcon(w->wordLabel()), itemicon::Click);
    EXPECT_EQ(w->pointerIcon(), itemicon::Click);

    // The correction result is only kept, whatever its value.
    for (int result : {3, -1, 1}) {
        w->setResultadoCorrecao(result);
        EXPECT_EQ(w->ResultadoCorrecao(), result);
        EXPECT_EQ(lookOf(w), (Look{itemcolor::Blue, itemcolor::White, itemcolor::White}));
    }
}

TEST_F(DragFixture, PressGrabsTheWordAndReleasesTheOthers)
{
    struct Case {
        const char* name;
        const char* mode;
        int corrected;   // the word made Corrigido, 0 none
        int hidden;      // the word hidden, 0 none
        Qt::MouseButton button;
        bool author;
        bool alreadyInverted; // the pressed word shows the inverted look
        bool mouseDown;
        bool dragging;
        Look pressed;
        bool laterReset; // word 3 gets ResetColor
    };
    const Case cases[] = {
        {"left in DD", "DD", 0, 0, Qt::LeftButton, false, false, true, true, Grabbed, true},
        {"left in BM", "BM", 0, 0, Qt::LeftButton, false, false, true, true, Grabbed, true},
        {"left in BP", "BP", 0, 0, Qt::LeftButton, false, false, true, true, Normal, true},
        {"right", "DD", 0, 0, Qt::RightButton, false, false, false, false, Normal, false},
        {"middle", "DD", 0, 0, Qt::MiddleButton, false, false, false, false, Normal, false},
        {"corrected word", "DD", 2, 0, Qt::LeftButton, false, false, false, false, Normal, false},
        {"corrected earlier word", "DD", 1, 0, Qt::LeftButton, false, false, true, true, Normal, false},
        {"hidden word in DD", "DD", 0, 3, Qt::LeftButton, false, false, true, false, Normal, false},
        {"hidden word in BP", "BP", 0, 3, Qt::LeftButton, false, false, true, true, Normal, true},
        {"authoring", "DD", 0, 0, Qt::LeftButton, true, false, true, false, Normal, false},
        {"already another look", "DD", 0, 0, Qt::LeftButton, false, true, true, true, Inverted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dhost.correction.strModoCorrecaoAtual = c.mode;
        loadThree();
        DragDropOrigem* w = dd[2];
        for (int i : {1, 3})
            dd[i]->InvertColor();
        if (c.alreadyInverted)
            w->InvertColor();
        if (c.corrected)
            dd[c.corrected]->setCorrigido(true);
        if (c.hidden)
            dd[c.hidden]->hide();
        w->setAuthorMode(c.author);
        w->setModoOperacao(1);
        QSignalSpy down(w, &ItemControl::MouseDown);

        press(w->wordLabel(), c.button);
        ASSERT_EQ(down.size(), c.mouseDown ? 1 : 0);
        if (c.mouseDown) {
            EXPECT_EQ(down[0][0].toInt(), 2);
            EXPECT_EQ(down[0][1].value<short>(), c.button == Qt::LeftButton ? 1 : 0);
        }
        EXPECT_EQ(w->dragging(), c.dragging);
        EXPECT_EQ(w->rightPressed(), c.button == Qt::RightButton);
        EXPECT_EQ(lookOf(w), c.pressed);
        EXPECT_EQ(lookOf(dd[3]), c.laterReset ? Normal : Inverted);
        if (c.laterReset) {
            EXPECT_EQ(lookOf(dd[1]), Normal);
        }
        for (int i = 1; i <= 3; ++i)
            dd.Unload(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DragFixture, DraggedWordFollowsThePointerWithinTheWindow)
{
    struct Case {
        const char* name;
        QPoint start;   // twips
        QPoint pointer; // pixels within the control, from its centre
        bool onCanvas;
        const char* mode = "DD";
    };
    const Case cases[] = {
        {"inside", {3000, 3000}, {10, 20}, false},
        {"a bank whose words are also clicked into gaps", {3000, 3000}, {10, 20}, false, "BP"},
        {"past the corner", {150, 150}, {-40, -40}, false},
        {"past the left edge only", {150, 3000}, {-40, 5}, false},
        {"past the top edge only", {3000, 150}, {5, -40}, false},
        {"held by a canvas", {150, 150}, {-40, -40}, true},
    };
    QWidget canvas(&dhost);
    canvas.setGeometry(60, 60, 600, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dhost.correction.strModoCorrecaoAtual = c.mode;
        DragDropOrigem* w = loadWord(1, c.start.x(), c.start.y());
        DragDropOrigem* other = loadWord(2, 6000, 6000);
        if (c.onCanvas) {
            w->setParent(&canvas);
            w->show();
            dhost.canvas = &canvas;
        }
        w->setModoOperacao(1);
        dhost.refreshes = 0;
        QSignalSpy moves(w, &ItemControl::MouseMove);
        press(w);
        const int halfW = w->Width() / 2, halfH = w->Height() / 2;
        // The pointer given on the word, whose place within the control is 15,15 twips.
        const QPoint onControl = QPoint(halfW, halfH) / TwipsPerPixel + c.pointer;
        moveTo(w->wordLabel(), onControl - QPoint(1, 1));
        ASSERT_EQ(moves.size(), 1);

        const int left = c.start.x() + onControl.x() * TwipsPerPixel - halfW;
        const int top = c.start.y() + onControl.y() * TwipsPerPixel - halfH;
        QPoint want(left, top);
        if (!c.onCanvas && left <= 0)
            want = {0, top};
        else if (!c.onCanvas && top <= 0)
            want = {left, 0};
        EXPECT_EQ(QPoint(w->Left(), w->Top()), want);
        EXPECT_EQ(w->pos(), twipsToPixels(want));
        EXPECT_EQ(dhost.refreshes, 1);
        // Brought in front of its siblings.
        EXPECT_EQ(w->parentWidget()->children().last(), w);
        EXPECT_EQ(other->Left(), 6000);

        release(w);
        dd.Unload(1);
        dd.Unload(2);
        dhost.canvas = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The word moves only while dragged in modes "DD" and "BP", on the exercise screen.
    struct Still {
        const char* name;
        const char* mode;
        const char* screen;
        bool pressed;
    };
    const Still stills[] = {
        {"not pressed", "DD", "FrmExercicios", false},
        {"mode BM", "BM", "FrmExercicios", true},
        {"another screen", "DD", "FrmSSB", true},
    };
    for (const Still& s : stills) {
        SCOPED_TRACE(s.name);
        dhost.correction.strModoCorrecaoAtual = s.mode;
        dhost.screen = s.screen;
        DragDropOrigem* w = loadWord(1, 3000, 3000);
        if (s.pressed)
            press(w);
        moveTo(w, {1, 1});
        EXPECT_EQ(QPoint(w->Left(), w->Top()), QPoint(3000, 3000));
        release(w);
        dd.Unload(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DragFixture, ReleaseEndsTheDragAndRedrawsTheWords)
{
    // Words 1, 2 and 4, the third not loaded.
    for (int i : {1, 2, 4})
        loadWord(i, 300, 600 * i);
    DragDropOrigem* w = dd[1];
    // Texts changed behind the controls' backs: a redraw fits each control to its word again.
    QHash<int, int> widths;
    for (int i : {1, 2, 4}) {
        widths[i] = dd[i]->Width();
        dd[i]->wordLabel()->setText(QStringLiteral("a much longer word than before"));
    }
    QSignalSpy up(w, &ItemControl::MouseUp);
    press(w);
    EXPECT_TRUE(w->dragging());
    release(w, Qt::RightButton);
    release(w, Qt::MiddleButton);
    EXPECT_EQ(up.size(), 0);
    EXPECT_TRUE(w->dragging());

    // The words counted for the screen, up to the last one.
    dhost.words = 2;
    release(w);
    ASSERT_EQ(up.size(), 1);
    EXPECT_EQ(up[0][0].toInt(), 1);
    EXPECT_FALSE(w->dragging());
    EXPECT_GT(dd[1]->Width(), widths[1]);
    EXPECT_GT(dd[2]->Width(), widths[2]);
    EXPECT_EQ(dd[4]->Width(), widths[4]);
    // Counted up to 4, the missing third ends the redraw before the fourth.
    dhost.words = 4;
    press(w);
    release(w);
    EXPECT_EQ(up.size(), 2);
    EXPECT_EQ(dd[4]->Width(), widths[4]);

    // The authoring mode hears no release. A corrected word's left release goes to the player,
    // which judges it, and ends no drag; its other buttons go nowhere.
    w->setAuthorMode(true);
    release(w);
    EXPECT_EQ(up.size(), 2);
    w->setAuthorMode(false);
    press(w);
    w->setCorrigido(true);
    release(w, Qt::RightButton);
    EXPECT_EQ(up.size(), 2);
    release(w);
    ASSERT_EQ(up.size(), 3);
    EXPECT_EQ(up[2][0].toInt(), 1);
    EXPECT_TRUE(w->dragging());
}

TEST_F(DragFixture, ClickThatEndsADragIsIgnored)
{
    loadThree();
    DragDropOrigem* w = dd[2];
    QSignalSpy clicks(w, &ItemControl::Click);

    // A plain click releases the other words and is raised.
    dd[3]->InvertColor();
    press(w->wordLabel());
    release(w->wordLabel());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(lookOf(dd[3]), Normal);

    // The player, hearing a move during the drag, sends the word a right press and release.
    QObject::connect(w, &ItemControl::MouseMove, w, [w] {
        if (w->dragging()) {
            press(w, Qt::RightButton);
            release(w, Qt::RightButton);
        }
    });
    press(w->wordLabel());
    moveTo(w->wordLabel(), {3, 3});
    EXPECT_TRUE(w->rightPressed());
    release(w->wordLabel());
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_FALSE(w->dragging());
    // The next left press clears the flag.
    press(w->wordLabel());
    EXPECT_FALSE(w->rightPressed());
    release(w->wordLabel());
    EXPECT_EQ(clicks.size(), 2);

    // A release outside the word is no click.
    press(w);
    release(w, Qt::LeftButton, {-5, -5});
    EXPECT_EQ(clicks.size(), 2);

    // A corrected word before it in the bank: no click, and the words after keep their looks.
    dd[1]->setCorrigido(true);
    dd[3]->InvertColor();
    press(w->wordLabel());
    release(w->wordLabel());
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(lookOf(dd[3]), Inverted);
    // Nor on a corrected word itself.
    QSignalSpy clicks1(dd[1], &ItemControl::Click);
    press(dd[1]);
    release(dd[1]);
    EXPECT_EQ(clicks1.size(), 0);

    // A double click is raised from the word and the control; its last release clicks no more.
    dd[1]->setCorrigido(false);
    QSignalSpy doubles(w, &ItemControl::DblClick), downs(w, &ItemControl::MouseDown), ups(w, &ItemControl::MouseUp);
    for (QWidget* on : {static_cast<QWidget*>(w->wordLabel()), static_cast<QWidget*>(w)}) {
        press(on);
        release(on);
        sendMouse(on, QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5}, Qt::LeftButton);
        release(on);
    }
    EXPECT_EQ(doubles.size(), 2);
    EXPECT_EQ(downs.size(), 2);
    EXPECT_EQ(ups.size(), 4);
    EXPECT_EQ(clicks.size(), 4);
}

TEST_F(DragFixture, HoverOutsideDragModeShowsTheWordInBlue)
{
    dhost.correction.strModoCorrecaoAtual = QStringLiteral("BP");
    for (int i = 1; i <= 5; ++i)
        loadWord(i, 300, 600 * i);
    DragDropOrigem* w = dd[1];
    w->setModoOperacao(1);
    // 2: another look; 3: corrected; 4: grabbed (blue back); 5: hidden.
    dd[2]->InvertColor();
    dd[3]->InvertColor();
    dd[3]->setCorrigido(true);
    dd[4]->InvertLabelColor();
    dd[5]->InvertColor();
    dd[5]->hide();

    QSignalSpy moves(w, &ItemControl::MouseMove);
    moveTo(w->wordLabel(), {2, 2}, Qt::NoButton);
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(w->ForeColor(), itemcolor::Blue);
    EXPECT_EQ(w->BackColor(), itemcolor::White);
    EXPECT_EQ(lookOf(dd[2]), Normal);
    EXPECT_EQ(lookOf(dd[3]), Inverted);
    EXPECT_EQ(lookOf(dd[4]), Grabbed);
    EXPECT_EQ(lookOf(dd[5]), Inverted);
    EXPECT_EQ(w->pointerIcon(), itemicon::Click);

    // White text stays white; a corrected word stays as it is and shows the arrow.
    w->InvertColor();
    moveTo(w, {2, 2}, Qt::NoButton);
    EXPECT_EQ(lookOf(w), Inverted);
    w->ResetColor();
    w->setCorrigido(true);
    moveTo(w, {2, 2}, Qt::NoButton);
    EXPECT_EQ(lookOf(w), Normal);
    EXPECT_EQ(w->pointerIcon(), "");

    // No hover in mode "DD".
    dhost.correction.strModoCorrecaoAtual = QStringLiteral("DD");
    w->setCorrigido(false);
    moveTo(w, {2, 2}, Qt::NoButton);
    EXPECT_EQ(lookOf(w), Normal);
}

TEST_F(DragFixture, MovingLabelFitsItsTextAndOnlyReportsTheMouse)
{
    MovLabel* m = ml.Load(1);
    m->Move(2000, 1000);
    m->setTexto(QStringLiteral("answer"));
    const QRect text = pixelsToTwips(m->textLabel()->geometry());
    EXPECT_EQ(text.topLeft(), QPoint(15, 15));
    EXPECT_EQ(QRect(m->Left(), m->Top(), m->Width(), m->Height()),
              QRect(2000, 1000, 15 + text.width(), 15 + text.height()));

    // The player copies a word's font, colours and strike onto it.
    DragDropOrigem* w = loadWord(1);
    w->font()->setSize(16);
    setMember(m, "Font", getMember(w, "Font"));
    EXPECT_EQ(m->textLabel()->font().pointSizeF(), 16);
    EXPECT_GT(m->Width(), 15 + text.width());
    qobject_cast<ItemFont*>(getMember(m, "Font").value<QObject*>())->setStrikethrough(true);
    EXPECT_TRUE(m->textLabel()->font().strikeOut());
    m->setForeColor(itemcolor::Red);
    m->setBackColor(itemcolor::PaleCyan);
    EXPECT_EQ(m->ForeColor(), itemcolor::Red);
    EXPECT_EQ(m->BackColor(), itemcolor::PaleCyan);
    EXPECT_EQ(m->textLabel()->palette().color(QPalette::Window), toQColor(itemcolor::PaleCyan));
    EXPECT_EQ(m->palette().color(QPalette::Window), toQColor(itemcolor::PaleCyan));

    // Its events, from the label and the control; it never moves itself.
    QSignalSpy down(m, &ItemControl::MouseDown), move(m, &ItemControl::MouseMove), up(m, &ItemControl::MouseUp),
        click(m, &ItemControl::Click);
    press(m->textLabel());
    moveTo(m->textLabel(), {40, 30});
    release(m->textLabel());
    press(m, Qt::RightButton);
    release(m, Qt::RightButton);
    EXPECT_EQ(down.size(), 2);
    EXPECT_EQ(move.size(), 1);
    EXPECT_EQ(up.size(), 2);
    EXPECT_EQ(click.size(), 1);
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(QPoint(m->Left(), m->Top()), QPoint(2000, 1000));
    EXPECT_FALSE(m->following());
}

TEST_F(DragFixture, LooksOnScreen)
{
    DragDropOrigem* plain = loadWord(1, 300, 300);
    DragDropOrigem* grabbed = loadWord(2, 300, 900);
    DragDropOrigem* used = loadWord(3, 300, 1500);
    MovLabel* m = ml.Load(1);
    plain->setTexto(QStringLiteral("house"));
    grabbed->setTexto(QStringLiteral("garden"));
    grabbed->InvertLabelColor();
    used->setTexto(QStringLiteral("school"));
    used->RiscaObjeto(true);
    m->setTexto(QStringLiteral("gardens"));
    m->setForeColor(itemcolor::Red);
    m->Move(3000, 900);
    m->show();
    dhost.resize(400, 200);
    const QImage shot = dhost.grab().toImage();

    // The grabbed word's back is blue, the moving label's text red, the plain word's back white.
    auto has = [&](const QRect& r, const QColor& colour) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(has(grabbed->wordLabel()->geometry().translated(grabbed->pos()), toQColor(itemcolor::Blue)));
    EXPECT_FALSE(has(plain->wordLabel()->geometry().translated(plain->pos()), toQColor(itemcolor::Blue)));
    EXPECT_TRUE(has(m->geometry(), toQColor(itemcolor::Red)));
}
