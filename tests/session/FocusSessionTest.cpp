// Where the focus lands in the real player: on the first item to answer once a screen is shown,
// on the next open one after each correction, and back on the item that had it.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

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
    const QList<TrueFalse*> itens = elementos(p->TrueFalse);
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
    p->m.objUltimoFoco = &p->TrueFalse;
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

// Letters typed while an item's correction still runs (its mark shown, its sound playing, the focus
// not yet moved on) are not lost: each goes, in order, to the open item the focus moves to.
TEST_F(FocusSessionTest, LettersTypedDuringACorrectionGoToTheNextOpenItems)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    ASSERT_TRUE(waitUntil([&] { return focoEm(itens[0]); }, 2000));

    bool digitadas = false;
    QTimer durante;
    durante.setInterval(0);
    QObject::connect(&durante, &QTimer::timeout, [&] {
        if (!itens[0]->Corrigido() || focoEm(itens[1]))
            return;
        durante.stop();
        digitadas = true;
        for (Qt::Key letra : {Qt::Key_F, Qt::Key_T}) {
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : p, letra);
        }
    });
    durante.start();
    digita(itens[0], "t");
    ASSERT_TRUE(itens[0]->Corrigido());
    ASSERT_TRUE(digitadas) << "the letters were typed while the first correction ran";
    EXPECT_EQ(itens[0]->Default(), "T");

    EXPECT_TRUE(waitUntil([&] { return itens[1]->Corrigido() && itens[2]->Corrigido(); }, 5000));
    // A wrong letter is shown beside the right one the box then holds.
    auto digitada = [](TrueFalse* t) {
        return t->wrongLetterLabel()->isHidden() ? t->Default() : t->wrongLetterLabel()->text();
    };
    EXPECT_EQ(digitada(itens[1]), "F");
    EXPECT_EQ(digitada(itens[2]), "T");
}

} // namespace
} // namespace pel::test
