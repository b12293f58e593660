// The exercise window's leave for the lesson menu through the real windows, as the window probe
// tells a test driver: from the Menu click until the menu takes over, the window yields (to let
// the click's look and the correction's last steps show) but is no longer the student's, so the
// probe must not offer it to a press; and a Menu command that ends with the window still up leaves
// it as it was, open to input and no longer leaving.
#include "session/SessaoSondada.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/AudioExercicio.h"
#include "player/frmExercicios.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>

namespace pel::test {
namespace saidaparamenu {

constexpr int kProximo = 4;
constexpr int kMenu = 13;

class SaidaParaMenuTest : public SessaoSondada {
protected:
    static void SetUpTestSuite()
    {
        SessaoSondada::SetUpTestSuite();
        sonsDeCorrecaoLongos();
    }
    // The probe's entry for the exercise window, empty when it lists none shown.
    static QJsonObject janelaJogador(const QJsonObject& estado)
    {
        for (const QJsonValue& w : estado.value("windows").toArray())
            if (w["class"].toString().endsWith(u"frmExercicios") && w["visible"].toBool())
                return w.toObject();
        return {};
    }
};

// Asked at every turn of the event loop from the click on, the probe never calls the leaving
// window open to input; the menu then takes over.
TEST_F(SaidaParaMenuTest, TheLeavingWindowIsNeverOfferedToAPress)
{
    ASSERT_TRUE(windowProbeListens());
    frmExercicios* p = abreSecao(2, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    {
        const QJsonObject antes = janelaJogador(askProbe(caminho()));
        ASSERT_TRUE(antes.value("usable").toBool()) << "the window was not open to input before the leave";
        EXPECT_FALSE(antes.value("busy").toBool());
    }

    bool clicado = false;
    bool perguntando = false;
    int vistas = 0;
    int abertas = 0;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!clicado || perguntando || !player())
            return;
        perguntando = true;
        const QJsonObject estado = askProbe(caminho());
        perguntando = false;
        const QJsonObject janela = janelaJogador(estado);
        if (janela.isEmpty())
            return;
        ++vistas;
        if (janela.value("usable").toBool())
            ++abertas;
    });
    vigia.start();
    // The timer's first turn comes in the click's own yield.
    clicado = true;
    botaoBarra(kMenu);
    ASSERT_TRUE(waitUntil([&] { return !player() && menu() && menu()->isVisible(); }, kEspera));
    vigia.stop();

    EXPECT_GT(vistas, 0) << "the probe was never asked while the leaving window showed";
    EXPECT_EQ(abertas, 0) << "the probe offered the leaving window to a press in " << abertas << " of " << vistas
                          << " answers";
    EXPECT_TRUE(esperaMenuLivre());
}

// The Menu command replayed once the click's own turn is over (as a click put off while an answer
// was judged is) finds no click to leave by, and the window stays: open to input again and no
// longer leaving, which the correction reads before it moves the focus on to the next box.
TEST_F(SaidaParaMenuTest, AMenuCommandThatStaysLeavesTheWindowAsItWas)
{
    frmExercicios* p = abreSecao(2, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->estadoCorrecao.TempClickBarra);
    p->ButtonBarraExercicios_Click(kMenu);
    ASSERT_EQ(player(), p) << "the command left without the click";
    EXPECT_FALSE(p->blnSaindoParaMenu());
    const QJsonObject janela = janelaJogador(askProbe(caminho()));
    EXPECT_FALSE(janela.value("busy").toBool());
    EXPECT_TRUE(janela.value("usable").toBool());
}

// Next onto the screen of two typed boxes gives its first box the focus, and the box's arrival
// marks the boxes. A Menu click made meanwhile waits until Qt has given the focus: taken there,
// its leave unloaded the window under the box Qt was still focusing, and the program crashed.
TEST_F(SaidaParaMenuTest, AMenuClickMadeWhileABoxTakesTheFocusWaitsUntilQtHasGivenIt)
{
    frmExercicios* p = abreSecao(2, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    const int primeira = app->bd.intTelaAtual;
    botaoBarra(kProximo);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != primeira && !p->m.blnMontandoTela; }, kEspera));
    ASSERT_TRUE(p->objetos.ConteudoResposta.exists(1) && p->objetos.ConteudoResposta.exists(2));
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_EQ(caixa->ModoCorrecao(), QStringLiteral("EL"));
    p->objetos.ConteudoResposta[2]->lacuna()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(caixa->lacuna()->hasFocus());

    // The click on Menu, pressed and released, waiting for the event loop.
    QWidget* botao = p->ImageButtonExercicios[kMenu];
    const QPointF centro = QRectF(botao->rect()).center();
    const QPointF tela = botao->mapToGlobal(centro);
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(botao, new QMouseEvent(tipo, centro, tela, Qt::LeftButton,
                                                           tipo == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                            : Qt::NoButton,
                                                           Qt::NoModifier));
    caixa->SetFocos();
    ASSERT_EQ(player(), p) << "the Menu click was taken while Qt gave the box the focus";
    EXPECT_TRUE(caixa->lacuna()->hasFocus());
    EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());

    ASSERT_TRUE(waitUntil([&] { return !player() && menu() && menu()->isVisible(); }, kEspera))
        << "the Menu click waiting was never taken";
    EXPECT_TRUE(esperaMenuLivre());
}

// A true-or-false answer checked by Enter waits for its "right" or "wrong" to be heard; a Menu
// click made meanwhile waits for the check's end, then leaves. Taken at once, its leave unloaded
// the window under the check, which went on with the window's parts deleted (a crash).
TEST_F(SaidaParaMenuTest, AMenuClickMadeWhileAnAnswerIsCheckedLeavesOnceTheCheckIsOver)
{
    dispositivosSom = 1;
    frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->objetos.TrueFalse.exists(2));
    TrueFalse* tom = p->objetos.TrueFalse[2];
    // A letter put there and not yet judged, which Enter checks.
    tom->setDefault(QStringLiteral("F"));
    p->HabilitaApagaVerifica();
    ASSERT_TRUE(p->toolbarButtonEnabled(3));

    bool clicado = false;
    bool ficouNoClique = false;
    bool checagemNoClique = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (clicado || !player() || !p->audio().blnAudioTocando || !p->estadoCorrecao.correcoes.checando())
            return;
        clicado = true;
        checagemNoClique = true;
        botaoBarra(kMenu);
        ficouNoClique = player() == p && app->geral.strFormAtivo == frmExercicios::formAtivo();
    });
    vigia.start();
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return clicado; }, kEspera)) << "the check's sound never played";
    EXPECT_TRUE(checagemNoClique);
    EXPECT_TRUE(ficouNoClique) << "the Menu click left while the answer was being checked";
    ASSERT_TRUE(waitUntil([&] { return !player() && menu() && menu()->isVisible(); }, kEspera))
        << "the Menu click waiting was never taken";
    vigia.stop();
    const QList<QVariantMap> linhas =
        linhasAluno(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND CodExercicio = 2"));
    ASSERT_EQ(linhas.size(), 1) << "the answer checked was not stored";
    EXPECT_TRUE(esperaMenuLivre());
}

} // namespace saidaparamenu
} // namespace pel::test
