// The printing control: texts upright and turned at their places in twips, font sizes in the
// steps the control reports, the position after a text, one PDF file per page document named
// after it, and a discarded document that never reaches the printer.
#include "PrintingFixture.h"

#include <QFileInfo>

using namespace pel;
using namespace pel::test;

namespace {

using PrintPROTest = PrintingFixture;

TEST_F(PrintPROTest, FontSizesReadBackInWholePixels)
{
    const QList<QPair<double, double>> sizes = {{8.25, 8.25}, {10.25, 10.5}, {12.25, 12.0}, {9.25, 9.0}, {20, 20.25}};
    for (const auto& [set, read] : sizes) {
        printer.setFontSize(set);
        EXPECT_DOUBLE_EQ(printer.Font().Size, read) << set;
    }
    // Heights are twips of the font, about 23 twips a point for Arial.
    printer.setFontSize(12);
    EXPECT_NEAR(printer.TextHeight("a"), 12 * 23, 20);
}

TEST_F(PrintPROTest, TextsUprightAndTurnedAtTheirPlaces)
{
    printer.AddCR = false;
    printer.CurrentX = 1500;
    printer.CurrentY = 3000;
    printer.Font().Bold = true;
    printer.PrintText("blue");
    EXPECT_NEAR(printer.CurrentX, 1500 + printer.TextWidth("blue"), 0.01);
    EXPECT_EQ(printer.CurrentY, 3000);
    printer.AddCR = true;
    printer.PrintText("next");
    EXPECT_EQ(printer.CurrentX, 0);
    EXPECT_NEAR(printer.CurrentY, 3000 + printer.TextHeight("next"), 0.01);
    printer.Font().Bold = false;
    printer.PrintTextRotated(9000, 2000, "turned", 270, 0);

    const QList<Drawn> texts = drawnOf(Drawn::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, "blue");
    EXPECT_TRUE(texts[0].bold);
    EXPECT_NEAR(texts[0].topLeft.x(), 1500, 0.5);
    EXPECT_NEAR(texts[0].topLeft.y(), 3000, 0.5);
    EXPECT_EQ(texts[2].text, "turned");
    EXPECT_NEAR(texts[2].topLeft.x(), 9000, 0.5);
    EXPECT_NEAR(texts[2].topLeft.y(), 2000, 0.5);
    EXPECT_NEAR(std::fmod(texts[2].angle + 360, 360), 270, 0.01);

    // On paper the turned text runs down the page from its place, to the left of it.
    const QImage image = picture(tmp.file("turned.png"));
    const double px = 150.0 / 1440;
    auto inked = [&](QRectF twips) {
        const QRect r = QRectF(twips.topLeft() * px, twips.size() * px).toRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(QRectF(9000 - 250, 2000, 250, 800)));
    EXPECT_FALSE(inked(QRectF(9000, 2000, 300, 800)));
    EXPECT_FALSE(inked(QRectF(9000 - 250, 1000, 250, 900)));
    EXPECT_TRUE(inked(QRectF(1500, 3000, 400, 250)));
}

TEST_F(PrintPROTest, OneFilePerDocumentNamedAfterItAndDiscardedDocuments)
{
    printer.PrintText("page one");
    printer.DocName = "page1";
    EXPECT_TRUE(printer.documentOpen());
    EXPECT_TRUE(printer.EndPrintDoc());
    EXPECT_TRUE(printer.DocName.isEmpty());
    printer.PrintText("never printed");
    printer.DocName = "page7";
    printer.KillDoc();
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_TRUE(printer.operations().isEmpty());
    EXPECT_TRUE(printer.DocName.isEmpty());
    // A name an earlier printout took, and a document without a name.
    for (const char* nome : {"page1", "page1", ""}) {
        printer.DrawLine(100, 100, 2000, 100);
        printer.DocName = nome;
        EXPECT_TRUE(printer.EndPrintDoc());
    }
    QStringList nomes;
    for (const QString& file : printer.pdfFiles())
        nomes << QFileInfo(file).fileName();
    EXPECT_EQ(nomes, (QStringList{"page1.pdf", "page1 (2).pdf", "page1 (3).pdf", "document.pdf"}));
    for (const QString& file : printer.pdfFiles()) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    }
    // Without a printer nothing can be printed.
    PrintPRO none;
    none.SelectPrinter({});
    none.PrintText("x");
    EXPECT_FALSE(none.EndPrintDoc());
}

} // namespace
