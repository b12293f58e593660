#include "platform/AnimationPlayer.h"

#include "base/Error.h"
#include "base/FileStamp.h"
#include "base/Wait.h"
#include "platform/MediaPipeline.h"
#include "platform/MediaSupport.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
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
// How long an engine that reported an error may stay silent before the movie is taken as ended.
constexpr int engineSilenceMs = 1500;
// How often an end reported too early is taken for old news in one play.
constexpr int maxStaleEnds = 2;
// How long a jump may go without its picture before the engine is taken to have lost its stream.
constexpr int seekAnswerMs = 1000;
// How far the sound may stand from a frame jumped to and go on where it is.
constexpr qint64 soundSlackMs = 150;
// How long the engine is given after a jump's picture before the next jump (it breaks within 5 ms).
constexpr int seekSettleMs = 50;
// How often one movie's engine is made anew after losing its stream.
constexpr int maxRevivals = 3;
// How long a new engine is given after its first picture before its jump, on a loaded machine.
constexpr int revivedSettleMs = 250;
// How long a playing engine may give no picture at all before it is taken to have stalled (many
// pictures' time at 12 to 25 a second; the window that waits for the movie is off meanwhile, and a
// window off for 2 s looks frozen to the student), and how often that is looked at.
constexpr int playingSilenceMs = 700;
constexpr int silenceCheckMs = 250;
// The most of a stalled movie that is skipped rather than played on with a new engine.
constexpr qint64 shortRestMs = 1000;

const QStringList& convertedExtensions()
{
    static const QStringList extensions{QStringLiteral("webm"), QStringLiteral("mp4"), QStringLiteral("gif")};
    return extensions;
}

bool isLoading(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
}

// The engine's objects that play one movie file, from the moment its loading starts.
struct VideoLoad {
    QString hostPath;
    // The file as it was when the loading started: a file changed since is loaded afresh.
    FileStamp stamp;
    QPointer<QMediaPlayer> player;
    QPointer<QVideoSink> sink;
};

// The engine handles the pads of a file it reads itself on its own threads, and may link an output
// there while the main thread, still inside setSource, sends its first seek through that output:
// each then waits for a lock the other holds, and the program freezes. Read through a device, the
// file's bytes reach the engine only from the main thread's event loop, so nothing of the file is
// decoded before setSource has returned.
VideoLoad startVideoLoad(const QString& hostPath, QObject* owner)
{
    // Its pictures only: the sound goes through a pipeline of our own (see loadVideo).
    VideoLoad load{hostPath, FileStamp::of(hostPath), new QMediaPlayer(owner), new QVideoSink(owner)};
    load.player->setVideoSink(load.sink);
    auto* file = new QFile(hostPath, load.player);
    const QUrl url = QUrl::fromLocalFile(hostPath);
    if (file->open(QIODevice::ReadOnly))
        load.player->setSourceDevice(file, url);
    else
        load.player->setSource(url); // the engine reports the file as unreadable at once
    return load;
}

// Lets go of the engine's objects of one movie. Stopping or deleting a player while its file is
// still loading would act on the pipeline while the engine may be linking its outputs, the same
// freeze as above: such a player is let go once its loading has ended (or has overrun its time by
// far). The source is cleared before the delete, so that no part of the file's pipeline reports to
// the deleted player.
void release(QMediaPlayer* player, QVideoSink* sink, bool evenLoading = false)
{
    if (player && !evenLoading && isLoading(player->mediaStatus()) && QCoreApplication::instance()) {
        QObject* app = QCoreApplication::instance();
        for (QObject* part : {static_cast<QObject*>(player), static_cast<QObject*>(sink)})
            if (part)
                part->setParent(app);
        const QPointer<QMediaPlayer> loading(player);
        const QPointer<QVideoSink> frames(sink);
        // Queued: a player is not deleted inside its own signal.
        QObject::connect(
            player, &QMediaPlayer::mediaStatusChanged, app,
            [loading, frames] {
                if (loading && !isLoading(loading->mediaStatus()))
                    release(loading, frames);
            },
            Qt::QueuedConnection);
        QTimer::singleShot(2 * loadTimeoutMs, app, [loading, frames] {
            if (loading)
                release(loading, frames, true);
        });
        return;
    }
    if (player) {
        player->stop();
        player->setSourceDevice(nullptr);
    }
    delete player;
    delete sink;
}

