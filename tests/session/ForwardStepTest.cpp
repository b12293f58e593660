// The forward step through the real windows: a student opens a section from the menu, answers,
// goes on screen by screen to the section's end, where the score board takes over, and from the
// board's next-section command into the next section of the lesson, which never leads into
// another lesson.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "correction/Correcao.h"
#include "items/ObjetoTexto.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel::test {
namespace {

class ForwardStepTest : public StudentSession {
protected:
    bool botao(int i) const { return player()->toolbarButtonEnabled(i); }
    int tela() const { return app->bd.intTelaAtual; }
    QString enunciado() const
    {
        const auto textos = elementos(player()->objetos.EnunciadoQuestao);
        return textos.isEmpty() ? QString() : textos.first()->Text();
    }
    // Answers each true-or-false item of the screen and corrects it as the check does.
    void respondeTela(const QString& resposta)
    {
        for (TrueFalse* item : elementos(player()->objetos.TrueFalse))
            digita(item, resposta);
        for (int i = 0; i < 6; ++i)
            player()->clsCorrecao->CorrigeRespostas();
    }
    static QString semQuebras(QString legenda) { return legenda.replace(QChar(13), QChar(' ')).simplified(); }
    // The captions of a column's chosen items (bold, on the chosen colour).
    QStringList realcados(int coluna) const
    {
        QStringList itens;
        for (int i = 1; i <= ModMenu::kSlotsColuna01; ++i)
            if (const FxLabel* item = menu()->itemColuna(coluna, i);
                item && item->FontBold() && item->BackColor() == frmMenu::kCorRealce)
                itens << semQuebras(item->Caption());
        return itens;
    }
    // Fechado of the student's row of a section of lesson 1; null without a row.
    QVariant fechado(int secao) const
    {
        const auto linhas = linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = 1 AND CodSecao = ?", {secao});
        return linhas.isEmpty() ? QVariant() : QVariant(linhas[0]["Fechado"].toBool());
    }
};

// Lesson 1, section 1: two questions on two screens, then the usual end of a section.
TEST_F(ForwardStepTest, TheFirstOrdinarySectionToTheScoreBoardAndOnIntoTheNextSection)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 111);
    respondeTela("T");
    EXPECT_FALSE(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1").isEmpty());

    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 112);
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 2);
    EXPECT_TRUE(enunciado().contains("Choose the right answer.")) << enunciado().toStdString();
    EXPECT_TRUE(elementos(p->objetos.TrueFalse).isEmpty()) << "the first screen's items went";
    EXPECT_EQ(elementos(p->objetos.MultiplaEscolha).size(), 3);
    EXPECT_FALSE(botao(3)) << "nothing to check on a new screen";
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(0xFA, 0xF5, 0xE6)) << "the screen's own colour";

    // The end of the section: the score board stands over the screen, which stays.
    p->AvancaPagina_Click();
    EXPECT_EQ(tela(), 112);
    ASSERT_TRUE(placarAberto());
    EXPECT_TRUE(p->GoToSSB);
    EXPECT_FALSE(p->AvancaSSB) << "the usual end leaves the section only from the board";
    for (int b : {12, 13, 15, 16})
        EXPECT_TRUE(botao(b)) << b;
    EXPECT_FALSE(p->blnNavegando());
    // While the board is up the step does nothing.
    p->AvancaPagina_Click();
    EXPECT_EQ(tela(), 112);
    EXPECT_FALSE(p->blnNavegando());

    // The board's next-section button: section 2 of the same lesson, its first screen.
    placar()->ButtonSSB_Click(7);
    EXPECT_FALSE(placar());
    EXPECT_FALSE(app->geral.blnSSBAtivo);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 2);
    EXPECT_EQ(app->menu.CodSecaoAtual, 2);
    EXPECT_EQ(tela(), 121);
    EXPECT_FALSE(p->passos.MudouSecao());
    EXPECT_EQ(p->telas.intPrimeiraTela(), 121);
    EXPECT_FALSE(botao(1)) << "the new section's first screen";
    EXPECT_FALSE(moduloSSB(*app).blnProximaSecaoSSB);
    EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());
}

// The board's next-section command leaves the section from wherever the student opened the
// board: from its first screen of two, the next section opens, not the section's next screen,
// and the section's student row stays open with a screen left to do. From the branching
// section the gap section that follows it is passed over: the test after it opens.
TEST_F(ForwardStepTest, TheBoardsNextSectionLeavesTheSectionAndPassesOverTheGapSectionAfterIt)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 111);
    respondeTela("T");
    botaoBarra(12);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(7);
    EXPECT_FALSE(placar());
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 2);
    EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "IP");
    EXPECT_EQ(tela(), 121);
    EXPECT_EQ(p->telas.intPrimeiraTela(), 121);
    EXPECT_EQ(fechado(1), QVariant(false));

    // The branching section's board: its next section is the test, not the gap section.
    botaoBarra(12);
    ASSERT_TRUE(placarAberto());
    EXPECT_TRUE(placar()->botaoHabilitado(7));
    respondeCaixa(2); // the test's time limit: not now
    placar()->ButtonSSB_Click(7);
    EXPECT_FALSE(placar());
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 4);
    EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
    EXPECT_EQ(app->menu.CodSecaoAtual, 4);
    EXPECT_EQ(tela(), 141);
    EXPECT_EQ(p->telas.intPrimeiraTela(), 141);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0})) << "the path stays with its section";
    EXPECT_FALSE(p->telas.blnModoVisualizacao()) << "the test takes answers";
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_FALSE(moduloSSB(*app).blnProximaSecaoSSB);
}

