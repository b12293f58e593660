#pragma once
// The format of a book's lesson database: every table, column and named index
// that the program reads, seeks or upgrades, kept as data so that the creation
// of a database, its tests and the sample course share one description.
#include <QList>
#include <QString>
#include <QStringList>

namespace pel::db {
class Database;
}

namespace pel {

// Default of the setting that holds the password the lesson database is
// opened with. Only the setting's default lives here: callers pass the
// setting's value, and it is never logged or shown.
inline constexpr char kLessonDatabasePasswordDefault[] = "TOKQHE75";

// Column types of the old database engine, as its DDL names them.
enum class LessonColumnType { Short, Long, Single, Double, Bit, Text, Memo, DateTime };

struct LessonColumn {
    QString name;
    LessonColumnType type;
    int size = 0; // characters of a Text column; 0 for the other types
};

struct LessonIndex {
    QString name;        // "PrimaryKey", "Index1", ... (names belong to their table)
    QStringList columns; // in key order, spelt as the program writes them
    bool primary = false;
    bool unique = false; // every primary key is unique; no other index is
};

struct LessonTable {
    QString name;
    QList<LessonColumn> columns;
    QList<LessonIndex> indexes; // the primary key first, then Index1, Index2, ...
};

// The whole format, tables in the order the program opens them, then the
// tables that are opened on demand.
const QList<LessonTable>& lessonDatabaseFormat();

// The table of that name (case-insensitive), or nullptr.
const LessonTable* findLessonTable(const QString& name);

// The type as the old DDL writes it: "SHORT", "TEXT(50)", "MEMO", ...
QString lessonColumnTypeText(const LessonColumn& column);

// Creates every table and index of the format in an empty database. A book
// made this way already carries the column and the indexes that the local
// upgrade adds, so that upgrade finds nothing to do, and disc mode (which
// never upgrades) finds every index it seeks.
void createLessonDatabase(db::Database& database);

} // namespace pel
