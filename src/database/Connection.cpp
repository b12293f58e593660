/*
 * Opens SQLite files under a lock shared by the whole process, runs SQL on them and converts
 * values between column kinds and SQLite's storage. Connection::prepare lends a cached statement
 * to a Stmt, which binds, steps and hands it back when destroyed. Stmt::step reports writes to its
 * connection before they run; the counters raised per table, per connection and per file tell
 * readers what may have changed. SQLite errors become numbered ones in Connection::fail. The
 * catalogue of tables is kept in memory and must be reloaded when the structure changes, while
 * transactions nest as numbered savepoints.
 */
#include "database/Engine.h"

#include "base/Error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pel::db {

// ---------------------------------------------------------------- collation

namespace {

// Only the blank 0x20 counts; tabs and other white space stay significant. A text of blanks alone
// comes down to length 0 and so equals the empty text.
int trimmedLength(const unsigned char* p, int n)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return n;
}

// Case-insensitive, trailing blanks ignored. ASCII is compared byte by byte;
// anything else through Unicode case folding, which orders ASCII the same way.
int compareText(void*, int n1, const void* v1, int n2, const void* v2)
{
    // Indexes on columns with this collation are stored in the order given here, so a change to
    // the result for any pair of texts would leave the indexes of existing files wrongly sorted.
    const auto* a = static_cast<const unsigned char*>(v1);
    const auto* b = static_cast<const unsigned char*>(v2);
    // Trimming comes first so that both the byte loop and the Unicode path below see the shortened
    // texts: "AB  " goes from 4 bytes to 2 and then equals "ab", also as a key in a unique index.
    n1 = trimmedLength(a, n1);
    n2 = trimmedLength(b, n2);
    const int n = std::min(n1, n2);
    // Identical ASCII runs, as in keys that share a long start, are passed over eight bytes at a
    // time; the first word that differs or holds a byte beyond ASCII is compared below.
    int i = 0;
    // The top bit of each of the eight bytes; a word that has none of them set is pure ASCII.
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    for (quint64 x, y; i + 8 <= n; i += 8) {
        // memcpy, because the texts SQLite passes need not be aligned for a 64-bit read.
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y || (x & kHighBits) != 0)
            break;
    }
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        // The whole texts are folded, not just the rest from i, since i may stand inside a
        // multi-byte character. For "É" (C3 89) and "é" (C3 A9) this is reached at i = 0 and gives
        // 0.
        if (x >= 0x80 || y >= 0x80) {
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(a), n1).toCaseFolded();
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(b), n2).toCaseFolded();
            const int c = s.compare(t);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // No difference within the common length, so the shorter text sorts first: "ab" before "abc".
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

// Who holds each database file in this process, and the one descriptor that
// carries this process's advisory lock towards other processes. The
// descriptor is closed only when no connection of ours is left on the file,
// since closing any descriptor of a file drops SQLite's own locks on it.
struct FileLock {
    // -1 until acquireLock has opened the file; an entry that stays in fileLocks has an open
    // descriptor.
    int fd = -1;
    // Connections of this process on the file. The descriptor and the entry go when this falls to
    // 0.
    int users = 0;
    // Set by the first connection and kept for the life of the entry, since later ones join only
    // if neither side wants the file alone.
    bool exclusive = false;
    // Changes made through any connection of this process to the file.
    std::shared_ptr<std::atomic<quint64>> writes = std::make_shared<std::atomic<quint64>>(0);
};
// Guards fileLocks and the flock calls, since connections on different threads may open and close
// the same file.
QMutex lockMutex;
QHash<QString, FileLock> fileLocks;

// Takes one place on the file and returns its shared write counter. Each success needs one
// releaseLock with the same path text, because the path is the key. On failure no place is taken.
std::shared_ptr<std::atomic<quint64>> acquireLock(const QString& path, bool exclusive)
{
    QMutexLocker guard(&lockMutex);
    // Creates an entry when there is none, so the failing branches below must remove it again, or
    // an entry without users would be left behind.
    FileLock& lock = fileLocks[path];
    // The file is already held here, so the entry alone decides and no new flock is made: 3356
    // when the holder has it exclusively, 3045 when the newcomer wants it alone but others are in.
    if (lock.users > 0) {
        if (lock.exclusive)
            pel::raise(3356, QFileInfo(path).fileName());
        if (exclusive)
            pel::raise(3045, QFileInfo(path).fileName());
    } else {
        // Without O_CREAT: the file must exist by now, which is why the constructor writes to a
        // new database before it locks it.
        lock.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (lock.fd < 0) {
            fileLocks.remove(path);
            pel::raise(3024, QFileInfo(path).fileName());
        }
        // Shared first, exclusive second, to tell two refusals apart. If even the shared lock
        // fails, another process holds the file alone (3356); if only the upgrade fails, others
        // are sharing it (3045). LOCK_NB makes both fail at once in place of waiting.
        const bool shared = ::flock(lock.fd, LOCK_SH | LOCK_NB) == 0;
        const bool ok = shared && (!exclusive || ::flock(lock.fd, LOCK_EX | LOCK_NB) == 0);
        if (!ok) {
            ::close(lock.fd);
            fileLocks.remove(path);
            pel::raise(shared ? 3045 : 3356, QFileInfo(path).fileName());
        }
        lock.exclusive = exclusive;
    }
    ++lock.users;
    return lock.writes;
}

