// The answers on a workbook page, as they reach the paper: text lines of right and wrong answers,
// the large cross of wrong choice answers, the messages of unanswered items, free texts, reference
// labels, and the turned pages of book "CH".
#include "PaginaRespostasFixture.h"

#include "printing/ImprimeRespostas.h"
#include "printing/PaginaImpressao.h"
#include "printing/Sinais.h"

using namespace pel;
using namespace pel::test;

namespace {

using ImprimeRespostasTest = PaginaRespostas;

TEST_F(ImprimeRespostasTest, TextAnswersOverTheirLines)
{
    question(1, "ES");
    block(1, 1, "ES");
    answer(1, 1, 1, "one two three four", true);
    field(1, 1, 1, "Linha", 1, 1500, 3000, 2000, "ConteudoResposta1", 1, 10);
    field(1, 1, 1, "Linha", 2, 1500, 3400, 2000, "ConteudoResposta1", 2, 10);
    // A wrong text answer prints its second content when there is one.
    answer(1, 1, 2, "first try", false, "second try");
    field(1, 1, 2, "Linha", 3, 1500, 4000, 2000);
    print();

    EXPECT_EQ(texts(), (QStringList{"one two", "three four", "second try"}));
    EXPECT_TRUE(m.blnImprimiuAlgo);
    const QPointF first = placeOf(1500, 3000);
    EXPECT_NEAR(textDrawn("one two").topLeft.x(), first.x(), 0.5);
    EXPECT_NEAR(textDrawn("one two").topLeft.y(), first.y(), 0.5);
    EXPECT_NEAR(textDrawn("three four").topLeft.y(), placeOf(1500, 3400).y(), 0.5);
    EXPECT_TRUE(drawnOf(Drawn::Line).isEmpty());
}

TEST_F(ImprimeRespostasTest, WrongChoiceAnswersGetTheLargeCross)
{
    // Matching: "12" one box to the left, its cross half a box plus 15 right of it; "0" the cross alone.
    question(1, "AC");
    block(1, 1, "AC");
    answer(1, 1, 1, "12", false);
    field(1, 1, 1, "Letra", 1, 3000, 3000, 600);
    answer(1, 1, 2, "0", false);
    field(1, 1, 2, "Letra", 2, 3000, 4000, 600);
    // True or false: in a "TF" question text and cross; in an "NT" question with a "TF" block, the cross alone.
    question(2, "TF");
    block(2, 1, "TF");
    answer(2, 1, 1, "F", false);
    field(2, 1, 1, "VF", 1, 3000, 5000, 300);
    question(3, "NT");
    block(3, 1, "TF");
    answer(3, 1, 1, "V", false);
    field(3, 1, 1, "VF", 2, 3000, 6000, 300);
    print();

    // The "0" answer's empty text leaves no ink.
    EXPECT_EQ(texts(), (QStringList{"12", "F"}));
    const Drawn twelve = textDrawn("12");
    EXPECT_NEAR(twelve.topLeft.x(), 2400, 0.5);
    const QList<Drawn> lines = drawnOf(Drawn::Line);
    ASSERT_EQ(lines.size(), 8);
    // The large cross: from a box width left and a fifth of the height above.
    const double crossX = 2400 + 300 + 15;
    EXPECT_NEAR(lines[0].line.x1(), crossX - 600, 0.5);
    EXPECT_NEAR(lines[0].line.x2(), crossX + 1200, 0.5);
    EXPECT_NEAR(lines[0].line.y1(), twelve.topLeft.y() - 60, 0.5);
    EXPECT_NEAR(lines[0].penWidth, 2 * PrintPRO::kTwipsPerDot, 0.01);
    // The "0" answer: the cross over the box itself.
    EXPECT_NEAR(lines[2].line.x1(), 3000 - 600, 0.5);
    EXPECT_NEAR(lines[6].line.x1(), 3000 - 300, 0.5);
}

TEST_F(ImprimeRespostasTest, UnansweredItemsAndFreeTexts)
{
    question(1, "MC");
    block(1, 1, "MC");
    answer(1, 1, 1, QVariant(), false);
    field(1, 1, 1, "Opcao", 1, 1500, 3000, 2000, "ConteudoResposta1", 1);
    field(1, 1, 1, "Opcao", 2, 1500, 3300, 2000, "ConteudoResposta1", 2);
    question(2, "EL");
    block(2, 1, "EL");
    answer(2, 1, 1, QVariant(), false);
    field(2, 1, 1, "Lacuna", 1, 1500, 4000, 2000);
    // Free questions and true-or-false items stay blank.
    question(3, "ES", true);
    block(3, 1, "ES");
    answer(3, 1, 1, QVariant(), false);
    field(3, 1, 1, "Livre", 1, 1500, 5000, 2000);
    question(4, "TF");
    block(4, 1, "TF");
    answer(4, 1, 1, QVariant(), false);
    field(4, 1, 1, "VF", 1, 1500, 5500, 300);
    // A free text of 50 characters over objects of 20 characters, a line break inside.
    question(5, "ES", true);
    block(5, 1, "ES");
    exercise(5, 1, 1, true);
    answer(5, 1, 1, "My family is big and\r\nwe live in a small house in town", false);
    for (int i = 1; i <= 3; ++i)
        field(5, 1, 1, "Texto", i, 1500, 6000 + i * 400, 5000, "ConteudoLivre", i, 20);
    print();

    // Each free line runs on to the first break at or after its 20th character.
    EXPECT_EQ(texts(), (QStringList{"No option chosen", "Not answered", "My family is big and¶ we",
                                    "live in a small house", "in town"}));
}

TEST_F(ImprimeRespostasTest, ReferenceLabelsRunOverTheirObjects)
{
    student("UPDATE Secoes SET Mascara = 'romano'");
    question(2, "ES");
    student("UPDATE Questoes SET Mascara = 'alfaminusc'");
    block(2, 1, "ES");
    exercise(2, 1, 3);
    answer(2, 1, 3, "wrong", false);
    field(2, 1, 3, "Rotulo", 1, 1500, 3000, 3000, "Referencia", -1, 20);
    field(2, 1, 3, "Rotulo", 2, 1500, 3300, 3000, "Referencia", -21, 20);
    field(2, 1, 3, "Rotulo", 3, 1500, 3600, 3000, "Referencia", -41, 20);
    print();
    // "Section I/Question b/Block 1/Exercise 3/Answer 1" in slices of 20, one per object.
    EXPECT_EQ(textsDownThePage(), (QStringList{"Section I/Question b", "/Block 1/Exercise 3/", "Answer 1"}));

    // A wrong answer of a Spanish book names the question in Portuguese.
    printer.KillDoc();
    app.geral.strIdiomaLivro = QStringLiteral("ESP");
    print();
    EXPECT_EQ(textsDownThePage().join(""), "Sección I/Questão b/Bloque 1/Ejercicio 3/Respuesta 1");
}

TEST_F(ImprimeRespostasTest, TurnedPagesOfBookCH)
{
    student("UPDATE Identificacao SET Obra = 'CH'");
    question(1, "AC");
    block(1, 1, "AC");
    answer(1, 1, 1, "12", false);
    field(1, 1, 1, "Letra", 1, 3000, 3000, 600);
    field(1, 1, 1, "Rotulo", 1, 1500, 2000, 3000, "Referencia", -1, 20);
    question(2, "ES");
    block(2, 1, "ES");
    answer(2, 1, 1, "right", true);
    field(2, 1, 1, "Linha", 1, 1500, 4000, 2000);
    print();

    // Only the right answer, turned, at the converted place.
    const QList<Drawn> t = drawnOf(Drawn::Text);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].text, "right");
    EXPECT_NEAR(std::fmod(t[0].angle + 360, 360), 270, 0.01);
    EXPECT_NEAR(t[0].topLeft.x(), ConverteSuperior(m, 4000), 0.5);
    EXPECT_NEAR(t[0].topLeft.y(), ConverteEsquerda(m, 1500), 0.5);
    EXPECT_TRUE(drawnOf(Drawn::Line).isEmpty());
}

