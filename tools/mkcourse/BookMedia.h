#pragma once
// The media of the sample book that its lesson database names: spoken statements and
// words, question and background pictures, workbook pages and lesson videos.
#include <QString>

namespace pel::mkcourse {

// Writes them under the content root (a host folder); returns whether every file was made.
// Needs a QGuiApplication (pictures carry text).
bool writeBookMedia(const QString& contentRootHostPath);
// The same for a local installation: the audio screens' backgrounds lie with the common
// system pictures, everything else in the book's folder.
bool writeBookMedia(const QString& bookRootHostPath, const QString& commonRootHostPath);
// The painted part alone (question pictures, the word-list screen, workbook pages, the audio
// screens' backgrounds), quick enough for test fixtures.
bool writeBookPictures(const QString& bookRootHostPath, const QString& commonRootHostPath);

} // namespace pel::mkcourse
