// The course generator's media jobs: one recording per distinct recipe, copied to every file that
// asks for the same, made by the real tools.
#include "MediaJobs.h"

#include "common/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace pel::test {
namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MediaJobsTest, TheSameRecipeIsRecordedOnceAndCopiedToEveryFileThatAsksForIt)
{
    TempDir tmp;
    const QStringList same = {tmp.file("a/ONE.mp3"), tmp.file("b/TWO.mp3"), tmp.file("b/c/THREE.mp3")};
    const QString other = tmp.file("a/OTHER.mp3");
    {
        mkcourse::MediaJobs jobs;
        for (const QString& path : same)
            jobs.speech(QStringLiteral("Listen and answer."), QStringLiteral("en"), path);
        jobs.speech(QStringLiteral("Goodbye."), QStringLiteral("en"), other);
        ASSERT_TRUE(jobs.finish());
    }
    const QByteArray first = bytes(same[0]);
    ASSERT_GT(first.size(), 1000);
    for (const QString& path : same)
        EXPECT_EQ(bytes(path), first) << path.toStdString();
    EXPECT_FALSE(bytes(other).isEmpty());
    EXPECT_NE(bytes(other), first);
}

// A recipe an earlier run kept in the cache folder is copied from there without the tools, while
// one it never made still needs them: with no tools to be found, the first is made, the second not.
TEST(MediaJobsTest, ARecipeKeptByAnEarlierRunIsCopiedFromTheCacheWithoutTheTools)
{
    TempDir tmp;
    const QString cache = tmp.file("cache");
    const QString text = QStringLiteral("Listen and answer.");
    {
        mkcourse::MediaJobs jobs(cache);
        jobs.speech(text, QStringLiteral("en"), tmp.file("first/ONE.mp3"));
        ASSERT_TRUE(jobs.finish());
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tmp.file("no-tools").toUtf8());
    bool made = true;
    {
        mkcourse::MediaJobs jobs(cache);
        jobs.speech(text, QStringLiteral("en"), tmp.file("second/ONE.mp3"));
        jobs.speech(QStringLiteral("Goodbye."), QStringLiteral("en"), tmp.file("second/OTHER.mp3"));
        made = jobs.finish();
    }
    qputenv("PATH", path);
    EXPECT_FALSE(made);
    EXPECT_EQ(bytes(tmp.file("second/ONE.mp3")), bytes(tmp.file("first/ONE.mp3")));
    EXPECT_FALSE(QFile::exists(tmp.file("second/OTHER.mp3")));
}

TEST(MediaJobsTest, ARecipeThatFailsIsReportedAndLeavesNoFile)
{
    TempDir tmp;
    mkcourse::MediaJobs jobs;
    const QString video = tmp.file("VIDEO/NONE.mp4");
    jobs.video(0, video); // no length: the tool is never asked
    jobs.video(0, tmp.file("VIDEO/COPY.mp4"));
    EXPECT_FALSE(jobs.finish());
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_FALSE(QFile::exists(tmp.file("VIDEO/COPY.mp4")));
}

} // namespace
} // namespace pel::test
