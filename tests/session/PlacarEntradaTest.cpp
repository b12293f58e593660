// The score board while it is being filled and shown, through the real windows: the board is up
// under the pointer from the start of its showing, and the showing yields to pending events many
// times, so a student's quick clicks (back at once after the score button, the second half of a
// double click on Next) reach it before it is ready. Such a click must not be taken: the board
// ends up shown whole and the session goes on.
#include "session/LivroDaSessao.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace pel::test {
namespace placarentrada {

constexpr int kProxima = 4;
constexpr int kPlacar = 12;
constexpr int kVolta = 2;
constexpr int kRefaz = 3;

class PlacarEntradaTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }
    int respostas() const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1").size();
    }
    // The centre of a button's area on the board's background.
    static QPoint sobre(frmSSB* b, int botao)
    {
        for (const HotSpotMap::Area& a : b->mapaFundo.areas())
            if (a.id == QString::number(botao - 1))
                return a.rect.center();
        ADD_FAILURE() << "no area for button " << botao;
        return {};
    }
    // The student moves onto a button of the board and clicks it, as the window system sends it.
    void clicaNoPlacar(frmSSB* b, int botao)
    {
        const QPoint at = sobre(b, botao);
        QMouseEvent ev(QEvent::MouseMove, at, b->Fundo->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b->Fundo, &ev);
        clica(b->Fundo, at);
    }
    // Runs the action on the board at the n-th pass of the event loop that finds the board up
    // (1 = the first), once; the count starts with the next pass.
    struct NaPassagem {
        QTimer relogio;
        int passagens = 0;
        bool feito = false;
        NaPassagem(PlacarEntradaTest& t, int n, std::function<void(frmSSB*)> acao)
        {
            relogio.setInterval(0);
            QObject::connect(&relogio, &QTimer::timeout, [this, &t, n, acao] {
                frmSSB* b = t.placar();
                if (!b || !b->isVisible() || ++passagens < n)
                    return;
                relogio.stop();
                feito = true;
                acao(b);
            });
            relogio.start();
        }
    };
    // The board as it stands once shown for lesson 1, section 1: complete, over the hidden player.
    void placarInteiro(const char* caso, int n)
    {
        SCOPED_TRACE(testing::Message() << caso << ", click at pass " << n);
        frmSSB* b = placar();
        ASSERT_TRUE(placarAberto());
        EXPECT_FALSE(player()->isVisible());
        EXPECT_TRUE(b->Tabela->isVisible()) << "the table is drawn";
        EXPECT_EQ(b->LblTotPontosSecao[1]->Caption(), "40");
        for (int botao : {2, 3, 6, 7, 8, 10})
            EXPECT_TRUE(b->botaoHabilitado(botao)) << botao;
        for (int botao = 1; botao <= frmSSB::kBotoes; ++botao)
            EXPECT_NE(b->ImageButton[botao]->figura(), ImagemBotaoSSB::Pressionada) << botao;
    }
    // Back from the board to the section's last screen, by its back button.
    void voltaAoJogador()
    {
        ASSERT_TRUE(placarAberto());
        clicaNoPlacar(placar(), kVolta);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(placar());
        ASSERT_TRUE(player()->isVisible());
        ASSERT_EQ(tela(), 112);
    }
};

// Lesson 1, section 1 answered and left at its end; then, at every moment of the board's
// showing in turn, a click on back right after the score button, and the second click of a double
// click on Next (where Next was, the board's redo button lies) at the section's last screen.
TEST_F(PlacarEntradaTest, AClickOnTheBoardWhileItIsBeingShownIsNotTaken)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    for (TrueFalse* item : elementos(p->objetos.TrueFalse))
        digita(item, "T");
    botaoBarra(kProxima);
    ASSERT_EQ(tela(), 112);
    botaoBarra(kProxima);
    ASSERT_TRUE(placarAberto());
    const int guardadas = respostas();
    ASSERT_GT(guardadas, 0);

    struct Caso {
        const char* nome;
        int abre;  // the toolbar button that opens the board
        int clica; // the board's button under the quick click, or 0: the player's score button again
    };
    for (const Caso& caso : {Caso{"back after score", kPlacar, kVolta}, Caso{"double click on next", kProxima, kRefaz},
                             Caso{"score twice", kPlacar, 0}}) {
        for (int n = 1;; ++n) {
            voltaAoJogador();
            if (HasFatalFailure())
                return;
            const QPointer<frmExercicios> jogador(player());
            NaPassagem clique(*this, n, [&](frmSSB* b) {
                if (caso.clica != 0)
                    clicaNoPlacar(b, caso.clica);
                else if (player()->isVisible())
                    botaoBarra(kPlacar);
            });
            botaoBarra(caso.abre);
            ASSERT_TRUE(jogador) << caso.nome << ", click at pass " << n;
            const bool durante = clique.feito;
            clique.relogio.stop();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            placarInteiro(caso.nome, n);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(respostas(), guardadas) << caso.nome << ", click at pass " << n;
            for (const QString& texto : caixasMostradas())
                ASSERT_FALSE(texto.contains(TextoMensagem(*app, 201, CatalogoSistema).left(20)))
                    << caso.nome << ", click at pass " << n << ": the redo question came up";
            if (!durante)
                break; // the showing is over before this pass
        }
    }
    // The board still answers a click once shown.
    voltaAoJogador();
}

} // namespace placarentrada
} // namespace pel::test
