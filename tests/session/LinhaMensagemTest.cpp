// The guidance line at the bottom of the player through the real windows: on a fresh screen it
// tells how the screen's items are answered, not that its answers are only there to be looked at.
#include "session/SessaoQuestoes.h"

#include "core/ModMsg.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

namespace pel::test {
namespace {

class LinhaMensagemTest : public SessaoQuestoes {
protected:
    QString linha() const { return player()->fxlblMensagem->Caption(); }
    QString sistema(int numero) const { return TextoMensagem(*app, numero, CatalogoSistema); }
};

// Ordering (typed numbers) and matching (a click on the item, then on its place): the line says
// so, and does not send the student to drag what cannot be dragged.
TEST_F(LinhaMensagemTest, OrderingAndMatchingScreensSayHowTheyAreAnswered)
{
    frmExercicios* p = abreSecao(1, "Exercises", 5);
    ASSERT_TRUE(p);
    for (int questao : {1, 2}) {
        SCOPED_TRACE(questao);
        p = vaiParaQuestao(p, questao);
        ASSERT_TRUE(p);
        EXPECT_EQ(linha(), sistema(129));
        EXPECT_FALSE(linha().contains(QStringLiteral("drag"), Qt::CaseInsensitive)) << linha().toStdString();
        EXPECT_TRUE(linha().contains(QStringLiteral("click"))) << linha().toStdString();
    }
}

} // namespace
} // namespace pel::test
