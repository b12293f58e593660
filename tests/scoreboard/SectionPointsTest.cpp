// The points of a section counted from real lesson and student files, and the
// text rules with which the score board writes every figure.
#include "ScoreFixture.h"

#include "base/Error.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

const QLocale kComma(QLocale::Portuguese, QLocale::Brazil);
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST(ScoreText, FiguresAndPercentages)
{
    struct Number {
        double value;
        const char* text;
    };
    // Decimals are dropped when both are zero after rounding, so 11.999 becomes 12,00 and then 12.
    // A negative figure keeps them.
    for (const Number& n : {Number{12, "12"}, Number{12.5, "12,50"}, Number{11.999, "12"}, Number{-2, "-2,00"},
                            Number{0, "0"}, Number{0.5, "0,50"}})
        EXPECT_EQ(TextoNumeroSSB(n.value, kComma), n.text) << n.value;

    struct Percent {
        double total, right;
        const QLocale* locale;
        const char* text;
    };
    // A total of 0 gives 0% instead of a division by zero. The zero decimals go only after a
    // comma, so the same 3 of 4 reads 75% in one locale and 75.00% in the other.
    for (const Percent& p : {Percent{4, 3, &kComma, "75%"}, Percent{3, 1, &kComma, "33,33%"},
                             Percent{5, 0, &kComma, "0%"}, Percent{0, 0, &kComma, "0%"},
                             Percent{4, 3, &kPoint, "75.00%"}, Percent{4, 4, &kComma, "100%"}})
        EXPECT_EQ(TextoPercentualSSB(p.total, p.right, *p.locale), p.text) << p.right << "/" << p.total;

    // Both decimals must be zero to be removed: 12,05 stays whole, and so does the negative
    // figure.
    EXPECT_EQ(TiraZerosDecimais("12,00"), "12");
    EXPECT_EQ(TiraZerosDecimais("12,50"), "12,50");
    EXPECT_EQ(TiraZerosDecimais("12,05"), "12,05");
    EXPECT_EQ(TiraZerosDecimais("-2,00"), "-2,00");
    EXPECT_EQ(FormataPercentual("75,00%"), "75%");
    EXPECT_EQ(FormataPercentual("75,50%"), "75,50%");
    EXPECT_EQ(FormataPercentual("75.00%"), "75.00%");
    EXPECT_FALSE(TemNaoNumerico(""));
    EXPECT_FALSE(TemNaoNumerico("120"));
    // Only digits pass as numeric; a decimal comma or a sign is enough to fail the text.
    EXPECT_TRUE(TemNaoNumerico("1,5"));
    EXPECT_TRUE(TemNaoNumerico("-1"));
    // Digits go wherever they stand, and so do the spaces left at the ends.
    EXPECT_EQ(TiraDigitos("2B Review 12"), "B Review");
    EXPECT_EQ(TiraDigitos("Practice Test 3"), "Practice Test");
}

namespace {

class SectionPointsTest : public ScoreFixture {
protected:
    // Section 1 "EX": five counted answers, worth 4, 4, 2, 3 and 1, and two
    // that never count (an example and a free question).
    void exercises()
    {
        section(1, "EX");
        for (int r = 1; r <= 5; ++r)
            lessonAnswer(1, "EX", 1, 1, 1, r, {.max = QList<double>{4, 4, 2, 3, 1}[r - 1]});
        // The example has an exercise of its own and the free answer a question of its own,
        // because a flag on the shared rows would exclude the five counted answers too. The
        // counted total is 4 + 4 + 2 + 3 + 1 = 14; if these two leaked in, it would be 30.
        lessonAnswer(1, "EX", 1, 1, 2, 1, {.max = 7, .example = true});
        lessonAnswer(1, "EX", 2, 1, 1, 1, {.max = 9, .freeQuestion = true});
    }

    // Reads one section's column of the result table: row 0 is the total, 1 right, 2 wrong, 3
    // available. Row 4 must repeat the total, which is checked on every read.
    FigurasSecao stored(int s) const
    {
        EXPECT_EQ(ssb->resultado(4, s), ssb->resultado(0, s));
        return {ssb->resultado(0, s), ssb->resultado(1, s), ssb->resultado(2, s), ssb->resultado(3, s)};
    }
};

void expectFigures(const FigurasSecao& f, double total, double right, double wrong, double available)
{
    EXPECT_NEAR(f.total, total, 1e-6);
    EXPECT_NEAR(f.corretos, right, 1e-6);
    EXPECT_NEAR(f.errados, wrong, 1e-6);
    EXPECT_NEAR(f.disponiveis, available, 1e-6);
}

} // namespace

