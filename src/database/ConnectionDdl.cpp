// The statements that change a database's structure (CREATE/ALTER/DROP TABLE, CREATE/DROP INDEX)
// in the old dialect, run on SQLite with the program's own catalogue of old types and indexes.
#include "database/Engine.h"

#include "base/Error.h"

namespace pel::db {

namespace {

// What a type name stands for in the old dialect. size is the default length for Text, the width
// in bytes for the fixed-size kinds, and 0 for Memo and Binary, which have none. oldType is null
// only for Kind::Other.
struct TypeSpec {
    Kind kind;
    const char* oldType;
    int size;
};

// Old type names (and the SQL names that mean the same) to kinds.
TypeSpec typeSpec(const QString& typeName, bool oldDialect)
{
    // Built once, on the first call. The keys must be upper case, because the lookup upper-cases
    // the name it is given.
    static const QHash<QString, TypeSpec> types = {
        {"TEXT", {Kind::Text, "TEXT", 255}}, {"VARCHAR", {Kind::Text, "TEXT", 255}},
        {"CHAR", {Kind::Text, "TEXT", 255}}, {"CHARACTER", {Kind::Text, "TEXT", 255}},
        {"STRING", {Kind::Text, "TEXT", 255}}, {"ALPHANUMERIC", {Kind::Text, "TEXT", 255}},
        {"MEMO", {Kind::Memo, "MEMO", 0}}, {"LONGTEXT", {Kind::Memo, "MEMO", 0}},
        {"LONGCHAR", {Kind::Memo, "MEMO", 0}}, {"NOTE", {Kind::Memo, "MEMO", 0}},
        {"BYTE", {Kind::Byte, "BYTE", 1}}, {"TINYINT", {Kind::Byte, "BYTE", 1}},
        {"INTEGER1", {Kind::Byte, "BYTE", 1}},
        {"SHORT", {Kind::Short, "SHORT", 2}}, {"SMALLINT", {Kind::Short, "SHORT", 2}},
        {"INTEGER2", {Kind::Short, "SHORT", 2}},
        {"LONG", {Kind::Long, "LONG", 4}}, {"INT", {Kind::Long, "LONG", 4}},
        {"INTEGER", {Kind::Long, "LONG", 4}}, {"INTEGER4", {Kind::Long, "LONG", 4}},
        {"COUNTER", {Kind::Counter, "COUNTER", 4}}, {"AUTOINCREMENT", {Kind::Counter, "COUNTER", 4}},
        {"SINGLE", {Kind::Single, "SINGLE", 4}}, {"FLOAT4", {Kind::Single, "SINGLE", 4}},
        {"IEEESINGLE", {Kind::Single, "SINGLE", 4}},
        {"DOUBLE", {Kind::Double, "DOUBLE", 8}}, {"FLOAT", {Kind::Double, "DOUBLE", 8}},
        {"FLOAT8", {Kind::Double, "DOUBLE", 8}}, {"NUMBER", {Kind::Double, "DOUBLE", 8}},
        {"NUMERIC", {Kind::Double, "DOUBLE", 8}},
        {"CURRENCY", {Kind::Currency, "CURRENCY", 8}}, {"MONEY", {Kind::Currency, "CURRENCY", 8}},
        {"DATETIME", {Kind::DateTime, "DATETIME", 8}}, {"DATE", {Kind::DateTime, "DATETIME", 8}},
        {"TIME", {Kind::DateTime, "DATETIME", 8}}, {"TIMESTAMP", {Kind::DateTime, "DATETIME", 8}},
        {"BIT", {Kind::Bit, "BIT", 1}}, {"YESNO", {Kind::Bit, "BIT", 1}},
        {"LOGICAL", {Kind::Bit, "BIT", 1}}, {"BOOLEAN", {Kind::Bit, "BIT", 1}},
        {"LONGBINARY", {Kind::Binary, "LONGBINARY", 0}}, {"OLEOBJECT", {Kind::Binary, "LONGBINARY", 0}},
        {"GENERAL", {Kind::Binary, "LONGBINARY", 0}}, {"IMAGE", {Kind::Binary, "LONGBINARY", 0}},
        {"BLOB", {Kind::Binary, "LONGBINARY", 0}}, {"BINARY", {Kind::Binary, "LONGBINARY", 0}},
        {"VARBINARY", {Kind::Binary, "LONGBINARY", 0}},
    };
    const QString key = typeName.trimmed().toUpper();
    // REAL is the one name whose meaning depends on the dialect: 4 bytes in a statement read by
    // Parser, 8 bytes in a type declared to SQLite, which columnFromDeclared reads.
    if (key == "REAL")
        return oldDialect ? TypeSpec{Kind::Single, "SINGLE", 4} : TypeSpec{Kind::Double, "DOUBLE", 8};
    const auto it = types.constFind(key);
    // An unknown name is not an error here. It comes back with a null oldType, so makeColumn has
    // to handle Kind::Other before it reads that pointer.
    return it != types.constEnd() ? *it : TypeSpec{Kind::Other, nullptr, 0};
}

// Gives the type part of a column definition, without the name. SQLite's INTEGER takes any 64-bit
// value, so the narrower old integer types keep their range through a CHECK. A NULL passes that
// CHECK; NOT NULL is added by the callers.
QString columnSql(const ColumnDef& c, bool firstCounter)
{
    const QString q = quoteIdent(c.name);
    auto range = [&](const char* lo, const char* hi) {
        // All three arguments are filled in one pass, so a column name that itself contains %2 is
        // left alone.
        return QStringLiteral("INTEGER CHECK (%1 BETWEEN %2 AND %3)").arg(q, lo, hi);
    };
    switch (c.kind) {
    case Kind::Text:
    case Kind::Memo: return QStringLiteral("TEXT COLLATE %1").arg(kTextCollation);
    case Kind::Byte: return range("0", "255");
    case Kind::Short: return range("-32768", "32767");
    case Kind::Long: return range("-2147483648", "2147483647");
    // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, and a table has one primary key
    // at most. The first counter takes it and a later one becomes a plain INTEGER.
    case Kind::Counter: return firstCounter ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INTEGER");
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency: return QStringLiteral("REAL");
    case Kind::DateTime: return QStringLiteral("TEXT");
    case Kind::Bit: return QStringLiteral("INTEGER DEFAULT 0");
    case Kind::Binary: return QStringLiteral("BLOB");
    // The unknown type name itself, upper-cased by makeColumn, goes into the SQL; a length given
    // with it is dropped.
    case Kind::Other: return c.oldType;
    }
    return {};
}

// ------------------------------------------------------------- DDL tokens

struct Token {
    // The text without its brackets or quotes.
    QString text;
    bool ident = false; // a name (bare or quoted), as opposed to punctuation
    // Parser::peek never takes a quoted token for a keyword, so a column written [PRIMARY] is read
    // as a column and not as a constraint.
    bool quoted = false;
};

// Splits a statement into names and single punctuation characters. For example, a TEXT(50) gives
// a, TEXT, (, 50 and ). Spaces vanish, except inside a bracketed or quoted name, which stays one
// token.
QList<Token> tokenize(const QString& sql)
{
    QList<Token> out;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '[' || c == '"' || c == '`') {
            const QChar close = c == '[' ? QChar(']') : c;
            const int end = sql.indexOf(close, i + 1);
            // A name that is never closed makes the whole result empty. executeDdl then sees fewer
            // than three tokens and returns false, so the text is left to SQLite.
            if (end < 0)
                return {};
            out.append({sql.mid(i + 1, end - i - 1), true, true});
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == '_' || c == '$') {
            // Digits count as part of a name, so a number such as 50 is an ident token too;
            // Parser::column relies on this when it reads a length with name().
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$'))
                ++j;
            out.append({sql.mid(i, j - i), true, false});
            i = j;
        } else {
            out.append({QString(c), false, false});
            ++i;
        }
    }
    // Trailing semicolons go, because the parsing methods raise an error on anything left after
    // the statement.
    while (!out.isEmpty() && out.last().text == ";")
        out.removeLast();
    return out;
}

