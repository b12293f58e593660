#pragma once
// The template from which the program makes each student's database (and
// each save file): every table of the student format, empty.
#include <QString>

namespace pel::mkcourse {

// Writes the template to the file hostPath (ALUNO.MDB on the course disc),
// opened with the given password; an older file there is replaced.
void writeStudentTemplate(const QString& hostPath, const QString& password);

} // namespace pel::mkcourse
