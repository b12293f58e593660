// A dynaset: the rows of a SELECT, read when it is opened (and on Requery).
// When every column comes from one table, the rows carry their rowids, so
// the dynaset can be updated and its criteria are checked against the table.
#include "database/Engine.h"

#include "base/Error.h"

#include <sqlite3.h>

namespace pel::db {

namespace {

struct DynasetData {
    QStringList names;
    QVector<QVariantList> rows;
    QVector<qint64> rowids;   // updatable only
    QVector<bool> deleted;
    QString table;            // empty when not updatable
    QStringList origins;      // the table column behind each field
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
            data_->rows.append(QVariantList());
            data_->rowids.append(rowid);
            data_->deleted.append(false);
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
        data_->deleted[pos_] = true;
    }

    int RecordCount() const override { return int(data_->deleted.count(false)); }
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
        const int i = fieldIndex(field);
        if (edit_ != Mode::None && buffer_.contains(i))
            return presentAt(i, buffer_.value(i));
        if (edit_ == Mode::Adding)
            return {};
        requireRow();
        return presentAt(i, data_->rows[pos_].value(i));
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
        if (closed_ || !db_->isOpen())
            pel::raise(3420);
        return db_->connection();
    }
    bool empty() const { return RecordCount() == 0; }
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
        for (int i = 0; i < data_->names.size(); ++i)
            if (data_->names[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        pel::raise(3265, field);
    }
    const ColumnDef* column(int i) const
    {
        if (data_->table.isEmpty())
            return nullptr;
        const TableDef* t = conn().table(data_->table);
        const int c = t ? t->columnIndex(data_->origins[i]) : -1;
        return c >= 0 ? &t->columns[c] : nullptr;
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
        QString sql = sql_.trimmed();
        QString updatableSql;
        {
            Stmt s = c.prepare(sql);
            for (int i = 0; i < s.columnCount(); ++i) {
                data->names << s.columnName(i);
                const char* table = sqlite3_column_table_name(s.handle(), i);
                const char* origin = sqlite3_column_origin_name(s.handle(), i);
                const QString t = table ? QString::fromUtf8(table) : QString();
                if (!table || !origin || (i > 0 && t != data->table) || !c.table(t)) {
                    data->table = QStringLiteral("-");
                } else if (i == 0) {
                    data->table = t;
                }
                data->origins << (origin ? QString::fromUtf8(origin) : QString());
            }
        }
        if (data->table == QStringLiteral("-") || data->names.isEmpty())
            data->table.clear();
        // Every column from one table: the same select with the rowid in front.
        static const QRegularExpression selectWord(QStringLiteral("^SELECT\\s+(?!DISTINCT\\b)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = selectWord.match(sql);
        if (!data->table.isEmpty() && m.hasMatch()) {
            updatableSql = QStringLiteral("SELECT rowid AS \"_pel_rowid\", ") + sql.mid(m.capturedLength());
            sqlite3_stmt* probe = nullptr;
            const QByteArray text = updatableSql.toUtf8();
            if (sqlite3_prepare_v2(c.db(), text.constData(), int(text.size()), &probe, nullptr) != SQLITE_OK)
                updatableSql.clear();
            sqlite3_finalize(probe);
        }
        if (updatableSql.isEmpty())
            data->table.clear();
        const int offset = updatableSql.isEmpty() ? 0 : 1;
        Stmt s = c.prepare(updatableSql.isEmpty() ? sql : updatableSql);
        s.bindAll(params_);
        while (s.step()) {
            QVariantList row;
            for (int i = offset; i < s.columnCount(); ++i)
                row << s.column(i);
            data->rows << row;
            data->deleted << false;
            if (offset)
                data->rowids << s.int64(0);
        }
        data_ = data;
        pos_ = data_->rows.isEmpty() ? -1 : 0;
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
            data_->deleted[i] = true;
            return;
        }
        QVariantList row;
        for (int k = 0; k < cols.size(); ++k)
            row << s.column(k);
        data_->rows[i] = row;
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

    // Whether row i satisfies the criterion: against the table for an
    // updatable dynaset, else against the row's own values.
    bool matches(int i, const QString& criterion, const QVariantList& params)
    {
        Connection& c = conn();
        if (!data_->table.isEmpty()) {
            Stmt s = c.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND (%2)").arg(quoteIdent(data_->table), criterion));
            s.bind(1, data_->rowids[i]);
            s.bindAll(params, 2);
            return s.step();
        }
        QStringList cols;
        for (int k = 0; k < data_->names.size(); ++k)
            cols << QStringLiteral("?%1 COLLATE %2 AS %3").arg(k + 1).arg(kTextCollation, quoteIdent(data_->names[k]));
        Stmt s = c.prepare(QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)").arg(cols.join(", "), criterion));
        s.bindAll(data_->rows[i]);
        s.bindAll(params, int(data_->names.size()) + 1);
        return s.step();
    }

    void find(int from, int dir, const QString& criterion, const QVariantList& params)
    {
        conn();
        cancelEdit();
        for (int i = from; i >= 0 && i < data_->rows.size(); i += dir) {
            if (!data_->deleted[i] && matches(i, criterion, params)) {
                pos_ = i;
                noMatch_ = false;
                return;
            }
        }
        noMatch_ = true; // the position stays where it was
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
};

} // namespace

std::unique_ptr<Recordset> makeDynaset(std::shared_ptr<Database> db, const QString& select, const QVariantList& params)
{
    return std::make_unique<Dynaset>(std::move(db), select, params);
}

} // namespace pel::db
