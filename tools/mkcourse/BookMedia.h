#pragma once
// The media of the sample book that its lesson database names: spoken statements and
// words, question and background pictures, workbook pages and lesson videos.
#include <QString>

namespace pel::mkcourse {

class MediaJobs;

// Paints the pictures under the book's folder and hands the sounds and videos to jobs; the audio
// screens' backgrounds lie with the common system pictures (the same folder on a disc). Returns
// whether every picture was made. Needs a QGuiApplication (pictures carry text).
bool writeBookMedia(const QString& bookRootHostPath, const QString& commonRootHostPath, MediaJobs& jobs);
// The painted part alone (question pictures, the word-list screen, workbook pages, the audio
// screens' backgrounds), quick enough for test fixtures.
bool writeBookPictures(const QString& bookRootHostPath, const QString& commonRootHostPath);

} // namespace pel::mkcourse
