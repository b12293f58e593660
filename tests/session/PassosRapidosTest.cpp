// Steps pressed while a true-or-false answer is being corrected, through the real windows: Next,
// Back and the menu wait for the correction (its sound, its redraws) and then take the student
// where they lead; the window and its screen are not taken down under the running correction.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace pel::test {
namespace passosrapidos {

constexpr int kVolta = 1, kProximo = 4, kMenu = 13;

class PassosRapidosTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }

    // Types a letter into the item and, once the item is marked while its correction still runs,
    // presses a toolbar button; then runs what the test looks at at that moment. Whether it pressed.
    bool respondeApertando(TrueFalse* alvo, int botao, const std::function<void()>& durante = {})
    {
        const QPointer<frmExercicios> jogador(player());
        const QPointer<TrueFalse> item(alvo);
        bool apertou = false;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (apertou || !jogador || !item || !item->Corrigido())
                return;
            apertou = true;
            clica(jogador->ImageButtonExercicios[botao]);
            if (durante)
                durante();
        });
        vigia.start();
        digita(alvo, "T");
        return waitUntil([&] { return apertou; }, kEspera);
    }
};

// Lesson 3's last section: its first question over two screens (361, 1361), one that shows only
// its statement (362), then one over two screens again (363, 1363). Each true-or-false letter is
// typed with Next or Back pressed while it is corrected; each press takes the student one screen
// on or back once the correction is over, and every letter is stored.
TEST_F(PassosRapidosTest, StepsPressedWhileTrueOrFalseLettersAreCorrectedAcrossTwoScreenQuestionsEndWhereTheyLead)
{
    frmExercicios* p = abreSecao(3, "Exercises", 6);
    ASSERT_TRUE(p);
    const QPointer<frmExercicios> jogador(p);
    const QList<int> telas = {361, 1361, 362, 363, 1363};
    const auto anda = [&](int botao) {
        const int i = int(telas.indexOf(tela()));
        return telas.value(botao == kProximo ? i + 1 : i - 1);
    };
    struct Passo {
        int botao;
        bool responde; // a letter typed first, the button pressed during its correction
    };
    int respondidas = 0;
    for (const Passo& passo : {Passo{kProximo, true}, Passo{kVolta, true}, Passo{kProximo, true}, Passo{kProximo, false},
                               Passo{kProximo, false}, Passo{kVolta, true}, Passo{kProximo, false},
                               Passo{kProximo, false}, Passo{kVolta, true}}) {
        ASSERT_TRUE(jogador);
        const int destino = anda(passo.botao);
        SCOPED_TRACE(QString("from %1 to %2").arg(tela()).arg(destino).toStdString());
        TrueFalse* item = nullptr;
        for (TrueFalse* t : elementos(p->objetos.TrueFalse))
            if (!item && !t->Corrigido())
                item = t;
        if (passo.responde) {
            ASSERT_TRUE(item);
            ASSERT_TRUE(respondeApertando(item, passo.botao));
            ++respondidas;
        } else {
            botaoBarra(passo.botao);
        }
        ASSERT_TRUE(waitUntil([&] {
            return jogador && tela() == destino && !jogador->blnNavegando() && !jogador->barra.blnBarraOcupada;
        }, kEspera)) << "on " << tela();
    }
    EXPECT_EQ(linhasAluno("SELECT CodResposta FROM Respostas WHERE CodLicao = 3 AND CodSecao = 6").size(), respondidas);
}

// A true-or-false letter typed, and the menu or Next pressed while its correction still runs (on
// its sound and redraws): the press waits for the correction, which keeps its window, then takes the
// student to the menu or to the next screen with the answer stored.
TEST_F(PassosRapidosTest, AStepOrTheMenuPressedWhileATrueOrFalseIsCorrectedWaitsForTheCorrection)
{
    for (const int botao : {kMenu, kProximo}) {
        SCOPED_TRACE(botao == kMenu ? "menu" : "next");
        if (botao != kMenu)
            novaSessao();
        frmExercicios* p = abreSecao(1, "Exercises", 1);
        ASSERT_TRUE(p);
        ASSERT_TRUE(waitUntil([&] { return !p->blnNavegando(); }, kEspera));
        const int primeira = tela();
        TrueFalse* item = elementos(p->objetos.TrueFalse).value(0);
        ASSERT_TRUE(item);
        const QPointer<frmExercicios> jogador(p);
        bool ficouNaCorrecao = false, passouNaCorrecao = false;
        ASSERT_TRUE(respondeApertando(item, botao, [&] {
            // What the window's unload left for later is done now, as an outer loop would do it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ficouNaCorrecao = jogador;
            passouNaCorrecao = jogador && tela() != primeira;
        }));
        EXPECT_TRUE(ficouNaCorrecao) << "the window went under its running correction";
        EXPECT_FALSE(passouNaCorrecao) << "the step ran inside the correction";
        if (botao == kMenu) {
            ASSERT_TRUE(waitUntil([&] { return !player() && menu() && menu()->isVisible(); }, kEspera));
        } else {
            ASSERT_TRUE(waitUntil([&] { return player() && tela() != primeira && !player()->blnNavegando(); }, kEspera));
            EXPECT_EQ(tela(), primeira + 1);
        }
        const QList<QVariantMap> linhas =
            linhasAluno("SELECT CertoErrado FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1 "
                        "AND CodExercicio = 1");
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    }
}

} // namespace passosrapidos
} // namespace pel::test