// A cursor over the tokens that only moves forward. peek looks, accept steps over a match, and
// expect raises 3075 when there is none. Nothing is ever put back, so a caller must test for
// keywords before it asks for a name.
class Parser {
public:
    explicit Parser(QList<Token> t) : t_(std::move(t)) {}
    bool atEnd() const { return p_ >= t_.size(); }
    // Punctuation is matched the same way as words, and past the end nothing matches.
    bool peek(const char* word) const
    {
        return p_ < t_.size() && !t_[p_].quoted && t_[p_].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool accept(const char* word)
    {
        if (!peek(word))
            return false;
        ++p_;
        return true;
    }
    void expect(const char* word)
    {
        if (!accept(word))
            pel::raise(3075, QStringLiteral("expected %1").arg(QLatin1String(word)));
    }
    // A bare keyword passes as a name as well, since only the ident flag is tested.
    QString name()
    {
        if (p_ >= t_.size() || !t_[p_].ident)
            pel::raise(3075, QStringLiteral("expected a name"));
        return t_[p_++].text;
    }
    // Needs at least one name: an empty pair of parentheses raises 3075.
    QStringList nameList()
    {
        expect("(");
        QStringList names;
        do {
            names << name();
            // The sort direction is read and dropped, so (a, b DESC) gives a and b, and the index
            // is built ascending on both.
            accept("ASC") || accept("DESC");
        } while (accept(","));
        expect(")");
        return names;
    }
    // type [ (n [, m]) ]
    ColumnDef column(const QString& columnName)
    {
        const QString type = name();
        int size = 0;
        if (accept("(")) {
            // Text that is not a number gives 0, which makeColumn treats as no length given.
            size = name().toInt();
            // Skips a second number. NUMERIC(10, 2) reads 10 and passes over the comma and the 2;
            // makeColumn then still sets the size to 8, because only Text takes a given length.
            while (!atEnd() && !peek(")"))
                ++p_;
            expect(")");
        }
        return makeColumn(columnName, type, size, true);
    }

private:
    QList<Token> t_;
    int p_ = 0;
};

// SQLite keeps index names unique over the whole database, while here each table has its own set.
// The table name in front lets Orders and Items both have a PrimaryKey, as Orders$PrimaryKey and
// Items$PrimaryKey.
QString physicalIndexName(const QString& table, const QString& index)
{
    return quoteIdent(table + QLatin1Char('$') + index);
}

QString joinQuoted(const QStringList& names)
{
    QStringList q;
    for (const QString& n : names)
        q << quoteIdent(n);
    return q.join(QStringLiteral(", "));
}

} // namespace

