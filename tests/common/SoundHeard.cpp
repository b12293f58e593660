/*
 * Lets tests hear what the program plays. A private PulseAudio server with a null sink takes the
 * place of the machine's sound devices, a Recorder captures that sink's monitor into a raw file,
 * and spansOf turns the samples into stretches of sound with start, end and pitch. The check
 * functions then compare those stretches with a reference recording or with a list of pitches. The
 * server must be in use before the program opens its sound, since clients find it through
 * environment variables. The remaining functions make sound and video files with ffmpeg for the
 * tests to play.
 */
#include "common/SoundHeard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

namespace pel::test::sound {

namespace {

// Recordings and generated sound are 16-bit mono, so one sample is two bytes throughout.
constexpr int bytesPerSample = 2;
constexpr int windowMs = 10;
// Louder than this (dBFS, a window's RMS) is sound; the null sink's silence is digital zero.
constexpr double thresholdDb = -45.0;
// Bounds of the waits on the server and the recorder; generous for a loaded machine.
constexpr int startBoundMs = 15000;

// The recorder listens to this name with ".monitor" added, and the server counts as ready once the
// name shows up in what pactl reports.
const QString kSink = QStringLiteral("pel_heard");

// The clock starts at the first call, so its values can only be compared with each other within
// this process. Being monotonic, it is not disturbed when the system time changes.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// The server lives as long as the process; it is ended when the process exits.
struct PrivateServer {
    // Declared before the process, so it is destroyed after it: the socket, the log and the
    // server's home lie in this folder.
    QTemporaryDir dir;
    QProcess daemon;
    // Stays false on each early return of the constructor and becomes true only when the server
    // has answered with the sink's name.
    bool ok = false;

    PrivateServer()
    {
        if (!dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            return;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString socket = dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        daemon.setProcessEnvironment(env);
        daemon.setProcessChannelMode(QProcess::MergedChannels);
        // Output goes to a file because nobody reads the process's pipe while the tests run.
        daemon.setStandardOutputFile(dir.filePath(QStringLiteral("pulseaudio.log")));
        // -n: none of the machine's own configuration (no real devices, no other modules).
        daemon.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                      QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                      QStringLiteral("--disable-shm=yes"),
                      QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                      QStringLiteral("--load=module-null-sink sink_name=") + kSink});
        // This only tells that the process runs. The socket and the sink may come later, hence the
        // polling below.
        if (!daemon.waitForStarted(startBoundMs))
            return;
        // From here on every sound client of this process (and its children) uses this server.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("PULSE_SINK", kSink.toLocal8Bit());
        QElapsedTimer waited;
        waited.start();
        // Asks the server through pactl, which finds it by the PULSE_SERVER set above, until the
        // answer names the sink. The loop also ends when the daemon dies, so a failed start does
        // not use up the whole bound.
        while (waited.elapsed() < startBoundMs && daemon.state() == QProcess::Running) {
            QProcess info;
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(startBoundMs) && info.exitCode() == 0
                && info.readAllStandardOutput().contains(kSink.toLatin1())) {
                ok = true;
                return;
            }
            QTest::qWait(50);
        }
    }

    // Asks the daemon to end and kills it after five seconds. The last wait collects the process
    // before the folder is removed.
    ~PrivateServer()
    {
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            if (!daemon.waitForFinished(5000))
                daemon.kill();
            daemon.waitForFinished(5000);
        }
    }
};

// Returns a reference to the pointer, so usePrivateServer can set it and the exit handler can
// delete what it points to.
PrivateServer*& server()
{
    static PrivateServer* s = nullptr;
    return s;
}

// The tolerance is 5 percent of the second value, which is the wanted pitch: for 440 Hz, 418 to
// 462 passes.
bool nearHz(int a, int b) { return std::abs(a - b) <= 0.05 * b; }

} // namespace

// Starts the server on the first call and gives the same answer from then on. A failed start is
// kept too, so later calls return false at once instead of waiting again.
bool usePrivateServer()
{
    if (!server()) {
        server() = new PrivateServer;
        std::atexit([] {
            delete server();
        });
    }
    return server()->ok;
}

QString sinkName() { return kSink; }

Recorder::Recorder() = default;

// Covers a recorder dropped without stop. Its recording is no longer wanted, so the process is
// killed without being asked first.
Recorder::~Recorder()
{
    if (parecord_ && parecord_->state() != QProcess::NotRunning) {
        parecord_->kill();
        parecord_->waitForFinished(5000);
    }
}

// A new QFileInfo for each call, so the size is the file's present one and not a cached value. It
// is 0 while the file does not exist yet.
qint64 Recorder::recordedBytes() const
{
    return QFileInfo(dir_.filePath(QStringLiteral("monitor.raw"))).size();
}

