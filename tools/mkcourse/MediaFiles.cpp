/*
 * Builds command lines for espeak-ng and ffmpeg and runs each as a child process, blocking the
 * caller until it ends. Speech, tones and test videos share one helper that encodes to a partial
 * name and renames the result once ffmpeg has succeeded; the picture encoder repeats those steps
 * itself because it must feed frames while ffmpeg is running. Calls share no state in memory, but
 * two simultaneous calls for one target would write to the same partial file, so targets must
 * differ.
 */
#include "MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace pel::media {

namespace {

// Limits each single wait, not a whole job: encodeWebm waits once per picture and once more at the
// end, so a long movie may take more than this minute in total.
constexpr int toolTimeoutMs = 60000;

// Runs a tool to completion with input on its standard input; true when it ran and exited with 0.
bool run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    // Marks the end of the input once the pending bytes are written; a tool that reads standard
    // input to its end would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(toolTimeoutMs)) {
        // The second wait lets the killed child really end, so the caller can remove its partial
        // file without the tool still writing to it.
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Runs ffmpeg with the given inputs and output options into hostPath. It writes to a hidden
// name beside the target that keeps the extension (ffmpeg picks the container from it), so a
// failed run never leaves a broken file under the real name.
bool ffmpeg(const QStringList& inputsAndOptions, const QString& hostPath)
{
    const QFileInfo target(hostPath);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // For "/a/b/tone.mp3" this is "/a/b/.partial-tone.mp3". Staying in the target's folder keeps
    // the final rename within one file system.
    const QString partial = target.absolutePath() + QStringLiteral("/.partial-") + target.fileName();
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-nostdin"),
                          QStringLiteral("-loglevel"), QStringLiteral("error")};
    // ffmpeg applies options to the next file named, so the encoder options must stand after the
    // inputs and directly before the output.
    arguments << inputsAndOptions << encoderThreadOptions() << partial;
    if (!run(QStringLiteral("ffmpeg"), arguments)) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old one goes first, and only after
    // ffmpeg has succeeded: a failed run leaves the previous file as it was.
    QFile::remove(hostPath);
    return QFile::rename(partial, hostPath);
}

const QStringList mp3Options{QStringLiteral("-codec:a"), QStringLiteral("libmp3lame"),
                             QStringLiteral("-b:a"), QStringLiteral("64k"),
                             QStringLiteral("-ac"), QStringLiteral("1")};

} // namespace

QStringList encoderThreadOptions()
{
    return {QStringLiteral("-threads"), QStringLiteral("1")};
}

QStringList vp8SpeedOptions()
{
    return {QStringLiteral("-deadline"), QStringLiteral("good"), QStringLiteral("-cpu-used"), QStringLiteral("5")};
}

bool makeSpeechMp3(const QString& text, const QString& language, const QString& hostPath)
{
    // The folder and the WAV in it are deleted on return, which is late enough because the
    // encoding below has finished by then.
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString wav = work.filePath(QStringLiteral("speech.wav"));
    // The text goes in on standard input, so no text can be taken for an option.
    if (!run(QStringLiteral("espeak-ng"),
             {QStringLiteral("-v"), language, QStringLiteral("-w"), wav, QStringLiteral("--stdin")},
             text.toUtf8()))
        return false;
    return ffmpeg(QStringList{QStringLiteral("-i"), wav} + mp3Options, hostPath);
}

bool makeTestVideo(const QString& hostPath, int seconds)
{
    if (seconds <= 0)
        return false;
    const QString length = QString::number(seconds);
    // Two generated inputs, picture and tone, get the same duration, and -shortest ends the file
    // with whichever runs out first.
    return ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc2=size=320x240:rate=25:duration=") + length,
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=330:sample_rate=44100:duration=") + length,
                   QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest")},
                  hostPath);
}

bool makeToneMp3(int ms, const QString& hostPath, int frequencyHz)
{
    if (ms <= 0 || frequencyHz <= 0)
        return false;
    // With 440 Hz and 500 ms this gives "sine=frequency=440:sample_rate=44100:duration=500ms"; the
    // unit suffix keeps ffmpeg from reading the number as seconds.
    const QString source = QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2ms")
                               .arg(frequencyHz)
                               .arg(ms);
    return ffmpeg(QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source}
                      + mp3Options,
                  hostPath);
}

bool encodeWebm(const QString& hostPath, QSize size, int rate, int count, const std::function<QImage(int)>& frame,
                const QString& bitrate, int keyInterval, const QString& soundSource)
{
    const QFileInfo target(hostPath);
    if (count <= 0 || rate <= 0 || !QDir().mkpath(target.absolutePath()))
        return false;
    const QString partial = target.absolutePath() + QStringLiteral("/.partial-") + target.fileName();
    QProcess encoder;
    // ffmpeg's error messages go straight to this program's standard error, and its standard
    // output is discarded, so neither has to be read while pictures are being written.
    encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    encoder.setStandardOutputFile(QProcess::nullDevice());
    QStringList sound;
    if (!soundSource.isEmpty())
        sound << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << soundSource
              << QStringLiteral("-codec:a") << QStringLiteral("libvorbis");
    // Raw video has no header, so pixel format, size and rate must be stated before its "-i". The
    // -t value cuts the sound to the pictures: 50 pictures at 25 a second give "2.000".
    encoder.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                   QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-s"),
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("-framerate"),
                   QString::number(rate), QStringLiteral("-i"), QStringLiteral("-")} + sound + QStringList{QStringLiteral("-codec:v"),
                   QStringLiteral("libvpx"), QStringLiteral("-b:v"), bitrate, QStringLiteral("-g"),
                   QString::number(keyInterval), QStringLiteral("-auto-alt-ref"), QStringLiteral("0"),
                   QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-t"),
                   QString::number(double(count) / rate, 'f', 3), QStringLiteral("-f"), QStringLiteral("webm")}
                      + vp8SpeedOptions() + encoderThreadOptions() + QStringList{partial});
    bool fed = encoder.waitForStarted();
    for (int n = 0; fed && n < count; ++n) {
        // Row by row: a picture's lines may be padded, the raw input must not be.
        const QImage picture = frame(n).convertToFormat(QImage::Format_RGB32).scaled(size);
        // Format_RGB32 takes four bytes a pixel, stored as blue, green, red and a filler on
        // little-endian machines, which matches "bgra"; a row 320 pixels wide is 1280 bytes.
        const qint64 line = qint64(size.width()) * 4;
        for (int y = 0; fed && y < size.height(); ++y)
            fed = encoder.write(reinterpret_cast<const char*>(picture.constScanLine(y)), line) == line;
        // Waiting after each picture lets the pipe drain, so the movie does not pile up in
        // QProcess's buffer; a failure here also ends the loop.
        fed = fed && encoder.waitForBytesWritten(toolTimeoutMs);
    }
    // The end of input tells ffmpeg to flush its encoder and complete the file, so this must come
    // before the wait.
    encoder.closeWriteChannel();
    const bool finished = encoder.waitForFinished(toolTimeoutMs);
    if (!finished) {
        encoder.kill();
        encoder.waitForFinished();
    }
    if (!fed || !finished || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(hostPath);
    return QFile::rename(partial, hostPath);
}

} // namespace pel::media
