// Lesson 4's gap section that speaks, through the real windows and the real media engine: a click
// on a sentence plays its recording with the sentence's answer boxes inverted while it plays; a
// click on a picture plays the text it stands for; and, when the student redoes the section's wrong
// exercises, the floating audio panel of the statement on the audio bar lights its buttons under
// the pointer and is dragged by its grip.
#include "LivroDaSessao.h"
#include "common/SoundHeard.h"

#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSliderEQ.h"
#include "items/ConteudoResposta.h"
#include "items/ObjetoTexto.h"
#include "menu/frmMenu.h"
#include "player/AudioExercicio.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace pel::test {
namespace {

constexpr quint32 kAzul = 0x00FF0000u;
constexpr quint32 kBranco = 0x00FFFFFFu;
constexpr quint32 kVerdeClaro = 0x00C0FFC0u;

class TextosFalantes : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        // Before anything of the process plays: its sound goes to the recorded sink.
        servidor = sound::usePrivateServer();
        StudentSession::SetUpTestSuite();
        // Tones of known length in place of the speech, each its own pitch; the second question's
        // statement, on the audio bar, long enough to work the panel while it plays. Then the
        // question numbers and the opening's sound test, which finds the sound device usable.
        poeTons({{"SOM/LIVRO/EX/L4S3Q1.mp3", 3000},
                 {"SOM/LIVRO/EX/L4S3Q2.mp3", 8000},
                 {"SOM/LIVRO/EX/L4S3Q1T.mp3", 700},
                 {"SOM/LIVRO/EX/L4S3Q1E1.mp3", 1500},
                 {"SOM/LIVRO/EX/L4S3Q1E2.mp3", 700},
                 {"SOM/LIVRO/EX/L4S3Q2E1T.mp3", 700},
                 {"SOM/SISTEMA/NUM_QST/ING/M01.MP3", 300},
                 {"SOM/SISTEMA/NUM_QST/ING/M02.MP3", 300},
                 {"SOM/SISTEMA/Abertura.mp3", 600}},
                470, 70);
        // The sentence's recording in bursts, so that a cut or a lost part shows in what is heard.
        const QString d = curso->file(QStringLiteral("d"));
        ASSERT_TRUE(sound::makeBurstsMp3(d + "/SOM/LIVRO/EX/L4S3Q1E1.mp3", {{500, 690, 200}, {600, 820, 0}}));
    }
    static inline bool servidor = false;

    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
    }

    DORVMediaControl* media() const { return app->menu.objMediaControl; }
    bool tocando(const char* arquivo) const
    {
        return media() && media()->MediaState() == 2 && media()->Filename().endsWith(QLatin1String(arquivo));
    }

    // Runs acao once, from inside whatever wait the program is in, as soon as quando holds; then
    // waits until fim holds. The program waits for its sounds in event loops of its own, so what
    // the student does while a sound plays has to come from a timer.
    bool duranteOSom(const std::function<bool()>& quando, const std::function<void()>& acao,
                     const std::function<bool()>& fim, const std::function<void()>& aCada = {},
                     const std::function<void()>& antes = {})
    {
        bool feito = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (feito) {
                if (aCada)
                    aCada();
                return;
            }
            if (quando()) {
                feito = true;
                acao();
            }
        });
        vigia.start(20);
        if (antes)
            antes();
        const bool ok = waitUntil([&] { return feito && fim(); }, 30000);
        EXPECT_TRUE(feito) << "the moment to act never came: screen " << app->bd.intTelaAtual << ", "
                           << (media() ? media()->Filename().toStdString() : "no player") << " in state "
                           << (media() ? media()->MediaState() : -1);
        return ok;
    }

    // The colour the student sees in a box's empty middle, as 0x00BBGGRR.
    static quint32 corVista(QWidget* caixa)
    {
        const QImage imagem = caixa->grab().toImage();
        const QRgb c = imagem.pixel(4, imagem.height() / 2);
        return quint32(qBlue(c)) << 16 | quint32(qGreen(c)) << 8 | quint32(qRed(c));
    }

    // A press on a control, a move by an offset in pixels with the button held, and the release.
    static void arrastaPor(QWidget* w, QPoint deslocamento)
    {
        const QPoint inicio = w->mapToGlobal(w->rect().center());
        const QPoint fim = inicio + deslocamento;
        QPointer<QWidget> pega(w);
        auto envia = [&](QEvent::Type tipo, QPoint global, Qt::MouseButton botao, Qt::MouseButtons seguros) {
            if (!pega)
                return;
            QMouseEvent e(tipo, pega->mapFromGlobal(QPointF(global)), QPointF(global), botao, seguros, Qt::NoModifier);
            QApplication::sendEvent(pega, &e);
        };
        envia(QEvent::MouseButtonPress, inicio, Qt::LeftButton, Qt::LeftButton);
        envia(QEvent::MouseMove, fim, Qt::NoButton, Qt::LeftButton);
        envia(QEvent::MouseButtonRelease, fim, Qt::LeftButton, Qt::NoButton);
        doEvents();
    }

    frmExercicios* abreLacunas() { return abreSecao(4, QStringLiteral("Listen and complete"), 3); }
};

