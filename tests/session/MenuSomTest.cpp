// The lesson menu's movie as the student hears it: each stretch a click plays (a lesson opening
// column 2, a group opening column 3) is heard with its pictures, from its first frame to its stop
// frame, recorded from the sound server's sink.
#include "SessaoOuvida.h"

#include "MenuPictures.h"
#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"

#include <functional>

namespace pel::test {
namespace {

class MenuSom : public SessaoOuvida {
protected:
    static void SetUpTestSuite()
    {
        abreSessaoOuvida();
        // The opening's sound test: without it the program finds no sound output and keeps quiet.
        poeSom("SOM/SISTEMA/Abertura.mp3", {{200, 200, 0}});
    }
    // All but the blur of the encoding's edges.
    static int inteiro(const mkcourse::SomDoMenu& s) { return s.ms * 9 / 10; }

    // What the sink got from the click on: the menu standing still again, until the burst was
    // heard and had ended a while before (a busy machine may start it late), within a bound.
    QList<sound::Span> ouveTrecho(const std::function<void()>& clique, const mkcourse::SomDoMenu& som)
    {
        // A short latency: the sink renders no further ahead than it plays, so a sound cut at a
        // pause is recorded cut.
        sound::Recorder gravador(10);
        if (!gravador.start()) {
            ADD_FAILURE() << "the sink's monitor is not recorded";
            return {};
        }
        clique();
        esperaMenuLivre();
        waitUntil(
            [&] {
                for (const sound::Span& s : gravador.heardSoFar())
                    if (std::abs(s.hz - som.hz) <= som.hz / 20 && gravador.nowMs() - s.endMs >= kDepoisMs)
                        return true;
                return false;
            },
            kEsperaSomMs);
        return gravador.stop(kDepoisMs);
    }

    // How long the recording goes on after the burst; the bound on the wait for it.
    static constexpr int kDepoisMs = 600;
    static constexpr int kEsperaSomMs = 15000;
};

// The movie's burst of each stretch heard whole (the stretch no longer cut at its stop frame, nor
// silent), the one of column 3 only once column 3 is asked for, the frames standing as before.
TEST_F(MenuSom, EachStretchOfTheMenuMovieIsHeardToItsStopFrame)
{
    ASSERT_TRUE(entra());
    ASSERT_TRUE(esperaMenuLivre());

    const QList<sound::Span> licao = ouveTrecho([this] { escolheLicao(1); }, mkcourse::kSomColuna02);
    EXPECT_EQ(menu()->Flash->CurrentFrame(), frmMenu::kQuadroColuna02Aberta);
    EXPECT_TRUE(sound::pitchesInOrder(licao, {mkcourse::kSomColuna02.hz}, inteiro(mkcourse::kSomColuna02)));
    EXPECT_FALSE(sound::pitchesInOrder(licao, {mkcourse::kSomColuna03.hz})) << "column 3's sound ran on";

    const QList<sound::Span> grupo =
        ouveTrecho([this] { escolheGrupo(QStringLiteral("Exercises")); }, mkcourse::kSomColuna03);
    EXPECT_EQ(menu()->Flash->CurrentFrame(), menu()->Flash->TotalFrames() - 1);
    EXPECT_TRUE(sound::pitchesInOrder(grupo, {mkcourse::kSomColuna03.hz}, inteiro(mkcourse::kSomColuna03)));
}

} // namespace
} // namespace pel::test
