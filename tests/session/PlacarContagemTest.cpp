// The answer-count board of the edition scored on the board alone, through the real windows: the
// sample book made that edition, with two sections of lesson 1 listed on the lesson menu. The
// board at an ordinary section's end counts answers in the row of each section's code; a closed
// section counts what is left as wrong; a lesson-menu section's board writes every such section
// into one row; a practice test shows the test panel instead.
#include "session/LivroDaSessao.h"

#include "base/Wait.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QFont>

namespace pel::test {
namespace placarcontagem {

constexpr int kPlacar = 12;

class PlacarContagemTest : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            livro.Execute(QStringLiteral("UPDATE Identificacao SET Projeto = 'Kandrilo'"));
            // "Fill in the gaps" and "Order and match" are listed on the lesson menu.
            livro.Execute(QStringLiteral("UPDATE Secoes SET MenuLicao = 1 WHERE CodLicao = 1 AND CodSecao IN (3, 5)"));
        });
    }


    // The figures of a row: total, right, the fifth column, wrong, available.
    static QStringList linha(const frmSSB* b, int r)
    {
        return {b->LblTotPontosSecao[r]->Caption(), b->LblPontosSecCorrect[r]->Caption(),
                b->LblPercSecCorrect[r]->Caption(), b->LblPontosSecWrong[r]->Caption(),
                b->LblPontosSecDisponiv[r]->Caption()};
    }
    static QStringList totais(const frmSSB* b)
    {
        return {b->TotalLicao[0]->Caption(), b->TotalLicao[1]->Caption(), b->TotalLicao[2]->Caption(),
                b->TotalLicao[3]->Caption()};
    }

    // Lesson 1, section 1 answered (three true-or-false items: two right, one wrong; the choice
    // left open) and ended: the board opens over the player.
    frmExercicios* terminaSecao1()
    {
        frmExercicios* p = abreSecao(1, "Exercises", 1);
        if (!p)
            return nullptr;
        for (TrueFalse* item : elementos(p->objetos.TrueFalse))
            digita(item, "T");
        p->AvancaPagina_Click();
        p->AvancaPagina_Click();
        EXPECT_TRUE(placarAberto());
        return p;
    }
};

TEST_F(PlacarContagemTest, TheLessonBoardCountsAnswersInTheRowOfEachSectionsCode)
{
    ASSERT_TRUE(terminaSecao1());
    frmSSB* b = placar();
    EXPECT_TRUE(b->Tabela->isVisible());
    EXPECT_FALSE(b->TabelaPT->isVisible());
    EXPECT_EQ(b->NomeLicaoSSB->Caption(), "Lesson 1");

    // Rows by code: sections 1 and 2; 3 and 5 are on the lesson menu, 4 and 6 are tests.
    EXPECT_EQ(b->NomeSecSSB[1]->Caption(), "Section 1");
    EXPECT_EQ(b->NomeSecSSB[2]->Caption(), "Section 2");
    for (int r : {3, 4, 5})
        EXPECT_FALSE(b->NomeSecSSB[r]->isVisible()) << r;
    // The fifth column counts right answers; it is no percentage.
    EXPECT_EQ(linha(b, 1), QStringList({"4", "2", "2", "1", "1"}));
    // Section 2 branches: the two answers of its road count, not the branch it does not take.
    EXPECT_EQ(linha(b, 2), QStringList({"2", "0", "0", "0", "2"}));
    EXPECT_EQ(totais(b), QStringList({"6", "2", "1", "3"}));
    // The current section's row stands out.
    EXPECT_TRUE(b->NomeSecSSB[1]->font().bold());
    EXPECT_EQ(b->NomeSecSSB[1]->ForeColor(), 0x00800000u);
    EXPECT_FALSE(b->NomeSecSSB[2]->font().bold());
    const ModSSB& ssb = moduloSSB(*app);
    EXPECT_EQ(ssb.resultado(1, 1), 2);
    EXPECT_EQ(ssb.resultado(3, 2), 2);

    // Open with screens still to do: back and first pending are on.
    EXPECT_TRUE(b->botaoHabilitado(2));
    EXPECT_TRUE(b->botaoHabilitado(4));
}

TEST_F(PlacarContagemTest, AClosedSectionCountsWhatIsLeftAsWrongAndOnlyGoesBack)
{
    frmExercicios* p = terminaSecao1();
    ASSERT_TRUE(p);
    placar()->ButtonSSB_Click(2);
    ASSERT_FALSE(placar());
    app->bd.dbAluno->Execute(QStringLiteral("UPDATE Secoes SET Fechado = 1 WHERE CodLicao = 1 AND CodSecao = 1"));
    ASSERT_EQ(linhasAluno("SELECT * FROM Secoes WHERE CodLicao = 1 AND CodSecao = 1 AND Fechado <> 0").size(), 1);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    EXPECT_EQ(linha(b, 1), QStringList({"4", "2", "2", "2", "0"}));
    EXPECT_EQ(totais(b), QStringList({"6", "2", "2", "2"}));
    EXPECT_TRUE(b->botaoHabilitado(2));
    for (int botao : {3, 4, 5, 6, 7})
        EXPECT_FALSE(b->botaoHabilitado(botao)) << botao;
    EXPECT_EQ(b->ImageButton[4]->figura(), ImagemBotaoSSB::Desabilitada);
}

// The board of a lesson-menu section: every such section writes row 1 in turn, so the row shows
// the last of them, and the lesson row sums them all.
TEST_F(PlacarContagemTest, ALessonMenuSectionsBoardWritesThemAllIntoOneRow)
{
    frmExercicios* p = terminaSecao1();
    ASSERT_TRUE(p);
    placar()->ButtonSSB_Click(2);
    ASSERT_FALSE(placar());
    ModSSB& ssb = moduloSSB(*app);
    ssb.MostraSSBSecao();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    // "Fill in the gaps" (two gaps) then "Order and match" (three to order, three to match).
    EXPECT_EQ(b->NomeSecSSB[1]->Caption(), "Order") << "the first word of the last section's name";
    EXPECT_EQ(linha(b, 1), QStringList({"6", "0", "0", "0", "6"}));
    EXPECT_EQ(totais(b), QStringList({"8", "0", "0", "8"}));
    EXPECT_FALSE(b->NomeSecSSB[2]->isVisible());
    EXPECT_TRUE(b->NomeSecSSB[1]->font().bold());
    EXPECT_EQ(b->NomeLicaoSSB->Caption(), app->bd.rsSecoes->text("NomeSecao"));
    EXPECT_EQ(b->NomeLicaoSSB->font().pointSize(), 10);
}

// Lesson 1's practice test on the lesson board: the test panel, not the table.
TEST_F(PlacarContagemTest, APracticeTestOnTheLessonBoardShowsTheTestPanel)
{
    ASSERT_TRUE(entra());
    clicaMenu(itemMenu(1, "Practice Test 1"));
    escolheGrupo(QStringLiteral("Practice Test"));
    ASSERT_TRUE(waitUntil([this] { return player() && player()->isVisible(); }, 20000))
        << colunaMenu(1).join(", ").toStdString();
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PL");
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    EXPECT_TRUE(b->TabelaPT->isVisible());
    EXPECT_FALSE(b->Tabela->isVisible());
    EXPECT_EQ(b->NomePTSSB->Caption(), "Practice Test 1");
}

} // namespace placarcontagem
} // namespace pel::test
