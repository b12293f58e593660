/*
 * Paints the sample book's opening animation frame by frame, pipes the raw pixels into ffmpeg and
 * has espeak-ng speak the opening sound. makeAnimation is the shared path: it builds the ffmpeg
 * arguments, and runFfmpeg starts the encoder, calls back for the frames and moves the finished
 * file into place. The sound has to exist before the movie, which takes it as its second input.
 * countedFrameOf and openingCaptionOf go the other way, from a decoded picture back to a frame
 * number or a caption, and so depend on the same geometry and painting code.
 */
#include "OpeningMedia.h"

#include "MediaFiles.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace pel::mkcourse {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The painter and countedFrameOf share this height; the reader scales it by the height of the
// picture it is given.
constexpr int kBarHeight = 12;
// Two minutes, applied to each single wait on a tool and not to a whole run.
constexpr int kToolTimeoutMs = 120000;

// The sample book: KE1.mdb gives the book code KE and the part 01.
constexpr char kOpeningMovieStem[] = "KE01";
// The opening movie's frames: it hands over from frame 250 on; 251 to 253 greet by language.
constexpr int kOpeningFrames = 254;
// 254 frames at this rate last 5.08 seconds, which is also where the sound track is cut.
constexpr int kOpeningRate = 50;

// The opening animation's caption of each frame: the greetings by language at its end.
QString openingCaption(int n)
{
    switch (n) {
    case 251: return QStringLiteral("Bem-vindo!");
    case 252: return QStringLiteral("Welcome!");
    case 253: return QStringLiteral("¡Bienvenido!");
    default: return QStringLiteral("KELU");
    }
}

// One picture of an animation: a sky with a sun that crosses it, so that the pictures move, and
// the caption large in the middle. A counted picture also carries its number and the bar that
// countedFrameOf reads; the course's own movies do not.
QImage paintFrame(int n, int frameCount, const QString& caption, bool counted)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(60, 120, 200));
    painter.fillRect(picture.rect(), sky);
    // The sun's centre runs from 20 on the first frame to 280 on the last. The max keeps a
    // single-frame picture from dividing by zero and leaves its sun at 20.
    const int x = 20 + (kWidth - 60) * n / std::max(1, frameCount - 1);
    painter.setBrush(QColor(250, 210, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(x, 50), 18, 18);
    painter.setPen(Qt::white);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(34);
    big.setBold(true);
    painter.setFont(big);
    painter.drawText(QRect(0, 80, kWidth, 70), Qt::AlignCenter, caption);
    if (!counted)
        return picture;
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(14);
    painter.setFont(small);
    painter.drawText(QRect(0, 170, kWidth - 8, 40), Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    // The frame's bar: black ground, white length.
    painter.fillRect(0, kHeight - kBarHeight, kWidth, kBarHeight, Qt::black);
    // Frame 3 of 10 gets 320 * 4 / 10 = 128 pixels, and the last frame fills the whole width.
    // Counting from n + 1 gives frame 0 a visible length, as long as there are no more than 320
    // frames.
    painter.fillRect(0, kHeight - kBarHeight, kWidth * (n + 1) / frameCount, kBarHeight, Qt::white);
    return picture;
}

// Runs ffmpeg on the given arguments into a hidden partial file beside hostPath, feeding it the
// input that feed() writes; renames the result into place only when ffmpeg succeeded.
bool runFfmpeg(const QStringList& arguments, const QString& hostPath,
               const std::function<bool(QProcess&)>& feed = {})
{
    const QFileInfo target(hostPath);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // The prefix goes in front so that the extension stays at the end, where ffmpeg reads the
    // output format from it. Being in the target's own folder, the file can be renamed without a
    // copy across file systems.
    const QString partial = target.absolutePath() + QStringLiteral("/.partial-") + target.fileName();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"),
                                                       QStringLiteral("error")}
                                               + arguments + media::encoderThreadOptions() + QStringList{partial});
    // When ffmpeg does not start, fed stays false; the steps below then still run, but the result
    // is a failure.
    bool fed = ffmpeg.waitForStarted();
    if (fed && feed)
        fed = feed(ffmpeg);
    // End of input is how ffmpeg learns that the last raw frame has come; without it, it would
    // wait for more until the timeout.
    ffmpeg.closeWriteChannel();
    const bool finished = ffmpeg.waitForFinished(kToolTimeoutMs);
    // A run that exceeds the time is killed and waited for, so that it no longer writes to the
    // partial file when that is removed.
    if (!finished) {
        ffmpeg.kill();
        ffmpeg.waitForFinished();
    }
    const bool made = fed && finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    if (!made) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so an earlier result has to go first. It is kept until
    // this point, and a failed run leaves it untouched.
    QFile::remove(hostPath);
    return QFile::rename(partial, hostPath);
}

