// The message box on real widgets offscreen: time-out and clicks, modal waits that yield,
// the window it disables, keys, button words by language, highlight marks, line breaking,
// validation, and the folder and restore boxes.
#include "MessageBoxFixture.h"
#include "NullServicosMensagem.h"

#include "base/Timer.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/MostraMensagem.h"
#include "core/PlainBox.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBlock>

using namespace pel;
using pel::test::MessageBoxFixture;
using pel::test::NullServicosMensagemExercicios;

namespace {

// A screen the box disables while it waits.
class FakeMenu : public QWidget, public ServicosMensagemMenu {
    Q_OBJECT
public:
    // The form name starts with a small f, while the fixture puts "FrmMenu" with a capital in
    // strFormAtivo, so the two strings are not equal as they stand.
    static QString formName() { return QStringLiteral("frmMenu"); }
    QList<ItemColunaMenu> FXColuna01() const override { return column; }
    // QString::remove changes the string in place, so it works on a copy of the argument. "Lesson
    // 3*" gives "Lesson 3".
    QString StripAsterisco(const QString& t) const override { return QString(t).remove(u'*'); }
    QString StripCRMenu(const QString& t) const override { return t; }
    QList<QPair<QString, QString>> vetItensSubMenu() const override { return testItems; }
    void setStrTexto(const QString&) override {}
    QString strLicaoSecaoPTPL() const override { return licaoSecao; }
    void setStrLicaoSecaoPTPL(const QString& value) override { licaoSecao = value; }
    // Takes the last word as the number: "Lesson 3*" loses its asterisk, its last word is "3", and
    // the result is 3. A caption without a number at its end, such as "Reading Section", gives 0
    // because toInt fails.
    int TrataItem(const QString& caption) override { return QString(caption).remove(u'*').section(u' ', -1).toInt(); }
    QStringList impressoras() const override { return {}; }
    QString impressoraAtual() const override { return {}; }
    // Answers through the shared message state and not by a return value: the box finds the files
    // in vetArquivosSalvos, or the flag set when there are none. The flag is not cleared here when
    // files exist.
    void ListaArquivosSalvos() override
    {
        ModMensagem& m = App::current().mensagem;
        // The list is built anew with 31 null entries, so names from an earlier call do not
        // linger. savedFiles may hold 31 names at most, since the loop writes by index.
        m.vetArquivosSalvos = QStringList(31);
        for (int i = 0; i < savedFiles.size(); ++i)
            m.vetArquivosSalvos[i] = savedFiles[i];
        if (savedFiles.isEmpty())
            m.blnSemArquivoSalvo = true;
    }
    QString NomeSecao(int, int) const override { return {}; }
    // The output strings are written only on a match; on false the caller's values stay as they
    // were.
    bool SecaoPorNome(const QString& nome, QString& licao, QString& secao) const override
    {
        if (nome != u"Reading Section")
            return false;
        licao = QStringLiteral("5");
        secao = QStringLiteral("1");
        return true;
    }
    QStringList savedFiles;
    QList<ItemColunaMenu> column;
    QList<QPair<QString, QString>> testItems;
    QString licaoSecao;
};

class FakePlayer : public QWidget, public NullServicosMensagemExercicios {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmExercicios"); }
    QRect controleAtual() const override { return controle; }
    QPoint posicaoTampao() const override { return tampao; }
    void ButtonBarraExercicios_Click(int index) override { commands << index; }
    QList<int> commands;
    QRect controle;
    QPoint tampao;
};

} // namespace

// Covers both ways out of a box without buttons. Left alone, its timer gives answer 1; a click on
// the background, the strip or the text gives the same answer at once, with no event loop run
// between the click and the checks.
TEST_F(MessageBoxFixture, BoxWithoutButtonsAnswersOneAfterFourSecondsOrWhenClicked)
{
    QElapsedTimer clock;
    clock.start();
    // After the text come the box type, the font size, the catalogue (1 for system messages, 0 for
    // the book) and the modal flag.
    MostraMensagem(*app, "Gravando...", 0, 10, 1, 0);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 0) << "a box of type 0 that is not modal returns at once";
    ASSERT_TRUE(box());
    EXPECT_TRUE(app->mensagem.blnMensagemAberta);
    EXPECT_EQ(box()->timerMsg->interval(), 4000);
    ASSERT_TRUE(waitUntil([&] { return app->mensagem.intRespostaMsg != 0; }, 6000));
    // The clock starts before the box is made, so building it counts towards the time. The bound
    // lies 100 ms under the 4000 ms interval to allow for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 3900);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);

    for (const char* control : {"Fundo", "fximgTarja", "Mensagem"}) {
        SCOPED_TRACE(control);
        MostraMensagem(*app, "Gravando...", 0, 10, 1, 0);
        // The controls are looked up by object name, so renaming one in the box makes findChild
        // return null and the next line crash.
        QWidget* target = box()->findChild<QWidget*>(control);
        target->show();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
        EXPECT_FALSE(app->mensagem.blnMensagemAberta);
    }
}

