// The media player control on real MP3 and video files made with the course tools, through the
// real media engine. With an audio server the sound goes there; without one the engine falls
// back to a sink that still keeps time, so every test holds either way.
#include "core/DORVMediaControl.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "common/TempDir.h"
#include "mkcourse/MediaFiles.h"
#include "platform/DriveFixture.h"
#include "platform/Drives.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include "platform/MediaPipeline.h"
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace pel {
namespace {

using test::errorOf;

class MediaControlTest : public ::testing::Test {
protected:
    // The media files are made once for the whole suite: the tools take a moment each.
    static void SetUpTestSuite()
    {
        files = new test::TempDir;
        ASSERT_TRUE(media::makeToneMp3(3000, files->file("c/SOM/Tone3.mp3")));
        ASSERT_TRUE(media::makeToneMp3(6000, files->file("c/SOM/Tone6.mp3"), 660));
        ASSERT_TRUE(media::makeToneMp3(24000, files->file("c/SOM/Tone24.mp3"), 220));
        ASSERT_TRUE(media::makeTestVideo(files->file("c/VIDEO/Clip.mp4"), 2));
        files->write("c/SOM/Broken.mp3", QByteArray("this is not a sound file\n").repeated(50));
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }

    void SetUp() override { DriveTable::instance().configure("C=" + files->file("c")); }

    // The engine's own player inside the control, to see what really plays.
    static MediaPipeline* engineOf(DORVMediaControl& control)
    {
        return control.findChild<MediaPipeline*>();
    }

    // Polls MediaState while yielding, as the callers do; gives the state that ended the wait.
    static int waitWhilePlaying(DORVMediaControl& control, int timeoutMs)
    {
        waitUntil([&] { return control.MediaState() != 2; }, timeoutMs, 5);
        return control.MediaState();
    }

    static inline test::TempDir* files = nullptr;
    DORVMediaControl control;
};

TEST_F(MediaControlTest, BlankOrMissingNameLeavesTheControlWithoutAFile)
{
    const QString names[] = {"", "   ", "C:\\SOM\\Missing.mp3", "C:\\NOFOLDER\\Tone3.mp3",
                             "Q:\\SOM\\Tone3.mp3", "C:\\SOM\\*.mp3"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        control.setFilename("C:\\SOM\\Tone3.mp3");
        ASSERT_GT(control.MediaLength(), 0);
        control.blnErroAoTocar = true;

        control.setFilename(name);
        EXPECT_EQ(control.Filename(), name);
        EXPECT_FALSE(control.blnErroAoTocar);
        EXPECT_EQ(control.MediaState(), 0);
        EXPECT_EQ(control.MediaPosition(), 0);
        // The previous file was closed: there is no length to read.
        EXPECT_EQ(errorOf([&] { control.MediaLength(); }), 91);

        // Every member stays harmless without a file; only the failed stretch is flagged.
        control.MediaPlay();
        control.MediaPause();
        control.setMediaPosition(500);
        control.MediaStop();
        EXPECT_EQ(control.MediaState(), 0);
        control.MediaPlayPart(1, 10);
        EXPECT_TRUE(control.blnErroAoTocar);
    }
}

TEST_F(MediaControlTest, LengthIsKnownAsSoonAsTheFileIsSet)
{
    // Windows paths match case-insensitively on the host.
    control.setFilename("c:\\som\\TONE3.MP3");
    EXPECT_NEAR(control.MediaLength(), 3000, 100);
    EXPECT_EQ(control.MediaState(), 0);
    EXPECT_EQ(control.MediaPosition(), 0);

    control.setFilename("C:\\SOM\\Tone6.mp3");
    EXPECT_NEAR(control.MediaLength(), 6000, 100);
}

TEST_F(MediaControlTest, WholePlayRunsToTheEndAndStaysThere)
{
    control.setFilename("C:\\SOM\\Tone3.mp3");
    const int length = control.MediaLength();
    QElapsedTimer clock;
    clock.start();
    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 2);

    EXPECT_EQ(waitWhilePlaying(control, 10000), 0);
    // It played in real time, not by jumping to the end.
    EXPECT_GE(clock.elapsed(), length - 300);
    EXPECT_EQ(control.MediaPosition(), length);

    // At the end, play again finds nothing left to play.
    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 0);
    EXPECT_EQ(control.MediaPosition(), length);

    // Stop rewinds, and play then starts from the beginning.
    control.MediaStop();
    EXPECT_EQ(control.MediaPosition(), 0);
    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 2);
    // Read as soon as it moves: a busy machine may take a while to start it.
    ASSERT_TRUE(waitUntil([&] { return control.MediaPosition() > 0; }, 10000));
    EXPECT_LT(control.MediaPosition(), 1000);
}

