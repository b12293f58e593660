#pragma once
// A plain-text listing of a database: its tables, columns, indexes and rows.
#include "database/Database.h"

#include <QTextStream>

namespace pel::db {

// For each table (sorted by name), or only the one named:
//   table NAME
//   column NAME TYPE            one line per column, in column order
//   index NAME (COL, ...) [unique] [primary]
//   row<TAB>VALUE<TAB>VALUE...  one line per row, in primary-key order when
//                               there is a primary key, else in stored order
// A Null value is empty; tab, newline and backslash in text are written \t, \n, \\.
// 3078 when the named table does not exist.
void dump(Database& db, QTextStream& out, const QString& table = {});

} // namespace pel::db
