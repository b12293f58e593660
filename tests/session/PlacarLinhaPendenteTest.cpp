// A row of the score board clicked and, before the board takes it as chosen (half a second later),
// one of its buttons: the choice is dropped. Taken later, it rebuilt the player on the row's
// section and hid it, under whatever the button had opened or asked.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmMensagem.h"
#include "items/MultiplaEscolha.h"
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

// Lesson 3's branching section to its board; section 1's row clicked, then at once a button whose
// question the student reads for a moment (longer than the board waits before taking a row) and
// accepts: next section, whose timed test offers its clock once the board is gone; redo, which
// asks before the board goes. The player stands on the screen the button leads to.
TEST_F(PlacarLinhaPendenteTest, ARowClickedJustBeforeABoardButtonIsNotTakenBehindIt)
{
    for (const int botao : {7, 3}) {
        SCOPED_TRACE(botao == 7 ? "next section" : "redo");
        novaSessao();
        frmExercicios* p = abreSecao(3, "Exercises", 2);
        ASSERT_TRUE(p);
        if (botao == 3) {
            // Something answered, so that there is a section to redo.
            ASSERT_FALSE(elementos(p->objetos.MultiplaEscolha).isEmpty());
            clicaOpcao(elementos(p->objetos.MultiplaEscolha).first());
            ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 3000));
        }
        for (int passo = 0; passo < 4 && !placar(); ++passo)
            botaoBarra(4);
        ASSERT_TRUE(placar() && app->geral.blnSSBAtivo);
        const QPointer<frmSSB> b(placar());
        const int linha = linhaDaSecao(b, 1);
        ASSERT_NE(linha, 0);

        respostas_->actions << [](frmMensagem& caixa) {
            QTimer::singleShot(800, &caixa, [&caixa] { QTest::mouseClick(caixa.buttons()[0], Qt::LeftButton); });
        };
        // Both clicks from the running event loop, as the student's come: a board taken down by
        // the second is deleted only once that loop is back, after the box.
        bool clicado = false;
        QTimer::singleShot(0, [&] {
            clica(b->NomeSecSSB[linha]);
            EXPECT_TRUE(b->tmrResume.enabled()) << "the row is about to be taken";
            clica(b->ImageButton[botao]);
            clicado = true;
        });
        // Next section takes the board down; redo hides it behind the section started again.
        ASSERT_TRUE(waitUntil([&] { return clicado && (!b || !b->isVisible()); }, 10000))
            << "the board is gone; boxes: " << caixasMostradas().join(" | ").toStdString();

        ASSERT_EQ(player(), p);
        EXPECT_TRUE(p->isVisible()) << "the player shows the screen the button leads to";
        EXPECT_EQ(p->telas.intSecaoAtual(), botao == 7 ? 4 : 2);
        EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), botao == 7 ? "PT" : "IP");
        EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());
        EXPECT_FALSE(app->geral.blnSSBAtivo);
    }
}

} // namespace
} // namespace pel::test