// The one movie loaded ahead of its player.
VideoLoad& loadAhead()
{
    static VideoLoad load;
    return load;
}

void discard(VideoLoad& load)
{
    release(load.player, load.sink);
    load = {};
}

// Hands over the load made ahead when it is of that file, unchanged since; drops it otherwise.
VideoLoad takeLoadAhead(const QString& hostPath)
{
    VideoLoad& ahead = loadAhead();
    VideoLoad taken;
    if (ahead.player && ahead.sink && ahead.hostPath == hostPath
        && ahead.stamp == FileStamp::of(hostPath))
        std::swap(taken, ahead);
    discard(ahead);
    return taken;
}

} // namespace

AnimationPlayer::AnimationPlayer(QWidget* parent) : QWidget(parent)
{
    silenceWatch_.setInterval(silenceCheckMs);
    connect(&silenceWatch_, &QTimer::timeout, this, &AnimationPlayer::watchSilence);
}

AnimationPlayer::~AnimationPlayer() { clear(); }

int AnimationPlayer::FlashVersion() { return animationPlayerVersion(); }

void AnimationPlayer::preload(const QString& winPath, const QString& variant)
{
    dropPreload();
    const QString host = convertedFile(winPath, variant);
    if (host.isEmpty() || host.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive) || !QCoreApplication::instance())
        return;
    // Kept by the application until a player takes it over, so that it never outlives the engine.
    loadAhead() = startVideoLoad(host, QCoreApplication::instance());
}

void AnimationPlayer::dropPreload() { discard(loadAhead()); }

const QMediaPlayer* AnimationPlayer::preloadedPlayer() { return loadAhead().player; }

void AnimationPlayer::clear()
{
    if (player_) {
        player_->disconnect(this);
        sink_->disconnect(this);
        release(player_, sink_);
        player_ = nullptr;
        sink_ = nullptr;
    }
    delete sound_;
    sound_ = nullptr;
    soundStartMs_ = -1;
    if (gif_) {
        gif_->disconnect(this);
        delete gif_;
        gif_ = nullptr;
    }
    playedFile_.clear();
    frameRate_ = 0;
    firstPictureMs_ = -1;
    totalFrames_ = 0;
    frame_ = 0;
    awaitedFrame_ = -1;
    seekSent_ = -1;
    seekPending_ = -1;
    ++seekCount_;
    reviving_ = false;
    revivedSeekDue_ = false;
    revivals_ = 0;
    playingOnPastEnd_ = false;
    staleEnds_ = 0;
    playing_ = false;
    image_ = QImage();
    stopFrames_.clear();
    playFrom_ = -1;
    soundToStop_ = false;
    update();
}

// The converted file for a movie: its language variant first, then the plain one.
QString AnimationPlayer::convertedFile(const QString& winPath, const QString& variant)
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
    const QString host = convertedFile(winPath, variables_.value(lastVariable_));
    if (loadAhead().hostPath != host)
        dropPreload();
    if (host.isEmpty())
        return;
    readStopFrames(winPath);
    const QPointer<AnimationPlayer> self(this);
    if (host.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        loadGif(host);
    else
        loadVideo(host);
    if (self && totalFrames_ > 0 && stopFrames_.value(0, -1) == 0) {
        // The first frame stops the movie: it stands there, showing it.
        Stop();
        GotoFrame(0);
    }
}

QList<int> AnimationPlayer::parseStopFrames(const QString& text, QStringList* errors)
{
    // Every number is taken first and the list sorted and made unique once: a check for doubles
    // as each number comes would make a long list take quadratic time.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<int> frames;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const int comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        line.replace(QLatin1Char(','), QLatin1Char(' '));
        for (const QString& word : line.split(blanks, Qt::SkipEmptyParts)) {
            bool ok = false;
            const int frame = word.toInt(&ok);
            if (ok && frame >= 0)
                frames << frame;
            else if (errors)
                *errors << QStringLiteral("line %1: \"%2\" is not a frame number").arg(i + 1).arg(word);
        }
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

void AnimationPlayer::readStopFrames(const QString& winPath)
{
    stopFrames_.clear();
    playFrom_ = -1;
    QString host;
    try {
        host = toHostPath(winPath);
    } catch (const Error&) {
        return;
    }
    const QFileInfo info(host);
    const QString wanted = info.completeBaseName() + QStringLiteral(".stops");
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files, QDir::Name)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(entry));
        if (file.open(QIODevice::ReadOnly)) {
            QStringList errors;
            stopFrames_ = parseStopFrames(QString::fromUtf8(file.readAll()), &errors);
            for (const QString& error : errors)
                qWarning().noquote() << "animation: stop list" << file.fileName() << error;
        }
        return;
    }
}

