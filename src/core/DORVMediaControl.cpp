#include "core/DORVMediaControl.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "platform/MediaPipeline.h"
#include "platform/Paths.h"

#include <QImage>
#include <QPainter>
#include <QVideoSink>
#include <algorithm>
#include <limits>

namespace pel {

namespace {

// Loading a file is waited for, but never longer than this: the engine's first start on a loaded
// machine takes seconds.
constexpr int loadTimeoutMs = 20000;
// A sound server can stop taking sound and never report the end, while the engine still says it
// plays. Once the position has stood still longer than the rest would take to play, and at least
// this long (the last sample is heard, and the end reported, up to some 2 s after the position
// got there), the sound has ended by the clock.
constexpr qint64 minStallMs = 5000;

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
    player_ = new MediaPipeline(this);
    connect(player_, &MediaPipeline::endOfStream, this, &DORVMediaControl::endOfMedia);
    connect(player_, &MediaPipeline::videoFrame, sink_, &QVideoSink::setVideoFrame);
    // An engine that stops on an error plays no further; a caller waiting for the end must not wait on.
    connect(player_, &MediaPipeline::failedToPlay, this, [this] { graphState_ = Stopped; });
    // Without the engine or one of its elements nothing can play: the caller is told.
    if (!player_->open(hostPath))
        blnErroAoTocar = true;
}

void DORVMediaControl::finishLoading()
{
    // Other events run while the file loads and may close it again or delete this control:
    // the condition looks only at guarded pointers.
    const QPointer<DORVMediaControl> self(this);
    const QPointer<MediaPipeline> player(player_);
    waitUntil(
        [self, player] {
            if (player)
                player->poll();
            return !self || !player || !player->loading();
        },
        loadTimeoutMs, 1);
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
    if (player_) {
        // No picture may stay on screen while the engine is released.
        videoSurface_->hide();
        player_->disconnect(this);
        delete player_;
        player_ = nullptr;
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
    return player_ && !player_->failed() && !player_->loading();
}

qint64 DORVMediaControl::durationMs() const
{
    return playable() ? player_->durationMs() : 0;
}

qint64 DORVMediaControl::limitMs() const
{
    return std::min(stopTimeMs_, durationMs());
}

// The stop time as the engine takes it: none when the stretch runs to the file's end.
qint64 DORVMediaControl::stopArgument() const
{
    return stopTimeMs_ < durationMs() ? stopTimeMs_ : -1;
}

qint64 DORVMediaControl::enginePosition() const
{
    return std::clamp<qint64>(player_->positionMs(), 0, limitMs());
}

// Nothing is left to play: the player stands still there, while the control keeps the state
// the caller asked for.
void DORVMediaControl::hold(qint64 atMs)
{
    held_ = true;
    heldAtMs_ = atMs;
    if (player_)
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
    if (!playable())
        return;
    // An end the engine reported meanwhile belongs to what played before.
    player_->poll();
    ms = std::clamp<qint64>(ms, 0, durationMs());
    player_->seek(ms, stopArgument());
    settle(ms);
    if (!held_ && graphState_ == Running)
        startEngine();
}

void DORVMediaControl::setStopTime(qint64 ms)
{
    if (!playable() || ms == stopTimeMs_) {
        stopTimeMs_ = ms;
        return;
    }
    player_->poll();
    const qint64 position = held_ ? heldAtMs_ : enginePosition();
    stopTimeMs_ = ms;
    settle(position);
    // The engine ends its stream at the stop time; a new stop needs a seek to take effect.
    if (!held_)
        player_->seek(position, stopArgument());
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
    if (player_ && !held_)
        player_->pause();
}

// The engine played the file or the stretch out: its last sample was heard.
void DORVMediaControl::endOfMedia()
{
    if (!held_)
        hold(limitMs());
}

void DORVMediaControl::startEngine()
{
    lastSeenMs_ = -1;
    lastMoveAt_ = wallClock_.elapsed();
    player_->play();
}

// Reads of the state and position see what the engine reported meanwhile.
void DORVMediaControl::look()
{
    if (player_)
        player_->poll();
    checkStall();
}

// A caller polling for the end must not wait forever on an engine that stalled: see minStallMs.
void DORVMediaControl::checkStall()
{
    if (!playable() || held_ || graphState_ != Running)
        return;
    const qint64 position = enginePosition();
    const qint64 now = wallClock_.elapsed();
    if (position != lastSeenMs_) {
        lastSeenMs_ = position;
        lastMoveAt_ = now;
        return;
    }
    if (now - lastMoveAt_ > std::max(limitMs() - position, minStallMs))
        hold(limitMs());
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
    stopTimeMs_ = lngEnd;
    seek(lngStart);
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
    look();
    if (!player_ || held_)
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
    look();
    if (!playable())
        return 0;
    return toMs32(held_ ? heldAtMs_ : enginePosition());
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
