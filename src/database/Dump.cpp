/*
 * Writes a database as plain text, table by table: catalogue lines first, then the rows, read
 * through a table recordset with each value formatted by cell().
 */
#include "database/Dump.h"

#include "base/Error.h"

#include <QDateTime>

namespace pel::db {

namespace {

QString cell(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: break;
    }
    QString s = v.toString();
    // Backslashes are doubled first; done last, the step would also double those the tab and
    // newline escapes add, turning a tab into \\t.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

} // namespace

void dump(Database& db, QTextStream& out, const QString& table)
{
    QStringList tables = db.tableNames();
    if (!table.isEmpty()) {
        if (!db.tableExists(table))
            pel::raise(3078, table);
        // Filtering the catalogue's list, not using the argument, prints the table's stored
        // spelling whatever case the caller typed.
        tables.removeIf([&](const QString& t) { return t.compare(table, Qt::CaseInsensitive) != 0; });
    }
    for (const QString& name : tables) {
        const QList<FieldInfo> fields = db.fields(name);
        out << "table " << name << '\n';
        for (const FieldInfo& f : fields)
            out << "column " << f.name << ' ' << f.type << '\n';
        QString primary;
        for (const IndexInfo& i : db.indexes(name)) {
            out << "index " << i.name << " (" << i.columns.join(QStringLiteral(", ")) << ')';
            if (i.unique)
                out << " unique";
            if (i.primary) {
                out << " primary";
                primary = i.name;
            }
            out << '\n';
        }
        auto rs = db.OpenTable(name);
        // Chosen before MoveFirst so that the walk follows the key; otherwise OpenTable's rowid
        // order stands.
        if (!primary.isEmpty())
            rs->setIndex(primary);
        if (rs->RecordCount() == 0)
            continue;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            out << "row";
            // Values follow the order of the column lines, so the third value belongs to the third
            // column.
            for (const FieldInfo& f : fields)
                out << '\t' << cell(rs->value(f.name));
            out << '\n';
        }
    }
}

} // namespace pel::db
