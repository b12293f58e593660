// mkcourse: writes the sample course as a drive tree.
//
//   mkcourse OUTDIR [--language POR|ING|ESP]
//
// OUTDIR/c is the C: drive (the Windows and system folders with the edition INI files and
// the language marker, the installation with its data folder); OUTDIR/d is the course disc.
// It prints the drive table to use: PELMARIN_DRIVES="C=OUTDIR/c;D=OUTDIR/d:cdrom".
#include "CourseWriter.h"
#include "HelpFiles.h"
#include "LessonContent.h"
#include "MessageContent.h"
#include "core/LessonDatabaseFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdlib>

using namespace mkcourse;

namespace {

void writeSystemDrive(const QString& c, const QString& language)
{
    const QString system = c + "/WINDOWS/SYSTEM";
    // kelu.ini is the file of this program's edition; the other two editions' files
    // use their own key names.
    writeFile(system + "/kelu.ini", windowsText({"[Instalacao]", "Drive=D:", "",
                                                 "[InstalacaoVersao5]", "DriveCD=D:", "Localc=C:\\KELU",
                                                 "IdiomaInst=" + language}));
    writeFile(system + "/keluesc.ini", windowsText({"[InstalacaoVersao5]", "DriveCD=D:",
                                                    "Local=C:\\KELUESC\\", "Idioma=" + language}));
    writeFile(system + "/velmesc.ini", windowsText({"[InstalacaoVersao5]", "DriveCD=D:",
                                                    "Local=C:\\VELMESC", "Idioma=" + language}));
    // The language marker of local installations: only its name counts.
    writeFile(system + "/" + language + ".qev", QByteArray());
}

void writeCourseDisc(const QString& d)
{
    // The disc marker: only its presence counts.
    writeFile(d + "/IDIOMA.QEV", QByteArray());
    writeFile(d + "/Autorun.inf", windowsText({"[autorun]", "Open=PELMARIN.EXE", "Icon=PELMARIN.EXE,0"}));
    pel::mkcourse::writeSampleLessonDatabase(d, QString::fromLatin1(pel::kLessonDatabasePasswordDefault));
    pel::mkcourse::writeMessageDatabase(d + "/BancoMsg.Mdb");
    pel::mkcourse::writeCalibrationMessageDatabase(d + "/MsgCalib.Mdb");
}

// The installation keeps its own copy of the message database and the help, read in disc mode.
void writeInstallation(const QString& c)
{
    makeFolder(c + "/KELU/DADOS");
    pel::mkcourse::writeMessageDatabase(c + "/KELU/BancoMsg.Mdb");
    const QString help = c + "/KELU/HELP";
    makeFolder(help);
    for (const char* language : {"POR", "ING", "ESP"})
        if (!pel::mkcourse::writeHelpFiles(help, QString::fromLatin1(language)))
            std::exit(1);
    pel::mkcourse::writeHelpDatabase(help + "/Help.mdb");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString language = QStringLiteral("POR");
    QString out;
    bool usable = true;
    while (!args.isEmpty() && usable) {
        const QString arg = args.takeFirst();
        if (arg == "--language" && !args.isEmpty())
            language = args.takeFirst().toUpper();
        else if (out.isEmpty() && !arg.startsWith("--"))
            out = arg;
        else
            usable = false;
    }
    if (!usable || out.isEmpty() || !QStringList{"POR", "ING", "ESP"}.contains(language)) {
        QTextStream(stderr) << "usage: mkcourse OUTDIR [--language POR|ING|ESP]\n";
        return 2;
    }
    const QString root = QDir(out).absolutePath();
    writeSystemDrive(root + "/c", language);
    writeInstallation(root + "/c");
    writeCourseDisc(root + "/d");
    QTextStream(stdout) << "C=" << root << "/c;D=" << root << "/d:cdrom\n";
    return 0;
}
