// A row of the score board clicked and, before the board takes it as chosen (half a second later),
// one of its buttons that takes the board down: the choice goes with the board. Taken later, it
// rebuilt the player on the row's section and hid it, under whatever the button had opened.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmMensagem.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

class PlacarLinhaPendenteTest : public StudentSession {
protected:
    // The row of the board that names the section, or 0.
    static int linhaDaSecao(const frmSSB* b, int secao)
    {
        for (int r = 1; r <= frmSSB::kLinhas; ++r)
            if (b->NomeSecSSB[r]->isVisible() && b->NomeSecSSB[r]->property("Tag").toString() == QString::number(secao))
                return r;
        return 0;
    }
};

// Lesson 3's branching section to its board; section 1's row clicked, then at once the next
// section, which offers the timed test's clock. The student reads the offer for a moment (longer
// than the board waits before taking a row) and accepts: the test stands on the screen.
TEST_F(PlacarLinhaPendenteTest, ARowClickedJustBeforeNextSectionIsDroppedWithTheBoard)
{
    frmExercicios* p = abreSecao(3, "Exercises", 2);
    ASSERT_TRUE(p);
    for (int passo = 0; passo < 4 && !placar(); ++passo)
        botaoBarra(4);
    ASSERT_TRUE(placar() && app->geral.blnSSBAtivo);
    const QPointer<frmSSB> b(placar());
    const int linha = linhaDaSecao(b, 1);
    ASSERT_NE(linha, 0);

    respostas_->actions << [](frmMensagem& caixa) {
        QTimer::singleShot(800, &caixa, [&caixa] { QTest::mouseClick(caixa.buttons()[0], Qt::LeftButton); });
    };
    // Both clicks from the running event loop, as the student's come: the board taken down by the
    // second is deleted only once that loop is back, after the box.
    bool clicado = false;
    QTimer::singleShot(0, [&] {
        clica(b->NomeSecSSB[linha]);
        EXPECT_TRUE(b->tmrResume.enabled()) << "the row is about to be taken";
        clica(b->ImageButton[7]);
        clicado = true;
    });
    ASSERT_TRUE(waitUntil([&] { return clicado && !b; }, 10000)) << "the board is gone";

    ASSERT_EQ(player(), p);
    EXPECT_TRUE(p->isVisible()) << "the player shows the section entered";
    EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
    EXPECT_EQ(p->m.intSecaoAtual, 4);
    EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());
    EXPECT_FALSE(app->geral.blnSSBAtivo);
    EXPECT_TRUE(caixasMostradas().last().contains("time limit")) << caixasMostradas().last().toStdString();
}

} // namespace
} // namespace pel::test