// Both ways of describing a column meet here: Parser::column for statements and columnFromDeclared
// for declared types. VARCHAR with 50 becomes Text, size 50, TEXT(50); with 0 it becomes
// TEXT(255); LONG with 10 keeps its own size of 4.
ColumnDef makeColumn(const QString& name, const QString& typeName, int size, bool oldDialect)
{
    const TypeSpec type = typeSpec(typeName, oldDialect);
    ColumnDef c;
    c.name = name;
    c.kind = type.kind;
    if (type.kind == Kind::Other) {
        c.oldType = typeName.trimmed().toUpper();
        return c;
    }
    c.size = type.kind == Kind::Text && size > 0 ? size : type.size;
    c.oldType = type.kind == Kind::Text ? QStringLiteral("TEXT(%1)").arg(c.size) : QString::fromLatin1(type.oldType);
    return c;
}

// Declared type "TEXT(50)" → ("TEXT", 50).
ColumnDef columnFromDeclared(const QString& name, const QString& declared)
{
    QString type = declared;
    int size = 0;
    const int paren = declared.indexOf('(');
    if (paren > 0) {
        type = declared.left(paren);
        // For 10,2) the first section cuts at the parenthesis and the second at the comma, which
        // leaves 10. Without a usable number the size is 0 and the default applies.
        size = declared.mid(paren + 1).section(')', 0, 0).section(',', 0, 0).trimmed().toInt();
    }
    return makeColumn(name, type, size, false);
}

// ---------------------------------------------------------------- DDL

