// The animation player on real animations made by the course generator's code (WebM through
// the media engine, GIF through Qt's reader). Each picture carries a bar whose length tells its
// frame, so the tests check the picture shown as well as the frame the player reports.
#include "platform/AnimationPlayer.h"

#include "base/Wait.h"
#include "common/TempDir.h"
#include "mkcourse/MediaFiles.h"
#include "mkcourse/OpeningMedia.h"
#include "platform/Drives.h"
#include "platform/MediaPipeline.h"
#include "platform/MediaSupport.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <gtest/gtest.h>

namespace pel {
namespace {

constexpr int kWebmFrames = 60; // at 20 a second: 3 seconds
constexpr int kGifFrames = 12;  // at 10 a second
constexpr int kHaltFrames = 14; // at 12 a second, with a stop frame
constexpr int kVoicedFrames = 50; // at 50 a second, with sound

class AnimationPlayerTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        files = new test::TempDir;
        const auto number = [](int n) { return QString::number(n); };
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/Clip.webm"), kWebmFrames, 20, number));
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/Loop.gif"), kGifFrames, 10, number));
        // A language variant beside a plain movie, and a plain movie without one.
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/Hello_ING.gif"), 4, 10, number));
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/hello.GIF"), 6, 10, number));
        files->write("c/ANI/Broken.webm", QByteArray("not a video\n").repeated(40));
        // A short movie that stands still at frame 7 of 14, as the menu's does.
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/Halt.webm"), kHaltFrames, 12, number));
        files->write("c/ANI/Halt.stops", QByteArray("7\n"));
        // A movie with sound at 50 frames a second, as the opening is: its video starts a little
        // after its sound.
        ASSERT_TRUE(media::makeToneMp3(1000, files->file("tone.mp3")));
        ASSERT_TRUE(mkcourse::makeCountedAnimation(files->file("c/ANI/Voiced.webm"), kVoicedFrames, 50, number,
                                                   files->file("tone.mp3")));
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    void SetUp() override { DriveTable::instance().configure("C=" + files->file("c")); }

    static int framesOf(const QString& movie) { return movie.contains("Clip") ? kWebmFrames : kGifFrames; }
    // The frame the picture shows, read from its bar.
    static int shownFrame(const AnimationPlayer& player, int frames)
    {
        return mkcourse::countedFrameOf(player.currentImage(), frames);
    }
    // Waits (yielding) until the picture shows the frame the player reports, within a frame.
    static bool pictureSettles(const AnimationPlayer& player, int frames)
    {
        return waitUntil([&] { return std::abs(shownFrame(player, frames) - player.CurrentFrame()) <= 1; }, 3000);
    }

    static test::TempDir* files;
};
test::TempDir* AnimationPlayerTest::files = nullptr;

TEST(AnimationPlayerVersion, ReportsEightWhenItCanPlay)
{
    EXPECT_EQ(AnimationPlayer::FlashVersion(), canDecodeVideo() ? 8 << 16 : 0);
    EXPECT_GE(AnimationPlayer::FlashVersion() >> 16, canDecodeVideo() ? 8 : 0);
}

TEST_P(AnimationPlayerTest, PlaysCountsFramesAndStopsAtTheLast)
{
    const QString movie = GetParam();
    const int frames = framesOf(movie);
    AnimationPlayer player;
    player.resize(400, 300);
    player.setMovie(movie);
    ASSERT_FALSE(player.playedFile().isEmpty());
    EXPECT_EQ(player.TotalFrames(), frames);
    EXPECT_TRUE(player.Playing());

    // The frame count climbs while it plays, and the picture follows.
    ASSERT_TRUE(waitUntil([&] { return player.CurrentFrame() >= frames / 3; }, 5000));
    EXPECT_LT(player.CurrentFrame(), frames - 1);
    EXPECT_TRUE(pictureSettles(player, frames));

    // It ends standing on the last frame.
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 8000));
    EXPECT_EQ(player.CurrentFrame(), frames - 1);
    EXPECT_EQ(player.FrameNum(), frames - 1);
    EXPECT_TRUE(pictureSettles(player, frames));
    waitMs(300);
    EXPECT_EQ(player.CurrentFrame(), frames - 1);
}

