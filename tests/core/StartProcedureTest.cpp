// The start decisions of the student program on small drive trees made per test.
#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "core/StartProcedure.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pel;

namespace {

// Maps drive letters to folders of a temporary tree, writes the setting file a case needs, runs
// the start procedure and compares what it left in App with what the files should lead to. All
// starts go through start(): a fresh App and fresh hooks, readCommandLine, runStartWindowLoad,
// then a copy of the results. The end of the program arrives as a ProgramEnded exception. What
// carries over to the next start is the files on disk, the process-wide drive table and the
// current drive, so a test sets these before it calls start(). The last test checks a text
// function and needs no drives.
QByteArray ini(const QStringList& lines) { return lines.join("\r\n").toLatin1() + "\r\n"; }

// Records instead of acting: the installer path is stored, not launched, and the answer about
// another copy is a flag the test sets. The chain's steps capture this, so the object has to
// outlive the run.
class ProcedureHooks : public StartHooks {
public:
    QString installer;
    int chainRuns = 0;
    int openings = 0; // the chain's last step, after the preparation
    bool otherCopy = false;
    std::function<void(int run)> chainStep; // runs as the chain's first step
    bool anotherCopyRunning() override { return otherCopy; }
    void startInstaller(const QString& winPath) override { installer = winPath; }
    QList<StartStep> startChain() override
    {
        // The order matters: an exception in the first step has to keep the second from running,
        // so openings below chainRuns tells that a run stopped at its first step.
        return {{"chain",
                 [this] {
                     ++chainRuns;
                     if (chainStep)
                         chainStep(chainRuns);
                 }},
                {"opening", [this] { ++openings; }}};
    }
};

struct Outcome {
    ModGeral g;
    bool ended = false;
    QString installer;
    int chainRuns = 0;
    int openings = 0;
    QString currentDrive;
    QString language;
};

class StartProcedureTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    QString drives;

    void SetUp() override
    {
        tmp.mkdir("c/WINDOWS/SYSTEM");
        tmp.mkdir("c/KELU/DADOS");
        // The marker is an empty file: its presence on the drive, not its content, decides for
        // disc mode in these tests.
        tmp.write("d/IDIOMA.QEV", {});
        tmp.write("e/IDIOMA.QEV", {});
        drives = "C=" + tmp.file("c") + ";D=" + tmp.file("d") + ":cdrom;E=" + tmp.file("e") + ":cdrom";
        DriveTable::instance().configure(drives);
        throwOnEnd();
    }
    // The drive table and the final step outlive the fixture, so both are put back before another
    // test can meet drives that point into this temporary tree.
    void TearDown() override
    {
        resetFinalStep();
        DriveTable::instance().reload();
    }

    // Writes the whole file anew, so keys of an earlier loop case do not linger: a case without
    // DriveCD really has none.
    void keluIni(const QStringList& keys) { tmp.write("c/WINDOWS/SYSTEM/kelu.ini", ini(QStringList{"[InstalacaoVersao5]"} + keys)); }

    Outcome start(const QString& program, const QString& commandLine = {},
                  std::function<void(ProcedureHooks&)> prepare = {})
    {
        AppSettings settings;
        settings.programName = program;
        settings.commandLine = commandLine;
        App app(settings);
        ProcedureHooks hooks;
        if (prepare)
            prepare(hooks);
        Outcome out;
        readCommandLine(app);
        // Only ProgramEnded is caught. An error that the procedure lets through reaches the test
        // framework as a failure instead of passing for an ended program.
        try {
            runStartWindowLoad(app, hooks);
        } catch (const ProgramEnded&) {
            out.ended = true;
        }
        // Reached after an ended start too, so a test can see how far the procedure had come.
        out.g = app.geral;
        out.installer = hooks.installer;
        out.chainRuns = hooks.chainRuns;
    out.openings = hooks.openings;
        out.currentDrive = currentDrive();
        out.language = LeIdiomaMensagens(app);
        return out;
    }
};

} // namespace