// Returns true only once sound data has reached the file, so what is played afterwards falls
// inside the recording. Silence counts as data, as the monitor of an idle null sink delivers it
// too.
bool Recorder::start()
{
    if (!usePrivateServer() || !dir_.isValid())
        return false;
    parecord_ = std::make_unique<QProcess>();
    parecord_->setStandardOutputFile(dir_.filePath(QStringLiteral("monitor.raw")));
    parecord_->setStandardErrorFile(QProcess::nullDevice());
    // At the monitor's default latency unless asked: a recorder asking for less would hold the
    // sink lower.
    QStringList arguments{QStringLiteral("--device=") + kSink + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                          QStringLiteral("--rate=") + QString::number(sampleRate)};
    if (latencyMs_ > 0)
        arguments << QStringLiteral("--latency-msec=") + QString::number(latencyMs_);
    parecord_->start(QStringLiteral("parecord"), arguments);
    if (!parecord_->waitForStarted(startBoundMs))
        return false;
    const qint64 asked = monotonicMs();
    if (!QTest::qWaitFor([this] { return recordedBytes() > 0; }, startBoundMs))
        return false;
    // The first data came now and holds this much: the stream started at most that long ago,
    // and not before parecord was asked.
    const qint64 held = recordedBytes() * 1000 / (sampleRate * bytesPerSample);
    // If the clock reads 5000 and the file holds 200 ms, the recording began at 4800, or at the
    // time of asking if that is later.
    startedAt_ = std::max(asked, monotonicMs() - held);
    return true;
}

// Counted from the start of the recording, as the spans' startMs and endMs are, so a test can set
// the time of an action against what was heard.
int Recorder::nowMs() const { return int(monotonicMs() - startedAt_); }

// Ends the recording after a further tailMs and returns its spans; without a started recorder the
// list is empty. It waits for the file to reach that length and not for the time alone, because
// the data arrives later than it is played.
QList<Span> Recorder::stop(int tailMs)
{
    if (!parecord_)
        return {};
    // At 2000 ms with a tail of 500 this is the size of 2500 ms of sound. Dividing before
    // multiplying by the sample size keeps it a whole number of samples.
    const qint64 wanted = qint64(nowMs() + tailMs) * sampleRate / 1000 * bytesPerSample;
    // A recording still short at the bound is read as it is: the check that follows tells.
    static_cast<void>(QTest::qWaitFor([&] { return recordedBytes() >= wanted; }, startBoundMs + tailMs));
    parecord_->terminate();
    if (!parecord_->waitForFinished(5000))
        parecord_->kill();
    parecord_->waitForFinished(5000);
    QFile raw(dir_.filePath(QStringLiteral("monitor.raw")));
    if (raw.open(QIODevice::ReadOnly))
        pcm_ = raw.readAll();
    return spansOf(pcm_);
}

// Reads the file while parecord goes on writing it, and leaves the recording and pcm_ as they are.
QList<Span> Recorder::heardSoFar() const
{
    QFile raw(dir_.filePath(QStringLiteral("monitor.raw")));
    if (!parecord_ || !raw.open(QIODevice::ReadOnly))
        return {};
    QByteArray pcm = raw.readAll();
    // The read may catch the file in the middle of a sample; the odd byte is cut off.
    pcm.truncate(pcm.size() - pcm.size() % bytesPerSample);
    return spansOf(pcm);
}

