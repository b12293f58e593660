#pragma once
// A host folder that the student picks in a file dialog, as the program's Windows path:
// through the drive table, by the drive whose folder holds it; and back.
#include <QString>

#include <optional>

namespace pel {

// "C:\SALVOS" for /srv/kelu/c/SALVOS when C: is /srv/kelu/c, "C:\" for a drive's own folder.
// Links are followed on both sides; of drives nested in one another the innermost counts.
// nullopt when no drive holds the folder.
std::optional<QString> windowsFolderOf(const QString& hostFolder);

// The other way: the host folder of a Windows folder path, "" when it is not there (or its
// drive is not ready).
QString hostFolderOf(const QString& winFolder);

// The drives as "C: (/srv/kelu/c), D: (/media/cdrom)", for a message that names them.
QString drivesForMessage();

} // namespace pel
