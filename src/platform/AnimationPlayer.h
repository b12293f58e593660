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
// Frames: frame n is the picture shown from n / rate seconds after the first picture on (a file's
// video may start a little after its sound), counted from 0 at the animation's own frame rate (a
// GIF counts its pictures). FrameNum and CurrentFrame read the frame shown now; GotoFrame shows
// frame n and keeps playing or standing as before. A movie that reaches its last frame stops
// there. Without a movie, or with one that cannot be played, every frame number reads 0,
// TotalFrames reads 0 and nothing plays.
//
// Stop frames: a converted animation carries no actions of its own, so the frames at which the
// old movie stopped itself are listed in a text file "X.stops" beside the movie (its name compared
// without regard to case): frame numbers, counted as above, separated by blanks, commas or line
// breaks; "#" starts a comment that runs to the end of its line; a word that is not a frame number
// is skipped. Playing stands still when it reaches the next stop frame after the frame it started
// from, showing exactly that frame; Play on a stop frame plays on past it, and a jump to a stop
// frame while playing stands there. A stop at frame 0 keeps a freshly loaded movie standing at its
// first frame. Without the file the movie plays to its last frame, as before.
//
// Variables and clips: a converted animation has no inner variables or clips. Variables are kept
// and read back as set; each named clip ("target") keeps the frame it was sent to and whether it
// was told to play, so the program reads back what it set, and a host that draws a clip's
// look itself learns of each change through targetChanged.
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QMediaPlayer;
class QMovie;
class QVideoFrame;
class QVideoSink;

namespace pel {

class MediaPipeline;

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

    // The stop frames read beside the movie, ascending; empty without a list.
    QList<int> stopFrames() const { return stopFrames_; }
    // Reads a stop list's text (the format above); problems go to errors when given.
    static QList<int> parseStopFrames(const QString& text, QStringList* errors = nullptr);

    // The host file being played; empty when none.
    QString playedFile() const { return playedFile_; }
    // The picture shown now (null with none); QWidget::grab() of video is blank, so tests read this.
    QImage currentImage() const { return image_; }

    // Starts loading a movie before its player exists, for a player that setMovie will ask for it
    // later: the engine reads the file and makes its first picture on threads of its own while the
    // caller goes on, standing at the start and silent. The next setMovie (on any player) of the
    // same converted file takes that load over and plays on from there as a fresh load would; any
    // other setMovie drops it. The variant is the value the player's variable will hold (see
    // above). Only WebM and MP4 movies are loaded ahead; a GIF loads in a moment anyway.
    static void preload(const QString& winPath, const QString& variant);
    // Drops a movie loaded ahead and not taken over.
    static void dropPreload();
    // The engine's player of the movie loaded ahead; null when there is none.
    static const QMediaPlayer* preloadedPlayer();

signals:
    // A clip was sent to a frame, or told to play or stop.
    void targetChanged(const QString& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Sends the engine to a frame and waits for that frame's picture.
    void seekTo(int frame);
    void seekSound(int frame);
    // Sends the sound to fromMs, to stop by itself at the next stop frame (a movie with stops).
    void soundToNextStop(qint64 fromMs);
    // The sound stops by itself at the stop frame the pictures are playing to.
    bool soundToStop_ = false;
    // The engine, reading the file through a device, gives up its stream (no picture ever comes
    // again) when a second jump reaches it before the first one's picture: a jump asked for
    // meanwhile is held back and sent once that picture came. A jump without its picture for a
    // while has lost the stream all the same: a new engine makes the last jump asked for.
    void sendSeek(int frame);
    void seekAnswered();
    int seekSent_ = -1;    // the frame of the jump the engine is making, -1 when none
    int seekPending_ = -1; // the frame of a jump held back, -1 when none
    int seekCount_ = 0;    // jumps sent so far, so that a late time-out knows its jump is past
    // Paused at a stop frame reached by playing, without a seek.
    bool seekOnPlay_ = false;
    // Ends reported before the last frames were shown, since playing last started.
    int staleEnds_ = 0;
    // A jump past an old end is awaiting its frame.
    bool playingOnPastEnd_ = false;
    // Counts the engine's errors and the frames after them: an error is followed by a check that
    // no frame came since.
    int engineErrors_ = 0;
    void giveUp();
    // Connects the engine's pictures and news to the player.
    void attachEngine();
    // False when the engine was made anew too often already.
    bool reviveEngine();
    void engineRevived();
    void sendRevivedSeek();
    // A new engine is loading in place of one that lost its stream.
    bool reviving_ = false;
    // Playing, the engine may fall silent without an error or an end (seen after a jump on a
    // loaded machine): watched from the last picture it gave, it is made anew or the movie stands
    // where playing would have ended, as after a lost stream.
    QTimer silenceWatch_;
    QElapsedTimer sinceLastPicture_;
    void watchSilence();
    // A new engine has loaded; its jump goes once its first picture came.
    bool revivedSeekDue_ = false;
    int revivals_ = 0;

    struct Clip {
        int frame = 0;
        bool playing = false;
    };

    void clear();
    static QString convertedFile(const QString& winPath, const QString& variant);
    void loadVideo(const QString& hostPath);
    void loadGif(const QString& hostPath);
    void takeVideoFrame(const QVideoFrame& frame);
    void reachedEnd();
    // Plays or pauses the pictures and the sound together.
    void playEngine();
    void pauseEngine();
    qint64 frameStartMs(int frame) const;
    void readStopFrames(const QString& winPath);
    // The stop frame that playing from playFrom_ reaches next; -1 when none.
    int nextStop() const;
    // Stands still on the stop frame when the frame shown has reached it.
    bool stopAtFrame(int shown);

    QString movie_;
    QString playedFile_;
    QMediaPlayer* player_ = nullptr;
    // The movie's sound, played beside the pictures; null for a silent movie.
    MediaPipeline* sound_ = nullptr;
    // Where the sound goes once loaded, after a jump made while it loaded; -1 for none.
    qint64 soundStartMs_ = -1;
    QVideoSink* sink_ = nullptr;
    QMovie* gif_ = nullptr;
    double frameRate_ = 0;
    // The time of the video's first picture, from which frames are counted; -1 until it is seen.
    qint64 firstPictureMs_ = -1;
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
    QList<int> stopFrames_;
    int playFrom_ = -1; // the frame playing started from; -1 for a freshly loaded movie
};

} // namespace pel
