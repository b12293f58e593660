// The play bars of the media windows opened from the lesson menu, with the pointer moved as a hand
// moves it: the looks a button leaves behind when the pointer goes on to a neighbouring control,
// and the bar behind the quit question.
#include "common/StudentSession.h"

#include "MediaFiles.h"
#include "MediaWindowPictures.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSlider.h"
#include "core/frmMensagem.h"
#include "media/frmSecoesAudio.h"
#include "media/frmVideos.h"
#include "menu/frmMenu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace pel::test {
namespace {

class MediaBarSession : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        ASSERT_TRUE(mkcourse::writeMediaWindowPictures(d));
        // The opening's sound test plays its sound: a machine with a sound device.
        ASSERT_TRUE(media::makeToneMp3(600, d + "/SOM/SISTEMA/Abertura.mp3"));
        ASSERT_TRUE(media::makeToneMp3(6000, d + "/SOM/LIVRO/ST/L1ST1.mp3"));
        ASSERT_TRUE(media::makeTestVideo(d + "/VIDEO/LIVRO/TRAILER.mp4", 3));
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
    }

    // Lesson 1's situation, playing, its bar taking clicks.
    frmSecoesAudio* abreSituacao()
    {
        if (!entra())
            return nullptr;
        if (!app->menu.objMediaControl) {
            ADD_FAILURE() << "no shared media player";
            return nullptr;
        }
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Audio text"));
        const QPointer<frmSecoesAudio> j(app->forms.find<frmSecoesAudio>());
        if (!j) {
            ADD_FAILURE() << "no audio window; column 2: " << colunaMenu(2).join(", ").toStdString();
            return nullptr;
        }
        const bool tocando = waitUntil(
            [&] { return !j || (!j->primeiroTick() && app->menu.objMediaControl->MediaState() == 2); }, 30000);
        if (!j || !tocando) {
            ADD_FAILURE() << "the situation did not start";
            return nullptr;
        }
        return j;
    }

    // The pointer goes to a point of a control of a window, and the window gets the move there.
    static void levaPonteiro(QWidget* controle, QPoint onde)
    {
        QWidget* janela = controle->window();
        const QPoint ponto = controle->mapTo(janela, onde);
        QCursor::setPos(janela->mapToGlobal(ponto));
        if (janela->rect().contains(ponto))
            QTest::mouseMove(janela->windowHandle(), ponto);
        QApplication::processEvents();
    }
    static void levaPonteiro(QWidget* controle) { levaPonteiro(controle, controle->rect().center()); }

    // The trailer opened from the menu and playing; the steps run while its window is up (it is
    // modal: the student's moves run inside it), then its menu button if `sai`. What went wrong,
    // or nothing.
    QString comTrailer(const std::function<QString(frmVideos*)>& passos, bool sai = true)
    {
        if (!menu() && !entra())
            return QStringLiteral("no menu");
        FxLabel* videos = nullptr;
        for (int i = 1; i <= 26 && !videos; ++i)
            if (FxLabel* item = menu()->itemColuna(1, i); item && item->Tag() == u"VT")
                videos = item;
        if (!videos)
            return QStringLiteral("no trailer in column 1: ") + colunaMenu(1).join(QStringLiteral(", "));
        QString falha = QStringLiteral("the video window did not open");
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            const QPointer<frmVideos> v(app->forms.find<frmVideos>());
            if (!v || !v->isVisible())
                return;
            vigia.stop();
            if (!waitUntil([&] { return !v || v->tocando(); }, 30000) || !v) {
                falha = QStringLiteral("the trailer did not start");
                if (v)
                    app->forms.unload(frmVideos::formName());
                return;
            }
            falha = passos(v);
            if (v && sai)
                clica(v->ImageButtonVideo[5]);
            if (!waitUntil([&] { return !v || !v->isVisible(); }, 10000)) {
                falha += QStringLiteral(" (the video window stayed)");
                app->forms.unload(frmVideos::formName());
            }
        });
        vigia.start();
        clica(videos);
        return falha;
    }
};