// The same facts lie under different keys: kelu.ini has Localc and IdiomaInst, the other two files
// Local and Idioma. The files also differ in folder and language, so a wrong file or key shows at
// once: BREVANOS must give C:\ESC and ESP, VELMESC C:\VELM and POR.
TEST_F(StartProcedureTest, EditionTableChoosesIniFileKeysAndTitle)
{
    tmp.write("c/WINDOWS/SYSTEM/kelu.ini", ini({"[InstalacaoVersao5]", "DriveCD=D:", "Localc=C:\\KELU", "IdiomaInst=ING"}));
    tmp.write("c/WINDOWS/SYSTEM/keluesc.ini", ini({"[InstalacaoVersao5]", "DriveCD=D:", "Local=C:\\ESC", "Idioma=ESP"}));
    tmp.write("c/WINDOWS/SYSTEM/velmesc.ini", ini({"[InstalacaoVersao5]", "DriveCD=D:", "Local=C:\\VELM", "Idioma=POR"}));
    struct Case {
        QString program, install, language, title;
    };
    const QList<Case> cases = {
        {"PELMARIN", "C:\\KELU", "ING", "KELU VELM - vs. 5"},
        {"ALUNO", "C:\\KELU", "ING", "KELU VELM - vs. 5"},
        {"BREVANOS", "C:\\ESC", "ESP", "KELU VAREDE - vs. 5"},
        {"VELMESC", "C:\\VELM", "POR", "KELU VELM VAREDE - vs. 5"},
        {"pelmarin", "C:\\KELU", "ING", "KELU VELM - vs. 5"}, // the file name is upper-cased first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const Outcome out = start(c.program);
        EXPECT_EQ(out.g.strNomeExe, c.program.toUpper());
        EXPECT_EQ(out.g.PathInstalacao, c.install);
        EXPECT_EQ(out.g.PathDados, c.install + "\\DADOS\\");
        EXPECT_EQ(out.language, c.language);
        EXPECT_EQ(out.g.strTituloJanela, c.title);
        EXPECT_TRUE(out.g.blnModoCD);
        EXPECT_EQ(out.g.PathConteudo, "D:");
        EXPECT_EQ(out.currentDrive, "D:");
        EXPECT_EQ(out.chainRuns, 1);
        EXPECT_FALSE(out.ended);
    }
}

