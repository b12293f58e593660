// The opening window on the sample course's real opening animation and sound, made by the course
// generator's code, with a message database made by code. The identification box is replaced by
// a counter: its own tests cover it.
#include "MessageBoxFixture.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/PreLoad.h"
#include "core/frmAbertura.h"
#include "core/frmLoad.h"
#include "mkcourse/OpeningMedia.h"
#include "platform/AnimationPlayer.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QProgressBar>
#include <QTest>

namespace pel {
namespace {

class FrmAberturaTest : public test::MessageBoxFixture {
protected:
    static void SetUpTestSuite()
    {
        course = new test::TempDir;
        ASSERT_TRUE(mkcourse::writeOpeningMedia(course->file("d")));
    }
    static void TearDownTestSuite()
    {
        delete course;
        course = nullptr;
    }

    void SetUp() override
    {
        MessageBoxFixture::SetUp();
        DriveTable::instance().configure(
            QStringLiteral("C=%1;D=%2:cdrom").arg(tmp.file("c"), course->file("d")));
        database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                          {239, "Não foi possível tocar o som.", "POR"});
        app->bd.dbMensagens = database;
        ModGeral& g = app->geral;
        g.PathConteudo = "D:";
        g.PathImagemSistemaObra = "D:\\IMAGEM\\SISTEMA\\";
        g.PathSomSistema = "D:\\SOM\\SISTEMA\\";
        g.strObra = "KE";
        g.strLivro = "01";
        g.strFormAtivo = "FrmAbertura";
        // The catalogue is the opening's to open.
        app->msg.rsMsgSistema.reset();
        app->msg.rsMsgLivro.reset();
        app->msg.rsCodigodoErro.reset();
    }

    // Loads the window with no sound device and the box replaced by a counter.
    frmAbertura* open(int devices = 0)
    {
        QPointer<frmAbertura> window = app->forms.load<frmAbertura>();
        window->contaDispositivosSom = [devices] { return devices; };
        window->mostraCaixaIdentificacao = [this] { ++boxesShown; };
        window->show();
        return window;
    }

    bool handsOverWithin(int ms)
    {
        return waitUntil([this] { return boxesShown > 0; }, ms);
    }

