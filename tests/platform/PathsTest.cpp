#include "DriveFixture.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pel;
using pel::test::errorOf;

namespace {

class Paths : public pel::test::DriveFixture {};

struct Resolution {
    const char* winPath;
    const char* host; // relative to the temporary folder; nullptr when an error is expected
    int error;
};

TEST_F(Paths, ResolvesWindowsPathTexts)
{
    const Resolution cases[] = {
        {"C:\\kelu\\dados", "c/KELU/DADOS", 0},
        {"c:/KELU/Dados/", "c/KELU/DADOS", 0},
        {"C:\\KELU\\DADOS\\New File.txt", "c/KELU/DADOS/New File.txt", 0}, // missing last part keeps its case
        {"C:\\KELU\\README.TXT", "c/KELU/readme.txt", 0},
        {"C:\\..\\..\\KELU", "c/KELU", 0},                 // ".." stays at the root
        {"C:\\KELU\\.\\DADOS\\..\\DADOS", "c/KELU/DADOS", 0},
        {"C:\\", "c", 0},
        {"D:\\setup\\SETUP.EXE", "d/Setup/Setup.exe", 0},
        {"C:\\NOPE\\x.txt", nullptr, 76},                  // missing folder on the way
        {"C:\\KELU\\readme.txt\\x", nullptr, 76},          // a file is no folder
        {"Q:\\x", nullptr, 71},                            // unmapped drive
        {"E:\\x", nullptr, 71},                            // CD-ROM drive without a disc
        {"F:\\x", nullptr, 71},                            // fixed drive whose folder is missing
        {":IDIOMA.QEV", nullptr, 52},
        {"C:\\a*b", nullptr, 52},
        {"C:\\a?b", nullptr, 52},
        {"C:\\a|b", nullptr, 52},
        {"C:\\KELU:x", nullptr, 52},
        {"1:\\x", nullptr, 52},
        {"", nullptr, 52},
        {"\\\\server\\share\\x", nullptr, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winPath);
        QString result;
        EXPECT_EQ(errorOf([&] { result = toHostPath(QString::fromUtf8(c.winPath)); }), c.error);
        if (c.host) {
            EXPECT_EQ(QDir::cleanPath(result), QDir::cleanPath(host(QString::fromUtf8(c.host))));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(host("e/x")));
    EXPECT_FALSE(QFileInfo::exists(host("f"))); // the folder of a drive is never made up
}

TEST_F(Paths, CaseTwinsResolveToTheFirstInSortedOrder)
{
    tmp.write("c/twin/abc", "lower");
    tmp.write("c/twin/ABC", "upper");
    EXPECT_EQ(toHostPath("C:\\TWIN\\Abc"), host("c/twin/ABC"));
    EXPECT_EQ(toHostPath("C:\\TWIN\\abc"), host("c/twin/ABC"));
}

// Folder listings are kept between lookups: each change to the folder is seen at once, also
// within the second that a file system's change time may not tell apart.
TEST_F(Paths, KeptListingsSeeTheFolderChange)
{
    tmp.write("c/seen/One.txt", "1");
    EXPECT_EQ(toHostPath("C:\\SEEN\\ONE.TXT"), host("c/seen/One.txt"));
    EXPECT_FALSE(fileExists("C:\\SEEN\\TWO.TXT"));

    tmp.write("c/seen/two.TXT", "2"); // added
    EXPECT_TRUE(fileExists("C:\\SEEN\\TWO.TXT"));
    EXPECT_EQ(toHostPath("C:\\SEEN\\Two.txt"), host("c/seen/two.TXT"));

    ASSERT_TRUE(QFile::rename(host("c/seen/One.txt"), host("c/seen/one.txt"))); // spelt again
    EXPECT_EQ(toHostPath("C:\\SEEN\\ONE.TXT"), host("c/seen/one.txt"));

    ASSERT_TRUE(QFile::remove(host("c/seen/two.TXT"))); // removed
    EXPECT_FALSE(fileExists("C:\\SEEN\\TWO.TXT"));

    tmp.write("c/seen/ONE.TXT", "twin"); // a twin sorting first
    EXPECT_EQ(toHostPath("C:\\SEEN\\one.txt"), host("c/seen/ONE.TXT"));
}

TEST_F(Paths, ExistenceTests)
{
    EXPECT_TRUE(fileExists("c:\\windows\\system\\D3D8.DLL"));
    EXPECT_FALSE(fileExists("C:\\WINDOWS\\SYSTEM"));          // a folder is not a file
    EXPECT_FALSE(fileExists("C:\\WINDOWS\\SYSTEM\\none.dll"));
    EXPECT_FALSE(fileExists("C:\\NOPE\\none.dll"));
    EXPECT_TRUE(folderExists("C:\\WINDOWS\\SYSTEM\\"));
    EXPECT_TRUE(folderExists("D:\\"));
    EXPECT_FALSE(folderExists("C:\\KELU\\readme.txt"));
    EXPECT_FALSE(folderExists("C:\\NOPE\\deeper"));
    EXPECT_EQ(errorOf([] { fileExists("Q:\\x"); }), 71);
    EXPECT_EQ(errorOf([] { fileExists("E:IDIOMA.QEV"); }), 71);
    EXPECT_EQ(errorOf([] { fileExists(":IDIOMA.QEV"); }), 52);
    EXPECT_EQ(errorOf([] { folderExists("F:\\"); }), 71);
}

TEST_F(Paths, CurrentDriveAndFolders)
{
    EXPECT_EQ(currentDrive(), "C:");
    EXPECT_EQ(currentFolder(), "C:\\");
    EXPECT_EQ(currentFolder("D"), "D:\\");

    changeFolder("c:\\KELU\\");
    EXPECT_EQ(currentFolder(), "C:\\KELU");
    EXPECT_EQ(toHostPath("DADOS"), host("c/KELU/DADOS"));   // relative to the current folder
    EXPECT_EQ(toHostPath("..\\WINDOWS"), host("c/WINDOWS"));
    EXPECT_EQ(toHostPath("C:DADOS"), host("c/KELU/DADOS"));
    EXPECT_EQ(toHostPath("\\WINDOWS"), host("c/WINDOWS"));  // rooted on the current drive

    // "D:IDIOMA.QEV" is looked up in D:'s current folder, which for a disc starts at its root.
    EXPECT_TRUE(fileExists("D:IDIOMA.QEV"));
    changeFolder("D:\\SETUP");
    EXPECT_EQ(currentFolder("d:\\anything"), "D:\\SETUP");
    EXPECT_EQ(currentDrive(), "C:");                         // changing a folder leaves the drive
    EXPECT_FALSE(fileExists("D:IDIOMA.QEV"));
    EXPECT_TRUE(fileExists("D:Setup.exe"));

    changeDrive("d:\\whatever");
    EXPECT_EQ(currentDrive(), "D:");
    EXPECT_EQ(currentFolder(), "D:\\SETUP");
    EXPECT_TRUE(fileExists("Setup.exe"));
    EXPECT_EQ(currentFolder("C:"), "C:\\KELU");

    changeFolder("D:..\\..\\..");
    EXPECT_EQ(currentFolder(), "D:\\");
    EXPECT_EQ(currentFolder() + "Setup\\Setup.exe", "D:\\Setup\\Setup.exe");
    EXPECT_TRUE(fileExists(currentFolder() + "Setup\\Setup.exe"));

    changeDrive("");
    EXPECT_EQ(currentDrive(), "D:");
    EXPECT_EQ(errorOf([] { changeDrive("E"); }), 71);
    EXPECT_EQ(errorOf([] { changeDrive("Q:"); }), 71);
    EXPECT_EQ(errorOf([] { changeDrive("F:\\"); }), 71);
    EXPECT_EQ(currentDrive(), "D:");
    EXPECT_EQ(errorOf([] { changeFolder("C:\\NOPE"); }), 76);
    EXPECT_EQ(errorOf([] { changeFolder("C:\\KELU\\readme.txt"); }), 76);
    EXPECT_EQ(currentFolder("C"), "C:\\KELU");

    DriveTable::instance().configure(QStringLiteral("C=%1").arg(host("c")));
    EXPECT_EQ(currentDrive(), "C:");
    EXPECT_EQ(currentFolder(), "C:\\");
}

TEST(WildcardMatch, DosRules)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"POR.QEV", "*.qev", true},
        {"ingles.QEV", "*.QEV", true},
        {"por.qev.bak", "*.qev", false},
        {"IDIOMA.QEV", "IDIOMA.QEV", true},
        {"idioma.qev", "IDIOMA.QEV", true},
        {"IDIOMA.QEVX", "IDIOMA.QEV", false},
        {"ABC.mdb", "???.mdb", true},
        {"AB.mdb", "???.mdb", true},   // "?" matches nothing before the dot
        {"A.mdb", "???.mdb", true},
        {"ABCD.mdb", "???.mdb", false},
        {"ABCD.mdb", "????.mdb", true},
        {"AB.md", "AB.md?", true},     // ... and at the end
        {"AB.mdx", "AB.m?", false},
        {"A.B", "A?B", false},         // "?" does not stand for the dot
        {"README", "*.*", true},
        {"README", "*.", true},
        {"read.me", "*.", false},
        {"read.me", "*.*", true},
        {"anything", "*", true},
        {"", "*", true},
        {"a1b2c", "a*b*c", true},
        {"a1b2", "a*b*c", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match);
    }
}