// A writer killed inside a commit leaves a hot journal beside the file. Only a connection that
// may write can roll it back, so a read-only open first lets one read the file: the read puts
// the pages back from the journal. When the file cannot be written, the read-only open that
// follows still reports the file as unreadable.
void recoverHotJournal(const QString& path)
{
    const QString journal = path + QStringLiteral("-journal");
    // size() is 0 for a missing file too, so this covers both no journal and an empty one.
    if (QFileInfo(journal).size() <= 0)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        // Opening alone reads nothing from the file; a first read is what makes SQLite look at the
        // journal.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // SQLite can hand back a handle even when the open fails, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close(db);
}

// Gives back one place taken by acquireLock. Call it after the SQLite handle is closed, since
// closing the last descriptor here would drop locks that SQLite still relied on.
void releaseLock(const QString& path)
{
    QMutexLocker guard(&lockMutex);
    auto it = fileLocks.find(path);
    if (it == fileLocks.end())
        return;
    if (--it->users == 0) {
        ::close(it->fd);
        fileLocks.erase(it);
    }
}

} // namespace

// Makes any name usable as an SQL identifier by doubling the quotes inside it: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The one form used as key for tables_ and tableWrites_; both must be looked up through it for
// names to match whatever their case.
QString foldName(const QString& name) { return name.toCaseFolded(); }