TEST_F(ImprimeRespostasTest, NothingOnThePageLeavesTheFlag)
{
    question(1, "ES");
    answer(1, 1, 1, "on another page", true);
    print();
    EXPECT_FALSE(m.blnImprimiuAlgo);
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(m.rsImpressao);
}

TEST_F(ImprimeRespostasTest, PrintedPageLooksRight)
{
    question(1, "AC");
    block(1, 1, "AC");
    answer(1, 1, 1, "12", false);
    field(1, 1, 1, "Letra", 1, 3000, 3000, 600);
    question(2, "ES");
    block(2, 1, "ES");
    answer(2, 1, 1, "My family is big and we live in a small house", true);
    field(2, 1, 1, "Linha", 1, 1500, 4000, 5000, "ConteudoResposta1", 1, 25);
    field(2, 1, 1, "Linha", 2, 1500, 4400, 5000, "ConteudoResposta1", 2, 25);
    print();
    qint32 x = 6000, y = 3000, w = 300, h = 300;
    int tipo = SinalCheck, size = 12;
    DesenhaSinal(m, x, y, w, h, tipo, size);
    const QImage image = picture();
    // Ink where the answers went, none far from them.
    auto inked = [&](QRect r) {
        for (int py = r.top(); py <= r.bottom(); ++py)
            for (int px = r.left(); px <= r.right(); ++px)
                if (qGray(image.pixel(px, py)) < 128)
                    return true;
        return false;
    };
    const double k = 150.0 / 1440;
    EXPECT_TRUE(inked(QRect(int(2400 * k), int(3000 * k), int(300 * k), int(300 * k))));
    EXPECT_TRUE(inked(QRect(int(1500 * k), int(4000 * k), int(2000 * k), int(300 * k))));
    EXPECT_FALSE(inked(QRect(int(1500 * k), int(8000 * k), int(5000 * k), int(3000 * k))));
}

} // namespace