TEST_P(AnimationPlayerTest, GotoFrameShowsThatFrameStandingOrPlaying)
{
    const QString movie = GetParam();
    const int frames = framesOf(movie);
    AnimationPlayer player;
    player.setMovie(movie);
    ASSERT_GT(player.TotalFrames(), 0);

    player.Stop();
    EXPECT_FALSE(player.Playing());
    const int middle = frames / 2;
    player.GotoFrame(middle);
    EXPECT_EQ(player.CurrentFrame(), middle); // at once, before the picture arrives
    ASSERT_TRUE(waitUntil([&] { return std::abs(shownFrame(player, frames) - middle) <= 1; }, 3000));
    waitMs(300);
    EXPECT_EQ(player.CurrentFrame(), middle); // standing still
    EXPECT_FALSE(player.Playing());

    // Back steps one frame and stands; beyond either end shows the end.
    player.Back();
    EXPECT_EQ(player.CurrentFrame(), middle - 1);
    player.GotoFrame(frames + 100);
    EXPECT_EQ(player.CurrentFrame(), frames - 1);
    player.GotoFrame(-5);
    EXPECT_EQ(player.CurrentFrame(), 0);

    // A jump back while playing goes on playing from there.
    player.GotoFrame(2);
    player.Play();
    EXPECT_TRUE(player.Playing());
    ASSERT_TRUE(waitUntil([&] { return player.CurrentFrame() > 4; }, 3000));
    player.GotoFrame(1);
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_TRUE(player.Playing());
    ASSERT_TRUE(waitUntil([&] { return player.CurrentFrame() > 3; }, 3000));

    // Play at the last frame stays there.
    player.GotoFrame(frames - 1);
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 3000));
    player.Play();
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.CurrentFrame(), frames - 1);
}

// Frames count from the video's first picture, which a movie with sound may show a few
// milliseconds in: a jump shows the very picture asked for, not the one before it.
TEST_F(AnimationPlayerTest, GotoFrameShowsThatPictureInAMovieWithSound)
{
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Voiced.swf");
    ASSERT_EQ(player.TotalFrames(), kVoicedFrames);
    player.Stop();
    for (int frame : {1, 10, 25, 26, kVoicedFrames - 2, kVoicedFrames - 1, 3}) {
        player.GotoFrame(frame);
        EXPECT_TRUE(waitUntil([&] { return shownFrame(player, kVoicedFrames) == frame; }, 3000))
            << "asked for " << frame << ", shows " << shownFrame(player, kVoicedFrames);
        EXPECT_EQ(player.CurrentFrame(), frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AnimationPlayerTest,
                         ::testing::Values("C:\\ANI\\Clip.swf", "C:\\ani\\LOOP.SWF"),
                         [](const auto& info) { return info.index == 0 ? "WebM" : "Gif"; });

TEST_F(AnimationPlayerTest, PlayingOnFromAStopFrameShowsTheFramesAfterIt)
{
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Halt.swf");
    ASSERT_EQ(player.TotalFrames(), kHaltFrames);
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 5000));
    EXPECT_EQ(player.CurrentFrame(), 7);
    ASSERT_TRUE(pictureSettles(player, kHaltFrames));

    // On from the stop frame it reached by playing: the pictures follow to the last frame.
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return !player.Playing(); }, 5000));
    EXPECT_EQ(player.CurrentFrame(), kHaltFrames - 1);
    EXPECT_TRUE(waitUntil([&] { return shownFrame(player, kHaltFrames) >= kHaltFrames - 2; }, 3000))
        << "the picture stays at frame " << shownFrame(player, kHaltFrames);
}

// The engine may fall silent while it plays, with no error and no end (seen on a loaded machine
// after the menu's jump): the movie does not wait for it for good but reaches the frame where
// playing stops, as the menu waits for it to.
TEST_F(AnimationPlayerTest, AnEngineFallenSilentWhilePlayingStillBringsTheMovieToItsStop)
{
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Halt.swf");
    ASSERT_EQ(player.TotalFrames(), kHaltFrames);
    ASSERT_TRUE(waitUntil([&] { return player.CurrentFrame() >= 1; }, 5000));
    ASSERT_TRUE(player.Playing());
    auto* engine = player.findChild<QMediaPlayer*>();
    ASSERT_NE(engine, nullptr);
    engine->pause();

    EXPECT_TRUE(waitUntil([&] { return !player.Playing(); }, 8000))
        << "still playing at frame " << player.CurrentFrame();
    EXPECT_EQ(player.CurrentFrame(), 7);
}

