// A movie's sound as it reaches the speaker: the animation player on a real movie whose sound is
// tone bursts of known lengths and pitches, recorded from a private sound server's sink and
// compared with the same sound played by paplay (see common/SoundHeard.h).
#include "platform/AnimationPlayer.h"

#include "base/Wait.h"
#include "common/SoundHeard.h"
#include "common/TempDir.h"
#include "mkcourse/OpeningMedia.h"
#include "platform/Drives.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pel {
namespace {

namespace sound = test::sound;

constexpr int kRate = 20;
// Half a second of silence, then four bursts: long enough that the few milliseconds by which the
// movie's encoding blurs their edges leave their lengths and pitches as they were.
const QList<sound::Burst> kBursts{{300, 500, 150}, {300, 700, 150}, {300, 900, 150}, {300, 1100, 150}};
constexpr int kFrames = 46; // 2.3 s
// The frame at which the halting movie stands: 1.3 s in, between the second burst and the third.
constexpr int kStopFrame = 26;

class AnimationSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!sound::usePrivateServer())
            return;
        files = new test::TempDir;
        ASSERT_TRUE(sound::makeBurstsMp3(files->file("bursts.mp3"), kBursts));
        const auto number = [](int n) { return QString::number(n); };
        for (const char* movie : {"c/ANI/Voiced.webm", "c/ANI/Halting.webm"})
            ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file(movie), kFrames, kRate, number,
                                                       files->file("bursts.mp3")));
        files->write("c/ANI/Halting.stops", QByteArray::number(kStopFrame));
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    void SetUp() override
    {
        if (!files)
            GTEST_SKIP() << "no sound server";
        DriveTable::instance().configure("C=" + files->file("c"));
    }

    // The movies' sound track as paplay plays it: the encoding blurs the bursts' edges a little.
    static QList<sound::Span> movieTrack()
    {
        if (!sound::writeSoundTrack(files->file("c/ANI/Voiced.webm"), files->file("track.wav")))
            return {};
        return sound::reference(files->file("track.wav"));
    }

    static test::TempDir* files;
};
test::TempDir* AnimationSoundTest::files = nullptr;

// The opening's movie carries its greeting: every burst heard whole and in order, as paplay plays
// the movie's own sound track (the video engine's own sound output skipped over most of it).
TEST_F(AnimationSoundTest, AMoviesSoundIsHeardWhole)
{
    const QList<sound::Span> reference = movieTrack();
    sound::Recorder recorder;
    ASSERT_TRUE(recorder.start());
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Voiced.swf");
    ASSERT_EQ(player.TotalFrames(), kFrames);
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 20000));
    // The pictures' end says nothing of the sound's, which may have started a little later.
    const QList<sound::Span> heard = recorder.stop(1500);
    EXPECT_TRUE(sound::heardAsWhole(heard, reference))
        << "heard " << sound::describe(heard).toStdString() << "\nreference "
        << sound::describe(reference).toStdString();
}

// A stop frame stands the sound still with the pictures, and playing on goes on from there.
TEST_F(AnimationSoundTest, TheSoundStandsAtAStopFrameAndGoesOnWithThePictures)
{
    sound::Recorder recorder(10);
    ASSERT_TRUE(recorder.start());
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Halting.swf");
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 20000));
    ASSERT_EQ(player.CurrentFrame(), kStopFrame);
    // A second standing: nothing more may be heard meanwhile.
    QTest::qWait(1000);
    const int standing = recorder.nowMs();
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 20000));
    EXPECT_EQ(player.CurrentFrame(), kFrames - 1);
    const QList<sound::Span> heard = recorder.stop();

    // The first two bursts whole before the stop, the other two whole after it.
    const QList<sound::Span> track = movieTrack();
    ASSERT_EQ(track.size(), kBursts.size()) << sound::describe(track).toStdString();
    QList<sound::Span> before, after;
    for (const sound::Span& span : heard)
        (span.startMs < standing ? before : after) << span;
    const std::string told = "before " + sound::describe(before).toStdString() + "\nafter "
                             + sound::describe(after).toStdString() + "\ntrack " + sound::describe(track).toStdString();
    ASSERT_EQ(before.size(), 2) << told;
    ASSERT_EQ(after.size(), 2) << told;
    // Each burst as long as in the track, the pitch rising from one to the next: played on, not
    // started over. (A pause's edges blur the pitch read from a burst too much for a closer look.)
    const QList<sound::Span> both = before + after;
    for (int i = 0; i < both.size(); ++i) {
        EXPECT_GE(both[i].ms(), track[i].ms() * 9 / 10) << told;
        if (i > 0) {
            EXPECT_GT(both[i].hz, both[i - 1].hz) << told;
        }
    }
}

} // namespace
} // namespace pel
