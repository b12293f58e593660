#pragma once
// Engine internals shared by the database, the recordsets and the import:
// one SQLite connection with its statement cache, the old-type catalogue of
// columns and the per-table index catalogue.
#include "database/Database.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>


namespace pel::db {

// The collation declared on every text column: no case, trailing blanks ignored.
inline constexpr const char* kTextCollation = "LEGACYTEXT";

enum class Kind { Text, Memo, Byte, Short, Long, Counter, Single, Double, Currency, DateTime, Bit, Binary, Other };

struct ColumnDef {
    QString name;
    QString oldType; // as fields() reports it
    int size = 0;
    Kind kind = Kind::Other;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QList<IndexInfo> indexes;
    int columnIndex(const QString& name) const; // -1 when unknown; no case
    const IndexInfo* index(const QString& name) const;
};

// A statement of the connection's cache.
struct CachedStmt {
    sqlite3_stmt* stmt;
    quint64 used; // when it was last handed out
    bool busy = false;
};

// Where a caller found its statement last time, so that it need not look the text up again: valid
// while no statement has left the cache since.
struct StmtHint {
    const Connection* conn = nullptr;
    CachedStmt* entry = nullptr;
    quint64 evictions = 0;
};

// A cached prepared statement, reset and unbound when the handle goes.
class Stmt {
public:
    Stmt(Connection& conn, sqlite3_stmt* stmt, CachedStmt* cached);
    Stmt(Stmt&& other) noexcept;
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bind(int position, const QVariant& value); // 1-based
    void bindAll(const QVariantList& values, int first = 1);
    bool step(); // true while a row is there; raises on failure
    QVariant column(int i) const;
    qint64 int64(int i) const;
    int columnCount() const;
    QString columnName(int i) const;
    sqlite3_stmt* handle() const { return stmt_; }
    // The statement changes rows of the table whose writes the counter counts, and nothing else
    // (see Connection::tableWrites).
    void changesOnly(quint64* tableWrites) { table_ = tableWrites; }

private:
    void bindOther(int position, const QVariant& value);
    [[noreturn]] void bindFailed(int rc);
    Connection* conn_;
    sqlite3_stmt* stmt_;
    CachedStmt* cached_; // nullptr: not in the cache, finalized when the handle goes
    signed char writes_ = -1; // whether the statement may change data (-1: not yet asked)
    quint64* table_ = nullptr;
};

// Rows of values as SQLite gave them, kept in one buffer; a value becomes a QVariant only when
// someone asks for it.
class CellRows {
public:
    struct Cell {
        union {
            qint64 i = 0;
            double d;
        };
        int type = 0; // SQLITE_INTEGER ... SQLITE_NULL
        int offset = 0; // text and blobs: their bytes in bytes_
        int size = 0;
    };
    // Appends columns first .. first + count - 1 of the statement's current row; returns the
    // index of the first cell appended.
    int append(sqlite3_stmt* stmt, int first, int count);
    const Cell& cell(int i) const { return cells_[i]; }
    const char* bytes(const Cell& c) const { return bytes_.data() + c.offset; } // a text's or blob's
    QVariant value(int i) const // as Stmt::column would give it
    {
        const Cell& c = cells_[i];
        switch (c.type) {
        case SQLITE_INTEGER: return c.i >= INT_MIN && c.i <= INT_MAX ? QVariant(int(c.i)) : QVariant(c.i);
        case SQLITE_FLOAT: return c.d;
        case SQLITE_TEXT: return QString::fromUtf8(bytes_.data() + c.offset, c.size);
        case SQLITE_BLOB: return c.size == 0 ? QByteArray() : QByteArray(bytes_.data() + c.offset, c.size);
        default: return {};
        }
    }
    // The value as the program reads it from a column (present() of value(i)), made from the cell.
    QVariant present(const ColumnDef& column, int i) const
    {
        switch (column.kind) {
        case Kind::Single:
        case Kind::Double:
        case Kind::Currency:
        case Kind::DateTime: return presentOther(column, i);
        default: return value(i);
        }
    }
    int size() const { return int(cells_.size()); }
    void reserve(int cells) { cells_.reserve(cells); }
    void clear() // keeps the buffers for the next rows
    {
        cells_.clear();
        bytes_.clear();
    }

private:
    QVariant presentOther(const ColumnDef& column, int i) const;
    std::vector<Cell> cells_;
    std::vector<char> bytes_;
};

// Field positions by the names callers use, without case. The program names fields by literals:
// a name read lately is found by its text (its address first: the copies kept hold their texts,
// so an address cannot stand for another text meanwhile), others through a table of the names
// seen.
class FieldNames {
public:
    // resolve() gives the position the first time a spelling is seen (-1 unknown, not remembered).
    template <class Resolve>
    int find(const QString& field, Resolve resolve) const
    {
        // Callers read fields in the same order row after row: the field after the last one found
        // is tried first, then the others.
        const auto& [name, position] = recent_[hint_];
        if (sameName(field, name)) [[likely]] {
            hint_ = (hint_ + 1) % unsigned(recent_.size());
            return position;
        }
        return findAgain(field, resolve);
    }
    template <class Resolve>
    int findAgain(const QString& field, Resolve resolve) const
    {
        const unsigned n = unsigned(recent_.size());
        for (unsigned i = 0; i < n; ++i) {
            const auto& [name, position] = recent_[i];
            if (sameName(field, name)) {
                hint_ = (i + 1) % n;
                return position;
            }
        }
        auto it = positions_.constFind(field);
        if (it == positions_.constEnd()) {
            const int position = resolve();
            if (position < 0)
                return position;
            it = positions_.insert(field, position);
        }
        hint_ = (next_ + 1) % n;
        recent_[next_++ % n] = {field, *it};
        return *it;
    }
    void clear()
    {
        positions_.clear();
        recent_ = {};
    }

private:
    // The same spelling as a name read lately: the same text, or the same letters in another copy
    // (a name made from a literal at every call), which compare faster than they hash.
    static bool sameName(const QString& field, const QString& name)
    {
        return field.size() == name.size() && !name.isNull()
            && (field.constData() == name.constData()
                || std::memcmp(field.constData(), name.constData(), size_t(field.size()) * sizeof(QChar)) == 0);
    }