// Position in columns, or -1 when there is no such column, so the result must be tested before it
// is used as an index.
int TableDef::columnIndex(const QString& n) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into indexes and holds only as long as this definition is neither changed nor
// reloaded; null when there is no such index.
const IndexInfo* TableDef::index(const QString& n) const
{
    for (const IndexInfo& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// ---------------------------------------------------------------- values

QVariant coerce(const ColumnDef& c, const QVariant& v)
{
    // A Bit column has no null state: a missing value is stored as 0. The other kinds store null.
    if (v.isNull() || !v.isValid())
        return c.kind == Kind::Bit ? QVariant(0) : QVariant();
    // Converts to a whole number within lo and hi: error 13 when the value is no number, 3349 when
    // it is out of range.
    auto whole = [&](qint64 lo, qint64 hi) -> QVariant {
        bool ok = false;
        double d = v.toDouble(&ok);
        // True is -1, not 1, here as in the other numeric kinds and in Stmt::bindOther.
        if (v.typeId() == QMetaType::Bool)
            d = v.toBool() ? -1 : 0;
        else if (!ok)
            pel::raise(13, c.name);
        // 2.5 gives 2 and 3.5 gives 4. Rounding before the range test means that 255.4 still fits
        // a Byte as 255, while 255.5 becomes 256 and is refused.
        d = std::nearbyint(d); // half to even, as the old conversions rounded
        if (d < double(lo) || d > double(hi))
            pel::raise(3349, c.name);
        return QVariant(qint64(d));
    };
    switch (c.kind) {
    case Kind::Byte: return whole(0, 255);
    case Kind::Short: return whole(-32768, 32767);
    case Kind::Long:
    case Kind::Counter: return whole(-2147483648LL, 2147483647LL);
    case Kind::Bit: {
        // The words are tried before numbers, in any case and with blanks around them; a text that
        // is neither one of them nor a number raises 13.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare("true", Qt::CaseInsensitive) == 0 || s.compare("yes", Qt::CaseInsensitive) == 0)
                return -1;
            if (s.compare("false", Qt::CaseInsensitive) == 0 || s.compare("no", Qt::CaseInsensitive) == 0)
                return 0;
        }
        bool ok = false;
        const double d = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toDouble(&ok);
        if (v.typeId() != QMetaType::Bool && !ok)
            pel::raise(13, c.name);
        // Any number but 0 counts as true, so 0.5 and 7 are both stored as -1.
        return d != 0 ? -1 : 0;
    }
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency: {
        bool ok = false;
        double d = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toDouble(&ok);
        if (v.typeId() != QMetaType::Bool && !ok)
            pel::raise(13, c.name);
        if (c.kind == Kind::Single) {
            // Tested before the narrowing, because converting a double beyond the range of float
            // is undefined.
            if (std::fabs(d) > 3.402823466e38)
                pel::raise(3349, c.name);
            d = double(float(d));
        } else if (c.kind == Kind::Currency) {
            // Four decimal places are kept: 1.23456 becomes 12345.6, rounds to 12346 and is stored
            // as 1.2346.
            d = std::nearbyint(d * 10000.0) / 10000.0;
        }
        return d;
    }
    case Kind::Text:
    case Kind::Memo: return v.toString();
    case Kind::DateTime: {
        // Fixed width with the largest unit first, so comparing the stored texts also compares the
        // times. Fractions of a second are dropped. present parses this same pattern, so the two
        // must change together.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return v.toString();
    }
    case Kind::Binary: return v.toByteArray();
    case Kind::Other: return v;
    }
    return v;
}

// The way back from coerce, for values read from the file. It converts where it can and raises
// nothing itself.
QVariant present(const ColumnDef& c, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (c.kind) {
    // The pass through float gives the value its single precision again, even if the file holds
    // more digits.
    case Kind::Single: return double(float(stored.toDouble()));
    case Kind::Double:
    case Kind::Currency: return stored.toDouble();
    case Kind::DateTime: {
        const QDateTime t = QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Text that does not follow the pattern is handed on as it stands, so a caller may get a
        // string from a DateTime column.
        return t.isValid() ? QVariant(t) : stored;
    }
    default: return stored;
    }
}

// ---------------------------------------------------------------- Stmt

Stmt::Stmt(Connection& conn, sqlite3_stmt* stmt, CachedStmt* cached) : conn_(&conn), stmt_(stmt), cached_(cached) {}

Stmt::Stmt(Stmt&& o) noexcept
    : conn_(o.conn_), stmt_(o.stmt_), cached_(o.cached_), writes_(o.writes_), table_(o.table_)
{
    // Leaves the source empty, so that its destructor does not release the same statement a second
    // time.
    o.stmt_ = nullptr;
}

Stmt::~Stmt()
{
    if (stmt_)
        conn_->release(stmt_, cached_);
}

// Positions count from 1, as in SQLite. The values stay bound until the statement is released.
void Stmt::bind(int pos, const QVariant& v)
{
    int rc = SQLITE_OK;
    // The common types straight from the variant, without a conversion through a copy.
    switch (v.typeId()) {
    case QMetaType::Int: rc = sqlite3_bind_int64(stmt_, pos, *static_cast<const int*>(v.constData())); break;
    case QMetaType::LongLong: rc = sqlite3_bind_int64(stmt_, pos, *static_cast<const qlonglong*>(v.constData())); break;
    case QMetaType::Double: rc = sqlite3_bind_double(stmt_, pos, *static_cast<const double*>(v.constData())); break;
    case QMetaType::QString: {
        // An ASCII text goes to SQLite from the stack (SQLite copies it); others through UTF-8.
        const QString& text = *static_cast<const QString*>(v.constData());
        // The text is copied until the first unit beyond ASCII. Reaching the end (i == n) proves
        // that one byte per unit is valid UTF-8; otherwise the copy is left aside and the whole
        // text is converted.
        const qsizetype n = text.size();
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        QVarLengthArray<char, 256> ascii(n);
        qsizetype i = 0;
        for (; i < n && p[i] < 0x80; ++i)
            ascii[i] = char(p[i]);
        if (i == n) {
            // ascii.data() is not null even for n = 0, so an empty text is bound as an empty text
            // and not as NULL.
            rc = sqlite3_bind_text64(stmt_, pos, ascii.data(), sqlite3_uint64(n), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text64(stmt_, pos, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        break;
    }
    default: bindOther(pos, v); return;
    }
    if (rc != SQLITE_OK)
        bindFailed(rc);
}

void Stmt::bindOther(int pos, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, pos);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, pos, v.toBool() ? -1 : 0); break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
            break;
        case QMetaType::Double: case QMetaType::Float: rc = sqlite3_bind_double(stmt_, pos, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, pos, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
            // The UTF-8 bytes are a temporary that dies with this statement, so SQLite has to take
            // its own copy.
            rc = sqlite3_bind_text(stmt_, pos, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8().constData(), -1, SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, pos, s.constData(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        bindFailed(rc);
}

void Stmt::bindFailed(int rc)
{
    // SQLite reports a position the statement does not have as a range error; it is told apart
    // here because fail has no case for it.
    if (rc == SQLITE_RANGE)
        pel::raise(3061, QStringLiteral("more values than places"));
    conn_->fail(rc);
}

void Stmt::bindAll(const QVariantList& values, int first)
{
    for (int i = 0; i < values.size(); ++i)
        bind(first + i, values[i]);
}

// True when a row is ready to be read, false at the end; an error raises. The connection is told
// before SQLite runs, so a write counts even if it then fails or changes no row.
bool Stmt::step()
{
    // Anything but a plain query (DML, DDL, ROLLBACK, ...) may change what cursors see.
    if (writes_ < 0)
        writes_ = sqlite3_column_count(stmt_) == 0 || !sqlite3_stmt_readonly(stmt_);
    if (writes_) {
        conn_->beforeWrite();
        conn_->noteWrite(table_);
    } else {
        conn_->beforeRead();
    }
    conn_->noteRead();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    conn_->fail(rc);
}

// The type follows the stored value and not the declared column, so one column may give different
// types from row to row.
QVariant Stmt::column(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt_, i);
        // Numbers that fit become int, others stay 64-bit: 2147483647 is an int, 2147483648 a
        // qint64.
        return v >= INT_MIN && v <= INT_MAX ? QVariant(int(v)) : QVariant(v);
    }
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    default: return {};
    }
}

qint64 Stmt::int64(int i) const { return sqlite3_column_int64(stmt_, i); }
int Stmt::columnCount() const { return sqlite3_column_count(stmt_); }
QString Stmt::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

// ---------------------------------------------------------------- CellRows

int CellRows::append(sqlite3_stmt* stmt, int first, int count)
{
    // Rows lie one after another in cells_, and this index of the row's first cell is what the
    // caller keeps: with rows of 4 columns the third one starts at 8.
    const int start = int(cells_.size());
    cells_.resize(start + count);
    Cell* c = cells_.data() + start;
    for (int i = first; i < first + count; ++i, ++c) {
        // A connection is used by one thread only, so the column's value may be read directly.
        sqlite3_value* v = sqlite3_column_value(stmt, i);
        c->type = sqlite3_value_type(v);
        switch (c->type) {
        case SQLITE_INTEGER: c->i = sqlite3_value_int64(v); break;
        case SQLITE_FLOAT: c->d = sqlite3_value_double(v); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* p = c->type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                   : static_cast<const char*>(sqlite3_value_blob(v));
            // Asked for after the text or blob has been fetched, so that the size belongs to the
            // very form p points at.
            c->size = sqlite3_value_bytes(v);
            // An offset and not a pointer, because bytes_ may move when it grows. Texts "ab" and
            // "cde" put into an empty buffer get offsets 0 and 2.
            c->offset = int(bytes_.size());
            bytes_.insert(bytes_.end(), p, p + c->size);
            break;
        }
        default: break;
        }
    }
    return start;
}

// Numbers in floating-point columns are answered straight from the cell, and an integer cell is
// widened, so 5 comes out as 5.0. Everything else but null takes the route through value and
// db::present.
QVariant CellRows::presentOther(const ColumnDef& column, int i) const
{
    const Cell& c = cells_[i];
    if (c.type == SQLITE_NULL)
        return {};
    const bool number = c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT;
    if (number && column.kind == Kind::Single)
        return double(float(c.type == SQLITE_INTEGER ? double(c.i) : c.d));
    if (number && (column.kind == Kind::Double || column.kind == Kind::Currency))
        return c.type == SQLITE_INTEGER ? double(c.i) : c.d;
    return db::present(column, value(i));
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const QString& hostPath, const QString& filePath, const OpenOptions& options, bool create,
                       bool catalogue)
    : hostPath_(hostPath), filePath_(QFileInfo(filePath).absoluteFilePath()), readOnly_(options.readOnly && !create),
      exclusive_(options.exclusive), heldLock_(options.exclusive || (readOnly_ && options.unchanging))
{
    // The order of the steps matters: check the file, open it in SQLite, take the process lock,
    // set the connection up, and only then read the catalogue. Each stage that fails undoes the
    // ones before it.
    const QFileInfo info(filePath_);
    if (create && info.exists())
        pel::raise(3204, info.fileName());
    if (!create) {
        if (!info.exists() || !info.isFile())
            pel::raise(3024, info.fileName());
        QFile f(filePath_);
        if (!f.open(QIODevice::ReadOnly))
            pel::raise(3024, info.fileName());
        // The header text is 15 characters and a closing zero byte, hence 16. A shorter or empty
        // file fails the comparison and raises 3343 as well.
        if (f.read(16) != QByteArray("SQLite format 3", 16))
            pel::raise(3343, info.fileName());
    }
    // A connection is used by one thread at a time, so SQLite need not lock it on every call.
    const int flags = (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (create ? SQLITE_OPEN_CREATE : 0)
        | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(QFile::encodeName(filePath_).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        pel::raise(rc == SQLITE_CANTOPEN ? 3024 : 3343, info.fileName());
    }
    try {
        if (create)
            run(QStringLiteral("PRAGMA user_version = 0")); // makes the file exist before it is locked
        fileWrites_ = acquireLock(filePath_, exclusive_);
        locked_ = true;
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        if (create)
            QFile::remove(filePath_);
        throw;
    }
    try {
        // Before the first read below, as this connection cannot roll a journal back itself.
        if (readOnly_)
            recoverHotJournal(filePath_);
        // fail tells a duplicate key from a missing value or a broken check by the extended codes,
        // which SQLite gives only once this is on.
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 1000);
        // Must be known before the catalogue is made or read, as the tables there name this
        // collation for their columns.
        sqlite3_create_collation_v2(db_, kTextCollation, SQLITE_UTF8, nullptr, compareText, nullptr);
        // A rollback SQLite makes on its own (I/O error, full disk) also changes what cursors see.
        sqlite3_rollback_hook(db_, [](void* self) { static_cast<Connection*>(self)->noteWrite(); }, this);
        // A file we hold alone, or read while nothing writes it, keeps SQLite's own lock between
        // statements: every cursor move would otherwise take and drop it, and re-validate the
        // page cache. On a read-only connection that lock is a shared one.
        if (heldLock_)
            run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        // sqlite3_open_v2 does not look into the file, so this first real read is what brings out
        // a damaged or locked one while the constructor can still fail.
        run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (create)
            ensureCatalogueTables();
        if (catalogue)
            reloadCatalogue();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so everything is
        // given back here: statements first, since sqlite3_close refuses while any is open, then
        // the handle, then the process lock.
        endReadTurn();
        sqlite3_finalize(beginRead_);
        sqlite3_finalize(endRead_);
        for (const auto& [sql, s] : cache_)
            sqlite3_finalize(s->stmt);
        cache_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        releaseLock(filePath_);
        throw;
    }
}

Connection::~Connection()
{
    endReadTurn();
    sqlite3_finalize(beginRead_);
    sqlite3_finalize(endRead_);
    // Levels still open are given up. sqlite3_exec is used because run could raise, and an
    // exception must not leave a destructor.
    if (depth_ > 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const auto& [sql, s] : cache_)
        sqlite3_finalize(s->stmt);
    // Unlike sqlite3_close, this form accepts statements that are still open and puts off the real
    // closing until they are finalized.
    sqlite3_close_v2(db_);
    if (locked_)
        releaseLock(filePath_);
}

// Three ways, quickest first: the caller's hint, the cache by text, a new statement. The hint is
// not compared with sql, so a hint must stay with one text for good.
Stmt Connection::prepare(const QString& sql, StmtHint* hint)
{
    // The order of the tests matters: entry may point to a freed statement, and only an equal
    // eviction count shows that it does not. Entries live on the heap, so growth of the cache does
    // not move them.
    if (hint && hint->conn == this && hint->evictions == evictions_ && hint->entry && !hint->entry->busy) {
        hint->entry->busy = true;
        hint->entry->used = ++uses_;
        return Stmt(*this, hint->entry->stmt, hint->entry);
    }
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second->busy) {
        CachedStmt* entry = it->second.get();
        entry->busy = true;
        entry->used = ++uses_;
        if (hint)
            *hint = StmtHint{this, entry, evictions_};
        return Stmt(*this, entry->stmt, entry);
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    noteRead(); // preparing may read the schema from the file
    // When the cached statement of the same text is in use, as when a loop over a query runs that
    // query again inside, a second one is prepared here. It is not cached and is finalized on
    // release.
    const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (it == cache_.end()) {
        if (int(cache_.size()) >= kCachedStatements)
            evictStatement();
        auto entry = std::make_unique<CachedStmt>(CachedStmt{stmt, ++uses_, true});
        CachedStmt* e = entry.get();
        cache_.emplace(sql, std::move(entry));
        if (hint)
            *hint = StmtHint{this, e, evictions_};
        return Stmt(*this, stmt, e);
    }
    return Stmt(*this, stmt, nullptr);
}

// The statement used longest ago and not in use makes room for a new one.
void Connection::evictStatement()
{
    auto oldest = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (!it->second->busy && (oldest == cache_.end() || it->second->used < oldest->second->used))
            oldest = it;
    // With every statement in use nothing is evicted, and the cache grows past kCachedStatements
    // for the time being.
    if (oldest == cache_.end())
        return;
    sqlite3_finalize(oldest->second->stmt);
    cache_.erase(oldest);
    ++evictions_; // hints may name the statement gone
}

// The counterpart of prepare, called by the Stmt destructor.
void Connection::release(sqlite3_stmt* stmt, CachedStmt* cached)
{
    if (cached) {
        // The reset ends the statement's read of the file, and clearing the bindings keeps old
        // values from reaching the next user. The code reset returns only repeats an error step
        // has already raised.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        cached->busy = false;
    } else {
        sqlite3_finalize(stmt);
    }
}

int Connection::run(const QString& sql, const QVariantList& params)
{
    Stmt s = prepare(sql);
    s.bindAll(params);
    while (s.step()) {
    }
    return sqlite3_changes(db_);
}

void Connection::fail(int rc, const QString& context) const
{
    // Read first, because a later call on the same handle would replace the message.
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    const QString detail = context.isEmpty() ? message : context + QStringLiteral(": ") + message;
    // Neither switch has breaks after its raises, and Stmt::step ends on a call to this method, so
    // both rely on raise leaving by an exception.
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: pel::raise(3022, detail);
    case SQLITE_CONSTRAINT_CHECK: pel::raise(3349, detail);
    case SQLITE_CONSTRAINT_NOTNULL: pel::raise(3314, detail);
    default: break;
    }
    // The low byte is the primary code, which gathers variants not named above: 517, a form of
    // busy, gives 5, SQLITE_BUSY. Constraints left over from the first switch end up as 3022.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: pel::raise(3262, detail);
    case SQLITE_READONLY: pel::raise(3027, detail);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: pel::raise(3343, detail);
    case SQLITE_FULL: pel::raise(61, detail);
    case SQLITE_CANTOPEN: pel::raise(3024, detail);
    case SQLITE_CONSTRAINT: pel::raise(3022, detail);
    default: break;
    }
    // SQLite reports these with its general error code, so only the message tells them apart. What
    // matches nothing becomes 3075.
    if (message.startsWith(QLatin1String("no such table")))
        pel::raise(3078, detail);
    if (message.startsWith(QLatin1String("no such column")))
        pel::raise(3061, detail);
    if (message.contains(QLatin1String("already exists")))
        pel::raise(3010, detail);
    pel::raise(3075, detail);
}

