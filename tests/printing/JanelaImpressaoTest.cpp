// The print window on databases made by code: the permission of test sections by kind, page
// numbers beyond 999, printers without a printer or with names the calibration file cannot hold.
#include "PrintingFixture.h"

#include "printing/Calibracao.h"
#include "printing/PaginaImpressao.h"
#include "printing/frmImpressao.h"

#include <QListWidget>
#include <QPrinterInfo>

namespace pel::test {
namespace {

// Builds print windows on rows inserted by the tests and checks what they refuse, which pages they
// list, which printer they settle on and whether a calibration survives awkward printer names.
// SetUp puts the fixture's printer and message recorder into app.impressao, which the window
// reaches through app, so both must be in place before a window is built. janela() then empties
// the recorded messages, which leaves a test to read those of its own run. Lesson and section are
// chosen by setting the window's fields directly.
class JanelaImpressaoTest : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        student("INSERT INTO Identificacao (Obra, Livro, NomeAluno, Turma, NaoMostraBVImp) "
                "VALUES ('KE', '01', 'ANA', '3B', -1)");
        lesson("INSERT INTO Licoes (CodLicao) VALUES (1)");
        app.impressao.PrintPRO1 = &printer;
        app.impressao.servicos = &servicos;
        open();
    }

    std::unique_ptr<frmImpressao> janela()
    {
        auto j = std::make_unique<frmImpressao>(app, nullptr);
        // Building a window can itself record a message, as it does when there is no printer; left
        // in the list, it would be taken for the first answer of the run.
        servicos.textos.clear();
        return j;
    }
};

TEST_F(JanelaImpressaoTest, TestSectionsPrintOnlyWithThePermissionOrTheUnlockFlag)
{
    // The comparison uses the text before the first @; the section's name is looked for separately
    // below.
    const QString recusa = TextoMensagem(app, 105, CatalogoSistema).section(QLatin1Char('@'), 0, 0);
    // PT, PS, PM and PL are refused when the permission is false. A null permission passes, OT
    // passes even with false, and the unlock flag overrides a false on PT.
    const struct {
        const char* tipo;
        QVariant podeImprimir;
        bool desbloqueio;
        bool recusada;
    } casos[] = {
        {"PT", false, false, true}, {"PS", false, false, true},   {"PM", false, false, true},
        {"PL", false, false, true}, {"PT", QVariant(), false, false}, {"PT", true, false, false},
        {"OT", false, false, false}, {"PT", false, true, false},
    };
    int secao = 0;
    for (const auto& c : casos) {
        // A fresh number per case gives it its own row and name, so the name found in the message
        // shows that the selected section was the one refused.
        ++secao;
        student("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, PodeImprimir) VALUES (1, ?, ?, ?, ?)",
                {secao, c.tipo, QStringLiteral("Test %1").arg(secao), c.podeImprimir});
        // Assigned on every pass, true or false, so that the unlock of one case cannot carry over
        // to the next.
        app.geral.blnImprimeSemRestricao = c.desbloqueio;
        auto j = janela();
        j->intLicaoSelecionada = 1;
        j->intSecaoSelecionada = secao;
        // A printer with a calibration, so that an allowed run goes on to its (empty) pages.
        calibrationFile({"[Workbook#2]", "X=0", "Y=0", "MultX=1", "MultY=1"});
        j->ImprimePaginasSelecionadas();
        const bool recusou = !servicos.textos.isEmpty() && servicos.textos.first().startsWith(recusa);
        EXPECT_EQ(recusou, c.recusada) << c.tipo << " " << c.podeImprimir.toString().toStdString() << " "
                                       << servicos.textos.join(" | ").toStdString();
        if (c.recusada)
            EXPECT_TRUE(servicos.textos.first().contains(QStringLiteral("Test %1").arg(secao)));
    }
}

TEST_F(JanelaImpressaoTest, PageNumbersBeyond999AreComparedAsNumbers)
{
    // Sorted as text these would run 1000, 1002, 5, 999 and give the range 1000/999; as numbers
    // they give 5/1002.
    for (int page : {5, 999, 1000, 1002})
        lesson("INSERT INTO RespostasFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
               "CodExercicio, CodResposta, CodPagina, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, ?, ?, 'R', 1)",
               {page, page});
    // Section 2 has no answers, so its range 1001/1001 can come only from this link.
    lesson("INSERT INTO SecoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodPagina, NomeObjeto, IndiceObjeto) "
           "VALUES (1, 2, 'OT', 1001, 'Resumo', 1)");
    for (int page : {5, 999, 1000, 1001, 1002})
        lesson("INSERT INTO Paginas (CodPagina) VALUES (?)", {page});
    auto j = janela();
    EXPECT_EQ(j->RetornaPaginas(1, 1), "5/1002");
    EXPECT_EQ(j->RetornaPaginas(1, 2), "1001/1001");
    EXPECT_EQ(j->RetornaPaginas(1, 0), "5/1002");
    // Nothing links a page to lesson 2: the lower bound reads 999 and the upper one is empty.
    EXPECT_EQ(j->RetornaPaginas(2, 0), "999/");
    j->intLicaoSelecionada = 1;
    j->intSecaoSelecionada = 1;
    j->lstSecoes->clear();
    j->CarregaItemsPagina();
    QList<int> paginas;
    for (int i = 0; i < j->lstPaginas->count(); ++i)
        paginas << j->lstPaginas->item(i)->data(frmImpressao::PapelNumero).toInt();
    // Page 1001 is expected although section 1 is selected and only section 2 links to it.
    EXPECT_EQ(paginas, (QList<int>{5, 999, 1000, 1001, 1002}));
    // Row 2 is page 1000 in numeric order; in text order it would be 1002.
    EXPECT_EQ(j->lstPaginas->item(2)->text(), " Page 1000");
}