// After the board's next-section command the menu follows the section entered: the student who
// goes back to the menu finds it as the chosen item, alone, and the menu names the section by
// that item's caption. The lesson's sections are chosen in column 3 (the timed test too, which
// this book lists among them); the preliminary test in column 1, by its name, the columns of the
// lesson emptied and folded. The next section starts without a percentage shown.
TEST_F(ForwardStepTest, AfterTheBoardsNextSectionTheMenuShowsTheSectionEntered)
{
    struct Caso {
        int secao, coluna;
        const char* legenda;
    };
    const Caso casos[] = {{2, 3, "Section 2"}, {4, 3, "Section 4"}, {5, 3, "Section 5"}, {6, 1, "Practice Test 1"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.legenda);
        if (&caso != casos)
            novaSessao();
        frmExercicios* p = abreSecao(1, "Exercises", 1);
        ASSERT_TRUE(p);
        respondeTela("T");
        // Section by section from the first, over the gap section, to the case's section.
        while (app->bd.rsSecoes->intValue("CodSecao") < caso.secao) {
            botaoBarra(12);
            ASSERT_TRUE(placarAberto());
            const int seguinte = app->bd.rsSecoes->intValue("CodSecao") == 2 ? 4 : app->bd.rsSecoes->intValue("CodSecao") + 1;
            if (seguinte == 4 || seguinte == 6)
                respondeCaixa(2); // the test's time limit: not now
            placar()->ButtonSSB_Click(7);
            ASSERT_EQ(app->bd.rsSecoes->intValue("CodSecao"), seguinte)
                << caixasMostradas().join(" | ").toStdString();
        }
        EXPECT_FALSE(p->fxlblPerc->isVisible());
        EXPECT_FALSE(p->fxlblTotPerc->isVisible());
        EXPECT_TRUE(p->fxlblPtsSecao->isVisible());
        EXPECT_EQ(realcados(caso.coluna).join("|").toStdString(), caso.legenda);
        EXPECT_EQ(semQuebras(app->menu.NomeSecaoAtual).toStdString(), caso.legenda);

        botaoBarra(13);
        ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
        ASSERT_TRUE(menu()->isVisible());
        EXPECT_EQ(realcados(caso.coluna).join("|").toStdString(), caso.legenda);
        EXPECT_EQ(realcados(1).join("|").toStdString(), caso.coluna == 1 ? caso.legenda : "Lesson 1");
        if (caso.coluna == 1)
            EXPECT_EQ(realcados(3).join("|").toStdString(), "");
        EXPECT_EQ(semQuebras(app->menu.NomeSecaoAtual).toStdString(), caso.legenda);
    }
}

// Lesson 3's last section: each question's items over two screens, between them a question that
// only shows its statement; past the last screen the lesson ends and the step stops there.
TEST_F(ForwardStepTest, QuestionsOverSeveralScreensAnInformationScreenAndTheLessonsEnd)
{
    frmExercicios* p = abreSecao(3, "Exercises", 6);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 361);
    EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), 2);
    respondeTela("T");

    struct Passo {
        int tela, questao, itens;
        const char* enunciado;
    };
    const Passo passos[] = {{1361, 1, 1, "Read and mark T or F."},
                            {362, 2, 0, "Read this first"},
                            {363, 3, 1, "Mark T or F."},
                            {1363, 3, 1, "Mark T or F."}};
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.tela);
        p->AvancaPagina_Click();
        ASSERT_EQ(tela(), passo.tela);
        EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), passo.questao);
        EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), passo.itens);
        // The question's statement stays on its later screens.
        EXPECT_TRUE(enunciado().contains(passo.enunciado)) << enunciado().toStdString();
        EXPECT_FALSE(placar());
        respondeTela("F");
    }
    EXPECT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 6").size(), 5);

    // Past the last exercise of the lesson (lesson 4's first question follows: the usual end, S4):
    // the board, and the section stays current.
    p->AvancaPagina_Click();
    EXPECT_EQ(tela(), 1363);
    ASSERT_TRUE(placarAberto());
    EXPECT_FALSE(p->AvancaSSB);

    // Going on from the board at the lesson's last section stops with the screen kept.
    p->ProximaSecaoSSB();
    EXPECT_EQ(tela(), 1363);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 6);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodLicao"), 3);
    for (int b : {2, 3, 4})
        EXPECT_FALSE(botao(b)) << b;
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 3);
}

} // namespace
} // namespace pel::test