void Connection::readDataVersion() const
{
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion_);
    dataVersionStale_ = false;
}

void Connection::noteWrite(quint64* table)
{
    ++writes_;
    // A trigger may change other tables as well, so with any trigger present the write counts as
    // one that could touch everything. Without triggers, a write to one table leaves the counts of
    // the others as they were.
    if (table && !hasTriggers_)
        ++*table;
    else
        ++otherWrites_;
    // Shared with the other connections of this process on the file. Relaxed order is enough for a
    // bare count that guards no other data.
    fileWrites_->fetch_add(1, std::memory_order_relaxed);
}

// Made at the first request, starting at 0. The counter lives on the heap, so the pointer stays
// good when the map grows and can be kept by statements.
quint64* Connection::tableWrites(const QString& table)
{
    std::unique_ptr<quint64>& counter = tableWrites_[foldName(table)];
    if (!counter)
        counter = std::make_unique<quint64>(0);
    return counter.get();
}

// ---------------------------------------------------------------- catalogue

void Connection::ensureCatalogueTables()
{
    if (hasCatalogue_)
        return;
    // The text collation on tbl and the name columns lets entries be found, and kept unique,
    // whatever the case of the names.
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_pel_columns\" (tbl TEXT COLLATE %1, col TEXT COLLATE %1, "
                       "type TEXT, size INTEGER, PRIMARY KEY (tbl, col))").arg(kTextCollation));
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_pel_indexes\" (tbl TEXT COLLATE %1, name TEXT COLLATE %1, "
                       "cols TEXT, isUnique INTEGER, isPrimary INTEGER, PRIMARY KEY (tbl, name))").arg(kTextCollation));
    hasCatalogue_ = true;
}

