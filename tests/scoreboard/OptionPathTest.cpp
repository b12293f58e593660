// The walk of a branching section's option paths over real lesson and student files: where the
// student still has something to answer, and the questions passed on the way.
#include "BoardFixture.h"

#include "scoreboard/ModCaminhos.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

class OptionPathTest : public BoardFixture {
protected:
    // Section 1 "IP": question 1 (options 1 right -> 3, 2 wrong -> 2), question 2 (one option -> 3),
    // question 3 (block 1 with exercises 1 and 2, one answer each; its right option -> 4), and
    // question 4 without options. Every answer is on screen 10 + its question.
    void branching()
    {
        section(1, "IP");
        lessonAnswer(1, "IP", 1, 1, 1, 1);
        option(1, 1, 1, 1, "yes", true, "3");
        option(1, 1, 1, 2, "no", false, "2");
        lessonAnswer(1, "IP", 2, 1, 1, 1);
        option(2, 1, 1, 1, "go", true, "3");
        lessonAnswer(1, "IP", 3, 1, 1, 1);
        option(3, 1, 1, 1, "a", true, "4");
        lessonAnswer(1, "IP", 3, 1, 2, 1);
        option(3, 1, 2, 1, "b", true, "4");
        lessonAnswer(1, "IP", 4, 1, 1, 1);
        for (int q = 1; q <= 4; ++q) {
            onScreen(1, "IP", q, 1, 1, 1, 10 + q);
            insert(*app->bd.dbLivro, "QuestoesPreenchemObjetos",
                   key(4) + QStringList{"CodTela", "NomeObjeto", "IndiceObjeto"}, {1, 1, "IP", q, 10 + q, "X", 1});
        }
        onScreen(1, "IP", 3, 1, 2, 1, 13);
        boardOn(1, "IP");
    }

    void option(int q, int b, int e, int o, const QString& text, bool right, const QString& path)
    {
        insert(*app->bd.dbLivro, "Opcoes", key(8) + QStringList{"ConteudoOpcao", "StatusOpcao", "Caminho"},
               {1, 1, "IP", q, b, e, 1, o, text, right, path});
    }

    // The student chose option o of an answer, right or wrong.
    void chose(int q, int b, int e, int o, bool right, const QString& path)
    {
        studentAnswer(1, "IP", q, b, e, 1, {.right = right, .points = right ? 1.0 : 0.0});
        insert(*app->bd.dbAluno, "Opcoes", key(8) + QStringList{"StatusOpcao", "Caminho"},
               {1, 1, "IP", q, b, e, 1, o, right, path});
    }

    struct Walk {
        bool pending;
        QList<int> stop;
        QList<qint16> passed;
    };
    Walk walk()
    {
        ModCaminhos caminhos(*app);
        QList<qint16> passed{0, 99};
        bool recalcula = true;
        const bool pending = caminhos.PercorreCaminhos(passed, recalcula);
        EXPECT_FALSE(recalcula);
        return {pending,
                {caminhos.intQuestaoCaminho, caminhos.intBlocoCaminho, caminhos.intExercicioCaminho,
                 caminhos.intRespostaCaminho},
                passed};
    }
};

} // namespace

