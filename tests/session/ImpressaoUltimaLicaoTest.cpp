// The player's print command in the course's last lesson, through the real windows: the print
// window comes up on the section, and the program goes on.
#include "ImpressaoSessaoFixture.h"

namespace pel::test {
namespace {

class ImpressaoUltimaLicaoTest : public ImpressaoSessaoTest {};

// Lesson 4's word-bank screen, screens still to do: print all the same, the welcome closed. The
// print window stands on the section with no error on the way, and the player is gone. The
// lesson's icon, refreshed on the way, had left the section cursor past the table's end, and the
// section's icon read it there.
TEST_F(ImpressaoUltimaLicaoTest, PrintingFromTheWordBankScreenOpensThePrintWindow)
{
    frmExercicios* p = abreSecao(4, "Exercises", 2);
    ASSERT_TRUE(p);
    ConteudoResposta* tia = p->objetos.ConteudoResposta[1];
    digita(tia, "aunt");
    QTest::keyClick(tia->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return tia->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, kEspera));
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, 422);
    preparaImpressora();
    ASSERT_TRUE(p->toolbarButtonEnabled(14));
    respondeCaixa(1); // screens still to do: print all the same
    botaoBarra(14);
    frmImpressao* janela = janelaAberta();
    ASSERT_TRUE(janela) << caixasMostradas().join(" | ").toStdString();
    const QString erro = TextoMensagem(*app, 63, CatalogoSistema);
    EXPECT_FALSE(caixasMostradas().contains(erro)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(player());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(textoAtual(janela->lstLicoes), "Lesson 4");
}

} // namespace
} // namespace pel::test
