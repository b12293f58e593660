#pragma once
// The animation player: it stands where the program placed its movie control, and takes the
// same operations by the same names. The program names a movie "X.swf" as a Windows path; the
// player plays the converted animation beside it: "X.webm", "X.mp4" or "X.gif", the first that
// exists (names compared without regard to case).
//
// Language variants: when a variable was set before the movie is loaded, and a file named
// "X_<value>" (with one of the three extensions) exists beside the movie, that file is played
// instead; the most recently set variable counts. So the opening movie, which is told the message
// language before it loads, plays "X_POR.webm" when the course holds one and "X.webm" otherwise.
// Only values made of letters and digits are tried, so a value never leads out of the folder.
//
// Frames: frame n is the picture shown from n / rate seconds on, counted from 0 at the
// animation's own frame rate (a GIF counts its pictures). FrameNum and CurrentFrame read the frame
// shown now; GotoFrame shows frame n and keeps playing or standing as before. A movie that reaches
// its last frame stops there. Without a movie, or with one that cannot be played, every frame
// number reads 0, TotalFrames reads 0 and nothing plays.
//
// Variables and clips: a converted animation has no inner variables or clips. Variables are kept
// and read back as set; each named clip ("target") keeps the frame it was sent to and whether it
// was told to play, so the program reads back what it set, and a host that draws a clip's
// look itself learns of each change through targetChanged.
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QMovie;
class QVideoFrame;
class QVideoSink;

namespace pel {

class AnimationPlayer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Movie WRITE setMovie)
    Q_PROPERTY(int FrameNum READ FrameNum WRITE setFrameNum)
    Q_PROPERTY(bool Playing READ Playing WRITE setPlaying)
    Q_PROPERTY(int TotalFrames READ TotalFrames)
    Q_PROPERTY(int Quality READ Quality WRITE setQuality)

public:
    explicit AnimationPlayer(QWidget* parent = nullptr);
    ~AnimationPlayer() override;

    // The version in the old form (major version in the upper 16 bits): 8 when this machine
    // can play the converted animations, 0 when it cannot.
    Q_INVOKABLE static int FlashVersion();

    // The movie as last given (a Windows path). Setting it loads the converted animation, waiting
    // (yielding, bounded) until it is ready, shows its first frame and plays it; an empty text or a
    // movie without a converted file beside it clears the player.
    QString Movie() const { return movie_; }
    void setMovie(const QString& winPath);

    int FrameNum() const { return CurrentFrame(); }
    void setFrameNum(int frame) { GotoFrame(frame); }
    Q_INVOKABLE int CurrentFrame() const;
    Q_INVOKABLE int TotalFrames() const { return totalFrames_; }
    // Frames beyond the last show the last; negative frames show frame 0.
    Q_INVOKABLE void GotoFrame(int frame);

    bool Playing() const { return playing_; }
    void setPlaying(bool playing) { playing ? Play() : Stop(); }
    Q_INVOKABLE bool IsPlaying() const { return playing_; }
    // Plays on from the frame shown; at the last frame it stays there.
    Q_INVOKABLE void Play();
    // Stands still at the frame shown.
    Q_INVOKABLE void Stop();
    // One frame back, standing still.
    Q_INVOKABLE void Back();

    // Kept only: the converted animation has one look.
    int Quality() const { return quality_; }
    void setQuality(int quality) { quality_ = quality; }

    Q_INVOKABLE void SetVariable(const QString& name, const QString& value);
    // The value last set; empty for a variable never set.
    Q_INVOKABLE QString GetVariable(const QString& name) const { return variables_.value(name); }

    Q_INVOKABLE void TGotoFrame(const QString& target, int frame);
    Q_INVOKABLE void TPlay(const QString& target);
    Q_INVOKABLE void TStopPlay(const QString& target);
    Q_INVOKABLE int TCurrentFrame(const QString& target) const { return clips_.value(target).frame; }
    Q_INVOKABLE bool TPlaying(const QString& target) const { return clips_.value(target).playing; }

    // The host file being played; empty when none.
    QString playedFile() const { return playedFile_; }
    // The picture shown now (null with none); QWidget::grab() of video is blank, so tests read this.
    QImage currentImage() const { return image_; }

signals:
    // A clip was sent to a frame, or told to play or stop.
    void targetChanged(const QString& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Clip {
        int frame = 0;
        bool playing = false;
    };

    void clear();
    QString convertedFile(const QString& winPath) const;
    void loadVideo(const QString& hostPath);
    void loadGif(const QString& hostPath);
    void takeVideoFrame(const QVideoFrame& frame);
    void reachedEnd();
    qint64 frameStartMs(int frame) const;

    QString movie_;
    QString playedFile_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QVideoSink* sink_ = nullptr;
    QMovie* gif_ = nullptr;
    double frameRate_ = 0;
    int totalFrames_ = 0;
    // The frame shown now. A jump sets it at once; the engine's frames keep it up to date while
    // playing, and a stale frame still on its way from before a jump is not taken.
    int frame_ = 0;
    int awaitedFrame_ = -1;
    bool playing_ = false;
    QImage image_;
    int quality_ = 1;
    QHash<QString, QString> variables_;
    QString lastVariable_;
    QHash<QString, Clip> clips_;
};

} // namespace pel
