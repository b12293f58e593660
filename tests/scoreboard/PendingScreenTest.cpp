// The first screen of the current section with an answer still to give.
#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

class PendingScreenTest : public ScoreFixture {
protected:
    // Section 2 "EX": question 1's three answers on screen 1, question 2's on screen 2.
    void sixAnswers()
    {
        section(2, "EX");
        for (int q = 1; q <= 2; ++q)
            for (int r = 1; r <= 3; ++r) {
                lessonAnswer(2, "EX", q, 1, 1, r);
                onScreen(2, "EX", q, 1, 1, r, q);
            }
    }

    void answerUpTo(int count, int s = 2, const QString& kind = "EX")
    {
        for (int i = 0; i < count; ++i)
            studentAnswer(s, kind, i / 3 + 1, 1, 1, i % 3 + 1);
    }

    void clearStudent() { app->bd.dbAluno->Execute("DELETE FROM Respostas"); }

    void expectPending(int screen, int question, const char* what)
    {
        ssb->intTelaPendente = 99;
        ssb->intQuestaoPendente = 99;
        ssb->LocalizaTelaPendente();
        EXPECT_EQ(ssb->intTelaPendente, screen) << what;
        // With no result the question is not the search's to set.
        if (screen != 0) {
            EXPECT_EQ(ssb->intQuestaoPendente, question) << what;
        }
    }

    // A matching block (correction "AC") with option 1 of each answer holding content.
    void matchingAnswer(int s, const QString& kind, int q, int b, int e, int r, const QString& content, bool right = true)
    {
        lessonAnswer(s, kind, q, b, e, r, {.blockKind = "AC"});
        insert(*app->bd.dbLivro, "Opcoes", key(8) + QStringList{"ConteudoOpcao", "StatusOpcao"},
               {1, s, kind, q, b, e, r, 1, content, right});
    }
};

} // namespace

TEST_F(PendingScreenTest, FirstAnswerNotGiven)
{
    sixAnswers();
    standOn(2, "EX");
    expectPending(1, 1, "nothing answered");
    answerUpTo(5);
    expectPending(2, 2, "answers 1 to 5");
    studentAnswer(2, "EX", 2, 1, 1, 3, {.content = QVariant()});
    expectPending(2, 2, "answer 6 stored empty");
    // The edition that counts every stored row takes the empty one as given.
    app->geral.strObra = "CH";
    expectPending(0, 0, "answer 6 stored empty, book CH");
    app->geral.strObra = "EN";
    clearStudent();
    answerUpTo(6);
    expectPending(0, 0, "everything answered");
    EXPECT_EQ(ssb->intQuestaoPendente, 99);
}

TEST_F(PendingScreenTest, AnotherBlockOfTheSameScreenIsFoundWhilePassing)
{
    // Sections 3 and 4: question 1 has an answered block 1 on screen 5 and a
    // block 2 that may stay empty (option 1 is one space), on screen 5 in
    // section 3 and on screen 7 in section 4; question 2 on screen 6 is missing.
    for (int s : {3, 4}) {
        section(s, "EX");
        lessonAnswer(s, "EX", 1, 1, 1, 1);
        onScreen(s, "EX", 1, 1, 1, 1, 5);
        matchingAnswer(s, "EX", 1, 2, 1, 1, " ");
        onScreen(s, "EX", 1, 2, 1, 1, s == 3 ? 5 : 7);
        onScreen(s, "EX", 1, 2, 1, 1, s == 3 ? 5 : 7, true);
        lessonAnswer(s, "EX", 2, 1, 1, 1);
        onScreen(s, "EX", 2, 1, 1, 1, 6);
        studentAnswer(s, "EX", 1, 1, 1, 1);
    }
    standOn(3, "EX");
    expectPending(5, 1, "block 2 on the screen of block 1");
    standOn(4, "EX");
    expectPending(6, 2, "past the answer that may stay empty");
    studentAnswer(4, "EX", 2, 1, 1, 1);
    expectPending(7, 1, "only the answer that may stay empty is left");
}

