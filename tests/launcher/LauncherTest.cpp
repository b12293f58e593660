// The disc launcher on small drive trees: which drive it finds, what it checks, what it starts
// (a stand-in student program that records where and how it ran) and what it says.
#include "common/TempDir.h"
#include "launcher/Launcher.h"
#include "launcher/frmMensagem.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"

#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pel;
using namespace pel::launcher;

namespace {

// Ends each line with CR LF, the last one too, as the join alone would leave that one open.
QByteArray ini(const QStringList& lines) { return lines.join("\r\n").toUtf8() + "\r\n"; }

struct Box {
    QString title;
    QString text;
};

// What one run left behind. Either the launcher threw ProgramEnded, so ended is true and exitCode
// holds its code, or it returned and window holds the form; exitCode then stays -1.
struct Outcome {
    bool ended = false;
    int exitCode = -1;
    std::unique_ptr<frmMensagem> window;
};

class LauncherTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    QList<Box> boxes;
    // The launcher reads this through a callback, so a test sets it before calling run().
    bool otherCopy = false;

    void SetUp() override
    {
        // From here on the end of the program arrives as a ProgramEnded exception, which run()
        // catches and the tests can check.
        throwOnEnd();
        tmp.mkdir("c/WINDOWS/SYSTEM");
        // The student program of this installation: records its folder and arguments.
        writeProgram("programs/Pelmarin", tmp.file("started.txt"));
        // A program on the disc under the same name, which must never run.
        writeProgram("d/PELMARIN.EXE", tmp.file("disc-program-ran.txt"));
        // One byte is enough, since these tests need the databases only to be present. The
        // launcher asks for BANCOMSG.MDB, so the search must also ignore case.
        tmp.write("d/BancoMsg.Mdb", "x");
        tmp.write("d/ALUNO.MDB", "x");
        tmp.write("d/Autorun.inf", ini({"[autorun]", "Open=PELMARIN.EXE", "Icon=PELMARIN.EXE,0"}));
        // The course was installed from D:, so a disc there passes the drive check. Idioma selects
        // the language of the wrong-drive box, IdiomaInst that of the insert-disc window.
        setKeluIni({"[Instalacao]", "CD=d:", "Idioma=", "[InstalacaoVersao5]", "IdiomaInst=POR"});
        drives("C=%1;D=%2:cdrom", {"c", "d"});
    }

    void TearDown() override
    {
        // The final step and the drive table belong to the whole process, so both are put back or
        // the next test would inherit them.
        resetFinalStep();
        DriveTable::instance().configure(QString());
    }

