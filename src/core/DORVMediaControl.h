#pragma once
// The media player control through which every sound and video of the course plays. Callers
// give it a Windows path in Filename, start it with MediaPlay or MediaPlayPart and poll
// MediaState (yielding) until it is no longer 2. Every time crossing this interface is a 32-bit
// count of milliseconds.
//
// MediaState reads 0 with no file, 0 once the file or the stretch has played out (its last
// sample heard, not merely sent), and otherwise 0 stopped, 1 paused, 2 running. When a file or a
// stretch has played to its end, the control still counts as running: writing an earlier
// MediaPosition then plays on again, as MediaPosition never starts or stops playback by itself.
// An engine whose position stands still far longer than the rest of the file or stretch would
// take to play has reached its end too: a stalled sound server never keeps a waiting caller.
//
// The control never calls back into its host. Members are reached by name, so each is a
// Q_PROPERTY or Q_INVOKABLE under its old name.
#include "base/FileStamp.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace pel {

class MediaPipeline;

class DORVMediaControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool MMAudioComp MEMBER MMAudioComp)
    Q_PROPERTY(bool blnErroAoTocar MEMBER blnErroAoTocar)
    Q_PROPERTY(QString Filename READ Filename WRITE setFilename)
    Q_PROPERTY(int MediaState READ MediaState)
    Q_PROPERTY(int MediaPosition READ MediaPosition WRITE setMediaPosition)

public:
    explicit DORVMediaControl(QWidget* parent = nullptr);
    ~DORVMediaControl() override;

    // When true, MediaPlayPart moves both its times earlier by their 230th part.
    bool MMAudioComp = false;
    // The last MediaPlayPart failed; cleared by MediaPlayPart, Filename and TerminateEngine.
    bool blnErroAoTocar = false;

    // Plays from lngStart to lngEnd (ms). A failure is not raised: it sets blnErroAoTocar.
    Q_INVOKABLE void MediaPlayPart(int lngStart, int lngEnd);
    // The duration of the open file in ms; raises error 91 with no file open.
    Q_INVOKABLE int MediaLength() const;
    // The name last given, as given.
    QString Filename() const { return filename_; }
    // Closes the open file, then opens the named one (a Windows path) when the name is not
    // blank and the file exists. Returns once the file is loaded, yielding meanwhile, so that
    // MediaLength is right at once.
    void setFilename(const QString& name);
    // Starts loading the named file ahead of a setFilename of that same name, which then waits only
    // for what is left of the loading; closes the open file. Nothing plays. A file that changed
    // meanwhile is loaded afresh.
    void prepareFile(const QString& name);
    Q_INVOKABLE void MediaPause();
    // Closes the open file and releases the engine; true when that succeeded.
    Q_INVOKABLE bool TerminateEngine();
    // Plays from the current position to the end, lifting a stretch's stop time.
    Q_INVOKABLE void MediaPlay();
    int MediaState();
    // Stops and rewinds to 0.
    Q_INVOKABLE void MediaStop();
    // The position in ms; 0 with no file open. Writing moves it without starting or stopping.
    int MediaPosition();
    void setMediaPosition(int ms);

    // The video frame shown now (invalid with no video); QWidget::grab() of video is blank.
    QVideoFrame currentVideoFrame() const;

private:
    enum GraphState { Stopped = 0, Paused = 1, Running = 2 };

    void openFile(const QString& hostPath);
    void startLoading(const QString& hostPath);
    void finishLoading();
    bool playable() const;
    qint64 durationMs() const;
    qint64 limitMs() const;
    qint64 stopArgument() const;
    qint64 enginePosition() const;
    void seek(qint64 ms);
    void setStopTime(qint64 ms);
    void run();
    void halt(GraphState state);
    void settle(qint64 positionMs);
    void hold(qint64 atMs);
    void look();
    void checkStall();
    void endOfMedia();
    void startEngine();

    QString filename_;
    // The file whose loading prepareFile started: its name as given and its host file's status.
    struct Prepared {
        QString name;
        QString hostPath;
        FileStamp stamp;
        bool operator==(const Prepared&) const = default;
    };
    Prepared prepared_;
    static Prepared preparedFor(const QString& name, const QString& hostPath);
    MediaPipeline* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    QWidget* videoSurface_ = nullptr;
    // What the caller last asked of the engine; the player itself may stand still at a stop.
    GraphState graphState_ = Stopped;
    qint64 stopTimeMs_ = 0;
    // The file or stretch played out, or the position was put at or past its limit: the player
    // stands at heldAtMs_.
    bool held_ = false;
    qint64 heldAtMs_ = 0;
    // Where the engine's position last moved and when, for checkStall().
    QElapsedTimer wallClock_;
    qint64 lastSeenMs_ = -1;
    qint64 lastMoveAt_ = 0;
};

} // namespace pel
