// Signs drawn on the page as they reach the paper (through a recording device in twips): ticks,
// boxed crosses, the large cross and its pen, turned-page signs, the shapes round an option; and
// the numbering masks.
#include "PrintingFixture.h"

#include "printing/PaginaImpressao.h"
#include "printing/Sinais.h"

using namespace pel;
using namespace pel::test;

namespace {

using Sinais = PrintingFixture;

QLineF linha(double x1, double y1, double x2, double y2)
{
    return QLineF(x1, y1, x2, y2);
}

void expectLine(const Drawn& d, const QLineF& l)
{
    EXPECT_EQ(d.kind, Drawn::Line);
    EXPECT_NEAR(d.line.x1(), l.x1(), 0.01);
    EXPECT_NEAR(d.line.y1(), l.y1(), 0.01);
    EXPECT_NEAR(d.line.x2(), l.x2(), 0.01);
    EXPECT_NEAR(d.line.y2(), l.y2(), 0.01);
}

TEST_F(Sinais, UprightSignsInTheirBox)
{
    qint32 x = 1000, y = 2000, w = 300, h = 240;
    int tipo = SinalCheck, size = 18;
    DesenhaSinal(m, x, y, w, h, tipo, size);
    EXPECT_EQ(x, 1030);
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(printer.CurrentX, 1030);
    EXPECT_EQ(printer.CurrentY, 2000);
    // At size 20 the tick is lifted 30 twips.
    x = 1000, y = 2000, size = 20;
    DesenhaSinal(m, x, y, w, h, tipo, size);
    EXPECT_EQ(y, 1970);
    // The marker tick has no lift; the boxed cross moves right like the ticks.
    x = 1000, y = 2000, tipo = SinalCheckMarcador;
    DesenhaSinal(m, x, y, w, h, tipo, size);
    x = 1000, y = 2000, tipo = SinalXisCaixa, size = 12;
    DesenhaSinal(m, x, y, w, h, tipo, size);

    const QList<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 8);
    expectLine(d[0], linha(1030, 2120, 1130, 2240));
    expectLine(d[1], linha(1130, 2240, 1330, 2000));
    expectLine(d[2], linha(1030, 2090, 1130, 2210));
    expectLine(d[4], linha(1030, 2120, 1130, 2240));
    expectLine(d[6], linha(1030, 2000, 1330, 2240));
    expectLine(d[7], linha(1030, 2240, 1330, 2000));
    // Pen widths from the size table: 18 gives 9 dots, 12 gives 6.
    EXPECT_NEAR(d[0].penWidth, 9 * PrintPRO::kTwipsPerDot, 0.01);
    EXPECT_NEAR(d[6].penWidth, 6 * PrintPRO::kTwipsPerDot, 0.01);
}

TEST_F(Sinais, LargeCrossPenStaysForSizesOutsideTheTable)
{
    qint32 x = 1000, y = 2000, w = 300, h = 250;
    int tipo = SinalXisGrande, size = 12;
    DesenhaSinal(m, x, y, w, h, tipo, size);
    EXPECT_EQ(x, 1000);
    tipo = SinalXisCaixa, size = 40;
    DesenhaSinal(m, x, y, w, h, tipo, size);

    const QList<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 4);
    expectLine(d[0], linha(700, 1950, 1600, 2300));
    expectLine(d[1], linha(700, 2300, 1600, 1950));
    for (const Drawn& line : d)
        EXPECT_NEAR(line.penWidth, 2 * PrintPRO::kTwipsPerDot, 0.01);
    EXPECT_EQ(LarguraTracoSinal(29), 14);
    EXPECT_EQ(LarguraTracoSinal(37), 16);
    EXPECT_EQ(LarguraTracoSinal(72), 24);
    EXPECT_EQ(LarguraTracoSinal(5), 0);
}

TEST_F(Sinais, TurnedPageSignsConvertTheirPlace)
{
    printer.setFontSize(10 + 2.25);
    const double a = printer.TextHeight("a");
    DesenhaSinalGirado(m, 1000, 2000, 300, 240, SinalCheck, 10);
    EXPECT_EQ(printer.CurrentX, 1000);
    EXPECT_EQ(printer.CurrentY, 2000);
    const double d = ArredondaQuinze(float(10262.7 - 1000 - a + 15));
    const double g = ArredondaQuinze(2000 - 45);
    // Sixty twips beyond the place the turned text of the same object takes.
    EXPECT_EQ(d, ConverteSuperior(m, 1000) + 60);
    const QList<Drawn> lines = drawn();
    ASSERT_EQ(lines.size(), 2);
    expectLine(lines[0], linha(d + 120, g, d, g + 100));
    // The second stroke goes on from the end of the first.
    expectLine(lines[1], linha(d, g + 100, d + 240, g + 300));
}

TEST_F(Sinais, ShapesRoundAnOption)
{
    lesson("CREATE TABLE Forma (Largura SINGLE, Altura SINGLE, Tipo TEXT(20))");
    lesson("INSERT INTO Forma VALUES (900, 300, 'Elipse'), (900, 300, 'retângulo'), (900, 300, 'sublinhado'), "
           "(900, 300, 'nenhum')");
    m.rsImpressao = app.bd.dbLivro->OpenDynaset("SELECT * FROM Forma");
    for (; !m.rsImpressao->Eof(); m.rsImpressao->MoveNext()) {
        m.blnImprimiuAlgo = false;
        DesenhaMarca(m, 1000, 2000);
        EXPECT_TRUE(m.blnImprimiuAlgo);
    }
    const QList<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 3);
    // Radius 450 with aspect 1/3, centred 30 twips above the box's middle.
    EXPECT_EQ(d[0].kind, Drawn::Ellipse);
    EXPECT_NEAR(d[0].rect.center().x(), 1450, 0.01);
    EXPECT_NEAR(d[0].rect.center().y(), 2120, 0.01);
    EXPECT_NEAR(d[0].rect.width(), 900, 0.01);
    EXPECT_NEAR(d[0].rect.height(), 300, 0.01);
    EXPECT_NEAR(d[0].penWidth, 4 * PrintPRO::kTwipsPerDot, 0.01);
    EXPECT_EQ(d[1].kind, Drawn::Rect);
    EXPECT_EQ(d[1].rect, QRectF(1000, 2000, 900, 300));
    expectLine(d[2], linha(1025, 2270, 1900, 2270));

    // The calibration factors scale the shape.
    m.sngMultX = 2;
    m.sngMultY = 2;
    printer.KillDoc();
    m.rsImpressao->MoveFirst();
    DesenhaMarca(m, 0, 0);
    EXPECT_NEAR(drawn()[0].rect.width(), 1800, 0.01);
}

TEST(FormataNumeracao, Masks)
{
    struct Case {
        const char* number;
        QVariant mask;
        const char* expected;
    };
    const Case cases[] = {
        {"3", "alfaminusc", "c"}, {"3", "alfamaiusc", "C"}, {"12", "romano", "XII"},  {"30", "romano", "XXX"},
        {"4", "romano", "IV"},    {"31", "romano", "31"},   {"9", "assinalador", "X"}, {"7", "", "7"},
        {"7", QVariant(), "7"},   {"7", "arabico", "7"},    {"2", "Romano", "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormataNumeracao(c.number, c.mask), c.expected) << c.number << " " << c.mask.toString().toStdString();
}

} // namespace