// The strip and the logos are read from the box pictures' folder; a picture changed on the disc
// shows in the next box, and one taken away leaves its place empty.
TEST_F(MessageBoxFixture, TheStripAndLogosFollowTheirFiles)
{
    // The same folder under two names: the host path is where the test writes, and the C: path
    // below is what the program reads. They meet because the fixture maps drive C to the folder
    // "c" of the temporary tree.
    const QString pasta = tmp.mkdir("c/IMAGEM/SISTEMA/CAI_MSG");
    app->geral.PathCaiMsg = QStringLiteral("C:\\IMAGEM\\SISTEMA\\CAI_MSG\\");
    // Saved as PNG in spite of the .JPG names, so that colours come back exactly and can be
    // compared with ==. A failed ASSERT leaves only this lambda, not the test.
    auto escreve = [&](const char* nome, QSize tamanho, QColor cor, int segundosAtras) {
        QImage figura(tamanho, QImage::Format_RGB32);
        figura.fill(cor);
        const QString arquivo = pasta + "/" + nome;
        ASSERT_TRUE(figura.save(arquivo, "PNG"));
        // A stamp of its own, as a later copy onto the disc has, however quick the rewrite.
        QFile f(arquivo);
        // ReadWrite keeps the picture just saved, where WriteOnly alone would truncate it. The
        // file must be open for setFileTime to work.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-segundosAtras), QFileDevice::FileModificationTime);
    };
    // Unloads the current box first, so that each call gets its pictures through a box that has
    // not shown them yet and not through one still open.
    auto mostra = [&] {
        app->forms.unload(frmMensagem::formName());
        MostraMensagem(*app, "Gravando...", 0, 10, 1, 0);
        return box();
    };
    escreve("Tarja.JPG", {640, 44}, Qt::darkBlue, 60);
    escreve("MSGLOGO.JPG", {75, 44}, Qt::red, 60);
    escreve("MSGKELU.JPG", {121, 44}, Qt::green, 60);
    frmMensagem* primeira = mostra();
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->fximgTarja->pixmap().size(), QSize(640, 44));
    EXPECT_EQ(primeira->fximgLogo->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(primeira->fximgKELU->pixmap().size(), QSize(121, 44));

    // The logo's stamp moves from a minute ago to now, while the strip's file is not touched.
    // Together with the removed file this gives the three cases: changed, gone and unchanged.
    escreve("MSGLOGO.JPG", {75, 44}, Qt::yellow, 0);
    ASSERT_TRUE(QFile::remove(pasta + "/MSGKELU.JPG"));
    frmMensagem* segunda = mostra();
    ASSERT_TRUE(segunda);
    EXPECT_EQ(segunda->fximgTarja->pixmap().size(), QSize(640, 44)) << "an unchanged picture stays";
    EXPECT_EQ(segunda->fximgLogo->pixmap().toImage().pixelColor(5, 5), QColor(Qt::yellow))
        << "the logo rewritten on the disc";
    EXPECT_TRUE(segunda->fximgKELU->pixmap().isNull()) << "the logo taken away";
}

// MostraMensagem does not return until the box is answered, so the checks made during the wait
// have to run inside it: the fixture's poll timer finds the box, and a single shot 300 ms later
// looks at the screen and presses button 2.
TEST_F(MessageBoxFixture, ModalBoxDisablesTheScreenYieldsAndEnablesItOnUnload)
{
    auto* menu = app->forms.load<FakeMenu>();
    menu->show();
    int ticks = 0;
    Timer other;
    other.setInterval(20);
    QObject::connect(&other, &Timer::tick, [&] { ++ticks; });
    bool disabledWhileShown = false;
    whenShown([&](frmMensagem& b) {
        // The pointer bp is copied because the parameter b is out of scope by the time the shot
        // fires. Passing &b as context cancels the shot if the box is destroyed first.
        QTimer::singleShot(300, &b, [&, bp = &b] {
            disabledWhileShown = !menu->isEnabled();
            QTest::mouseClick(bp->Button2, Qt::LeftButton);
        });
    });
    MostraMensagem(*app, "173", 4, 10, 1, 1);
    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(app->mensagem.intRespostaMsg, 2);
    // In the 300 ms before the click a 20 ms timer could tick about 15 times; more than 5 proves
    // that the wait runs the event loop, with room for a slow machine.
    EXPECT_GT(ticks, 5) << "other timers keep running while the box waits";
    EXPECT_EQ(shownTexts.value(0), "Deseja mesmo sair?");
}

// A type 24 box has no buttons and, unlike type 0, is not answered by a click here. Unloading it
// ends the modal wait and leaves the answer at 0, so a caller must not take a return from
// MostraMensagem as proof of an answer.
TEST_F(MessageBoxFixture, BoxOfType24StaysUntilAnotherPartClosesIt)
{
    bool stillOpen = false;
    whenShown([&](frmMensagem& b) {
        QTimer::singleShot(500, &b, [&] {
            stillOpen = box() && box()->isVisible() && app->mensagem.intRespostaMsg == 0;
            app->forms.unload(frmMensagem::formName());
        });
    });
    MostraMensagem(*app, "Aguarde", 24, 10, 1, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 0);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);
}

