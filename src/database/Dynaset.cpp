// A dynaset: the rows of a SELECT, read when it is opened (and on Requery).
// When every column comes from one table, the rows carry their rowids, so
// the dynaset can be updated and its criteria are checked against the table.
#include "database/Engine.h"

#include "base/Error.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

#include <sqlite3.h>

namespace pel::db {

namespace {

struct DynasetData {
    QStringList names;
    QVector<int> rows;        // each row's first cell (-1: none read)
    CellRows cells;
    QVector<qint64> rowids;   // updatable only
    QVector<bool> deleted;
    int live = 0;             // rows not deleted
    QString table;            // empty when not updatable
    QStringList origins;      // the table column behind each field
    // The fields' positions by the names asked for, shared by every opening of the same select:
    // the program opens the same texts again and again and reads the same fields of each.
    std::shared_ptr<FieldNames> fields = std::make_shared<FieldNames>();
    // The row of each rowid (updatable only), made when a find first needs it and again once rows
    // were added; empty when a rowid stands in more than one row.
    mutable QHash<qint64, int> rowOfRowid;
    mutable qsizetype rowsIndexed = -1;
    const QHash<qint64, int>& rowsByRowid() const
    {
        if (rowsIndexed != rowids.size()) {
            rowOfRowid.clear();
            rowOfRowid.reserve(rowids.size());
            for (int i = 0; i < rowids.size(); ++i)
                if (rowOfRowid.contains(rowids[i])) {
                    rowOfRowid.clear();
                    break;
                } else {
                    rowOfRowid.insert(rowids[i], i);
                }
            rowsIndexed = rowids.size();
        }
        return rowOfRowid;
    }
    QVariant value(int row, int field) const { return rows[row] < 0 ? QVariant() : cells.value(rows[row] + field); }
    QVariantList rowValues(int row) const
    {
        QVariantList values;
        for (int i = 0; i < names.size(); ++i)
            values << value(row, i);
        return values;
    }
};

class Dynaset final : public Recordset {
public:
    Dynaset(std::shared_ptr<Database> db, const QString& select, const QVariantList& params)
        : db_(std::move(db)), sql_(select), params_(params)
    {
        load();
    }

    void setIndex(const QString&) override { pel::raise(3251); }
    QString Index() const override { return {}; }
    void Seek(const QString&, const QVariantList&) override { pel::raise(3251); }
    bool NoMatch() const override { return noMatch_; }

    void MoveFirst() override { moveEnd(+1); }
    void MoveLast() override { moveEnd(-1); }
    void MoveNext() override { step(+1); }
    void MovePrevious() override { step(-1); }
    bool Eof() const override { return pos_ >= data_->rows.size() || empty(); }
    bool Bof() const override { return pos_ < 0 || empty(); }

    QByteArray Bookmark() const override
    {
        requireRow();
        QByteArray mark(1, 'D');
        const qint32 p = pos_;
        mark.append(reinterpret_cast<const char*>(&p), sizeof p);
        return mark;
    }
    void setBookmark(const QByteArray& mark) override
    {
        qint32 p = -1;
        if (mark.size() == 1 + int(sizeof p) && mark[0] == 'D')
            memcpy(&p, mark.constData() + 1, sizeof p);
        if (p < 0 || p >= data_->rows.size())
            pel::raise(3159);
        if (data_->deleted[p])
            pel::raise(3167);
        cancelEdit();
        pos_ = p;
    }
    std::unique_ptr<Recordset> Clone() const override
    {
        auto copy = std::make_unique<Dynaset>(*this);
        copy->cancelEdit();
        return copy;
    }

