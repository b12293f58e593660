#pragma once
// A copy of a database file that another program may hold open, locked, even exclusively:
// taken by reading the file without its lock, so the reader never waits and never
// disturbs the holder.
#include <QString>

namespace pel::dbdump {

// Whether the file is one of the engine's own (SQLite) files, which can be copied this way.
bool isEngineFile(const QString& hostPath);

// Copies the file into folder under its own name, with its rollback journal when there is
// one, so that opening the copy rolls back a transaction the holder had not finished. The
// journal and the file's time are read before and after the file: when either changed, the
// holder wrote during the copy, and the copy is taken again. Raises 3024 when the file
// cannot be read, 3356 when it kept changing; returns the copy's host path.
QString takeSnapshot(const QString& hostPath, const QString& folder);

} // namespace pel::dbdump