// What a key does depends on the active form, the box type and the last argument of
// MostraMensagem. On the exercise screen F9 and F12 become toolbar commands 1 and 4 of the player;
// on FrmCaixa, Enter answers the box itself.
TEST_F(MessageBoxFixture, KeysOnTheExerciseScreenAndInTheIdentificationBox)
{
    auto* player = app->forms.load<FakePlayer>();
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    MostraMensagem(*app, "Texto", 1, 10, 1, 0);
    QTest::keyRelease(box(), Qt::Key_F9);
    QTest::keyRelease(box(), Qt::Key_F12);
    QTest::keyRelease(box(), Qt::Key_Return); // button 1 is shown: Enter belongs to it
    EXPECT_EQ(player->commands, (QList<int>{1, 4}));
    box()->Unload();

    // A question keeps its keys: a screen change would close it as if its first button was pressed.
    player->commands.clear();
    bool aberta = false;
    // A type 4 box waits for its answer even with the modal flag at 0, so the keys have to be sent
    // from inside the wait. Button 2 then ends it, and answer 2 shows that no key had answered
    // before.
    whenShown([&](frmMensagem& b) {
        QTest::keyRelease(&b, Qt::Key_F9);
        QTest::keyRelease(&b, Qt::Key_F12);
        aberta = app->mensagem.blnMensagemAberta;
        QTest::mouseClick(b.Button2, Qt::LeftButton);
    });
    MostraMensagem(*app, "Texto", 4, 10, 1, 0);
    EXPECT_TRUE(player->commands.isEmpty());
    EXPECT_TRUE(aberta);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 2);

    player->commands.clear();
    MostraMensagem(*app, "Texto", 0, 10, 1, 0);
    // With no button to claim it, Enter does what F12 does and sends command 4, whereas the type 1
    // box above ignored it.
    QTest::keyRelease(box(), Qt::Key_Return);
    EXPECT_EQ(player->commands, (QList<int>{4}));
    // The key does not close the box by itself: it cuts the 4000 ms interval to 250 ms, and the
    // timer then gives answer 1 as usual.
    EXPECT_EQ(box()->timerMsg->interval(), 250) << "any key shortens the time-out";
    ASSERT_TRUE(waitUntil([&] { return app->mensagem.intRespostaMsg == 1; }, 1000));

    player->commands.clear();
    // The final -1 turns the keys off, so F12 neither reaches the player nor shortens the
    // interval. The {} only fills the argument before it.
    MostraMensagem(*app, "Texto", 0, 10, 1, 0, {}, -1);
    QTest::keyRelease(box(), Qt::Key_F12);
    EXPECT_TRUE(player->commands.isEmpty()) << "keys off";
    EXPECT_EQ(box()->timerMsg->interval(), 4000);
    box()->Unload();

    app->geral.strFormAtivo = QStringLiteral("FrmCaixa");
    MostraMensagem(*app, "Texto", 1, 10, 1, 0);
    QTest::keyRelease(box(), Qt::Key_Escape);
    EXPECT_TRUE(app->mensagem.blnMensagemAberta) << "Escape is not a key of the box";
    QTest::keyRelease(box(), Qt::Key_Return);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);
}