    void AddNew() override
    {
        requireUpdatable();
        cancelEdit();
        edit_ = Mode::Adding;
    }
    void Edit() override
    {
        requireUpdatable();
        requireRow();
        cancelEdit();
        edit_ = Mode::Editing;
    }
    void Update() override
    {
        if (edit_ == Mode::None)
            pel::raise(3020);
        Connection& c = conn();
        QStringList cols;
        QVariantList values;
        for (auto it = buffer_.cbegin(); it != buffer_.cend(); ++it) {
            cols << quoteIdent(data_->origins[it.key()]);
            values << it.value();
        }
        const QString table = quoteIdent(data_->table);
        qint64 rowid;
        if (edit_ == Mode::Adding) {
            if (cols.isEmpty()) {
                c.run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
            } else {
                QStringList marks(cols.size(), QStringLiteral("?"));
                c.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), values);
            }
            rowid = sqlite3_last_insert_rowid(c.db());
            data_->rows.append(-1);
            data_->rowids.append(rowid);
            data_->deleted.append(false);
            ++data_->live;
            reread(int(data_->rows.size()) - 1);
        } else {
            rowid = data_->rowids[pos_];
            if (!cols.isEmpty()) {
                values << rowid;
                c.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, cols.join(" = ?, ")), values);
            }
            reread(pos_);
        }
        cancelEdit();
    }
    void UpdateAndStay() override
    {
        const bool adding = edit_ == Mode::Adding;
        Update();
        if (adding)
            pos_ = int(data_->rows.size()) - 1;
    }
    void CancelUpdate() override
    {
        if (edit_ == Mode::None)
            pel::raise(3020);
        cancelEdit();
    }
    void Delete() override
    {
        requireUpdatable();
        requireRow();
        cancelEdit();
        conn().run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(data_->table)), {data_->rowids[pos_]});
        markDeleted(pos_);
    }

    int RecordCount() const override { return data_->live; }
    bool onRow() const override { return pos_ >= 0 && pos_ < data_->rows.size() && !data_->deleted[pos_]; }
    int AbsolutePosition() const override
    {
        if (pos_ < 0 || pos_ >= data_->rows.size() || data_->deleted[pos_])
            return -1;
        return int(std::count(data_->deleted.cbegin(), data_->deleted.cbegin() + pos_, false));
    }
    void setAbsolutePosition(int position) override
    {
        cancelEdit();
        int seen = 0;
        for (int i = 0; i < data_->rows.size(); ++i) {
            if (data_->deleted[i])
                continue;
            if (seen++ == position) {
                pos_ = i;
                return;
            }
        }
        pel::raise(3001);
    }

    QVariant value(const QString& field) const override
    {
        Connection& c = conn();
        const int i = fieldIndexOf(field);
        if (edit_ != Mode::None) [[unlikely]] {
            if (buffer_.contains(i))
                return presentAt(i, buffer_.value(i));
            if (edit_ == Mode::Adding)
                return {};
        }
        if (!onRow()) [[unlikely]]
            requireRow();
        const int first = data_->rows[pos_];
        if (first < 0)
            return {};
        // Straight from the row's cell, as presentAt() of the stored value would give it.
        const ColumnDef* column = columnOf(c, i);
        return column ? data_->cells.present(*column, first + i) : data_->cells.value(first + i);
    }
    void setValue(const QString& field, const QVariant& v) override
    {
        const int i = fieldIndex(field);
        if (edit_ == Mode::None)
            pel::raise(3020);
        const ColumnDef* c = column(i);
        buffer_.insert(i, c ? coerce(*c, v) : v);
    }

    void FindFirst(const QString& c, const QVariantList& p) override { find(0, +1, c, p); }
    void FindLast(const QString& c, const QVariantList& p) override { find(int(data_->rows.size()) - 1, -1, c, p); }
    void FindNext(const QString& c, const QVariantList& p) override { find(pos_ + 1, +1, c, p); }
    void FindPrevious(const QString& c, const QVariantList& p) override { find(pos_ - 1, -1, c, p); }

    void Requery() override
    {
        cancelEdit();
        load();
    }
    void Close() override { closed_ = true; }
    QStringList fieldNames() const override { return data_->names; }

