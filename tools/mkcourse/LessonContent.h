#pragma once
// The sample course's lesson database: a small book of four lessons, written
// in English, with every kind of content row the program reads.
#include <QString>

namespace pel::mkcourse {

// Creates the book's lesson database in the content root folder (a host
// path) with the given password and fills it; returns its file name, which
// the program's search patterns accept. The book's language ("POR", "ING" or
// "ESP") chooses the program's book texts (the book catalogue, its toolbar
// buttons); the lesson texts themselves are English whatever it is.
QString writeSampleLessonDatabase(const QString& contentRootHostPath, const QString& password,
                                  const QString& bookLanguage = QStringLiteral("ING"));

} // namespace pel::mkcourse