int AnimationPlayer::nextStop() const
{
    for (int frame : stopFrames_)
        if (frame > playFrom_)
            return frame;
    return -1;
}

bool AnimationPlayer::stopAtFrame(int shown)
{
    const int stop = nextStop();
    if (!playing_ || stop < 0 || shown < stop || stop >= totalFrames_)
        return false;
    // The stretch's sound was told to end at this frame: it runs on until the server has played
    // what it holds, which lags the pictures by the moments it took to start.
    const bool soundEndsHere = soundToStop_;
    if (soundEndsHere) {
        soundToStop_ = false;
        playing_ = false;
        if (gif_)
            gif_->setPaused(true);
        else if (!reviving_)
            player_->pause();
    } else {
        Stop();
    }
    if (shown != stop) {
        if (soundEndsHere) {
            playFrom_ = stop;
            frame_ = stop;
            seekTo(stop);
        } else {
            GotoFrame(stop);
        }
    } else {
        // Standing on the stop frame already: no seek, which the engine may take badly; playing
        // on seeks there first (the engine has run its position on).
        frame_ = stop;
        playFrom_ = stop;
        seekOnPlay_ = true;
    }
    return true;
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
        if (stopAtFrame(n))
            return;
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
    VideoLoad load = takeLoadAhead(hostPath);
    if (load.player) {
        for (QObject* part : {static_cast<QObject*>(load.player), static_cast<QObject*>(load.sink)})
            part->setParent(this);
    } else {
        load = startVideoLoad(hostPath, this);
    }
    player_ = load.player;
    sink_ = load.sink;
    attachEngine();
    // A load made ahead may have its first picture already.
    takeVideoFrame(sink_->videoFrame());

    // Other events run while the file loads and may load another movie or delete this player.
    const QPointer<AnimationPlayer> self(this);
    const QPointer<QMediaPlayer> player(player_);
    // Checked often: the window that shows the movie waits on it, and a movie loaded ahead is ready
    // as soon as the engine's news of it is in.
    waitUntil([self, player] { return !self || !player || self->player_ != player || !isLoading(player->mediaStatus()); },
              loadTimeoutMs, 1);
    if (!self || !player || player_ != player)
        return;
    if (player_->mediaStatus() == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError
        || !player_->hasVideo() || player_->duration() <= 0) {
        clear();
        return;
    }
    playedFile_ = hostPath;
    // The movie's sound goes through our own pipeline, which hands the sound server every sample:
    // the video engine's own sound output, at the server's default latency, skipped ahead over
    // most of it. A silent movie needs none, so a machine without a sound device plays it all the
    // same; a sound that cannot be played leaves the pictures as they are.
    if (player_->hasAudio()) {
        sound_ = new MediaPipeline(this);
        connect(sound_, &MediaPipeline::loaded, this, [this] {
            if (soundStartMs_ >= 0 && !sound_->failed())
                sound_->seek(soundStartMs_, -1);
            soundStartMs_ = -1;
        });
        // The pictures wait for the sound to be ready, so that both start together.
        if (sound_->open(hostPath, MediaPipeline::Tracks::SoundOnly)) {
            const QPointer<MediaPipeline> sound(sound_);
            waitUntil([self, sound] { return !self || !sound || !sound->loading(); }, loadTimeoutMs, 1);
            if (!self || !sound)
                return;
        }
    }
    frameRate_ = player_->metaData().value(QMediaMetaData::VideoFrameRate).toReal();
    if (!(frameRate_ > 0))
        frameRate_ = defaultFrameRate;
    // A container may end a little after the last picture (its sound's last packet runs on):
    // a part of a frame below 0.7 is no frame of its own.
    totalFrames_ = std::max(
        1, int(std::floor((player_->duration() - std::max<qint64>(0, firstPictureMs_)) * frameRate_ / 1000.0 + 0.3)));
    playing_ = true;
    if (!stopFrames_.isEmpty())
        soundToNextStop(frameStartMs(0));
    playEngine();
}

