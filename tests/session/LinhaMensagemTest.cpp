// The guidance line at the bottom of the player through the real windows: on a fresh screen it
// tells how the screen's items are answered, not that its answers are only there to be looked at.
#include "session/SessaoQuestoes.h"

#include "core/ModMsg.h"
#include "base/Colors.h"
#include "items/MultiplaEscolha.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

#include <QTest>

namespace pel::test {
namespace {

class LinhaMensagemTest : public SessaoQuestoes {
protected:
    QString linha() const { return player()->fxlblMensagem->Caption(); }
    QString sistema(int numero) const { return TextoMensagem(*app, numero, CatalogoSistema); }
    int tela() const { return app->bd.intTelaAtual; }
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

// The score board's next-section command into a branching section the student has not started:
// its first screen asks for answers with the line of its items. (The gap section after it is
// reached from the menu only: the command passes over it.)
TEST_F(LinhaMensagemTest, TheFirstScreenOfANewSectionReachedFromTheBoardAsksForAnswers)
{
    struct Caso {
        int secao;    // of lesson 1, left from its board
        int tela;     // the next section's first screen
        int mensagem; // the line of its items
    };
    const Caso casos[] = {{1, 121, 128}};
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.secao);
        ASSERT_TRUE(p);
        ASSERT_EQ(app->bd.rsSecoes->intValue("CodSecao"), c.secao);
        for (int passo = 0; passo < 6 && !placar(); ++passo)
            p->AvancaPagina_Click();
        ASSERT_TRUE(placar()) << "the section's end";
        placar()->ButtonSSB_Click(7);
        ASSERT_EQ(tela(), c.tela);
        EXPECT_EQ(linha(), sistema(c.mensagem));
    }
}

// A choice screen: its options are clicked; a typed letter chooses none of them, and the line
// does not tell the student to type an option's letter.
TEST_F(LinhaMensagemTest, AChoiceScreenPromisesNoLetterForItsOptions)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 2); // "How are you?": three options
    ASSERT_TRUE(p);
    ASSERT_EQ(linha(), sistema(128));
    QTest::keyClick(p, Qt::Key_B);
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        EXPECT_NE(o->BackColor(), kAzul) << o->Texto().toStdString();
    EXPECT_TRUE(linha().contains(QStringLiteral("click an option"))) << linha().toStdString();
    EXPECT_FALSE(linha().contains(QStringLiteral("its letter"))) << linha().toStdString();
}

} // namespace
} // namespace pel::test
