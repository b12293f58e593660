// The control registration program on a system folder made per test.
#include "common/TempDir.h"
#include "platform/Drives.h"
#include "platform/EnvVar.h"
#include "platform/Profile.h"
#include "register/Felvox.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace pel;
using namespace pel::registration;

namespace {

// Each test gets its own C: drive in a temporary folder. The drive table is one shared instance,
// so TearDown takes the mapping back before the next test.
class FelvoxTest : public ::testing::Test {
protected:
    test::TempDir tmp;

    void SetUp() override
    {
        tmp.mkdir("c/WINDOWS/SYSTEM");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
    }
    void TearDown() override { DriveTable::instance().configure(QString()); }

    QString record() const { return tmp.file("c/WINDOWS/SYSTEM/CONTROLS.INI"); }
    QString registeredBy(const QString& control) const
    {
        return readProfileStringHost("Registered", control, "", 1025, record());
    }

    // A program in the system folder that leaves a mark when run.
    void writeMarkingProgram(const QString& relative)
    {
        const QString path =
            tmp.write(relative, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(tmp.file("ran")).toUtf8());
        // Without the execute bit a host could not start the script, and a missing mark would
        // prove nothing.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }
};

TEST_F(FelvoxTest, CommandLineIsTheToolSilentSwitchAndTheSevenControls)
{
    EXPECT_EQ(linhaDeComando(), "C:\\WINDOWS\\SYSTEM\\MMREGOCX.EXE /s MMTOOLSX MMCDDAX MMAUDIOX MMPCXX "
                                "MMDSOUNDX MMENGINX MMMIXERX");
}

TEST_F(FelvoxTest, RegistersEveryControlWhenTheToolIsThere)
{
    // The kit's file, in the case the host happens to keep; never executed.
    writeMarkingProgram("c/WINDOWS/SYSTEM/mmregocx.exe");
    // An entry of another program, to see that registering adds to the section and keeps what is
    // there.
    tmp.write("c/WINDOWS/SYSTEM/CONTROLS.INI", "[Registered]\r\nOTHERX=C:\\KIT\\REG.EXE\r\n");
    RegistraControles();
    RegistraControles(); // again after a repair install: nothing doubles
    for (const QString& control : controlesDoKit())
        EXPECT_EQ(registeredBy(control), "C:\\WINDOWS\\SYSTEM\\MMREGOCX.EXE") << control.toStdString();
    EXPECT_EQ(registeredBy("OTHERX"), "C:\\KIT\\REG.EXE");
    QFile f(record());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A second run that appended instead of replacing would leave two lines for the control.
    EXPECT_EQ(f.readAll().count("MMTOOLSX="), 1);
    // A program started in the background would need a moment to leave its mark, so the check
    // waits.
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("ran")));
}

TEST_F(FelvoxTest, DoesNothingWithoutTheTool)
{
    RegistraControles();
    EXPECT_FALSE(QFileInfo::exists(record()));
    // Nor without a system folder at all.
    DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("missing")));
    RegistraControles();
    // Registering must not create the missing drive folder either.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("missing")));
}

TEST_F(FelvoxTest, RunsNothingButTheRegistrationTool)
{
    writeMarkingProgram("c/WINDOWS/SYSTEM/OTHER.EXE");
    // The same name without its ending, in case a start would drop the .EXE.
    writeMarkingProgram("c/WINDOWS/SYSTEM/OTHER");
    // The file exists and can be run, so a false here does not come from a missing program.
    EXPECT_FALSE(ExecutaEEspera("C:\\WINDOWS\\SYSTEM\\OTHER.EXE /s MMTOOLSX"));
    // The tool named but missing: the start fails.
    EXPECT_FALSE(ExecutaEEspera(linhaDeComando()));
    EXPECT_FALSE(ExecutaEEspera(""));
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("ran")));
    EXPECT_FALSE(QFileInfo::exists(record()));
}

// A path cut at its first blank would give C:\Program as the tool.
TEST_F(FelvoxTest, SystemFolderWithBlanksInItsName)
{
    {
        test::EnvVar systemDir("PELMARIN_SYSTEM_DIR", "C:\\Program Files\\Sys");
        test::EnvVar drives("PELMARIN_DRIVES", QStringLiteral("C=%1").arg(tmp.file("c")));
        // SetUp has already configured the table, so it must be read again for the two variables
        // to count.
        DriveTable::instance().reload();
        tmp.write("c/Program Files/Sys/MMREGOCX.EXE", "");
        RegistraControles();
        EXPECT_EQ(readProfileStringHost("Registered", "MMMIXERX", "", 1025,
                                        tmp.file("c/Program Files/Sys/CONTROLS.INI")),
                  "C:\\Program Files\\Sys\\MMREGOCX.EXE");
    }
    // Stands outside the block so that both EnvVar objects are gone before the table is read
    // again.
    DriveTable::instance().reload();
}

} // namespace
