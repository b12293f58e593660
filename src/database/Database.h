#pragma once
// The recordset engine: databases, workspaces with nestable transactions and
// recordsets with the semantics the program's procedures were written
// against (index, seek, no-match, bookmarks, current row), kept on SQLite.
//
// Member names that the program calls keep their old spelling so that its
// procedures translate line by line. Failures are pel::Error with the old
// engine's numbers (3021 no current record, 3022 duplicate key, ...).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace pel::db {

class Recordset;
class Connection;

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    QString password; // a setting given by the caller; never logged
    // With readOnly: nothing writes the file while it is open (a catalogue only the course's
    // installation writes), so its shared lock is held from the first read to the close and the
    // reads take and drop no lock of their own. Other readers share it; a writer finds it busy.
    bool unchanging = false;
};

struct FieldInfo {
    QString name;
    QString type; // old type name: "TEXT(50)", "SHORT", "LONG", "BIT", "SINGLE", "MEMO", ...
    int size = 0; // the length of a TEXT(n) column, else the width in bytes
};

struct IndexInfo {
    QString name;        // belongs to its table ("PrimaryKey", "Index1", ...)
    QStringList columns; // in key order
    bool unique = false;
    bool primary = false;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing database. 3024 missing file, 3031 wrong password,
    // 3045 exclusive open of a file in use, 3356 file opened exclusively
    // elsewhere, 3343 not a database. A legacy Jet file is imported first
    // (once, into an SQLite file beside it or in the cache folder).
    static std::shared_ptr<Database> open(const QString& hostPath, const OpenOptions& options = {});
    // Creates a new empty database, open shared and writable; 3204 when the file exists.
    static std::shared_ptr<Database> create(const QString& hostPath, const QString& password = {});

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with "?" values bound in order. The old DDL dialect
    // (TEXT(n), SHORT, LONG, BIT, SINGLE, DOUBLE, DATETIME, MEMO, BYTE,
    // COUNTER, CURRENCY, LONGBINARY; CREATE [UNIQUE] INDEX ... [WITH PRIMARY];
    // DROP INDEX name ON table) is translated.
    void Execute(const QString& sql, const QVariantList& params = {});
    int RecordsAffected() const;

    // A table-type recordset on the table, positioned on its first row in
    // rowid order (3078 no such table).
    std::unique_ptr<Recordset> OpenTable(const QString& table);
    // A dynaset on a SELECT; updatable when it reads plain columns of one table.
    std::unique_ptr<Recordset> OpenDynaset(const QString& select, const QVariantList& params = {});

    // Catalogue. Names compare without case, as the old engine did.
    bool tableExists(const QString& table) const;
    bool fieldExists(const QString& table, const QString& field) const;
    QStringList tableNames() const; // sorted, without the engine's own tables
    QList<FieldInfo> fields(const QString& table) const; // in column order; 3078 no such table
    QList<IndexInfo> indexes(const QString& table) const; // sorted by name; 3078 no such table

    // Raises 3343 naming the file when SQLite's integrity check finds it damaged (a page lost, a
    // tree broken, an index entry that does not match its row): rows that cannot be reached would
    // otherwise be missing without a word.
    void checkWhole();
    // The same check once per content: a file whose whole content hashes as it did when it last
    // passed is not checked again (the hash reads the file once; the check also seeks every index
    // entry). A byte changed since, whatever the file's size and time, is checked anew.
    void checkWholeOnce();

    void Close();
    QString hostPath() const; // the file as the caller named it (the Jet file for an import)
    bool isOpen() const { return conn_ != nullptr; }
    bool isReadOnly() const;
    bool isExclusive() const;

    // Nestable transactions of this database (the workspace calls these).
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const;
    // Changes whenever the file's data may have changed: through this program, or by a commit of
    // another program (a shared file is read to tell). A value worked out from the file's data
    // may be kept while this stays the same.
    quint64 dataVersion() const;