    void writeProgram(const QString& relative, const QString& record)
    {
        // The script writes its folder and then its arguments to a .tmp file and renames it only
        // when complete, so started(), which polls for the final name, never reads half a record.
        // One arg() call fills every %1.
        const QString path = tmp.write(relative, QStringLiteral("#!/bin/sh\npwd > '%1.tmp'\necho \"$@\" >> '%1.tmp'\n"
                                                                "mv '%1.tmp' '%1'\n")
                                                     .arg(record)
                                                     .toUtf8());
        // Without the execute permission the program would be refused, as the file programs/Aluno
        // is in a later test.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }

    void setKeluIni(const QStringList& lines) { tmp.write("c/WINDOWS/SYSTEM/kelu.ini", ini(lines)); }

    void drives(QString table, const QStringList& folders)
    {
        // Each arg() fills the lowest marker left, so the folders must stand in the order of the
        // numbers: with {"c", "d"}, %1 becomes the path of c and %2 that of d. A folder that was
        // never made stands for a drive without a disc.
        for (const QString& folder : folders)
            table = table.arg(tmp.file(folder));
        DriveTable::instance().configure(table);
    }

    // Runs the launcher with its outside contacts replaced: message boxes are collected in boxes
    // and the question about another copy is answered by otherCopy.
    Outcome run(const QString& commandLine)
    {
        LauncherContext context;
        context.linhaDeComando = commandLine;
        context.pastaProgramas = tmp.file("programs");
        // The callbacks capture the fixture and not the local context, because a window that run()
        // returns can still show a box later, when its OK is clicked.
        context.outraCopiaRodando = [this] { return otherCopy; };
        context.mensagem = [this](const QString& title, const QString& text) { boxes << Box{title, text}; };
        Outcome outcome;
        try {
            // If IniciaLauncher throws, the reset never happens and window stays null.
            outcome.window.reset(IniciaLauncher(context));
        } catch (const ProgramEnded& end) {
            outcome.ended = true;
            outcome.exitCode = end.exitCode;
        }
        return outcome;
    }

    // The stand-in student program's record (its folder, then its arguments), once it has run.
    QStringList started(int waitMs = 5000)
    {
        // The student program is a process of its own and may still be at work when run() returns,
        // hence the polling. A test that expects no start passes a short wait, which is then spent
        // in full, and gets an empty list.
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(tmp.file("started.txt")) && clock.elapsed() < waitMs)
            QTest::qWait(20);
        QFile f(tmp.file("started.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // A program started without arguments echoes an empty line, which is dropped here: the
        // record has one entry then, and two with "/demo".
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

// Case is ignored but blanks are not: a space before or after the word, or a second word, gives no
// edition.
TEST_F(LauncherTest, CommandLineMustBeOneEditionWordInAnyCase)
{
    struct Case {
        const char* line;
        const char* program; // nullptr: no edition
        const char* iniFile;
    };
    const Case cases[] = {
        {"KELU_VELM5", "PELMARIN.EXE", "KELU.INI"},   {"kelu_velm5", "PELMARIN.EXE", "KELU.INI"},
        {"KELU_VELM", "ALUNO.EXE", "KELU.INI"},       {"Varede_Dorv", "BREVANOS.EXE", "KELUESC.INI"},
        {"VAREDE_VELM", "VELMESC.EXE", "VELMESC.INI"}, {" KELU_VELM5", nullptr, nullptr},
        {"KELU_VELM5 ", nullptr, nullptr},            {"", nullptr, nullptr},
        {"KELU_VELM5 KELU_VELM", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Edicao* edicao = edicaoDaLinha(QString::fromLatin1(c.line));
        // A refused line stops here, because the checks further down read through the edition
        // pointer.
        if (!c.program) {
            EXPECT_EQ(edicao, nullptr) << '"' << c.line << '"';
            continue;
        }
        ASSERT_NE(edicao, nullptr) << c.line;
        EXPECT_EQ(edicao->programa, QString::fromLatin1(c.program));
        EXPECT_EQ(edicao->arquivoIni, QString::fromLatin1(c.iniFile));
    }
}

TEST_F(LauncherTest, WrongCommandLineShowsTheThreeLanguageBoxAndStartsNothing)
{
    // The leading space alone makes the line wrong; without it the same word starts the program.
    const Outcome outcome = run(" KELU_VELM5");
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "LoadKELU");
    EXPECT_EQ(boxes[0].text,
              "Este programa só pode ser executado através do atalho criado na instalação.\n\n"
              "This program can only be run by using the shortcut created after installation.\n\n"
              "Este programa sólo puede ser ejecutado a través del atajo creado en la instalación.");
    // A program started by mistake would leave its record a moment later, so its absence means
    // something only after a wait.
    EXPECT_TRUE(started(300).isEmpty());
}

TEST_F(LauncherTest, StartsTheInstalledStudentProgramInTheDiscRootAndEnds)
{
    const Outcome outcome = run("kelu_velm5");
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(boxes.isEmpty());
    const QStringList record = started();
    ASSERT_FALSE(record.isEmpty()) << "the student program was not started";
    // Both sides are made canonical because the shell and the test may spell one folder
    // differently, for instance through a symbolic link.
    EXPECT_EQ(QFileInfo(record[0]).canonicalFilePath(), QFileInfo(tmp.file("d")).canonicalFilePath());
    // The launcher's own current folder has moved to the disc root as well, here in drive
    // notation.
    EXPECT_EQ(currentFolder(), "D:\\");
    // The disc's own file of that name only proves the disc is there.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("disc-program-ran.txt")));
}

TEST_F(LauncherTest, OpenEntryArgumentsReachTheProgram)
{
    // Section and key are found in any case and with blanks around the equals sign, and the text
    // after the program name is passed on as its argument.
    tmp.write("d/Autorun.inf", ini({"[AUTORUN]", "open = pelmarin.exe /demo"}));
    run("KELU_VELM5");
    const QStringList record = started();
    ASSERT_EQ(record.size(), 2);
    EXPECT_EQ(record[1], "/demo");
}

TEST_F(LauncherTest, SkipsCdRomDrivesWithoutTheDiscOrWithoutAllThreeFiles)
{
    // D: has no disc, E: lacks ALUNO.MDB (a folder of that name does not count), F: holds the disc.
    tmp.mkdir("e-empty");
    // E: has the program and the message database, so only the folder named ALUNO.MDB can be what
    // rules it out.
    writeProgram("e/PELMARIN.EXE", tmp.file("unused.txt"));
    tmp.write("e/BANCOMSG.MDB", "x");
    tmp.mkdir("e/ALUNO.MDB");
    // QFile::copy does not create the target's folder, so it has to exist before the loop.
    tmp.mkdir("f");
    for (const char* name : {"PELMARIN.EXE", "BancoMsg.Mdb", "ALUNO.MDB", "Autorun.inf"})
        ASSERT_TRUE(QFile::copy(tmp.file(QStringLiteral("d/") + name), tmp.file(QStringLiteral("f/") + name)));
    // G: shows the same complete folder as a disc but lacks the cdrom mark.
    drives("C=%1;D=%2:cdrom;E=%3:cdrom;F=%4:cdrom;G=%5", {"c", "e-empty", "e", "f", "d"});

    EXPECT_EQ(LocalizaCDComArquivos("PELMARIN.EXE", "BANCOMSG.MDB", "ALUNO.MDB"), "F");
    // Names are trimmed; a fixed drive holding the files is no disc.
    EXPECT_TRUE(ArquivosNoDrive("F", " pelmarin.exe ", "bancomsg.mdb", "ALUNO.MDB"));
    EXPECT_FALSE(ArquivosNoDrive("E", "PELMARIN.EXE", "BANCOMSG.MDB", "ALUNO.MDB"));
    EXPECT_FALSE(ArquivosNoDrive("D", "PELMARIN.EXE", "BANCOMSG.MDB", "ALUNO.MDB"));
    // Q: is not in the table at all, which gives a plain false like an empty drive.
    EXPECT_FALSE(ArquivosNoDrive("Q", "PELMARIN.EXE", "BANCOMSG.MDB", "ALUNO.MDB"));

    // The entry is compared without its blanks and in any case, so " f: " still means F:.
    setKeluIni({"[Instalacao]", "CD= f: "});
    const Outcome outcome = run("KELU_VELM5");
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_FALSE(started().isEmpty());
    EXPECT_EQ(QFileInfo(started()[0]).canonicalFilePath(), QFileInfo(tmp.file("f")).canonicalFilePath());
}

TEST_F(LauncherTest, FindsTheDiscBehindMoreDrivesThanTheOldListBufferHeld)
{
    // C: and sixteen empty CD-ROM drives, then the disc on T:: the list is longer than 64 characters.
    QString table = QStringLiteral("C=%1").arg(tmp.file("c"));
    // The letters D to S make sixteen drives, all on a folder that was never created.
    for (char letter = 'D'; letter <= 'S'; ++letter)
        table += QStringLiteral(";%1=%2:cdrom").arg(QChar::fromLatin1(letter)).arg(tmp.file("none"));
    table += QStringLiteral(";T=%1:cdrom").arg(tmp.file("d"));
    DriveTable::instance().configure(table);
    // Each drive takes four characters, such as "C:\" and its NUL, and one more NUL closes the
    // list: 18 drives give 18 * 4 + 1 = 73. The entry for T: begins at offset 68, beyond the first
    // 64 characters.
    ASSERT_GT(ListaDrives().size(), 64);

    EXPECT_EQ(LocalizaCDComArquivos("PELMARIN.EXE", "BANCOMSG.MDB", "ALUNO.MDB"), "T");
}

TEST_F(LauncherTest, DriveListSplitsAtEachNul)
{
    drives("C=%1;D=%2:cdrom", {"c", "d"});
    QString list = ListaDrives();
    EXPECT_EQ(list, QStringLiteral("C:\\") + QChar(0) + QStringLiteral("D:\\") + QChar(0) + QChar(0));
    // Each call returns the text before the first NUL and removes both from the list, whose length
    // goes 9, 5, 1, 0. The empty third result is the closing NUL.
    EXPECT_EQ(SeparaAteNulo(list), "C:\\");
    EXPECT_EQ(SeparaAteNulo(list), "D:\\");
    EXPECT_EQ(SeparaAteNulo(list), "");
    EXPECT_TRUE(list.isEmpty());
    // Without a NUL the whole text is taken and the list emptied, so a loop that runs until the
    // list is empty still ends.
    QString noNul = QStringLiteral("E:\\");
    EXPECT_EQ(SeparaAteNulo(noNul), "E:\\");
    EXPECT_TRUE(noNul.isEmpty());
    // The codes are those of the Windows call GetDriveType: 5 for a CD-ROM drive, 3 for a fixed
    // one, 1 for a root that does not exist.
    EXPECT_EQ(TipoDrive("D:\\"), 5);
    EXPECT_EQ(TipoDrive("C:\\"), 3);
    EXPECT_EQ(TipoDrive("Q:\\"), 1);
}

TEST_F(LauncherTest, DiscInAnotherDriveThanTheInstalledOneIsRefusedInTheInstallationLanguage)
{
    struct Case {
        QString cd;
        QString idioma;
        QString text; // empty: no box
    };
    // The disc stays in D: throughout. The drive may be written "E:", "E:\" or "e", and the
    // language is trimmed and read in any case. No language gives Portuguese, while an unknown one
    // gives no box, though the launcher ends all the same.
    const QList<Case> cases = {
        {"E:", "", "Este CD só pode ser executado a partir do drive de CD onde ele foi instalado. "},
        {"E:\\", " ing ", "This CD can only be run in the CD drive where it was installed. "},
        {"e", "ESP", "Este CD sólo puede ejecutarse a partir del drive de CD donde fue instalado. "},
        {"E:", "FRA", ""},
        // An empty entry matches no drive.
        {"", "ING", "This CD can only be run in the CD drive where it was installed. "},
    };
    for (const Case& c : cases) {
        boxes.clear();
        setKeluIni({"[Instalacao]", "CD=" + c.cd, "Idioma=" + c.idioma});
        const Outcome outcome = run("KELU_VELM5");
        EXPECT_TRUE(outcome.ended) << c.cd.toStdString();
        EXPECT_EQ(outcome.exitCode, 0);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << c.idioma.toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 1) << c.idioma.toStdString();
            EXPECT_EQ(boxes[0].title, "KELU");
            EXPECT_EQ(boxes[0].text, c.text);
        }
    }
    // One wait serves all the cases, since a start in any of them would have left its record in
    // the same file.
    EXPECT_TRUE(started(300).isEmpty());
}

TEST_F(LauncherTest, AutorunExeSkipsTheDriveCheckButNoDiscProgramIsRun)
{
    writeProgram("d/AUTORUN.EXE", tmp.file("disc-program-ran.txt"));
    tmp.write("d/Autorun.inf", ini({"[Autorun]", "Open=  autorun.exe  "}));
    // An empty CD entry would bring the wrong-drive box if the drive were checked, so the
    // different box below proves that the check was skipped.
    setKeluIni({"[Instalacao]", "CD=", "Idioma=ING"});
    const Outcome outcome = run("KELU_VELM5");
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    // Not the wrong-drive box: the failure to start.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "LoadKELU");
    // The name is shown as the Open entry has it, trimmed but still in lower case, after the disc
    // root.
    EXPECT_EQ(boxes[0].text, "File not found: D:\\autorun.exe");
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("disc-program-ran.txt")));
}

