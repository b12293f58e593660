/*
 * Checks how the drive table is filled and what is then read from it: a configuration string
 * parsed into drives, the type reported for a root, disc volumes picked out of mount table text,
 * and the order in which settings are looked up. The table is one shared instance, so each test
 * that uses it first configures or reloads it. The loading test changes environment variables and
 * files, and each change shows only after another reload.
 */
#include "DriveFixture.h"
#include "EnvVar.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

using namespace pel;
using pel::test::EnvVar;
using pel::test::errorOf;

namespace {

TEST(DriveTable, ConfigureReadsEntriesAndSkipsBadOnes)
{
    auto& table = DriveTable::instance();
    table.configure("e=/r:REMOTE; D=/media/cd:cdrom ;bad;G=/z:floppy;H=:cdrom;1=/q;C=/x/c;"
                    "I=/mnt/a:b:ramdisk;J=/k:removable;C=/x/again");
    const QList<DriveMapping> drives = table.drives();
    ASSERT_EQ(drives.size(), 5);
    const struct {
        char letter;
        const char* root;
        DriveType type;
    } expected[] = {
        {'C', "/x/again", DriveFixed}, {'D', "/media/cd", DriveCdRom}, {'E', "/r", DriveRemote},
        {'I', "/mnt/a:b", DriveRamDisk}, {'J', "/k", DriveRemovable},
    };
    qsizetype i = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.letter);
        const auto m = table.mapping(QChar(QLatin1Char(e.letter)).toLower());
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->letter, QLatin1Char(e.letter));
        EXPECT_EQ(m->hostRoot, e.root);
        EXPECT_EQ(m->type, e.type);
        EXPECT_EQ(drives[i++].letter, QLatin1Char(e.letter)); // sorted by letter
    }
    EXPECT_FALSE(table.mapping(QLatin1Char('G')).has_value());
    EXPECT_FALSE(table.mapping(QLatin1Char('H')).has_value());
}

class DriveTypes : public pel::test::DriveFixture {};

TEST_F(DriveTypes, ReportsTheConfiguredType)
{
    // The type comes from the table, not the disk: F has no folder yet is still fixed. An empty
    // root and a bare "C" both give fixed, while "Cx" names no root.
    const struct {
        const char* root;
        DriveType type;
    } cases[] = {
        {"C:\\", DriveFixed},  {"d:\\", DriveCdRom},     {"E:\\", DriveCdRom}, // no disc: still a CD-ROM drive
        {"F:\\", DriveFixed},  {"Q:\\", DriveNoRootDir}, {"1:\\", DriveNoRootDir},
        {"", DriveFixed},      {"C", DriveFixed},        {"Cx", DriveNoRootDir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(driveType(c.root), c.type);
    }
    // The first CD-ROM drive, as the start procedure looks for it.
    QString first;
    // The loop ends at the first hit; otherwise E, also a CD-ROM drive, would replace D.
    for (char l = 'A'; l <= 'Z' && first.isEmpty(); ++l) {
        if (driveType(QString(QLatin1Char(l)) + ":\\") == DriveCdRom)
            first = QLatin1Char(l);
    }
    EXPECT_EQ(first, "D");
}

TEST(DriveTable, FindsDiscVolumesInTheMountTable)
{
    // The text holds a literal \040, the octal escape for a space (4 * 8 = 32).
    const QByteArray mounts = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "/dev/sr0 /media/user/COURSE\\040DISC iso9660 ro,nosuid 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "/dev/sr1 /mnt/dvd udf ro 0 0\n"
                              "garbage\n";
    EXPECT_EQ(discMountPoints(mounts), (QStringList{"/media/user/COURSE DISC", "/mnt/dvd"}));
}

TEST(DriveTable, LoadsFromEnvironmentThenDrivesIniThenDefaults)
{
    // Last of all, once the environment is restored, the table is loaded again as it was.
    struct ReloadOnExit {
        // Locals are destroyed in reverse order, so this object must stay declared ahead of every
        // EnvVar.
        ~ReloadOnExit() { DriveTable::instance().reload(); }
    } reloadOnExit;
    pel::test::TempDir tmp;
    EnvVar config("XDG_CONFIG_HOME", tmp.file("config"));
    EnvVar data("XDG_DATA_HOME", tmp.file("data"));
    EnvVar drivesVar("PELMARIN_DRIVES", QString());
    EnvVar windowsVar("PELMARIN_WINDOWS_DIR", QString());
    EnvVar systemVar("PELMARIN_SYSTEM_DIR", QString());
    auto& table = DriveTable::instance();

    // Defaults: C: under the data folder, made when first used; mounted discs from D: on.
    table.reload();
    const QString defaultC = tmp.file("data/pelmarin/c");
    ASSERT_TRUE(table.mapping(QLatin1Char('C')).has_value());
    EXPECT_EQ(table.mapping(QLatin1Char('C'))->hostRoot, defaultC);
    EXPECT_EQ(table.mapping(QLatin1Char('C'))->type, DriveFixed);
    // The machine running the test may have discs mounted, so the number of drives is left open.
    for (const DriveMapping& d : table.drives())
        EXPECT_TRUE(d.letter == QLatin1Char('C') || (d.letter >= QLatin1Char('D') && d.type == DriveCdRom));
    // Must come before the toHostPath call, which creates the folder.
    EXPECT_FALSE(QFileInfo::exists(defaultC));
    EXPECT_EQ(toHostPath("C:\\KELU"), defaultC + "/KELU");
    EXPECT_TRUE(QFileInfo(defaultC).isDir());
    EXPECT_EQ(windowsFolder(), "C:\\WINDOWS");
    EXPECT_EQ(systemFolder(), "C:\\WINDOWS\\SYSTEM");

    // drives.ini: its drives alone; a missing fixed folder is not made up but not ready.
    tmp.write("config/pelmarin/drives.ini",
              QStringLiteral("[Drives]\r\nC=%1\r\nd=%2:cdrom\r\n[Folders]\r\nWindowsFolder=C:\\WIN\\\r\n")
                  .arg(tmp.file("ini-c"), tmp.file("ini-d"))
                  .toUtf8());
    // Moves off the root while the default C: is still in force, so the reload can be seen to
    // reset the current folder.
    makeFolder("C:\\KELU");
    changeFolder("C:\\KELU");
    table.reload();
    EXPECT_EQ(currentFolder("C"), "C:\\");
    EXPECT_EQ(table.drives().size(), 2);
    EXPECT_EQ(table.mapping(QLatin1Char('D'))->type, DriveCdRom);
    EXPECT_EQ(errorOf([] { toHostPath("C:\\x"); }), 71);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("ini-c")));
    // The trailing backslash in the ini value is dropped, and the system folder, not set there,
    // follows the Windows folder.
    EXPECT_EQ(windowsFolder(), "C:\\WIN");
    EXPECT_EQ(systemFolder(), "C:\\WIN\\SYSTEM");

    // The environment comes first.
    EnvVar drives2("PELMARIN_DRIVES", "C=" + tmp.file("env-c"));
    EnvVar system2("PELMARIN_SYSTEM_DIR", "C:\\SYS");
    table.reload();
    // The variable replaces the ini's drives as a whole, so D is gone; the Windows folder, set
    // only in the ini, still holds.
    EXPECT_EQ(table.drives().size(), 1);
    EXPECT_EQ(table.mapping(QLatin1Char('C'))->hostRoot, tmp.file("env-c"));
    EXPECT_EQ(windowsFolder(), "C:\\WIN");
    EXPECT_EQ(systemFolder(), "C:\\SYS");
}

} // namespace
