// What the student hears, recorded from the sound server's sink while the real windows play: the
// vocabulary panel's word played again and again, an audio section and the one after it, and the
// sound of two videos in a row, each heard from its first burst to its last beside paplay of the
// same sound through the same sink, and a video's first sample with its first picture.
#include "SessaoOuvida.h"

#include "MediaWindowPictures.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"
#include "media/frmPalavrasFI.h"
#include "media/frmSecoesAudio.h"
#include "media/frmVideos.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace pel::test {
namespace {

using sound::Burst;

// Low pitches only: each burst stays its own span in a recording, and each sound tells by its
// pitches which file it came from.
const QList<Burst> kNome = {{400, 220, 250}, {300, 330, 0}};
const QList<Burst> kSou = {{300, 260, 250}, {400, 400, 0}};
const QList<Burst> kAnuncio = {{400, 300, 0}};
const QList<Burst> kTexto1 = {{600, 200, 250}, {500, 310, 250}, {700, 240, 0}};
const QList<Burst> kTexto2 = {{500, 360, 250}, {600, 280, 0}};
const QList<Burst> kVideo1 = {{600, 210, 300}, {800, 340, 0}};
const QList<Burst> kVideo2 = {{700, 270, 300}, {600, 420, 0}};

class SomDasJanelas : public SessaoOuvida {
protected:
    static void SetUpTestSuite()
    {
        if (!abreSessaoOuvida())
            return;
        const QString d = curso->file(QStringLiteral("d"));
        ASSERT_TRUE(mkcourse::writeMediaWindowPictures(d));
        // The opening's sound test, which finds the sound device usable.
        poeTons({{"SOM/SISTEMA/Abertura.mp3", 300}});
        const struct {
            const char* arquivo;
            const QList<Burst>& som;
        } sons[] = {{"SOM/LIVRO/VF/name.mp3", kNome},    {"SOM/LIVRO/VF/am.mp3", kSou},
                    {"SOM/SISTEMA/TEXT.MP3", kAnuncio},  {"SOM/LIVRO/PR/L4PR1.mp3", kTexto1},
                    {"SOM/LIVRO/PR/L4PR2.mp3", kTexto2}, {"VIDEO/L2V1.mp3", kVideo1},
                    {"VIDEO/L2V2.mp3", kVideo2}};
        for (const auto& s : sons)
            poeSom(s.arquivo, s.som);
        for (const char* video : {"L2V1", "L2V2"})
            ASSERT_TRUE(sound::writeVideoWithSound(d + "/VIDEO/LIVRO/" + video + ".mp4", d + "/VIDEO/" + video + ".mp3")) << video;
        // A second print text in lesson 4, so that the first one is followed by another.
        db::OpenOptions opcoes;
        opcoes.password = QString::fromLatin1(kLessonDatabasePasswordDefault);
        for (const QString& banco : QDir(d).entryList({QStringLiteral("KE*.mdb")}, QDir::Files)) {
            auto livro = db::Database::open(d + "/" + banco, opcoes);
            livro->Execute(QStringLiteral("INSERT INTO SecoesAudios (CodLicao, CodSecaoAudio, TipoSecaoAudio, "
                                          "TituloSecaoAudio, SomSecaoAudio, ImagemSecaoAudio) "
                                          "VALUES (4, 2, 'PR', 'My house', 'L4PR2.mp3', 'L4PR1.jpg')"));
            livro->Close();
        }
    }



    // What the sink got while f ran: f returns once the sound it asked for is over.
    static QList<sound::Span> ouve(const std::function<void()>& f)
    {
        sound::Recorder gravador;
        if (!gravador.start()) {
            ADD_FAILURE() << "the sink's monitor is not recorded";
            return {};
        }
        f();
        return gravador.stop();
    }

    DORVMediaControl* media() const { return app->menu.objMediaControl; }

    // The item of a menu column whose tag reads so, or null.
    FxLabel* itemComTag(int coluna, const QString& tag) const
    {
        for (int i = 1; menu() && i <= 26; ++i)
            if (FxLabel* item = menu()->itemColuna(coluna, i); item && item->Tag() == tag && !item->Caption().isEmpty())
                return item;
        ADD_FAILURE() << "no " << tag.toStdString() << " in column " << coluna << ": "
                      << colunaMenu(coluna).join(", ").toStdString();
        return nullptr;
    }

