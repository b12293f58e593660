// A typed answer's close first try holds the toolbar while the box waits for the next try (restart,
// the first open screen, print, the score board and the way out stay off), through the real
// windows on lesson 2's free and typed boxes: the sound switched off and on meanwhile leaves the
// toolbar as the hold has it, though it rewrites the kept free answer beside the box.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/App.h"
#include "items/ConteudoResposta.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTest>

namespace pel::test {
namespace esperatentativa {

constexpr int kProximo = 4, kSom = 5, kReiniciar = 9;

class EsperaTentativaTest : public StudentSession {
protected:
    // A short tone for the opening's sound test, which leaves the sound on.
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        poeTons({{"SOM/SISTEMA/Abertura.mp3", 300}});
    }

    // The toolbar's enabled buttons, in order.
    QList<int> barra(const frmExercicios* p) const
    {
        QList<int> b;
        for (int i = 0; i < p->ButtonBarraExercicios.count(); ++i)
            if (p->toolbarButtonEnabled(i))
                b << i;
        return b;
    }

    // Types into a box and ends with the key; waits until what it set off is over.
    bool escreve(ConteudoResposta* caixa, const QString& texto, Qt::Key fim)
    {
        clica(caixa->lacuna());
        QTest::keyClicks(caixa->lacuna(), texto);
        QTest::keyClick(caixa->lacuna(), fim);
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return waitUntil([&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta; },
                         kEspera);
    }
};

TEST_F(EsperaTentativaTest, TheSoundSwitchLeavesTheHeldToolbarAsItWas)
{
    dispositivosSom = 1;
    frmExercicios* p = abreSecao(2, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    botaoBarra(kProximo);
    ASSERT_TRUE(waitUntil([&] { return app->bd.rsQuestoes->intValue("CodQuestao") == 2; }, kEspera));
    p = player();
    ASSERT_TRUE(p && app->geral.blnAudioLigado);

    // The free answer is kept; the typed one comes close at its first try.
    ASSERT_TRUE(escreve(p->objetos.ConteudoResposta[2], QStringLiteral("blue"), Qt::Key_Tab));
    ASSERT_TRUE(escreve(p->objetos.ConteudoResposta[1], QStringLiteral("gradmother"), Qt::Key_Return));
    ASSERT_EQ(p->estadoCorrecao.vetStatusCorrecao[1][1], "1") << "the first try did not come close";
    // The window has the keyboard, as the student's has: the focus moves as the sound is switched.
    QApplication::setActiveWindow(p);
    const QList<int> retida = barra(p);
    ASSERT_FALSE(retida.contains(kReiniciar));

    for (const bool ligado : {false, true}) {
        SCOPED_TRACE(ligado ? "the sound on again" : "the sound off");
        botaoBarra(kSom);
        ASSERT_EQ(app->geral.blnAudioLigado, ligado);
        waitMs(300);
        EXPECT_EQ(barra(p), retida);
    }
}

} // namespace esperatentativa
} // namespace pel::test
