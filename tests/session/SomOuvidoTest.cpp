// What the student hears, recorded from the sound server's sink beside paplay of the same files, where
// a sound is started, moved or held up by something besides the screen itself: the vocabulary
// panel's play pressed again while a word plays and on another word, the listening part of a
// practice test, a timed test's statement behind its clock question, and the audio bar's lever
// moved forward while the statement plays and back while it is paused.
#include "LivroDaSessao.h"
#include "SessaoOuvida.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSliderEQ.h"
#include "core/frmMensagem.h"
#include "media/frmPalavrasFI.h"
#include "media/frmSecoesAudio.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace pel::test {
namespace {

class SomOuvido : public SessaoOuvida {
protected:
    // A sound of the disc (from its root) as tone bursts; within one recording each pitch tells
    // which file and which moment of it was heard, the pitches a quarter or more apart (a burst
    // cut short reads a little low).
    struct Amostra {
        const char* arquivo;
        QList<sound::Burst> bursts;
    };
    static QList<Amostra> amostras()
    {
        return {
            // The opening's sound test: without it the program finds no sound output.
            {"SOM/SISTEMA/Abertura.mp3", {{300, 250, 0}}},
            {"SOM/LIVRO/VF/name.mp3", {{700, 220, 250}, {300, 360, 0}}},
            {"SOM/LIVRO/VF/am.mp3", {{300, 280, 250}, {400, 460, 0}}},
            {"SOM/LIVRO/LC/L1LC1.mp3", {{700, 230, 400}, {400, 310, 400}, {600, 420, 0}}},
            {"SOM/SISTEMA/NUM_QST/ING/M01.MP3", {{300, 280, 0}}},
            {"SOM/LIVRO/EX/L1S4Q1.mp3", {{400, 200, 250}, {500, 360, 0}}},
            // The audio bar's statement: gaps wide enough for the lever to land in, and a long
            // fourth burst to pause in.
            {"SOM/LIVRO/EX/L1S1Q1.mp3", {{1000, 200, 400}, {400, 260, 400}, {400, 340, 400}, {900, 440, 400}, {400, 570, 0}}},
        };
    }

    static void SetUpTestSuite()
    {
        if (!abreSessaoOuvida())
            return;
        const QString d = curso->file(QStringLiteral("d"));
        for (const Amostra& a : amostras())
            poeSom(a.arquivo, a.bursts);
        // Lesson 1's first statements play through the audio bar.
        alteraLivro(d, [](db::Database& livro) {
            livro.Execute(QStringLiteral("UPDATE Questoes SET IndicaSlider = 1 WHERE CodLicao = 1 AND CodSecao = 1"));
        });
    }


    static QList<int> alturas(const QList<sound::Span>& spans)
    {
        QList<int> hz;
        for (const sound::Span& s : spans)
            hz << s.hz;
        return hz;
    }

    DORVMediaControl* media() const { return app->menu.objMediaControl; }
    // The shared player plays that file (its name at the end of the path), at least at ms of it.
    bool tocando(const char* arquivo, int ms = 0) const
    {
        return media() && media()->MediaState() == 2 && media()->Filename().endsWith(QLatin1String(arquivo))
               && media()->MediaPosition() >= ms;
    }

    // What the student does while a sound plays: the program waits for its sounds in event loops
    // of its own, so it comes from a timer. Each step runs once, in order, as soon as its moment
    // holds; the timer lives as long as the returned object.
    struct Passo {
        std::function<bool()> quando;
        std::function<void()> acao;
    };
    std::unique_ptr<QTimer> roteiro(QList<Passo> passos, int* feitos)
    {
        auto vigia = std::make_unique<QTimer>();
        QObject::connect(vigia.get(), &QTimer::timeout, [passos, feitos, t = vigia.get()] {
            if (*feitos >= passos.size() || !passos[*feitos].quando())
                return;
            // The step may wait inside: the timer must not run it twice.
            t->stop();
            const int este = (*feitos)++;
            passos[este].acao();
            t->start();
        });
        vigia->start(10);
        return vigia;
    }