// The pointer goes from the stop button straight onto the seek bar beside it: no move reaches the
// bar's picture on the way, yet stop's pointer-over look goes.
TEST_F(MediaBarSession, TheAudioBarPutsAButtonToRestWhenThePointerGoesOnToTheSeekBar)
{
    const QPointer<frmSecoesAudio> j(abreSituacao());
    ASSERT_TRUE(j);
    FxImage* parar = j->ImageButtonAudio[3];
    levaPonteiro(j->FrmBarraAudio, parar->geometry().center() - j->FrmBarraAudio->pos());
    ASSERT_TRUE(parar->isVisible());
    ASSERT_EQ(parar->pixmap().cacheKey(), j->UpButton[4].cacheKey());

    ctlSlider* barra = j->SliderSecaoAudio;
    levaPonteiro(barra, QPoint(barra->width() / 2, barra->height() / 2));
    EXPECT_FALSE(parar->isVisible()) << "stop kept its pointer-over look on the seek bar";
}

// A one-shot filter: when a watched control sees the given change, a click on another control
// comes in, as a click the student gave just then (while the command that changed it yields).
class CliqueQuando : public QObject {
public:
    CliqueQuando(QWidget* observado, std::function<bool(QWidget*, QEvent*)> quando, QWidget* alvo)
        : QObject(observado), quando_(std::move(quando)), alvo_(alvo)
    {
        observado->installEventFilter(this);
    }

    bool eventFilter(QObject* observado, QEvent* evento) override
    {
        if (alvo_ && quando_(static_cast<QWidget*>(observado), evento)) {
            const QPointF meio = QRectF(alvo_->rect()).center();
            for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(alvo_, new QMouseEvent(tipo, meio, alvo_->mapToGlobal(meio), Qt::LeftButton,
                                                                   tipo == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                    : Qt::NoButton,
                                                                   Qt::NoModifier));
            alvo_ = nullptr;
        }
        return false;
    }

private:
    std::function<bool(QWidget*, QEvent*)> quando_;
    QPointer<QWidget> alvo_;
};

// Exit stops the sound before it asks whether to quit: the bar behind the question shows the
// stopped section (play offered, pause and stop not), and so it stays after "No". So too when the
// click on exit comes while a stop command, having stopped the engine, yields.
TEST_F(MediaBarSession, TheAudioBarBehindTheQuitQuestionShowsTheSoundStopped)
{
    const QPointer<frmSecoesAudio> j(abreSituacao());
    ASSERT_TRUE(j);
    DORVMediaControl* som = app->menu.objMediaControl;
    // Play, pause and stop: '-' disabled, '+' offered.
    const auto barra = [&] {
        QString s;
        for (int i = 1; i <= 3; ++i) {
            const bool desabilitado = j->ImageButtonAudio[i]->isVisible()
                                      && j->ImageButtonAudio[i]->pixmap().cacheKey() == j->DisabPic[i + 1].cacheKey();
            s += desabilitado ? QLatin1Char('-') : QLatin1Char('+');
        }
        return s;
    };
    FxImage* sair = j->fxImgBtnBMnz[1];
    for (const bool pelaParada : {false, true}) {
        SCOPED_TRACE(pelaParada ? "exit during stop" : "exit");
        ASSERT_EQ(barra().toStdString(), "-++");
        QString atras;
        int estado = -1;
        const qsizetype caixas = respostas_->texts.size();
        respostas_->actions << [&](frmMensagem& caixa) {
            atras = barra();
            estado = som->MediaState();
            QTest::mouseClick(caixa.Button2, Qt::LeftButton);
        };
        if (pelaParada) {
            // The seek bar greys out: stop has stopped the engine and yields before it draws the bar.
            new CliqueQuando(
                j->SliderSecaoAudio,
                [](QWidget* w, QEvent* e) { return e->type() == QEvent::EnabledChange && !w->isEnabled(); }, sair);
            clica(j->ImageButtonAudio[3]);
        } else {
            levaPonteiro(j->fxBarraMnz, sair->geometry().center() - j->fxBarraMnz->pos());
            clica(sair);
        }
        ASSERT_TRUE(j);
        ASSERT_EQ(respostas_->texts.size(), caixas + 1) << "the quit question was not asked";
        EXPECT_NE(estado, 2) << "the sound went on behind the question";
        EXPECT_EQ(atras.toStdString(), "+--") << "behind the question the bar did not show the sound stopped";
        EXPECT_EQ(barra().toStdString(), "+--");
        EXPECT_NE(som->MediaState(), 2);
        // Play again for the next case.
        clica(j->ImageButtonAudio[1]);
        ASSERT_TRUE(waitUntil([&] { return !j || (som->MediaState() == 2 && j->SliderSecaoAudio->isEnabled()); }, 10000));
    }
}

