/*
 * Builds database tables from a format held as data. createTables opens a transaction and hands
 * the format to createTablesNow, which turns it into DDL text, with columnTypeText supplying the
 * type of each column. The transaction is committed once the whole format has run, and an
 * exception on the way rolls it back.
 */
#include "core/TableFormat.h"

#include "database/Database.h"
#include "database/Rollback.h"

namespace pel {

QString columnTypeText(const ColumnFormat& column)
{
    switch (column.type) {
    case ColumnType::Byte: return QStringLiteral("BYTE");
    case ColumnType::Short: return QStringLiteral("SHORT");
    case ColumnType::Long: return QStringLiteral("LONG");
    case ColumnType::Single: return QStringLiteral("SINGLE");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::Bit: return QStringLiteral("BIT");
    case ColumnType::Text: return QStringLiteral("TEXT(%1)").arg(column.size);
    case ColumnType::Memo: return QStringLiteral("MEMO");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Counter: return QStringLiteral("COUNTER");
    }
    return {};
}

// The pointer leads into the caller's list, so it holds only while that list lives unchanged. With
// duplicate names the first wins.
const TableFormat* findTable(const QList<TableFormat>& format, const QString& name)
{
    for (const TableFormat& table : format)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

namespace {

void createTablesNow(db::Database& database, const QList<TableFormat>& format)
{
    for (const TableFormat& table : format) {
        QStringList columns;
        for (const ColumnFormat& column : table.columns)
            columns << column.name + u' ' + columnTypeText(column);
        // The table must exist before the index statements below can name it.
        database.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QLatin1String(", "))));
        for (const IndexFormat& index : table.indexes) {
            // A primary index is made unique even when its unique flag is false: PrimaryKey on
            // column Id of table T gives "CREATE UNIQUE INDEX PrimaryKey ON T (Id) WITH PRIMARY".
            QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), index.name,
                                   table.name, index.columns.join(QLatin1String(", ")));
            if (index.primary)
                sql += QStringLiteral(" WITH PRIMARY");
            database.Execute(sql);
        }
    }
}

} // namespace

void createTables(db::Database& database, const QList<TableFormat>& format)
{
    // One transaction: a half-made database is never left behind, and the file is written once.
    database.beginTransaction();
    try {
        createTablesNow(database, format);
    } catch (...) {
        db::rollbackAfterFailure(database);
        // The caller still gets the original exception, after the rollback.
        throw;
    }
    database.commitTransaction();
}

} // namespace pel