    // A mouse event as the window system sends it to a widget (position in its pixels).
    static void envia(QWidget* w, QEvent::Type tipo, QPoint onde, Qt::MouseButton botao, Qt::MouseButtons seguros)
    {
        QMouseEvent e(tipo, QPointF(onde), QPointF(w->mapToGlobal(onde)), botao, seguros, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Where each burst of a sample sound starts, in ms from the file's start.
    static QList<int> inicios(const char* arquivo)
    {
        for (const Amostra& a : amostras()) {
            if (qstrcmp(a.arquivo, arquivo) != 0)
                continue;
            QList<int> inicio;
            int t = 500; // makeBurstsMp3's lead of silence
            for (const sound::Burst& b : a.bursts) {
                inicio << t;
                t += b.ms + b.gapAfterMs;
            }
            return inicio;
        }
        ADD_FAILURE() << "no sample " << arquivo;
        return {};
    }

    // Lesson 1's practice test chosen on the menu: the item of its listening part, or null.
    FxLabel* itemEscuta()
    {
        if (!entra())
            return nullptr;
        FxLabel* teste = itemMenu(1, QStringLiteral("Practice Test 1"));
        if (!teste) {
            ADD_FAILURE() << "no practice test in column 1: " << colunaMenu(1).join(", ").toStdString();
            return nullptr;
        }
        clicaMenu(teste);
        FxLabel* escuta = itemMenu(2, QStringLiteral("Listening"));
        if (!escuta)
            ADD_FAILURE() << "no listening part in column 2: " << colunaMenu(2).join(", ").toStdString();
        // The column's movie burst is heard out before the recording starts.
        if (!esperaMenuLivre() || !esperaSilencio())
            ADD_FAILURE() << "the menu's movie did not fall quiet";
        return escuta;
    }
    // The listening part's window has played its recording out: it stops by itself and offers
    // play again.
    bool escutaTerminou()
    {
        QPointer<frmSecoesAudio> j = app->forms.find<frmSecoesAudio>();
        const bool fim = waitUntil(
            [&] {
                return !j || (!j->primeiroTick() && media()->Filename().endsWith(QLatin1String("L1LC1.mp3"))
                              && j->botaoHabilitado(1) && media()->MediaState() != 2);
            },
            30000);
        EXPECT_TRUE(j && fim) << media()->Filename().toStdString() << " in state " << media()->MediaState();
        return j && fim;
    }

    // The student takes the audio bar's lever and drags it, a pixel at a time as a hand moves,
    // until the bar stands at the value (forward or back), and lets it go there.
    static void arrastaAlavanca(ctlSlider* barra, int valor)
    {
        QPointer<QWidget> alavanca = barra->leverWidget();
        const int meio = int(barra->lever().width / 2 / 15);
        const QPoint pega(meio, alavanca->height() / 2);
        envia(alavanca, QEvent::MouseButtonPress, pega, Qt::LeftButton, Qt::LeftButton);
        const int passo = valor > barra->Value() ? 1 : -1;
        const auto falta = [&] { return passo > 0 ? barra->Value() < valor : barra->Value() > valor; };
        for (int i = 0; i < 500 && alavanca && falta(); ++i)
            envia(alavanca, QEvent::MouseMove, pega + QPoint(passo, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_FALSE(falta()) << "the lever stopped at " << barra->Value() << " on its way to " << valor;
        if (alavanca)
            envia(alavanca, QEvent::MouseButtonRelease, pega, Qt::LeftButton, Qt::NoButton);
    }

    // A sound stopped, paused or moved takes back what the sink had rendered ahead of it: where
    // that happens the monitor is recorded close to what leaves the sink. Not closer: the program's
    // stream must then be fed that often, and a loaded machine would leave holes in it.
    static constexpr int kLatenciaCurta = 100;

};

// Play pressed twice more while the word plays does nothing: the word is heard once, whole. Another
// word chosen while one plays offers play again, and play starts it at once: the first word's end
// is never heard, the new word is heard whole.
TEST_F(SomOuvido, ThePanelsPlayIsNotTakenTwiceAndAnotherWordStartsAtOnce)
{
    frmExercicios* p = abreSecao(1, QStringLiteral("Listen and complete"), 3);
    ASSERT_TRUE(p);
    botaoBarra(0);
    ASSERT_TRUE(waitUntil([this] { return app->forms.find<frmPalavrasFI>(); }, 5000));
    QPointer<frmPalavrasFI> fi = app->forms.find<frmPalavrasFI>();
    const auto escolhe = [&](int linha) {
        QTreeWidgetItem* node = fi ? fi->TreeView1->topLevelItem(linha) : nullptr;
        ASSERT_TRUE(node);
        clica(fi->TreeView1->viewport(), fi->TreeView1->visualItemRect(node).center());
    };
    escolhe(0);
    ASSERT_TRUE(esperaSilencio()) << "the menu's movie did not fall quiet";

    sound::Recorder gravador(kLatenciaCurta);
    ASSERT_TRUE(gravador.start());
    int feitos = 0;
    bool segunda = false;
    const auto vigia = roteiro({{[&] { return tocando("name.mp3", 900); },
                                 [&] {
                                     clica(fi->btnPlay);
                                     clica(fi->btnPlay);
                                 }},
                                // Play pressed again, after the first word has ended.
                                {[&] { return segunda && tocando("name.mp3", 900); },
                                 [&] {
                                     escolhe(1);
                                     EXPECT_TRUE(fi->botaoHabilitado(1)) << "play is not offered for the new word";
                                     clica(fi->btnPlay);
                                 }}},
                               &feitos);
    // Each press of play returns once the sound it started has ended.
    clica(fi->btnPlay);
    segunda = true;
    if (fi)
        clica(fi->btnPlay);
    ASSERT_EQ(feitos, 2);
    ASSERT_TRUE(fi);
    EXPECT_TRUE(fi->arquivoTocado().endsWith("VF\\am.mp3")) << fi->arquivoTocado().toStdString();
    const auto ouvido = sound::withoutClicks(gravador.stop());

    const auto nome = referencia({"SOM/LIVRO/VF/name.mp3"});
    const auto sou = referencia({"SOM/LIVRO/VF/am.mp3"});
    ASSERT_EQ(nome.size(), 2);
    EXPECT_TRUE(sound::pitchesExactly(ouvido, alturas(nome) + QList<int>{nome[0].hz} + alturas(sou)));
    if (ouvido.size() == 5) {
        EXPECT_TRUE(sound::heardAsWhole(ouvido.mid(0, 2), nome));
        EXPECT_TRUE(sound::heardAsWhole(ouvido.mid(3), sou));
    }
}

// A practice test's listening part, chosen on the menu: its recording alone (it has no
// announcement), heard whole, and nothing after it.
TEST_F(SomOuvido, APracticeTestsListeningPartIsHeardWholeAndAlone)
{
    FxLabel* escuta = itemEscuta();
    ASSERT_TRUE(escuta);
    sound::Recorder gravador;
    ASSERT_TRUE(gravador.start());
    clicaMenu(escuta);
    EXPECT_TRUE(escutaTerminou());
    const auto ouvido = sound::withoutClicks(gravador.stop());
    const auto escutar = referencia({"SOM/LIVRO/LC/L1LC1.mp3"});
    EXPECT_TRUE(sound::pitchesExactly(ouvido, alturas(escutar)));
    EXPECT_TRUE(sound::heardAsWhole(ouvido, escutar));
}

// The same recording with its seek bar's lever dragged, in its first burst, into the gap before
// the third: the second is never heard, the third is heard whole.
TEST_F(SomOuvido, AnAudioSectionPlaysOnFromWhereItsSeekBarsLeverIsLetGo)
{
    FxLabel* escuta = itemEscuta();
    ASSERT_TRUE(escuta);
    const QList<int> inicio = inicios("SOM/LIVRO/LC/L1LC1.mp3");
    sound::Recorder gravador(kLatenciaCurta);
    ASSERT_TRUE(gravador.start());
    int feitos = 0;
    const auto vigia = roteiro({{[&] { return tocando("L1LC1.mp3", inicio[0] + 400); },
                                 [&] {
                                     if (auto* j = app->forms.find<frmSecoesAudio>())
                                         arrastaAlavanca(j->SliderSecaoAudio, inicio[2] - 200);
                                 }}},
                               &feitos);
    clicaMenu(escuta);
    EXPECT_TRUE(escutaTerminou());
    EXPECT_EQ(feitos, 1);
    const auto ouvido = sound::withoutClicks(gravador.stop());
    const auto escutar = referencia({"SOM/LIVRO/LC/L1LC1.mp3"});
    ASSERT_EQ(escutar.size(), 3);
    EXPECT_TRUE(sound::pitchesExactly(ouvido, {escutar[0].hz, escutar[2].hz}));
    if (ouvido.size() == 2)
        EXPECT_TRUE(sound::heardAsWhole({ouvido[1]}, {escutar[2]}));
}

// A timed test asks first whether its clock may start: while the question stands nothing is heard;
// once it is answered, the first question's number and statement are heard, whole.
TEST_F(SomOuvido, ATimedTestsStatementIsHeardOnceItsClockQuestionIsAnswered)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Exercises"));
    ASSERT_TRUE(esperaMenuLivre());
    ASSERT_TRUE(esperaSilencio()) << "the menu's movie did not fall quiet";

    sound::Recorder gravador;
    ASSERT_TRUE(gravador.start());
    int caixaEm = -1;
    int respondidaEm = -1;
    // The question stands for a second and a half before the student starts the clock.
    QObject esteTeste;
    respostas_->actions << [&](frmMensagem& caixa) {
        caixaEm = gravador.nowMs();
        QTimer::singleShot(1500, &esteTeste, [&, c = QPointer<frmMensagem>(&caixa)] {
            respondidaEm = gravador.nowMs();
            if (c)
                QTest::mouseClick(c->Button1, Qt::LeftButton);
        });
    };
    frmExercicios* p = escolheSecao(4);
    ASSERT_TRUE(p);
    ASSERT_GE(respondidaEm, 0) << "no clock question";
    EXPECT_TRUE(caixasMostradas().join(" ").contains("00:05:00")) << caixasMostradas().join(" | ").toStdString();
    EXPECT_TRUE(app->abertura.blnCronometroAtivo);
    EXPECT_TRUE(waitUntil(
        [&] {
            return media()->Filename().endsWith(QLatin1String("L1S4Q1.mp3")) && media()->MediaState() != 2;
        },
        30000))
        << "the statement was not played: " << media()->Filename().toStdString();
    const auto ouvido = sound::withoutClicks(gravador.stop());

    const auto enunciado = referencia({"SOM/SISTEMA/NUM_QST/ING/M01.MP3", "SOM/LIVRO/EX/L1S4Q1.mp3"});
    EXPECT_TRUE(sound::pitchesExactly(ouvido, alturas(enunciado)));
    EXPECT_TRUE(sound::heardAsWhole(ouvido, enunciado));
    if (!ouvido.isEmpty())
        EXPECT_GE(ouvido.first().startMs, respondidaEm)
            << "heard while the question stood (up at " << caixaEm << " ms, answered at " << respondidaEm << " ms)";
}

// The statement on the audio bar played with its play button: the lever dragged forward while it
// plays goes on from there, the lever dragged back while it is paused goes on from there when play
// is pressed; what lies between is never heard, what follows is heard whole.
TEST_F(SomOuvido, TheAudioBarPlaysOnFromWhereItsLeverIsLetGo)
{
    frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 1);
    ASSERT_TRUE(p);
    // The statement spoke as the section opened; played out, the bar offers play.
    ASSERT_TRUE(waitUntil([&] { return p->toolbarButtonEnabled(18) && media()->MediaState() != 2; }, 30000));

    const QList<int> inicio = inicios("SOM/LIVRO/EX/L1S1Q1.mp3");
    const auto enunciado = referencia({"SOM/LIVRO/EX/L1S1Q1.mp3"});
    ASSERT_EQ(enunciado.size(), 5) << sound::describe(enunciado).toStdString();
    ASSERT_TRUE(esperaSilencio()) << "the menu's movie did not fall quiet";

    sound::Recorder gravador(kLatenciaCurta);
    ASSERT_TRUE(gravador.start());
    int feitos = 0;
    ctlSliderEQ* barra = p->SliderEQ;
    const auto vigia = roteiro({// In the first burst: forward into the gap before the third.
                                {[&] { return tocando("L1S1Q1.mp3", inicio[0] + 500); },
                                 [&] { arrastaAlavanca(barra, inicio[2] - 200); }},
                                // In the fourth burst: pause, and back into the gap before the second.
                                {[&] { return tocando("L1S1Q1.mp3", inicio[3] + 400); },
                                 [&] {
                                     botaoBarra(19);
                                     arrastaAlavanca(barra, inicio[1] - 200);
                                 }}},
                               &feitos);
    botaoBarra(18);
    EXPECT_TRUE(waitUntil([&] { return feitos == 2; }, 30000)) << feitos << " steps done";
    EXPECT_EQ(media()->MediaState(), 1) << "a lever moved on a paused sound does not play it";
    botaoBarra(18);
    EXPECT_TRUE(waitUntil([&] { return media()->MediaState() == 0; }, 30000));
    const auto ouvido = sound::withoutClicks(gravador.stop());

    // The first burst cut by the lever, the third whole, the fourth cut by the pause; then from
    // the second to the end.
    EXPECT_TRUE(sound::pitchesExactly(ouvido, {enunciado[0].hz, enunciado[2].hz, enunciado[3].hz, enunciado[1].hz,
                                               enunciado[2].hz, enunciado[3].hz, enunciado[4].hz}));
    if (ouvido.size() == 7) {
        EXPECT_TRUE(sound::heardAsWhole({ouvido[1]}, {enunciado[2]}));
        EXPECT_TRUE(sound::heardAsWhole(ouvido.mid(3), enunciado.mid(1)));
    }
}

} // namespace
} // namespace pel::test