    // Engine-internal: the connection the recordsets share (nullptr when closed).
    Connection& connection() const;
    Connection* openConnection() const { return conn_.get(); }

private:
    Database();
    std::unique_ptr<Connection> conn_;
    int recordsAffected_ = 0;
};

// The transactions of the databases opened through it (BeginTrans ...
// CommitTrans / Rollback, nestable).
class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    std::shared_ptr<Database> OpenDatabase(const QString& hostPath, const OpenOptions& options = {});
    void BeginTrans();
    void CommitTrans(); // 3034 without a transaction
    void Rollback();    // 3034 without a transaction
    void Close();       // rolls back open transactions and closes its databases

private:
    QList<std::weak_ptr<Database>> databases_;
    int depth_ = 0;
};

// Copies the database into a new compacted file. The copy is written beside
// the target and renamed into place only once complete; the source is never
// written. 3204 when the target exists.
void CompactDatabase(const QString& fromHostPath, const QString& toHostPath, const QString& password = {});

// Writes a file's data and (with folder) the folder entry that names it to the disk, so that a
// copy reported done survives a power cut or a removable disk pulled out (57 when the disk refuses).
void syncFile(const QString& hostPath, bool folder = true);

class Recordset {
public:
    virtual ~Recordset();

    // Table recordsets: the index by its name on this table (3265 unknown; 3251 on a dynaset).
    virtual void setIndex(const QString& name) = 0;
    virtual QString Index() const = 0;
    // comparison is "=", ">", ">=", "<" or "<="; key holds values for the
    // index's leading columns. Lands on the first row in index order that
    // satisfies it ("<" and "<=": the last); NoMatch and no current row on a miss.
    virtual void Seek(const QString& comparison, const QVariantList& key) = 0;
    virtual bool NoMatch() const = 0;

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;     // 3021 when already at EOF
    virtual void MovePrevious() = 0; // 3021 when already at BOF
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;

    virtual QByteArray Bookmark() const = 0;            // 3021 without a current row
    virtual void setBookmark(const QByteArray& mark) = 0; // 3159 not a valid bookmark, 3167 row deleted
    virtual std::unique_ptr<Recordset> Clone() const = 0; // same rows, its own position

    virtual void AddNew() = 0;
    virtual void Edit() = 0;         // 3021 without a current row
    virtual void Update() = 0;       // 3020 without AddNew/Edit; 3022 duplicate key
    // As Update, and a row added becomes the current one (the one current before stays with
    // Update), as the table now holds it: a row can be added with all its fields at once and
    // then worked on.
    virtual void UpdateAndStay() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;       // 3021 without a current row

    virtual int RecordCount() const = 0;
    virtual int AbsolutePosition() const = 0; // 0-based; -1 without a current row
    virtual bool onRow() const = 0;           // AbsolutePosition() >= 0, without counting rows
    virtual void setAbsolutePosition(int position) = 0;

    // Field access, names without case (3265 unknown). Null is a null QVariant.
    virtual QVariant value(const QString& field) const = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0; // 3020 outside AddNew/Edit
    QString text(const QString& field) const; // Null as ""
    int intValue(const QString& field) const;   // Null as 0
    double doubleValue(const QString& field) const;
    bool boolValue(const QString& field) const; // non-zero is true

    // criterion is an SQLite WHERE text with "?" values bound in order.
    virtual void FindFirst(const QString& criterion, const QVariantList& params = {}) = 0;
    virtual void FindNext(const QString& criterion, const QVariantList& params = {}) = 0;
    virtual void FindPrevious(const QString& criterion, const QVariantList& params = {}) = 0;
    virtual void FindLast(const QString& criterion, const QVariantList& params = {}) = 0;

    virtual void Requery() = 0;
    virtual void Close() = 0;
    virtual QStringList fieldNames() const = 0;
};

} // namespace pel::db