// After "No" to the quit question the pointer rests where it came while the box was up, on play:
// the bar saw no move there, so play's picture is not up, and yet the first click there is play's.
TEST_F(MediaBarSession, TheFirstClickOnTheAudioBarAfterTheQuitQuestionIsTheButtons)
{
    const QPointer<frmSecoesAudio> j(abreSituacao());
    ASSERT_TRUE(j);
    DORVMediaControl* som = app->menu.objMediaControl;
    FxImage* tocar = j->ImageButtonAudio[1];
    const QPoint sobreTocar = tocar->geometry().center();
    respostas_->actions << [&](frmMensagem& caixa) {
        // The box holds the window: the move reaches no control of the bar.
        QTest::mouseMove(j->windowHandle(), sobreTocar);
        caixa.Button2->click();
    };
    FxImage* sair = j->fxImgBtnBMnz[1];
    levaPonteiro(j->fxBarraMnz, sair->geometry().center() - j->fxBarraMnz->pos());
    clica(sair);
    ASSERT_TRUE(waitUntil([&] { return !app->forms.find<frmMensagem>(); }, 10000));
    ASSERT_TRUE(j);
    ASSERT_NE(som->MediaState(), 2);
    ASSERT_FALSE(tocar->isVisible() && tocar->pixmap().cacheKey() == j->UpButton[2].cacheKey());

    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, {}, sobreTocar);
    EXPECT_TRUE(waitUntil([&] { return !j || som->MediaState() == 2; }, 10000)) << "the first click on play was lost";
}

// A situation holds its minimise and exit buttons off while it loads (its frames, its first
// sound): under the pointer the minimise button shows no lit look then, and what takes a click
// there is the bar, enabled; once loaded it lights up and its click minimises the window.
TEST_F(MediaBarSession, TheSituationsMinimiseLightsUpOnlyOnceItTakesClicks)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    QPointer<frmSecoesAudio> j;
    FxImage* minimizar = nullptr;
    QPoint sobre;
    bool apagado = false;
    bool visto = false;
    QString pegaClique;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        j = app->forms.find<frmSecoesAudio>();
        if (!j || !j->isVisible())
            return;
        vigia.stop();
        minimizar = j->fxImgBtnBMnz[0];
        if (minimizar->isEnabled())
            return; // loaded before it was seen
        visto = true;
        sobre = minimizar->geometry().center();
        levaPonteiro(j->fxBarraMnz, sobre - j->fxBarraMnz->pos());
        apagado = !minimizar->isVisible();
        const QWidget* alvo = j->childAt(sobre);
        pegaClique = alvo ? alvo->objectName() + (alvo->isEnabled() ? QString() : QStringLiteral(" (disabled)"))
                          : QStringLiteral("nothing");
    });
    vigia.start();
    escolheGrupo(QStringLiteral("Audio text"));
    ASSERT_TRUE(waitUntil([&] { return j && minimizar; }, kEspera)) << "no audio window";
    ASSERT_TRUE(visto) << "the window had loaded before the test saw it";
    EXPECT_TRUE(apagado) << "the minimise button lit up while it takes no click";
    EXPECT_FALSE(pegaClique.contains(QStringLiteral("disabled"))) << pegaClique.toStdString() << " takes the click";

    ASSERT_TRUE(waitUntil([&] { return !j || minimizar->isEnabled(); }, kEspera));
    ASSERT_TRUE(j);
    levaPonteiro(j->fxImgFundo, j->fxImgFundo->rect().center());
    levaPonteiro(j->fxBarraMnz, sobre - j->fxBarraMnz->pos());
    ASSERT_TRUE(minimizar->isVisible());
    EXPECT_EQ(minimizar->pixmap().cacheKey(), j->BtnsBarMnzUp[1].cacheKey());
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, {}, sobre);
    EXPECT_TRUE(waitUntil([&] { return !j || j->isMinimized(); }, 10000)) << "the click on minimise was lost";
}

