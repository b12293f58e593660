// The printer calibration file: the check before a run of pages (values read, the edition's factor
// pair, a printer without a section), and the wizard's file procedures (replace, reset of the
// factors, the edited factor pair).
#include "PrintingFixture.h"

#include "common/FullFolder.h"
#include "printing/Calibracao.h"

using namespace pel;
using namespace pel::test;

namespace {

using Calibracao = PrintingFixture;

TEST_F(Calibracao, CheckLoadsThePrintersSectionWithThePointAsDecimalMark)
{
    struct Case {
        const char* projeto;
        const char* obra;
        QStringList keys;
        float x, y, multX, multY;
    };
    const Case cases[] = {
        {"VELM", "KE", {"X=-30", "Y=45", "MultX=1.338", "MultY=1.334"}, -30, 45, 1.338f, 1.334f},
        // A factor written with a comma reads as its integer part.
        {"VELM", "KE", {"X=15", "Y=0", "MultX=1,35", "MultY=1.3"}, 15, 0, 1, 1.3f},
        // The edition's own pair; a book beginning "se" in any case uses the plain pair.
        {"Kandrilo", "KE", {"X=0", "Y=0", "MultX=1.1", "MultY=1.1", "MultXPE=1.35", "MultYPE=1.36"}, 0, 0, 1.35f, 1.36f},
        {"Kandrilo", "sE", {"X=0", "Y=0", "MultX=1.1", "MultY=1.2", "MultXPE=1.35", "MultYPE=1.36"}, 0, 0, 1.1f, 1.2f},
        // A section without its factor keys scales by 1, not by 0.
        {"VELM", "KE", {"X=15", "Y=30"}, 15, 30, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString() + " " + c.projeto + " " + c.obra);
        app.geral.strProjeto = QString::fromLatin1(c.projeto);
        app.geral.strObra = QString::fromLatin1(c.obra);
        calibrationFile(QStringList{"[Other]", "X=300", QStringLiteral("[%1]").arg(kPrinter)} + c.keys);
        CalibraImpressora(app, m);
        EXPECT_FLOAT_EQ(m.sngDeslocX, c.x);
        EXPECT_FLOAT_EQ(m.sngDeslocY, c.y);
        EXPECT_FLOAT_EQ(m.sngMultX, c.multX);
        EXPECT_FLOAT_EQ(m.sngMultY, c.multY);
        EXPECT_FALSE(m.blnAbriuAssistente);
        EXPECT_TRUE(servicos.textos.isEmpty());
    }
}

TEST_F(Calibracao, KandriloSectionMissingAFactorGetsBothDefaults)
{
    app.geral.strProjeto = QStringLiteral("Kandrilo");
    calibrationFile({QStringLiteral("[%1]").arg(kPrinter), "X=30", "Y=-15", "MultXPE=1.390"});
    CalibraImpressora(app, m);
    EXPECT_FLOAT_EQ(m.sngMultX, 1.33f);
    EXPECT_FLOAT_EQ(m.sngMultY, 1.334f);
    EXPECT_TRUE(calibrationText().contains("MultXPE=1.33\r\n"));
    EXPECT_TRUE(calibrationText().contains("MultYPE=1.334\r\n"));
    EXPECT_FLOAT_EQ(m.sngDeslocX, 30);
}

TEST_F(Calibracao, PrinterWithoutSectionIsOfferedTheWizard)
{
    m.sngDeslocX = 90;
    m.sngMultX = 2;
    calibrationFile({"[Other]", "X=15"});

    // No: printing goes on uncalibrated.
    servicos.respostas = {2};
    CalibraImpressora(app, m);
    ASSERT_EQ(servicos.textos.size(), 1);
    // The name shows highlighted and without its "#".
    EXPECT_TRUE(servicos.textos[0].contains("#Workbook2|")) << servicos.textos[0].toStdString();
    EXPECT_EQ(servicos.tipos[0], 4);
    EXPECT_FALSE(m.blnAbriuAssistente);
    EXPECT_EQ(servicos.assistentes, 0);
    EXPECT_FLOAT_EQ(m.sngDeslocX, 0);
    EXPECT_FLOAT_EQ(m.sngMultX, 1);
    EXPECT_FLOAT_EQ(m.sngMultY, 1);

    // Yes: the wizard opens and the run prints nothing.
    servicos.respostas = {1};
    CalibraImpressora(app, m);
    EXPECT_TRUE(m.blnAbriuAssistente);
    EXPECT_EQ(servicos.assistentes, 1);

    // A section header with nothing under it counts as no section; so does no file at all.
    calibrationFile({QStringLiteral("[%1]").arg(kPrinter)});
    CalibraImpressora(app, m);
    QFile::remove(tmp.file("c/WINDOWS/KELUPri2.ini"));
    CalibraImpressora(app, m);
    EXPECT_EQ(servicos.textos.size(), 4);
}

TEST_F(Calibracao, WizardWritesOffsetsAndResetsTheFactors)
{
    ArquivoCalibracao arquivo;
    arquivo.impressora = QString::fromLatin1(kPrinter);
    QStringList asked;
    int answer = 1;
    arquivo.confirmaSubstituicao = [&](const QString& name) {
        asked << name;
        return answer;
    };
    float x = 7, y = 7;
    bool found = true;
    // No file yet: nothing read, the values stay.
    EXPECT_FALSE(arquivo.VerificaIni(app, arquivo.impressora, "X", "Y", x, y, found));
    EXPECT_FALSE(found);
    EXPECT_FLOAT_EQ(x, 7);

    EXPECT_EQ(arquivo.WriteIni(app, arquivo.impressora, "X", "Y", -30, 45), 1);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(calibrationText(), "[Workbook#2]\r\nX=-30\r\nY=45\r\nMultX=1.338\r\nMultY=1.334\r\n"
                                 "MultXPE=1.33\r\nMultYPE=1.334\r\n");

    // The factors are edited, then the printer is calibrated again: asked first, then reset.
    arquivo.AlteraIni(app, arquivo.impressora, "1.350", "1.360");
    EXPECT_TRUE(calibrationText().contains("MultX=1.350\r\nMultY=1.360"));
    EXPECT_EQ(arquivo.WriteIni(app, arquivo.impressora, "X", "Y", 15, 0), 1);
    EXPECT_EQ(asked, QStringList{"Workbook2"});
    EXPECT_EQ(calibrationText(), "[Workbook#2]\r\nX=15\r\nY=0\r\nMultX=1.338\r\nMultY=1.334\r\n"
                                 "MultXPE=1.33\r\nMultYPE=1.334\r\n");

    // Declining the replacement writes nothing.
    answer = 2;
    EXPECT_EQ(arquivo.WriteIni(app, arquivo.impressora, "X", "Y", 600, 600), 0);
    EXPECT_TRUE(calibrationText().contains("X=15\r\n"));

    EXPECT_TRUE(arquivo.VerificaIni(app, arquivo.impressora, "X", "MultY", x, y, found));
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(x, 15);
    EXPECT_FLOAT_EQ(y, 1.334f);

    // The Kandrilo edition edits its own pair.
    app.geral.strProjeto = QStringLiteral("Kandrilo");
    arquivo.AlteraIni(app, arquivo.impressora, "1.300", "1.310");
    EXPECT_TRUE(calibrationText().contains("MultXPE=1.300\r\nMultYPE=1.310"));
}

// A calibration the disk refuses is reported to the wizard, not taken for written.
TEST_F(Calibracao, WritesTheDiskRefusesAreReportedFailed)
{
    FullFolder folder(tmp.file("c/WINDOWS"));
    if (!folder.usable())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << folder.error().toStdString() << ")";
    calibrationFile({"[Other]", "X=300"});
    const QString before = calibrationText();
    ArquivoCalibracao arquivo;
    arquivo.impressora = QString::fromLatin1(kPrinter);
    float x = 0, y = 0;
    bool found = false;
    ASSERT_TRUE(arquivo.VerificaIni(app, arquivo.impressora, "X", "Y", x, y, found));
    ASSERT_TRUE(folder.close(FullFolder::Kind::Full));
    EXPECT_EQ(arquivo.WriteIni(app, arquivo.impressora, "X", "Y", -30, 45), -1);
    EXPECT_FALSE(arquivo.AlteraIni(app, arquivo.impressora, "1.350", "1.360"));
    EXPECT_EQ(calibrationText(), before);
}

} // namespace
