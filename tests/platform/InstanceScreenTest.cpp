// Single-instance lock and screen dpi. Both need a second process; the test program itself
// serves as that process through the PlatformHelper tests, which do nothing in a normal run.
#include "EnvVar.h"
#include "common/TempDir.h"
#include "platform/Instance.h"
#include "platform/Screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

using namespace pel;

namespace {

// Starts this test program running one helper test with extra environment.
void startHelper(QProcess& process, const char* test, const QStringList& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PlatformHelper.") + test});
}

// The runtime folder of these tests. It outlives the locks this process holds until it ends.
const pel::test::TempDir& runtimeFolder()
{
    static const pel::test::TempDir folder;
    return folder;
}

bool waitForOutput(QProcess& process, const QByteArray& text)
{
    QByteArray seen;
    while (!seen.contains(text)) {
        if (!process.waitForReadyRead(10000))
            return false;
        seen += process.readAllStandardOutput();
    }
    return true;
}

TEST(PlatformHelper, HoldLock)
{
    const QString name = qEnvironmentVariable("PEL_TEST_HOLD_LOCK");
    if (name.isEmpty())
        GTEST_SKIP() << "helper of InstanceLock";
    ASSERT_FALSE(anotherInstanceRunning(name));
    std::cout << "held" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

TEST(PlatformHelper, PrintDpi)
{
    if (qEnvironmentVariable("PEL_TEST_PRINT_DPI").isEmpty())
        GTEST_SKIP() << "helper of ScreenDpi";
    std::cout << "dpi=" << screenLogicalDpiX() << ";" << std::endl;
}

TEST(InstanceLock, SameProcessAskingAgainIsNoOtherInstance)
{
    const auto& tmp = runtimeFolder();
    pel::test::EnvVar runtime("XDG_RUNTIME_DIR", tmp.path());
    EXPECT_FALSE(anotherInstanceRunning("PelmarinSame"));
    EXPECT_FALSE(anotherInstanceRunning("PelmarinSame")); // a restart inside the process
    EXPECT_TRUE(QFile::exists(instanceLockPath("PelmarinSame")));
    EXPECT_EQ(instanceLockPath("../x y"), tmp.path() + "/_.._x_y.lock");
}

TEST(InstanceLock, ALiveHolderCountsADeadOneDoesNot)
{
    const auto& tmp = runtimeFolder();
    pel::test::EnvVar runtime("XDG_RUNTIME_DIR", tmp.path());
    static int run = 0; // a name of its own per run: this process keeps the lock it takes below
    const QString twin = QStringLiteral("PelmarinTwin%1").arg(++run);
    QProcess holder;
    startHelper(holder, "HoldLock", {"PEL_TEST_HOLD_LOCK=" + twin, "XDG_RUNTIME_DIR=" + tmp.path()});
    ASSERT_TRUE(waitForOutput(holder, "held")) << holder.readAllStandardError().toStdString();

    EXPECT_TRUE(anotherInstanceRunning(twin));
    EXPECT_TRUE(anotherInstanceRunning(twin));
    EXPECT_FALSE(anotherInstanceRunning(twin + "Other"));

    // Killed: its lock file stays behind, but a dead process holds nothing.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(QFile::exists(instanceLockPath(twin)));
    EXPECT_FALSE(anotherInstanceRunning(twin));
    EXPECT_FALSE(anotherInstanceRunning(twin));
}

TEST(InstanceLock, ALaterStartAsksTheRunningCopyToShowItself)
{
    const auto& tmp = runtimeFolder();
    pel::test::EnvVar runtime("XDG_RUNTIME_DIR", tmp.path());
    // Nobody listens yet: no answer, at once.
    EXPECT_EQ(askRunningCopyToShow("PelmarinShow", 2000), RunningCopy::NoAnswer);

    int asked = 0;
    bool hasWindow = true;
    answerLaterStarts("PelmarinShow", [&] {
        ++asked;
        return hasWindow;
    });
    EXPECT_EQ(askRunningCopyToShow("PelmarinShow", 5000), RunningCopy::Shown);
    hasWindow = false;
    EXPECT_EQ(askRunningCopyToShow("PelmarinShow", 5000), RunningCopy::NoWindow);
    EXPECT_EQ(asked, 2);
    // A restart inside the process gives the answer a new way to show the program.
    bool second = false;
    answerLaterStarts("PelmarinShow", [&] { return second = true; });
    EXPECT_EQ(askRunningCopyToShow("PelmarinShow", 5000), RunningCopy::Shown);
    EXPECT_TRUE(second);
    EXPECT_EQ(asked, 2);
    answerLaterStarts("PelmarinShow", {}); // nothing of this test is called after it
}

TEST(ScreenDpi, FollowsTheLogicalDpi)
{
    EXPECT_EQ(screenLogicalDpiX(), 96); // the test main runs at 96
    QProcess child;
    startHelper(child, "PrintDpi", {"PEL_TEST_PRINT_DPI=1", "QT_FONT_DPI=120"});
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_TRUE(child.readAllStandardOutput().contains("dpi=120;"));
}

} // namespace
