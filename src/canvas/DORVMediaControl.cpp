#include "canvas/DORVMediaControl.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "platform/Paths.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoSink>
#include <algorithm>
#include <limits>

namespace pel {

namespace {

// Loading a file is waited for, but never longer than this.
constexpr int loadTimeoutMs = 5000;
// A stretch counts as played out when the position is this close to its stop time.
constexpr qint64 stopSlackMs = 3;
// A report of the end with the position further from it than this is one that came late.
constexpr qint64 endSlackMs = 250;
// The stop timer wakes this long before the stop time is due, then looks at this interval.
constexpr qint64 stopLeadMs = 30;
constexpr qint64 stopPollMs = 5;
// An engine whose audio server takes sound in blocks reports a position that stands still and
// then jumps; between its moves the position is estimated from the wall clock, at most this far
// ahead of what the engine last said, so a stop is neither much late nor much early.
constexpr qint64 maxEstimateMs = 90;
// An audio server can stop taking sound and never report the end, while the engine still says
// it plays. Once the position has stood still longer than the rest would take to play, and at
// least this long (longer before it first moved, while the output starts), the sound has ended
// by the clock.
constexpr qint64 minStallMs = 1000;
constexpr qint64 minStartStallMs = 3000;

// Draws the sink's current frame over the whole surface, as the old video window stretched
// the picture to the size it was given.
class VideoSurface : public QWidget {
public:
    VideoSurface(QVideoSink* sink, QWidget* parent) : QWidget(parent), sink_(sink)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(sink_, &QVideoSink::videoFrameChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QImage image = sink_->videoFrame().toImage();
        if (image.isNull())
            painter.fillRect(rect(), Qt::black);
        else
            painter.drawImage(rect(), image);
    }

private:
    QVideoSink* sink_;
};

// Times cross the interface as 32-bit counts of milliseconds.
int toMs32(qint64 ms)
{
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

bool isLoading(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
}

} // namespace

DORVMediaControl::DORVMediaControl(QWidget* parent) : QWidget(parent)
{
    // The control's own surface is white; a video lies over it from the top-left corner.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    sink_ = new QVideoSink(this);
    videoSurface_ = new VideoSurface(sink_, this);
    videoSurface_->hide();

    wallClock_.start();
    stopTimer_.setSingleShot(true);
    stopTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stopTimer_, &QTimer::timeout, this, &DORVMediaControl::checkStop);
}

DORVMediaControl::~DORVMediaControl()
{
    TerminateEngine();
}

namespace {

// The host file of a name; empty when the name is blank, the file is missing, or the name is bad
// or on a drive that is not ready: no error reaches the caller.
QString existingHostFile(const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    try {
        return fileExists(name) ? toHostPath(name) : QString();
    } catch (const Error&) {
        return {};
    }
}

} // namespace

DORVMediaControl::Prepared DORVMediaControl::preparedFor(const QString& name, const QString& hostPath)
{
    return {name, hostPath, FileStamp::of(hostPath)};
}

void DORVMediaControl::setFilename(const QString& name)
{
    filename_ = name;
    blnErroAoTocar = false;
    const QString hostPath = existingHostFile(name);
    if (hostPath.isEmpty()) {
        TerminateEngine();
        return;
    }
    if (player_ && !prepared_.name.isEmpty() && prepared_ == preparedFor(name, hostPath)) {
        prepared_ = {};
        finishLoading();
        return;
    }
    openFile(hostPath);
}

void DORVMediaControl::prepareFile(const QString& name)
{
    const QString hostPath = existingHostFile(name);
    TerminateEngine();
    if (hostPath.isEmpty())
        return;
    startLoading(hostPath);
    prepared_ = preparedFor(name, hostPath);
}

void DORVMediaControl::openFile(const QString& hostPath)
{
    if (!TerminateEngine())
        return;
    startLoading(hostPath);
    finishLoading();
}

void DORVMediaControl::startLoading(const QString& hostPath)
{
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    audio_->setVolume(1.0f);
    player_->setAudioOutput(audio_);
    player_->setVideoSink(sink_);
    player_->setPlaybackRate(1.0);
    connect(player_, &QMediaPlayer::positionChanged, this, &DORVMediaControl::checkStop);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            endOfMedia();
    });
    // An engine that stops on an error plays no further; a caller waiting for the end must not wait on.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { graphState_ = Stopped; });
    player_->setSource(QUrl::fromLocalFile(hostPath));
}