TEST_F(SectionPointsTest, PointsAndCountModes)
{
    exercises();
    standOn(1, "EX");
    studentAnswer(1, "EX", 1, 1, 1, 1, {.right = true, .points = 4});
    studentAnswer(1, "EX", 1, 1, 1, 2, {.right = true, .points = 3}); // partly right: 1 point lost
    studentAnswer(1, "EX", 1, 1, 1, 3, {.right = false, .points = 0});
    studentAnswer(1, "EX", 1, 1, 1, 4, {.right = false, .points = 1}); // not right, with a point
    studentAnswer(1, "EX", 1, 1, 2, 1, {.right = true, .points = 7, .example = true});
    studentAnswer(1, "EX", 2, 1, 1, 1, {.right = true, .points = 9, .freeQuestion = true});

    // The answers are opened before each calculation, which works on the section just opened. Of
    // the 14 points, 8 are right and 5 wrong, so 1 is left: the fifth answer, which has no student
    // row.
    ssb->blnModoPontos = true;
    ssb->AbreRespostasSecao(1, "EX");
    ssb->CalculaPontosSecao(1);
    // 4 + 3 + 1 right; wrong: the 2 of the missed answer, 1 + 2 lost by the partial ones.
    expectFigures(stored(1), 14, 8, 5, 1);

    // Now each answer weighs one, whatever its worth. Answers 1 and 2 are marked right and answer
    // 3 is wrong, so 5 - 2 - 1 leaves 2 available: the fourth, and the fifth that was never given.
    ssb->blnModoPontos = false;
    ssb->AbreRespostasSecao(1, "EX");
    ssb->CalculaPontosSecao(1);
    // The answer with a point but not right counts neither way: it stays available.
    expectFigures(stored(1), 5, 2, 1, 2);
}

TEST_F(SectionPointsTest, SectionsWithoutAnswersOrWithoutCountedAnswers)
{
    exercises();
    section(2, "EX");
    lessonAnswer(2, "EX", 1, 1, 1, 1, {.max = 3, .example = true});
    lessonAnswer(2, "EX", 1, 1, 2, 1, {.max = 3, .freeExercise = true});
    studentAnswer(2, "EX", 1, 1, 1, 1, {.right = true, .points = 3, .example = true});
    standOn(1, "EX");

    // No student row exists for section 1, so its whole worth stays available.
    ssb->AbreRespostasSecao(1, "EX");
    ssb->CalculaPontosSecao(1);
    expectFigures(stored(1), 14, 0, 0, 14);

    // One answer is an example and the other lies in a free exercise, so nothing counts, not even
    // the 3 points the student has. The player still stands on section 1 meanwhile.
    ssb->AbreRespostasSecao(2, "EX");
    ssb->CalculaPontosSecao(2);
    expectFigures(stored(2), 0, 0, 0, 0);
    EXPECT_EQ(TextoPercentualSSB(ssb->resultado(0, 2), ssb->resultado(1, 2)), "0%");
    // Section 1's figures stay while section 2 is computed.
    EXPECT_EQ(ssb->resultado(0, 1), 14);
}

TEST_F(SectionPointsTest, FreeInputSectionsCountFractionsOfAnswers)
{
    section(3, "FI");
    for (int r = 1; r <= 3; ++r)
        lessonAnswer(3, "FI", 1, 1, 1, r, {.max = 5});
    studentAnswer(3, "FI", 1, 1, 1, 1, {.right = true, .points = 0.5});
    studentAnswer(3, "FI", 1, 1, 1, 2, {.right = false, .points = 0});
    standOn(3, "FI");
    ssb->blnModoPontos = false; // the player counts "FI" sections answer by answer
    ssb->AbreRespostasSecao(3, "FI");
    ssb->CalculaPontosSecao(3);
    // The worth of 5 plays no part: three answers make a total of 3. The half-right answer gives
    // 0.5 to each side and the missed one adds 1 to the wrong side, so 3 - 0.5 - 1.5 leaves the
    // third, unanswered one.
    expectFigures(stored(3), 3, 0.5, 1.5, 1);
}

TEST_F(SectionPointsTest, AvailablePointsKeepTwoDecimals)
{
    section(1, "EX");
    lessonAnswer(1, "EX", 1, 1, 1, 1, {.max = 6.666});
    lessonAnswer(1, "EX", 1, 1, 1, 2, {.max = 3.334});
    studentAnswer(1, "EX", 1, 1, 1, 2, {.right = true, .points = 3.334});
    standOn(1, "EX");
    ssb->AbreRespostasSecao(1, "EX");
    ssb->CalculaPontosSecao(1);
    // The total is 6.666 + 3.334 = 10, and 10 - 3.334 = 6.666 is stored rounded to 6.67.
    EXPECT_DOUBLE_EQ(ssb->resultado(3, 1), 6.67);
}

