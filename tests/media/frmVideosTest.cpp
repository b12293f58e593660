// The video window on the sample course's videos, through the real media engine.
#include "MediaFixture.h"

#include "canvas/ctlSlider.h"
#include "widgets/FxControls.h"
#include "widgets/VDTTip.h"
#include "media/frmVideos.h"

#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QVideoFrame>

namespace pel::test {
namespace {

class VideoWindowTest : public MediaFixture {
protected:
    frmVideos* abre(int licao, int video, const QString& tipo)
    {
        app->menu.intLicaoSecaoAudio = qint16(licao);
        app->menu.intOcorrenciaVideo = qint16(video);
        app->menu.intUltimoVideo = 2;
        app->menu.strPosicao03Clicada = QStringLiteral("01");
        return AbreVideo(*app, tipo);
    }
    static bool espera(const QPointer<frmVideos>& j, const std::function<bool()>& condicao, int ms = 20000)
    {
        return waitUntil([&] { return !j || condicao(); }, ms) && j;
    }
    static void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void move(QWidget* w, QPoint pos)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(VideoWindowTest, PlaysTheListWithItsSeekBarAndStopsAfterTheLast)
{
    const QPointer<frmVideos> j(abre(2, 1, "VL"));
    ASSERT_TRUE(j);
    EXPECT_EQ(app->geral.strFormAtivo, "frmVideos");
    EXPECT_EQ(menu->limpezas, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(j->ImageButtonVideo[i]->pixmap().cacheKey(), j->DisabPic[i + 1].cacheKey());

    ASSERT_TRUE(espera(j, [&] { return j->tocando() && j->MediaControl->MediaState() == 2; }));
    EXPECT_EQ(j->fxlblTitulo->Caption(), "Video 1\rMy family");
    EXPECT_FALSE(j->botaoHabilitado(0));
    EXPECT_TRUE(j->botaoHabilitado(4));
    ctlSlider* barra = j->SliderVideo;
    ASSERT_TRUE(espera(j, [&] { return barra->Value() > 500; }));
    EXPECT_TRUE(barra->Enabled());
    // The picture is in the sink: a grab of a video widget is blank.
    ASSERT_TRUE(espera(j, [&] { return j->MediaControl->currentVideoFrame().isValid(); }));
    EXPECT_FALSE(j->MediaControl->currentVideoFrame().toImage().isNull());

    // The next video follows by itself, and the menu's highlight with it.
    ASSERT_TRUE(espera(j, [&] { return app->menu.rsVideo->intValue("CodVideo") == 2 && j->MediaControl->MediaState() == 2; }));
    EXPECT_EQ(j->fxlblTitulo->Caption(), "Video 2\rA family party");
    EXPECT_EQ(menu->itens, QStringList({"3:1:-", "3:2:B"}));
    EXPECT_TRUE(j->botaoHabilitado(0));
    EXPECT_FALSE(j->botaoHabilitado(4));

    // After the last one: stopped as with the stop button.
    ASSERT_TRUE(espera(j, [&] { return !j->tmrSlider.enabled(); }));
    EXPECT_FALSE(j->tocando());
    EXPECT_EQ(barra->BarColor(), 0x808080u);
    EXPECT_FALSE(barra->Enabled());
    EXPECT_TRUE(j->botaoHabilitado(1));
    EXPECT_FALSE(j->botaoHabilitado(2));
    EXPECT_TRUE(j->MediaControl->isHidden());
    EXPECT_EQ(j->MediaControl->Filename(), "C:\\VIDEO\\LIVRO\\L2V2.mp4");

    // Previous while stopped loads the neighbour without starting it; play starts it from 0.
    clica(j->ImageButtonVideo[0]);
    EXPECT_EQ(app->menu.rsVideo->intValue("CodVideo"), 1);
    EXPECT_NE(j->MediaControl->MediaState(), 2);
    clica(j->ImageButtonVideo[1]);
    EXPECT_EQ(j->MediaControl->MediaState(), 2);
    EXPECT_TRUE(j->MediaControl->isVisible());
    // Next while playing starts the neighbour at once.
    clica(j->ImageButtonVideo[4]);
    EXPECT_EQ(app->menu.rsVideo->intValue("CodVideo"), 2);
    EXPECT_EQ(j->MediaControl->MediaState(), 2);
}

// The picture as the window's video sink holds it (a grab of a video widget is blank), and
// as the window's video area paints it.
class VideoPictureTest : public VideoWindowTest {
protected:
    static QByteArray fingerprint(const QImage& image)
    {
        const QImage small = image.scaled(32, 24).convertToFormat(QImage::Format_RGB32);
        return QByteArray(reinterpret_cast<const char*>(small.constBits()), small.sizeInBytes());
    }
    // Whether the sink shows count different pictures within ms.
    static bool picturesChange(const QPointer<frmVideos>& j, int count, int ms = 4000)
    {
        QSet<QByteArray> seen;
        return espera(j, [&] {
            const QImage image = j->MediaControl->currentVideoFrame().toImage();
            if (!image.isNull())
                seen.insert(fingerprint(image));
            return seen.size() >= count;
        }, ms);
    }
    // The video area shows a picture: the control's own surface is white, the window's frame
    // around it dark; the test video has bars of many colours.
    static int coloursShown(frmVideos& j)
    {
        const QImage shown = j.MediaControl->grab().toImage().scaled(64, 48);
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y) & 0xF0F0F0);
        return j.MediaControl->isVisible() ? int(colours.size()) : 0;
    }
};

TEST_F(VideoPictureTest, ThePictureMovesInTheWindowPlayStartsItAgainAndPauseHoldsIt)
{
    const QPointer<frmVideos> j(abre(1, 1, "VT"));
    ASSERT_TRUE(espera(j, [&] { return j->tocando() && j->MediaControl->MediaState() == 2; }));
    EXPECT_TRUE(picturesChange(j, 4));
    ASSERT_TRUE(j);
    EXPECT_GT(coloursShown(*j), 6);

    // At its end the video stops; the play button starts it again from its beginning.
    ASSERT_TRUE(espera(j, [&] { return !j->tmrSlider.enabled() && j->botaoHabilitado(1); }));
    EXPECT_EQ(coloursShown(*j), 0);
    clica(j->ImageButtonVideo[1]);
    EXPECT_EQ(j->MediaControl->MediaState(), 2);
    EXPECT_TRUE(picturesChange(j, 3, 1500));
    ASSERT_TRUE(j);
    EXPECT_GT(coloursShown(*j), 6);

    // Pause holds the picture and the position and greys play; pause again goes on.
    clica(j->ImageButtonVideo[2]);
    EXPECT_EQ(j->MediaControl->MediaState(), 1);
    EXPECT_FALSE(j->botaoHabilitado(1));
    waitUntil([] { return false; }, 150);
    const int at = j->MediaControl->MediaPosition();
    const QByteArray held = fingerprint(j->MediaControl->currentVideoFrame().toImage());
    EXPECT_FALSE(picturesChange(j, 2, 400));
    EXPECT_EQ(fingerprint(j->MediaControl->currentVideoFrame().toImage()), held);
    EXPECT_EQ(j->MediaControl->MediaPosition(), at);
    clica(j->ImageButtonVideo[2]);
    EXPECT_EQ(j->MediaControl->MediaState(), 2);
    EXPECT_TRUE(picturesChange(j, 3, 1500));
}

TEST_F(VideoWindowTest, BarPointerLooksAndHints)
{
    const QPointer<frmVideos> j(abre(2, 1, "VL"));
    ASSERT_TRUE(espera(j, [&] { return j->tocando(); }));
    FxImage* fundo = j->fxImgFundo;
    const auto centro = [&](int i) { return j->ImageButtonVideo[i]->geometry().center(); };
    // From one button straight to another: the first one's picture goes before the second shows.
    move(fundo, centro(3));
    EXPECT_TRUE(j->ImageButtonVideo[3]->isVisible());
    EXPECT_EQ(j->ImageButtonVideo[3]->pixmap().cacheKey(), j->UpButton[4].cacheKey());
    EXPECT_EQ(j->ImageButtonVideo[3]->MousePointer(), 99);
    move(fundo, centro(2));
    EXPECT_FALSE(j->ImageButtonVideo[3]->isVisible());
    EXPECT_EQ(j->ultimaRegiao(), 2);
    // A disabled button keeps its disabled picture.
    move(fundo, centro(1));
    EXPECT_EQ(j->ImageButtonVideo[1]->pixmap().cacheKey(), j->DisabPic[2].cacheKey());
    // Pause: its pressed picture stays while paused.
    clica(j->ImageButtonVideo[2]);
    EXPECT_TRUE(j->pausado());
    move(fundo, QPoint(5, 5));
    EXPECT_EQ(j->ultimaRegiao(), -1);
    EXPECT_TRUE(j->ImageButtonVideo[2]->isVisible());

    QString texto;
    move(fundo, centro(4));
    j->HintBarra_Popup(texto, 601, 10);
    EXPECT_TRUE(texto.isEmpty());
    j->HintBarra_Popup(texto, 10, 10);
    EXPECT_EQ(texto, "Next");
    EXPECT_EQ(j->HintBarra->ExtraOffX, 12);
    EXPECT_EQ(j->HintBarra->ExtraOffY, -32);
    j->HintBarra_Popup(texto, 80, 80);
    EXPECT_EQ(j->HintBarra->ExtraOffX, -13);
    EXPECT_EQ(j->HintBarra->ExtraOffY, 227);
}

TEST_F(VideoWindowTest, TrailerAloneAndTheMenuButtonLogsTheVideo)
{
    menu->setEnabled(false);
    const QPointer<frmVideos> j(abre(1, 1, "VT")); // the book's videos start at number 1
    ASSERT_TRUE(espera(j, [&] { return j->tocando(); }));
    EXPECT_EQ(j->fxlblTitulo->Caption(), "Trailer\rWelcome to the course");
    EXPECT_FALSE(j->botaoHabilitado(0));
    EXPECT_FALSE(j->botaoHabilitado(4));
    clica(j->ImageButtonVideo[5]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(j);
    EXPECT_EQ(app->geral.strFormAtivo, "frmMenu");
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->limpezas, 2);
    EXPECT_EQ(log(), QStringList({"1 VT 1"}));
    auto detalhe = app->bd.dbAluno->OpenTable("Video_Executado");
    EXPECT_EQ(detalhe->intValue("QtdVideos"), 2);
}

TEST_F(VideoWindowTest, CarregaVideoReturnsOnceTheWindowHasGone)
{
    app->menu.intLicaoSecaoAudio = 2;
    app->menu.intOcorrenciaVideo = 2;
    bool clicou = false;
    // The close button is pressed once the window is up, however long a busy machine takes.
    QTimer fecha;
    fecha.setInterval(500);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        // Pressed again until it takes: during the load the window ignores its buttons.
        if (auto* j = app->forms.find<frmVideos>(); j && j->isVisible()) {
            clicou = true;
            j->ImageButtonVideo_Click(5);
        }
    });
    fecha.start();
    CarregaVideo(*app, "VL");
    fecha.stop();
    EXPECT_TRUE(clicou);
    EXPECT_EQ(log(), QStringList({"2 VL 2"}));
    // A video the list lacks opens nothing.
    app->menu.intOcorrenciaVideo = 9;
    EXPECT_EQ(AbreVideo(*app, "VL"), nullptr);
}

} // namespace
} // namespace pel::test
