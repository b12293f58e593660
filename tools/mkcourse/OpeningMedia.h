#pragma once
// The opening of the sample course: the opening animation, the still picture of the books that
// have no animation, and the opening sound that the sound test plays; and the animations with
// their frames counted that tests read the frame shown from.
#include <QImage>
#include <QString>

#include <functional>

namespace pel::mkcourse {

// Under the content root (a host folder): IMAGEM/SISTEMA/Tla_Abe/KE01.webm (the animation of the
// sample book KE1.mdb: 254 frames at 50 a second with the opening sound; frames 251, 252 and 253
// greet in Portuguese, English and Spanish; no frame counter, as a student sees it),
// IMAGEM/SISTEMA/Tla_Abe/Abertura.jpg (the still picture) and SOM/SISTEMA/Abertura.mp3 (the
// opening sound, spoken). Returns whether every file was made.
bool writeOpeningMedia(const QString& contentRootHostPath);
// The opening animation alone, its sound track taken from that sound file (tests give it tone
// bursts, to tell which moment of it is heard).
bool writeOpeningMovie(const QString& bookRootHostPath, const QString& soundHostPath);
// The caption of the opening animation's picture nearest to this one (decoded from the movie, at
// any size) among its last four frames: "KELU" or the greeting of one language ("Welcome!", ...);
// empty for a null picture.
QString openingCaptionOf(const QImage& picture);
// The same for a local installation, which keeps the book's pictures in the book's folder and
// the system sound in its common data folder.
bool writeOpeningMedia(const QString& bookRootHostPath, const QString& commonRootHostPath);

// An animation of frameCount pictures of 320 x 240 at frameRate a second, encoded by ffmpeg as
// the extension of hostPath says (".webm": VP8; ".gif"). Each picture carries its number and a
// bar along its foot whose length is (n + 1) / frameCount of the width, so a reader can tell the
// frame shown; caption(n) is drawn large in the middle. With an audio file, its sound goes along
// (not with GIF). Returns whether the file was made; a failure leaves no file behind.
bool makeCountedAnimation(const QString& hostPath, int frameCount, int frameRate,
                          const std::function<QString(int)>& caption, const QString& audioHostPath = {});

// The frame a picture of makeCountedAnimation shows, read from the length of its bar (-1 when
// the picture has no such bar). Lossy encodings blur the bar's end by a frame at most.
int countedFrameOf(const QImage& picture, int frameCount);

} // namespace pel::mkcourse
