// A table-type recordset. Its position is the key of the current row in the
// current index order (the index columns, then the rowid to order equal
// keys); every move asks the live table for the neighbouring row, so rows
// added, changed or deleted by anyone are seen at the next move.
//
// A positioning query reads the rows' values with their keys, and a move in
// a walk reads a page of the rows that follow. The next move is served from
// that page only while the table's change version is still the one the page
// was read at: any write through this connection that may change the table's
// rows (SQL, another recordset, a clone, a rollback) or a commit by another
// connection changes it, and the move asks the table again.
#include "database/Engine.h"

#include "base/Error.h"

#include <sqlite3.h>

#include <climits>

namespace pel::db {

namespace {

// pageNext_ when nothing is known about the rows after the page.
constexpr int kAnyLevel = INT_MAX;
// A walk reads pages that grow from the first to the largest size; a single
// Seek or MoveFirst reads only its row.
constexpr int kFirstPage = 8;
constexpr int kLargestPage = 512;

// The condition on the column after the equal ones in a positioning query; RowAfter: every
// ordering column at once, the rows after a key without Nulls.
enum class Tail { None, After, NotNull, Before, RowAfter };

QString orderBy(const QStringList& cols, int dir)
{
    QStringList parts;
    for (const QString& c : cols)
        parts << (dir < 0 ? c + QStringLiteral(" DESC") : c);
    return parts.join(QStringLiteral(", "));
}

// A key value is Null; the usual types of keys are told without a call into the library.
bool isNullValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString: return false;
    default: return v.isNull();
    }
}

class TableRecordset final : public Recordset {
public:
    TableRecordset(std::shared_ptr<Database> db, const QString& table) : db_(std::move(db))
    {
        table_ = conn().requireTable(table).name;
        tableWrites_ = conn().tableWrites(table_);
        MoveTo(+1, {}, false, true);
    }

    TableRecordset(const TableRecordset& o) = default;

    // ---- index and seek
    void setIndex(const QString& name) override
    {
        const TableDef& t = def();
        // The program sets the index before every seek: the same index again changes nothing
        // while the catalogue and the rows it read stand.
        if (indexGeneration_ == conn().catalogueGeneration() && sameIndexName(name)) {
            cancelEdit();
            if (!hasRow_ || deleted_ || (pagePos_ >= 0 && pageVersion_ == version(conn())))
                return;
            // The rows changed since the current one was read: its key may have too. It is read
            // again when needed; the seek that mostly follows needs it not.
            ++order_;
            dropPage();
            keyStale_ = true;
            return;
        }
        // The program goes back and forth between a few indexes of a table: an order worked out
        // before is taken up again, with its statements, while the catalogue stands.
        if (ordersGeneration_ != conn().catalogueGeneration()) {
            orders_.clear();
            ordersGeneration_ = conn().catalogueGeneration();
        }
        if (indexGeneration_ == ordersGeneration_)
            orders_.insert(index_.toCaseFolded(), {index_, keyCols_, orderCols_, selectList_, keyCells_, valueBase_,
                                                    unique_, sql_});
        const QString folded = name.toCaseFolded();
        auto known = orders_.constFind(folded);
        if (known == orders_.constEnd())
            known = orders_.insert(folded, orderOf(t, name));
        cancelEdit();
        const Order& o = *known;
        index_ = o.index;
        keyCols_ = o.keyCols;
        orderCols_ = o.orderCols;
        selectList_ = o.selectList;
        keyCells_ = o.keyCells;
        valueBase_ = o.valueBase;
        unique_ = o.unique;
        sql_ = o.sql;
        ++order_;
        indexGeneration_ = conn().catalogueGeneration();
        // The current row's key in the new order is read when needed: the seek that mostly
        // follows needs it not.
        keyStale_ = hasRow_ && !deleted_;
        keyPending_ = false;
        dropPage();
    }
    QString Index() const override { return index_; }