bool Connection::executeDdl(const QString& sql, int* changes)
{
    // Returns false for a statement it does not handle, and the caller then runs that one directly
    // on SQLite. The tokens serve only to pick the kind; each handler parses the text again from
    // the start.
    const QList<Token> tokens = tokenize(sql);
    // The shortest statement handled, DROP TABLE t, has three tokens.
    if (tokens.size() < 3)
        return false;
    auto is = [&](int i, const char* w) { return i < tokens.size() && tokens[i].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    enum { None, CreateTable, AlterAdd, CreateIndex, DropIndex, DropTable } kind = None;
    // The words are tested at fixed positions, with the table name at 2 and ADD at 3 in ALTER
    // TABLE. CREATE TABLE and DROP TABLE with IF, and ADD CONSTRAINT, match nothing here and go to
    // SQLite.
    if (is(0, "CREATE") && is(1, "TABLE") && !is(2, "IF"))
        kind = CreateTable;
    else if (is(0, "CREATE") && (is(1, "INDEX") || (is(1, "UNIQUE") && is(2, "INDEX"))))
        kind = CreateIndex;
    else if (is(0, "ALTER") && is(1, "TABLE") && is(3, "ADD") && !is(4, "CONSTRAINT"))
        kind = AlterAdd;
    else if (is(0, "DROP") && is(1, "INDEX"))
        kind = DropIndex;
    else if (is(0, "DROP") && is(1, "TABLE") && !is(2, "IF"))
        kind = DropTable;
    if (kind == None)
        return false;
    // Checked only once the kind is known, so that a statement not handled here returns false even
    // on a read-only database.
    if (readOnly_)
        pel::raise(3027);
    // Run only for the errors it raises, before a transaction is begun; createIndex parses the
    // text again for its result.
    if (kind == CreateIndex)
        parseCreateIndex(sql); // the upgrades try indexes that are mostly there already
    // The handlers write to _pel_columns and _pel_indexes, so this has to come before them.
    ensureCatalogueTables();
    begin();
    QString changed;
    // The structure and the rows that describe it change in one transaction, so a failure halfway,
    // such as in the second index of a new table, undoes the table as well.
    try {
        switch (kind) {
        case CreateTable: changed = createTable(sql); break;
        case AlterAdd: changed = alterTable(sql); break;
        case CreateIndex: changed = createIndex(sql); break;
        case DropIndex: changed = dropIndex(sql); break;
        case DropTable: changed = dropTable(sql); break;
        case None: break;
        }
        commit();
    } catch (...) {
        // The file is back as it was, and so is the catalogue read from it.
        rollback(false);
        throw;
    }
    // Each handler returns the name of the table it touched, and only that table is read again.
    // This waits for the commit, since the handlers use references into the catalogue while they
    // run.
    reloadTable(changed);
    noteDdl();
    *changes = 0;
    return true;
}

// Parses the whole statement before it runs anything, so a syntax error is raised before the first
// write. Then come the table, its rows in _pel_columns, and its indexes.
QString Connection::createTable(const QString& sql)
{
    Parser p(tokenize(sql));
    p.expect("CREATE");
    p.expect("TABLE");
    const QString name = p.name();
    if (table(name))
        pel::raise(3010, name);
    p.expect("(");
    QList<ColumnDef> columns;
    QStringList notNull;
    QList<IndexInfo> indexes;
    do {
        // CONSTRAINT is stepped over but PRIMARY and UNIQUE are only looked at, because the lines
        // below still need them to tell the two apart. A name is read only when neither of them
        // comes next.
        if (p.accept("CONSTRAINT") || p.peek("PRIMARY") || p.peek("UNIQUE")) {
            QString constraint = p.peek("PRIMARY") || p.peek("UNIQUE") ? QString() : p.name();
            const bool primary = p.accept("PRIMARY");
            if (primary)
                p.expect("KEY");
            else
                p.expect("UNIQUE");
            // The number counts the table's constraints so far, primary key included: PRIMARY KEY
            // (a), UNIQUE (b) gives PrimaryKey and Index2.
            if (constraint.isEmpty())
                constraint = primary ? QStringLiteral("PrimaryKey") : QStringLiteral("Index%1").arg(indexes.size() + 1);
            indexes << IndexInfo{constraint, p.nameList(), true, primary};
            // In a do loop this jumps to the condition, so the comma after the constraint is still
            // consumed.
            continue;
        }
        const QString columnName = p.name();
        ColumnDef c = p.column(columnName);
        // The column's options may come in any order and number; the first token that is none of
        // them ends the loop. A lone NULL is accepted and changes nothing.
        for (;;) {
            if (p.accept("NOT")) {
                p.expect("NULL");
                notNull << columnName;
            } else if (p.accept("NULL")) {
            } else if (p.accept("CONSTRAINT") || p.peek("PRIMARY") || p.peek("UNIQUE")) {
                QString constraint = p.peek("PRIMARY") || p.peek("UNIQUE") ? QString() : p.name();
                const bool primary = p.accept("PRIMARY");
                if (primary)
                    p.expect("KEY");
                else
                    p.expect("UNIQUE");
                // An unnamed UNIQUE on a column takes the column's name, unlike one that stands on
                // its own in the list.
                if (constraint.isEmpty())
                    constraint = primary ? QStringLiteral("PrimaryKey") : columnName;
                indexes << IndexInfo{constraint, {columnName}, true, primary};
            } else {
                break;
            }
        }
        columns << c;
    } while (p.accept(","));
    p.expect(")");
    if (!p.atEnd())
        pel::raise(3075, QStringLiteral("unexpected text after the column list"));

    QStringList defs;
    bool counterDone = false;
    for (const ColumnDef& c : columns) {
        // With two counters a and b, a gets the AUTOINCREMENT key and b a plain INTEGER.
        const bool first = c.kind == Kind::Counter && !counterDone;
        counterDone = counterDone || first;
        QString def = quoteIdent(c.name) + QLatin1Char(' ') + columnSql(c, first);
        if (notNull.contains(c.name, Qt::CaseInsensitive))
            def += QStringLiteral(" NOT NULL");
        defs << def;
    }
    // PRIMARY KEY and UNIQUE constraints are not part of this SQL: storeIndex makes them as unique
    // indexes below. Only a counter brings a key of its own.
    run(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(name), defs.join(QStringLiteral(", "))));
    // For Text the length is kept in size alone: TEXT(50) is stored as TEXT and 50.
    for (const ColumnDef& c : columns)
        run(QStringLiteral("INSERT INTO \"_pel_columns\" (tbl, col, type, size) VALUES (?, ?, ?, ?)"),
            {name, c.name, c.kind == Kind::Text ? QStringLiteral("TEXT") : c.oldType, c.size});
    // Must follow CREATE TABLE, because storeIndex looks the columns up in the stored table.
    for (const IndexInfo& index : indexes)
        storeIndex(name, index);
    return name;
}