TEST_F(StartProcedureTest, InstallFolderLosesOneTrailingBackslash)
{
    struct Case {
        QString value, install;
    };
    const QList<Case> cases = {
        {"C:\\KELU", "C:\\KELU"},
        {"C:\\KELU\\", "C:\\KELU"},
        {"C:\\KELU\\\\", "C:\\KELU\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        keluIni({"DriveCD=D:", "Localc=" + c.value});
        const Outcome out = start("PELMARIN");
        EXPECT_EQ(out.g.PathInstalacao, c.install);
        EXPECT_EQ(out.g.PathDados, c.install + "\\DADOS\\");
    }
}

// The content drive comes from DriveCD or else from the first CD-ROM drive, and the marker on it
// sets the mode. Without the marker the mode is local, yet the DADOS folder under Localc is still
// used; the fallback takes over in local mode when Localc is missing or when no drive was found at
// all.
TEST_F(StartProcedureTest, DiscDriveAndModeDecisions)
{
    struct Case {
        const char* name;
        QStringList keys;
        QString drives; // empty: the fixture's
        QString conteudo;
        bool discMode;
        QString dados;
    };
    const QString fallback = "C:\\KELU\\";
    const QList<Case> cases = {
        {"drive with backslash", {"DriveCD=E:\\", "Localc=C:\\INST"}, {}, "E:", true, "C:\\INST\\DADOS\\"},
        {"no marker on the named drive keeps the install data folder",
         {"DriveCD=C:", "Localc=C:\\INST"}, {}, "C:", false, "C:\\INST\\DADOS\\"},
        {"no marker and no install folder: fallback", {"DriveCD=C:"}, {}, "C:", false, fallback},
        {"no DriveCD: first CD-ROM drive", {"Localc=C:\\INST"}, {}, "D:", true, "C:\\INST\\DADOS\\"},
        {"no DriveCD and no CD-ROM drive: local with fallback even with an install folder",
         {"Localc=C:\\INST"}, "C=%1/c", ":", false, fallback},
        {"one-character DriveCD names no drive", {"DriveCD=D", "Localc=C:\\INST"}, {}, "D", false,
         "C:\\INST\\DADOS\\"},
        {"garbage DriveCD names no drive", {"DriveCD=*?x", "Localc=C:\\INST"}, {}, "*?", false,
         "C:\\INST\\DADOS\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in every round, because the case with C: alone would otherwise leave those
        // after it without discs; its %1 becomes the temporary folder.
        DriveTable::instance().configure(c.drives.isEmpty() ? drives : c.drives.arg(tmp.path()));
        keluIni(c.keys);
        const Outcome out = start("PELMARIN");
        EXPECT_EQ(out.g.PathConteudo, c.conteudo);
        EXPECT_EQ(out.g.blnModoCD, c.discMode);
        EXPECT_EQ(out.g.PathDados, c.dados);
        EXPECT_EQ(out.chainRuns, 1);
        EXPECT_FALSE(out.ended);
        if (c.discMode) {
            EXPECT_EQ(out.currentDrive, c.conteudo);
        }
    }
    EXPECT_TRUE(QFileInfo(tmp.file("c/KELU")).isDir()) << "the fallback data folder is created";
}

// OUTRO is not in the edition table, so kelu.ini goes unread although it is there: its DriveCD=E:
// would give E:, but the search gives D:. The data folder stays empty even though the start is in
// disc mode.
TEST_F(StartProcedureTest, OtherProgramNameReadsNoSetting)
{
    keluIni({"DriveCD=E:", "Localc=C:\\KELU", "IdiomaInst=POR"});
    const Outcome out = start("OUTRO");
    EXPECT_EQ(out.g.strTituloJanela, "");
    EXPECT_EQ(out.g.PathInstalacao, "");
    EXPECT_EQ(out.g.PathConteudo, "D:") << "the disc is searched on the first CD-ROM drive";
    EXPECT_TRUE(out.g.blnModoCD);
    EXPECT_EQ(out.g.PathDados, "");
    EXPECT_EQ(out.language, "");
}

TEST_F(StartProcedureTest, MissingEmptyOrBinarySettingFiles)
{
    QByteArray binary;
    // 7919 % 256 is 239, an odd step, so the bytes run 0, 239, 222 and on through all 256 values
    // before repeating, 16 rounds in 4096 bytes. Zero bytes and line ends are thus among them.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    // std::optional keeps a missing file apart from one of zero bytes: the conditions on content
    // below ask whether there is a value, so the empty case does write its file.
    const QList<std::pair<const char*, std::optional<QByteArray>>> cases = {
        {"missing", std::nullopt}, {"empty", QByteArray()}, {"binary", binary}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        QFile::remove(tmp.file("c/WINDOWS/SYSTEM/kelu.ini"));
        if (content)
            tmp.write("c/WINDOWS/SYSTEM/kelu.ini", *content);
        const Outcome out = start("PELMARIN");
        EXPECT_EQ(out.g.PathInstalacao, "");
        EXPECT_EQ(out.g.PathConteudo, "D:");
        EXPECT_TRUE(out.g.blnModoCD);
        EXPECT_EQ(out.language, "");
        EXPECT_EQ(out.g.strTituloJanela, "KELU VELM - vs. 5");
        EXPECT_FALSE(out.ended);
        if (content) {
            EXPECT_EQ(QFileInfo(tmp.file("c/WINDOWS/SYSTEM/kelu.ini")).size(), content->size())
                << "the setting file is left as it was";
        }
    }
}

TEST_F(StartProcedureTest, InstallFolderThatDoesNotExistIsKeptAndNotCreated)
{
    keluIni({"DriveCD=D:", "Localc=C:\\NAOEXISTE"});
    const Outcome out = start("PELMARIN");
    EXPECT_EQ(out.g.PathDados, "C:\\NAOEXISTE\\DADOS\\");
    EXPECT_FALSE(QFileInfo::exists(tmp.file("c/NAOEXISTE")));
    EXPECT_FALSE(out.ended);
}

TEST_F(StartProcedureTest, InstallerUnderTheCurrentFolderStartsAndEnds)
{
    keluIni({"DriveCD=D:"});
    // The disc spells it SETUP/setup.exe while the expected path says Setup\Setup.exe: the search
    // ignores case, and the hook gets the program's own spelling.
    tmp.write("d/SETUP/setup.exe", "#!/bin/sh\n");
    changeDrive("D:");
    const Outcome out = start("PELMARIN");
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.installer, "D:\\Setup\\Setup.exe");
    EXPECT_EQ(out.chainRuns, 0);

    // From a folder that is not a drive's root the name does not lead to the installer.
    tmp.mkdir("d/SUB");
    changeDrive("D:");
    changeFolder("D:\\SUB");
    // An installer now lies in D:\SUB and the earlier one is still in the root, so finding either
    // would end this start.
    tmp.write("d/SUB/Setup/Setup.exe", "#!/bin/sh\n");
    const Outcome inFolder = start("PELMARIN");
    EXPECT_FALSE(inFolder.ended);
    EXPECT_EQ(inFolder.installer, "");
}

// The check for another copy comes before the settings are read: kelu.ini names C:\KELU, yet
// PathInstalacao is still empty when the program ends.
TEST_F(StartProcedureTest, AnotherCopyEndsAtOnce)
{
    keluIni({"DriveCD=D:", "Localc=C:\\KELU"});
    const Outcome out = start("PELMARIN", {}, [](ProcedureHooks& h) { h.otherCopy = true; });
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.chainRuns, 0);
    EXPECT_EQ(out.g.PathInstalacao, "");
}