    // The order of an index of the table ("": rowid order), and how its rows are read.
    struct ShapeSql {
        QString sql;
        StmtHint hint;
    };
    struct Order {
        QString index;
        QStringList keyCols;
        QStringList orderCols;
        QString selectList;
        QList<int> keyCells;
        int valueBase = 1;
        bool unique = false;
        // Positioning statements by shape, one table for the order: a recordset that leaves the
        // order and takes it up again keeps what it learnt, without copying it either way.
        std::shared_ptr<QHash<quint64, ShapeSql>> sql = std::make_shared<QHash<quint64, ShapeSql>>();
    };
    Order orderOf(const TableDef& t, const QString& name) const
    {
        Order o;
        const IndexInfo* index = nullptr;
        if (!name.isEmpty()) {
            index = t.index(name);
            if (!index) {
                if (const QString why = leftOutOfImport(conn(), t.name, name); !why.isEmpty())
                    pel::raise(3343, QStringLiteral("the database is incomplete: ") + why);
                pel::raise(3265, name);
            }
            o.index = index->name;
            for (const QString& c : index->columns)
                o.keyCols << quoteIdent(c);
        }
        o.orderCols = o.keyCols + QStringList{QStringLiteral("rowid")};
        // The key is read from the row's own columns where it can be.
        if (index) {
            for (const QString& c : index->columns) {
                const int i = t.columnIndex(c);
                if (i < 0)
                    break;
                o.keyCells << 1 + i;
            }
        }
        if (o.keyCells.size() == o.keyCols.size()) {
            o.selectList = QStringLiteral("rowid, *");
            o.keyCells << 0;
            o.valueBase = 1;
        } else {
            o.selectList = o.orderCols.join(QStringLiteral(", ")) + QStringLiteral(", *");
            o.keyCells.clear();
            for (int i = 0; i < o.orderCols.size(); ++i)
                o.keyCells << i;
            o.valueBase = int(o.orderCols.size());
        }
        o.unique = index && index->unique;
        return o;
    }

    void Seek(const QString& comparison, const QVariantList& key) override
    {
        if (index_.isEmpty())
            pel::raise(3019);
        if (key.isEmpty() || key.size() > keyCols_.size())
            pel::raise(5, QStringLiteral("Seek key"));
        const QStringView op = QStringView(comparison).trimmed();
        cancelEdit();
        bool found = false;
        if (op == QLatin1String("="))
            found = standsOn(key) || seekedAgain(key) || seekFirst(key);
        else if (op == QLatin1String(">="))
            found = MoveTo(+1, key, true, false);
        else if (op == QLatin1String(">"))
            found = MoveTo(+1, key, false, false);
        else if (op == QLatin1String("<="))
            found = MoveTo(-1, key, true, false);
        else if (op == QLatin1String("<"))
            found = MoveTo(-1, key, false, false);
        else
            pel::raise(5, comparison);
        noMatch_ = !found;
        if (!found)
            setEnd(false);
    }
    bool NoMatch() const override { return noMatch_; }

    // ---- moves
    void MoveFirst() override { moveEnd(+1); }
    void MoveLast() override { moveEnd(-1); }
    void MoveNext() override { step(+1); }
    void MovePrevious() override { step(-1); }
    bool Eof() const override { return eof_; }
    bool Bof() const override { return bof_; }

    QByteArray Bookmark() const override
    {
        requireRow();
        QByteArray mark(1, 'T');
        mark.append(reinterpret_cast<const char*>(&rowid_), sizeof rowid_);
        return mark;
    }
    void setBookmark(const QByteArray& mark) override
    {
        if (mark.size() != 1 + int(sizeof(qint64)) || mark[0] != 'T')
            pel::raise(3159);
        qint64 rowid;
        memcpy(&rowid, mark.constData() + 1, sizeof rowid);
        cancelEdit();
        if (!reKey(rowid))
            pel::raise(3167);
    }
    std::unique_ptr<Recordset> Clone() const override
    {
        auto copy = std::make_unique<TableRecordset>(*this);
        copy->edit_ = EditMode::None;
        copy->buffer_.clear();
        copy->spare_ = {};
        return copy;
    }