// The first sentence clicked while the statement plays: the statement stops, the sentence's box
// turns blue with white letters and takes the focus while its recording plays, the other sentence's
// box stays white; played out, the box is white again with the caret in it.
TEST_F(TextosFalantes, ASentenceClickedPlaysItsRecordingWithItsBoxesInvertedWhileItPlays)
{
    // The section opens and speaks its statement; the sentence is clicked while it plays.
    frmExercicios* p = nullptr;
    ObjetoTexto* frase = nullptr;
    ConteudoResposta* sua = nullptr;
    ConteudoResposta* outra = nullptr;
    const auto pronto = [&] {
        p = player();
        if (!p || app->bd.intTelaAtual != 431 || !tocando("L4S3Q1.mp3"))
            return false;
        frase = p->objetos.TextoExercicio.at(1);
        sua = p->objetos.ConteudoResposta.at(1);
        outra = p->objetos.ConteudoResposta.at(2);
        return frase && sua && outra;
    };
    struct Vista {
        quint32 fundoSua, letraSua, fundoOutra, vistaSua, vistaOutra;
        bool focoNaSua;
    };
    QList<Vista> enquantoToca;
    bool statementStopped = false;
    sound::Recorder gravador;
    bool gravando = false;
    ASSERT_TRUE(duranteOSom(pronto,
                            [&] {
                                EXPECT_TRUE(frase->AudioHabilitado()) << frase->ArquivoAudio().toStdString();
                                gravando = servidor && gravador.start();
                                clica(frase);
                                statementStopped = !tocando("L4S3Q1.mp3");
                            },
                            [&] { return !enquantoToca.isEmpty() && !tocando("L4S3Q1E1.mp3"); },
                            [&] {
                                if (tocando("L4S3Q1E1.mp3"))
                                    enquantoToca << Vista{sua->BackColor(), sua->ForeColor(), outra->BackColor(),
                                                          corVista(sua), corVista(outra), sua->isAncestorOf(QApplication::focusWidget())};
                            },
                            [&] { abreLacunas(); }));
    EXPECT_TRUE(statementStopped) << "the click stops the statement";
    // The recording heard whole, from its first burst to its last.
    if (gravando)
        EXPECT_TRUE(sound::heardAsWhole(gravador.stop(),
                                        sound::reference(curso->file(QStringLiteral("d")) + "/SOM/LIVRO/EX/L4S3Q1E1.mp3")));
    else if (servidor)
        ADD_FAILURE() << "the sink was not recorded";
    ASSERT_FALSE(enquantoToca.isEmpty()) << "the sentence's recording never played";
    for (const Vista& v : enquantoToca) {
        EXPECT_EQ(v.fundoSua, kAzul);
        EXPECT_EQ(v.letraSua, kBranco);
        EXPECT_EQ(v.vistaSua, kAzul) << std::hex << v.vistaSua;
        EXPECT_EQ(v.fundoOutra, kBranco);
        EXPECT_EQ(v.vistaOutra, kBranco) << std::hex << v.vistaOutra;
        EXPECT_TRUE(v.focoNaSua);
    }
    // Played out: no longer inverted, the caret in the sentence's box, which shows it takes the
    // typing (light green).
    EXPECT_EQ(sua->BackColor(), kVerdeClaro);
    EXPECT_EQ(sua->ForeColor(), kAzul);
    EXPECT_EQ(corVista(sua), kVerdeClaro);
    EXPECT_EQ(p->audio().intIndiceTextoFI, 0);
    EXPECT_TRUE(sua->isAncestorOf(QApplication::focusWidget()));

}

