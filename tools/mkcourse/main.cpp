// mkcourse: writes the sample course as a drive tree.
//
//   mkcourse OUTDIR [--language POR|ING|ESP] [--local]
//
// OUTDIR/c is the C: drive: the Windows and system folders with the edition INI files and the
// language marker, and the installation C:\KELU.
//
// --language sets the language of the installation (the program's messages) and of the book (its
// own texts: the book catalogue, the practice-test wording, the toolbar's captions; the lessons
// themselves are written in English). Without it the installation is Portuguese and the book
// English.
//
// By default the course comes on a disc: OUTDIR/d is the course disc, the installation holds
// the data folder, its own message database and the help. It prints the drive table to use:
// C=OUTDIR/c;D=OUTDIR/d:cdrom.
//
// With --local the course is installed on C: and there is no disc: the edition INI files name
// no disc drive, the common data lies in C:\KELU\Dados Comuns (message database, student
// template, help, the common pictures and sounds) and the book in C:\KELU\LIVROS\KE\KE1, three
// levels below it (lesson database, the book's own pictures, sounds and videos). The student
// data go to C:\KELU\, the data folder of a local installation without a disc drive. It prints
// the drive table (C=OUTDIR/c) and, on a second line, START= and the book's host folder, which
// the program is started from.
//
// What it is making goes to standard error, a line a step.
#include "BookMedia.h"
#include "BoxPictures.h"
#include "CourseWriter.h"
#include "ExercisePictures.h"
#include "HelpFiles.h"
#include "IdentificationPictures.h"
#include "ItemPictures.h"
#include "LessonContent.h"
#include "MediaJobs.h"
#include "MediaWindowPictures.h"
#include "MenuPictures.h"
#include "MessageContent.h"
#include "OpeningMedia.h"
#include "PrintPictures.h"
#include "ScoreBoardPictures.h"
#include "StudentTemplate.h"
#include "SystemFolder.h"
#include "ToolbarPictures.h"
#include "core/LessonDatabaseFormat.h"
#include "core/StudentDatabaseFormat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

using namespace pel::mkcourse;

