// A statement marked for the audio bar, spoken when its screen is shown: the bar shows it playing
// and takes the student's pause and stop, on the section's opening and after a page change.
#include "LivroDaSessao.h"

#include "MediaFiles.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSliderEQ.h"
#include "player/AudioExercicio.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QTimer>

namespace pel::test {
namespace {

class BarraEnunciado : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        // The statements are long enough to pause; the numbers and the text short.
        ASSERT_TRUE(media::makeToneMp3(6000, d + "/SOM/LIVRO/EX/L1S1Q1.mp3", 440));
        ASSERT_TRUE(media::makeToneMp3(300, d + "/SOM/LIVRO/EX/L1S1Q1T.mp3", 520));
        ASSERT_TRUE(media::makeToneMp3(4000, d + "/SOM/LIVRO/EX/L1S1Q2.mp3", 600));
        ASSERT_TRUE(media::makeToneMp3(300, d + "/SOM/SISTEMA/NUM_QST/ING/M01.MP3", 660));
        ASSERT_TRUE(media::makeToneMp3(300, d + "/SOM/SISTEMA/NUM_QST/ING/M02.MP3", 700));
        ASSERT_TRUE(media::makeToneMp3(600, d + "/SOM/SISTEMA/Abertura.mp3", 760));
        alteraLivro(d, [](db::Database& livro) {
            livro.Execute(QStringLiteral("UPDATE Questoes SET IndicaSlider = 1 WHERE CodLicao = 1 AND CodSecao = 1"));
        });
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
    }

    DORVMediaControl* media() const { return app->menu.objMediaControl; }

    static QString botoesBarra(frmExercicios& p)
    {
        QString estado;
        for (int b = 18; b <= 20; ++b)
            estado += p.toolbarButtonEnabled(b) ? '1' : '0';
        return estado;
    }

    // The bar's play, pause and stop as the toolbar draws them: "0" for a disabled picture.
    static QString botoesDesenhados(frmExercicios& p)
    {
        QString estado;
        for (int b = 18; b <= 20; ++b)
            estado += p.ImageButtonExercicios[b]->Picture() == p.barra.DisabPic.figura(b + 1) ? '0' : '1';
        return estado;
    }

    bool tocandoEnunciado(const char* arquivo = "L1S1Q1.mp3") const
    {
        return media() && media()->MediaState() == 2 && media()->Filename().endsWith(QLatin1String(arquivo));
    }
};

// The statement of the first question is the bar's sound when the section opens: while it plays
// the bar shows pause and stop offered, and once it has played out, play offered again.
TEST_F(BarraEnunciado, TheBarShowsTheStatementPlayingAndThenStopped)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Exercises"));
    QString tocando;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        frmExercicios* p = player();
        if (p && tocando.isEmpty() && tocandoEnunciado())
            tocando = botoesBarra(*p) + " " + botoesDesenhados(*p);
    });
    vigia.start(5);
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return !tocando.isEmpty(); }, kEspera)) << "the statement did not play";
    vigia.stop();
    EXPECT_EQ(tocando, "011 011") << "play, pause and stop: offered, then as drawn";

    ASSERT_TRUE(waitUntil([&] { return !tocandoEnunciado(); }, kEspera));
    waitMs(300);
    EXPECT_EQ(botoesBarra(*p) + " " + botoesDesenhados(*p), "100 100") << "play is not offered again";
}

// The next question's statement, reached with the next button, is the bar's sound on its screen:
// while it plays the bar follows it, and the student's pause holds it.
TEST_F(BarraEnunciado, TheNextQuestionsStatementKeepsTheBarAndItsPause)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Exercises"));
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return media()->MediaState() != 2; }, kEspera));

    // The statement plays inside the page change: the student's look and pause come meanwhile.
    bool pausou = false;
    QString barra, tocando;
    int estadoPausado = -1;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // The slider follows by its own timer: on a loaded machine it is given until 2 s of the
        // statement to show that it moves.
        const int posicao = media()->MediaPosition();
        if (pausou || !tocandoEnunciado("L1S1Q2.mp3") || posicao < 800
            || (p->SliderEQ->Value() <= 300 && posicao < 2000))
            return;
        pausou = true;
        barra = p->frmSliderEQ->Tag().section(QLatin1Char('\\'), -1);
        tocando = botoesBarra(*p) + " " + botoesDesenhados(*p) + (p->SliderEQ->Value() > 300 ? " moving" : " still");
        botaoBarra(19);
        estadoPausado = media()->MediaState();
    });
    vigia.start(5);
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return pausou; }, kEspera)) << "the statement did not play";
    vigia.stop();
    EXPECT_EQ(barra, "L1S1Q2.mp3");
    EXPECT_EQ(tocando, "011 011 moving");
    EXPECT_EQ(estadoPausado, 1) << "the pause did not hold the statement";
    const int parado = media()->MediaPosition();
    waitMs(300);
    EXPECT_EQ(media()->MediaPosition(), parado);
    botaoBarra(20);
    EXPECT_NE(media()->MediaState(), 2);
}

} // namespace
} // namespace pel::test