    mutable QHash<QString, int> positions_;
    mutable std::array<std::pair<QString, int>, 8> recent_{};
    mutable unsigned next_ = 0;
    mutable unsigned hint_ = 0;
};

// What a dynaset's SELECT reads: its fields, the table column behind each, and, when every
// field comes from one table, that table and the same select with the rowid in front.
struct SelectShape {
    QStringList names;
    QStringList origins;
    QString table;     // empty when not updatable
    QString rowidSql;  // updatable only
    // Updatable only: the table's column behind each field (nullptr: none), valid as long as the
    // shape, which the connection forgets when its catalogue changes.
    QVector<const ColumnDef*> columns;
    // The fields' positions by the names asked for (see DynasetData).
    std::shared_ptr<FieldNames> fields = std::make_shared<FieldNames>();
};

class Connection {
public:
    // catalogue: read the catalogue now (a connection that only copies the file goes without).
    Connection(const QString& hostPath, const QString& filePath, const OpenOptions& options, bool create,
               bool catalogue = true);
    ~Connection();

    sqlite3* db() const { return db_; }
    const QString& hostPath() const { return hostPath_; }
    const QString& filePath() const { return filePath_; }
    bool readOnly() const { return readOnly_; }
    bool exclusive() const { return exclusive_; }

    // A statement from the cache (or a fresh one when that one is in use). A caller that runs the
    // same text again keeps a hint of its own for it.
    Stmt prepare(const QString& sql, StmtHint* hint = nullptr);
    // Runs a statement to its end; returns the rows changed.
    int run(const QString& sql, const QVariantList& params = {});
    [[noreturn]] void fail(int rc, const QString& context = {}) const;

