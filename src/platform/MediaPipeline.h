#pragma once
// One media file played through a GStreamer pipeline of our own: playbin, its sound to the sound
// server through pulsesink, its pictures to an appsink that hands them over as QVideoFrames.
//
// The sink never supplies the pipeline's clock, nor follows it: at the sound server's default
// latency the server's clock stands still and jumps, and samples the sink took for late were
// dropped. On the system clock the pipeline hands the server every sample. The pipeline's end of
// stream comes once the sink has handed its last sample to the server, which still holds up to
// the sink's buffer time of it: "ended" waits that long, so it means heard to the end, and what
// the caller starts next (which releases this stream) cuts nothing.
//
// Everything runs on the thread that owns the object: the pipeline's bus is polled from a timer
// and from poll(), never through a GLib main loop. Times are milliseconds.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVideoFrame>

class QSocketNotifier;
using GstElement = struct _GstElement;

namespace pel {

class MediaPipeline : public QObject {
    Q_OBJECT

public:
    explicit MediaPipeline(QObject* parent = nullptr);
    ~MediaPipeline() override;

    // Whether the engine and the elements a pipeline needs are there; the first call starts the
    // engine. Without them open() fails.
    static bool available();

    // What of a file is played: a movie whose pictures another player shows plays its sound only,
    // through a longer buffer on the sound server, so that it starts as soon as its pictures.
    enum class Tracks { All, SoundOnly };

    // Starts loading the host file: the pipeline prerolls, paused at 0. False when no pipeline
    // could be built (the engine or an element is missing); the object is then failed().
    bool open(const QString& hostPath, Tracks tracks = Tracks::All);
    // Loading goes on: neither prerolled nor failed yet.
    bool loading() const { return loading_; }
    // The file could not be opened or played (not media, unreadable, no sound output).
    bool failed() const { return failed_; }
    qint64 durationMs() const { return durationMs_; }
    bool hasVideo() const { return hasVideo_; }

    void play();
    void pause();
    // Moves to startMs at once, dropping what the sound server still holds; the stream then
    // ends at stopMs (-1: the file's end). Keeps playing or paused as it was.
    void seek(qint64 startMs, qint64 stopMs);
    // The position as the pipeline's clock gives it; the target of a seek still under way.
    qint64 positionMs() const;
    // The stream played out to its end (or to the stop of the last seek).
    bool ended() const { return ended_; }

    // Handles what the pipeline reported meanwhile and hands over the latest picture.
    void poll();

Q_SIGNALS:
    // Loading is over, prerolled or failed.
    void loaded();
    void endOfStream();
    void failedToPlay();
    void videoFrame(const QVideoFrame& frame);

private:
    void handleMessages();
    void finishLoading(bool ok);
    void pullFrame();
    void setFailed();
    void updateDuration();
    void playedOut();
    qint64 serverHoldMs() const;
    bool issueSeek(qint64 startMs);
    bool seekTookEffect() const;
    void seekDone();
    void retryStuckSeek();
    // The position the engine gives now; -1 when it gives none.
    qint64 enginePositionMs() const;

    GstElement* pipeline_ = nullptr;
    GstElement* videoSink_ = nullptr;
    GstElement* audioSink_ = nullptr;
    QTimer busTimer_;
    QSocketNotifier* busNews_ = nullptr;
    // Runs from the pipeline's end until the sound server has played what it holds.
    QTimer playOutTimer_;
    bool loading_ = false;
    bool failed_ = false;
    bool ended_ = false;
    bool hasVideo_ = false;
    qint64 durationMs_ = 0;
    // The target of a seek whose preroll has not completed, else -1.
    qint64 seekingToMs_ = -1;
    // Playing was asked last (not pausing): a seek's end goes on playing.
    bool playWanted_ = false;
    // Paused after playing, with no seek since: playing on starts from a fresh stream.
    bool pausedInStream_ = false;
    // Played since the file was opened; and since when it stood loaded.
    bool played_ = false;
    QElapsedTimer loadedAt_;
    // The stop of the last seek, and when it was asked.
    qint64 seekStopMs_ = -1;
    QElapsedTimer seekClock_;
    // Where the engine stood as the seek under way was asked; -1 nowhere.
    qint64 positionBeforeSeekMs_ = -1;
    // How long the seek under way may take before it is asked again.
    qint64 seekRetryMs_ = 0;
};

} // namespace pel
