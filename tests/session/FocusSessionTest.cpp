// Where the focus lands in the real player: on the first item to answer once a screen is shown,
// on the next open one after each correction, and back on the item that had it.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/OrdenacaoSimples.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

class FocusSessionTest : public StudentSession {
protected:
    // Whether the focus of the player lies in w.
    static bool focoEm(QWidget* w)
    {
        QWidget* foco = w->window()->focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }
};

TEST_F(FocusSessionTest, TheFocusGoesToTheFirstOpenItemAndOnAfterEachCorrection)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[0]); }, 2000)) << "the screen's first item";

    digita(itens[0], "t");
    ASSERT_TRUE(itens[0]->Corrigido());
    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[1]); }, 2000)) << "the next open item after the correction";

    // Once a key was handled, the timer places it again a moment later.
    p->Command1->setFocus();
    p->tmrColocaFoco.setInterval(100);
    p->tmrColocaFoco.setEnabled(true);
    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[1]); }, 2000));
    EXPECT_FALSE(p->tmrColocaFoco.enabled()) << "it places the focus once";

    // Given back to the item that had it before a toolbar button was pressed.
    p->m.objUltimoFoco = &p->objetos.TrueFalse;
    p->m.intIndiceUltimoFoco = 3;
    p->Command1->setFocus();
    p->RestauraFocoObjeto();
    EXPECT_TRUE(focoEm(itens[2]));
    // A corrected item is left alone.
    p->m.intIndiceUltimoFoco = 1;
    p->Command1->setFocus();
    p->RestauraFocoObjeto();
    EXPECT_FALSE(focoEm(itens[0]));
}

// A letter typed while an item's correction still runs (its mark shown, its sound playing, the
// focus not yet moved on) was meant for that item: it stays without effect, and the next item,
// which the student has not looked at yet, stays open until it is answered itself.
TEST_F(FocusSessionTest, ALetterTypedDuringACorrectionDoesNotAnswerTheNextItem)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    digita(itens[0], "t");
    ASSERT_TRUE(itens[0]->Corrigido());
    ASSERT_TRUE(waitUntil([&] { return focoEm(itens[1]); }, 2000));

    bool digitada = false;
    QTimer durante;
    durante.setInterval(0);
    QObject::connect(&durante, &QTimer::timeout, [&] {
        if (!itens[1]->Corrigido() || focoEm(itens[2]))
            return;
        durante.stop();
        digitada = true;
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : p, Qt::Key_F);
    });
    durante.start();
    digita(itens[1], "t"); // "Tom is a teacher.": F, so wrong
    ASSERT_TRUE(itens[1]->Corrigido());
    ASSERT_TRUE(digitada) << "the letter was typed while the correction ran";

    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[2]); }, 2000)) << "the focus moves on to the next item";
    // Whatever the correction left to be handled after it is handled now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(itens[2]->Default().isEmpty()) << itens[2]->Default().toStdString();
    EXPECT_FALSE(itens[2]->Corrigido());
    EXPECT_TRUE(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
                            " AND CodExercicio = 3")
                    .isEmpty())
        << "nothing is recorded for the next item";
    EXPECT_EQ(itens[1]->wrongAnswerLabel()->text(), "T") << "the wrong letter stays the one typed";

    // The next item takes the letter typed into it once it has the focus.
    digita(itens[2], "t");
    EXPECT_TRUE(waitUntil([&] { return itens[2]->Corrigido(); }, 3000));
    EXPECT_EQ(itens[2]->Default(), "T");
}

// A section that opens on an ordering screen: its first number box has the keyboard at once, so
// that a student who works with the keys only can type the numbers and check them with Enter.
TEST_F(FocusSessionTest, AnOrderingScreenOpensWithTheKeyboardInItsFirstBox)
{
    frmExercicios* p = abreSecao(1, "Exercises", 5);
    ASSERT_TRUE(p);
    const QList<OrdenacaoSimples*> itens = elementos(p->objetos.OrdenacaoSimples);
    ASSERT_EQ(itens.size(), 3);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[0]); }, 2000))
        << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                : std::string("nothing"));

    tecla('3');
    EXPECT_EQ(itens[0]->Default(), "3") << "the number typed goes into the first box";
}

// A Tab released in a typed box, then the toolbar's jump back to the first open screen, a word
// bank: its boxes are locked and park the focus on the player's button, and the Tab's move of the
// focus, which that button starts, runs once instead of sending the focus round for ever.
TEST_F(FocusSessionTest, ATabBeforeTheJumpToAWordBankMovesTheFocusOnce)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, 251);
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 252; }, 5000));
    // The last screen's answer ends the first walk through the section; back from the board, the
    // jump to the word bank left open is offered.
    digita(p->objetos.ConteudoResposta[1], "grandmother");
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return placarAberto(); }, kEspera)) << caixasMostradas().join(" | ").toStdString();
    placar()->ButtonSSB_Click(2);
    ASSERT_TRUE(waitUntil([&] { return !placarAberto() && p->isVisible(); }, kEspera));
    ASSERT_EQ(app->bd.intTelaAtual, 252);

    digita(p->objetos.ConteudoResposta[2], "my family");
    tecla(9);
    ASSERT_TRUE(waitUntil([&] { return p->toolbarButtonEnabled(10); }, 5000));
    botaoBarra(10);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 251 && p->objetos.ConteudoResposta.exists(1); }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), p->Command1) << "a locked box leaves the focus on the player's button";
}

} // namespace
} // namespace pel::test