void Connection::reloadCatalogue()
{
    // Marks the shapes and wide criteria learnt so far as out of date; forgetLearnt clears them at
    // their next use.
    ++catalogueGeneration_;
    dropIdleStatements();
    tables_.clear();
    {
        Stmt s = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '_pel_indexes'"));
        // Settled before the tables are loaded, since loadTable chooses its source of types and
        // indexes by it.
        hasCatalogue_ = s.step() && s.int64(0) > 0;
    }
    QStringList names;
    {
        // An underscore is a wildcard in LIKE, hence the escapes: without them the last pattern
        // would also hide a user table called "Spells". The names are gathered first, so this
        // statement is free again before loadTable runs its own.
        Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                        "AND name NOT LIKE '\\_pel\\_%' ESCAPE '\\'"));
        while (s.step())
            names << s.column(0).toString();
    }
    for (const QString& name : names)
        loadTable(name);
    {
        Stmt s = prepare(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger') + "
                                        "(SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger')"));
        hasTriggers_ = s.step() && s.int64(0) > 0;
    }
}

void Connection::forgetLearnt() const
{
    if (learntGeneration_ == catalogueGeneration_)
        return;
    shapes_.clear();
    wideCriteria_.clear();
    learntGeneration_ = catalogueGeneration_;
}