TEST_F(PendingScreenTest, MatchingAnswersThatMayStayEmpty)
{
    struct Case {
        const char* content;
        bool right;
        int screen; // the search stops on it, or goes on to block 3 on screen 4
    };
    const Case cases[] = {{" ", false, 4}, {"0", true, 4}, {"0", false, 3}, {"casa", true, 3}};
    int s = 1;
    for (const Case& c : cases) {
        // Block 1 answered on screen 2, the matching block 2 on screen 3, block 3 on screen 4.
        section(s, "EX");
        lessonAnswer(s, "EX", 1, 1, 1, 1);
        onScreen(s, "EX", 1, 1, 1, 1, 2);
        studentAnswer(s, "EX", 1, 1, 1, 1);
        matchingAnswer(s, "EX", 1, 2, 1, 1, c.content, c.right);
        onScreen(s, "EX", 1, 2, 1, 1, 3);
        lessonAnswer(s, "EX", 1, 3, 1, 1);
        onScreen(s, "EX", 1, 3, 1, 1, 4);
        standOn(s, "EX");
        expectPending(c.screen, 1, c.content);
        ++s;
    }
}

TEST_F(PendingScreenTest, TestSections)
{
    // Section 5 "PT": a matching block of 3 sources and 5 targets on screen 9.
    section(5, "PT");
    for (int r = 1; r <= 5; ++r) {
        lessonAnswer(5, "PT", 1, 1, 1, r, {.blockKind = "AC"});
        onScreen(5, "PT", 1, 1, 1, r, 9, false, "OrdenacaoDestino");
    }
    for (int e = 1; e <= 3; ++e)
        insert(*app->bd.dbLivro, "ExerciciosPreenchemObjetos", key(6) + QStringList{"CodTela", "NomeObjeto", "IndiceObjeto"},
               {1, 5, "PT", 1, 1, e, 9, "OrdenacaoOrigem", e});
    standOn(5, "PT");
    expectPending(9, 1, "nothing answered");
    answerUpTo(3, 5, "PT");
    // Two targets left empty: the first clears the result, the second sets it again.
    expectPending(9, 1, "two targets empty");
    studentAnswer(5, "PT", 1, 1, 1, 4);
    expectPending(0, 0, "one target empty");

    // Section 6 "PT": every answer row stored, one of them empty: complete.
    section(6, "PT");
    for (int r = 1; r <= 2; ++r) {
        lessonAnswer(6, "PT", 1, 1, 1, r);
        onScreen(6, "PT", 1, 1, 1, r, 2);
    }
    studentAnswer(6, "PT", 1, 1, 1, 1);
    studentAnswer(6, "PT", 1, 1, 1, 2, {.content = QVariant()});
    standOn(6, "PT");
    expectPending(0, 0, "every row stored");
}

TEST_F(PendingScreenTest, BranchingSectionsTakeThePointWhereThePathStopped)
{
    section(7, "IP");
    lessonAnswer(7, "IP", 3, 1, 1, 1);
    onScreen(7, "IP", 3, 1, 1, 1, 12, true);
    standOn(7, "IP");
    servicos.parada = QList<int>{3, 1, 1, 1};
    expectPending(12, 3, "path stopped at question 3");

    servicos.parada.reset();
    expectPending(0, 0, "path complete, no board");
    EXPECT_EQ(servicos.desabilitacoes, 0);
    app->geral.blnSSBAtivo = true;
    expectPending(0, 0, "path complete, board up");
    EXPECT_EQ(servicos.desabilitacoes, 1);
}

TEST_F(PendingScreenTest, TargetScreenOfTheFirstAnswerNotGiven)
{
    sixAnswers();
    standOn(2, "EX");
    struct Case {
        QList<int> given; // answer numbers 1 to 6
        int screen;
    };
    const Case cases[] = {{{}, 0}, {{1, 2, 4}, 1}, {{1, 2, 3, 5}, 2}, {{1, 2, 3, 4, 5}, 0}, {{1, 2, 3, 4, 5, 6}, 0}};
    for (const Case& c : cases) {
        clearStudent();
        for (int i : c.given)
            studentAnswer(2, "EX", (i - 1) / 3 + 1, 1, 1, (i - 1) % 3 + 1);
        ssb->intTelaAlvo = 99;
        ssb->AbreRecordsetsRespostas();
        EXPECT_EQ(ssb->intTelaAlvo, c.screen) << c.given.size();
    }
    // Branching sections leave it alone.
    section(7, "IP");
    standOn(7, "IP");
    ssb->intTelaAlvo = 99;
    ssb->AbreRecordsetsRespostas();
    EXPECT_EQ(ssb->intTelaAlvo, 99);
}
