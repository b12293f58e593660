// A table-type recordset. Its position is the key of the current row in the
// current index order (the index columns, then the rowid to order equal
// keys); every move asks the live table for the neighbouring row, so rows
// added, changed or deleted by anyone are seen at the next move.
#include "database/Engine.h"

#include "base/Error.h"

#include <sqlite3.h>

namespace pel::db {

namespace {

QString orderBy(const QStringList& cols, int dir)
{
    QStringList parts;
    for (const QString& c : cols)
        parts << (dir < 0 ? c + QStringLiteral(" DESC") : c);
    return parts.join(QStringLiteral(", "));
}

class TableRecordset final : public Recordset {
public:
    TableRecordset(std::shared_ptr<Database> db, const QString& table) : db_(std::move(db))
    {
        table_ = conn().requireTable(table).name;
        MoveTo(+1, {}, false, true);
    }

    TableRecordset(const TableRecordset& o) = default;

    // ---- index and seek
    void setIndex(const QString& name) override
    {
        const TableDef& t = def();
        QStringList cols;
        QString indexName;
        if (!name.isEmpty()) {
            const IndexInfo* index = t.index(name);
            if (!index)
                pel::raise(3265, name);
            indexName = index->name;
            for (const QString& c : index->columns)
                cols << quoteIdent(c);
        }
        cancelEdit();
        index_ = indexName;
        keyCols_ = cols;
        unique_ = !name.isEmpty() && t.index(name)->unique;
        if (hasRow_ && !deleted_)
            reKey(rowid_);
    }
    QString Index() const override { return index_; }