    static test::TempDir* course;
    int boxesShown = 0;
};
test::TempDir* FrmAberturaTest::course = nullptr;

TEST_F(FrmAberturaTest, LoadTakesOverTheMovieTheStartLoadedAhead)
{
    app->geral.strIdioma = "ING";
    AnimationPlayer::preload(filmeAbertura(app->geral), "ING");
    const QPointer<const QMediaPlayer> ahead = AnimationPlayer::preloadedPlayer();
    ASSERT_TRUE(ahead);
    frmAbertura* window = open();
    EXPECT_EQ(window->Flash->findChild<QMediaPlayer*>(), ahead.data());
    EXPECT_TRUE(window->Flash->playedFile().endsWith("KE01.webm"));
    EXPECT_EQ(window->Flash->TotalFrames(), 254);
    EXPECT_TRUE(window->Flash->Playing());
    EXPECT_LE(window->Flash->CurrentFrame(), 1);

    // In supervisor mode the opening shows no movie: a load made ahead is let go.
    app->forms.unload(frmAbertura::formName());
    AnimationPlayer::preload(filmeAbertura(app->geral), "ING");
    ASSERT_TRUE(AnimationPlayer::preloadedPlayer());
    app->geral.blnModoSupervisor = true;
    window = open();
    EXPECT_EQ(window->Flash->TotalFrames(), 0);
    EXPECT_EQ(AnimationPlayer::preloadedPlayer(), nullptr);
}

// The start loads the opening movie and builds the opening window ahead while the loading window
// fills its bar: the bar's waits let the engine read the movie, so the opening takes a movie that
// is ready; the window's load runs only when it is opened, after the preparation; the bar still
// climbs by the final steps alone.
TEST_F(FrmAberturaTest, TheMovieAndTheWindowBuiltAheadAreReadyWhenTheLoadingBarIsFull)
{
    app->geral.strIdioma = "ING";
    frmLoad load;
    load.show();
    ASSERT_TRUE(load.tmrLoadingFT.enabled());
    QList<int> seen;
    QObject::connect(load.prgBarLoading, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    load.Finaliza(
        [this] {
            AnimationPlayer::preload(filmeAbertura(app->geral), "ING");
            app->forms.buildAhead<frmAbertura>();
        },
        [] { return true; });
    EXPECT_EQ(seen, (QList<int>{20, 40, 60, 80, 100}));
    const QPointer<const QMediaPlayer> ahead = AnimationPlayer::preloadedPlayer();
    ASSERT_TRUE(ahead);
    // The bar's waits are the program's fixed steps; on a busy machine the engine may need a little
    // more than they give it to have the movie read.
    EXPECT_TRUE(waitUntil([ahead] { return !ahead || ahead->mediaStatus() == QMediaPlayer::LoadedMedia; }, 30000));
    ASSERT_TRUE(ahead);
    QPointer<frmAbertura> built;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* opening = qobject_cast<frmAbertura*>(w))
            built = opening;
    ASSERT_TRUE(built) << "the opening window was not built during the bar's waits";
    EXPECT_TRUE(built->isHidden());
    EXPECT_FALSE(app->forms.isLoaded(frmAbertura::formName()));
    EXPECT_FALSE(app->msg.rsMsgSistema) << "the opening's load ran before it was opened";

    frmAbertura* window = open();
    EXPECT_EQ(window, built.data());
    EXPECT_EQ(window->Flash->findChild<QMediaPlayer*>(), ahead.data());
    EXPECT_TRUE(window->Flash->Playing());
    EXPECT_TRUE(window->tmrAbertura.isRunning());
    EXPECT_TRUE(app->msg.rsMsgSistema);
}

TEST_F(FrmAberturaTest, LoadPlaysTheMovieSetsTheSoundFoldersAndOpensTheCatalogue)
{
    app->geral.strIdioma = "ING";
    frmAbertura* window = open();
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(window->Flash->GetVariable("nomeidioma"), "ING");
    EXPECT_TRUE(window->Flash->playedFile().endsWith("KE01.webm"));
    EXPECT_EQ(window->Flash->TotalFrames(), 254);
    EXPECT_TRUE(window->Flash->Playing());
    EXPECT_TRUE(window->tmrAbertura.isRunning());

    const ModGeral& g = app->geral;
    const QList<QPair<QString, QString>> folders = {
        {g.PathSomEx, "EX"}, {g.PathSomSt, "ST"}, {g.PathSomRt, "RT"}, {g.PathSomSg, "SG"}, {g.PathSomCl, "CL"},
        {g.PathSomPr, "PR"}, {g.PathSomWa, "WA"}, {g.PathSomDe, "DE"}, {g.PathSomIe, "IE"}, {g.PathSomVc, "VC"},
        {g.PathSomLw, "LW"}, {g.PathSomFu, "FU"}, {g.PathSomLc, "LC"},
    };
    for (const auto& [folder, kind] : folders)
        EXPECT_EQ(folder, "D:\\SOM\\LIVRO\\" + kind + "\\");

    // The catalogue in the message language (ING) and the book language (ING here as well).
    ASSERT_TRUE(app->msg.rsMsgSistema && app->msg.rsMsgLivro && app->msg.rsCodigodoErro);
    EXPECT_EQ(TextoMensagem(app->msg, 173, CatalogoSistema, "ING"), "Do you really want to quit?");
    EXPECT_EQ(g.strIdiomaMsg, "ING");
    EXPECT_EQ(boxesShown, 0);
}

TEST_F(FrmAberturaTest, MovieEndJumpsToTheLanguageFrameAndHandsOverOnce)
{
    frmAbertura* window = open();
    ASSERT_TRUE(handsOverWithin(10000));
    EXPECT_EQ(window->Flash->CurrentFrame(), 251); // Portuguese closing frame
    EXPECT_TRUE(waitUntil([&] { return mkcourse::openingCaptionOf(window->Flash->currentImage()) == "Bem-vindo!"; },
                          3000))
        << mkcourse::openingCaptionOf(window->Flash->currentImage()).toStdString();
    EXPECT_FALSE(window->Flash->Playing());
    EXPECT_FALSE(window->Flash->TPlaying("mouse"));
    EXPECT_FALSE(window->tmrAbertura.enabled());
    EXPECT_TRUE(window->blnCaixaExibida);
    waitMs(300);
    EXPECT_EQ(boxesShown, 1);
    // No sound device: audio off for the run, without a message.
    EXPECT_FALSE(app->geral.blnAudioLigado);
    EXPECT_FALSE(app->geral.blnPlacaSom);
    EXPECT_TRUE(shownTexts.isEmpty());
}

TEST_F(FrmAberturaTest, TheStudentSeesNoFrameCounterInTheMovieOrTheStill)
{
    frmAbertura* window = open();
    ASSERT_TRUE(handsOverWithin(10000));
    const QImage shown = window->Flash->currentImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(mkcourse::countedFrameOf(shown, window->Flash->TotalFrames()), -1);
    const QImage still(course->file("d/IMAGEM/SISTEMA/Tla_Abe/Abertura.jpg"));
    ASSERT_FALSE(still.isNull());
    EXPECT_EQ(mkcourse::countedFrameOf(still, 1), -1);
}

// The greeting the student reads is the one of the installation's language, in the picture the
// movie shows.
TEST_F(FrmAberturaTest, LanguageFrameWhenTheMovieIsSkipped)
{
    struct Case {
        QString language;
        int frame;
        QString greeting;
    };
    const QList<Case> cases = {
        {"POR", 251, "Bem-vindo!"}, {"ING", 252, "Welcome!"}, {"ESP", 253, "¡Bienvenido!"}, {"XYZ", -1, "KELU"}};
    for (const auto& [language, frame, greeting] : cases) {
        app->geral.strIdioma = language;
        frmAbertura* window = open();
        window->Flash->GotoFrame(40);
        window->Text1_LostFocus();
        EXPECT_EQ(window->Flash->CurrentFrame(), frame < 0 ? 40 : frame) << language.toStdString();
        EXPECT_TRUE(waitUntil([&] { return mkcourse::openingCaptionOf(window->Flash->currentImage()) == greeting; },
                              3000))
            << language.toStdString() << " shows "
            << mkcourse::openingCaptionOf(window->Flash->currentImage()).toStdString();
        EXPECT_TRUE(window->blnCaixaExibida);
        app->forms.unload(frmAbertura::formName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxesShown, 4);
}

TEST_F(FrmAberturaTest, SkipKeysHandOverOtherKeysDoNothing)
{
    const QList<Qt::Key> skip = {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter,
                                 Qt::Key_Left,  Qt::Key_Up,        Qt::Key_Right,  Qt::Key_Down};
    for (Qt::Key key : skip) {
        boxesShown = 0;
        frmAbertura* window = open();
        // Whichever control has the key, the window sees it first.
        QTest::keyClick(window->Text1, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window->Flash, Qt::Key_F1);
        EXPECT_EQ(boxesShown, 0) << key;
        QTest::keyClick(key == Qt::Key_Space ? static_cast<QWidget*>(window->Text1) : window, key);
        EXPECT_EQ(boxesShown, 1) << key;
        // Once the box is up, no key skips again.
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(boxesShown, 1) << key;
        EXPECT_FALSE(window->Flash->Playing());
        app->forms.unload(frmAbertura::formName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmAberturaTest, ClickSkipsUnlessTheIdentificationBoxIsActive)
{
    frmAbertura* window = open();
    QTest::mouseClick(window->Flash, Qt::LeftButton);
    ASSERT_TRUE(handsOverWithin(1000));
    waitMs(100);
    EXPECT_EQ(boxesShown, 1);
    EXPECT_FALSE(window->Flash->Playing());

    // A book with the still picture: a click while the box has set the active screen does nothing.
    app->forms.unload(frmAbertura::formName());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxesShown = 0;
    app->geral.strObra = "CH";
    window = open();
    EXPECT_FALSE(window->Flash->isVisible());
    app->geral.strFormAtivo = "FrmCaixa";
    QTest::mouseClick(window, Qt::LeftButton);
    EXPECT_EQ(boxesShown, 0);
    app->geral.strFormAtivo = "FrmAbertura";
    QTest::mouseClick(window, Qt::LeftButton);
    EXPECT_EQ(boxesShown, 1);
}

TEST_F(FrmAberturaTest, RestartHandsOverAtOnce)
{
    app->geral.blnMenuCarregado = true;
    frmAbertura* window = open();
    ASSERT_TRUE(handsOverWithin(1000));
    EXPECT_LT(window->Flash->CurrentFrame(), 30);
    EXPECT_FALSE(window->Flash->Playing());
}

TEST_F(FrmAberturaTest, NoMovieNoHandOverByItself)
{
    // The still-picture books, and supervisor mode, load no movie: only a click or key goes on.
    for (int variant = 0; variant < 2; ++variant) {
        app->geral.blnMenuCarregado = true;
        app->geral.strObra = variant == 0 ? "JU" : "KE";
        app->geral.blnModoSupervisor = variant == 1;
        frmAbertura* window = open();
        EXPECT_EQ(window->Flash->TotalFrames(), 0);
        EXPECT_EQ(window->size(), QSize(800, 600));
        waitMs(400);
        EXPECT_EQ(boxesShown, 0);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(boxesShown, 1);
        boxesShown = 0;
        app->forms.unload(frmAbertura::formName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmAberturaTest, SoundTestPlaysTheOpeningSoundOrSwitchesAudioOff)
{
    // A device and the opening sound: audio stays on, no message.
    frmAbertura* window = open(1);
    app->geral.blnAudioLigado = false;
    window->ExibeCaixaIdentificacao();
    EXPECT_TRUE(app->geral.blnAudioLigado);
    EXPECT_TRUE(app->geral.blnPlacaSom);
    EXPECT_TRUE(shownTexts.isEmpty());
    EXPECT_EQ(window->mmAudioAbertura->MediaState(), 0); // its engine released
    EXPECT_EQ(boxesShown, 1);
    app->forms.unload(frmAbertura::formName());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A device, but the sound cannot be played: audio off, message 239 before the box.
    app->geral.PathSomSistema = "C:\\KELU\\DADOS\\";
    window = open(1);
    pressWhenShown(1);
    window->ExibeCaixaIdentificacao();
    EXPECT_FALSE(app->geral.blnAudioLigado);
    EXPECT_FALSE(app->geral.blnPlacaSom);
    EXPECT_EQ(app->geral.strFormAtivo, "frmCaixa");
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains("Não foi possível tocar o som.")) << shownTexts[0].toStdString();
    EXPECT_EQ(shownTypes, QList<int>{1});
    EXPECT_EQ(boxesShown, 2);
}

} // namespace
} // namespace pel