TEST_F(MediaControlTest, PartialPlayStopsAtItsStopTime)
{
    control.setFilename("C:\\SOM\\Tone6.mp3");
    MediaPipeline* engine = engineOf(control);
    ASSERT_NE(engine, nullptr);
    QElapsedTimer clock;
    clock.start();
    control.MediaPlayPart(2000, 5000);
    EXPECT_FALSE(control.blnErroAoTocar);
    EXPECT_EQ(control.MediaState(), 2);

    bool inside = true;
    waitUntil(
        [&] {
            if (control.MediaState() != 2)
                return true;
            const int position = control.MediaPosition();
            inside = inside && position >= 2000 && position <= 5000;
            return false;
        },
        10000, 5);
    EXPECT_TRUE(inside);
    EXPECT_EQ(control.MediaState(), 0);
    EXPECT_GE(clock.elapsed(), 3000 - 300);
    EXPECT_EQ(control.MediaPosition(), 5000);

    // The engine itself stands at the stop time, within 100 ms, and stays there.
    const qint64 stoppedAt = engine->positionMs();
    EXPECT_NEAR(stoppedAt, 5000, 100);
    waitMs(300);
    EXPECT_EQ(engine->positionMs(), stoppedAt);
    EXPECT_EQ(control.MediaState(), 0);

    // MediaPlay lifts the stop time and plays on from there.
    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 2);
    EXPECT_TRUE(waitUntil([&] { return control.MediaPosition() > 5100; }, 10000))
        << "stands at " << control.MediaPosition();
}

TEST_F(MediaControlTest, ShortStretchOfTheSoundTest)
{
    control.setFilename("C:\\SOM\\Tone3.mp3");
    control.MediaPlayPart(1, 10);
    EXPECT_FALSE(control.blnErroAoTocar);
    EXPECT_EQ(waitWhilePlaying(control, 2000), 0);
    EXPECT_NEAR(engineOf(control)->positionMs(), 10, 100);
    EXPECT_TRUE(control.TerminateEngine());
}

TEST_F(MediaControlTest, APreparedFileIsTakenOnlyWhileItIsTheSameFile)
{
    // Prepared, then set by the same name: the engine that loaded it ahead plays it.
    control.prepareFile("C:\\SOM\\Tone3.mp3");
    const QPointer<MediaPipeline> prepared = engineOf(control);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(control.MediaState(), 0);
    control.setFilename("C:\\SOM\\Tone3.mp3");
    EXPECT_EQ(engineOf(control), prepared.data());
    EXPECT_NEAR(control.MediaLength(), 3000, 100);
    control.MediaPlayPart(1, 10);
    EXPECT_FALSE(control.blnErroAoTocar);
    EXPECT_EQ(waitWhilePlaying(control, 2000), 0);

    // Another name, or the same file changed after its preparation, is loaded afresh.
    struct Case {
        const char* prepared;
        const char* set;
        QString replacement; // the file that takes the prepared one's place meanwhile
        int lengthMs;
    };
    const QString copy = files->file("c/SOM/Copy.mp3");
    const Case cases[] = {
        {"C:\\SOM\\Tone3.mp3", "C:\\SOM\\Tone6.mp3", {}, 6000},
        {"C:\\SOM\\Copy.mp3", "C:\\SOM\\Copy.mp3", files->file("c/SOM/Tone24.mp3"), 24000},
        {"C:\\SOM\\Copy.mp3", "C:\\SOM\\Copy.mp3", files->file("c/SOM/Broken.mp3"), 0},
    };
    for (const Case& c : cases) {
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(files->file("c/SOM/Tone6.mp3"), copy));
        control.prepareFile(c.prepared);
        const QPointer<MediaPipeline> ahead = engineOf(control);
        if (!c.replacement.isEmpty()) {
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(c.replacement, copy));
        }
        control.setFilename(c.set);
        EXPECT_TRUE(ahead.isNull()) << c.set;
        EXPECT_NEAR(control.MediaLength(), c.lengthMs, 100) << c.set;
    }
    QFile::remove(copy);

    // A file closed after its preparation is not taken either.
    control.prepareFile("C:\\SOM\\Tone3.mp3");
    control.TerminateEngine();
    EXPECT_EQ(engineOf(control), nullptr);
    control.setFilename("C:\\SOM\\Tone3.mp3");
    EXPECT_NEAR(control.MediaLength(), 3000, 100);
}