TEST_F(LauncherTest, OnlyTheEditionsStudentProgramsOfThisInstallationCanBeStarted)
{
    tmp.write("programs/notes.txt", "not a program");
    tmp.write("programs/Aluno", "not executable");
    struct Case {
        const char* open;
        bool allowed;
    };
    // Only a bare file name passes, in any case but with its .EXE. ALUNO.EXE is refused because
    // its file here cannot be executed, VELMESC.EXE because the folder has no such program.
    const Case cases[] = {
        {"PELMARIN.EXE", true},      {"pelmarin.exe", true},     {"SETUP.EXE", false},
        {"..\\PELMARIN.EXE", false}, {"SUB\\PELMARIN.EXE", false}, {"Pelmarin", false},
        {"ALUNO.EXE", false},        {"VELMESC.EXE", false},      {"", false},
    };
    for (const Case& c : cases) {
        const ProgramaPermitido programa = programaDoAutorun(QString::fromLatin1(c.open), tmp.file("programs"));
        EXPECT_EQ(!programa.programa.isEmpty(), c.allowed) << c.open;
        if (c.allowed) {
            EXPECT_EQ(programa.programa, QFileInfo(tmp.file("programs/Pelmarin")).absoluteFilePath());
        }
    }

    // The same refusal through a whole run: it ends with code 1 and a box, where a disc in the
    // wrong drive ends with 0.
    tmp.write("d/Autorun.inf", ini({"[Autorun]", "Open=SETUP.EXE"}));
    const Outcome outcome = run("KELU_VELM5");
    EXPECT_EQ(outcome.exitCode, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "File not found: D:\\SETUP.EXE");
}

