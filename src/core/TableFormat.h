#pragma once
// A database format kept as data: tables with their columns and named indexes, from
// which databases are created and against which tests and tools check them.
#include <QList>
#include <QString>
#include <QStringList>

namespace pel::db {
class Database;
}

namespace pel {

// Column types of the old database engine, as its DDL names them.
enum class ColumnType { Byte, Short, Long, Single, Double, Bit, Text, Memo, DateTime, Counter };

struct ColumnFormat {
    QString name;
    ColumnType type;
    int size = 0; // characters of a Text column; 0 for the other types
};

struct IndexFormat {
    QString name;        // "PrimaryKey", "Index1", ... (names belong to their table)
    QStringList columns; // in key order
    bool primary = false;
    bool unique = false;
};

struct TableFormat {
    QString name;
    QList<ColumnFormat> columns;
    QList<IndexFormat> indexes;
};

// The type as the old DDL writes it: "SHORT", "TEXT(50)", "MEMO", ...
QString columnTypeText(const ColumnFormat& column);

// The table of that name in a format (case-insensitive), or nullptr.
const TableFormat* findTable(const QList<TableFormat>& format, const QString& name);

// Creates every table and index of a format in a database. Names come only from the
// format, never from outside input, so they may stand in the DDL text.
void createTables(db::Database& database, const QList<TableFormat>& format);

} // namespace pel