// Null when nothing is known for exactly this text. The pointer leads into the hash, so it must
// not be kept across keepShape or a change of structure.
const SelectShape* Connection::shape(const QString& select) const
{
    forgetLearnt();
    const auto it = shapes_.constFind(select);
    return it != shapes_.constEnd() ? &*it : nullptr;
}

const SelectShape& Connection::keepShape(const QString& select, SelectShape shape)
{
    forgetLearnt();
    // The program opens a bounded set of texts; a runaway set starts again.
    if (shapes_.size() >= 4 * kCachedStatements)
        shapes_.clear();
    return *shapes_.insert(select, std::move(shape));
}

// Goes by the exact text, so the same criterion written differently is unknown here. Entries are
// lost when the catalogue changes.
bool Connection::wideCriterion(const QString& findSql) const
{
    forgetLearnt();
    return wideCriteria_.contains(findSql);
}

void Connection::noteWideCriterion(const QString& findSql)
{
    forgetLearnt();
    if (wideCriteria_.size() >= 4 * kCachedStatements)
        wideCriteria_.clear();
    wideCriteria_.insert(findSql);
}

// A statement prepared before a change of structure tells its old columns until it next runs:
// the idle ones go, so that the shapes learnt again come from statements of the new structure.
void Connection::dropIdleStatements()
{
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second->busy) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second->stmt);
        it = cache_.erase(it);
    }
    ++evictions_; // hints may name statements gone
}

