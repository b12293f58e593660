#pragma once
// The sample course's lesson database: a small English book of four lessons
// with every kind of content row the program reads.
#include <QString>

namespace pel::mkcourse {

// Creates the book's lesson database in the content root folder (a host
// path) with the given password and fills it; returns its file name, which
// the program's search patterns accept.
QString writeSampleLessonDatabase(const QString& contentRootHostPath, const QString& password);

} // namespace pel::mkcourse
