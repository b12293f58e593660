// The word list through the real windows on the sample course: chosen in the lesson menu, it
// speaks every word of a screen in order, steps to the next screen, plays a clicked word alone,
// pauses and resumes, and gives the menu back.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "media/frmPalavras.h"
#include "menu/frmMenu.h"
#include "mkcourse/MediaFiles.h"
#include "widgets/FxControls.h"
#include "widgets/RichLabel.h"

#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace pel::test {
namespace {

class WordListTest : public StudentSession {
protected:
    // The words' recordings as short tones, and the opening's sound that tells a sound device.
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        int tom = 300;
        for (const char* palavra : {"hello", "goodbye", "teacher", "student", "book", "pen"})
            ASSERT_TRUE(media::makeToneMp3(700, d + "/SOM/LIVRO/WA/" + palavra + ".mp3", tom += 60)) << palavra;
        ASSERT_TRUE(media::makeToneMp3(400, d + "/SOM/SISTEMA/Abertura.mp3"));
    }
    // A sound device: the words sound through the shared player, taking their time.
    void SetUp() override
    {
        dispositivosSom = 1;
        StudentSession::SetUp();
    }
    frmPalavras* abreLista()
    {
        if (!entra())
            return nullptr;
        escolheLicao(1);
        escolheGrupo("Word list");
        return app->forms.find<frmPalavras>();
    }
    // A step the listener takes from within the play, once its condition holds.
    struct Passo {
        std::function<bool()> quando;
        std::function<void()> faz;
    };
    // The words spoken (file names without folder and extension) while the window works: the
    // window plays inside its own handlers (a pause and its release run nested in the play), so
    // the names are taken, and the steps taken in order, by a timer that runs within them.
    QStringList ouve(frmPalavras* lista, const std::function<void()>& acao, QList<Passo> passos = {})
    {
        QStringList ouvidas;
        const QPointer<frmPalavras> janela(lista);
        QTimer escuta;
        escuta.setInterval(5);
        QObject::connect(&escuta, &QTimer::timeout, [&] {
            if (!janela)
                return;
            const QString agora = QFileInfo(QString(janela->arquivoPalavra()).replace('\\', '/')).completeBaseName();
            if (!agora.isEmpty() && (ouvidas.isEmpty() || ouvidas.last() != agora))
                ouvidas << agora;
            // Posted: a timer is not heard again while its own handler runs.
            if (!passos.isEmpty() && passos.first().quando())
                QTimer::singleShot(0, janela, passos.takeFirst().faz);
        });
        escuta.start();
        acao();
        waitUntil([&] { return !janela || (passos.isEmpty() && janela->botaoHabilitado(1)); }, 60000, 10);
        return ouvidas;
    }
    static QStringList textos(frmPalavras* lista)
    {
        QStringList t;
        for (auto& [i, caixa] : lista->Palavra)
            t << caixa->text().trimmed();
        return t;
    }
    static QString botoes(frmPalavras* lista)
    {
        QString b;
        for (int i = 0; i < 6; ++i)
            b += lista->botaoHabilitado(i) ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    }
    // The bar as the student meets it: 1 where a button's pointer shows it live, 0 where the
    // arrow shows it disabled (the sample pictures are blank, so the pointer tells).
    static QString pontosBotoes(frmPalavras* lista)
    {
        QString b;
        for (const FxImage* botao : lista->ImageButtonAudio)
            b += botao->MousePointer() == 99 ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    }
    // The window's warnings (a failed command, a failed play) while the test runs.
    static inline QStringList avisos;
    static inline QtMessageHandler handlerAntes = nullptr;
    static void anotaAvisos()
    {
        avisos.clear();
        handlerAntes = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& onde, const QString& m) {
            if (tipo == QtWarningMsg && m.startsWith("frmPalavras"))
                avisos << m;
            if (handlerAntes)
                handlerAntes(tipo, onde, m);
        });
    }
    void TearDown() override
    {
        if (handlerAntes)
            qInstallMessageHandler(handlerAntes);
        handlerAntes = nullptr;
        StudentSession::TearDown();
    }
    // A click where the student sees word i: on whatever lies topmost there (its sound icon).
    void clicaPalavra(frmPalavras* lista, int i) { clica(lista, lista->Palavra.at(i)->geometry().center()); }
};