void Connection::reloadTable(const QString& name)
{
    ++catalogueGeneration_;
    dropIdleStatements();
    // Taken out before the lookup, so a table that has been dropped gives no row below and simply
    // stays out.
    tables_.remove(foldName(name));
    Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"));
    s.bind(1, name);
    if (s.step())
        loadTable(s.column(0).toString());
}

// Names and order of the columns come from SQLite itself. The types are then refined from
// _pel_columns where the file has a catalogue, and the indexes come from _pel_indexes or else from
// SQLite.
void Connection::loadTable(const QString& name)
{
    TableDef t;
    t.name = name;
    {
        Stmt s = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        s.bind(1, name);
        while (s.step())
            t.columns << columnFromDeclared(s.column(0).toString(), s.column(1).toString());
    }
    if (hasCatalogue_) {
        Stmt s = prepare(QStringLiteral("SELECT col, type, size FROM \"_pel_columns\" WHERE tbl = ?"));
        s.bind(1, name);
        while (s.step()) {
            // Catalogue rows for a column the table does not have are passed over; columns without
            // a row keep the type read from their declaration.
            const int i = t.columnIndex(s.column(0).toString());
            if (i >= 0) {
                t.columns[i] = makeColumn(t.columns[i].name, s.column(1).toString(), s.column(2).toInt(), true);
            }
        }
        Stmt x = prepare(QStringLiteral("SELECT name, cols, isUnique, isPrimary FROM \"_pel_indexes\" WHERE tbl = ?"));
        x.bind(1, name);
        // The columns are kept as one text parted by commas, in key order: "a,b" gives a and b.
        while (x.step())
            t.indexes << IndexInfo{x.column(0).toString(), x.column(1).toString().split(QLatin1Char(',')),
                                   x.int64(2) != 0, x.int64(3) != 0};
    } else {
        Stmt s = prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"));
        s.bind(1, name);
        while (s.step()) {
            IndexInfo info{s.column(0).toString(), {}, s.int64(1) != 0, s.column(2).toString() == "pk"};
            Stmt c = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            c.bind(1, info.name);
            while (c.step())
                info.columns << c.column(0).toString();
            // Only after the query above, which needs the full name. In a table "Orders" the index
            // "Orders$ByDate" loses 6 + 1 characters and becomes "ByDate".
            if (info.name.startsWith(name + QLatin1Char('$')))
                info.name = info.name.mid(name.size() + 1);
            t.indexes << info;
        }
    }
    std::sort(t.indexes.begin(), t.indexes.end(),
              [](const IndexInfo& a, const IndexInfo& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    tables_.insert(foldName(name), t);
}

// The pointer leads into tables_, so it must not be kept across reloadTable or reloadCatalogue.
const TableDef* Connection::table(const QString& name) const
{
    const auto it = tables_.constFind(foldName(name));
    return it != tables_.constEnd() ? &*it : nullptr;
}

// For callers that cannot go on without the table; they choose the error number that suits what
// they were doing.
const TableDef& Connection::requireTable(const QString& name, int error) const
{
    const TableDef* t = table(name);
    if (!t)
        pel::raise(error, name);
    return *t;
}

QStringList Connection::tableNames() const
{
    QStringList names;
    for (const TableDef& t : tables_)
        names << t.name;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}


// ---------------------------------------------------------------- password

namespace {
// The order, salt and then the UTF-8 password, is part of the file format: a change would make
// every stored hash fail to match.
QByteArray passwordHash(const QByteArray& salt, const QString& password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}
} // namespace

void Connection::setPassword(const QString& password)
{
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_pel_password\" (salt BLOB, hash BLOB)"));
    run(QStringLiteral("DELETE FROM \"_pel_password\""));
    // With an empty password the table stays but holds no row, which checkPassword takes as no
    // password set.
    if (password.isEmpty())
        return;
    QByteArray salt(16, '\0');
    // fillRange counts in 32-bit numbers, so the 16 bytes are filled by 4 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    run(QStringLiteral("INSERT INTO \"_pel_password\" (salt, hash) VALUES (?, ?)"), {salt, passwordHash(salt, password)});
}

