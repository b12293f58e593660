// The opening's greeting as the student hears it: the program started on the course with nothing
// pressed, the opening movie's sound track made of tone bursts, recorded from the sound server's
// sink beside the movie's pictures and compared with the same track played by paplay.
#include "SessaoOuvida.h"

#include "OpeningMedia.h"
#include "base/Wait.h"
#include "core/Form1.h"
#include "core/frmAbertura.h"
#include "core/frmCaixa.h"
#include "platform/AnimationPlayer.h"
#include "platform/Shutdown.h"

#include <QTimer>

namespace pel::test {
namespace {

// The greeting: half a second of silence, then thirteen bursts rising in pitch, 4.4 s in all, so
// that it ends before the movie's 5 s of pictures hand over to the identification box.
QList<sound::Burst> saudacao()
{
    QList<sound::Burst> bursts;
    for (int i = 0; i < 13; ++i)
        bursts << sound::Burst{200, 400 + 100 * i, 100};
    return bursts;
}
constexpr int kSilencioInicial = 500;
// The opening's frames go by at 50 a second.
constexpr int kMsPorQuadro = 20;

class AberturaSom : public SessaoOuvida {
protected:
    static void SetUpTestSuite()
    {
        abreSessaoOuvida();
        const QString d = curso->file(QStringLiteral("d"));
        trilha = new TempDir;
        ASSERT_TRUE(sound::makeBurstsMp3(trilha->file("saudacao.mp3"), saudacao(), kSilencioInicial));
        ASSERT_TRUE(mkcourse::writeOpeningMovie(d, trilha->file("saudacao.mp3")));
        // The sound test's file, at a pitch of its own.
        poeSom("SOM/SISTEMA/Abertura.mp3", {{200, 250, 0}});
        // The movie's own track as paplay plays it: the encoding blurs the bursts' edges a little.
        ASSERT_TRUE(sound::writeSoundTrack(d + "/IMAGEM/SISTEMA/Tla_Abe/KE01.webm", trilha->file("trilha.wav")));
    }
    static void TearDownTestSuite()
    {
        delete trilha;
        trilha = nullptr;
        StudentSession::TearDownTestSuite();
    }
    static inline TempDir* trilha = nullptr;
};

// Started with nothing pressed, the opening plays its pictures to the frame that hands over; its
// greeting starts with its first picture and is heard whole by then.
TEST_F(AberturaSom, TheGreetingStartsWithThePicturesAndIsHeardWholeBeforeTheBox)
{
    const QList<sound::Span> referencia = sound::reference(trilha->file("trilha.wav"));
    ASSERT_EQ(referencia.size(), saudacao().size()) << sound::describe(referencia).toStdString();

    sound::Recorder gravador;
    ASSERT_TRUE(gravador.start());
    // Where the pictures' clock stands on the recording's: the earliest start of frame 0 that a
    // frame shown tells (a frame is seen a little after it shows, never before).
    int inicioQuadros = -1;
    QTimer vigia;
    vigia.setInterval(1);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        frmAbertura* a = abertura();
        if (!a || !a->Flash->Playing() || a->Flash->CurrentFrame() < 1)
            return;
        const int inicio = gravador.nowMs() - a->Flash->CurrentFrame() * kMsPorQuadro;
        if (inicioQuadros < 0 || inicio < inicioQuadros)
            inicioQuadros = inicio;
    });
    vigia.start();

    auto* inicio = app->forms.load<Form1>();
    try {
        inicio->Form_Load(*app);
    } catch (const ProgramEnded& fim) {
        FAIL() << "the start ended the program (" << fim.exitCode << ")";
    }
    app->forms.unload(Form1::formName());
    frmAbertura* a = abertura();
    ASSERT_TRUE(a);
    a->contaDispositivosSom = [] { return 1; };
    ASSERT_TRUE(waitUntil([this] { return caixa() && caixa()->isVisible(); }, kEspera));
    vigia.stop();
    const QList<sound::Span> ouvido = gravador.stop(1500);
    const std::string contado = "heard " + sound::describe(ouvido).toStdString() + "\nreference "
                                + sound::describe(referencia).toStdString() + "\npictures from "
                                + std::to_string(inicioQuadros) + " ms";

    // The greeting's bursts (the sound test's lower one after it left out), each as long as paplay
    // makes it heard: none lost or cut.
    QList<sound::Span> saudacaoOuvida;
    for (const sound::Span& s : ouvido)
        if (s.hz > 330)
            saudacaoOuvida << s;
    ASSERT_EQ(saudacaoOuvida.size(), referencia.size()) << contado;
    for (int i = 0; i < referencia.size(); ++i)
        EXPECT_GE(saudacaoOuvida[i].ms(), referencia[i].ms() * 9 / 10) << i << "\n" << contado;
    // The first burst no later than the pictures' clock puts it, within what a loaded machine's
    // polling blurs (it came up to 1.5 s late). At the sink's default latency the recording's
    // estimate of the moment reads up to a few hundred ms late, so an early sound cannot be told.
    ASSERT_GE(inicioQuadros, 0) << contado;
    EXPECT_LE(saudacaoOuvida.first().startMs - inicioQuadros, kSilencioInicial + 120) << contado;
}

} // namespace
} // namespace pel::test
