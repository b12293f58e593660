#pragma once
// What reaches the speaker, for tests that check a sound is heard whole.
//
// The test program gets a sound server of its own: a private PulseAudio with one null sink at its
// default latency, which no other client holds lower. Everything the process plays afterwards
// (the real program's players, paplay, ...) goes to that sink; a Recorder records the sink's
// monitor with parecord and returns the non-silent spans of the recording, each with its pitch.
//
//   SetUpTestSuite:   if (!sound::usePrivateServer()) GTEST_SKIP() << "no sound server";
//   a test:           sound::Recorder rec;  ASSERT_TRUE(rec.start());
//                     ... the student does something, the test waits until the program says the
//                     sound ended ...
//                     const auto heard = rec.stop();
//                     EXPECT_TRUE(sound::heardAsWhole(heard, sound::reference(file)));
//
// A recording of the monitor can miss the first few hundred ms of a stream that starts while the
// sink idles (the sink mixes it in over what it had already rendered): give sample sounds a lead
// of silence (makeBurstsMp3's leadMs, 500 ms) so that what is missed is silence.
//
// usePrivateServer() must run before the process first plays a sound (the sound libraries keep
// their first connection). Sample sounds made with makeBurstsMp3 (tone bursts of known lengths,
// pitches and gaps) make the comparison exact: a burst cut, lost, or heard out of order shows.
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace pel::test::sound {

// A stretch of the recording that is not silent: ms from the start of the recording, and the
// pitch heard in it (Hz, from zero crossings; right for the pure tones of makeBurstsMp3).
struct Span {
    int startMs = 0;
    int endMs = 0;
    int hz = 0;
    int ms() const { return endMs - startMs; }
};

// Starts the private server once per process and points this process's sound at it; false when
// PulseAudio or its tools are missing (the caller skips). Later calls return the first answer.
bool usePrivateServer();
// The private server's null sink.
QString sinkName();

// Records the private sink's monitor from start() to stop().
//
// At its default latency the sink renders up to two seconds ahead, and the monitor hands that
// over as it is rendered: a stream paused or moved meanwhile takes back from the sink what the
// recording already holds. A test of what is heard around a pause records with a short latency
// (which holds the sink at it, so it says nothing of how the default latency is kept).
class Recorder {
public:
    Recorder();
    explicit Recorder(int latencyMs) : Recorder() { latencyMs_ = latencyMs; }
    ~Recorder();
    // Starts parecord and waits until the recording runs; false when it does not.
    bool start();
    // Ms of the recording's timeline now (an estimate: the stream's start is when parecord's
    // first data came, less what that data holds).
    int nowMs() const;
    // Waits until the recording holds tailMs past the moment of the call (what is still in the
    // sink's buffer gets recorded), stops parecord, and returns the non-silent spans.
    QList<Span> stop(int tailMs = 600);
    // The non-silent spans recorded so far, the recording going on: for a wait until a sound was
    // heard.
    QList<Span> heardSoFar() const;
    // Ms of sound the recording holds so far (what heardSoFar's spans are measured against).
    int recordedMs() const { return int(recordedBytes() / 2 * 1000 / sampleRate); }
    // The raw recording: mono, 16-bit little-endian, sampleRate.
    const QByteArray& samples() const { return pcm_; }
    static constexpr int sampleRate = 44100;

private:
    qint64 recordedBytes() const;

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> parecord_;
    qint64 startedAt_ = 0;   // the recording's timeline's 0 on the monotonic clock, ms
    int latencyMs_ = 0;      // asked of the monitor; 0 for its default
    QByteArray pcm_;
};

// The non-silent spans of mono 16-bit samples: 10 ms windows louder than -45 dBFS, neighbours
// closer than mergeGapMs joined.
QList<Span> spansOf(const QByteArray& pcm, int sampleRate = Recorder::sampleRate, int mergeGapMs = 40);

// The file played by paplay through the private sink and recorded the same way: the reference.
QList<Span> reference(const QString& hostFile);
// Writes a movie's sound track, in one channel, to the wave file wavFile (for reference());
// false when ffmpeg cannot.
bool writeSoundTrack(const QString& movie, const QString& wavFile);
// Writes an MP4 of a moving test picture whose sound is the sound file's, as long as the sound;
// false when ffmpeg cannot.
bool writeVideoWithSound(const QString& video, const QString& soundFile);

// Total ms of the spans.
int heardMs(const QList<Span>& spans);

// "[0.512-1.013 s 440 Hz] [..]": for failure messages and envelopes.
QString describe(const QList<Span>& spans);

// A tone burst of a sample sound: its length and pitch, and the silence after it.
struct Burst {
    int ms = 0;
    int hz = 440;
    int gapAfterMs = 0;
};
// Writes a mono MP3 of the bursts in order (with leadMs of silence first); whether it was made.
bool makeBurstsMp3(const QString& hostPath, const QList<Burst>& bursts, int leadMs = 500);

// The program was heard at least share (0.95) as long as the reference, and every span of the
// reference is present in the program's spans, in order, at its pitch (within 5 %).
::testing::AssertionResult heardAsWhole(const QList<Span>& program, const QList<Span>& reference,
                                        double share = 0.95);

// The spans' pitches follow one another as the list's pitches do (each expected pitch found, in
// this order, within 5 %), each heard for at least minMs.
::testing::AssertionResult pitchesInOrder(const QList<Span>& heard, const QList<int>& hz, int minMs = 0);

// The spans of at least minMs: what is left of a recording without the clicks of a stream that
// starts or stops.
QList<Span> withoutClicks(const QList<Span>& spans, int minMs = 30);

// The spans (clicks left out) are, one for one and in this order, at these pitches: nothing lost,
// repeated, added or heard out of its place. Within 10 %: a burst cut by a stop, a pause or a seek
// reads a little low (its edge windows are partly silent), so the pitches compared this way lie a
// quarter or more apart.
::testing::AssertionResult pitchesExactly(const QList<Span>& heard, const QList<int>& hz);

} // namespace pel::test::sound
