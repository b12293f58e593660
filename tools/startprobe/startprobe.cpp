// startprobe: runs the start decisions of the student program without windows, for the
// configured drive table, and prints what they decided, one name=value a line.
//
//   startprobe [--as PROGRAMNAME] [-- COMMAND LINE WORDS...]
//
// The drive table comes from PELMARIN_DRIVES or drives.ini, as for the program.
#include "core/App.h"
#include "core/StartProcedure.h"
#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Stands in for what the start procedure would do outside its own decisions. No other copy is ever
// reported, a request for the installer is only noted down for printing, and the chain of
// following steps is empty.
class ProbeHooks : public pel::StartHooks {
public:
    QString installer;
    bool anotherCopyRunning() override { return false; }
    void startInstaller(const QString& winPath) override { installer = winPath; }
    QList<pel::StartStep> startChain() override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    pel::AppSettings settings = pel::AppSettings::load();
    // Replaces whatever name load() supplied; --as can still change it below.
    settings.programName = QStringLiteral("PELMARIN");
    QTextStream out(stdout);
    QTextStream err(stderr);
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // A trailing --as with no name after it fails this test and ends in the usage message with
        // exit code 2.
        if (arg == "--as" && !args.isEmpty()) {
            settings.programName = args.takeFirst();
        } else if (arg == "--") {
            // Takes all remaining words, joined by single spaces, so options after -- are not read
            // as the probe's own.
            settings.commandLine = args.join(u' ');
            args.clear();
        } else {
            err << "usage: startprobe [--as PROGRAMNAME] [-- COMMAND LINE]\n";
            return 2;
        }
    }

    pel::App app(settings);
    // Must come before the start procedure runs, so that its ending the program arrives as
    // ProgramEnded and the values can still be printed.
    pel::throwOnEnd();
    ProbeHooks hooks;
    bool ended = false;
    pel::adoptHostWorkingFolder();
    pel::readCommandLine(app);
    try {
        pel::runStartWindowLoad(app, hooks);
    } catch (const pel::ProgramEnded&) {
        ended = true;
    }

    const pel::ModGeral& g = app.geral;
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    out << "strNomeExe=" << g.strNomeExe << "\n"
        << "PathInstalacao=" << g.PathInstalacao << "\n"
        << "PathDados=" << g.PathDados << "\n"
        << "PathConteudo=" << g.PathConteudo << "\n"
        << "blnModoCD=" << flag(g.blnModoCD) << "\n"
        << "strTituloJanela=" << g.strTituloJanela << "\n"
        << "blnImprimeSemRestricao=" << flag(g.blnImprimeSemRestricao) << "\n"
        << "LeIdiomaMensagens=" << pel::LeIdiomaMensagens(app) << "\n";
    // Printed only when the start procedure asked for the installer.
    if (!hooks.installer.isEmpty())
        out << "installer=" << hooks.installer << "\n";
    if (ended)
        out << "ended=True\n";
    // An ended start also returns 0; callers have to look for ended=True in the output.
    return 0;
}