TEST_F(JanelaImpressaoTest, PrinterNamesWithABracketOrALineBreakKeepTheirCalibration)
{
    // Written as it stands, a bracket could close the section header early and a line break would
    // split it over two lines.
    for (const QString& nome : {QStringLiteral("Lab]2"), QStringLiteral("Lab\n3"), QStringLiteral("Lab#4")}) {
        printer.SelectPrinter(nome);
        ArquivoCalibracao arquivo;
        arquivo.impressora = nome;
        EXPECT_EQ(arquivo.WriteIni(app, nome, "X", "Y", 45, -30), 1);
        EXPECT_TRUE(temSecaoCalibracao(nome)) << nome.toStdString();
        m.PrintPRO1 = &printer;
        // Looks the calibration up by the selected printer, so 45 and -30 come back only if
        // writing and reading turn the name into the same header.
        CalibraImpressora(app, m);
        EXPECT_FALSE(m.blnAbriuAssistente) << nome.toStdString();
        EXPECT_FLOAT_EQ(m.sngDeslocX, 45) << nome.toStdString();
        EXPECT_FLOAT_EQ(m.sngDeslocY, -30);
        // WriteIni was given the two offsets alone; the multiplier is supplied by the code under
        // test.
        EXPECT_FLOAT_EQ(m.sngMultX, 1.338f);
    }
    // Every line of the file still is a section, a key or blank.
    for (const QString& linha : calibrationText().split("\r\n", Qt::SkipEmptyParts))
        EXPECT_TRUE(linha.startsWith('[') ? linha.endsWith(']') && linha.count(']') == 1 : linha.contains('='))
            << linha.toStdString();
}

TEST_F(JanelaImpressaoTest, WithoutAnyPrinterTheWindowSaysSoAndOffersPdf)
{
    // With a printer installed the window would have a real choice, and the fallback to PDF could
    // not be reached.
    if (!PrintPRO::printerNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    printer.SelectPrinter(QString());
    printer.setPdfFolder(QString());
    app.geral.PathDados = QStringLiteral("C:\\DADOS\\");
    tmp.mkdir("c/DADOS");
    // Built directly and not through janela(), which would clear the very message checked next.
    frmImpressao j(app, nullptr);
    ASSERT_FALSE(servicos.textos.isEmpty());
    EXPECT_EQ(servicos.textos.first(), TextoMensagem(app, 79, CatalogoSistema));
    EXPECT_EQ(printer.PrinterName(), "PDF");
    // The folder was emptied above, so a value here was set while the window was being built.
    EXPECT_TRUE(printer.pdfFolder().endsWith("PDF"));
    EXPECT_EQ(ImpressorasDisponiveis(), QStringList{"PDF"});
    // One choice only: the change-printer button stays disabled.
    EXPECT_FALSE(j.botaoHabilitado(3));
    // The PDF file counts as a printer, so the check that fails on an empty printer name now
    // passes.
    EXPECT_TRUE(VerificaImpressora(app, app.impressao));
}

// The change of printer offers what the system has, as Qt's print support reports it (CUPS here),
// and then the PDF file; a printing control starts on the system's default printer, and the
// window keeps it, turning to the PDF file only when the system has no printer at all.
TEST_F(JanelaImpressaoTest, TheChangeOfPrinterOffersTheSystemsPrintersThenThePdfFile)
{
    const QStringList sistema = QPrinterInfo::availablePrinterNames();
    EXPECT_EQ(ImpressorasDisponiveis(), sistema + QStringList{QString::fromLatin1(kImpressoraPdf)});
    const QString padrao = QPrinterInfo::defaultPrinterName();
    PrintPRO novo;
    // A system can have printers but no default, in which case the first one is taken; with no
    // printers value(0) gives an empty name instead of failing.
    EXPECT_EQ(novo.PrinterName(), padrao.isEmpty() ? sistema.value(0) : padrao);
    app.geral.PathDados = QStringLiteral("C:\\DADOS\\");
    tmp.mkdir("c/DADOS");
    app.impressao.PrintPRO1 = &novo;
    auto j = janela();
    EXPECT_EQ(novo.PrinterName(), sistema.isEmpty() ? QString::fromLatin1(kImpressoraPdf)
                                                    : (padrao.isEmpty() ? sistema.first() : padrao));
    // One system printer is enough to enable the button, since the PDF file makes a second choice.
    EXPECT_EQ(j->botaoHabilitado(3), !sistema.isEmpty());
    j.reset();
    // app outlives the local control, so its pointer must go back to the fixture's printer before
    // novo is destroyed; the window using novo is closed first.
    app.impressao.PrintPRO1 = &printer;
}

} // namespace
} // namespace pel::test