TEST_F(LauncherTest, NoDiscShowsTheInsertDiscWindowInTheInstalledLanguage)
{
    drives("C=%1;D=%2:cdrom", {"c", "no-disc"});
    struct Case {
        QString idiomaInst;
        QString text;
    };
    // An empty language counts as Portuguese, but an unknown one such as DEU gets a text of its
    // own, without the "Por favor".
    const QList<Case> cases = {
        {"", "Por favor, insira o CD do KELU no drive."},
        {"por", "Por favor, insira o CD do KELU no drive."},
        {" ING", "Please insert the KELU CD in the drive."},
        {"ESP", "Por favor, inserta el CD del KELU en el drive."},
        {"DEU", "Insira o CD do KELU no drive."},
    };
    for (const Case& c : cases) {
        setKeluIni({"[Instalacao]", "CD=D:", "[InstalacaoVersao5]", "IdiomaInst=" + c.idiomaInst});
        Outcome outcome = run("KELU_VELM5");
        ASSERT_FALSE(outcome.ended);
        ASSERT_TRUE(outcome.window);
        frmMensagem& window = *outcome.window;
        EXPECT_EQ(window.lblMensagem->text(), c.text) << c.idiomaInst.toStdString();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "KELU");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window.pos(), QPoint(0, 0));
        EXPECT_EQ(window.size(), QSize(307, 118));
        // With the drive still empty, OK ends the program, and the check after the loop shows that
        // it does so without a box.
        EXPECT_THROW(window.cmdOK_Click(), ProgramEnded);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LauncherTest, OkAfterTheDiscIsInsertedStartsTheStudentProgram)
{
    struct Case {
        const char* what;
        QString cd; // the drive the course was installed from
        bool starts;
        QString box; // "" for none
    };
    const QList<Case> cases = {
        {"disc inserted in its drive", "D:", true, ""},
        {"disc inserted in another drive", "E:", false,
         "Este CD só pode ser executado a partir do drive de CD onde ele foi instalado. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // A record left by the first case would pass for a start in the second.
        QFile::remove(tmp.file("started.txt"));
        // Idioma is absent, so the wrong-drive box comes in Portuguese although IdiomaInst asks
        // for English.
        setKeluIni({"[Instalacao]", "CD=" + c.cd, "[InstalacaoVersao5]", "IdiomaInst=ING"});
        drives("C=%1;D=%2:cdrom", {"c", "no-disc"});
        Outcome outcome = run("KELU_VELM5");
        ASSERT_TRUE(outcome.window);
        // The disc goes into D: while the window waits.
        drives("C=%1;D=%2:cdrom", {"c", "d"});
        // A try block in place of EXPECT_THROW, so that the exit code can be checked too.
        try {
            outcome.window->cmdOK_Click();
            ADD_FAILURE() << "OK did not end the launcher";
        } catch (const ProgramEnded& end) {
            EXPECT_EQ(end.exitCode, 0);
        }
        EXPECT_FALSE(outcome.window->isVisible());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].text, c.box);
        }
        const QStringList record = started(c.starts ? 5000 : 300);
        ASSERT_EQ(!record.isEmpty(), c.starts);
        if (c.starts) {
            EXPECT_EQ(QFileInfo(record[0]).canonicalFilePath(), QFileInfo(tmp.file("d")).canonicalFilePath());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.file("disc-program-ran.txt")));
}

TEST_F(LauncherTest, ClosingTheInsertDiscWindowEndsTheProgram)
{
    // With no CD-ROM drive in the table at all, the launcher still opens the window.
    drives("C=%1", {"c"});
    Outcome outcome = run("KELU_VELM5");
    ASSERT_TRUE(outcome.window);
    EXPECT_THROW(outcome.window->close(), ProgramEnded);
}

TEST_F(LauncherTest, ASecondCopyEndsAtOnce)
{
    otherCopy = true;
    drives("C=%1", {"c"});
    // This command line would bring the three-language box, so the empty list shows that the other
    // copy is looked for first.
    const Outcome outcome = run("nonsense");
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.window);
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