    // Changes through this connection or any other of this process: a cache is
    // valid while this holds. A commit by another program shows once this
    // connection next reads the file (nobody else can write a file held exclusively).
    quint64 version() const
    {
        // Each part only grows, so the sum changes whenever any of them does. Every statement
        // of this connection runs through Stmt::step, which counts those that may write. No other
        // connection can write a file held exclusively, nor one read while nothing writes it.
        // Every connection of this process counts its writes on a shared file where all the
        // others see them; a commit by another program shows once this connection next reads
        // the file, the only time SQLite's data version of it can change, so that version is
        // asked for again only after a statement ran.
        if (heldLock_)
            return writes_;
        if (dataVersionStale_)
            readDataVersion();
        return (quint64(dataVersion_) << 40) + fileWrites_->load(std::memory_order_relaxed) + writes_;
    }
    // version() as of now: a shared file is read first, so that a commit by another program
    // since this connection last read it shows.
    quint64 currentVersion();
    // Called before a statement that may change data (or ends a transaction) runs; table: the
    // counter of the one table it changes (nullptr: any).
    void noteWrite(quint64* table = nullptr);
    // The writes of one table counted apart, for a cursor on that table alone: on a file held
    // exclusively, its rows change only by a statement of this connection, and one that changes
    // that table's rows alone needs no other table's cursors to read again. The counter lives
    // as long as the connection.
    quint64* tableWrites(const QString& table);
    // Changes whenever the table's rows may have changed (version() on a shared file).
    quint64 tableVersion(const quint64* table) const
    {
        // Both parts only grow; a file with triggers counts every write as one of any table.
        return heldLock_ ? otherWrites_ + *table : version();
    }
    // A shared file is read in one transaction per turn of the main thread's event loop, so that
    // each statement does not take and drop the file's lock and check its journal again. The
    // transaction ends when the loop is next about to wait for events (a yield that only lets
    // pending events through keeps it), and before any statement of this process that may change
    // the file runs (other programs can write between turns).
    void beforeRead()
    {
        if (!heldLock_ && depth_ == 0 && !(readTurn_ && !sqlite3_get_autocommit(db_)))
            openReadTurn();
    }
    void beforeWrite()
    {
        if (!heldLock_)
            endReadTurns(fileWrites_.get());
    }
    // Ends the read transactions of the main thread's connections to the file whose writes the
    // counter counts (nullptr: to any file).
    static void endReadTurns(const std::atomic<quint64>* file = nullptr);
    // Called whenever SQLite may have read the file (a statement prepared or stepped).
    void noteRead() { dataVersionStale_ = true; }
    // Changes whenever the catalogue is reloaded, so TableDef pointers can be kept until then.
    quint64 catalogueGeneration() const { return catalogueGeneration_; }

    // A select's shape worked out before, while the catalogue it was worked out from stands
    // (nullptr: not known).
    const SelectShape* shape(const QString& select) const;
    const SelectShape& keepShape(const QString& select, SelectShape shape);
    // Find criteria on a table that its indexes do not narrow down: their matches are not
    // looked for in the whole table again while the catalogue stands.
    bool wideCriterion(const QString& findSql) const;
    void noteWideCriterion(const QString& findSql);

    // Catalogue.
    const TableDef* table(const QString& name) const; // nullptr when unknown
    const TableDef& requireTable(const QString& name, int error = 3078) const;
    QStringList tableNames() const;
    void reloadCatalogue();
    void reloadTable(const QString& name); // after a change of its structure (gone: dropped)

    // Statement translation from the old DDL dialect; false when not DDL.
    bool executeDdl(const QString& sql, int* changes);

    // Password: a salted hash kept in the engine's own table.
    void setPassword(const QString& password);
    bool checkPassword(const QString& password) const;

    // Nestable transactions as savepoints.
    void begin();
    void commit();
    void rollback(bool reload = true); // reload: read the catalogue again if structure changed
    // Called after a statement changed the structure of the file.
    void noteDdl()
    {
        if (depth_ > 0)
            ddlInTransaction_ = true;
    }
    int depth() const { return depth_; }

