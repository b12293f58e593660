// The option marks on a workbook page: option numbers in their masks, ticks and boxed crosses by
// marker, the large cross over a wrongly chosen option, check objects, option texts, the message
// of an empty wrong answer, and the labels of "OT" sections.
#include "PaginaRespostasFixture.h"

using namespace pel;
using namespace pel::test;

namespace {

using ImprimeOpcoesTest = PaginaRespostas;

TEST_F(ImprimeOpcoesTest, RightOptionNumberInItsMask)
{
    const QList<QPair<QString, QString>> masks = {{"alfaminusc", "c"}, {"romano", "III"}, {"assinalador", "X"},
                                                  {"", "3"}};
    int e = 0;
    for (const auto& [mask, expected] : masks) {
        ++e;
        option(1, 1, e, 3, "blue", true, mask);
        optionField(1, 1, e, 3, "Numero", e, 1500, 2000 + e * 500, 300, "CodOpcao");
        answer(1, 1, e, "blue", true);
    }
    question(1, "MC");
    printOptions();
    EXPECT_EQ(textsDownThePage(), (QStringList{"c", "III", "X", "3"}));
    EXPECT_TRUE(m.blnImprimiuAlgo);
}

TEST_F(ImprimeOpcoesTest, MarkersTicksAndTheLargeCross)
{
    question(1, "MC");
    // Right option, markers 8 and 1: a cross in the box, a tick.
    answer(1, 1, 1, "blue", true);
    option(1, 1, 1, 1, "blue", true);
    optionField(1, 1, 1, 1, "Caixa", 1, 1500, 2000, 300, "CodOpcao", 8);
    answer(1, 1, 2, "yes", true);
    option(1, 1, 2, 1, "yes", true);
    optionField(1, 1, 2, 1, "Caixa", 2, 1500, 3000, 300, "CodOpcao", 1);
    // A wrongly chosen option: its tick, then the large cross.
    answer(1, 1, 3, "red", false);
    option(1, 1, 3, 2, "red", false);
    optionField(1, 1, 3, 2, "Caixa", 3, 1500, 4000, 300, "CodOpcao", 1);
    // The same in a free question: no large cross.
    question(2, "MC", true);
    answer(2, 1, 1, "red", false);
    option(2, 1, 1, 2, "red", false);
    optionField(2, 1, 1, 2, "Caixa", 4, 1500, 5000, 300, "CodOpcao", 1);
    printOptions();

    const QList<Drawn> lines = drawnOf(Drawn::Line);
    ASSERT_EQ(lines.size(), 10);
    // The boxed cross at 30 twips into the box, corner to corner.
    EXPECT_NEAR(lines[0].line.x1(), 1530, 0.5);
    EXPECT_NEAR(lines[0].line.x2(), 1830, 0.5);
    EXPECT_NEAR(lines[0].line.y2() - lines[0].line.y1(), 300, 0.5);
    // The tick: down a third of the box, then up to its far corner.
    EXPECT_NEAR(lines[2].line.x2(), 1630, 0.5);
    EXPECT_NEAR(lines[3].line.x2(), 1830, 0.5);
    // The large cross after the wrong option's tick, with the thin pen.
    EXPECT_NEAR(lines[6].line.x1(), 1530 - 300, 0.5);
    EXPECT_NEAR(lines[6].penWidth, 2 * PrintPRO::kTwipsPerDot, 0.01);
    EXPECT_NEAR(lines[8].line.x1(), 1530, 0.5);
    EXPECT_NEAR(lines[9].line.x2(), 1830, 0.5);
}

TEST_F(ImprimeOpcoesTest, OptionMarkedByAShapeLosesItsMarker)
{
    question(1, "MC");
    answer(1, 1, 1, "red", false);
    option(1, 1, 1, 2, "red", false);
    optionField(1, 1, 1, 2, "Caixa", 1, 1500, 2000, 300, "CodOpcao", 1);
    optionField(1, 1, 1, 2, "Forma", 1, 1400, 1950, 500, "IndicadorMultipla", {}, 1, "elipse");
    printOptions();
    // The ellipse round the option and the large cross; no tick.
    EXPECT_EQ(drawnOf(Drawn::Ellipse).size(), 1);
    const QList<Drawn> lines = drawnOf(Drawn::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_NEAR(lines[0].penWidth, 2 * PrintPRO::kTwipsPerDot, 0.01);
}

TEST_F(ImprimeOpcoesTest, CheckObjectsByOutcome)
{
    question(1, "MC");
    answer(1, 1, 1, "blue", true);
    answer(1, 1, 2, "blue", false);
    answer(1, 1, 3, "blue", false);
    student("UPDATE Respostas SET PontosResposta = ? WHERE CodExercicio = 2", {0.5});
    for (int e = 1; e <= 3; ++e) {
        option(1, 1, e, 1, "blue", true);
        optionField(1, 1, e, 1, "Check", e, 1500, 1000 + e * 1000, 300, "IndicadorCheck");
    }
    printOptions();
    // Right, and wrong with points: ticked; wrong without points: nothing.
    const QList<Drawn> lines = drawnOf(Drawn::Line);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_LT(lines[2].line.y1(), 3500);
}

TEST_F(ImprimeOpcoesTest, OptionTextsAndMessages)
{
    question(1, "MC");
    answer(1, 1, 1, "", false);
    option(1, 1, 1, 1, "dog] and cat", true);
    optionField(1, 1, 1, 1, "Texto", 1, 1500, 2000, 3000, "ConteudoOpcao");
    answer(1, 1, 2, "the dog", true);
    student("UPDATE Respostas SET InicioFrase = ? WHERE CodExercicio = 2", {true});
    option(1, 1, 2, 1, "the dog", true);
    optionField(1, 1, 2, 1, "Texto", 2, 1500, 2500, 3000, "ConteudoOpcao");
    // A recorded option that is not right, in a wrong answer with no contents: message 63.
    answer(1, 1, 3, QVariant(), false);
    option(1, 1, 3, 2, "cat", false);
    optionField(1, 1, 3, 2, "Texto", 3, 1500, 3000, 3000, "ConteudoOpcao");
    printOptions();
    EXPECT_EQ(textsDownThePage(), (QStringList{"dog", "The dog", "Not answered"}));
}

TEST_F(ImprimeOpcoesTest, LabelsOfOTSectionsAtSmallSizesSitLower)
{
    question(1, "MC");
    block(1, 1, "MC");
    exercise(1, 1, 1);
    answer(1, 1, 1, "blue", false);
    option(1, 1, 1, 2, "red", false);
    optionField(1, 1, 1, 2, "Rotulo", 1, 1500, 2000, 3000, "Referencia", {}, -1, {}, 7, 80);
    printOptions();
    const Drawn ex = drawnOf(Drawn::Text).value(0);
    EXPECT_EQ(ex.text, "Section 1/Question 1/Block 1/Exercise 1/Answer 1/Option 2");

    printer.KillDoc();
    student("UPDATE Secoes SET TipoSecao = 'OT'");
    printOptions();
    EXPECT_NEAR(drawnOf(Drawn::Text).value(0).topLeft.y(), ex.topLeft.y() + 15, 0.5);
}

} // namespace