QString Connection::alterTable(const QString& sql)
{
    Parser p(tokenize(sql));
    p.expect("ALTER");
    p.expect("TABLE");
    const QString name = p.name();
    // The SQL below uses t.name, the catalogue's spelling and not the one typed, so that the new
    // row matches the table's other rows.
    const TableDef& t = requireTable(name, 3078);
    p.expect("ADD");
    p.accept("COLUMN");
    const QString columnName = p.name();
    if (t.columnIndex(columnName) >= 0)
        pel::raise(3380, columnName);
    const ColumnDef c = p.column(columnName);
    // The comma operator turns the void expect into true; NOT without NULL raises 3075.
    const bool notNull = p.accept("NOT") && (p.expect("NULL"), true);
    if (!p.atEnd())
        pel::raise(3075, QStringLiteral("unexpected text after the column"));
    // SQLite cannot add a PRIMARY KEY column, so a counter added here is a plain INTEGER. It also
    // refuses a NOT NULL column without a default that is not null, hence the DEFAULT 0, which
    // rows already there take on.
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
            .arg(quoteIdent(t.name), quoteIdent(c.name), columnSql(c, false), notNull ? QStringLiteral(" NOT NULL DEFAULT 0") : QString()));
    run(QStringLiteral("INSERT OR REPLACE INTO \"_pel_columns\" (tbl, col, type, size) VALUES (?, ?, ?, ?)"),
        {t.name, c.name, c.kind == Kind::Text ? QStringLiteral("TEXT") : c.oldType, c.size});
    return t.name;
}

// Writes nothing, which is why executeDdl can call it ahead of the transaction.
std::pair<QString, IndexInfo> Connection::parseCreateIndex(const QString& sql) const
{
    Parser p(tokenize(sql));
    p.expect("CREATE");
    const bool unique = p.accept("UNIQUE");
    p.expect("INDEX");
    const QString indexName = p.name();
    p.expect("ON");
    const QString tableName = p.name();
    const TableDef* t = table(tableName);
    if (!t)
        pel::raise(3376, tableName);
    // The names are not compared with the table's columns here; storeIndex does that.
    const QStringList columns = p.nameList();
    bool primary = false;
    // Only PRIMARY has an effect. Other words, as in DISALLOW NULL, are read and dropped, and
    // punctuation raises 3075, so each turn either moves on or ends the loop.
    if (p.accept("WITH")) {
        while (!p.atEnd()) {
            if (p.accept("PRIMARY"))
                primary = true;
            else
                p.name();
        }
    }
    if (!p.atEnd())
        pel::raise(3075, QStringLiteral("unexpected text after the index columns"));
    // An index of that name already in the catalogue fails before anything is written.
    if (hasCatalogue_ && t->index(indexName))
        pel::raise(3375, indexName);
    // A primary index is unique even when UNIQUE was not written.
    return {t->name, IndexInfo{indexName, columns, unique || primary, primary}};
}