TEST_F(StartProcedureTest, DriveNotReadyGoesLocalAndRunsTheChainAgainOnce)
{
    // A CD-ROM drive without a disc: the marker test fails with error 52.
    DriveTable::instance().configure("C=" + tmp.file("c") + ";D=" + tmp.file("nodisc") + ":cdrom");
    keluIni({"DriveCD=D:"});
    const Outcome out = start("PELMARIN");
    EXPECT_FALSE(out.ended);
    EXPECT_FALSE(out.g.blnModoCD);
    EXPECT_EQ(out.g.PathDados, "C:\\KELU\\");
    // The error came from the marker test, before the chain began, so there was no failed run to
    // repeat.
    EXPECT_EQ(out.chainRuns, 1);

    // The chain failing so runs once more in local mode; failing again in any way, it ends
    // the program there instead of going on past the failed step.
    keluIni({"DriveCD=C:", "Localc=C:\\INST"});
    struct Again {
        const char* name;
        int secondError; // 0: the second run succeeds
        bool ended;
    };
    // The first run fails with 52 in all three cases. The rows differ in the second run, which
    // meets no error, one of the not-ready kind, or one of another kind.
    const Again again[] = {
        {"second run succeeds", 0, false},
        {"second run not ready again", 76, true},
        {"second run other error", 5, true},
    };
    for (const Again& c : again) {
        SCOPED_TRACE(c.name);
        const Outcome twice = start("PELMARIN", {}, [&](ProcedureHooks& h) {
            h.chainStep = [&](int run) {
                if (run == 1)
                    pel::raise(52, "D:IDIOMA.QEV");
                if (c.secondError)
                    pel::raise(c.secondError, "X:\\");
            };
        });
        EXPECT_EQ(twice.ended, c.ended);
        EXPECT_EQ(twice.chainRuns, 2);
        EXPECT_FALSE(twice.g.blnModoCD);
        EXPECT_EQ(twice.g.PathDados, "C:\\INST\\DADOS\\") << "the install data folder is kept";
        EXPECT_EQ(twice.openings, c.ended ? 0 : 1) << "no window opens after a failed step";
    }

    // Any other error ends the program.
    const Outcome other = start("PELMARIN", {}, [](ProcedureHooks& h) {
        h.chainStep = [](int) { pel::raise(5); };
    });
    EXPECT_TRUE(other.ended);
    // Error 5 is not a drive-not-ready error, so the first failure is final and no second run
    // follows.
    EXPECT_EQ(other.chainRuns, 1);
}

TEST_F(StartProcedureTest, UnreachableSystemDriveEndsCleanly)
{
    DriveTable::instance().configure("C=" + tmp.file("missing") + ";D=" + tmp.file("d") + ":cdrom");
    // The current folder lies on the missing drive: the installer test reports it not
    // ready (71), which ends the program; nothing is created for the missing drive.
    const Outcome out = start("PELMARIN");
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.language, "");
    EXPECT_EQ(out.chainRuns, 0);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("missing")));

    // Started from the disc, the same table starts: the setting file counts as missing.
    changeDrive("D:");
    const Outcome fromDisc = start("PELMARIN");
    EXPECT_FALSE(fromDisc.ended);
    EXPECT_TRUE(fromDisc.g.blnModoCD);
    EXPECT_EQ(fromDisc.g.PathConteudo, "D:");
    EXPECT_FALSE(QFileInfo::exists(tmp.file("missing")));
}

