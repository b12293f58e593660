/*
 * Checks that work handed to runContained comes back as an answer, a thrown error's text or a
 * described failure, without harming the test program itself. The tests share one set of tight
 * limits, so that runaway work is stopped within seconds. The last test loosens the time limit and
 * looks at how printed warnings are gathered.
 */
#include "base/Contained.h"
#include "base/Error.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace pel;

namespace {

ContainedLimits shortLimits()
{
    ContainedLimits l;
    l.milliseconds = 2000;
    l.memoryBytes = qint64(64) << 20;
    l.answerBytes = qint64(1) << 20;
    l.warningLines = 3;
    return l;
}

TEST(Contained, AnswersAndErrorsComeBackFromTheChild)
{
    ContainedResult r = runContained([] { return QByteArray("the answer"); }, shortLimits());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.answer, "the answer");
    EXPECT_EQ(r.failure, "");

    r = runContained([]() -> QByteArray { throw Error(3343, "bad page"); }, shortLimits());
    EXPECT_FALSE(r.ok);
    // A thrown Error is not a failure of the child: its text arrives as the answer, and failure
    // stays empty.
    EXPECT_EQ(r.answer, "bad page");
    EXPECT_EQ(r.failure, "");
}

// The faults a library shows on a damaged file end the child only, each within its limit.
TEST(Contained, CrashesLoopsAndRunawayMemoryEndTheChildNotTheProgram)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> work;
        const char* failure;
    };
    const Case cases[] = {
        {"crash", []() -> QByteArray { std::raise(SIGSEGV); return {}; }, "signal 11"},
        {"endless loop", []() -> QByteArray {
             // The volatile read keeps the compiler from removing the loop.
             volatile bool spinning = true;
             while (spinning) {
             }
             return {};
         }, "took longer than 2 s"},
        {"memory without end",
         []() -> QByteArray {
             std::vector<char*> blocks;
             for (;;) {
                 char* b = static_cast<char*>(std::malloc(1 << 20));
                 if (!b)
                     std::abort();
                 // Writing to each block makes the system really provide the memory, not just
                 // reserve addresses.
                 std::memset(b, 1, 1 << 20);
                 blocks.push_back(b);
             }
         },
         ""},
        {"answer without end", [] { return QByteArray(8 << 20, 'x'); }, "gave more than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const ContainedResult r = runContained(c.work, shortLimits());
        // Twice the 2 s limit, which leaves room for starting and ending the child.
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.failure.isEmpty());
        // The memory case expects "", which any text contains, so for it only the non-empty check
        // above counts.
        EXPECT_TRUE(r.failure.contains(c.failure)) << r.failure.toStdString();
    }
}

// A warning printed for every row reaches the program once.
TEST(Contained, RepeatedWarningsAreKeptOnce)
{
    // Printing the lines takes a while on a loaded machine: the time limit is not what is tested.
    ContainedLimits limits = shortLimits();
    limits.milliseconds = 60000;
    const ContainedResult r = runContained(
        [] {
            std::printf("to standard output\n");
            // Flushed at once, so that this line is out before the warnings on the other stream
            // and comes first in the list.
            std::fflush(stdout);
            for (int i = 0; i < 200000; ++i)
                std::fprintf(stderr, "Warning: unsupported data type 0.\n");
            for (int i = 0; i < 10; ++i)
                std::fprintf(stderr, "distinct %d\n", i);
            return QByteArray("done");
        },
        limits);
    EXPECT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(r.warnings, (QStringList{"to standard output", "Warning: unsupported data type 0.", "distinct 0"}));
    // Three lines are kept, as warningLines allows: the 199999 repeats and the nine lines
    // "distinct 1" to "distinct 9" make 200008 dropped.
    EXPECT_EQ(r.warningsDropped, 200000 - 1 + 9);
}

} // namespace