TEST_F(Paths, DirectorySearch)
{
    EXPECT_EQ(Dir("D:IDIOMA.QEV"), "IDIOMA.QEV");
    EXPECT_EQ(Dir("d:idioma.qev"), "IDIOMA.QEV");
    EXPECT_EQ(Dir("D:\\NOTHERE.QEV"), "");
    EXPECT_EQ(Dir("C:\\NOPE\\*.*"), "");                       // a missing folder is no error

    // Sorted without regard to case; Dir() goes on with the same search.
    EXPECT_EQ(Dir("C:\\WINDOWS\\SYSTEM\\*.qev"), "ingles.QEV");
    EXPECT_EQ(Dir(), "por.qev");
    EXPECT_EQ(Dir(), "");
    EXPECT_EQ(Dir(), "");
    EXPECT_EQ(findFiles("C:\\WINDOWS\\SYSTEM\\"), (QStringList{"d3d8.dll", "ingles.QEV", "por.qev"}));

    // Folders only with the directory attribute; hidden names only with the hidden attribute.
    tmp.write("c/KELU/.hidden", "");
    EXPECT_EQ(findFiles("C:\\KELU\\*"), QStringList{"readme.txt"});
    EXPECT_EQ(findFiles("C:\\KELU\\*", AttrDirectory), (QStringList{"DADOS", "readme.txt"}));
    EXPECT_EQ(findFiles("C:\\KELU\\*", AttrHidden), (QStringList{".hidden", "readme.txt"}));

    // Relative patterns start at the current folder.
    changeFolder("C:\\KELU");
    EXPECT_EQ(Dir("*.TXT"), "readme.txt");

    // Unready drives and malformed patterns give 52: the start relies on that.
    for (const char* bad : {":IDIOMA.QEV", "Q:IDIOMA.QEV", "E:IDIOMA.QEV", "F:\\*.*", "C:\\K*\\x", "C:\\a<b"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorOf([&] { Dir(QString::fromUtf8(bad)); }), 52);
    }
}