// The words depend on box type, catalogue and language together. The system catalogue (1) has
// words for three languages; the book (0) has one set for English and another for the rest, so
// type 4 in Portuguese gives SIM and NAO on catalogue 1 but SI and NO on catalogue 0. Types
// without buttons give an empty list.
TEST_F(MessageBoxFixture, ButtonWordsFollowTheCatalogueLanguage)
{
    struct Case {
        int type, catalogue;
        QString language;
        QStringList words;
    };
    const QList<Case> cases = {
        {4, 1, "POR", {"SIM", "NAO"}},        {4, 0, "ING", {"YES", "NO"}},
        {4, 1, "ESP", {"SI", "NO"}},          {4, 0, "POR", {"SI", "NO"}}, // the book has two word sets
        {5, 1, "ING", {"YES", "NO", "CAC"}},  {3, 0, "ING", {"OK", "CLWN"}},
        {3, 0, "ESP", {"OK", "CRVT"}},        {3, 1, "POR", {"OK", "FCJ"}},
        {8, 1, "POR", {"REP", "CAN"}},        {10, 1, "ING", {"RET", "YES", "NO"}},
        {7, 1, "POR", {"REP", "OKOK"}},       {19, 1, "POR", {"OK", "CAN", "FIND"}},
        {0, 1, "POR", {}},                    {24, 1, "POR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.type).arg(c.catalogue).arg(c.language).toStdString());
        EXPECT_EQ(PalavrasBotoes(c.type, c.catalogue, c.language), c.words);
    }

    // Message language Portuguese, English book: the box on each catalogue.
    for (int catalogue : {1, 0}) {
        // Must come before MostraMensagem, which blocks until the answer: armed afterwards, the
        // press would never happen. The press is good for one box, hence one call per round.
        pressWhenShown(1);
        MostraMensagem(*app, "Pergunta", 4, 10, catalogue, 1);
        EXPECT_EQ(app->mensagem.strBotao1, catalogue == 1 ? "SIM" : "YES");
        EXPECT_EQ(app->mensagem.strBotao2, catalogue == 1 ? "NAO" : "NO");
        EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    }
}

// The marks # and | bound a highlighted stretch and are taken out of the text, so positions are
// counted in the text as shown. In "Um aviso aqui" position 4 is the v of "aviso" and 9 is the
// first letter of "aqui".
TEST_F(MessageBoxFixture, HighlightMarksColourTheirTextAndVanish)
{
    const auto colourAt = [&](int position) {
        QTextCursor c(box()->MensagemRtf->document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor is put one past the character wanted.
        c.setPosition(position + 1);
        return fromQColor(c.charFormat().foreground().color());
    };
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Um aviso aqui");
    EXPECT_EQ(colourAt(0), 0x000000u);
    EXPECT_EQ(colourAt(4), 0xFF0000u);
    EXPECT_EQ(colourAt(9), 0x000000u);

    app->forms.load<FakePlayer>();
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(colourAt(4), 0x008000u) << "dark green on the exercise screen";

    // A value that fills a placeholder keeps its own marks as text.
    app->geral.strFormAtivo = QStringLiteral("FrmMenu");
    MostraMensagem(*app, PreencheMensagem("Aluno @ na #turma|", {"A#1|B"}), 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Aluno A#1|B na turma");
    // In "Aluno A#1|B na turma" position 7 is the # that came in with the value, which must stay
    // plain, and 15 is the t of "turma", marked by the message itself.
    EXPECT_EQ(colourAt(7), 0x000000u);
    EXPECT_EQ(colourAt(15), 0xFF0000u);

    // From here the flag stays set for this run; the same message that lost its marks above now
    // shows them.
    app->mensagem.blnModoSalvarRestaurar = true;
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Um #aviso| aqui") << "save and restore boxes keep the marks";
}

// The text keeps its shaped lines for the box's first paint: a box that takes another message
// draws the new text, exactly as a box built for it does.
TEST_F(MessageBoxFixture, ABoxTakingAnotherMessageDrawsItAsANewBoxDoes)
{
    // The second text differs in the ways that leftovers from the first would show: it is longer,
    // has a highlight and holds a line break of its own.
    const QString second =
        QStringLiteral("Outra mensagem, #bem| mais longa que a primeira e com uma linha a mais\npara ler.");
    MostraMensagem(*app, "Curta.", 1, 10, 1, 0);
    // The grab is needed for its painting: it makes the label draw the first message, so that
    // lines prepared for that text exist before the second one arrives.
    ASSERT_TRUE(box()->MensagemRtf->grab().toImage().width() > 0);
    MostraMensagem(*app, second, 1, 10, 1, 0);
    const QImage reused = box()->MensagemRtf->grab().toImage();
    // Gets rid of the used box completely. Unload leaves the deletion pending, and processEvents
    // does not deliver DeferredDelete events, so these are sent by hand; the next call then works
    // with a box that never showed "Curta.".
    box()->Unload();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MostraMensagem(*app, second, 1, 10, 1, 0);
    const QImage fresh = box()->MensagemRtf->grab().toImage();
    ASSERT_EQ(reused.size(), fresh.size());
    EXPECT_EQ(reused, fresh);
}

// A box is shown at the size and with the buttons it keeps: laid out while hidden, it is drawn
// once as the student sees it, not drawn, resized and drawn again.
TEST_F(MessageBoxFixture, ABoxIsShownAtItsFinalSize)
{
    // Installed on the application, this filter sees a Show event before the box handles it, which
    // is the moment when the final geometry must already be in place. It returns false so that the
    // event goes on to its receiver.
    struct AtShow : QObject {
        QList<QRect> windows, buttons;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* b = qobject_cast<frmMensagem*>(watched); b && event->type() == QEvent::Show) {
                windows << b->geometry();
                buttons << b->Button1->geometry();
            }
            return false;
        }
    } atShow;
    qApp->installEventFilter(&atShow);
    for (const char* text : {"Deseja mesmo sair?", "Quase certo! Corrija as letras coloridas e tente outra vez:\n"
                                                   "Letra maiúscula ou minúscula\nLetra errada"}) {
        SCOPED_TRACE(text);
        MostraMensagem(*app, QString::fromUtf8(text), 1, 10, 1, 0);
        // Exactly one entry means that the box was not hidden and shown again while being laid
        // out.
        ASSERT_EQ(atShow.windows.size(), 1);
        EXPECT_EQ(atShow.windows.first(), box()->geometry());
        EXPECT_EQ(atShow.buttons.first(), box()->Button1->geometry());
        atShow.windows.clear();
        atShow.buttons.clear();
        // An open box would take the next text without a new Show event, so it is closed before
        // the next round.
        box()->Unload();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // If the ASSERT above leaves the test early this line is skipped, and Qt then drops the filter
    // when atShow is destroyed.
    qApp->removeEventFilter(&atShow);
}

// The box's border is a grey line one pixel wide all round, over the pictures of the box as a
// window's frame is: a box whose title strip or background reaches its edge still shows where it
// ends (over the exercise screen's light toolbar column it would seem to run on under it).
TEST_F(MessageBoxFixture, TheBoxHasAOnePixelGreyBorderAllRound)
{
    const QColor grey(0x80, 0x80, 0x80);
    // A short and a long text, so that the outline is checked on boxes laid out for different
    // amounts of text.
    for (const char* text :
         {"Deseja mesmo sair?", "Para imprimir  é preciso acertar pelo menos 60 por cento dos pontos. Revise o teste e "
                                "tente de novo."}) {
        SCOPED_TRACE(text);
        MostraMensagem(*app, QString::fromUtf8(text), 1, 10, 1, 0);
        // Grabbing the whole window draws its child widgets too, so a picture painted over the
        // border would be caught.
        const QImage shown = box()->grab().toImage();
        const int right = shown.width() - 1, bottom = shown.height() - 1;
        int off = 0;
        for (int x = 0; x <= right; ++x)
            off += (shown.pixelColor(x, 0) != grey) + (shown.pixelColor(x, bottom) != grey);
        for (int y = 0; y <= bottom; ++y)
            off += (shown.pixelColor(0, y) != grey) + (shown.pixelColor(right, y) != grey);
        // Corner pixels are counted in both loops, which does no harm because the expected count
        // is 0.
        EXPECT_EQ(off, 0) << "pixels of the outline not grey";
        EXPECT_NE(shown.pixelColor(right - 1, bottom / 2), grey) << "one pixel wide";
        box()->Unload();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "173" is a message number and is replaced by its system text in Portuguese; "17a3" starts with
// digits but is not a number, so it is shown unchanged.
TEST_F(MessageBoxFixture, NumbersAreLookedUpAndOtherTextsShownAsGiven)
{
    MostraMensagem(*app, "173", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Deseja mesmo sair?");
    MostraMensagem(*app, "17a3", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "17a3");
}

// Once a box is closed the next one is built; it does not count as open until a message takes it,
// and one left unused goes with the run.
TEST_F(MessageBoxFixture, TheNextBoxIsBuiltAheadAndOpensOnlyWhenAMessageTakesIt)
{
    // Goes through the top-level widgets because these include hidden windows, while box() finds a
    // box only once a message has taken it. Boxes already unloaded but not yet deleted are left
    // out.
    const auto boxesBuilt = [] {
        QList<frmMensagem*> built;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmMensagem*>(w); b && !b->isUnloaded())
                built << b;
        return built;
    };
    MostraMensagem(*app, "173", 1, 10, 1, 0);
    const QPointer<frmMensagem> first = box();
    ASSERT_TRUE(first);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxesBuilt().size(), 1) << "nothing is built while the box is up";
    first->Unload();
    // The order matters: processEvents lets the next box be built, and the explicit DeferredDelete
    // pass then destroys the old one, which sets the QPointer to null.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta) << "a box built ahead is not an open box";
    const QList<frmMensagem*> built = boxesBuilt();
    ASSERT_EQ(built.size(), 1);
    const QPointer<frmMensagem> ahead = built.first();
    EXPECT_FALSE(ahead->isVisible());

    MostraMensagem(*app, "17a3", 1, 10, 1, 0);
    // The same object, not just an equal box: the message took the one built ahead.
    EXPECT_EQ(box(), ahead.data());
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_TRUE(app->mensagem.blnMensagemAberta);
    EXPECT_EQ(ahead->MensagemRtf->text(), "17a3");

    ahead->Unload();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxesBuilt().size(), 1) << "the box after it is built in turn";
    const QPointer<frmMensagem> unused = boxesBuilt().first();
    EXPECT_FALSE(ahead);
    // unloadAll deals with open forms, and the box built ahead is not one of them; it has to be
    // gone once the App is destroyed.
    app->forms.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    EXPECT_FALSE(unused);
    // TearDown uses app without checking it for null, so it needs an App to unload and reset.
    app = std::make_unique<App>();
}

// A font size or catalogue that is not valid is reported in one plain box, one line per fault, and
// a bad box type in another. Such a request builds no message box and does not wait, although both
// calls pass the modal flag.
TEST_F(MessageBoxFixture, InvalidRequestsShowAPlainBoxAndBuildNone)
{
    QStringList plain;
    setPlainBoxHandler([&](const QString& text, const QString&) { plain << text; });
    // A value that no button gives, so that a request which wrote an answer would be noticed.
    app->mensagem.intRespostaMsg = 7;
    MostraMensagem(*app, "Texto", 1, 9, 2, 1);
    MostraMensagem(*app, "Texto", 28, 10, 1, 1);
    // The handler refers to the local list plain, so it must be removed before the test ends.
    setPlainBoxHandler({});
    EXPECT_EQ(plain, (QStringList{"Tamanho de Fonte [9] Invalido!\nTipo de Mensagem [2] Invalido!",
                                  "Tipo de Caixa de Mensagens [28] Invalido!"}));
    EXPECT_FALSE(box());
    EXPECT_EQ(app->mensagem.intRespostaMsg, 7);
}

// At size 14 a line holds 46 characters. In the "abc " pattern the last blank within that width is
// at index 43, so the first line takes 44 characters, blank included; the next break falls at 88
// and 12 characters remain. Line breaks already in the text are kept, and a word longer than the
// width is cut at 46.
TEST(MessageLineBreaks, BreakAtTheLastBlankWithinTheWidthOfTheFontSize)
{
    QString paragraph;
    while (paragraph.size() < 100)
        paragraph += QStringLiteral("abc ");
    paragraph.truncate(100);
    struct Case {
        QString text;
        int size;
        QString expected;
    };
    const QList<Case> cases = {
        {paragraph, 10, paragraph.left(84) + "\n" + paragraph.mid(84)},
        {paragraph, 14, paragraph.left(44) + "\n" + paragraph.mid(44, 44) + "\n" + paragraph.mid(88)},
        {"curto\r\ntexto", 10, "curto\r\ntexto"},
        {QString(50, 'x'), 14, QString(46, 'x') + "\n" + QString(4, 'x')}, // no blank: hard break
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(QuebraLinhasMensagem(c.text, c.size), c.expected);
    }
}

// Button 1 is refused while no folder is chosen, button 3 opens the chooser, and button 1 then
// closes the box with answer 1. The chooser returns a host path, which must come out as a path on
// drive C.
TEST_F(MessageBoxFixture, FolderBoxWaitsForAFolderAndTakesTheChosenOne)
{
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strAcaoMsg = QStringLiteral("SALVAR");
    const QString salvos = tmp.mkdir("c/SALVOS");
    // Replaces the real folder dialog for the whole program, and refers to locals of this test, so
    // it is reset once the box has closed.
    frmMensagem::setFolderChooser([&](QWidget*, const QString& title) {
        EXPECT_EQ(title, "Escolha a pasta");
        return salvos;
    });
    bool stayedOpen = false;
    whenShown([&](frmMensagem& b) {
        b.AreaButton1_Click();
        stayedOpen = !b.isUnloaded();
        EXPECT_EQ(b.Button3->toolTip(), "Procurar uma pasta");
        b.AreaButton3_Click();
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "6", 19, 10, 1, 1);
    frmMensagem::setFolderChooser({});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_EQ(app->mensagem.strDiretorioMsg, "C:\\SALVOS");
}

// The entries are sorted as text, not by number, so "Lesson 10" comes before "Lesson 2". Choosing
// index 2 therefore takes "Lesson 3", which was saved as "3/0" and yields lesson 3, section 0.
TEST_F(MessageBoxFixture, RestoreBoxListsSortedSaveFilesAndTakesTheChosenEntry)
{
    auto* menu = app->forms.load<FakeMenu>();
    menu->savedFiles = {"3/0", "10/0", "2/0"};
    app->mensagem.blnModoSalvarRestaurar = true;
    const QString folder = QStringLiteral("C:\\Documents and Settings\\Aluno\\Meus documentos\\Pelmarin\\Salvos");
    app->mensagem.strDiretorioMsg = folder;
    QStringList listed;
    QString folderCaption, folderTip;
    bool folderFits = false;
    QFont listFont;
    whenShown([&](frmMensagem& b) {
        for (int i = 0; i < b.cmbLicaoMsg->count(); ++i)
            listed << b.cmbLicaoMsg->itemText(i);
        listFont = b.cmbLicaoMsg->font();
        folderCaption = b.textoDrive->text();
        folderTip = b.textoDrive->toolTip();
        // Checked while the box is up, since the widgets are gone after MostraMensagem returns.
        folderFits = twipsOf(b.textoDrive).width() <= twipsOf(b.cmbLicaoMsg).width();
        b.cmbLicaoMsg->setCurrentIndex(2);
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "62", 26, 10, 1, 1);
    EXPECT_EQ(listed, (QStringList{"Lesson 10", "Lesson 2", "Lesson 3"}));
    // The list is in its own font once shown.
    EXPECT_TRUE(listFont.bold());
    EXPECT_EQ(listFont.pointSizeF(), 9.0);
    EXPECT_EQ(app->mensagem.strLicaoMsg, "3");
    EXPECT_EQ(app->mensagem.strSecaoMsg, "0");
    // A folder wider than the list is cut at a folder boundary; the tip holds all of it.
    ASSERT_TRUE(folderCaption.endsWith("...")) << folderCaption.toStdString();
    const QString kept = folderCaption.chopped(3);
    // With the dots removed, what is left must be followed by a backslash in the full path: "de
    // C:\Documents and Settings..." would pass and "de C:\Docum..." would not.
    EXPECT_TRUE(("de " + folder).startsWith(kept + "\\")) << folderCaption.toStdString();
    EXPECT_TRUE(folderFits);
    EXPECT_EQ(folderTip, folder);

    // No save file: no box, and every later request returns at once.
    menu->savedFiles.clear();
    // No whenShown is armed here: the call has to return by itself, and a box that did open would
    // keep the test waiting.
    MostraMensagem(*app, "62", 26, 10, 1, 1);
    EXPECT_FALSE(box());
    EXPECT_TRUE(app->mensagem.blnSemArquivoSalvo);
}

// Of the six column entries three are offered: the lesson without its asterisk, the practice test
// and the section. "Listening 1", "Extra" and the blank entry are left out.
TEST_F(MessageBoxFixture, SaveBoxListsTheLessonColumnAndTakesLessonAndSectionOfTheChoice)
{
    auto* menu = app->forms.load<FakeMenu>();
    menu->column = {{"Lesson 3*", "Li"},       {"Listening 1", "Li"}, {"Extra", "LC"},
                    {"Practice Test 2", "PT"}, {" ", "Li"},           {"Reading Section", "Se"}};
    // The value is split at the slash and read as numbers, so "04/ 02" becomes lesson "4" and
    // section "2", without the zeros and the blank.
    menu->testItems = {{"Practice Test 2", "04/ 02"}};
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strAcaoMsg = QStringLiteral("SALVAR");
    QStringList listed;
    QList<QStringList> chosen;
    whenShown([&](frmMensagem& b) {
        for (int i = 0; i < b.cmbLicaoMsg->count(); ++i)
            listed << b.cmbLicaoMsg->itemText(i);
        // The fields are read straight after each change of index, without pressing button 1.
        // Index 0 comes last so that setting it is a real change, since QComboBox signals nothing
        // when the index is already current.
        for (int i : {1, 2, 0}) {
            b.cmbLicaoMsg->setCurrentIndex(i);
            chosen << QStringList{b.cmbLicaoMsg->currentText(), app->mensagem.strLicaoMsg, app->mensagem.strSecaoMsg};
        }
        b.AreaButton2_Click();
    });
    MostraMensagem(*app, "61", 25, 10, 1, 1);
    EXPECT_EQ(listed, (QStringList{"Lesson 3", "Practice Test 2", "Reading Section"}));
    EXPECT_EQ(chosen, (QList<QStringList>{{"Practice Test 2", "4", "2"},   // a test item: its lesson/section
                                          {"Reading Section", "5", "1"},   // a section: found by its name
                                          {"Lesson 3", "3", "0"}}));       // a lesson: section 0
}

// The box's position is on the screen while the control's is relative to the player, so the
// player's corner (1500, 750) is added first. In "above" the control's top is 750 + 3000 = 3750,
// and the box goes to 3750 - 1500 - 40 = 2210, a gap of 40 twips. With no room there it goes 40
// below: 750 + 500 + 600 + 40 = 1890.
TEST_F(MessageBoxFixture, OnTheExerciseScreenTheBoxKeepsOffTheAnswerField)
{
    auto* player = app->forms.load<FakePlayer>();
    player->move(100, 50);     // 1500, 750 twips
    player->resize(600, 400);  // 9000 by 6000 twips
    player->tampao = QPoint(0, 5400);
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    MostraMensagem(*app, "Texto", 1, 10, 1, 0);
    struct Case {
        const char* name;
        QRect control; // relative to the player
        QPoint box;    // before
        QPoint placed; // after
    };
    const Case cases[] = {
        {"above", {3000, 3000, 3000, 600}, {5000, 3800}, {5000, 2210}},
        {"below: no room above", {3000, 500, 3000, 600}, {5000, 1300}, {5000, 1890}},
        {"right: below would cover the bottom", {1000, 500, 3000, 3000}, {3000, 1300}, {5540, 1250}},
        {"kept inside the player", {0, 3000, 3000, 600}, {1000, 3800}, {1500, 2210}},
        {"elsewhere: stays", {3000, 3000, 3000, 600}, {8000, 5000}, {8000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->controle = c.control;
        // Each case sets the box anew because the call below moves it. The results are compared in
        // exact twips, not whole pixels: 2210 is no multiple of 15.
        setTwips(box(), QRect(c.box, QSize(3000, 1500)));
        PosicionaMensagemExercicio(*app, *box());
        EXPECT_EQ(twipsOf(box()).topLeft(), c.placed);
    }
}

TEST_F(MessageBoxFixture, DraggingOnTheExerciseScreenStopsAtThePlayersEdgeAndModalBoxesStay)
{
    auto* player = app->forms.load<FakePlayer>();
    player->setGeometry(100, 50, 600, 400);
    player->show();
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    // On release the button is the left one but no button is held any more, as in a real event.
    // The global point is worked out at each call, so it follows the box as the drag moves it.
    const auto send = [](QWidget* w, QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const auto dragStrip = [&](frmMensagem& b, QPoint by) {
        send(b.fximgTarja, QEvent::MouseButtonPress, {10, 10});
        send(b.fximgTarja, QEvent::MouseMove, QPoint(10, 10) + by);
        send(b.fximgTarja, QEvent::MouseButtonRelease, QPoint(10, 10) + by);
    };
    QRect dragged;
    bool boxHadTheKeys = false, playerTookTheKeys = false;
    whenShown([&](frmMensagem& b) {
        // The box has to hold the keyboard before the drag, or the later check that the player
        // took it would prove nothing.
        boxHadTheKeys = waitUntil([&] { return QApplication::activeWindow() == &b; }, 1000);
        setTwips(&b, QRect(3000, 1500, 3000, 1500));
        dragStrip(b, {2000, 0}); // far past the player's right edge
        dragged = twipsOf(&b);
        playerTookTheKeys = waitUntil([&] { return QApplication::activeWindow() == player; }, 1000);
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "Texto", 4, 10, 1, 0);
    // The player ends at 100 + 600 = 700 pixels, or 10500 twips, so the left edge of a box 3000
    // wide stops at 7500. The drag asked for 2000 pixels, or 30000 twips.
    const int playerRight = pixelsToTwips(player->pos().x() + player->width());
    EXPECT_EQ(dragged, QRect(playerRight - 3000, 1500, 3000, 1500)) << "touching the player's right edge";
    EXPECT_TRUE(boxHadTheKeys);
    EXPECT_TRUE(playerTookTheKeys) << "after a drag the keys go back to the player";

    whenShown([&](frmMensagem& b) {
        setTwips(&b, QRect(3000, 1500, 3000, 1500));
        dragStrip(b, {-50, 40});
        dragged = twipsOf(&b);
        b.AreaButton1_Click();
    });
    // The same box type with the modal flag at 1. Had the drag of (-50, 40) pixels worked, the box
    // would be at (2250, 2100).
    MostraMensagem(*app, "Texto", 4, 10, 1, 1);
    EXPECT_EQ(dragged, QRect(3000, 1500, 3000, 1500)) << "a modal box is not dragged";
}

// The measuring label takes the width of its widest line, for each text and font it is given.
TEST(MessageLabelSize, EachNewTextOrFontIsMeasured)
{
    QLabel label;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    label.setFont(font);
    // Sets the text and lets autoSize resize the label, so the width returned is the one on the
    // widget itself.
    const auto largura = [&](const QString& texto) {
        label.setText(texto);
        frmMensagem::autoSize(&label);
        return label.width();
    };
    // The expected width is the advance of the line in the label's current font plus one pixel.
    const auto medida = [&](const QString& linha) { return QFontMetrics(label.font()).horizontalAdvance(linha) + 1; };
    const int curta = largura(QStringLiteral("Letras"));
    EXPECT_EQ(curta, medida(QStringLiteral("Letras")));
    const int longa = largura(QStringLiteral("Letras trocadas"));
    EXPECT_GT(longa, curta);
    // Going back to a text measured before must give its own width again and not that of the
    // longer text in between.
    EXPECT_EQ(largura(QStringLiteral("Letras")), curta);
    // Both kinds of line break split the text, and the widest line counts wherever it stands, here
    // the middle one; the carriage return adds nothing to the width.
    EXPECT_EQ(largura(QStringLiteral("Letras\r\nLetras trocadas\nLe")), longa);
    font.setPointSize(14);
    label.setFont(font);
    EXPECT_GT(largura(QStringLiteral("Letras")), curta);
    EXPECT_EQ(label.width(), medida(QStringLiteral("Letras")));
}

// True is -1 here, and 1 does not count as true. Otherwise the carriage return and the line feed
// become a blank each, which is why "um  dois" has two.
TEST(TextUtilities, LineBreaksAreDroppedOnlyWhenTheFlagIsTrue)
{
    struct Case {
        int flag;
        QString expected;
    };
    const Case cases[] = {{0, "um  dois"}, {-1, "umdois"}, {1, "um  dois"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(TiraQuebrasLinha("um\r\ndois", c.flag), c.expected);
    }
}

// Half of what the window leaves free on each axis, at 15 twips a pixel: (15360 - 12000) / 2 =
// 1680 and (11520 - 9000) / 2 = 1260.
TEST(WindowUtilities, CentringTakesTheScreenInTwips)
{
    // A 12000 x 9000 window on a 1024 x 768 screen.
    EXPECT_EQ(PosicaoCentralizada({12000, 9000}, {1024 * 15, 768 * 15}), QPoint(1680, 1260));
    // A window as large as the screen leaves nothing to share out and goes to the corner.
    EXPECT_EQ(PosicaoCentralizada({3500, 2480}, {3500, 2480}), QPoint(0, 0));
}

#include "MessageBoxTest.moc"