// The sound of the stretch about to play, from its first frame, stops by itself at the stretch's
// stop frame: a sound that started late is still heard to there, and never beyond.
void AnimationPlayer::soundToNextStop(qint64 fromMs)
{
    soundToStop_ = false;
    if (!sound_ || sound_->loading() || sound_->failed())
        return;
    const int stop = nextStop();
    if (stop >= 0 && stop < totalFrames_) {
        sound_->seek(fromMs, frameStartMs(stop + 1));
        soundToStop_ = true;
    } else {
        sound_->seek(fromMs, -1);
    }
}

void AnimationPlayer::attachEngine()
{
    connect(sink_, &QVideoSink::videoFrameChanged, this, &AnimationPlayer::takeVideoFrame);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            reachedEnd();
        else if (reviving_ && !isLoading(status))
            engineRevived();
    });
    const QPointer<QMediaPlayer> engine(player_);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this, engine] {
        // The engine reports an error of its stream when a movie is paused at a stop frame and
        // then goes on delivering frames; it has lost its stream only when no frame follows.
        const int errorsSeen = ++engineErrors_;
        QTimer::singleShot(engineSilenceMs, this, [this, engine, errorsSeen] {
            if (!engine || engine != player_ || engineErrors_ != errorsSeen || reviving_)
                return;
            if (playing_)
                giveUp();
            else if (awaitedFrame_ < 0)
                return; // standing, its picture shown
            reviveEngine();
        });
    });
}

// The engine, reading the file through a device, now and then reads a jump's data wrong and gives
// up its stream for good ("Could not demultiplex stream", a warning only): the picture asked for
// never comes. A new engine on the same file shows the frame last asked for, or the one the movie
// stands at, playing on if it plays.
bool AnimationPlayer::reviveEngine()
{
    if (revivals_ >= maxRevivals || playedFile_.isEmpty() || !player_)
        return false;
    ++revivals_;
    player_->disconnect(this);
    sink_->disconnect(this);
    release(player_, sink_);
    const VideoLoad load = startVideoLoad(playedFile_, this);
    player_ = load.player;
    sink_ = load.sink;
    reviving_ = true;
    seekSent_ = -1;
    seekPending_ = -1;
    ++seekCount_;
    if (awaitedFrame_ < 0)
        awaitedFrame_ = frame_;
    attachEngine();
    return true;
}

void AnimationPlayer::engineRevived()
{
    reviving_ = false;
    if (player_->mediaStatus() == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError)
        return; // stands at its last picture, as a movie that cannot be played
    if (playing_)
        player_->play();
    else
        player_->pause();
    // The jump waits for the engine's first picture and a while after it: a jump that reaches the
    // engine while it still takes in the file's start breaks the new stream as it broke the old.
    revivedSeekDue_ = true;
    const int sent = seekCount_;
    QTimer::singleShot(seekAnswerMs, this, [this, sent] {
        if (sent == seekCount_ && revivedSeekDue_)
            sendRevivedSeek();
    });
}

void AnimationPlayer::sendRevivedSeek()
{
    revivedSeekDue_ = false;
    sendSeek(awaitedFrame_ >= 0 ? awaitedFrame_ : frame_);
}

void AnimationPlayer::playEngine()
{
    sinceLastPicture_.start();
    silenceWatch_.start();
    // An engine still loading is played or paused as the movie is once it has loaded.
    if (!reviving_)
        player_->play();
    if (sound_)
        sound_->play();
}

void AnimationPlayer::pauseEngine()
{
    if (!reviving_)
        player_->pause();
    if (sound_)
        sound_->pause();
}

// Frame n starts n / rate seconds after the first picture (a file's video may start a little after
// its sound).
qint64 AnimationPlayer::frameStartMs(int frame) const
{
    return std::max<qint64>(0, firstPictureMs_) + qint64(std::floor(frame * 1000.0 / frameRate_));
}

