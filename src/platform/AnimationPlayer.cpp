#include "platform/AnimationPlayer.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "platform/MediaSupport.h"
#include "platform/Paths.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace pel {

namespace {

constexpr int loadTimeoutMs = 5000;
// When the file names no rate of its own.
constexpr double defaultFrameRate = 25.0;

const QStringList& convertedExtensions()
{
    static const QStringList extensions{QStringLiteral("webm"), QStringLiteral("mp4"), QStringLiteral("gif")};
    return extensions;
}

bool isLoading(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
}

} // namespace

AnimationPlayer::AnimationPlayer(QWidget* parent) : QWidget(parent) {}

AnimationPlayer::~AnimationPlayer() { clear(); }

int AnimationPlayer::FlashVersion() { return animationPlayerVersion(); }

void AnimationPlayer::clear()
{
    if (player_) {
        player_->disconnect(this);
        sink_->disconnect(this);
        player_->stop();
        delete player_;
        delete audio_;
        delete sink_;
        player_ = nullptr;
        audio_ = nullptr;
        sink_ = nullptr;
    }
    if (gif_) {
        gif_->disconnect(this);
        delete gif_;
        gif_ = nullptr;
    }
    playedFile_.clear();
    frameRate_ = 0;
    totalFrames_ = 0;
    frame_ = 0;
    awaitedFrame_ = -1;
    playing_ = false;
    image_ = QImage();
    update();
}

// The converted file for a movie: its language variant first, then the plain one.
QString AnimationPlayer::convertedFile(const QString& winPath) const
{
    QString host;
    try {
        if (winPath.trimmed().isEmpty())
            return {};
        host = toHostPath(winPath);
    } catch (const Error&) {
        return {}; // a missing folder or a drive that is not ready: no movie, as with a missing file
    }
    const QFileInfo info(host);
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::Files, QDir::Name);
    const QString stem = info.completeBaseName();
    QStringList stems;
    static const QRegularExpression plainValue(QStringLiteral("^[A-Za-z0-9]{1,32}$"));
    const QString variant = variables_.value(lastVariable_);
    if (plainValue.match(variant).hasMatch())
        stems << stem + QLatin1Char('_') + variant;
    stems << stem;
    for (const QString& candidateStem : stems)
        for (const QString& extension : convertedExtensions()) {
            const QString wanted = candidateStem + QLatin1Char('.') + extension;
            for (const QString& entry : entries)
                if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                    return folder.filePath(entry);
        }
    return {};
}

void AnimationPlayer::setMovie(const QString& winPath)
{
    movie_ = winPath;
    clear();
    const QString host = convertedFile(winPath);
    if (host.isEmpty())
        return;
    if (host.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        loadGif(host);
    else
        loadVideo(host);
}

void AnimationPlayer::loadGif(const QString& hostPath)
{
    gif_ = new QMovie(hostPath, QByteArray(), this);
    gif_->setCacheMode(QMovie::CacheAll);
    if (!gif_->isValid() || gif_->frameCount() <= 0) {
        clear();
        return;
    }
    playedFile_ = hostPath;
    totalFrames_ = gif_->frameCount();
    connect(gif_, &QMovie::frameChanged, this, [this](int n) {
        frame_ = n;
        image_ = gif_->currentImage();
        update();
        if (n >= totalFrames_ - 1 && playing_) {
            playing_ = false;
            gif_->setPaused(true);
        }
    });
    playing_ = true;
    gif_->start();
}

void AnimationPlayer::loadVideo(const QString& hostPath)
{
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    sink_ = new QVideoSink(this);
    player_->setAudioOutput(audio_);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &AnimationPlayer::takeVideoFrame);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            reachedEnd();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { playing_ = false; });
    player_->setSource(QUrl::fromLocalFile(hostPath));

    // Other events run while the file loads and may load another movie or delete this player.
    const QPointer<AnimationPlayer> self(this);
    const QPointer<QMediaPlayer> player(player_);
    waitUntil([self, player] { return !self || !player || !isLoading(player->mediaStatus()); }, loadTimeoutMs);
    if (!self || !player || player_ != player)
        return;
    if (player_->mediaStatus() == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError
        || !player_->hasVideo() || player_->duration() <= 0) {
        clear();
        return;
    }
    playedFile_ = hostPath;
    frameRate_ = player_->metaData().value(QMediaMetaData::VideoFrameRate).toReal();
    if (!(frameRate_ > 0))
        frameRate_ = defaultFrameRate;
    // A container may end a little after the last picture (its sound's last packet runs on):
    // a part of a frame below 0.7 is no frame of its own.
    totalFrames_ = std::max(1, int(std::floor(player_->duration() * frameRate_ / 1000.0 + 0.3)));
    playing_ = true;
    player_->play();
}

