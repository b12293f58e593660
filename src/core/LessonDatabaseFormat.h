#pragma once
// The format of a book's lesson database: every table, column and named index
// that the program reads, seeks or upgrades, kept as data so that the creation
// of a database, its tests and the sample course share one description.
#include "core/TableFormat.h"

namespace pel {

// Default of the setting that holds the password the lesson database is
// opened with. Only the setting's default lives here: callers pass the
// setting's value, and it is never logged or shown.
inline constexpr char kLessonDatabasePasswordDefault[] = "TOKQHE75";

// The whole format, tables in the order the program opens them, then the
// tables that are opened on demand.
const QList<TableFormat>& lessonDatabaseFormat();

// The table of that name (case-insensitive), or nullptr.
const TableFormat* findLessonTable(const QString& name);

// Creates every table and index of the format in an empty database. A book
// made this way already carries the column and the indexes that the local
// upgrade adds, so that upgrade finds nothing to do, and disc mode (which
// never upgrades) finds every index it seeks.
void createLessonDatabase(db::Database& database);

} // namespace pel