void DORVMediaControl::finishLoading()
{
    // Other events run while the file loads and may close it again or delete this control:
    // the condition looks only at guarded pointers.
    const QPointer<DORVMediaControl> self(this);
    const QPointer<QMediaPlayer> player(player_);
    waitUntil([self, player] { return !self || !player || !isLoading(player->mediaStatus()); },
              loadTimeoutMs);
    if (!self || player_ != player || !player_)
        return;

    graphState_ = Stopped;
    stopTimeMs_ = durationMs();
    held_ = false;
    settle(0);
    if (player_->hasVideo()) {
        // Sized from the control at the time of opening; later resizing changes nothing.
        videoSurface_->setGeometry(0, 0, width(), height());
        videoSurface_->show();
        videoSurface_->raise();
    }
}

bool DORVMediaControl::TerminateEngine()
{
    stopTimer_.stop();
    if (player_) {
        // No picture may stay on screen while the engine is released.
        videoSurface_->hide();
        player_->disconnect(this);
        player_->stop();
        delete player_;
        delete audio_;
        player_ = nullptr;
        audio_ = nullptr;
        sink_->setVideoFrame(QVideoFrame());
    }
    prepared_ = {};
    blnErroAoTocar = false;
    graphState_ = Stopped;
    held_ = false;
    heldAtMs_ = 0;
    stopTimeMs_ = 0;
    return true;
}

bool DORVMediaControl::playable() const
{
    if (!player_ || player_->error() != QMediaPlayer::NoError)
        return false;
    const auto status = player_->mediaStatus();
    return status != QMediaPlayer::InvalidMedia && !isLoading(status);
}

qint64 DORVMediaControl::durationMs() const
{
    return player_ ? std::max<qint64>(player_->duration(), 0) : 0;
}

qint64 DORVMediaControl::limitMs() const
{
    return std::min(stopTimeMs_, durationMs());
}