    void release(sqlite3_stmt* stmt, CachedStmt* cached);

private:
    void runKeepingRows(const QString& sql);
    void ensureCatalogueTables();
    // Each returns the name of the table it changed.
    QString createTable(const QString& sql);
    QString alterTable(const QString& sql);
    QString createIndex(const QString& sql);
    std::pair<QString, IndexInfo> parseCreateIndex(const QString& sql) const; // the table and the index
    QString dropIndex(const QString& sql);
    QString dropTable(const QString& sql);
    void loadTable(const QString& name);
    void storeIndex(const QString& table, const IndexInfo& index);

    QString hostPath_;
    QString filePath_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool exclusive_ = false;
    // SQLite's lock kept between statements: a file held alone, or one nothing writes meanwhile.
    bool heldLock_ = false;
    bool locked_ = false;
    int depth_ = 0;
    bool hasCatalogue_ = false;
    bool ddlInTransaction_ = false; // the open transaction changed the structure
    quint64 writes_ = 0;
    quint64 otherWrites_ = 0; // writes not counted for one table
    quint64 noTable_ = 0;     // the statements that change no row count here
    bool hasTriggers_ = false; // a write may change other tables than its own
    std::unordered_map<QString, std::unique_ptr<quint64>> tableWrites_; // by folded name
    void openReadTurn();
    void endReadTurn();
    bool readTurn_ = false; // this connection's read transaction of the turn is open
    sqlite3_stmt* beginRead_ = nullptr;
    sqlite3_stmt* endRead_ = nullptr;
    StmtHint dataVersionHint_;
    void readDataVersion() const;
    mutable unsigned int dataVersion_ = 0;
    mutable bool dataVersionStale_ = true;
    // The writes of every connection of this process to the file (this one's own until it is locked).
    std::shared_ptr<std::atomic<quint64>> fileWrites_ = std::make_shared<std::atomic<quint64>>(0);
    quint64 catalogueGeneration_ = 0;
    static constexpr int kCachedStatements = 200;
    void evictStatement();
    void dropIdleStatements();
    std::unordered_map<QString, std::unique_ptr<CachedStmt>> cache_;
    quint64 uses_ = 0;
    quint64 evictions_ = 0;
    QMap<QString, TableDef> tables_; // keyed by folded name
    // Learnt from the catalogue of generation learntGeneration_.
    void forgetLearnt() const;
    mutable quint64 learntGeneration_ = 0;
    mutable QHash<QString, SelectShape> shapes_;
    mutable QSet<QString> wideCriteria_;
};

QString quoteIdent(const QString& name);
// A column of an old type name ("TEXT", "SHORT", "YESNO", ...), or of a declared SQLite type ("TEXT(50)").
ColumnDef makeColumn(const QString& name, const QString& typeName, int size, bool oldDialect);
ColumnDef columnFromDeclared(const QString& name, const QString& declared);
// The value as the column stores it (range checks raise 3349).
QVariant coerce(const ColumnDef& column, const QVariant& value);
// The value of a column as the program reads it (SINGLE as float, DATETIME as QDateTime).
QVariant present(const ColumnDef& column, const QVariant& stored);
QString foldName(const QString& name);

std::unique_ptr<Recordset> makeTableRecordset(std::shared_ptr<Database> db, const QString& table);
std::unique_ptr<Recordset> makeDynaset(std::shared_ptr<Database> db, const QString& select, const QVariantList& params);

// Moves the finished compacted copy into place; tests replace it to make it fail.
extern std::function<bool(const QString& from, const QString& to)> compactRename;

// Legacy Jet files.
bool isJetFile(const QString& hostPath);
// The SQLite file that holds the import of the Jet file, made when missing or stale. The
// conversion gets milliseconds, or when 0 a time by the file's size.
QString importJet(const QString& jetPath, int milliseconds = 0);
// The conversion itself, as importJet's child process runs it: the header checked, then the Jet
// file into a new SQLite file. Returns one line per thing left out; raises 3343 when the file is
// damaged. Called
// directly only where a crash of the reader may end the process (fuzzing).
QByteArray convertJet(const QString& jetPath, const QString& outPath);
// Why the import left the table's index out ("" when it did not): its columns could not be
// resolved, or the index could not be built.
QString leftOutOfImport(Connection& conn, const QString& table, const QString& index);

} // namespace pel::db