bool Connection::checkPassword(const QString& password) const
{
    // prepare changes the statement cache, so it is not const, though this check changes nothing
    // in the file.
    auto* self = const_cast<Connection*>(this);
    {
        // Asked first because preparing a query on a table that does not exist would raise an
        // error. No table and no row both mean that any password passes.
        Stmt s = self->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '_pel_password'"));
        if (!s.step() || s.int64(0) == 0)
            return true;
    }
    Stmt s = self->prepare(QStringLiteral("SELECT salt, hash FROM \"_pel_password\""));
    if (!s.step())
        return true;
    return passwordHash(s.column(0).toByteArray(), password) == s.column(1).toByteArray();
}

// ---------------------------------------------------------------- transactions

// Opening a level or keeping its changes leaves every row as this connection sees it: no table's
// cursors need read again for it.
void Connection::runKeepingRows(const QString& sql)
{
    Stmt s = prepare(sql);
    // SAVEPOINT and RELEASE return no columns, so step takes them for writes; naming noTable_ as
    // the table lets that count land where no cursor's table is concerned.
    s.changesOnly(&noTable_);
    while (s.step()) {
    }
}

void Connection::begin()
{
    // Levels are numbered from 1: two calls open pel_1 and pel_2. depth_ goes up only after SQLite
    // has accepted the savepoint, so a failure leaves it right.
    runKeepingRows(QStringLiteral("SAVEPOINT pel_%1").arg(depth_ + 1));
    ++depth_;
}

void Connection::commit()
{
    if (depth_ == 0)
        pel::raise(3034);
    // Releasing an inner level only merges it into the one outside; releasing pel_1 writes the
    // transaction to the file. If that fails, depth_ is unchanged and the level can still be
    // rolled back.
    runKeepingRows(QStringLiteral("RELEASE pel_%1").arg(depth_));
    --depth_;
}

void Connection::rollback(bool reload)
{
    if (depth_ == 0)
        pel::raise(3034);
    // A write that met a full disk or an I/O error may have had SQLite roll the whole transaction
    // back on its own: the level is gone already, and a ROLLBACK now would fail ("no transaction
    // is active") in place of the error that caused it.
    if (sqlite3_get_autocommit(db_)) {
        // No statement runs here that would report the change, so it is noted by hand. Only one
        // level is taken off; outer levels still counted in depth_ come through this branch at
        // their own rollback.
        noteWrite();
    } else if (depth_ == 1) {
        // The outermost level ends the transaction outright: releasing it after a
        // partial rollback would still rewrite the file header.
        run(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint standing, so the RELEASE is
        // needed to take it away before the number is used again.
        run(QStringLiteral("ROLLBACK TO pel_%1").arg(depth_));
        run(QStringLiteral("RELEASE pel_%1").arg(depth_));
    }
    --depth_;
    // Only a change of structure undone needs the catalogue read again.
    if (reload && ddlInTransaction_)
        reloadCatalogue();
    // Kept while outer levels are open, because they may hold a change of structure of their own
    // that can still be undone.
    if (depth_ == 0)
        ddlInTransaction_ = false;
}

} // namespace pel::db