// Walks the samples in windows of 10 ms. A window above the threshold starts a span or extends the
// last one, a quiet one is skipped, and a last part shorter than a window is ignored. Spans
// therefore start and end on multiples of 10 ms.
QList<Span> spansOf(const QByteArray& pcm, int sampleRate, int mergeGapMs)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / bytesPerSample;
    const qsizetype window = sampleRate * windowMs / 1000;
    // -45 dB below full scale comes to an RMS of about 184.
    const double threshold = 32768.0 * std::pow(10.0, thresholdDb / 20.0);
    QList<Span> spans;
    // The pitch of a span counts the zero crossings of its loud windows only.
    qint64 crossings = 0;
    qint64 loudSamples = 0;
    // Writes the pitch into the last span, so it has to run before the next one is appended.
    // Before the first span it only clears the counters.
    const auto closeSpan = [&] {
        // A tone crosses zero twice a cycle. With 440 crossings in half a second of loud samples
        // the result is 440 Hz.
        if (!spans.isEmpty() && loudSamples > 0)
            spans.last().hz = int(std::lround(crossings * double(sampleRate) / (2.0 * double(loudSamples))));
        crossings = loudSamples = 0;
    };
    // A crossing counts once the signal is well past zero on the other side: the codec's and the
    // mixer's noise around zero adds none.
    constexpr int hysteresis = 1500;
    // Zero until the first sample beyond the hysteresis, so the rise out of silence is not counted
    // as a crossing. The sign is carried from window to window, or crossings at the borders would
    // be lost.
    int sign = 0;
    for (qsizetype at = 0; at + window <= count; at += window) {
        double sum = 0;
        int windowCrossings = 0;
        for (qsizetype i = at; i < at + window; ++i) {
            const qint16 v = qFromLittleEndian(samples[i]);
            sum += double(v) * v;
            // After a positive swing, -900 keeps the sign and -1600 turns it. A sound that never
            // gets past 1500 either way can still be loud enough for a span, but its pitch is 0.
            const int now = v > hysteresis ? 1 : v < -hysteresis ? -1 : sign;
            if (sign != 0 && now != sign)
                ++windowCrossings;
            sign = now;
        }
        if (std::sqrt(sum / double(window)) < threshold)
            continue;
        const int startMs = int(at * 1000 / sampleRate);
        // The gap runs from the end of the last loud window to the start of this one, and one of
        // exactly mergeGapMs still merges. The span then covers the gap in its times, while the
        // pitch leaves the quiet windows out.
        if (!spans.isEmpty() && startMs - spans.last().endMs <= mergeGapMs) {
            spans.last().endMs = startMs + windowMs;
        } else {
            closeSpan();
            spans.append({startMs, startMs + windowMs, 0});
        }
        crossings += windowCrossings;
        loudSamples += window;
    }
    // No later span follows to close the last one; without this call its pitch would stay 0.
    closeSpan();
    return spans;
}

// Plays the file with paplay on the same sink and records it, which gives the spans the program's
// own playing is measured against. If nothing is recorded the list is empty, and heardAsWhole
// reports that as a failure of the reference.
QList<Span> reference(const QString& hostFile)
{
    Recorder recorder;
    if (!recorder.start())
        return {};
    QProcess paplay;
    paplay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    paplay.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + kSink, hostFile});
    paplay.waitForFinished(60000);
    return recorder.stop();
}

// Takes a movie's sound alone, mixed to one channel, and replaces a file already at wavFile.
bool writeSoundTrack(const QString& movie, const QString& wavFile)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-i"), movie, QStringLiteral("-vn"), QStringLiteral("-ac"),
                                            QStringLiteral("1"), wavFile});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

bool writeVideoWithSound(const QString& video, const QString& soundFile)
{
    if (!QDir().mkpath(QFileInfo(video).path()))
        return false;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The generated test picture has no end of its own; -shortest makes the video stop with the
    // sound.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-i", soundFile, "-map",
                  "0:v", "-map", "1:a", "-shortest", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                  "-c:a", "aac", "-threads", "1", video});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

int heardMs(const QList<Span>& spans)
{
    int total = 0;
    for (const Span& s : spans)
        total += s.ms();
    return total;
}

// Text for the checks' messages, such as [0.500-1.250 s 440 Hz]. An empty list is spelled out so
// that the message still tells what was heard.
QString describe(const QList<Span>& spans)
{
    QStringList parts;
    for (const Span& s : spans)
        parts << QStringLiteral("[%1-%2 s %3 Hz]")
                     .arg(s.startMs / 1000.0, 0, 'f', 3)
                     .arg(s.endMs / 1000.0, 0, 'f', 3)
                     .arg(s.hz);
    return parts.isEmpty() ? QStringLiteral("(silence)") : parts.join(QLatin1Char(' '));
}

// Builds the samples in memory, a lead of silence and then each burst with its gap, and pipes them
// to ffmpeg for encoding. Returns false when the folder, the encoding or the final rename fails.
bool makeBurstsMp3(const QString& hostPath, const QList<Burst>& bursts, int leadMs)
{
    constexpr int rate = 44100;
    QByteArray pcm;
    // The wide type matters: in int, the product would overflow for silences longer than about 48
    // seconds. For 10 ms it appends 441 samples, or 882 bytes.
    auto silence = [&](int ms) { pcm.append(QByteArray(qsizetype(ms) * rate / 1000 * bytesPerSample, '\0')); };
    silence(leadMs);
    for (const Burst& b : bursts) {
        const int n = b.ms * rate / 1000;
        for (int i = 0; i < n; ++i) {
            // Short ramps at both ends: no click, so the burst's length is its tone's.
            const double ramp = std::min({1.0, i / 220.0, (n - i) / 220.0});
            // The ramps take 220 samples, about 5 ms. The peak of 16000 is about half of full
            // scale, far above the threshold and the hysteresis of spansOf.
            const auto v = qint16(std::lround(16000.0 * ramp * std::sin(2 * M_PI * b.hz * i / double(rate))));
            const qint16 le = qToLittleEndian(v);
            pcm.append(reinterpret_cast<const char*>(&le), bytesPerSample);
        }
        silence(b.gapAfterMs);
    }
    const QFileInfo target(hostPath);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // Encoded under another name in the same folder and renamed when done, so a run that stops
    // midway leaves no half file under the target's name.
    const QString partial = target.absolutePath() + QStringLiteral("/.partial-") + target.fileName();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                  QStringLiteral("s16le"), QStringLiteral("-ar"), QString::number(rate), QStringLiteral("-ac"),
                  QStringLiteral("1"), QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-codec:a"),
                  QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                  QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("mp3"),
                  partial});
    if (!ffmpeg.waitForStarted(startBoundMs))
        return false;
    ffmpeg.write(pcm);
    // Closing the pipe tells ffmpeg that the input has ended; otherwise it would wait for more
    // until the bound below.
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(hostPath);
    return QFile::rename(partial, hostPath);
}

