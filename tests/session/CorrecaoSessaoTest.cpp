// A student's check of an answer through the real windows: the section opened from the menu,
// the option clicked in the player, and the player's correction object run as the check button
// runs it; the marks, the score labels, the encouragement box and the student's database follow.
#include "common/StudentSession.h"

#include "base/Wait.h"

#include "correction/Correcao.h"
#include "items/MarkGlyph.h"
#include "items/MultiplaEscolha.h"
#include "player/frmExercicios.h"

namespace pel::test {
namespace {

using CorrecaoSessaoTest = StudentSession;

TEST_F(CorrecaoSessaoTest, AChoiceCheckedInABranchingSectionIsMarkedScoredAndRecorded)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(2); // "Which way?": a choice of two places, both right
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_EQ(app->menu.TipoSecaoAtual, "IP");
    // The opening counted the section: nothing right yet of the two answers of fifteen points on
    // its road (the branch not taken does not count).
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), "0.00 / 30.00");
    const qsizetype caixas = caixasMostradas().size();

    MultiplaEscolha* parque = p->objetos.MultiplaEscolha[1];
    ASSERT_EQ(parque->Texto(), "The park");
    clicaOpcao(parque);
    p->clsCorrecao->CorrigeRespostas();

    EXPECT_EQ(parque->markLabel()->caption(), "A");
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), "15.00 / 30.00");
    EXPECT_EQ(p->fxlblTotPerc->Caption(), "100%");
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, 2); // the park's path
    // The question answered fully right at once: its encouragement in a box of its own.
    EXPECT_TRUE(waitUntil([&] { return caixasMostradas().size() > caixas; }, 3000));
    ASSERT_GT(caixasMostradas().size(), caixas);
    EXPECT_TRUE(caixasMostradas().last().contains("Well done!")) << caixasMostradas().last().toStdString();

    const QList<QVariantMap> resposta =
        linhasAluno("SELECT CertoErrado, PontosResposta, ConteudoResposta1 FROM Respostas WHERE CodLicao = 1 AND "
                    "CodSecao = 2 AND CodQuestao = 1");
    ASSERT_EQ(resposta.size(), 1);
    EXPECT_NE(resposta[0]["CertoErrado"].toInt(), 0);
    EXPECT_FLOAT_EQ(resposta[0]["PontosResposta"].toFloat(), 15.0f);
    EXPECT_EQ(resposta[0]["ConteudoResposta1"].toString(), "The park");
}

} // namespace
} // namespace pel::test