private:
    enum class Mode { None, Editing, Adding };

    Connection& conn() const
    {
        Connection* c = db_->openConnection();
        if (closed_ || !c)
            pel::raise(3420);
        return *c;
    }
    bool empty() const { return data_->live == 0; }
    void markDeleted(int i)
    {
        if (!data_->deleted[i]) {
            data_->deleted[i] = true;
            --data_->live;
        }
    }
    void cancelEdit()
    {
        edit_ = Mode::None;
        buffer_.clear();
    }
    void requireRow() const
    {
        conn();
        if (pos_ < 0 || pos_ >= data_->rows.size())
            pel::raise(3021);
        if (data_->deleted[pos_])
            pel::raise(3167);
    }
    void requireUpdatable() const
    {
        conn();
        if (data_->table.isEmpty() || db_->isReadOnly())
            pel::raise(3027);
    }
    int fieldIndex(const QString& field) const
    {
        conn();
        return fieldIndexOf(field);
    }
    int fieldIndexOf(const QString& field) const // the connection checked
    {
        const int i = data_->fields->find(field, [&] {
            for (int k = 0; k < data_->names.size(); ++k)
                if (data_->names[k].compare(field, Qt::CaseInsensitive) == 0)
                    return k;
            return -1;
        });
        if (i < 0)
            pel::raise(3265, field);
        return i;
    }
    // The table column behind field i, looked up again only when the catalogue changes.
    const ColumnDef* column(int i) const { return columnOf(conn(), i); }
    const ColumnDef* columnOf(Connection& c, int i) const
    {
        if (data_->table.isEmpty())
            return nullptr;
        if (columnsGeneration_ != c.catalogueGeneration() || columnsData_ != data_.get()) [[unlikely]] {
            columns_ = columnsOf(c.table(data_->table), data_->origins);
            columnsGeneration_ = c.catalogueGeneration();
            columnsData_ = data_.get();
        }
        return columns_[i];
    }
    static QVector<const ColumnDef*> columnsOf(const TableDef* t, const QStringList& origins)
    {
        QVector<const ColumnDef*> columns;
        for (const QString& origin : origins) {
            const int k = t ? t->columnIndex(origin) : -1;
            columns << (k >= 0 ? &t->columns[k] : nullptr);
        }
        return columns;
    }
    QVariant presentAt(int i, const QVariant& v) const
    {
        const ColumnDef* c = column(i);
        return c ? present(*c, v) : v;
    }

    void load()
    {
        Connection& c = conn();
        auto data = std::make_shared<DynasetData>();
        // The shape of a text opened before is known while the catalogue stands.
        const SelectShape* shape = c.shape(sql_);
        if (!shape)
            shape = &c.keepShape(sql_, shapeOf(c, sql_.trimmed()));
        std::optional<Stmt> s;
        for (bool again = false;; again = true) {
            s.emplace(c.prepare(shape->table.isEmpty() ? sql_.trimmed() : shape->rowidSql));
            if (again || s->columnCount() - (shape->table.isEmpty() ? 0 : 1) == shape->names.size())
                break;
            // The table's columns changed behind the catalogue's back: the shape is learnt again.
            s.reset();
            shape = &c.keepShape(sql_, shapeOf(c, sql_.trimmed()));
        }
        data->names = shape->names;
        data->origins = shape->origins;
        data->fields = shape->fields;
        data->table = shape->table;
        const int offset = data->table.isEmpty() ? 0 : 1;
        const int count = int(data->names.size());
        s->bindAll(params_);
        while (s->step()) {
            data->rows << data->cells.append(s->handle(), offset, count);
            data->deleted << false;
            if (offset)
                data->rowids << s->int64(0);
        }
        data->live = int(data->rows.size());
        data_ = data;
        // The shape found the columns under the catalogue that stands now.
        columns_ = shape->columns;
        columnsGeneration_ = c.catalogueGeneration();
        columnsData_ = data_.get();
        pos_ = data_->rows.isEmpty() ? -1 : 0;
    }

    // The fields of the select and, when every one is a plain column of one table, the same
    // select with the rowid in front.
    static SelectShape shapeOf(Connection& c, const QString& sql)
    {
        SelectShape shape;
        {
            Stmt s = c.prepare(sql);
            for (int i = 0; i < s.columnCount(); ++i) {
                shape.names << s.columnName(i);
                const char* table = sqlite3_column_table_name(s.handle(), i);
                const char* origin = sqlite3_column_origin_name(s.handle(), i);
                const QString t = table ? QString::fromUtf8(table) : QString();
                if (!table || !origin || (i > 0 && t != shape.table) || !c.table(t)) {
                    shape.table = QStringLiteral("-");
                } else if (i == 0) {
                    shape.table = t;
                }
                shape.origins << (origin ? QString::fromUtf8(origin) : QString());
            }
        }
        if (shape.table == QStringLiteral("-") || shape.names.isEmpty())
            shape.table.clear();
        static const QRegularExpression selectWord(QStringLiteral("^SELECT\\s+(?!DISTINCT\\b)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = selectWord.match(sql);
        if (!shape.table.isEmpty() && m.hasMatch()) {
            shape.rowidSql = QStringLiteral("SELECT rowid AS \"_pel_rowid\", ") + sql.mid(m.capturedLength());
            sqlite3_stmt* probe = nullptr;
            const QByteArray text = shape.rowidSql.toUtf8();
            if (sqlite3_prepare_v2(c.db(), text.constData(), int(text.size()), &probe, nullptr) != SQLITE_OK)
                shape.rowidSql.clear();
            sqlite3_finalize(probe);
        }
        if (shape.rowidSql.isEmpty())
            shape.table.clear();
        if (!shape.table.isEmpty())
            shape.columns = columnsOf(c.table(shape.table), shape.origins);
        return shape;
    }

    // Reads one row of an updatable dynaset again from its table.
    void reread(int i)
    {
        QStringList cols;
        for (const QString& o : data_->origins)
            cols << quoteIdent(o);
        Stmt s = conn().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(", "), quoteIdent(data_->table)));
        s.bind(1, data_->rowids[i]);
        if (!s.step()) {
            markDeleted(i);
            return;
        }
        data_->rows[i] = data_->cells.append(s.handle(), 0, int(cols.size()));
    }

    void moveEnd(int dir)
    {
        conn();
        cancelEdit();
        const int n = int(data_->rows.size());
        for (int i = dir > 0 ? 0 : n - 1; i >= 0 && i < n; i += dir) {
            if (!data_->deleted[i]) {
                pos_ = i;
                return;
            }
        }
        pel::raise(3021);
    }
    void step(int dir)
    {
        conn();
        cancelEdit();
        if (dir > 0 ? Eof() : Bof())
            pel::raise(3021);
        int i = pos_ + dir;
        while (i >= 0 && i < data_->rows.size() && data_->deleted[i])
            i += dir;
        pos_ = std::clamp(i, -1, int(data_->rows.size()));
    }

    // The first row from `from` on in direction dir that satisfies the criterion, or -1:
    // against the table for an updatable dynaset, else against the row's own values.
    int firstMatch(int from, int dir, const QString& criterion, const QVariantList& params)
    {
        Connection& c = conn();
        const int n = int(data_->rows.size());
        if (!data_->table.isEmpty()) {
            if (const std::optional<int> k = matchAmongFew(c, from, dir, criterion, params))
                return *k;
            // The candidates' rowids go to one query in growing chunks, so that a match near
            // `from` reads little and a search of the whole dynaset only a few queries.
            std::optional<Stmt> s;
            int i = from;
            for (int chunk = 64; i >= 0 && i < n; chunk *= 16) {
                QList<int> candidates;
                QByteArray list("[");
                for (; i >= 0 && i < n && candidates.size() < chunk; i += dir) {
                    if (data_->deleted[i])
                        continue;
                    if (!candidates.isEmpty())
                        list += ',';
                    list += QByteArray::number(data_->rowids[i]);
                    candidates << i;
                }
                list += ']';
                if (candidates.isEmpty())
                    break;
                if (!s)
                    s.emplace(c.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (SELECT value FROM json_each(?)) AND (%2)")
                                            .arg(quoteIdent(data_->table), criterion)));
                s->bind(1, QString::fromLatin1(list));
                s->bindAll(params, 2);
                QSet<qint64> hits;
                while (s->step())
                    hits.insert(s->int64(0));
                sqlite3_reset(s->handle());
                for (const int k : std::as_const(candidates))
                    if (hits.contains(data_->rowids[k]))
                        return k;
            }
            return -1;
        }
        QStringList cols;
        for (int k = 0; k < data_->names.size(); ++k)
            cols << QStringLiteral("?%1 COLLATE %2 AS %3").arg(k + 1).arg(kTextCollation, quoteIdent(data_->names[k]));
        std::optional<Stmt> s;
        for (int i = from; i >= 0 && i < n; i += dir) {
            if (data_->deleted[i])
                continue;
            if (!s)
                s.emplace(c.prepare(QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)").arg(cols.join(", "), criterion)));
            s->bindAll(data_->rowValues(i));
            s->bindAll(params, int(data_->names.size()) + 1);
            const bool hit = s->step();
            sqlite3_reset(s->handle());
            if (hit)
                return i;
        }
        return -1;
    }

    // A criterion the table's indexes narrow down to a few rows: those rows of the whole table
    // are read in one query, and the first candidate among them in direction dir is the match.
    // Nothing when the criterion matches many rows or makes the table be scanned.
    std::optional<int> matchAmongFew(Connection& c, int from, int dir, const QString& criterion,
                                     const QVariantList& params)
    {
        constexpr int kFew = 32;
        // A scan of a small table costs no more than the candidates' query.
        constexpr int kScannedRows = 64;
        if (criterion != findCriterion_ || findTable_ != data_->table) {
            // One pass of arg(), so that a "%" in the criterion stays as it is.
            findSql_ = QStringLiteral("SELECT rowid FROM %1 WHERE (%2) LIMIT %3")
                           .arg(quoteIdent(data_->table), criterion, QString::number(kFew + 1));
            findCriterion_ = criterion;
            findTable_ = data_->table;
            findHint_ = {};
        }
        if (c.wideCriterion(findSql_))
            return std::nullopt;
        QVarLengthArray<qint64, kFew + 1> hits;
        {
            Stmt s = c.prepare(findSql_, &findHint_);
            s.bindAll(params);
            sqlite3_stmt_status(s.handle(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
            while (s.step())
                hits.append(s.int64(0));
            if (hits.size() > kFew || sqlite3_stmt_status(s.handle(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > kScannedRows) {
                c.noteWideCriterion(findSql_);
                return std::nullopt;
            }
        }
        if (hits.isEmpty())
            return -1;
        const int n = int(data_->rows.size());
        if (from < 0 || from >= n)
            return -1;
        // The hits' own rows, not a walk of the dynaset from `from` (a catalogue of messages is
        // searched one message at a time).
        if (const QHash<qint64, int>& rows = data_->rowsByRowid(); !rows.isEmpty()) {
            int best = -1;
            for (const qint64 rowid : hits) {
                const int i = rows.value(rowid, -1);
                if (i < 0 || data_->deleted[i] || (dir > 0 ? i < from : i > from))
                    continue;
                if (best < 0 || (dir > 0 ? i < best : i > best))
                    best = i;
            }
            return best;
        }
        std::sort(hits.begin(), hits.end());
        for (int i = from; i >= 0 && i < n; i += dir)
            if (!data_->deleted[i] && std::binary_search(hits.cbegin(), hits.cend(), data_->rowids[i]))
                return i;
        return -1;
    }

    void find(int from, int dir, const QString& criterion, const QVariantList& params)
    {
        conn();
        cancelEdit();
        const int i = firstMatch(from, dir, criterion, params);
        noMatch_ = i < 0;
        if (i >= 0) // else the position stays where it was
            pos_ = i;
    }

    std::shared_ptr<Database> db_;
    QString sql_;
    QVariantList params_;
    std::shared_ptr<DynasetData> data_;
    int pos_ = -1;
    bool noMatch_ = false;
    bool closed_ = false;
    Mode edit_ = Mode::None;
    QMap<int, QVariant> buffer_;
    mutable QVector<const ColumnDef*> columns_;
    mutable quint64 columnsGeneration_ = ~quint64(0);
    mutable const DynasetData* columnsData_ = nullptr;
    // The statement of the last criterion found among few rows.
    QString findCriterion_;
    QString findTable_;
    QString findSql_;
    StmtHint findHint_;
};

} // namespace

std::unique_ptr<Recordset> makeDynaset(std::shared_ptr<Database> db, const QString& select, const QVariantList& params)
{
    return std::make_unique<Dynaset>(std::move(db), select, params);
}

} // namespace pel::db