// Speech by espeak-ng, as WAV into a temporary folder, then encoded as MP3. The text goes in on
// espeak-ng's standard input, so no text is ever taken for an option.
bool makeSpokenMp3(const QString& text, const QString& voice, const QString& hostPath)
{
    // The folder is deleted on return, which is late enough because runFfmpeg waits until the
    // encoder has read the WAV file.
    QTemporaryDir work;
    const QString wav = work.filePath(QStringLiteral("speech.wav"));
    QProcess speaker;
    speaker.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voice, QStringLiteral("-w"), wav,
                                                QStringLiteral("--stdin")});
    if (!work.isValid() || !speaker.waitForStarted())
        return false;
    speaker.write(text.toUtf8());
    speaker.closeWriteChannel();
    if (!speaker.waitForFinished(kToolTimeoutMs) || speaker.exitStatus() != QProcess::NormalExit
        || speaker.exitCode() != 0)
        return false;
    return runFfmpeg({QStringLiteral("-i"), wav, QStringLiteral("-codec:a"), QStringLiteral("libmp3lame"),
                      QStringLiteral("-b:a"), QStringLiteral("64k")},
                     hostPath);
}

bool makeAnimation(const QString& hostPath, int frameCount, int frameRate, const std::function<QString(int)>& caption,
                   const QString& audioHostPath, bool counted)
{
    // Both values are divisors further down, so zero must not get past here.
    if (frameCount <= 0 || frameRate <= 0)
        return false;
    const bool gif = hostPath.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive);
    // Raw video has no header, so pixel format, size and rate must stand before the input they
    // describe. The bgra order is how Format_RGB32 lies in memory on a little-endian machine.
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                          QStringLiteral("bgra"), QStringLiteral("-s"),
                          QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), QStringLiteral("-framerate"),
                          QString::number(frameRate), QStringLiteral("-i"), QStringLiteral("-")};
    // One copy of the frames yields a palette of up to 64 colours and the other is drawn with it,
    // undithered so that flat areas stay flat. The loop value -1 plays the GIF once. An audio file
    // is ignored here.
    if (gif) {
        arguments << QStringLiteral("-vf")
                  << QStringLiteral("split[a][b];[a]palettegen=max_colors=64[p];[b][p]paletteuse=dither=none")
                  << QStringLiteral("-loop") << QStringLiteral("-1");
    } else {
        // The sound is a second input and so must precede the output options. The -t value further
        // down ends the file with the last picture, even when the sound is longer.
        if (!audioHostPath.isEmpty())
            arguments << QStringLiteral("-i") << audioHostPath << QStringLiteral("-codec:a")
                      << QStringLiteral("libvorbis");
        // A key frame every ten frames keeps jumps to a frame quick and exact.
        arguments << QStringLiteral("-codec:v") << QStringLiteral("libvpx") << QStringLiteral("-b:v")
                  << QStringLiteral("600k") << QStringLiteral("-g") << QStringLiteral("10")
                  << QStringLiteral("-auto-alt-ref") << QStringLiteral("0") << QStringLiteral("-pix_fmt")
                  << QStringLiteral("yuv420p") << QStringLiteral("-t")
                  << QString::number(double(frameCount) / frameRate, 'f', 3) << media::vp8SpeedOptions();
    }
    return runFfmpeg(arguments, hostPath, [&](QProcess& ffmpeg) {
        for (int n = 0; n < frameCount; ++n) {
            const QImage picture = paintFrame(n, frameCount, caption ? caption(n) : QString(), counted);
            // A row is 320 * 4 = 1280 bytes with no padding, so the image can go out as one block
            // of 307200 bytes. Waiting after each frame limits what piles up in memory and ends
            // the loop if ffmpeg has quit.
            ffmpeg.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            if (!ffmpeg.waitForBytesWritten(kToolTimeoutMs))
                return false;
        }
        return true;
    });
}

} // namespace

