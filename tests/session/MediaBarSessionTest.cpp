// The play bars of the media windows opened from the lesson menu, with the pointer moved as a hand
// moves it: the looks a button leaves behind when the pointer goes on to a neighbouring control,
// and the bar behind the quit question.
#include "common/StudentSession.h"

#include "MediaFiles.h"
#include "MediaWindowPictures.h"

#include "base/Wait.h"
#include "canvas/DORVMediaControl.h"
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

// A one-shot filter: when the seek bar greys out (the stop command has stopped the engine and now
// yields before it draws the bar), a click on exit comes in, as a click the student gave while the
// engine was stopping.
class SairAoParar : public QObject {
public:
    SairAoParar(ctlSlider* barra, QWidget* sair) : QObject(barra), sair_(sair) { barra->installEventFilter(this); }

    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::EnabledChange && !static_cast<QWidget*>(alvo)->isEnabled() && sair_) {
            const QPointF meio = QRectF(sair_->rect()).center();
            for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(sair_, new QMouseEvent(tipo, meio, sair_->mapToGlobal(meio), Qt::LeftButton,
                                                                   tipo == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                    : Qt::NoButton,
                                                                   Qt::NoModifier));
            sair_ = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> sair_;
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
            new SairAoParar(j->SliderSecaoAudio, sair);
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

// The video window's bar: from play onto the disabled previous button beside it (a trailer alone
// has no previous video), play's pointer-over look goes.
TEST_F(MediaBarSession, TheVideoBarPutsAButtonToRestWhenThePointerGoesOnToADisabledNeighbour)
{
    ASSERT_TRUE(entra());
    FxLabel* videos = nullptr;
    for (int i = 1; i <= 26 && !videos; ++i)
        if (FxLabel* item = menu()->itemColuna(1, i); item && item->Tag() == u"VT")
            videos = item;
    ASSERT_TRUE(videos) << colunaMenu(1).join(", ").toStdString();

    // The window is modal: the student's moves run while it is up.
    bool visto = false;
    QString falha;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QPointer<frmVideos> v(app->forms.find<frmVideos>());
        if (!v || !v->isVisible())
            return;
        vigia.stop();
        visto = true;
        if (!waitUntil([&] { return !v || v->tocando(); }, 30000) || !v) {
            falha = "the trailer did not start";
            if (v)
                app->forms.unload(frmVideos::formName());
            return;
        }
        clica(v->ImageButtonVideo[3]); // stop: play is offered
        FxImage* tocar = v->ImageButtonVideo[1];
        levaPonteiro(v->fxImgFundo, tocar->geometry().center());
        if (!tocar->isVisible() || tocar->pixmap().cacheKey() != v->UpButton[2].cacheKey())
            falha = "play showed no pointer-over look";
        FxImage* anterior = v->ImageButtonVideo[0];
        levaPonteiro(anterior);
        if (tocar->isVisible())
            falha = "play kept its pointer-over look over the disabled previous button";
        if (anterior->pixmap().cacheKey() != v->DisabPic[1].cacheKey())
            falha = "previous lost its disabled look";
        clica(v->ImageButtonVideo[5]);
    });
    vigia.start();
    clica(videos);
    EXPECT_TRUE(waitUntil([&] { return !app->forms.find<frmVideos>(); }, 30000));
    EXPECT_TRUE(visto);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

} // namespace
} // namespace pel::test