void AnimationPlayer::takeVideoFrame(const QVideoFrame& frame)
{
    if (!frame.isValid() || !player_)
        return;
    sinceLastPicture_.start();
    if (revivedSeekDue_) {
        revivedSeekDue_ = false;
        const int sent = seekCount_;
        QTimer::singleShot(revivedSettleMs, this, [this, sent] {
            if (sent == seekCount_ && player_ && !reviving_)
                sendRevivedSeek();
        });
        return;
    }
    const qint64 atMs = frame.startTime() >= 0 ? frame.startTime() / 1000 : player_->position();
    // The picture the movie starts with is frame 0 whatever its time.
    if (firstPictureMs_ < 0)
        firstPictureMs_ = atMs;
    // The first picture may come while the file is still loading, before its frames are counted.
    const int n = std::clamp(int(std::floor((atMs - firstPictureMs_) * frameRate_ / 1000.0 + 0.01)), 0,
                             std::max(0, totalFrames_ - 1));
    if (awaitedFrame_ >= 0) {
        // Frames decoded before a jump may still arrive: wait for the one jumped to (or, while
        // playing, one just after it; a stopped movie shows exactly the frame jumped to).
        const int asked = seekSent_ >= 0 ? seekSent_ : awaitedFrame_;
        if (n != asked && (!playing_ || n < asked || n > asked + 2))
            return;
        if (seekPending_ >= 0) {
            // The jump held back goes once the engine has settled after this one's picture (sent
            // at once, it breaks the stream all the same); its own picture is the one to show.
            const int sent = seekCount_;
            QTimer::singleShot(seekSettleMs, this, [this, sent] {
                if (sent == seekCount_ && seekSent_ >= 0)
                    seekAnswered();
            });
            return;
        }
        seekSent_ = -1;
        awaitedFrame_ = -1;
        playingOnPastEnd_ = false;
    }
    ++engineErrors_; // a frame after an error: the engine has not given up
    frame_ = n;
    image_ = frame.toImage();
    update();
    stopAtFrame(n);
}

void AnimationPlayer::watchSilence()
{
    if (!playing_ || gif_ || !player_) {
        silenceWatch_.stop();
        return;
    }
    // A new engine loading and a jump awaiting its picture are watched by their own bounds.
    if (reviving_ || seekSent_ >= 0 || sinceLastPicture_.elapsed() < playingSilenceMs)
        return;
    qWarning().noquote() << "animation: the engine gave no picture for" << sinceLastPicture_.elapsed()
                         << "ms while playing at frame" << frame_ << "of" << playedFile_;
    sinceLastPicture_.start();
    // A short way left to the next stop (a menu column's few frames) is not worth waiting for a
    // new engine's start while the window that waits for the stop is off: the movie stands at the
    // stop at once, and the new engine is made behind it for the next play.
    const int stop = nextStop();
    if (stop >= 0 && frameRate_ > 0 && frameStartMs(stop) - frameStartMs(frame_) <= shortRestMs) {
        giveUp();
        reviveEngine();
        return;
    }
    if (!reviveEngine())
        giveUp();
}

void AnimationPlayer::giveUp()
{
    // The movie stands where playing would have ended, at its next stop frame or its last frame,
    // since that is the state the program waits for.
    const int stop = nextStop();
    playing_ = false;
    frame_ = stop >= 0 && stop < totalFrames_ ? stop : std::max(0, totalFrames_ - 1);
    playFrom_ = frame_;
    if (sound_)
        sound_->pause();
}

void AnimationPlayer::reachedEnd()
{
    // An end reached before a jump was asked for is old news: the jump moved away from it. An end
    // after a jump made to play on past an old end is the file's own end.
    if (awaitedFrame_ >= 0 && !playingOnPastEnd_)
        return;
    // The engine may report the end it reached before it was paused at a stop frame, just after
    // playing on from there: while frames are missing the end is old news, and playing goes on
    // from the frame after the one shown.
    if (playing_ && player_ && !playingOnPastEnd_ && frame_ < totalFrames_ - 2 && staleEnds_ < maxStaleEnds) {
        ++staleEnds_;
        seekTo(frame_ + 1);
        playingOnPastEnd_ = true;
        playEngine();
        return;
    }
    playing_ = false;
    awaitedFrame_ = -1;
    playingOnPastEnd_ = false;
    frame_ = std::max(0, totalFrames_ - 1);
}