TEST_F(StartProcedureTest, HostFolderStartedInBecomesTheCurrentFolder)
{
    // A local installation starts in the book's folder; the drive may be mapped through a
    // symbolic link, while the process knows its folder by its real path.
    tmp.mkdir("c/KELU/LIVROS/KE/KE1");
    ASSERT_TRUE(QFile::link(tmp.file("c"), tmp.file("linked")));
    struct Case {
        QString table;
        QString hostFolder;
        QString drive;
        QString folder;
    };
    const QList<Case> cases = {
        {drives, tmp.file("c/KELU/LIVROS/KE/KE1"), "C:", "C:\\KELU\\LIVROS\\KE\\KE1"},
        {"C=" + tmp.file("linked"), tmp.file("c/KELU/LIVROS/KE/KE1"), "C:", "C:\\KELU\\LIVROS\\KE\\KE1"},
        {"C=" + tmp.file("linked"), tmp.file("linked/KELU"), "C:", "C:\\KELU"},
        {drives, tmp.file("d"), "D:", "D:\\"},
        // Outside every drive: the table's own start, the root of C:.
        {drives, tmp.path(), "C:", "C:\\"},
    };
    // The working folder belongs to the whole process, so it is kept here and put back after the
    // loop.
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString() + " / " + c.hostFolder.toStdString());
        DriveTable::instance().configure(c.table);
        ASSERT_TRUE(QDir::setCurrent(c.hostFolder));
        adoptHostWorkingFolder();
        EXPECT_EQ(currentDrive(), c.drive);
        EXPECT_EQ(currentFolder(), c.folder);
    }
    QDir::setCurrent(before);
}

TEST_F(StartProcedureTest, FirstCommandLineWordAloneUnlocksPrinting)
{
    keluIni({"DriveCD=D:"});
    struct Case {
        QString commandLine;
        bool unlocked;
        int words;
    };
    // The line is split at every single space: a leading space makes an empty first word, hence
    // two words and no unlocking. An empty line gives no words rather than one empty word, and the
    // comparison heeds case.
    const QList<Case> cases = {
        {"", false, 0},
        {"Abrir_Tdxo_QWNR8", true, 1},
        {"Abrir_Tdxo_QWNR8 outro", true, 2},
        {"outro Abrir_Tdxo_QWNR8", false, 2},
        {"abrir_tdxo_qwnr8", false, 1},
        {" Abrir_Tdxo_QWNR8", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        const Outcome out = start("PELMARIN", c.commandLine);
        EXPECT_EQ(out.g.blnImprimeSemRestricao, c.unlocked);
        EXPECT_EQ(out.g.vetParametros.size(), c.words);
    }
}

TEST(StartTexts, SmallFontsTextInEachLanguageSaysWhatToSetHere)
{
    // Each language keeps the old sentence's shape and names the setting this system reads.
    const struct {
        const char* idioma;
        const char* inicio;
        const char* fim;
    } casos[] = {
        {"POR", "Altere a configuração de ''QT_FONT_DPI''", "e execute o KELU novamente."},
        {"ING", "Change the ''QT_FONT_DPI'' configuration", "and run KELU again."},
        {"ESP", "Altera la configuración de ''QT_FONT_DPI''", "y ejecuta el KELU nuevamente."},
    };
    for (const auto& c : casos) {
        const QString texto = smallFontsText(c.idioma);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.inicio)));
        EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.fim)));
        EXPECT_TRUE(texto.contains("''96''"));
        // Two quoted items, QT_FONT_DPI and 96, with a doubled quote before and after: 2 + 2 = 4.
        EXPECT_EQ(texto.count("''"), 4);
        EXPECT_FALSE(texto.contains("equeñas") || texto.contains("equenas") || texto.contains("Small"));
    }
    // The language code is matched with its case, and an unknown one gives an empty text.
    EXPECT_EQ(smallFontsText("por"), "");
    EXPECT_EQ(smallFontsText(""), "");
}