TEST_F(AnimationPlayerTest, LanguageVariantChosenByTheVariableSetBeforeLoading)
{
    AnimationPlayer player;
    player.SetVariable("nomeidioma", "ING");
    player.setMovie("C:\\ANI\\Hello.swf");
    EXPECT_TRUE(player.playedFile().endsWith("Hello_ING.gif"));
    EXPECT_EQ(player.TotalFrames(), 4);

    // No variant for this language, or a value that is not a plain word: the plain movie.
    for (const char* value : {"ESP", "..\\ANI\\Hello_ING", ""}) {
        AnimationPlayer other;
        other.SetVariable("nomeidioma", value);
        other.setMovie("C:\\ANI\\Hello.swf");
        EXPECT_TRUE(other.playedFile().endsWith("hello.GIF")) << value;
        EXPECT_EQ(other.TotalFrames(), 6) << value;
    }
}

TEST_F(AnimationPlayerTest, MovieLoadedAheadIsTakenOverByThePlayerOfThatFile)
{
    AnimationPlayer::preload("C:\\ANI\\Clip.swf", "ING");
    const QPointer<const QMediaPlayer> ahead = AnimationPlayer::preloadedPlayer();
    ASSERT_TRUE(ahead);
    ASSERT_TRUE(waitUntil([&] { return ahead->mediaStatus() == QMediaPlayer::LoadedMedia; }, 5000));
    // Loaded, it stands silent at its start.
    waitMs(300);
    EXPECT_EQ(ahead->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(ahead->position(), 0);

    AnimationPlayer player;
    player.resize(400, 300);
    player.SetVariable("nomeidioma", "ING");
    player.setMovie("C:\\ANI\\Clip.swf");
    EXPECT_EQ(player.findChild<QMediaPlayer*>(), ahead.data());
    EXPECT_EQ(AnimationPlayer::preloadedPlayer(), nullptr) << "taken over once";
    ASSERT_TRUE(player.playedFile().endsWith("Clip.webm"));
    EXPECT_EQ(player.TotalFrames(), kWebmFrames);
    EXPECT_TRUE(player.Playing());

    // From its first frame on, as a fresh load plays it, to its last.
    QList<int> shown;
    ASSERT_TRUE(waitUntil([&] {
        if (!player.currentImage().isNull())
            shown << shownFrame(player, kWebmFrames);
        return !player.Playing();
    }, 8000));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LE(shown.first(), 1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(player.CurrentFrame(), kWebmFrames - 1);
    EXPECT_TRUE(pictureSettles(player, kWebmFrames));
}

TEST_F(AnimationPlayerTest, MovieLoadedAheadIsDroppedForAnyOtherMovie)
{
    QFile clip(files->file("c/ANI/Clip.webm"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    files->write("c/ANI/Again.webm", clip.readAll());
    QFile halt(files->file("c/ANI/Halt.webm"));
    ASSERT_TRUE(halt.open(QIODevice::ReadOnly));
    const QByteArray haltData = halt.readAll();

    struct Case {
        const char* ahead;
        const char* asked;
        int frames; // of the movie played
        bool changeFileBetween;
    };
    const Case cases[] = {
        {"C:\\ANI\\Halt.swf", "C:\\ANI\\Clip.swf", kWebmFrames, false},
        {"C:\\ANI\\Clip.swf", "C:\\ANI\\Loop.swf", kGifFrames, false},
        {"C:\\ANI\\Clip.swf", "", 0, false},
        // The file was replaced after the load ahead started: its new content plays.
        {"C:\\ANI\\Again.swf", "C:\\ANI\\Again.swf", kHaltFrames, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ahead) + " then " + c.asked);
        AnimationPlayer::preload(c.ahead, {});
        const QPointer<const QMediaPlayer> ahead = AnimationPlayer::preloadedPlayer();
        ASSERT_TRUE(ahead);
        if (c.changeFileBetween) {
            waitMs(20);
            files->write("c/ANI/Again.webm", haltData);
        }
        AnimationPlayer player;
        player.setMovie(c.asked);
        // Let go once the engine has ended its loading, which it does in a moment.
        EXPECT_TRUE(waitUntil([&] { return !ahead; }, 5000)) << "dropped";
        EXPECT_EQ(AnimationPlayer::preloadedPlayer(), nullptr);
        EXPECT_EQ(player.TotalFrames(), c.frames);
    }
}

// The engine links a movie's outputs on threads of its own while it reads the file. A load could
// meet that linking inside the engine and freeze the program for good: rarely, about once in some
// hundreds of loads of a movie on a busy machine, so this runs many loads the ways the program
// makes them (a load ahead taken over or dropped while loading, a player cleared for the next
// movie) and asks that every one comes to an end, and that a loaded movie has its picture and its
// sound. (A machine too busy to load a movie within the player's own time leaves it empty.)
TEST_F(AnimationPlayerTest, ManyLoadsInARowEachComeToAnEnd)
{
    int loaded = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        AnimationPlayer::preload(i % 4 ? "C:\\ANI\\Voiced.swf" : "C:\\ANI\\Halt.swf", {});
        AnimationPlayer player;
        player.setMovie(i % 2 ? "C:\\ANI\\Voiced.swf" : "C:\\ANI\\Halt.swf");
        if (player.TotalFrames() > 0) {
            ++loaded;
            const QMediaPlayer* engine = player.findChild<QMediaPlayer*>();
            ASSERT_TRUE(engine);
            EXPECT_EQ(engine->hasAudio(), i % 2 == 1);
            const MediaPipeline* sound = player.findChild<MediaPipeline*>();
            EXPECT_EQ(sound != nullptr && !sound->failed(), i % 2 == 1) << "the sound plays";
        }
        if (i % 3 == 0)
            player.setMovie("C:\\ANI\\Voiced.swf");
    }
    AnimationPlayer::dropPreload();
    EXPECT_GT(loaded, 0);
}

TEST_F(AnimationPlayerTest, MissingOrBrokenMoviePlaysNothing)
{
    for (const char* movie : {"C:\\ANI\\Nothing.swf", "C:\\NOFOLDER\\Clip.swf", "Q:\\Clip.swf", "C:\\ANI\\Broken.swf", ""}) {
        AnimationPlayer player;
        player.setMovie(movie);
        EXPECT_EQ(player.Movie(), movie);
        EXPECT_TRUE(player.playedFile().isEmpty()) << movie;
        EXPECT_EQ(player.TotalFrames(), 0) << movie;
        EXPECT_FALSE(player.Playing()) << movie;
        player.GotoFrame(10);
        player.Play();
        EXPECT_EQ(player.CurrentFrame(), 0) << movie;
        EXPECT_FALSE(player.Playing()) << movie;
    }

    // A movie given again after a good one clears the old one.
    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Loop.swf");
    ASSERT_EQ(player.TotalFrames(), kGifFrames);
    player.setMovie("");
    EXPECT_EQ(player.TotalFrames(), 0);
    EXPECT_TRUE(player.currentImage().isNull());
}

TEST_F(AnimationPlayerTest, MovieCutShortStillComesToItsEnd)
{
    // The file's header promises all frames; its data stops in the middle.
    QFile whole(files->file("c/ANI/Clip.webm"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    files->write("c/ANI/Cut.webm", whole.readAll().left(whole.size() / 2));

    AnimationPlayer player;
    player.setMovie("C:\\ANI\\Cut.swf");
    if (player.TotalFrames() == 0)
        GTEST_SKIP() << "the engine refuses the cut file outright";
    EXPECT_TRUE(waitUntil([&] { return !player.Playing(); }, 10000)) << "still playing at " << player.CurrentFrame();
}

TEST(AnimationPlayerState, VariablesAndClipsReadBackWhatWasSet)
{
    AnimationPlayer player;
    EXPECT_EQ(player.GetVariable("col02_01"), "");
    player.SetVariable("col02_01", " ");
    player.SetVariable("Titulo02", "Lição 1");
    EXPECT_EQ(player.GetVariable("col02_01"), " ");
    EXPECT_EQ(player.GetVariable("Titulo02"), "Lição 1");

    QStringList changed;
    QObject::connect(&player, &AnimationPlayer::targetChanged, [&](const QString& t) { changed << t; });
    player.TGotoFrame("iconcol01_03", 5);
    player.TPlay("zovuroze");
    player.TStopPlay("mouse");
    EXPECT_EQ(player.TCurrentFrame("iconcol01_03"), 5);
    EXPECT_TRUE(player.TPlaying("zovuroze"));
    EXPECT_FALSE(player.TPlaying("mouse"));
    EXPECT_EQ(changed, QStringList({"iconcol01_03", "zovuroze", "mouse"}));

    // Reached by name, as the program reaches its controls.
    EXPECT_TRUE(player.setProperty("Quality", 0));
    EXPECT_EQ(player.property("Quality").toInt(), 0);
    EXPECT_EQ(player.property("TotalFrames").toInt(), 0);
}

} // namespace
} // namespace pel
