#pragma once
// The sample course's disc as the session tests run on it: lesson database, message database,
// student template, pictures and the menu movie, written by the course generator's own code.
#include <QString>

namespace pel::test {

// Writes the disc into the folder d, its book and installation in that language ("POR", "ING",
// "ESP"); false, with the step that failed on standard error, when a step fails.
bool writeSampleDisc(const QString& d, const QString& idioma);

} // namespace pel::test