::testing::AssertionResult heardAsWhole(const QList<Span>& program, const QList<Span>& reference, double share)
{
    // Made beforehand because success carries it too, which shows both recordings when a test
    // expects this check to fail.
    const QString both = QStringLiteral("\n  program:   %1\n  reference: %2").arg(describe(program), describe(reference));
    if (reference.isEmpty())
        return ::testing::AssertionFailure() << "the reference was not heard" << both.toStdString();
    const int heard = heardMs(program);
    const int whole = heardMs(reference);
    if (heard < share * whole)
        return ::testing::AssertionFailure()
               << "heard " << heard << " ms of the reference's " << whole << " ms" << both.toStdString();
    // Moves only forward through the program's spans, which is what enforces the order; spans that
    // match nothing are passed over. A reference burst of 1000 ms needs one of at least 1000 x 0.9
    // - 50 = 850 ms at its pitch.
    qsizetype at = 0;
    for (const Span& r : reference) {
        // The recording may miss a few tens of ms where a stream starts.
        while (at < program.size() && !(nearHz(program[at].hz, r.hz) && program[at].ms() >= r.ms() * 0.9 - 50))
            ++at;
        if (at == program.size())
            return ::testing::AssertionFailure() << "the reference's burst of " << r.ms() << " ms at " << r.hz
                                                 << " Hz is missing or cut, or out of order" << both.toStdString();
        // Steps past the match, so one span cannot stand for two bursts of the reference.
        ++at;
    }
    return ::testing::AssertionSuccess() << both.toStdString();
}

::testing::AssertionResult pitchesInOrder(const QList<Span>& heard, const QList<int>& hz, int minMs)
{
    const QString message = QStringLiteral("\n  heard: %1").arg(describe(heard));
    qsizetype at = 0;
    for (int want : hz) {
        // Other sounds between the wanted ones are allowed: spans of another pitch or shorter than
        // minMs are passed over.
        while (at < heard.size() && !(nearHz(heard[at].hz, want) && heard[at].ms() >= minMs))
            ++at;
        if (at == heard.size())
            return ::testing::AssertionFailure()
                   << want << " Hz for " << minMs << " ms is not heard in its place" << message.toStdString();
        ++at;
    }
    return ::testing::AssertionSuccess() << message.toStdString();
}

QList<Span> withoutClicks(const QList<Span>& spans, int minMs)
{
    QList<Span> kept;
    for (const Span& s : spans)
        if (s.ms() >= minMs)
            kept << s;
    return kept;
}

::testing::AssertionResult pitchesExactly(const QList<Span>& heard, const QList<int>& hz)
{
    // Short spans are dropped before counting, as a single click would otherwise upset the
    // comparison by position.
    const QList<Span> spans = withoutClicks(heard);
    QStringList wanted;
    for (int want : hz)
        wanted << QString::number(want);
    const QString message =
        QStringLiteral("\n  heard: %1\n  wanted: %2 Hz").arg(describe(spans), wanted.join(QLatin1String(", ")));
    // Stricter than pitchesInOrder, since the number of sounds must agree as well. Unequal sizes
    // also keep the loop from running, so hz[i] stays in range.
    bool same = spans.size() == hz.size();
    // The tolerance here is 10 percent, so 396 to 484 passes for 440 Hz.
    for (qsizetype i = 0; same && i < spans.size(); ++i)
        same = std::abs(spans[i].hz - hz[i]) <= 0.10 * hz[i];
    if (!same)
        return ::testing::AssertionFailure() << "the sounds heard are not these, in this order" << message.toStdString();
    return ::testing::AssertionSuccess() << message.toStdString();
}

} // namespace pel::test::sound