QString Connection::createIndex(const QString& sql)
{
    const auto [tableName, index] = parseCreateIndex(sql);
    storeIndex(tableName, index);
    return tableName;
}

// Used by both createTable and createIndex. It relies on the transaction begun in executeDdl: an
// error raised here undoes what the statement has done so far.
void Connection::storeIndex(const QString& tableName, const IndexInfo& index)
{
    // The catalogue may be stale inside a CREATE TABLE; read what is stored.
    {
        Stmt s = prepare(QStringLiteral("SELECT count(*) FROM \"_pel_indexes\" WHERE tbl = ? AND isPrimary <> 0"));
        s.bind(1, tableName);
        // A count(*) gives one row even for an empty table, so the result of step needs no test.
        s.step();
        Stmt n = prepare(QStringLiteral("SELECT count(*) FROM \"_pel_indexes\" WHERE tbl = ? AND name = ?"));
        n.bindAll({tableName, index.name});
        n.step();
        if (n.int64(0) > 0)
            pel::raise(3375, index.name);
        if (index.primary && s.int64(0) > 0)
            pel::raise(3283, tableName);
    }
    QStringList columns;
    {
        Stmt s = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        s.bind(1, tableName);
        QStringList existing;
        while (s.step())
            existing << s.column(0).toString();
        // Swaps each name for the table's own spelling, so an index on (id) over a column ID is
        // stored as ID. A column that does not exist raises 3265.
        for (const QString& c : index.columns) {
            int i = -1;
            for (int k = 0; k < existing.size() && i < 0; ++k)
                if (existing[k].compare(c, Qt::CaseInsensitive) == 0)
                    i = k;
            if (i < 0)
                pel::raise(3265, c);
            columns << existing[i];
        }
    }
    run(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
            .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), physicalIndexName(tableName, index.name),
                 quoteIdent(tableName), joinQuoted(columns)));
    run(QStringLiteral("INSERT INTO \"_pel_indexes\" (tbl, name, cols, isUnique, isPrimary) VALUES (?, ?, ?, ?, ?)"),
        {tableName, index.name, columns.join(QLatin1Char(',')), index.unique ? 1 : 0, index.primary ? 1 : 0});
}

QString Connection::dropIndex(const QString& sql)
{
    Parser p(tokenize(sql));
    p.expect("DROP");
    p.expect("INDEX");
    const QString indexName = p.name();
    p.expect("ON");
    // ON and the table are required, because the index's name in SQLite is built from both. t and
    // index point into the catalogue, which stays untouched until executeDdl reloads it.
    const TableDef& t = requireTable(p.name(), 3376);
    const IndexInfo* index = t.index(indexName);
    if (!index)
        pel::raise(3265, indexName);
    run(QStringLiteral("DROP INDEX %1").arg(physicalIndexName(t.name, index->name)));
    run(QStringLiteral("DELETE FROM \"_pel_indexes\" WHERE tbl = ? AND name = ?"), {t.name, index->name});
    return t.name;
}

QString Connection::dropTable(const QString& sql)
{
    Parser p(tokenize(sql));
    p.expect("DROP");
    p.expect("TABLE");
    const TableDef& t = requireTable(p.name(), 3376);
    // A copy, since the name is still needed after the table is gone.
    const QString name = t.name;
    run(QStringLiteral("DROP TABLE %1").arg(quoteIdent(name)));
    // SQLite drops a table's indexes along with it, so only their catalogue rows are left to
    // delete.
    run(QStringLiteral("DELETE FROM \"_pel_indexes\" WHERE tbl = ?"), {name});
    run(QStringLiteral("DELETE FROM \"_pel_columns\" WHERE tbl = ?"), {name});
    return name;
}

} // namespace pel::db
