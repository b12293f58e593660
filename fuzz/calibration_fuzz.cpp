// The printer calibration file on any content: KELUPri2.ini lies in the Windows folder, where
// any program or a damaged disk may have left it. Each input is the file; the check before a
// print run reads it (for the plain and for the "Kandrilo" edition, which may write its factor
// pair back), and the wizard's reading of the offsets runs on it.
#include "FuzzSupport.h"
#include "core/App.h"
#include "platform/Drives.h"
#include "printing/Calibracao.h"
#include "printing/ModImpressao.h"
#include "printing/PrintPRO.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// The boxes are answered No, so that no wizard opens.
class Servicos : public pel::ServicosImpressao {
public:
    int mensagem(pel::App&, const QString&, int, int, int, int) override { return 2; }
    void ponteiroMenu(pel::App&, int) override {}
    void DoEvents() override {}
    void abreAssistenteCalibracao(pel::App&) override { std::abort(); }
};

struct Run {
    pel::App app;
    pel::ModImpressao m;
    pel::PrintPRO printer;
    Servicos servicos;
    QString file;

    Run()
    {
        const QString c = pel::fuzz::runFolder().filePath(QStringLiteral("c"));
        QDir().mkpath(c + QStringLiteral("/WINDOWS"));
        pel::DriveTable::instance().configure(QStringLiteral("C=") + c);
        file = c + QStringLiteral("/WINDOWS/KELUPri2.ini");
        printer.SelectPrinter(QStringLiteral("Workbook#2"));
        m.PrintPRO1 = &printer;
        m.servicos = &servicos;
        app.geral.strObra = QStringLiteral("KE");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pel;
    fuzz::ensureApplication();
    static Run run;
    {
        QFile out(run.file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        out.write(fuzz::bytes(data, size));
    }
    run.app.geral.strProjeto = size % 2 ? QStringLiteral("Kandrilo") : QStringLiteral("VELM");
    CalibraImpressora(run.app, run.m);

    ArquivoCalibracao wizard;
    wizard.impressora = run.printer.PrinterName();
    float x = 0, y = 0;
    bool found = false;
    wizard.VerificaIni(run.app, wizard.impressora, QStringLiteral("X"), QStringLiteral("Y"), x, y, found);
    return 0;
}
