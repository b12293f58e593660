// The helper that tells what reached the speaker: tone bursts played by paplay through the private
// sink come back as spans of their lengths, pitches and order; digital silence as none.
#include "common/SoundHeard.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

namespace pel::test {
namespace {

QByteArray tone(int ms, int hz, int rate = sound::Recorder::sampleRate)
{
    QByteArray pcm;
    for (int i = 0; i < ms * rate / 1000; ++i) {
        const qint16 v = qToLittleEndian(qint16(10000 * std::sin(2 * M_PI * hz * i / double(rate))));
        pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    return pcm;
}

QByteArray quiet(int ms) { return QByteArray(ms * sound::Recorder::sampleRate / 1000 * 2, '\0'); }

TEST(SoundHeard, SpansOfSamplesGiveEachBurstsPlaceLengthAndPitch)
{
    const auto spans = sound::spansOf(quiet(200) + tone(300, 440) + quiet(150) + tone(500, 880) + quiet(20)
                                      + tone(100, 880) + quiet(100));
    ASSERT_EQ(spans.size(), 2) << sound::describe(spans).toStdString();
    EXPECT_NEAR(spans[0].startMs, 200, 10);
    EXPECT_NEAR(spans[0].ms(), 300, 10);
    EXPECT_NEAR(spans[0].hz, 440, 10);
    // A gap shorter than the merge distance joins the bursts; the gap does not lower the pitch.
    EXPECT_NEAR(spans[1].ms(), 620, 10);
    EXPECT_NEAR(spans[1].hz, 880, 10);
    EXPECT_TRUE(sound::spansOf(quiet(1000)).isEmpty());
}

TEST(SoundHeard, PaplayOfBurstsThroughThePrivateSinkIsHeardWholeAndACutCopyIsNot)
{
    if (!sound::usePrivateServer())
        GTEST_SKIP() << "no PulseAudio";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bursts.mp3"));
    ASSERT_TRUE(sound::makeBurstsMp3(file, {{400, 500, 200}, {300, 700, 200}, {500, 900, 0}}));
    const auto heard = sound::reference(file);
    ASSERT_EQ(heard.size(), 3) << sound::describe(heard).toStdString();
    const int lengths[] = {400, 300, 500};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(heard[i].ms(), lengths[i], 60) << sound::describe(heard).toStdString();
    EXPECT_TRUE(sound::pitchesInOrder(heard, {500, 700, 900}, 250));
    EXPECT_FALSE(sound::pitchesInOrder(heard, {700, 500}));
    EXPECT_TRUE(sound::heardAsWhole(heard, heard));
    // The same without its last burst, or with the middle one cut short, is not whole.
    EXPECT_FALSE(sound::heardAsWhole(heard.mid(0, 2), heard));
    auto cut = heard;
    cut[1].endMs = cut[1].startMs + 100;
    EXPECT_FALSE(sound::heardAsWhole(cut, heard, 0.5));
}

} // namespace
} // namespace pel::test