    void Seek(const QString& comparison, const QVariantList& key) override
    {
        if (index_.isEmpty())
            pel::raise(3019);
        if (key.isEmpty() || key.size() > keyCols_.size())
            pel::raise(5, QStringLiteral("Seek key"));
        const QString op = comparison.trimmed();
        cancelEdit();
        bool found = false;
        if (op == "=") {
            QVariantList params;
            const QStringList conds = eqConditions(int(key.size()), key, &params);
            found = query(+1, conds, params);
        }
        else if (op == ">=")
            found = MoveTo(+1, key, true, false);
        else if (op == ">")
            found = MoveTo(+1, key, false, false);
        else if (op == "<=")
            found = MoveTo(-1, key, true, false);
        else if (op == "<")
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
        const TableDef& t = def();
        if (edit_ == EditMode::None)
            pel::raise(3020);
        QStringList cols;
        QVariantList values;
        for (auto it = buffer_.cbegin(); it != buffer_.cend(); ++it) {
            cols << quoteIdent(t.columns[it.key()].name);
            values << it.value();
        }
        if (edit_ == EditMode::Adding) {
            if (cols.isEmpty()) {
                c.run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table_)));
            } else {
                QStringList marks;
                for (int i = 0; i < cols.size(); ++i)
                    marks << QStringLiteral("?");
                c.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteIdent(table_), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
            }
            // The row that was current before AddNew stays current.
        } else {
            if (!cols.isEmpty()) {
                values << editRowid_;
                c.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                          .arg(quoteIdent(table_), cols.join(QStringLiteral(" = ?, "))),
                      values);
            }
            if (!reKey(editRowid_))
                pel::raise(3167);
        }
        edit_ = EditMode::None;
        buffer_.clear();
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
        if (conn().run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(table_)), {rowid_}) == 0)
            pel::raise(3167);
        deleted_ = true;
    }

    // ---- counts and positions
    int RecordCount() const override
    {
        Stmt s = conn().prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table_)));
        s.step();
        return int(s.int64(0));
    }
    int AbsolutePosition() const override
    {
        if (!hasRow_ || deleted_)
            return -1;
        const QStringList cols = orderCols();
        qint64 before = 0;
        for (int level = 0; level < cols.size(); ++level) {
            if (key_[level].isNull())
                continue; // nothing sorts below Null
            QVariantList params;
            QStringList conds = eqConditions(level, key_, &params);
            conds << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(cols[level]);
            params << key_[level];
            Stmt s = conn().prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdent(table_), conds.join(" AND ")));
            s.bindAll(params);
            s.step();
            before += s.int64(0);
        }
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
        reKey(rowid);
    }

    // ---- fields
    QVariant value(const QString& field) const override
    {
        const TableDef& t = def();
        const int i = t.columnIndex(field);
        if (i < 0)
            pel::raise(3265, field);
        if (edit_ != EditMode::None && buffer_.contains(i))
            return present(t.columns[i], buffer_.value(i));
        if (edit_ == EditMode::Adding)
            return t.columns[i].kind == Kind::Bit ? QVariant(0) : QVariant();
        requireRow();
        return present(t.columns[i], row().value(i));
    }
    void setValue(const QString& field, const QVariant& v) override
    {
        const TableDef& t = def();
        const int i = t.columnIndex(field);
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
        if (closed_ || !db_->isOpen())
            pel::raise(3420);
        return db_->connection();
    }
    const TableDef& def() const { return conn().requireTable(table_); }
    QStringList orderCols() const { return keyCols_ + QStringList{QStringLiteral("rowid")}; }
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
            if (vals[i].isNull()) {
                conds << cols[i] + QStringLiteral(" IS NULL");
            } else {
                conds << cond(cols[i]) + QStringLiteral(" = ?");
                *params << vals[i];
            }
        }
        return conds;
    }

    // Runs one positioning query; on a row, makes it current.
    bool query(int dir, QStringList conds, QVariantList params, const QString& extra = {}, const QVariantList& extraParams = {})
    {
        if (!extra.isEmpty())
            conds.prepend(QLatin1Char('(') + extra + QLatin1Char(')'));
        const QStringList cols = orderCols();
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), quoteIdent(table_));
        if (!conds.isEmpty())
            sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + orderBy(cols, dir) + QStringLiteral(" LIMIT 1");
        Stmt s = conn().prepare(sql);
        s.bindAll(extraParams);
        s.bindAll(params, extraParams.size() + 1);
        return takeRow(s);
    }

    // Makes the row the statement stands on (its ordering columns) current.
    bool takeRow(Stmt& s)
    {
        if (!s.step())
            return false;
        QVariantList key;
        for (int i = 0; i < s.columnCount(); ++i)
            key << s.column(i);
        setRow(key);
        return true;
    }

    // The first row beyond the key prefix in direction dir (inclusive: rows
    // equal on the prefix count), optionally also satisfying a criterion.
    bool MoveTo(int dir, const QVariantList& vals, bool inclusive, bool fromEnd, const QString& extra = {},
                const QVariantList& extraParams = {})
    {
        if (fromEnd || vals.isEmpty()) {
            if (query(dir, {}, {}, extra, extraParams))
                return true;
            if (fromEnd)
                setEmptyOrEnd(dir);
            return false;
        }
        const QStringList cols = orderCols();
        if (inclusive) {
            QVariantList params;
            const QStringList conds = eqConditions(int(vals.size()), vals, &params);
            if (query(dir, conds, params, extra, extraParams))
                return true;
        }
        int deepest = int(vals.size()) - 1;
        // In a unique index a full key without Nulls has no equal neighbour to order by rowid.
        if (deepest == keyCols_.size() && unique_ && !vals.mid(0, deepest).contains(QVariant()))
            --deepest;
        for (int level = deepest; level >= 0; --level) {
            QVariantList params;
            QStringList conds = eqConditions(level, vals, &params);
            if (dir > 0) {
                if (vals[level].isNull()) {
                    conds << cols[level] + QStringLiteral(" IS NOT NULL");
                } else {
                    conds << cond(cols[level]) + QStringLiteral(" > ?");
                    params << vals[level];
                }
            } else {
                if (vals[level].isNull())
                    continue;
                conds << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(cond(cols[level]));
                params << vals[level];
            }
            if (query(dir, conds, params, extra, extraParams))
                return true;
        }
        return false;
    }

    void setRow(const QVariantList& key)
    {
        key_ = key;
        rowid_ = key.last().toLongLong();
        hasRow_ = true;
        deleted_ = false;
        bof_ = eof_ = false;
    }
    void setEnd(bool atStart)
    {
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
        const QStringList cols = orderCols();
        Stmt s = conn().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QStringLiteral(", ")), quoteIdent(table_)));
        s.bind(1, rowid);
        return takeRow(s);
    }

    void moveEnd(int dir)
    {
        conn();
        cancelEdit();
        if (!query(dir, {}, {})) {
            bof_ = eof_ = true;
            hasRow_ = false;
            pel::raise(3021);
        }
    }

    void step(int dir)
    {
        conn();
        cancelEdit();
        if (dir > 0 ? eof_ : bof_)
            pel::raise(3021);
        const bool found = hasRow_ ? MoveTo(dir, key_, false, false) : MoveTo(dir, {}, false, true);
        if (!found)
            setEnd(dir < 0);
    }

    void find(int dir, const QString& criterion, const QVariantList& params, bool fromEnd)
    {
        conn();
        cancelEdit();
        const bool hadRow = hasRow_;
        const auto saved = std::tuple(key_, rowid_, hasRow_, deleted_, bof_, eof_);
        bool found;
        if (fromEnd || !hasRow_)
            found = query(dir, {}, {}, criterion, params);
        else
            found = MoveTo(dir, key_, false, false, criterion, params);
        noMatch_ = !found;
        if (!found) // the position stays where it was
            std::tie(key_, rowid_, hasRow_, deleted_, bof_, eof_) = saved;
        Q_UNUSED(hadRow);
    }

    // The current row's stored values, cached while nothing changed.
    const QVariantList& row() const
    {
        Connection& c = conn();
        const quint64 version = c.version();
        if (cacheRowid_ != rowid_ || cacheVersion_ != version || cache_.isEmpty()) {
            Stmt s = c.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdent(table_)));
            s.bind(1, rowid_);
            if (!s.step())
                pel::raise(3167);
            cache_.clear();
            for (int i = 0; i < s.columnCount(); ++i)
                cache_ << s.column(i);
            cacheRowid_ = rowid_;
            cacheVersion_ = version;
        }
        return cache_;
    }

    std::shared_ptr<Database> db_;
    QString table_;
    QString index_;
    QStringList keyCols_;
    bool unique_ = false;
    QVariantList key_;
    qint64 rowid_ = 0;
    bool hasRow_ = false;
    bool deleted_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool noMatch_ = false;
    bool closed_ = false;
    EditMode edit_ = EditMode::None;
    qint64 editRowid_ = 0;
    QMap<int, QVariant> buffer_;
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