// The position reached the stop time or the end: the player stands still there, while the
// control keeps the state the caller asked for.
void DORVMediaControl::hold(qint64 atMs)
{
    held_ = true;
    heldAtMs_ = atMs;
    stopTimer_.stop();
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

// After the position or the stop time changed: hold when the position is at or past the limit,
// otherwise let the player move again.
void DORVMediaControl::settle(qint64 positionMs)
{
    if (positionMs >= limitMs())
        hold(positionMs);
    else
        held_ = false;
}

void DORVMediaControl::seek(qint64 ms)
{
    if (!player_)
        return;
    ms = std::clamp<qint64>(ms, 0, durationMs());
    stopTimer_.stop();
    player_->setPosition(ms);
    settle(ms);
    if (!held_ && graphState_ == Running)
        startEngine();
}

void DORVMediaControl::setStopTime(qint64 ms)
{
    stopTimeMs_ = ms;
    if (player_)
        settle(held_ ? heldAtMs_ : player_->position());
}

void DORVMediaControl::run()
{
    graphState_ = Running;
    if (!player_ || held_)
        return;
    startEngine();
}

void DORVMediaControl::halt(GraphState state)
{
    graphState_ = state;
    stopTimer_.stop();
    if (player_ && !held_)
        player_->pause();
}

// The engine reports its end some time after the position got there. By then a caller that saw
// state 0 may already have moved the position back; the engine then stood still for nothing,
// and is put back where the caller left it.
void DORVMediaControl::endOfMedia()
{
    const qint64 position = player_->position();
    if (held_ || position + endSlackMs >= durationMs()) {
        hold(durationMs());
        return;
    }
    if (graphState_ == Running)
        startEngine();
    else
        player_->setPosition(position);
}

// Sets the engine going from where it stands. An engine that has reported its end would start
// over from 0, so it is put back to its position.
void DORVMediaControl::startEngine()
{
    const qint64 position = player_->position();
    const bool reportedEnd = player_->mediaStatus() == QMediaPlayer::EndOfMedia;
    restartEstimate();
    player_->play();
    if (reportedEnd)
        player_->setPosition(position);
    armStopTimer();
}

// Position notifications are coarse and the engine's clock moves in steps, so a precise timer
// wakes a little before the stop time is due and then looks again every few milliseconds. Reads
// of the state and position also look, so no caller sees the position run past the stop. At
// the natural end the engine's own end of media holds the player.
void DORVMediaControl::armStopTimer()
{
    if (!player_ || stopTimeMs_ >= durationMs())
        return;
    const qint64 remaining = stopTimeMs_ - player_->position();
    const qint64 interval = remaining > stopLeadMs + stopPollMs ? remaining - stopLeadMs
                                                                : std::min(remaining, stopPollMs);
    stopTimer_.start(int(std::clamp<qint64>(interval, 0, 24 * 3600 * 1000)));
}

void DORVMediaControl::checkStop()
{
    if (!player_ || held_ || graphState_ != Running || stopTimeMs_ >= durationMs())
        return;
    if (estimatedPosition() + stopSlackMs >= stopTimeMs_)
        hold(stopTimeMs_);
    else if (!stopTimer_.isActive())
        armStopTimer();
}

// The engine's position, carried forward by the wall clock while the engine's clock stands
// still. Only once the position has moved since playback started: before that, the engine
// is still filling its audio output and nothing is heard yet.
qint64 DORVMediaControl::estimatedPosition()
{
    const qint64 position = player_->position();
    const qint64 now = wallClock_.elapsed();
    if (position != lastSeenMs_) {
        moving_ = lastSeenMs_ >= 0;
        lastSeenMs_ = position;
        lastMoveAt_ = now;
        return position;
    }
    if (!moving_)
        return position;
    return position + std::min(now - lastMoveAt_, maxEstimateMs);
}

// A caller polling for the end must not wait forever on an engine that stalled: see minStallMs.
void DORVMediaControl::checkStall()
{
    if (!player_ || held_ || graphState_ != Running
        || player_->playbackState() != QMediaPlayer::PlayingState)
        return;
    estimatedPosition();
    const qint64 stoodStill = wallClock_.elapsed() - lastMoveAt_;
    const qint64 rest = limitMs() - player_->position();
    if (stoodStill > std::max(rest, moving_ ? minStallMs : minStartStallMs))
        hold(limitMs());
}

void DORVMediaControl::restartEstimate()
{
    lastSeenMs_ = -1;
    moving_ = false;
}

void DORVMediaControl::MediaPlayPart(int lngStart, int lngEnd)
{
    blnErroAoTocar = false;
    if (MMAudioComp) {
        lngStart -= lngStart / 230;
        lngEnd -= lngEnd / 230;
    }
    if (!playable()) {
        blnErroAoTocar = true;
        if (player_)
            halt(Stopped);
        return;
    }
    halt(Stopped);
    seek(lngStart);
    setStopTime(lngEnd);
    run();
}

int DORVMediaControl::MediaLength() const
{
    if (!player_)
        pel::raise(91);
    return toMs32(durationMs());
}

void DORVMediaControl::MediaPause()
{
    if (player_)
        halt(Paused);
}

void DORVMediaControl::MediaPlay()
{
    if (!player_)
        return;
    setStopTime(durationMs());
    run();
}

int DORVMediaControl::MediaState()
{
    checkStop();
    checkStall();
    if (!player_ || held_)
        return 0;
    const qint64 position = player_->position();
    if (stopTimeMs_ <= position || durationMs() <= position)
        return 0;
    return graphState_;
}

void DORVMediaControl::MediaStop()
{
    if (!player_)
        return;
    halt(Stopped);
    seek(0);
}

int DORVMediaControl::MediaPosition()
{
    checkStop();
    checkStall();
    if (!player_)
        return 0;
    return toMs32(held_ ? heldAtMs_ : player_->position());
}

void DORVMediaControl::setMediaPosition(int ms)
{
    seek(ms);
}

QVideoFrame DORVMediaControl::currentVideoFrame() const
{
    return sink_->videoFrame();
}

} // namespace pel