// The picture over the question: an invisible label lies over it and takes the click, which stops
// the statement and plays the text the picture stands for (the interruption no longer silences the
// click's own sound); a label whose file is missing plays nothing.
TEST_F(TextosFalantes, APictureClickedPlaysTheTextItStandsFor)
{
    // Opened once to see the screen, then again to click while the statement plays.
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    ASSERT_EQ(elementos(p->objetos.ObjetoVirtual).size(), 1);
    FxLabel* rotulo = p->objetos.ObjetoVirtual.at(1);
    ASSERT_TRUE(rotulo && p->objetos.ImagemQuestao.at(1));
    EXPECT_EQ(rotulo->Tag(), "L4S3Q1T.mp3");
    EXPECT_EQ(rotulo->geometry(), p->objetos.ImagemQuestao.at(1)->geometry()) << "the label lies over the picture";
    EXPECT_TRUE(p->objetos.ImagemQuestao.at(1)->isVisible());
    ASSERT_TRUE(p->objetos.TxtIlustrQuestao.at(1));
    EXPECT_FALSE(p->objetos.TxtIlustrQuestao.at(1)->isVisible()) << "the text it speaks stays hidden";
    const QPoint centro = rotulo->geometry().center();
    EXPECT_EQ(p->childAt(centro), rotulo) << "the click on the picture reaches the label";

    novaSessao();
    // The click waits while its sound plays: once it returns, the text's recording was played.
    QString depoisDoClique;
    ASSERT_TRUE(duranteOSom([&] { return tocando("L4S3Q1.mp3"); },
                            [&] {
                                clica(player(), centro);
                                depoisDoClique = media()->Filename();
                            },
                            [&] { return media()->MediaState() != 2; }, {}, [&] { abreLacunas(); }));
    EXPECT_TRUE(depoisDoClique.endsWith(QLatin1String("L4S3Q1T.mp3"))) << depoisDoClique.toStdString();
    p = player();
    rotulo = p->objetos.ObjetoVirtual.at(1);
    ASSERT_TRUE(rotulo);

    // A label whose file is not on the disc: nothing plays.
    rotulo->setTag(QStringLiteral("NADA.mp3"));
    const QString antes = media()->Filename();
    clica(p, centro);
    doEvents();
    EXPECT_NE(media()->MediaState(), 2);
    EXPECT_EQ(media()->Filename(), antes);
}

