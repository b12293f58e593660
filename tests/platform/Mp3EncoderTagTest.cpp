// The encoder's tag of MP3 files made as the course's are (ffmpeg's encoder): read by the engine's
// parser under LAME's name, so that a sound starts on its first sample and lasts as long as it was
// made; a frame whose tag does not sum right, or that holds none, is left alone.
#include "platform/MediaPipeline.h"
#include "platform/Mp3EncoderTag.h"

#include "base/Wait.h"
#include "common/SoundHeard.h"
#include "common/TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace pel {
namespace mp3_encoder_tag_test {

namespace sound = test::sound;

// The file's bytes from its first frame on, past the ID3 tag ffmpeg writes before it.
QByteArray framesOf(const QString& hostPath)
{
    const QByteArray bytes = test::fileBytes(hostPath);
    if (!bytes.startsWith("ID3") || bytes.size() < 10)
        return bytes;
    const auto b = [&](int i) { return int(uchar(bytes[i])); };
    const int tagSize = b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9);
    return bytes.mid(10 + tagSize);
}

bool makeStereoTone(const QString& hostPath)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=700:duration=0.4"),
                  QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-codec:a"), QStringLiteral("libmp3lame"),
                  QStringLiteral("-b:a"), QStringLiteral("128k"), hostPath});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

bool rename(QByteArray& frames)
{
    return nameEncoderTagForParser(reinterpret_cast<unsigned char*>(frames.data()), size_t(frames.size()));
}

TEST(Mp3EncoderTag, TheTagOfFfmpegsEncoderIsNamedForTheParserAndNothingElse)
{
    test::TempDir dir;
    ASSERT_TRUE(sound::makeBurstsMp3(dir.file("mono.mp3"), {{300, 800, 0}}, 0));
    ASSERT_TRUE(makeStereoTone(dir.file("stereo.mp3")));
    for (const char* name : {"mono.mp3", "stereo.mp3"}) {
        SCOPED_TRACE(name);
        const QByteArray written = framesOf(dir.file(name));
        QByteArray frames = written;
        ASSERT_TRUE(rename(frames));
        const qsizetype at = frames.indexOf("LAME");
        ASSERT_GT(at, 0);
        // Only the name changed, in the first frame.
        EXPECT_LT(at, 192);
        EXPECT_EQ(frames.left(at), written.left(at));
        EXPECT_EQ(frames.mid(at + 4), written.mid(at + 4));
        // A tag named LAME already is the parser's own.
        EXPECT_FALSE(rename(frames));

        struct Case {
            const char* what;
            QByteArray frames;
        };
        QByteArray otherDelay = written;
        otherDelay[at + 21] = char(otherDelay[at + 21] ^ 0x10);
        const qsizetype frameBytes = written.indexOf("\xff\xfb", 4) > 0 ? written.indexOf("\xff\xfb", 4) : 400;
        for (Case c : {Case{"a tag that does not sum right", otherDelay},
                       Case{"a frame of sound, without a tag", written.mid(frameBytes)},
                       Case{"a stream cut short within the tag", written.left(at + 20)}}) {
            SCOPED_TRACE(c.what);
            const QByteArray before = c.frames;
            EXPECT_FALSE(rename(c.frames));
            EXPECT_EQ(c.frames, before);
        }
    }
}

// The engine plays such a file for as long as its sound was made, not with the encoder's silence
// before it and its padding after.
TEST(Mp3EncoderTag, TheEnginePlaysTheSoundAsLongAsItWasMade)
{
    if (!sound::usePrivateServer() || !MediaPipeline::available())
        GTEST_SKIP() << "no sound server or media engine";
    test::TempDir dir;
    ASSERT_TRUE(sound::makeBurstsMp3(dir.file("tone.mp3"), {{1000, 800, 0}}, 0));
    MediaPipeline pipeline;
    ASSERT_TRUE(pipeline.open(dir.file("tone.mp3"), MediaPipeline::Tracks::SoundOnly));
    ASSERT_TRUE(waitUntil([&] { return !pipeline.loading(); }, 15000));
    ASSERT_FALSE(pipeline.failed());
    EXPECT_NEAR(pipeline.durationMs(), 1000, 1);
}

} // namespace mp3_encoder_tag_test
} // namespace pel