TEST_F(MediaControlTest, AudioCompensationMovesBothTimesEarlier)
{
    struct Case {
        bool compensate;
        int start, end;
    };
    // 23000 less its 230th part is 22900; 23460 less 102 is 23358.
    const Case cases[] = {{false, 23000, 23460}, {true, 22900, 23358}};
    control.setFilename("C:\\SOM\\Tone24.mp3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compensate);
        control.MMAudioComp = c.compensate;
        control.MediaPlayPart(23000, 23460);
        EXPECT_NEAR(control.MediaPosition(), c.start, 50);
        EXPECT_EQ(waitWhilePlaying(control, 3000), 0);
        EXPECT_EQ(control.MediaPosition(), c.end);
    }
}

TEST_F(MediaControlTest, PauseHoldsThePositionAndPlayResumesThere)
{
    control.setFilename("C:\\SOM\\Tone6.mp3");
    control.MediaPlay();
    // An audio server takes a moment before the sound starts to move.
    ASSERT_TRUE(waitUntil([&] { return control.MediaPosition() > 300; }, 3000));
    control.MediaPause();
    EXPECT_EQ(control.MediaState(), 1);
    const int pausedAt = control.MediaPosition();
    waitMs(300);
    EXPECT_NEAR(control.MediaPosition(), pausedAt, 5);
    EXPECT_EQ(control.MediaState(), 1);

    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 2);
    // It resumes where it paused, not from the start.
    EXPECT_GE(control.MediaPosition(), pausedAt);
    EXPECT_TRUE(waitUntil([&] { return control.MediaPosition() > pausedAt + 100; }, 3000));
    EXPECT_LT(control.MediaPosition(), pausedAt + 1500);

    control.MediaStop();
    EXPECT_EQ(control.MediaState(), 0);
    EXPECT_EQ(control.MediaPosition(), 0);
    waitMs(200);
    EXPECT_EQ(control.MediaPosition(), 0);
}

// The audio bar sets its slider's position on the file it just loaded and plays at once: the
// play must not be lost under the seek still under way (it was, once in some ten tries).
TEST_F(MediaControlTest, APositionWrittenJustBeforePlayPlaysOn)
{
    for (int i = 0; i < 25; ++i) {
        control.setFilename("C:\\SOM\\Tone3.mp3");
        control.setMediaPosition(1 + i % 3);
        control.MediaPlay();
        // A generous bound: on a busy machine a try takes well over a second, a lost play forever.
        ASSERT_TRUE(waitUntil([&] { return control.MediaPosition() > 150; }, 10000)) << "try " << i;
        EXPECT_EQ(control.MediaState(), 2);
    }
}

TEST_F(MediaControlTest, WritingThePositionKeepsWhatTheEngineWasDoing)
{
    control.setFilename("C:\\SOM\\Tone3.mp3");
    // Stopped: it moves and stays put.
    control.setMediaPosition(1500);
    EXPECT_EQ(control.MediaPosition(), 1500);
    waitMs(200);
    EXPECT_EQ(control.MediaPosition(), 1500);
    EXPECT_EQ(control.MediaState(), 0);

    // Playing: it goes on playing from the new place.
    control.MediaPlay();
    control.setMediaPosition(500);
    EXPECT_EQ(control.MediaState(), 2);
    EXPECT_GE(control.MediaPosition(), 500);
    EXPECT_TRUE(waitUntil([&] { return control.MediaPosition() > 550; }, 3000));
    EXPECT_LT(control.MediaPosition(), 1500);

    // Played to the end, the engine still counts as running: an earlier position plays on.
    EXPECT_EQ(waitWhilePlaying(control, 10000), 0);
    control.setMediaPosition(2000);
    EXPECT_EQ(control.MediaState(), 2);
    EXPECT_EQ(waitWhilePlaying(control, 10000), 0);

    // Paused at the end, an earlier position waits paused.
    control.MediaPause();
    control.setMediaPosition(1000);
    EXPECT_EQ(control.MediaState(), 1);
    EXPECT_EQ(control.MediaPosition(), 1000);
}