// The picture clicked, and while its text plays (the click waits for it) the student goes back to
// the menu: the player goes with the picture's label inside the label's own click. The click ends
// there and the menu takes the next choice. Before, Qt handed the click on to the label's deleted
// parent and the program crashed.
TEST_F(TextosFalantes, APictureLeftForTheMenuWhileItsTextPlaysEndsItsClickThere)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return !p->blnNavegando() && media() && media()->MediaState() != 2; }, kEspera));
    FxLabel* rotulo = p->objetos.ObjetoVirtual.at(1);
    ASSERT_TRUE(rotulo);
    const QPointer<frmExercicios> jogador(p);
    const QPointer<FxLabel> clicado(rotulo);
    bool clicando = false;
    bool saiuDurante = false;
    QTimer menuNoSom;
    QObject::connect(&menuNoSom, &QTimer::timeout, [&] {
        if (!clicando || !jogador || !tocando("L4S3Q1T.mp3"))
            return;
        menuNoSom.stop();
        saiuDurante = true;
        jogador->ImageButtonExercicios_Click(13); // Menu
        // The window's deletion comes with the events the click's wait lets through, as in the
        // program, where the wait runs inside the main event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    menuNoSom.start(10);
    clicando = true;
    clica(p, rotulo->geometry().center());
    clicando = false;
    menuNoSom.stop();

    ASSERT_TRUE(saiuDurante) << "the picture's text never played during its click";
    EXPECT_FALSE(clicado) << "the label went with the player";
    ASSERT_TRUE(waitUntil([&] { return !jogador && !player() && menu() && menu()->isVisible(); }, kEspera));
    EXPECT_TRUE(escolheSecao(3));
}

// A box recoloured by the program while the statement plays (as the sentence clicked inverts its
// boxes): a recolouring is no change of the answer, so the statement plays on. Before, each box
// recoloured reported a change, whose handling recoloured every box again, until the stack ran
// out and the program crashed.
TEST_F(TextosFalantes, ABoxRecolouredWhileTheStatementPlaysIsNoTyping)
{
    ConteudoResposta* sua = nullptr;
    bool tocavaDepois = false;
    const auto pronto = [&] {
        frmExercicios* p = player();
        if (!p || app->bd.intTelaAtual != 431 || !tocando("L4S3Q1.mp3"))
            return false;
        sua = p->objetos.ConteudoResposta.at(1);
        return sua != nullptr;
    };
    ASSERT_TRUE(duranteOSom(pronto,
                            [&] {
                                sua->setForeColor(kBranco);
                                tocavaDepois = tocando("L4S3Q1.mp3");
                            },
                            [&] { return !tocando("L4S3Q1.mp3"); }, {}, [&] { abreLacunas(); }));
    EXPECT_TRUE(tocavaDepois) << "the recolouring was taken for typing: it stopped the statement";
    ASSERT_TRUE(sua);
    EXPECT_TRUE(sua->Text().isEmpty());
}

// Redoing the section's wrong exercises: the step to the second question's screen shows the
// floating panel while the statement plays through the bar. Its enabled buttons light up under
// the pointer and go back to rest when it leaves them; dragged by its grip it moves by as much,
// takes the slider with it and stays inside the player's area. The exercise's picture there
// speaks its text when clicked.
TEST_F(TextosFalantes, TheFloatingPanelLightsItsButtonsAndIsDraggedByItsGrip)
{
    ASSERT_TRUE(entra());
    app->bd.dbAluno->Execute(QStringLiteral("INSERT INTO Licoes (CodLicao) VALUES (4)"));
    app->bd.dbAluno->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, "
                                            "Impresso, RefazErro) VALUES (4, 3, 'FI', 'Listen and fill in', 0, 0, 0)"));
    const struct {
        int questao, exercicio;
        const char* texto;
        bool certo;
    } respostas[] = {{1, 1, "are", false}, {1, 2, "am", true}, {2, 1, "brother", false}};
    for (const auto& r : respostas)
        app->bd.dbAluno->Execute(
            QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                           "CodResposta, ConteudoResposta1, CertoErrado, AcertoParcial, PontosResposta) "
                           "VALUES (4, 3, 'FI', ?, 1, ?, 1, ?, ?, 0, ?)"),
            {r.questao, r.exercicio, QString::fromLatin1(r.texto), r.certo, r.certo ? 1.0 : 0.0});
    escolheLicao(4);
    escolheGrupo(QStringLiteral("Listen and complete"));
    respostas_->actions << BoxAnswerer::choose(3);
    frmExercicios* p = escolheSecao(3);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_TRUE(p->telas.blnRefazErro());
    ASSERT_TRUE(waitUntil([&] { return !p->blnNavegando(); }, 10000));
    ASSERT_EQ(app->bd.intTelaAtual, 431);

    FxImage* painel = p->frmSliderEQ;
    FxImage* alca = p->fxSldEQBtn[0];
    const auto figura = [&](int i) { return p->fxSldEQBtn[size_t(i)]->Picture(); };
    const auto normal = [&](int i) { return p->ImgLstBarEqNM.figura(i).arquivo; };
    const auto sobre = [&](int i) { return p->ImgLstBarEqMM.figura(i).arquivo; };
    struct Visto {
        bool painel = false;
        bool ligado[4] = {};
        QString b1, b3;             // the pictures after the pointer went onto button 1
        QString b1Depois, b3Depois; // after it went on to button 3
        QString b3Fora;             // after it left the panel for the window
        QImage normal1, sobre1;
        QRect antes, depois, longe;
        QPoint slider;
    } v;
    // Next goes to the other screen with a wrong answer, which shows the panel.
    ASSERT_TRUE(p->toolbarButtonEnabled(4));
    QTimer::singleShot(0, p, [this] { botaoBarra(4); });
    ASSERT_TRUE(duranteOSom(
        [&] { return app->bd.intTelaAtual == 432 && painel->isVisible() && !p->blnNavegando(); },
        [&] {
            v.painel = true;
            // The bar as a stop of its sound leaves it: play on, pause and stop off.
            p->audio().TrataBtnEQ(false, 20);
            for (int i = 1; i <= 3; ++i)
                v.ligado[i] = p->toolbarButtonEnabled(17 + i);
            v.normal1 = p->fxSldEQBtn[1]->grab().toImage();
            levaPonteiro(p, p->fxSldEQBtn[1]);
            v.b1 = figura(1);
            v.b3 = figura(3);
            v.sobre1 = p->fxSldEQBtn[1]->grab().toImage();
            levaPonteiro(p, p->fxSldEQBtn[3]);
            v.b1Depois = figura(1);
            v.b3Depois = figura(3);
            levaPonteiro(p, QPoint(twipsToPixels(3000), twipsToPixels(5000)));
            v.b3Fora = figura(3);
            v.antes = QRect(painel->Left(), painel->Top(), painel->Width(), painel->Height());
            arrastaPor(alca, QPoint(-60, -40));
            v.depois = QRect(painel->Left(), painel->Top(), painel->Width(), painel->Height());
            v.slider = QPoint(p->SliderEQ->Left(), p->SliderEQ->Top());
            arrastaPor(alca, QPoint(2000, 2000));
            v.longe = QRect(painel->Left(), painel->Top(), painel->Width(), painel->Height());
        },
        [&] { return true; }));
    ASSERT_TRUE(v.painel);
    // Play is on; a button that is off does not light up.
    ASSERT_TRUE(v.ligado[1]);
    EXPECT_EQ(v.b1, sobre(1));
    EXPECT_NE(v.sobre1, v.normal1) << "the student sees the mouse-over look";
    EXPECT_EQ(v.b3, normal(3));
    EXPECT_EQ(v.b1Depois, normal(1));
    EXPECT_EQ(v.b3Depois, v.ligado[3] ? sobre(3) : normal(3));
    EXPECT_EQ(v.b3Fora, normal(3));
    EXPECT_EQ(v.depois.topLeft() - v.antes.topLeft(), QPoint(pixelsToTwips(-60), pixelsToTwips(-40)));
    EXPECT_EQ(v.slider, v.depois.topLeft() + QPoint(1500, 30)) << "the slider goes with the panel";
    EXPECT_EQ(v.longe.right() + 1, 9700) << "kept inside the player's area";
    EXPECT_EQ(v.longe.bottom() + 1, 7000);

    // The exercise's picture on this screen speaks its own text.
    ASSERT_EQ(elementos(p->objetos.ObjetoVirtual).size(), 1);
    FxLabel* rotulo = p->objetos.ObjetoVirtual.at(1);
    EXPECT_EQ(rotulo->Tag(), "L4S3Q2E1T.mp3");
    ASSERT_TRUE(p->objetos.ImagemExercicio.at(1));
    EXPECT_EQ(rotulo->geometry(), p->objetos.ImagemExercicio.at(1)->geometry());
    // The click waits while the sound plays: once it is over, the text's recording was the one played.
    clica(p, rotulo->geometry().center());
    EXPECT_TRUE(media()->Filename().endsWith(QLatin1String("L4S3Q2E1T.mp3"))) << media()->Filename().toStdString();
}

} // namespace
} // namespace pel::test
