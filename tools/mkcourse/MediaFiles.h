#pragma once
// Course media made by outside tools: speech with espeak-ng, encoding and test pictures with
// ffmpeg. The sample course generator and the media tests both build their files with these.
// Each function writes one host file, creating its folder, and returns whether the file was
// made; a missing tool or a failed run leaves no partial file behind.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace pel::media {

// The ffmpeg output options every encoding here uses: one encoder thread. The pictures are small,
// so more threads only wait on each other, and libvpx's waiting threads spin: on a busy machine
// they cost many times the processor time of one thread.
QStringList encoderThreadOptions();

// The VP8 encoder's speed for the painted movies: a few times quicker than its default and still
// the same file from the same pictures (its real-time mode adapts to the clock, so it is not used).
QStringList vp8SpeedOptions();

// Speaks text in an espeak-ng voice ("pt", "en", "es", ...) and encodes it as an MP3 file.
bool makeSpeechMp3(const QString& text, const QString& language, const QString& hostPath);

// A video of the given length in seconds: a moving colour test picture of 320 x 240 at 25
// frames a second with a steady tone, in the container and codecs ffmpeg chooses for the file's
// extension (H.264 and AAC for ".mp4").
bool makeTestVideo(const QString& hostPath, int seconds);

// A sine tone of ms milliseconds at frequencyHz, encoded as a mono MP3 file.
bool makeToneMp3(int ms, const QString& hostPath, int frequencyHz = 440);

// A VP8 WebM of count pictures made by frame(n), n from 0, each of the given size in any format,
// at rate pictures a second, with a key frame every keyInterval pictures (1: every picture can be
// jumped to exactly). Silent, or with a Vorbis sound track made by soundSource, an ffmpeg audio
// source filter ("aevalsrc=...") that the pictures' length cuts.
bool encodeWebm(const QString& hostPath, QSize size, int rate, int count, const std::function<QImage(int)>& frame,
                const QString& bitrate, int keyInterval, const QString& soundSource = {});

} // namespace pel::media
