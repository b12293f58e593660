// The page printer: rounding and the 15-twip grid, printer places from the calibration, the page's
// adjustment and the turned pages, the printer and paper checks, and one page printed to PDF with
// its messages and its printed mark.
#include "PrintingFixture.h"

#include "printing/Calibracao.h"
#include "printing/PaginaImpressao.h"

#include <QFileInfo>

using namespace pel;
using namespace pel::test;

namespace {

using PaginaImpressao = PrintingFixture;

TEST(Arredondamento, HalvesAwayFromZeroThenTheGrid)
{
    const QList<QPair<float, int>> arredonda = {{2.5f, 3}, {-2.5f, -3}, {2.49f, 2}, {-0.4f, 0}, {7.6f, 8}};
    for (const auto& [v, r] : arredonda)
        EXPECT_EQ(Arredonda(v), r) << v;
    const QList<QPair<float, int>> quinze = {{7.4f, 0},  {7.6f, 15},  {-7.6f, -15}, {22.5f, 30}, {7, 0},
                                             {8, 15},    {22, 15},    {23, 30},     {-8, -15},   {1955, 1950},
                                             {-22, -15}, {-23, -30}, {0, 0}};
    for (const auto& [v, r] : quinze)
        EXPECT_EQ(ArredondaQuinze(v), r) << v;
}

TEST_F(PaginaImpressao, PrinterPlacesFromCalibrationAndAdjustment)
{
    m.sngMultX = 1.338f;
    m.sngMultY = 1.334f;
    m.sngDeslocX = 30;
    m.sngDeslocY = -45;
    m.intAjusteEsquerda = 60;
    m.intAjusteSuperior = -15;
    PosicionaImpressao(m, 1500, 3000, 0, 45);
    // 1500 x 1.338 - 30 + 60 = 2037 snaps to 2040; 3000 x 1.334 + 45 - 15 + 45 = 4077 snaps to 4080.
    EXPECT_EQ(printer.CurrentX, 2040);
    EXPECT_EQ(printer.CurrentY, 4080);

    // A turned page: the page's top counts back from the page width, its left becomes the Y.
    m.sngMultX = 1;
    m.sngMultY = 1;
    m.sngDeslocX = 0;
    m.sngDeslocY = 0;
    m.intAjusteEsquerda = 0;
    m.intAjusteSuperior = 0;
    printer.setFontSize(12.25);
    const double a = printer.TextHeight("a");
    EXPECT_EQ(ConverteSuperior(m, 0), ArredondaQuinze(float(10262.7 - a)) - 45);
    EXPECT_EQ(ConverteEsquerda(m, 1500), 1455);
    // The page's top adjustment moves the print in X, its left adjustment in Y.
    m.intAjusteSuperior = 30;
    m.intAjusteEsquerda = 30;
    EXPECT_EQ(ConverteSuperior(m, 0), ArredondaQuinze(float(10262.7 - a)) - 75);
    EXPECT_EQ(ConverteEsquerda(m, 1500), 1485);
}

TEST_F(PaginaImpressao, PrinterAndPaperChecks)
{
    EXPECT_TRUE(VerificaImpressora(app, m));
    printer.SelectPrinter({});
    EXPECT_FALSE(VerificaImpressora(app, m));
    ASSERT_EQ(servicos.textos.size(), 1);
    EXPECT_TRUE(servicos.textos[0].startsWith("No printer is available"));
    printer.SelectPrinter(QString::fromLatin1(kPrinter));
    servicos.textos.clear();

    // A4, turned back upright.
    printer.setOrientation(PrintPRO::kLandscape);
    EXPECT_TRUE(VerificaPapel(app, m));
    EXPECT_EQ(printer.Orientation(), PrintPRO::kPortrait);
    // Exactly the workbook page passes.
    printer.setCustomPaper(10262, 15309);
    EXPECT_TRUE(VerificaPapel(app, m));
    EXPECT_EQ(printer.PaperSize(), PrintPRO::kPaperCustom);
    // One twip short: the printer is given letter paper.
    printer.setCustomPaper(10262, 15308);
    EXPECT_TRUE(VerificaPapel(app, m));
    EXPECT_EQ(printer.PaperSize(), PrintPRO::kPaperLetter);
    EXPECT_TRUE(servicos.textos.isEmpty());
}

class PaginaImpressa : public PrintingFixture {
protected:
    // Page 4 with one field of the student's name; the name printer plugged in prints it centred
    // in the field, as every object printer places an upright object.
    void SetUp() override
    {
        PrintingFixture::SetUp();
        student("INSERT INTO Paginas (CodPagina, ImagemPagina, Impressa) VALUES (4, 'PAG04.jpg', ?)", {false});
        student("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto, PosicaoEsquerda, "
                "PosicaoSuperior, Altura, Largura, TamanhoLetra, Negrito) VALUES (4, 'NomeAluno', 1, 1500, 700, 300, "
                "5000, 10, ?)",
                {true});
        student("INSERT INTO Identificacao (Obra, Livro, NomeAluno, Turma) VALUES ('KE', '01', 'ANA', '3B')");
        app.menu.CodLicaoAtual = 1;
        app.menu.CodSecaoAtual = 1;
        app.menu.CodPaginaAtual = 4;
        open();
        m.ImprimeCamposIdentificacao = [this](App& a, ModImpressao& mm, const QString& page) {
            pages << page;
            auto rs = a.bd.dbAluno->OpenDynaset("SELECT * FROM ObjetosImpressao WHERE CodPagina = ?", {page.toInt()});
            FonteObjeto(mm, *rs, false);
            PosicionaImpressao(mm, rs->intValue("PosicaoEsquerda"), rs->intValue("PosicaoSuperior"), 0,
                               CentroVertical(mm, rs->doubleValue("Altura")));
            mm.rsIdentificacaoImp->MoveFirst();
            mm.PrintPRO1->PrintText(mm.rsIdentificacaoImp->text("NomeAluno"));
            mm.blnImprimiuAlgo = true;
            placed << QPointF(mm.PrintPRO1->CurrentX, mm.PrintPRO1->CurrentY);
        };
    }
    bool impressa() { return studentValue("SELECT Impressa FROM Paginas WHERE CodPagina = 4").toBool(); }
    QStringList pages;
    QList<QPointF> placed;
};

TEST_F(PaginaImpressa, PrintsThePageToPdfAndMarksIt)
{
    calibrationFile({QStringLiteral("[%1]").arg(kPrinter), "X=30", "Y=-15", "MultX=1.338", "MultY=1.334"});
    student("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto, PosicaoEsquerda, PosicaoSuperior) "
            "VALUES (4, 'Ajuste', 1, 45, -30)");
    AbreRecordsetsImpressao(app, m);
    ImprimePagina(app, m, 4);

    EXPECT_EQ(pages, QStringList{"4"});
    // The page went to a PDF file, whose place the student is told.
    ASSERT_EQ(printer.pdfFiles().size(), 1);
    EXPECT_EQ(servicos.textos, (QStringList{"Put page 4 of the workbook in the printer and click OK to print it.",
                                            "There is no printer: page 4 was saved as a PDF file, " +
                                                printer.pdfFiles()[0]}));
    EXPECT_EQ(servicos.tipos, (QList<int>{2, 0}));
    EXPECT_EQ(servicos.ponteiros, (QList<int>{11, 1}));
    EXPECT_TRUE(m.blnPaginaImpressa);
    EXPECT_TRUE(impressa());
    // The calibration and the page's adjustment were read for the page.
    EXPECT_FLOAT_EQ(m.sngMultX, 1.338f);
    EXPECT_EQ(m.intAjusteEsquerda, 45);
    EXPECT_EQ(m.intAjusteSuperior, -30);
    // 1500 x 1.338 - 30 + 45 = 2022 snaps to 2025.
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].x(), 2025 + printer.TextWidth("ANA"));
    // The page went to the printer as one PDF page; the printing recordsets are closed.
    ASSERT_EQ(printer.pdfFiles().size(), 1);
    EXPECT_EQ(QFileInfo(printer.pdfFiles()[0]).fileName(), "page4.pdf");
    QFile pdf(printer.pdfFiles()[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_FALSE(m.rsRespostasImp);
    EXPECT_FALSE(m.rsAjusteImp);
}

TEST_F(PaginaImpressa, CancelAndEmptyPages)
{
    // Cancel: nothing printed or discarded, the mark unchanged, the recordsets closed all the same.
    student("UPDATE Paginas SET Impressa = ?", {true});
    servicos.respostas = {2};
    AbreRecordsetsImpressao(app, m);
    ImprimePagina(app, m, 4);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(servicos.textos.size(), 1);
    EXPECT_TRUE(impressa());
    EXPECT_FALSE(m.rsSecoesImp);
    EXPECT_EQ(servicos.ponteiros, (QList<int>{11, 1}));

    // Nothing to print: message 98, the document discarded, the page not marked.
    student("UPDATE Paginas SET Impressa = ?", {false});
    m.ImprimeCamposIdentificacao = [](App&, ModImpressao& mm, const QString&) {
        mm.PrintPRO1->PrintText("not a field");
    };
    servicos.textos.clear();
    AbreRecordsetsImpressao(app, m);
    ImprimePagina(app, m, 4);
    EXPECT_EQ(servicos.textos.last(), "Nothing could be printed on page 4, so it has not been marked as printed.");
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_TRUE(printer.pdfFiles().isEmpty());
    EXPECT_FALSE(impressa());
}

TEST_F(PaginaImpressa, DocumentThePrinterRefusesIsNotMarked)
{
    printer.setPdfFolder({});
    printer.SelectPrinter({});
    AbreRecordsetsImpressao(app, m);
    ImprimePagina(app, m, 4);
    EXPECT_EQ(pages, QStringList{"4"});
    EXPECT_EQ(servicos.textos.last(), "Nothing could be printed on page 4, so it has not been marked as printed.");
    EXPECT_FALSE(m.blnPaginaImpressa);
    EXPECT_FALSE(impressa());
}

TEST_F(PaginaImpressa, PrinterWithoutSectionKeepsTheCheckedValues)
{
    calibrationFile({"[Other printer]", "X=300", "MultX=2"});
    m.sngDeslocX = 15;
    m.sngMultX = 1.5f;
    AbreRecordsetsImpressao(app, m);
    ImprimePagina(app, m, 4);
    EXPECT_FLOAT_EQ(m.sngDeslocX, 15);
    EXPECT_FLOAT_EQ(m.sngMultX, 1.5f);
    // Without an adjustment row both adjustments are 0.
    EXPECT_EQ(m.intAjusteEsquerda, 0);
    EXPECT_EQ(m.intAjusteSuperior, 0);
    // 1500 x 1.5 - 15 = 2235.
    EXPECT_EQ(placed[0].x(), 2235 + printer.TextWidth("ANA"));
}

TEST_F(PaginaImpressa, AnswerCounts)
{
    student("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, "
            "CertoErrado, Gabarito) VALUES (1, 1, 'EX', 1, 1, 1, 1, ?, 'blue'), (1, 1, 'EX', 1, 1, 2, 1, ?, 'LIVRE'), "
            "(1, 1, 'EX', 1, 1, 3, 1, ?, 'yes'), (1, 2, 'EX', 1, 1, 1, 1, ?, 'x')",
            {true, false, true, true});
    EXPECT_EQ(ContaRespostasCertas(app, 1, 1), 2);
    EXPECT_EQ(ContaRespostasComGabarito(app, 1, 1), 2);
    EXPECT_EQ(ContaRespostasCertas(app, 1, 3), 0);
}

} // namespace