// Frame n starts at n / rate seconds; a jump aims at the middle of the frame, so that the engine's
// rounding of the time never lands on its neighbour.
qint64 AnimationPlayer::frameStartMs(int frame) const
{
    return qint64(std::floor(frame * 1000.0 / frameRate_));
}

void AnimationPlayer::takeVideoFrame(const QVideoFrame& frame)
{
    if (!frame.isValid() || !player_)
        return;
    const qint64 atMs = frame.startTime() >= 0 ? frame.startTime() / 1000 : player_->position();
    const int n = std::clamp(int(std::floor(atMs * frameRate_ / 1000.0 + 0.01)), 0, totalFrames_ - 1);
    if (awaitedFrame_ >= 0) {
        // Frames decoded before a jump may still arrive: wait for the one jumped to (or, while
        // playing, one just after it; a stopped movie shows exactly the frame jumped to).
        if (n != awaitedFrame_ && (!playing_ || n < awaitedFrame_ || n > awaitedFrame_ + 2))
            return;
        awaitedFrame_ = -1;
    }
    frame_ = n;
    image_ = frame.toImage();
    update();
}

void AnimationPlayer::reachedEnd()
{
    // An end reached before a jump was asked for is old news: the jump moved away from it.
    if (awaitedFrame_ >= 0)
        return;
    playing_ = false;
    awaitedFrame_ = -1;
    frame_ = std::max(0, totalFrames_ - 1);
}

int AnimationPlayer::CurrentFrame() const { return frame_; }

void AnimationPlayer::GotoFrame(int frame)
{
    if (totalFrames_ <= 0)
        return;
    const int n = std::clamp(frame, 0, totalFrames_ - 1);
    frame_ = n;
    if (gif_) {
        gif_->jumpToFrame(n);
        return;
    }
    awaitedFrame_ = n;
    const qint64 middle = (frameStartMs(n) + frameStartMs(n + 1)) / 2;
    player_->setPosition(std::min(middle, std::max<qint64>(0, player_->duration() - 1)));
    // A player that stood at the end stands again, so the jumped-to picture is shown.
    if (!playing_ && player_->playbackState() != QMediaPlayer::PausedState)
        player_->pause();
}

void AnimationPlayer::Play()
{
    if (totalFrames_ <= 0 || playing_ || frame_ >= totalFrames_ - 1)
        return;
    playing_ = true;
    if (gif_)
        gif_->setPaused(false);
    else
        player_->play();
}

void AnimationPlayer::Stop()
{
    if (!playing_)
        return;
    playing_ = false;
    if (gif_)
        gif_->setPaused(true);
    else
        player_->pause();
}

void AnimationPlayer::Back()
{
    Stop();
    GotoFrame(frame_ - 1);
}

void AnimationPlayer::SetVariable(const QString& name, const QString& value)
{
    variables_.insert(name, value);
    lastVariable_ = name;
}

void AnimationPlayer::TGotoFrame(const QString& target, int frame)
{
    clips_[target].frame = frame;
    emit targetChanged(target);
}

void AnimationPlayer::TPlay(const QString& target)
{
    clips_[target].playing = true;
    emit targetChanged(target);
}

void AnimationPlayer::TStopPlay(const QString& target)
{
    clips_[target].playing = false;
    emit targetChanged(target);
}

void AnimationPlayer::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, image_);
}

} // namespace pel