TEST_F(WordListTest, PlaysEachScreenInOrderStepsOnAndGoesBackToTheMenu)
{
    frmPalavras* lista = nullptr;
    // The first screen is built and played once the window has loaded.
    QStringList ouvidas = ouve(nullptr, [&] { lista = abreLista(); });
    ASSERT_TRUE(lista) << colunaMenu(2).join(", ").toStdString();
    ouvidas = ouve(lista, [] {});
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(lista->fxLblUse->Caption(), "USE YOUR BOOK.");
    EXPECT_EQ(textos(lista), (QStringList{"hello", "goodbye", "teacher", "student"}));
    EXPECT_EQ(ouvidas, (QStringList{"hello", "goodbye", "teacher", "student"}));
    // Play again on; next on, previous off (the first screen).
    EXPECT_EQ(botoes(lista), "010011");

    // The next screen: its two words; previous on, next off (the last screen).
    ouvidas = ouve(lista, [&] { lista->ImageButtonAudio_Click(4); });
    EXPECT_EQ(textos(lista), (QStringList{"book", "pen"}));
    EXPECT_EQ(ouvidas.mid(ouvidas.indexOf("book")), (QStringList{"book", "pen"}));
    EXPECT_EQ(botoes(lista), "110001");

    // A word clicked alone: it sounds, and the buttons come back as they were.
    clica(lista->Palavra.at(1));
    EXPECT_TRUE(lista->arquivoPalavra().endsWith("WA\\book.mp3")) << lista->arquivoPalavra().toStdString();
    EXPECT_EQ(botoes(lista), "110001");

    // Back: the menu again, the window gone.
    const QPointer<frmPalavras> janela(lista);
    lista->ImageButtonAudio_Click(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
}

TEST_F(WordListTest, APauseHoldsTheScreenAndItsReleaseGoesOnWithoutRepeatingOrSkippingAWord)
{
    // The play that a release interrupted ends quietly once the release has played the screen on.
    anotaAvisos();
    frmPalavras* lista = nullptr;
    ouve(nullptr, [&] { lista = abreLista(); });
    ASSERT_TRUE(lista);
    DORVMediaControl* som = lista->player();
    QString botoesPausado;
    int estadoPausado = -1;
    const auto pausa = [&] { lista->ImageButtonAudio_Click(2); };
    const auto registra = [&] {
        botoesPausado = botoes(lista);
        estadoPausado = som->MediaState();
        lista->ImageButtonAudio_Click(2);
    };

    // Paused in the middle of the second word: the sound holds; released, the word goes on where
    // it stopped, then the rest of the screen.
    QStringList ouvidas = ouve(lista, [] {},
                               {{[&] { return lista->arquivoPalavra().endsWith("goodbye.mp3") && som->MediaState() == 2; }, pausa},
                                {[&] { return lista->blnAudioPaused; }, registra}});
    EXPECT_EQ(estadoPausado, 1);
    // Paused: previous and next by the sequence, pause and stop on, play off.
    EXPECT_EQ(botoesPausado, "001111");
    EXPECT_FALSE(lista->blnAudioPaused);
    EXPECT_EQ(ouvidas, (QStringList{"hello", "goodbye", "teacher", "student"})) << ouvidas.join(", ").toStdString();
    EXPECT_EQ(botoes(lista), "010011");

    // The screen again, paused in the silence after its first word: the release goes on with
    // the second word, without the first again.
    ouvidas = ouve(lista, [&] { lista->ImageButtonAudio_Click(1); },
                   {{[&] { return lista->arquivoPalavra().endsWith("hello.mp3") && som->MediaState() == 0; }, pausa},
                    {[&] { return lista->blnAudioPaused; }, registra}});
    EXPECT_EQ(ouvidas.mid(ouvidas.indexOf("hello")), (QStringList{"hello", "goodbye", "teacher", "student"}))
        << ouvidas.join(", ").toStdString();
    EXPECT_EQ(botoes(lista), "010011");
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" | ").toStdString();
}

TEST_F(WordListTest, AWordClickedWhileTheScreenPlaysEndsTheSequenceAndPlaysThatWordAlone)
{
    frmPalavras* lista = nullptr;
    ouve(nullptr, [&] { lista = abreLista(); });
    ASSERT_TRUE(lista);
    DORVMediaControl* som = lista->player();

    // The screen again; while its first word sounds the student clicks the third.
    const QStringList ouvidas =
        ouve(lista, [&] { lista->ImageButtonAudio_Click(1); },
             {{[&] { return lista->arquivoPalavra().endsWith("hello.mp3") && som->MediaState() == 2; },
               [&] { clicaPalavra(lista, 3); }}});
    EXPECT_EQ(ouvidas.mid(ouvidas.indexOf("hello")), (QStringList{"hello", "teacher"})) << ouvidas.join(", ").toStdString();
    EXPECT_EQ(botoes(lista), "010011");
    EXPECT_EQ(pontosBotoes(lista).toStdString(), "010011");

    // Idle, the same click plays the word alone too.
    clicaPalavra(lista, 2);
    EXPECT_TRUE(lista->arquivoPalavra().endsWith("WA\\goodbye.mp3")) << lista->arquivoPalavra().toStdString();
    EXPECT_EQ(botoes(lista), "010011");
}

// "No" to the quit question, idle or while the screen plays: the window goes on working.
TEST_F(WordListTest, ANoToTheQuitQuestionLeavesTheWindowWorking)
{
    frmPalavras* lista = nullptr;
    ouve(nullptr, [&] { lista = abreLista(); });
    ASSERT_TRUE(lista);
    DORVMediaControl* som = lista->player();
    const auto sair = [&] {
        respondeCaixa(2);
        lista->fxImgBtnBMnz_Click(1);
    };

    const qsizetype caixas = caixasMostradas().size();
    sair();
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_TRUE(caixasMostradas().last().contains("quit")) << caixasMostradas().last().toStdString();
    EXPECT_TRUE(lista->isEnabled());
    clicaPalavra(lista, 2);
    EXPECT_TRUE(lista->arquivoPalavra().endsWith("WA\\goodbye.mp3")) << lista->arquivoPalavra().toStdString();

    // Asked while the second word sounds: the screen plays on to its end and the bar is live.
    const QStringList ouvidas =
        ouve(lista, [&] { lista->ImageButtonAudio_Click(1); },
             {{[&] { return lista->arquivoPalavra().endsWith("goodbye.mp3") && som->MediaState() == 2; }, sair}});
    EXPECT_EQ(caixasMostradas().size(), caixas + 2);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(ouvidas.mid(ouvidas.indexOf("hello")), (QStringList{"hello", "goodbye", "teacher", "student"}))
        << ouvidas.join(", ").toStdString();
    EXPECT_EQ(botoes(lista), "010011");
    EXPECT_EQ(pontosBotoes(lista).toStdString(), "010011");
    clicaPalavra(lista, 1);
    EXPECT_TRUE(lista->arquivoPalavra().endsWith("WA\\hello.mp3")) << lista->arquivoPalavra().toStdString();
}

} // namespace
} // namespace pel::test