    // The lesson's group of that tag chosen on the menu, and the item of that tag it lists in
    // column 3; null, the test failed, when one is missing.
    FxLabel* itemDaLicao(int licao, const QString& grupo, const QString& item)
    {
        if (!entra())
            return nullptr;
        escolheLicao(licao);
        FxLabel* g = itemComTag(2, grupo);
        if (!g)
            return nullptr;
        clicaMenu(g);
        return itemComTag(3, item);
    }

};

// The vocabulary panel's Play, three times in a row: the same word twice, then another; each
// play is heard whole.
TEST_F(SomDasJanelas, ThePanelsPlayIsHeardWholeThreeTimesInARow)
{
    frmExercicios* p = abreSecao(1, QStringLiteral("Listen and complete"), 3);
    ASSERT_TRUE(p);
    botaoBarra(0);
    ASSERT_TRUE(waitUntil([this] { return app->forms.find<frmPalavrasFI>(); }, 5000));
    frmPalavrasFI* fi = app->forms.find<frmPalavrasFI>();
    const auto escolhe = [&](int linha) {
        QTreeWidgetItem* node = fi->TreeView1->topLevelItem(linha);
        ASSERT_TRUE(node);
        clica(fi->TreeView1->viewport(), fi->TreeView1->visualItemRect(node).center());
    };

    // Each play returns once its word has ended.
    const auto ouvido = ouve([&] {
        escolhe(0);
        clica(fi->btnPlay);
        clica(fi->btnPlay);
        escolhe(1);
        clica(fi->btnPlay);
    });
    EXPECT_TRUE(fi->arquivoTocado().endsWith("VF\\am.mp3")) << fi->arquivoTocado().toStdString();
    EXPECT_TRUE(sound::heardAsWhole(
        ouvido, referencia({"SOM/LIVRO/VF/name.mp3", "SOM/LIVRO/VF/name.mp3", "SOM/LIVRO/VF/am.mp3"})));
}

// A print text opened from the menu: its announcement, the text, and the next text it goes on
// with by itself, each heard to its end.
TEST_F(SomDasJanelas, AnAudioSectionAndTheNextOneAreHeardToTheirEnds)
{
    FxLabel* primeiro = itemDaLicao(4, QStringLiteral("PRS"), QStringLiteral("PR/4/1"));
    ASSERT_TRUE(primeiro);

    QPointer<frmSecoesAudio> j;
    bool fim = false;
    const auto ouvido = ouve([&] {
        clica(primeiro);
        j = app->forms.find<frmSecoesAudio>();
        // The last text played out, the window stops by itself and offers play again.
        fim = waitUntil(
            [&] {
                return !j || (!j->primeiroTick() && media()->Filename().endsWith(QLatin1String("L4PR2.mp3"))
                              && j->botaoHabilitado(1) && media()->MediaState() != 2);
            },
            30000);
    });
    ASSERT_TRUE(j);
    EXPECT_TRUE(fim) << media()->Filename().toStdString() << " in state " << media()->MediaState();
    EXPECT_TRUE(sound::heardAsWhole(
        ouvido, referencia({"SOM/SISTEMA/TEXT.MP3", "SOM/LIVRO/PR/L4PR1.mp3", "SOM/LIVRO/PR/L4PR2.mp3"})));
}

// Lesson 2's first video opened from the menu, and the second that follows it by itself: the
// sound of each is heard to its end. The window is modal, so the test's part runs from a timer
// inside it, and every wait there has its bound: whatever happens, the window goes.
TEST_F(SomDasJanelas, TheSoundOfTwoVideosInARowIsHeardToItsEnd)
{
    FxLabel* primeiro = itemDaLicao(2, QStringLiteral("VLS"), QStringLiteral("VL/2/1"));
    ASSERT_TRUE(primeiro);

    QString falha = QStringLiteral("the video window did not open");
    QPointer<frmVideos> v;
    const auto ouvido = ouve([&] {
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            v = app->forms.find<frmVideos>();
            if (!v || !v->isVisible())
                return;
            vigia.stop();
            falha.clear();
            // Started, then stopped by itself after the second video.
            if (!waitUntil([&] { return !v || v->tocando(); }, 30000))
                falha = QStringLiteral("the first video did not start");
            else if (!waitUntil([&] { return !v || (!v->tocando() && v->MediaControl->Filename().endsWith(u"L2V2.mp4")); },
                                30000))
                falha = QStringLiteral("the videos did not end");
            // Out of the window once the recording holds what followed the end.
            QTimer::singleShot(800, [&] {
                if (v)
                    clica(v->ImageButtonVideo[5]);
                if (!waitUntil([&] { return !v || !v->isVisible(); }, 10000)) {
                    falha += QStringLiteral(" (the video window stayed)");
                    app->forms.unload(frmVideos::formName());
                }
            });
        });
        vigia.start(20);
        clica(primeiro);
    });
    EXPECT_EQ(falha, QString());
    EXPECT_TRUE(sound::heardAsWhole(ouvido, referencia({"VIDEO/L2V1.mp3", "VIDEO/L2V2.mp3"})));
}