TEST_F(SectionPointsTest, EmptyAnswersCountOnlyWhereTheKeyLeavesThemEmpty)
{
    section(4, "PT");
    for (int r = 1; r <= 3; ++r)
        lessonAnswer(4, "PT", 1, 1, 1, r, {.max = 1});
    studentAnswer(4, "PT", 1, 1, 1, 1, {.right = true, .points = 1});
    // Both this answer and the next are empty and differ only in the key: "0" marks one meant to
    // stay empty, "B" one that expects an answer.
    studentAnswer(4, "PT", 1, 1, 1, 2, {.right = false, .points = 0, .content = QVariant(), .key = "0"});
    studentAnswer(4, "PT", 1, 1, 1, 3, {.right = false, .points = 0, .content = QVariant(), .key = "B"});
    section(5, "EX");
    lessonAnswer(5, "EX", 1, 1, 1, 1);
    studentAnswer(5, "EX", 1, 1, 1, 1, {.right = false, .points = 0, .content = QVariant(), .key = "0"});
    standOn(4, "PT");

    ssb->AbreRespostasSecao(4, "PT");
    ssb->CalculaPontosSecao(4);
    expectFigures(stored(4), 3, 1, 1, 1); // the empty answer meant to stay empty is wrong
    // Without the filter the empty answer with key "B" is counted as wrong too, so the available
    // point of the previous calculation moves over: 3 - 1 - 2 = 0.
    ssb->AbreRespostasSecaoSemFiltro(4, "PT");
    ssb->CalculaPontosSecao(4);
    expectFigures(stored(4), 3, 1, 2, 0);
    ssb->AbreRespostasSecao(5, "EX");
    ssb->CalculaPontosSecao(5);
    expectFigures(stored(5), 1, 0, 0, 1); // outside "PT" and "PL" an empty answer is not counted
}

TEST_F(SectionPointsTest, GradeAnimationOfTheCurrentSection)
{
    exercises();
    section(2, "PT");
    lessonAnswer(2, "PT", 1, 1, 1, 1, {.max = 2});
    studentAnswer(2, "PT", 1, 1, 1, 1, {.right = true, .points = 1});
    section(3, "PS");
    lessonAnswer(3, "PS", 1, 1, 1, 1, {.max = 4});
    studentAnswer(3, "PS", 1, 1, 1, 1, {.right = true, .points = 1});
    studentAnswer(1, "EX", 1, 1, 1, 1, {.right = true, .points = 4});

    // standOn is the section the player is on, while section is the one computed; testPanel and
    // closed go into blnResultadoTeste and blnTesteFechado. An empty list means that no animation
    // may be asked for.
    struct Case {
        int section;
        const char* kind;
        int standOn;
        bool testPanel, closed;
        QList<double> animations;
    };
    // The percentage is right over total: 4 of 14 points is about 28.57, 1 of 2 is 50, 1 of 4 is
    // 25. Only the "PT" section is held back while its test is open; "PS" animates under the same
    // flags.
    const Case cases[] = {
        {1, "EX", 1, false, false, {4 * 100.0 / 14}},
        {1, "EX", 2, false, false, {}},          // not the current section
        {2, "PT", 2, true, false, {}},           // a running test
        {2, "PT", 2, true, true, {50}},          // a closed test
        {2, "PT", 2, false, false, {50}},        // a row of the score table
        {3, "PS", 3, true, false, {25}},
    };
    for (const Case& c : cases) {
        standOn(c.standOn, c.standOn == 1 ? "EX" : c.standOn == 2 ? "PT" : "PS");
        ssb->blnResultadoTeste = c.testPanel;
        ssb->blnTesteFechado = c.closed;
        // The recorder keeps adding across calls, so it is emptied to leave just this case's
        // requests.
        servicos.animacoes.clear();
        ssb->AbreRespostasSecao(c.section, c.kind);
        ssb->CalculaPontosSecao(c.section);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(servicos.animacoes.size(), c.animations.size()) << c.section << " on " << c.standOn;
        for (int i = 0; i < c.animations.size(); ++i)
            EXPECT_NEAR(servicos.animacoes[i], c.animations[i], 1e-4);
    }
    // A section with nothing to count animates 0 %.
    servicos.animacoes.clear();
    // A zero total must still ask for one animation, at 0, rather than divide by it or skip the
    // request.
    ssb->ColocaAnimacaoSSB(0, 0);
    EXPECT_EQ(servicos.animacoes, QList<double>{0});
}

TEST_F(SectionPointsTest, SectionCodesBeyondTheTableFail)
{
    section(7, "EX");
    lessonAnswer(7, "EX", 1, 1, 1, 1);
    standOn(7, "EX");
    // Stands outside the try because opening the answers of section 7 is expected to work; the
    // error must come from the calculation, which has no place in the result table for that code.
    ssb->AbreRespostasSecao(7, "EX");
    try {
        ssb->CalculaPontosSecao(7);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
}