TEST_F(Paths, FolderAndFileOperations)
{
    makeFolder("C:\\kelu\\dados\\MDBKELU");
    EXPECT_TRUE(QFileInfo(host("c/KELU/DADOS/MDBKELU")).isDir());
    EXPECT_EQ(errorOf([] { makeFolder("C:\\KELU\\DADOS\\mdbkelu"); }), 75);
    EXPECT_EQ(errorOf([] { makeFolder("C:\\KELU\\readme.txt"); }), 75);
    EXPECT_EQ(errorOf([] { makeFolder("C:\\NOPE\\SUB"); }), 76);
    EXPECT_EQ(errorOf([] { makeFolder("Q:\\SUB"); }), 71);

    EXPECT_EQ(fileLength("C:\\KELU\\README.TXT"), 5);
    EXPECT_EQ(errorOf([] { fileLength("C:\\KELU\\none"); }), 53);
    EXPECT_EQ(errorOf([] { fileLength("C:\\KELU\\DADOS"); }), 53);

    // Copy: replaces the target, keeps no temporary file.
    tmp.write("c/KELU/DADOS/old.mdb", "previous content");
    copyFile("C:\\KELU\\readme.txt", "C:\\KELU\\DADOS\\OLD.MDB");
    copyFile("C:\\KELU\\readme.txt", "C:\\KELU\\DADOS\\Copy.txt");
    QFile copied(host("c/KELU/DADOS/old.mdb"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "hello");
    EXPECT_TRUE(QFileInfo::exists(host("c/KELU/DADOS/Copy.txt")));
    EXPECT_EQ(QDir(host("c/KELU/DADOS")).entryList(QDir::Files),
              (QStringList{"Copy.txt", "old.mdb"}));
    EXPECT_EQ(errorOf([] { copyFile("C:\\KELU\\none", "C:\\KELU\\x"); }), 53);
    EXPECT_EQ(errorOf([] { copyFile("C:\\KELU\\readme.txt", "C:\\NOPE\\x"); }), 76);
    EXPECT_EQ(errorOf([] { copyFile("C:\\KELU\\readme.txt", "C:\\KELU\\DADOS"); }), 75);

    // Rename: 58 onto an existing name, a change of case alone is allowed.
    renameFile("C:\\KELU\\DADOS\\copy.txt", "C:\\KELU\\moved.txt");
    EXPECT_TRUE(QFileInfo::exists(host("c/KELU/moved.txt")));
    EXPECT_FALSE(QFileInfo::exists(host("c/KELU/DADOS/Copy.txt")));
    EXPECT_EQ(errorOf([] { renameFile("C:\\KELU\\moved.txt", "C:\\KELU\\README.txt"); }), 58);
    renameFile("C:\\KELU\\moved.txt", "C:\\KELU\\MOVED.TXT");
    EXPECT_TRUE(QDir(host("c/KELU")).entryList(QDir::Files).contains("MOVED.TXT"));
    EXPECT_EQ(errorOf([] { renameFile("C:\\KELU\\none", "C:\\KELU\\x"); }), 53);
    EXPECT_EQ(errorOf([] { renameFile("C:\\KELU\\MOVED.TXT", "C:\\NOPE\\x"); }), 76);

    // Remove: 53 for a missing file and for a folder.
    removeFile("c:\\kelu\\moved.txt");
    EXPECT_FALSE(QFileInfo::exists(host("c/KELU/MOVED.TXT")));
    EXPECT_EQ(errorOf([] { removeFile("C:\\KELU\\MOVED.TXT"); }), 53);
    EXPECT_EQ(errorOf([] { removeFile("C:\\KELU\\DADOS"); }), 53);

    setFileAttributes("C:\\KELU\\DADOS\\old.mdb", AttrReadOnly);
    EXPECT_FALSE(QFileInfo(host("c/KELU/DADOS/old.mdb")).permission(QFile::WriteOwner));
    setFileAttributes("C:\\KELU\\DADOS\\old.mdb", AttrNormal);
    EXPECT_TRUE(QFileInfo(host("c/KELU/DADOS/old.mdb")).permission(QFile::WriteOwner));
}

} // namespace
