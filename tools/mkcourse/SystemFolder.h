#pragma once
// The C: drive's system folder of an installed course: the INI files of the three editions,
// which name the install folder, the disc drive and the installation's language, and the
// language marker of local installations.
#include <QString>

namespace pel::mkcourse {

// Writes WINDOWS\SYSTEM under the host folder of the C: drive. driveCD is the disc drive the
// INI files name ("D:"), or empty for a course installed without a disc; language is "POR",
// "ING" or "ESP".
void writeSystemFolder(const QString& systemDriveHostPath, const QString& driveCD, const QString& language);

} // namespace pel::mkcourse