namespace {

// Where each kind of content goes, as host folders.
struct Layout {
    QString systemDrive;  // C:
    QString installation; // C:\KELU
    QString common;       // the content every book shares
    QString book;         // the content of the sample book
    QString help;         // the help files and the help database
    QString driveCD;      // the disc drive the edition INI files name, or nothing
};

void require(bool made)
{
    if (!made)
        std::exit(1);
}

void step(const char* what)
{
    std::fprintf(stderr, "mkcourse: %s\n", what);
}

// The languages of the installation and of the book.
struct Languages {
    QString installation;
    QString book;
};

// What all books share: the message databases, the student template and the system pictures.
void writeCommonContent(const QString& common, const QString& bookLanguage, MediaJobs& jobs)
{
    step("message databases and the student template");
    makeFolder(common);
    writeMessageDatabase(common + "/BancoMsg.Mdb", bookLanguage);
    writeCalibrationMessageDatabase(common + "/MsgCalib.Mdb");
    writeStudentTemplate(common + "/ALUNO.MDB", QString::fromLatin1(pel::kStudentDatabasePasswordDefault));
    step("system pictures: icons, boxes, identification, media windows, toolbar");
    writeItemPictures(common + "/IMAGEM/SISTEMA/ICONES");
    require(writeBoxPictures(common) && writeIdentificationPictures(common) && writeMediaWindowPictures(common, jobs));
    require(writeToolbarPictures(common, bookLanguage));
}

// The sample book: its lesson database and media. Its opening sound and the audio screens'
// backgrounds are system content, so they go with the common content.
void writeBookContent(const QString& book, const QString& common, const QString& bookLanguage, MediaJobs& jobs)
{
    makeFolder(book);
    step("the lesson database");
    writeSampleLessonDatabase(book, QString::fromLatin1(pel::kLessonDatabasePasswordDefault), bookLanguage);
    step("the book's pictures");
    require(writeBookMedia(book, common, jobs) && writeExercisePictures(book));
    step("the opening movie");
    require(writeOpeningMedia(book, common));
    step("the score board's pictures and animations");
    require(writeScoreBoardPictures(common, book));
    step("the printing windows' pictures");
    require(writePrintPictures(common));
    step("the menu's pictures and movie");
    require(writeMenuPictures(book, common));
}

void writeHelp(const QString& help)
{
    step("help files");
    makeFolder(help);
    for (const char* language : {"POR", "ING", "ESP"})
        require(writeHelpFiles(help, QString::fromLatin1(language)));
    writeHelpDatabase(help + "/Help.mdb");
}

void writeCourse(const Layout& layout, const Languages& languages)
{
    step("system folder and installation");
    writeSystemFolder(layout.systemDrive, layout.driveCD, languages.installation);
    makeFolder(layout.installation);
    // The sounds and videos are made in the background while the pictures are painted.
    MediaJobs jobs;
    writeCommonContent(layout.common, languages.book, jobs);
    writeBookContent(layout.book, layout.common, languages.book, jobs);
    writeHelp(layout.help);
    step("waiting for the sounds and videos");
    require(jobs.finish());
}

Layout discLayout(const QString& root)
{
    const QString installation = root + "/c/KELU";
    return {root + "/c", installation, root + "/d", root + "/d", installation + "/HELP", "D:"};
}

Layout localLayout(const QString& root)
{
    const QString installation = root + "/c/KELU";
    const QString common = installation + "/Dados Comuns";
    // Three levels below the folder that holds "Dados Comuns".
    const QString book = installation + "/LIVROS/KE/KE1";
    return {root + "/c", installation, common, book, common + "/HELP", QString()};
}

void writeDiscCourse(const QString& root, const Languages& languages)
{
    const Layout layout = discLayout(root);
    writeCourse(layout, languages);
    // The disc marker: only its presence counts.
    writeFile(layout.book + "/IDIOMA.QEV", QByteArray());
    writeFile(layout.book + "/Autorun.inf", windowsText({"[autorun]", "Open=PELMARIN.EXE", "Icon=PELMARIN.EXE,0"}));
    // The student program's file on the disc only shows the launcher that the disc is there.
    writeFile(layout.book + "/PELMARIN.EXE", QByteArray());
    // The installation keeps the data folder and its own copy of the message database, read in disc mode.
    makeFolder(layout.installation + "/DADOS");
    writeMessageDatabase(layout.installation + "/BancoMsg.Mdb", languages.book);
    QTextStream(stdout) << "C=" << root << "/c;D=" << root << "/d:cdrom\n";
}

void writeLocalCourse(const QString& root, const Languages& languages)
{
    const Layout layout = localLayout(root);
    writeCourse(layout, languages);
    QTextStream(stdout) << "C=" << root << "/c\n"
                        << "START=" << layout.book << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures carry painted text, which needs the GUI library but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    Languages languages{QStringLiteral("POR"), QStringLiteral("ING")};
    QString out;
    bool local = false;
    bool usable = true;
    while (!args.isEmpty() && usable) {
        const QString arg = args.takeFirst();
        if (arg == "--language" && !args.isEmpty())
            languages.installation = languages.book = args.takeFirst().toUpper();
        else if (arg == "--local")
            local = true;
        else if (out.isEmpty() && !arg.startsWith("--"))
            out = arg;
        else
            usable = false;
    }
    if (!usable || out.isEmpty() || !QStringList{"POR", "ING", "ESP"}.contains(languages.installation)) {
        QTextStream(stderr) << "usage: mkcourse OUTDIR [--language POR|ING|ESP] [--local]\n";
        return 2;
    }
    const QString root = QDir(out).absolutePath();
    QElapsedTimer clock;
    clock.start();
    std::fprintf(stderr, "mkcourse: writing the sample course %s to %s\n", local ? "installed on C:" : "on a disc",
                 qPrintable(root));
    if (local)
        writeLocalCourse(root, languages);
    else
        writeDiscCourse(root, languages);
    std::fprintf(stderr, "mkcourse: done in %.1f s\n", clock.elapsed() / 1000.0);
    return 0;
}