int AnimationPlayer::CurrentFrame() const { return frame_; }

void AnimationPlayer::GotoFrame(int frame)
{
    if (totalFrames_ <= 0)
        return;
    const int n = std::clamp(frame, 0, totalFrames_ - 1);
    // A jump to a stop frame while playing stands there; playing on starts from the frame jumped to.
    if (playing_ && stopFrames_.contains(n))
        Stop();
    playFrom_ = n;
    frame_ = n;
    soundToStop_ = false;
    if (gif_) {
        gif_->jumpToFrame(n);
        return;
    }
    seekTo(n);
    // A movie with stop frames has its sound sent stretch by stretch: standing, the next Play
    // sends it. One seek for one jump: a second one reaching the sound while the first one still
    // prerolls holds it back for a second or more on a busy machine.
    if (stopFrames_.isEmpty())
        seekSound(n);
    else if (playing_)
        soundToNextStop(frameStartMs(n));
    // A player that stood at the end stands again, so the jumped-to picture is shown.
    if (!playing_ && player_->playbackState() != QMediaPlayer::PausedState)
        pauseEngine();
}

// The sound follows the jumps asked of the player, from the frame's start; not the pictures'
// own jumps back to where they stand (to play on from a stop frame, or past an end reported
// early), which would make the sound heard twice. A sound about there already goes on as it is;
// a file still loading jumps once loaded.
void AnimationPlayer::seekSound(int frame)
{
    const qint64 at = frameStartMs(frame);
    if (sound_ && sound_->loading())
        soundStartMs_ = at;
    else if (sound_ && std::abs(sound_->positionMs() - at) > soundSlackMs)
        sound_->seek(at, -1);
}

void AnimationPlayer::seekTo(int frame)
{
    seekOnPlay_ = false;
    playingOnPastEnd_ = false;
    awaitedFrame_ = frame;
    // A jump before the first picture came counts from the file's start; the picture after a jump
    // carries the time jumped to, which tells nothing of where the video starts.
    if (firstPictureMs_ < 0)
        firstPictureMs_ = 0;
    // A new engine still loading jumps once loaded: a jump sent while it loads may freeze it.
    if (reviving_)
        return;
    if (seekSent_ >= 0) {
        seekPending_ = frame;
        return;
    }
    sendSeek(frame);
}

// A jump aims at the frame's last millisecond: the picture there is frame n also when the video
// starts up to a frame later than counted (before its first picture is seen), and the picture's
// time, which the engine gives as the time jumped to, reads as frame n.
void AnimationPlayer::sendSeek(int frame)
{
    seekSent_ = frame;
    seekPending_ = -1;
    const int sent = ++seekCount_;
    const qint64 last = frameStartMs(frame + 1) - 1;
    player_->setPosition(std::clamp<qint64>(last, 0, std::max<qint64>(0, player_->duration() - 1)));
    QTimer::singleShot(seekAnswerMs, this, [this, sent] {
        if (sent == seekCount_ && seekSent_ >= 0 && !reviveEngine())
            seekAnswered();
    });
}

void AnimationPlayer::seekAnswered()
{
    seekSent_ = -1;
    if (seekPending_ >= 0 && player_)
        sendSeek(seekPending_);
}

void AnimationPlayer::Play()
{
    if (totalFrames_ <= 0 || playing_ || frame_ >= totalFrames_ - 1)
        return;
    playFrom_ = frame_;
    playing_ = true;
    staleEnds_ = 0;
    if (gif_) {
        gif_->setPaused(false);
        return;
    }
    // The sound of a stretch that ended at this stop frame has played this frame already.
    const bool pastStop = seekOnPlay_;
    // An engine paused at a stop frame it reached by playing would end at once without showing
    // the frames after the stop: it goes back to the frame shown first.
    if (seekOnPlay_)
        seekTo(frame_);
    if (!stopFrames_.isEmpty())
        soundToNextStop(frameStartMs(pastStop ? frame_ + 1 : frame_));
    playEngine();
}

void AnimationPlayer::Stop()
{
    if (!playing_)
        return;
    playing_ = false;
    soundToStop_ = false;
    if (gif_)
        gif_->setPaused(true);
    else
        pauseEngine();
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