    // ---- changes
    void AddNew() override
    {
        conn();
        cancelEdit();
        edit_ = EditMode::Adding;
    }
    void Edit() override
    {
        requireRow();
        cancelEdit();
        edit_ = EditMode::Editing;
        editRowid_ = rowid_;
    }
    void Update() override
    {
        Connection& c = conn();
        const TableDef& t = def(c);
        if (edit_ == EditMode::None)
            pel::raise(3020);
        const bool adding = edit_ == EditMode::Adding;
        if (adding || !buffer_.isEmpty()) {
            CachedSql& write = writeSql(t, adding);
            Stmt s = c.prepare(write.sql, &write.hint);
            s.changesOnly(tableWrites_);
            int p = 1;
            for (auto it = buffer_.cbegin(); it != buffer_.cend(); ++it)
                s.bind(p++, it.value());
            if (!adding)
                s.bind(p, editRowid_);
            while (s.step()) {
            }
        }
        // After AddNew the row that was current before stays current.
        if (!adding && !reKey(editRowid_))
            pel::raise(3167);
        edit_ = EditMode::None;
        buffer_.clear();
    }
    void UpdateAndStay() override
    {
        const bool adding = edit_ == EditMode::Adding;
        Update();
        if (adding && !reKey(sqlite3_last_insert_rowid(conn().db())))
            pel::raise(3167);
    }
    void CancelUpdate() override
    {
        if (edit_ == EditMode::None)
            pel::raise(3020);
        cancelEdit();
    }
    void Delete() override
    {
        requireRow();
        cancelEdit();
        Connection& c = conn();
        {
            Stmt s = c.prepare(tableSql(deleteSql_, "DELETE FROM %1 WHERE rowid = ?"), &deleteSql_.hint);
            s.changesOnly(tableWrites_);
            s.bind(1, rowid_);
            while (s.step()) {
            }
        }
        if (sqlite3_changes(c.db()) == 0)
            pel::raise(3167);
        deleted_ = true;
        dropPage();
    }

