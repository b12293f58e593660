// The click-item events through the real windows: a letter typed into a true-or-false box
// reaches the correction and the student's database as the section's kind says, and a double
// click on a corrected answer takes it back after the student confirms.
#include "common/StudentSession.h"

#include "base/Wait.h"

#include "items/MarkGlyph.h"
#include "items/MultiplaEscolha.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QLineEdit>

namespace pel::test {
namespace {

class ClickItemSessionTest : public StudentSession {
protected:
    // Lesson 1's exercise section of that number open in the player; a box on the way (a timed
    // test's clock) answered with that button.
    frmExercicios* abreSecao(int secao, int botaoCaixa = 0)
    {
        if (!entra())
            return nullptr;
        escolheLicao(1);
        escolheGrupo("Exercises");
        if (botaoCaixa)
            respondeCaixa(botaoCaixa);
        frmExercicios* p = escolheSecao(secao);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        return p;
    }
};

const char kRespostaTF[] = "SELECT CertoErrado, ConteudoResposta1 FROM Respostas WHERE CodLicao = 1 AND "
                           "CodSecao = ? AND CodQuestao = 1 AND CodExercicio = ?";

TEST_F(ClickItemSessionTest, ALetterInAnOrdinarySectionIsCorrectedAtOnceAndRecorded)
{
    frmExercicios* p = abreSecao(1);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "OT");
    TrueFalse* anna = p->objetos.TrueFalse[1]; // "Anna is a student.": T
    ASSERT_TRUE(anna);

    digita(anna, "t");
    EXPECT_TRUE(anna->Corrigido());
    EXPECT_EQ(anna->markLabel()->caption(), "A");
    const QList<QVariantMap> linhas = linhasAluno(kRespostaTF, {1, 1});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    // The other items are not touched.
    EXPECT_FALSE(p->objetos.TrueFalse[2]->Corrigido());
    EXPECT_TRUE(linhasAluno(kRespostaTF, {1, 2}).isEmpty());
}

// How a test's letter is recorded without a mark is the recorder's (GravaRespostaSemCorrecao);
// here: the letter the student typed reaches the student's database at once.
TEST_F(ClickItemSessionTest, ALetterInATimedTestReachesTheStudentsDatabase)
{
    frmExercicios* p = abreSecao(4, 2); // no clock for this test
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    TrueFalse* item = p->objetos.TrueFalse[1]; // "Hello means goodbye.": F
    ASSERT_TRUE(item);

    digita(item, "t");
    const QList<QVariantMap> linhas = linhasAluno(kRespostaTF, {4, 1});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "T");
    EXPECT_FALSE(item->Corrigido()) << "a test shows no mark before it is checked";
}

TEST_F(ClickItemSessionTest, ADoubleClickOnACorrectedAnswerAsksAndOnYesClearsIt)
{
    frmExercicios* p = abreSecao(1);
    ASSERT_TRUE(p);
    TrueFalse* tom = p->objetos.TrueFalse[2]; // "Tom is a teacher.": F
    digita(tom, "t");
    ASSERT_TRUE(tom->Corrigido());
    ASSERT_EQ(linhasAluno(kRespostaTF, {1, 2}).size(), 1);

    // No: the answer, its mark and its row stay.
    const QString mostrada = tom->answerBox()->text();
    qsizetype caixas = caixasMostradas().size();
    respondeCaixa(2);
    clicaDuplo(tom->answerBox());
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_TRUE(caixasMostradas().last().contains("Do you want to redo this answer?"))
        << caixasMostradas().last().toStdString();
    EXPECT_TRUE(tom->Corrigido());
    EXPECT_EQ(tom->answerBox()->text(), mostrada);
    EXPECT_EQ(linhasAluno(kRespostaTF, {1, 2}).size(), 1);

    // Yes: cleared on the screen and in the database, ready to be answered again.
    caixas = caixasMostradas().size();
    respondeCaixa(1);
    clicaDuplo(tom->answerBox());
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_FALSE(tom->Corrigido());
    EXPECT_TRUE(tom->answerBox()->text().isEmpty());
    EXPECT_TRUE(linhasAluno(kRespostaTF, {1, 2}).isEmpty());
    digita(tom, "f");
    EXPECT_TRUE(tom->Corrigido());
    const QList<QVariantMap> linhas = linhasAluno(kRespostaTF, {1, 2});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);

    // An item not corrected yet asks nothing.
    caixas = caixasMostradas().size();
    clicaDuplo(p->objetos.TrueFalse[3]->answerBox());
    EXPECT_EQ(caixasMostradas().size(), caixas);
}

// In a branching section the way back opens once the letter of the screen's last open item is
// corrected, as the student types it: the toolbar's back button and its key both lead back.
TEST_F(ClickItemSessionTest, ALetterCorrectedInABranchingSectionOpensTheWayBack)
{
    frmExercicios* p = abreSecao(2); // "Which way?": the library's question on screen 3
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "IP");
    MultiplaEscolha* biblioteca = p->objetos.MultiplaEscolha[2];
    ASSERT_EQ(biblioteca->Texto(), "The library");
    clicaOpcao(biblioteca);
    ASSERT_TRUE(waitUntil([&] { return biblioteca->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return app->bd.rsQuestoes->intValue("CodQuestao") == 3 && !p->blnNavegando(); }, 5000));
    const int tela = app->bd.intTelaAtual;
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_FALSE(p->toolbarButtonEnabled(1)) << "the letter is still to give";

    digita(itens[0], "t");
    ASSERT_TRUE(itens[0]->Corrigido());
    EXPECT_TRUE(p->toolbarButtonEnabled(1)) << "nothing on the screen is pending";
    tecla(120); // F9
    EXPECT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela && !p->blnNavegando(); }, 5000));
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 1);
}

} // namespace
} // namespace pel::test