// The video window's bar: from play onto the disabled previous button beside it (a trailer alone
// has no previous video), play's pointer-over look goes.
TEST_F(MediaBarSession, TheVideoBarPutsAButtonToRestWhenThePointerGoesOnToADisabledNeighbour)
{
    const QString falha = comTrailer([&](frmVideos* v) -> QString {
        clica(v->ImageButtonVideo[3]); // stop: play is offered
        FxImage* tocar = v->ImageButtonVideo[1];
        levaPonteiro(v->fxImgFundo, tocar->geometry().center());
        if (!tocar->isVisible() || tocar->pixmap().cacheKey() != v->UpButton[2].cacheKey())
            return "play showed no pointer-over look";
        FxImage* anterior = v->ImageButtonVideo[0];
        levaPonteiro(anterior);
        if (tocar->isVisible())
            return "play kept its pointer-over look over the disabled previous button";
        if (anterior->pixmap().cacheKey() != v->DisabPic[1].cacheKey())
            return "previous lost its disabled look";
        return {};
    });
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

// The pointer came onto the video's menu button while the window could not see it move (over the
// menu behind the modal window): the first click there is the menu button's.
TEST_F(MediaBarSession, TheFirstClickOnTheVideoMenuButtonUnderAStillPointerIsTheButtons)
{
    const QString falha = comTrailer([&](frmVideos* v) -> QString {
        const QPoint sobreMenu = v->ImageButtonVideo[5]->geometry().center();
        // Over stop and off the bar again: the buttons at rest show nothing.
        levaPonteiro(v->fxImgFundo, v->ImageButtonVideo[3]->geometry().center());
        levaPonteiro(v->fxImgFundo, v->fxImgFundo->rect().center());
        QWidget* atras = menu();
        QTest::mouseMove(atras->windowHandle(), atras->mapFromGlobal(v->fxImgFundo->mapToGlobal(sobreMenu)));
        if (v->ImageButtonVideo[5]->isVisible() && v->ImageButtonVideo[5]->pixmap().cacheKey() == v->UpButton[6].cacheKey())
            return "the menu button's picture came up without a move over the window";
        QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, v->fxImgFundo->mapTo(v, sobreMenu));
        return {};
    }, false);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString() << ": the first click on the menu button was lost";
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
}

// The menu button's click comes while the window is busy with other input: while stop reloads
// the video (it yields), or while the window answers the pointer coming onto stop. The window
// goes back to the menu once that is done, never from under it, and the menu answers.
TEST_F(MediaBarSession, TheVideoMenuButtonWhileTheWindowIsBusyLeavesForTheMenu)
{
    for (const bool naParada : {true, false}) {
        SCOPED_TRACE(naParada ? "during stop" : "during the pointer's move onto stop");
        const QString falha = comTrailer([&](frmVideos* v) -> QString {
            levaPonteiro(v->fxImgFundo, v->fxImgFundo->rect().center());
            const QPoint parar = v->fxImgFundo->mapTo(v, v->ImageButtonVideo[3]->geometry().center());
            if (naParada) {
                // The video goes off the screen: stop has stopped the engine and reloads the file.
                new CliqueQuando(
                    v->MediaControl, [](QWidget*, QEvent* e) { return e->type() == QEvent::Hide; },
                    v->ImageButtonVideo[5]);
                levaPonteiro(v->fxImgFundo, v->ImageButtonVideo[3]->geometry().center());
                QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, parar);
            } else {
                new CliqueQuando(
                    v->fxImgFundo, [](QWidget*, QEvent* e) { return e->type() == QEvent::MouseMove; },
                    v->ImageButtonVideo[5]);
                QTest::mouseMove(v->windowHandle(), parar);
            }
            return {};
        }, false);
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        ASSERT_TRUE(menu());
        EXPECT_TRUE(menu()->isVisible());
        EXPECT_TRUE(menu()->isEnabled());
        EXPECT_EQ(app->geral.strFormAtivo, "frmMenu");
    }
}

} // namespace
} // namespace pel::test