bool makeCountedAnimation(const QString& hostPath, int frameCount, int frameRate,
                          const std::function<QString(int)>& caption, const QString& audioHostPath)
{
    return makeAnimation(hostPath, frameCount, frameRate, caption, audioHostPath, true);
}

int countedFrameOf(const QImage& picture, int frameCount)
{
    if (picture.isNull() || frameCount <= 0)
        return -1;
    // The row through the middle of the bar, away from its blurred upper edge: 234 for a height of
    // 240, 468 for 480.
    const int y = picture.height() - picture.height() * kBarHeight / kHeight / 2;
    int length = 0;
    while (length < picture.width() && qGray(picture.pixel(length, y)) > 128)
        ++length;
    if (length == 0)
        return -1;
    // Inverts the painter's formula: 128 white pixels of 320 with 10 frames give 4, so frame 3.
    // Rounding makes up for the painter's integer division: frame 100 of 254 is drawn 127 pixels
    // long, which comes to 100.8 and still yields 100.
    return std::clamp(int(std::lround(double(length) * frameCount / picture.width())) - 1, 0, frameCount - 1);
}

QString openingCaptionOf(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Brought to the size and format of paintFrame, so that pixels can be compared one to one.
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32).scaled(kWidth, kHeight);
    QString nearest;
    qint64 least = -1;
    // Frames 250 to 253: the first still has the default caption, the others one greeting each.
    // The sun moves just 4 pixels between them, so the caption decides the distance.
    for (int n = kOpeningFrames - 4; n < kOpeningFrames; ++n) {
        const QImage painted = paintFrame(n, kOpeningFrames, openingCaption(n), false);
        qint64 distance = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                distance += std::abs(qGray(shown.pixel(x, y)) - qGray(painted.pixel(x, y)));
        // The negative start value lets the first candidate in; on a tie the earlier frame stays.
        if (least < 0 || distance < least) {
            least = distance;
            nearest = openingCaption(n);
        }
    }
    return nearest;
}

bool writeOpeningMovie(const QString& bookRootHostPath, const QString& soundHostPath)
{
    const QString folder = QDir(bookRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/Tla_Abe"));
    return makeAnimation(folder + QLatin1Char('/') + QLatin1String(kOpeningMovieStem) + QStringLiteral(".webm"),
                         kOpeningFrames, kOpeningRate, openingCaption, soundHostPath, false);
}

bool writeOpeningMedia(const QString& contentRootHostPath)
{
    return writeOpeningMedia(contentRootHostPath, contentRootHostPath);
}

bool writeOpeningMedia(const QString& bookRootHostPath, const QString& commonRootHostPath)
{
    const QString sound = QDir(commonRootHostPath).filePath(QStringLiteral("SOM/SISTEMA/Abertura.mp3"));
    if (!makeSpokenMp3(QStringLiteral("Bem-vindo ao Kelu!"), QStringLiteral("pt"), sound))
        return false;

    if (!writeOpeningMovie(bookRootHostPath, sound))
        return false;

    // The movie has been written to this folder by now, so it exists; QImage::save would not
    // create it.
    const QString folder = QDir(bookRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/Tla_Abe"));
    // 800 x 600 has the same 4:3 shape as the frame, so ignoring the aspect ratio distorts
    // nothing.
    QImage still = paintFrame(0, 1, QStringLiteral("KELU"), false).scaled(800, 600, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
    return still.save(folder + QStringLiteral("/Abertura.jpg"), "JPG");
}

} // namespace pel::mkcourse