// The window starts its video a second after it opened, the file loaded meanwhile: its first
// sample comes with its first moving picture, not the time the file stood later.
TEST_F(SomDasJanelas, AVideosSoundStartsWithItsPicturesNotAfterTheTimeTheFileStoodLoaded)
{
    FxLabel* item = itemDaLicao(2, QStringLiteral("VLS"), QStringLiteral("VL/2/1"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(esperaMenuLivre());
    // Where the video's first burst starts in what was heard, once heard for minMs; -1 before.
    const auto doVideo = [](const QList<sound::Span>& spans, int minMs = 0) {
        for (const sound::Span& s : spans)
            if (std::abs(s.hz - kVideo1[0].hz) < 15 && s.ms() >= minMs)
                return s.startMs;
        return -1;
    };

    // A short latency: the sink renders no further ahead than it plays, so the recording's
    // timeline is the speaker's.
    sound::Recorder gravador(10);
    ASSERT_TRUE(gravador.start());
    // On the recording's timeline: the window shown, the video started, its first picture after
    // the start; -1 until seen.
    int janela = -1, inicio = -1, quadro = -1;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        frmVideos* v = app->forms.find<frmVideos>();
        if (!v || !v->isVisible())
            return;
        const int agora = gravador.nowMs();
        if (janela < 0)
            janela = agora;
        if (inicio < 0 && v->tocando())
            inicio = agora;
        if (inicio >= 0 && quadro < 0 && v->MediaControl->MediaPosition() > 0
            && v->MediaControl->currentVideoFrame().isValid())
            quadro = agora;
        // Out of the window once its first burst has been heard most of its length (its pitch is
        // read true then; a loaded machine may start it late), or at the bound.
        const bool ouvido = inicio >= 0 && agora - inicio > 1000
                            && doVideo(gravador.heardSoFar(), kVideo1[0].ms * 2 / 3) >= 0;
        if (ouvido || (janela >= 0 && agora - janela > kEspera / 8)) {
            vigia.stop();
            clica(v->ImageButtonVideo[5]);
        }
    });
    vigia.start(1);
    clica(item);
    const QList<sound::Span> ouvido = gravador.stop(200);
    ASSERT_FALSE(app->forms.find<frmVideos>());

    ASSERT_GE(quadro, 0) << "no picture after the start";
    // The video's first burst (the menu movie's may still end as the recording starts) comes after
    // the sample sounds' half second of silence.
    ASSERT_GE(doVideo(ouvido), 0) << "the video's sound was not heard: " << sound::describe(ouvido).toStdString();
    const int som = doVideo(ouvido) - 500;
    const int parado = inicio - janela;
    const std::string contado = "window " + std::to_string(janela) + " ms, start " + std::to_string(inicio)
                                + ", picture " + std::to_string(quadro) + ", sound " + sound::describe(ouvido).toStdString();
    EXPECT_GT(parado, 500) << contado;
    EXPECT_LT(std::abs(som - quadro), parado / 2) << contado;
}

} // namespace
} // namespace pel::test