    // ---- counts and positions
    int RecordCount() const override
    {
        Stmt s = conn().prepare(tableSql(countSql_, "SELECT count(*) FROM %1"), &countSql_.hint);
        s.step();
        return int(s.int64(0));
    }
    bool onRow() const override { return hasRow_ && !deleted_; }
    int AbsolutePosition() const override
    {
        if (!hasRow_ || deleted_)
            return -1;
        Connection& c = conn();
        if (knownPosition(version(c)))
            return position_;
        // The rows before the key, level by level: one statement, each part on the index.
        const QStringList cols = orderCols();
        const QVariantList& k = key();
        QStringList counts;
        QVariantList params;
        for (int level = 0; level < cols.size(); ++level) {
            if (isNullValue(k[level]))
                continue; // nothing sorts below Null
            QStringList conds = eqConditions(level, k, &params);
            conds << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(cols[level]);
            params << k[level];
            counts << QStringLiteral("(SELECT count(*) FROM %1 WHERE %2)").arg(quoteIdent(table_), conds.join(" AND "));
        }
        qint64 before = 0;
        if (!counts.isEmpty()) {
            Stmt s = c.prepare(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")));
            s.bindAll(params);
            s.step();
            before = s.int64(0);
        }
        notePosition(int(before));
        return int(before);
    }
    void setAbsolutePosition(int position) override
    {
        cancelEdit();
        if (position < 0 || position >= RecordCount())
            pel::raise(3001);
        Stmt s = conn().prepare(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2 LIMIT 1 OFFSET ?")
                                    .arg(quoteIdent(table_), orderBy(orderCols(), +1)));
        s.bind(1, position);
        if (!s.step())
            pel::raise(3001);
        const qint64 rowid = s.int64(0);
        if (reKey(rowid))
            notePosition(position);
    }

    // ---- fields
    QVariant value(const QString& field) const override
    {
        Connection& c = conn();
        const TableDef& t = def(c);
        const int i = columnIndex(t, field);
        if (i < 0) [[unlikely]]
            pel::raise(3265, field);
        const ColumnDef& column = t.columns[i];
        if (edit_ != EditMode::None) [[unlikely]] {
            if (buffer_.contains(i))
                return present(column, buffer_.value(i));
            if (edit_ == EditMode::Adding)
                return column.kind == Kind::Bit ? QVariant(0) : QVariant();
        }
        if (!hasRow_ || deleted_) [[unlikely]]
            requireRow();
        // The page's row while nothing changed since it was read.
        if (pagePos_ >= 0 && pageVersion_ == version(c)) [[likely]] {
            const int cell = valueBase_ + i;
            return cell < page_.width ? page_.cells.present(column, pagePos_ * page_.width + cell) : QVariant();
        }
        return rowValue(column, i);
    }
    void setValue(const QString& field, const QVariant& v) override
    {
        const TableDef& t = def();
        const int i = columnIndex(t, field);
        if (i < 0)
            pel::raise(3265, field);
        if (edit_ == EditMode::None)
            pel::raise(3020);
        buffer_.insert(i, coerce(t.columns[i], v));
    }

    // ---- find: the criterion against the live table, in index order
    void FindFirst(const QString& c, const QVariantList& p) override { find(+1, c, p, true); }
    void FindLast(const QString& c, const QVariantList& p) override { find(-1, c, p, true); }
    void FindNext(const QString& c, const QVariantList& p) override { find(+1, c, p, false); }
    void FindPrevious(const QString& c, const QVariantList& p) override { find(-1, c, p, false); }

    void Requery() override
    {
        cancelEdit();
        MoveTo(+1, {}, false, true);
    }
    void Close() override
    {
        cancelEdit();
        closed_ = true;
    }
    QStringList fieldNames() const override
    {
        QStringList names;
        for (const ColumnDef& c : def().columns)
            names << c.name;
        return names;
    }

private:
    enum class EditMode { None, Editing, Adding };

    Connection& conn() const
    {
        Connection* c = db_->openConnection();
        if (closed_ || !c) [[unlikely]]
            pel::raise(3420);
        return *c;
    }
    const TableDef& def() const { return def(conn()); }
    // Changes whenever this table's rows may have changed: what was read from them stands till then.
    quint64 version(const Connection& c) const { return c.tableVersion(tableWrites_); }
    const TableDef& def(Connection& c) const
    {
        if (!def_ || defGeneration_ != c.catalogueGeneration()) [[unlikely]] {
            def_ = &c.requireTable(table_);
            defGeneration_ = c.catalogueGeneration();
            fieldIndex_.clear();
            writeSql_.clear(); // they name the columns by their positions
        }
        return *def_;
    }
    // The column by name without case; names once found are remembered as spelt.
    int columnIndex(const TableDef& t, const QString& field) const
    {
        return fieldIndex_.find(field, [&] { return t.columnIndex(field); });
    }
    const QStringList& orderCols() const { return orderCols_; }
    // The current row's position, remembered while nothing changes and the row and order stay.
    bool knownPosition(quint64 seen) const
    {
        return position_ >= 0 && positionVersion_ == seen && positionRowid_ == rowid_ && positionOrder_ == order_;
    }
    void notePosition(int position) const
    {
        position_ = position;
        positionVersion_ = version(conn());
        positionRowid_ = rowid_;
        positionOrder_ = order_;
    }
    bool sameIndexName(const QString& name) const
    {
        return name == index_ || (!name.isEmpty() && name.compare(index_, Qt::CaseInsensitive) == 0);
    }
    // Statement texts this recordset runs again and again, made once: each with its hint, so that
    // the connection need not look the text up either.
    struct CachedSql {
        QString sql;
        StmtHint hint;
    };
    // A statement on the table alone; the table's name stays for the recordset's life.
    const QString& tableSql(CachedSql& cached, const char* pattern) const
    {
        if (cached.sql.isEmpty())
            cached.sql = QString::fromLatin1(pattern).arg(quoteIdent(table_));
        return cached.sql;
    }
    // The current order's columns and the table's of one row by its rowid.
    const QString& rowSql() const
    {
        if (rowSqlList_ != selectList_ || rowSql_.sql.isEmpty()) {
            rowSql_ = {QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList_, quoteIdent(table_)), {}};
            rowSqlList_ = selectList_;
        }
        return rowSql_.sql;
    }
    // The INSERT (adding) or UPDATE of the columns in the edit buffer, kept by the set of columns.
    CachedSql& writeSql(const TableDef& t, bool adding) const
    {
        writeKey_.resize(0);
        writeKey_.append(adding ? 'I' : 'U');
        for (auto it = buffer_.cbegin(); it != buffer_.cend(); ++it) {
            const int i = it.key();
            writeKey_.append(char(i & 0xff)).append(char(i >> 8));
        }
        CachedSql& cached = writeSql_[writeKey_];
        if (cached.sql.isEmpty()) {
            QStringList cols;
            for (auto it = buffer_.cbegin(); it != buffer_.cend(); ++it)
                cols << quoteIdent(t.columns[it.key()].name);
            if (adding && cols.isEmpty())
                cached.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table_));
            else if (adding)
                cached.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoteIdent(table_), cols.join(QStringLiteral(", ")),
                                      QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            else
                cached.sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                 .arg(quoteIdent(table_), cols.join(QStringLiteral(" = ?, ")));
        }
        return cached;
    }

    // In conditions the rowid is written +rowid, so that the planner walks the index, not the table.
    static QString cond(const QString& col) { return col == QLatin1String("rowid") ? QStringLiteral("+rowid") : col; }

    void requireRow() const
    {
        conn();
        if (!hasRow_)
            pel::raise(3021);
        if (deleted_)
            pel::raise(3167);
    }
    void cancelEdit()
    {
        edit_ = EditMode::None;
        buffer_.clear();
    }

    // Conditions "col = ?" (or IS NULL) on the first n ordering columns.
    QStringList eqConditions(int n, const QVariantList& vals, QVariantList* params) const
    {
        const QStringList cols = orderCols();
        QStringList conds;
        for (int i = 0; i < n; ++i) {
            if (isNullValue(vals[i])) {
                conds << cols[i] + QStringLiteral(" IS NULL");
            } else {
                conds << cond(cols[i]) + QStringLiteral(" = ?");
                *params << vals[i];
            }
        }
        return conds;
    }

    // "SELECT rowid, * FROM table WHERE ... ORDER BY ... LIMIT ?"
    QString selectSql(const QStringList& conds, int dir) const
    {
        const QStringList& cols = orderCols();
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList_, quoteIdent(table_));
        if (!conds.isEmpty())
            sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        return sql + QStringLiteral(" ORDER BY ") + orderBy(cols, dir) + QStringLiteral(" LIMIT ?");
    }

    // The conditions of a positioning query: the first eq ordering columns equal
    // to the key (IS NULL where its value is Null), then the tail on column eq.
    QStringList positionConditions(int eq, const QVariantList& vals, Tail tail) const
    {
        const QStringList& cols = orderCols();
        QStringList conds;
        for (int i = 0; i < eq; ++i)
            conds << (isNullValue(vals[i]) ? cols[i] + QStringLiteral(" IS NULL") : cond(cols[i]) + QStringLiteral(" = ?"));
        switch (tail) {
        case Tail::None: break;
        case Tail::After: conds << cond(cols[eq]) + QStringLiteral(" > ?"); break;
        case Tail::NotNull: conds << cols[eq] + QStringLiteral(" IS NOT NULL"); break;
        case Tail::Before: conds << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(cond(cols[eq])); break;
        case Tail::RowAfter: {
            // Nulls sort first, so a row with one where the key has a value is never after it.
            QStringList marks(cols.size(), QStringLiteral("?"));
            conds << QStringLiteral("(%1) > (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            break;
        }
        }
        return conds;
    }

    // Runs one positioning query (rows equal to the key on its first eq ordering
    // columns, beyond it on the next as tail says, in direction dir), optionally
    // also satisfying a criterion. On a row, makes it current and keeps up to
    // limit rows as the page.
    bool position(int dir, int eq, const QVariantList& vals, Tail tail, int limit, const QString& extra = {},
                  const QVariantList& extraParams = {})
    {
        Connection& c = conn();
        QString adHoc;
        const QString* sql = &adHoc;
        StmtHint* hint = nullptr;
        if (!extra.isEmpty()) {
            QStringList conds = positionConditions(eq, vals, tail);
            conds.prepend(QLatin1Char('(') + extra + QLatin1Char(')'));
            adHoc = selectSql(conds, dir);
            limit = 1; // the rows after a match need not match
        } else {
            // The text depends on the shape only: cached per shape while the index stays.
            quint64 nulls = 0;
            for (int i = 0; i < eq; ++i)
                if (isNullValue(vals[i]))
                    nulls |= quint64(1) << qMin(i, 47);
            const quint64 shape = (nulls << 16) | (quint64(eq) << 4) | (quint64(tail) << 1) | (dir > 0 ? 1 : 0);
            auto it = sql_->find(shape);
            if (it == sql_->end() || eq > 47)
                it = sql_->insert(shape, {selectSql(positionConditions(eq, vals, tail), dir), {}});
            sql = &it->sql;
            hint = &it->hint;
        }
        Stmt s = c.prepare(*sql, hint);
        int p = 1;
        for (const QVariant& v : extraParams)
            s.bind(p++, v);
        for (int i = 0; i < eq; ++i)
            if (!isNullValue(vals[i]))
                s.bind(p++, vals[i]);
        if (tail == Tail::After || tail == Tail::Before)
            s.bind(p++, vals[eq]);
        if (tail == Tail::RowAfter)
            for (const QVariant& v : vals)
                s.bind(p++, v);
        s.bind(p, limit);
        // Fewer rows than asked for: the rows equal on the first eq columns end with the page.
        return fetch(s, dir, limit, extra.isEmpty() ? eq - 1 : kAnyLevel);
    }

    // Reads the rows of a positioning statement into the page and makes the
    // first one current; false (and nothing changed) without a row. Values
    // stay as SQLite gave them until someone asks for them.
    bool fetch(Stmt& s, int dir, int limit, int levelAfterShortPage)
    {
        // The buffers of the page before last are filled again, so that a walk allocates nothing.
        Page& page = spare_;
        page.clear();
        page.width = s.columnCount();
        // The query gives at most limit rows: asking past them only to hear it is done costs as
        // much as a short read.
        while (page.rows < limit && s.step()) {
            page.cells.append(s.handle(), 0, page.width);
            ++page.rows;
        }
        if (page.rows == 0)
            return false;
        std::swap(page_, spare_);
        pageDir_ = dir;
        pageNext_ = page_.rows < limit ? levelAfterShortPage : kAnyLevel;
        pageVersion_ = version(conn());
        pageLimit_ = limit;
        takePageRow(0);
        return true;
    }

    // A cell as Stmt::column would have given it.
    QVariant cellValue(int row, int col) const
    {
        if (col >= page_.width)
            return {};
        return page_.cells.value(row * page_.width + col);
    }

    // Whether the current row, as read and unchanged since, has this whole key of a unique index:
    // seeking it would find the same row. Only values equal under any comparison count (the same
    // whole number, the same bytes of text); anything else is left to the query.
    bool standsOn(const QVariantList& key) const
    {
        if (!unique_ || key.size() != keyCols_.size() || !hasRow_ || deleted_ || pagePos_ < 0
            || pageVersion_ != version(conn()))
            return false;
        for (int i = 0; i < key.size(); ++i) {
            const CellRows::Cell& cell = page_.cells.cell(pagePos_ * page_.width + keyCells_[i]);
            const QVariant& v = key[i];
            switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
                if (cell.type != SQLITE_INTEGER || cell.i != v.toLongLong())
                    return false;
                break;
            case QMetaType::QString: {
                if (cell.type != SQLITE_TEXT)
                    return false;
                const QByteArray text = v.toString().toUtf8();
                if (text.size() != cell.size || memcmp(text.constData(), page_.cells.bytes(cell), size_t(cell.size)) != 0)
                    return false;
                break;
            }
            default: return false;
            }
        }
        return true;
    }

    // Whether the current row is the one an equal seek of this very key found, and nothing moved or
    // changed since: the program seeks the same key of a non-unique index again and again, and
    // the query would give the same first row.
    bool seekedAgain(const QVariantList& key) const
    {
        if (!onSeekedRow_ || !hasRow_ || deleted_ || pagePos_ < 0 || pageVersion_ != version(conn())
            || key.size() != seekedKey_.size())
            return false;
        for (int i = 0; i < key.size(); ++i)
            if (key[i].typeId() != seekedKey_[i].typeId() || key[i] != seekedKey_[i])
                return false;
        return true;
    }

    bool seekFirst(const QVariantList& key)
    {
        if (!position(+1, int(key.size()), key, Tail::None, 1))
            return false;
        seekedKey_ = key;
        onSeekedRow_ = true;
        return true;
    }

    void takePageRow(int i)
    {
        onSeekedRow_ = false;
        keyStale_ = false;
        pagePos_ = i;
        const CellRows::Cell& rowid = page_.cells.cell(i * page_.width + keyCells_.last());
        rowid_ = rowid.i;
        keyPending_ = true;
        hasRow_ = true;
        deleted_ = false;
        bof_ = eof_ = false;
    }
    void dropPage()
    {
        onSeekedRow_ = false;
        if (!keyStale_)
            key(); // the position outlives the page
        page_.clear();
        pagePos_ = -1;
        pageLimit_ = 0;
    }
    // The current row's ordering columns, read from the page when first needed.
    const QVariantList& key() const
    {
        if (keyStale_) {
            // The current row's key as it is now; a row gone keeps the key it had.
            keyStale_ = false;
            Stmt s = conn().prepare(rowSql(), &rowSql_.hint);
            s.bind(1, rowid_);
            if (s.step()) {
                QVariantList k;
                k.reserve(keyCells_.size());
                for (const int cell : keyCells_)
                    k << s.column(cell);
                key_ = std::move(k);
            }
            return key_;
        }
        if (keyPending_) {
            QVariantList k;
            k.reserve(keyCells_.size());
            for (const int cell : keyCells_)
                k << cellValue(pagePos_, cell);
            key_ = std::move(k);
            keyPending_ = false;
        }
        return key_;
    }

    // The first row beyond the key prefix in direction dir (inclusive: rows
    // equal on the prefix count), optionally also satisfying a criterion.
    // Levels deeper than startLevel are known to hold no such row.
    bool MoveTo(int dir, const QVariantList& vals, bool inclusive, bool fromEnd, const QString& extra = {},
                const QVariantList& extraParams = {}, int startLevel = kAnyLevel, int limit = 1)
    {
        if (fromEnd || vals.isEmpty()) {
            if (position(dir, 0, {}, Tail::None, limit, extra, extraParams))
                return true;
            if (fromEnd)
                setEmptyOrEnd(dir);
            return false;
        }
        if (inclusive && position(dir, int(vals.size()), vals, Tail::None, limit, extra, extraParams))
            return true;
        // Forward from a whole key without Nulls: one query for every level at once.
        if (dir > 0 && !inclusive && vals.size() == orderCols_.size()
            && std::none_of(vals.begin(), vals.end(), isNullValue))
            return position(dir, 0, vals, Tail::RowAfter, limit, extra, extraParams);
        int deepest = int(vals.size()) - 1;
        // In a unique index a full key without Nulls has no equal neighbour to order by rowid.
        if (deepest == keyCols_.size() && unique_ && !vals.mid(0, deepest).contains(QVariant()))
            --deepest;
        deepest = qMin(deepest, startLevel);
        for (int level = deepest; level >= 0; --level) {
            Tail tail;
            if (dir > 0) {
                tail = isNullValue(vals[level]) ? Tail::NotNull : Tail::After;
            } else {
                if (isNullValue(vals[level]))
                    continue;
                tail = Tail::Before;
            }
            if (position(dir, level, vals, tail, limit, extra, extraParams))
                return true;
        }
        return false;
    }

    void setEnd(bool atStart)
    {
        dropPage();
        hasRow_ = false;
        deleted_ = false;
        bof_ = atStart;
        eof_ = !atStart;
    }
    void setEmptyOrEnd(int dir)
    {
        setEnd(dir < 0);
        if (RecordCount() == 0)
            bof_ = eof_ = true;
    }

    // Makes the row with this rowid current, with its key in the current order.
    bool reKey(qint64 rowid)
    {
        Stmt s = conn().prepare(rowSql(), &rowSql_.hint);
        s.bind(1, rowid);
        return fetch(s, +1, 1, kAnyLevel);
    }

    void moveEnd(int dir)
    {
        conn();
        cancelEdit();
        if (!position(dir, 0, {}, Tail::None, 1)) {
            dropPage();
            bof_ = eof_ = true;
            hasRow_ = false;
            pel::raise(3021);
        }
        if (dir > 0)
            notePosition(0);
    }

    void step(int dir)
    {
        Connection& c = conn();
        // A move to the neighbour with nothing changed moves the known position by one.
        const quint64 seen = version(c);
        const int position = hasRow_ && !deleted_ && knownPosition(seen) ? position_ + dir : -1;
        stepTo(dir);
        if (position >= 0 && hasRow_ && version(c) == seen)
            notePosition(position);
    }
    void stepTo(int dir)
    {
        Connection& c = conn();
        cancelEdit();
        if (dir > 0 ? eof_ : bof_)
            pel::raise(3021);
        int startLevel = kAnyLevel;
        int limit = kFirstPage;
        if (hasRow_ && pagePos_ >= 0 && pageVersion_ == version(c)) {
            // Nothing changed since the page was read: its rows are the neighbours.
            if (dir == pageDir_) {
                if (pagePos_ + 1 < page_.rows)
                    return takePageRow(pagePos_ + 1);
                if (pageNext_ < 0)
                    return setEnd(dir < 0);
                startLevel = pageNext_;
                // Each page of a walk is four times the one before: a walk from a seek, mostly
                // over the few rows of one key, reads a small page first.
                limit = qBound(kFirstPage, pageLimit_ * 4, kLargestPage);
            } else if (pagePos_ > 0) {
                return takePageRow(pagePos_ - 1);
            }
        }
        const bool found = hasRow_ ? MoveTo(dir, key(), false, false, {}, {}, startLevel, limit)
                                   : MoveTo(dir, {}, false, true, {}, {}, kAnyLevel, limit);
        if (!found)
            setEnd(dir < 0);
    }

    void find(int dir, const QString& criterion, const QVariantList& params, bool fromEnd)
    {
        conn();
        cancelEdit();
        const bool hadRow = hasRow_;
        const auto saved = std::tuple(key(), rowid_, hasRow_, deleted_, bof_, eof_);
        bool found;
        if (fromEnd || !hasRow_)
            found = position(dir, 0, {}, Tail::None, 1, criterion, params);
        else
            found = MoveTo(dir, key(), false, false, criterion, params);
        noMatch_ = !found;
        if (!found) // the position stays where it was
            std::tie(key_, rowid_, hasRow_, deleted_, bof_, eof_) = saved;
        Q_UNUSED(hadRow);
    }

    // A value of the current row as the program reads it once something changed since the page
    // was read: read again (and cached while nothing changes).
    QVariant rowValue(const ColumnDef& def, int column) const
    {
        Connection& c = conn();
        const quint64 seen = version(c);
        if (cacheRowid_ != rowid_ || cacheVersion_ != seen || cache_.isEmpty()) {
            Stmt s = c.prepare(tableSql(valuesSql_, "SELECT * FROM %1 WHERE rowid = ?"), &valuesSql_.hint);
            s.bind(1, rowid_);
            if (!s.step())
                pel::raise(3167);
            cache_.clear();
            for (int i = 0; i < s.columnCount(); ++i)
                cache_ << s.column(i);
            cacheRowid_ = rowid_;
            cacheVersion_ = seen;
        }
        return present(def, cache_.value(column));
    }

    std::shared_ptr<Database> db_;
    QString table_;
    quint64* tableWrites_ = nullptr; // the connection's count of this table's writes
    QString index_;
    QStringList keyCols_;
    QStringList orderCols_{QStringLiteral("rowid")};
    // What positioning queries select, and where a page row holds the ordering
    // columns and the table's columns.
    QString selectList_ = QStringLiteral("rowid, *");
    QList<int> keyCells_{0};
    int valueBase_ = 1;
    std::shared_ptr<QHash<quint64, ShapeSql>> sql_ = std::make_shared<QHash<quint64, ShapeSql>>(); // see Order
    QHash<QString, Order> orders_;         // the other indexes' orders, by folded name
    quint64 ordersGeneration_ = ~quint64(0);
    mutable const TableDef* def_ = nullptr;
    mutable quint64 defGeneration_ = 0;
    mutable FieldNames fieldIndex_; // column by the spelling callers use
    bool unique_ = false;
    quint64 indexGeneration_ = ~quint64(0); // the catalogue the index was set from
    quint64 order_ = 0; // counts the index settings, so that a kept position knows its order
    mutable QVariantList key_;
    mutable bool keyPending_ = false; // key_ is still to be read from page row pagePos_
    mutable bool keyStale_ = false;   // key_ is to be read again from the current row
    qint64 rowid_ = 0;
    bool hasRow_ = false;
    bool deleted_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool noMatch_ = false;
    bool closed_ = false;
    QVariantList seekedKey_;    // the key of the last equal seek that found a row
    bool onSeekedRow_ = false;  // the current row is still the one it found
    EditMode edit_ = EditMode::None;
    qint64 editRowid_ = 0;
    QMap<int, QVariant> buffer_;
    // The rows read by the last positioning query, in direction pageDir_, as
    // selectList_ lays them out. The current row is row pagePos_ (-1: the page
    // holds no current row).
    struct Page {
        CellRows cells;
        int width = 0;
        int rows = 0;
        void clear()
        {
            cells.clear();
            width = rows = 0;
        }
    };
    Page page_;
    Page spare_;
    int pagePos_ = -1;
    int pageDir_ = +1;
    quint64 pageVersion_ = 0;
    int pageNext_ = kAnyLevel; // the deepest level a row after the page can differ at; -1: none
    int pageLimit_ = 0;        // the rows the page's query asked for
    mutable int position_ = -1; // see knownPosition()
    mutable quint64 positionVersion_ = 0;
    mutable qint64 positionRowid_ = 0;
    mutable quint64 positionOrder_ = 0;
    mutable CachedSql rowSql_;
    mutable QString rowSqlList_; // the select list rowSql_ was made for
    mutable CachedSql valuesSql_;
    mutable CachedSql countSql_;
    mutable CachedSql deleteSql_;
    mutable QHash<QByteArray, CachedSql> writeSql_; // by writeSql()'s key; cleared with the catalogue
    mutable QByteArray writeKey_;
    mutable QVariantList cache_;
    mutable qint64 cacheRowid_ = -1;
    mutable quint64 cacheVersion_ = 0;
};

} // namespace

std::unique_ptr<Recordset> makeTableRecordset(std::shared_ptr<Database> db, const QString& table)
{
    return std::make_unique<TableRecordset>(std::move(db), table);
}

} // namespace pel::db