TEST_F(MediaControlTest, NewFileOrTerminateEndsAWaitingCaller)
{
    control.setFilename("C:\\SOM\\Tone6.mp3");
    control.MediaPlay();
    // Another event changes the file while a caller waits for the end.
    QTimer::singleShot(200, &control, [this] { control.setFilename("C:\\SOM\\Tone3.mp3"); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(waitWhilePlaying(control, 5000), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_NEAR(control.MediaLength(), 3000, 100);

    control.MediaPlay();
    EXPECT_TRUE(control.TerminateEngine());
    EXPECT_TRUE(control.TerminateEngine());
    EXPECT_EQ(control.MediaState(), 0);
    EXPECT_EQ(control.MediaPosition(), 0);
    EXPECT_EQ(errorOf([&] { control.MediaLength(); }), 91);
    EXPECT_EQ(engineOf(control), nullptr);
}

// A sound server of the test's own, whose sink can be suspended so that the engine stalls
// without disturbing the tests that share the suite's server.
class PrivateSoundServer {
public:
    PrivateSoundServer()
    {
        socket_ = dir_.file("native");
        server_.setProgram("pulseaudio");
        server_.setArguments({"--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n",
                              "--load=module-null-sink sink_name=stall",
                              "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        server_.setProcessEnvironment(env);
        server_.start();
        if (!server_.waitForStarted(3000) || !waitUntil([&] { return pactl({"info"}); }, 5000))
            return;
        previousServer_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
        running_ = true;
    }
    ~PrivateSoundServer()
    {
        if (running_)
            qputenv("PULSE_SERVER", previousServer_);
        server_.kill();
        server_.waitForFinished(3000);
    }
    bool running() const { return running_; }
    bool suspend(bool on) { return pactl({"suspend-sink", "stall", on ? "1" : "0"}); }

private:
    bool pactl(const QStringList& arguments)
    {
        QProcess pactl;
        pactl.setStandardOutputFile(QProcess::nullDevice());
        pactl.start("pactl", QStringList{"-s", "unix:" + socket_} + arguments);
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit
               && pactl.exitCode() == 0;
    }

    test::TempDir dir_;
    QString socket_;
    QProcess server_;
    QByteArray previousServer_;
    bool running_ = false;
};

// A suite of its own, so a process of its own (the tests run a process per suite): the media
// engine stays with the sound server it first connected to, and this test must be its first.
class MediaControlStallTest : public MediaControlTest {};

TEST_F(MediaControlStallTest, StalledSoundServerStillEndsTheWait)
{
    PrivateSoundServer server;
    if (!server.running())
        GTEST_SKIP() << "no sound server to stall";
    control.setFilename("C:\\SOM\\Tone3.mp3");
    control.MediaPlay();
    ASSERT_TRUE(waitUntil([&] { return control.MediaPosition() > 0; }, 5000));
    // The server stops taking sound: the engine says it plays while its position stands still.
    ASSERT_TRUE(server.suspend(true));
    EXPECT_EQ(waitWhilePlaying(control, 10000), 0);
    EXPECT_EQ(control.MediaPosition(), control.MediaLength());

    // Taken back with the server running again, it plays on to the end.
    ASSERT_TRUE(server.suspend(false));
    control.setMediaPosition(2000);
    EXPECT_EQ(control.MediaState(), 2);
    EXPECT_EQ(waitWhilePlaying(control, 10000), 0);
    EXPECT_EQ(control.MediaPosition(), control.MediaLength());
}

TEST_F(MediaControlTest, ControlDeletedWhileItsFileLoads)
{
    QPointer<DORVMediaControl> other = new DORVMediaControl;
    QTimer::singleShot(0, [other] {
        if (other)
            other->deleteLater();
    });
    other->setFilename("C:\\SOM\\Tone3.mp3");
    waitUntil([&] { return other.isNull(); }, 2000);
    EXPECT_TRUE(other.isNull());
}

TEST_F(MediaControlTest, FileThatIsNotMediaOpensEmpty)
{
    control.setFilename("C:\\SOM\\Broken.mp3");
    EXPECT_EQ(control.MediaLength(), 0);
    control.MediaPlay();
    EXPECT_EQ(control.MediaState(), 0);
    control.MediaPlayPart(1, 10);
    EXPECT_TRUE(control.blnErroAoTocar);
    EXPECT_EQ(control.MediaState(), 0);
    control.setFilename("C:\\SOM\\Broken.mp3");
    EXPECT_FALSE(control.blnErroAoTocar);
}

TEST_F(MediaControlTest, VideoShowsInTheControlAtItsSizeWhenOpened)
{
    // The video window's control: 5280 x 3600 twips.
    control.resize(352, 240);
    control.show();
    control.setFilename("C:\\VIDEO\\Clip.mp4");
    EXPECT_NEAR(control.MediaLength(), 2000, 100);
    QWidget* picture = control.findChild<QWidget*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 352, 240));
    control.resize(500, 400);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 352, 240));

    control.MediaPlay();
    waitUntil([&] { return control.MediaPosition() > 500; }, 3000);
    const QImage frame = control.currentVideoFrame().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(320, 240));
    // A real picture, not a blank one: the test pattern has many colours.
    QSet<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8)
            colours.insert(frame.pixel(x, y));
    EXPECT_GT(colours.size(), 8);

    EXPECT_TRUE(control.TerminateEngine());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(control.currentVideoFrame().isValid());

    // A sound has no picture: nothing shows over the control.
    control.setFilename("C:\\SOM\\Tone3.mp3");
    EXPECT_FALSE(picture->isVisible());
}

} // namespace
} // namespace pel
