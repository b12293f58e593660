/*
 * Runs small shell scripts, written into the fixture's drive folders, through hostProgram,
 * runAndWait and startDetached. Exit codes and the files a script leaves show which script ran,
 * with what arguments and in which folder; the scripts write to relative names, so the folder must
 * be set first.
 */
#include "DriveFixture.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace pel;

namespace {

class Process : public pel::test::DriveFixture {
protected:
    void script(const QString& relative, const QByteArray& body, bool executable = true)
    {
        const QString path = tmp.write(relative, "#!/bin/sh\n" + body);
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(path, p);
    }
};

TEST_F(Process, ExeRuleFindsTheHostProgram)
{
    script("c/PROG/tool", "exit 7\n");
    script("c/PROG/run.exe", "exit 3\n");
    script("c/PROG/plain.exe", "exit 0\n", false);
    script("c/PROG/noexec", "exit 0\n", false);
    // No file is called Tool.Exe, so the name without its ending finds tool; run.exe exists under
    // its full name.
    EXPECT_EQ(hostProgram("C:\\prog\\Tool.Exe"), host("c/PROG/tool"));
    EXPECT_EQ(hostProgram("C:\\PROG\\RUN.EXE"), host("c/PROG/run.exe"));
    EXPECT_EQ(hostProgram("C:\\PROG\\tool"), host("c/PROG/tool"));

    EXPECT_EQ(runAndWait("C:\\PROG\\TOOL.EXE"), 7);
    EXPECT_EQ(runAndWait("C:\\PROG\\RUN.EXE"), 3);
    // PLAIN.EXE and NOEXEC exist without the execute bit and would exit with 0, so -1 proves they
    // never ran.
    for (const char* missing : {"C:\\PROG\\PLAIN.EXE", "C:\\PROG\\NOEXEC", "C:\\PROG\\NONE.EXE",
                                "C:\\NOPE\\TOOL.EXE", "Q:\\TOOL.EXE", ":TOOL.EXE", "C:\\PROG"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(runAndWait(missing), -1);
        EXPECT_FALSE(startDetached(missing));
    }
}

TEST_F(Process, RunAndWaitPassesArgumentsInTheCurrentFolder)
{
    // The bar closes each argument: a split "two words" would give /s|two|words| instead.
    script("c/PROG/MMREGOCX", "printf '%s|' \"$@\" > args.out\nexit 0\n");
    changeFolder("C:\\KELU");
    EXPECT_EQ(runAndWait("C:\\PROG\\MMREGOCX.EXE", {"/s", "two words"}), 0);
    QFile out(host("c/KELU/args.out"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "/s|two words|");
}

TEST_F(Process, StartDetachedDoesNotWait)
{
    script("d/Setup/Setup", "touch started.flag\n");
    changeFolder("D:\\SETUP");
    ASSERT_TRUE(startDetached("D:Setup.exe", {}, "C:\\KELU"));
    // The script may still be running when startDetached returns, hence the polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(host("c/KELU/started.flag")); }, 10000));
    EXPECT_FALSE(startDetached("D:\\SETUP\\Setup.exe", {}, "C:\\NOPE"));
}

} // namespace