TEST_F(OptionPathTest, FirstQuestionUnansweredStopsAtOnce)
{
    branching();
    const Walk w = walk();
    EXPECT_TRUE(w.pending);
    EXPECT_EQ(w.stop, (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(w.passed, (QList<qint16>{0, 1}));
}

TEST_F(OptionPathTest, FollowsTheChosenOptionsAndFindsTheHalfAnsweredBlock)
{
    branching();
    // A wrong choice leads through question 2; question 3's first exercise is answered only.
    chose(1, 1, 1, 2, false, "2");
    chose(2, 1, 1, 1, true, "3");
    chose(3, 1, 1, 1, true, "4");
    const Walk w = walk();
    EXPECT_TRUE(w.pending);
    EXPECT_EQ(w.stop, (QList<int>{3, 1, 2, 1}));
    EXPECT_EQ(w.passed, (QList<qint16>{0, 1, 2, 3}));

    // The score board's pending search turns the stop into its screen.
    modulo->LocalizaTelaPendente();
    EXPECT_EQ(modulo->intTelaPendente, 13);
    EXPECT_EQ(modulo->intQuestaoPendente, 3);
    EXPECT_EQ(jogador.questoesIP, (QList<qint16>{0}));
}

TEST_F(OptionPathTest, PathToAQuestionWithoutOptions)
{
    branching();
    chose(1, 1, 1, 1, true, "3");
    chose(3, 1, 1, 1, true, "4");
    studentAnswer(1, "IP", 3, 1, 2, 1, {.right = true, .points = 1});
    Walk w = walk();
    EXPECT_TRUE(w.pending);
    EXPECT_EQ(w.stop, (QList<int>{4, 1, 1, 1}));
    EXPECT_EQ(w.passed, (QList<qint16>{0, 1, 3}));

    // Once the student answered in it, nothing is pending.
    studentAnswer(1, "IP", 4, 1, 1, 1, {.right = true, .points = 1});
    EXPECT_FALSE(walk().pending);
}

TEST_F(OptionPathTest, AnOptionWithoutTextLeadsOnAndAnIncompleteSelectionFollowsARightOption)
{
    branching();
    app->bd.dbLivro->Execute("UPDATE Opcoes SET ConteudoOpcao = ' ' WHERE CodQuestao = 1 AND CodOpcao = 1");
    // Question 1 needs no answer: its first option's path leads to 3, which is still listed.
    Walk w = walk();
    EXPECT_TRUE(w.pending);
    EXPECT_EQ(w.stop, (QList<int>{3, 1, 1, 1}));
    EXPECT_EQ(w.passed, (QList<qint16>{0, 1, 3}));

    // A wrong answer whose chosen option is right (an incomplete selection) follows that option.
    studentAnswer(1, "IP", 3, 1, 1, 1, {.right = false});
    insert(*app->bd.dbAluno, "Opcoes", key(8) + QStringList{"StatusOpcao", "Caminho"}, {1, 1, "IP", 3, 1, 1, 1, 1, true, "4"});
    studentAnswer(1, "IP", 3, 1, 2, 1, {.right = true, .points = 1});
    w = walk();
    EXPECT_EQ(w.stop, (QList<int>{4, 1, 1, 1}));
}

TEST_F(OptionPathTest, OnlyErrorOptionsGiveNoPath)
{
    branching();
    app->bd.dbLivro->Execute("UPDATE Opcoes SET ConteudoOpcao = 'ERROR ERROR'");
    const Walk w = walk();
    EXPECT_FALSE(w.pending);
    EXPECT_EQ(w.passed, (QList<qint16>{0}));
}

TEST_F(OptionPathTest, APathRoundInACircleEnds)
{
    branching();
    chose(1, 1, 1, 1, true, "3");
    chose(3, 1, 1, 1, true, "1");
    studentAnswer(1, "IP", 3, 1, 2, 1, {.right = true, .points = 1});
    EXPECT_FALSE(walk().pending);
}

TEST_F(OptionPathTest, WrongAnswersOfTheMenusSection)
{
    branching();
    section(2, "PT");
    studentAnswer(2, "PT", 1, 1, 1, 1, {.right = false});
    studentAnswer(1, "IP", 1, 1, 1, 1, {.right = false, .freeQuestion = true});
    struct Case {
        int section;
        bool errors;
    };
    // A wrong answer in a free question does not count; a "PT" section is not looked at.
    for (const Case& c : {Case{1, false}, Case{2, false}}) {
        ListaRespostasErradas(*app, 1, qint16(c.section));
        EXPECT_EQ(app->mensagem.blnTemErros, c.errors) << c.section;
    }
    studentAnswer(1, "IP", 2, 1, 1, 1, {.right = false, .content = QVariant()}); // no content: not counted
    ListaRespostasErradas(*app, 1, 1);
    EXPECT_FALSE(app->mensagem.blnTemErros);
    studentAnswer(1, "IP", 3, 1, 1, 1, {.right = false});
    ListaRespostasErradas(*app, 1, 1);
    EXPECT_TRUE(app->mensagem.blnTemErros);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 1);
}
