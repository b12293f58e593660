/*
 * Opens, creates, checks and compacts database files, and runs statements on them. A Database owns
 * one Connection, and most methods reach it through connection(), which raises 3420 once Close has
 * destroyed it. Execute offers a statement to executeDdl first and prepares it for SQLite only
 * when that returns false. A Workspace keeps weak references to the databases it opened and passes
 * begin, commit and rollback on to those still open, with depth_ counting the levels.
 * CompactDatabase writes a copy under a temporary name and renames it once it is on disk.
 */
#include "database/Database.h"

#include "base/Error.h"
#include "database/Engine.h"
#include "database/Rollback.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pel::db {

// ---------------------------------------------------------------- Database

Database::Database() = default;
Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& hostPath, const OpenOptions& options)
{
    const QFileInfo info(hostPath);
    if (!info.exists() || !info.isFile())
        pel::raise(3024, info.fileName());
    // A Jet file is imported first and the connection works on the result. It is given both paths,
    // so hostPath still names the file the caller asked for.
    const QString file = isJetFile(hostPath) ? importJet(hostPath) : hostPath;
    std::shared_ptr<Database> db(new Database);
    db->conn_ = std::make_unique<Connection>(hostPath, file, options, false);
    if (!db->conn_->checkPassword(options.password))
        pel::raise(3031);
    return db;
}

std::shared_ptr<Database> Database::create(const QString& hostPath, const QString& password)
{
    std::shared_ptr<Database> db(new Database);
    db->conn_ = std::make_unique<Connection>(hostPath, hostPath, OpenOptions{}, true);
    db->conn_->setPassword(password);
    return db;
}

// Raises 3420 after Close. hostPath and transactionDepth test conn_ themselves, so they still
// answer on a closed database, with an empty string and 0.
Connection& Database::connection() const
{
    if (!conn_)
        pel::raise(3420);
    return *conn_;
}

// recordsAffected_ is set last, so a statement that raises leaves the earlier count in place.
void Database::Execute(const QString& sql, const QVariantList& params)
{
    Connection& c = connection();
    int changes = 0;
    // Structure statements take no parameters: params is used only on the SQLite path.
    if (!c.executeDdl(sql, &changes)) {
        Stmt s = c.prepare(sql);
        s.bindAll(params);
        // Runs the statement to its end; rows it returns are dropped.
        while (s.step()) {
        }
        // sqlite3_changes keeps the count of the last write, so after a SELECT it would give the
        // number of an earlier statement. A read-only statement therefore counts 0.
        const bool writes = !sqlite3_stmt_readonly(s.handle());
        changes = writes ? sqlite3_changes(c.db()) : 0;
        // Catches the structure statements that executeDdl left to SQLite, such as CREATE TABLE IF
        // NOT EXISTS. Which table they touched is not known here, so the whole catalogue is read
        // again.
        const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (head == QLatin1String("ALTER") || head == QLatin1String("CREATE") || head == QLatin1String("DROP")) {
            c.reloadCatalogue();
            c.noteDdl();
        }
    }
    recordsAffected_ = changes;
}

int Database::RecordsAffected() const { return recordsAffected_; }

std::unique_ptr<Recordset> Database::OpenTable(const QString& table)
{
    // Called only for its check, so that an unknown table raises before a recordset is made.
    connection().requireTable(table);
    return makeTableRecordset(shared_from_this(), table);
}

std::unique_ptr<Recordset> Database::OpenDynaset(const QString& select, const QVariantList& params)
{
    // Called only to raise 3420 on a closed database.
    connection();
    return makeDynaset(shared_from_this(), select, params);
}

bool Database::tableExists(const QString& table) const { return connection().table(table) != nullptr; }

bool Database::fieldExists(const QString& table, const QString& field) const
{
    const TableDef* t = connection().table(table);
    // An unknown table gives false here, while fields and indexes go through requireTable.
    return t && t->columnIndex(field) >= 0;
}

QStringList Database::tableNames() const { return connection().tableNames(); }

QList<FieldInfo> Database::fields(const QString& table) const
{
    QList<FieldInfo> out;
    for (const ColumnDef& c : connection().requireTable(table).columns)
        out << FieldInfo{c.name, c.oldType, c.size};
    return out;
}

QList<IndexInfo> Database::indexes(const QString& table) const { return connection().requireTable(table).indexes; }

void Database::Close()
{
    // A second call does nothing, since conn_ is then already empty.
    conn_.reset();
}

void Database::checkWhole()
{
    const QString file = QFileInfo(hostPath()).fileName();
    QString problem;
    try {
        // The whole check, not the quick one: a damaged index entry passes the quick check, and a
        // seek through that index then misses rows that are there.
        Stmt check = connection().prepare(QStringLiteral("PRAGMA integrity_check(1)"));
        // The 1 stops the check at the first problem. A sound file gives a single row, ok;
        // otherwise the row describes what was found.
        if (!check.step())
            problem = QStringLiteral("the check gave no answer");
        else if (const QString first = check.column(0).toString(); first != u"ok")
            problem = first;
    } catch (const pel::Error& e) {
        // A file too damaged to be checked raises an error instead of giving a row. That counts as
        // damage too, and its text goes into the message.
        problem = e.text();
    }
    if (!problem.isEmpty())
        pel::raise(3343, file + QStringLiteral(": the file is damaged (") + problem + u')');
}

namespace {

// Where the mark that a file passed the check lies: the cache folder, one small file for each
// file checked, named after its path.
QString checkedMark(const QFileInfo& file)
{
    // A path cannot serve as a file name, so 24 hex digits of its hash, 96 bits, stand for it. The
    // name does not depend on the content, so a new mark for the same file replaces the old one.
    const QByteArray key =
        QCryptographicHash::hash(file.absoluteFilePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/checked/")
           + QString::fromLatin1(key);
}

// What the mark holds: the file's path, size and a hash of its whole content. Size and time alone
// let through damage that keeps both (a bad sector, bit rot, a copy that keeps times); reading the
// file for its hash costs a fraction of the check it spares.
QByteArray checkedState(const QFileInfo& file)
{
    QByteArray state = QByteArray::number(file.size()) + ' ' + file.absoluteFilePath().toUtf8() + ' ';
    QFile f(file.absoluteFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // An empty result means the file could not be read; checkWholeOnce then runs the check and
    // leaves no mark.
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return state + hash.result().toHex();
}

} // namespace

void Database::checkWholeOnce()
{
    const QFileInfo file(hostPath());
    const QString mark = checkedMark(file);
    // Taken before the check. If the file changes afterwards, the mark no longer matches its
    // content and the next call checks again.
    const QByteArray state = checkedState(file);
    if (!state.isEmpty()) {
        QFile f(mark);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == state)
            return;
    }
    // Raises on damage, so a mark is written only for a file that passed.
    checkWhole();
    if (state.isEmpty())
        return;
    QDir().mkpath(QFileInfo(mark).absolutePath());
    // QSaveFile puts the mark in place only on commit, so a half-written one is never read. A
    // failure to write it is not reported; it costs only another full check next time.
    QSaveFile f(mark);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(state);
        f.commit();
    }
}

QString Database::hostPath() const { return conn_ ? conn_->hostPath() : QString(); }
bool Database::isReadOnly() const { return connection().readOnly(); }
bool Database::isExclusive() const { return connection().exclusive(); }
void Database::beginTransaction() { connection().begin(); }
void Database::commitTransaction() { connection().commit(); }
void Database::rollbackTransaction() { connection().rollback(); }

// For use while another error is being handled: an exception from the rollback is logged and not
// passed on, so the first error remains the one reported. With no transaction open, or on a closed
// database, it does nothing.
void rollbackAfterFailure(Database& database) noexcept
{
    try {
        if (database.transactionDepth() > 0)
            database.rollbackTransaction();
    } catch (const std::exception& e) {
        qWarning().noquote() << QFileInfo(database.hostPath()).fileName() << ": the rollback after a failure failed too:" << e.what();
    }
}
int Database::transactionDepth() const { return conn_ ? conn_->depth() : 0; }

quint64 Database::dataVersion() const { return connection().currentVersion(); }

// ---------------------------------------------------------------- Workspace

Workspace::~Workspace()
{
    // An exception must not leave a destructor, and Close can raise through a rollback.
    try {
        Close();
    } catch (...) {
    }
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& hostPath, const OpenOptions& options)
{
    auto db = Database::open(hostPath, options);
    // Brings the new database to the workspace's level. With depth_ at 2 it begins twice, so the
    // two commits or rollbacks to come find a transaction each.
    for (int i = 0; i < depth_; ++i)
        db->beginTransaction();
    databases_ << db;
    return db;
}

template <typename F>
static void forEachOpen(QList<std::weak_ptr<Database>>& list, F f)
{
    // lock keeps the database alive during the call. Entries whose database is gone or closed are
    // passed over and stay in the list until Workspace::Close clears it.
    for (auto& weak : list)
        if (auto db = weak.lock(); db && db->isOpen())
            f(*db);
}

void Workspace::BeginTrans()
{
    forEachOpen(databases_, [](Database& db) { db.beginTransaction(); });
    // Counted even when no database is open, so that one opened later can catch up.
    ++depth_;
}

void Workspace::CommitTrans()
{
    if (depth_ == 0)
        pel::raise(3034);
    forEachOpen(databases_, [](Database& db) {
        // A database can have fewer levels than the workspace, for instance after a rollback of
        // its own, and is then skipped.
        if (db.transactionDepth() > 0)
            db.commitTransaction();
    });
    --depth_;
}

void Workspace::Rollback()
{
    if (depth_ == 0)
        pel::raise(3034);
    forEachOpen(databases_, [](Database& db) {
        if (db.transactionDepth() > 0)
            db.rollbackTransaction();
    });
    --depth_;
}

void Workspace::Close()
{
    // Open work is undone, not committed. Rollback lowers depth_ by one each time, which ends the
    // loop.
    while (depth_ > 0)
        Rollback();
    // Callers may still hold these databases; their next use of connection() raises 3420.
    forEachOpen(databases_, [](Database& db) { db.Close(); });
    databases_.clear();
}

// ---------------------------------------------------------------- compaction

std::function<bool(const QString&, const QString&)> compactRename = [](const QString& from, const QString& to) {
    // On POSIX systems rename silently replaces an existing target, so CompactDatabase looks for
    // one just before the call.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
};

void CompactDatabase(const QString& fromHostPath, const QString& toHostPath, const QString& password)
{
    const QFileInfo target(toHostPath);
    if (target.exists())
        pel::raise(3204, target.fileName());
    const QFileInfo from(fromHostPath);
    if (!from.exists() || !from.isFile())
        pel::raise(3024, from.fileName());
    OpenOptions options;
    options.exclusive = true;
    options.readOnly = true;
    options.password = password;
    // The copy needs no catalogue: the source is opened without reading it.
    const QString file = isJetFile(fromHostPath) ? importJet(fromHostPath) : fromHostPath;
    auto source = std::make_unique<Connection>(fromHostPath, file, options, false, false);
    if (!source->checkPassword(password))
        pel::raise(3031);
    // In the target's own folder, because a rename works only within one file system. The 12
    // random hex digits keep two runs apart: data.db gives a name like .data.db.0123456789ab.tmp.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
                         + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
    try {
        source->run(QStringLiteral("VACUUM INTO ?"), {temp});
        source.reset();
        // The content must be on disk before the rename, or a crash could leave the final name on
        // an incomplete file. The folder can wait, since the temporary name need not last.
        syncFile(temp, false);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // Looked for a second time, as a file may have appeared at the target while the copy was being
    // written.
    if (QFileInfo::exists(toHostPath) || !compactRename(temp, toHostPath)) {
        QFile::remove(temp);
        pel::raise(75, target.fileName());
    }
    syncFile(toHostPath);
}

// With folder set, the containing folder is synced as well: it holds the file's name, so a rename
// lasts through a crash only once the folder is on disk.
void syncFile(const QString& hostPath, bool folder)
{
    const QFileInfo info(hostPath);
    const QStringList paths = folder ? QStringList{info.absoluteFilePath(), info.absolutePath()}
                                     : QStringList{info.absoluteFilePath()};
    for (const QString& path : paths) {
        // Reading mode is enough for fsync, and a folder cannot be opened for writing.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            pel::raise(57, info.fileName());
        // EINVAL: a file system that has nothing to sync (some take no fsync of a folder).
        const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
        ::close(fd);
        // Tested after the close, so the descriptor is released on failure too. ok is worked out
        // before it, because close can change errno.
        if (!ok)
            pel::raise(57, info.fileName());
    }
}

} // namespace pel::db

namespace pel::db {

Recordset::~Recordset() = default;

QString Recordset::text(const QString& field) const
{
    const QVariant v = value(field);
    // A null field and an empty one look the same to the caller.
    return v.isNull() ? QString() : v.toString();
}

// Null and text that is not a number both give 0, here and in doubleValue.
int Recordset::intValue(const QString& field) const { return value(field).toInt(); }
double Recordset::doubleValue(const QString& field) const { return value(field).toDouble(); }
// Goes through the number, so -1 and 0.5 are true, while null and the text true are false.
bool Recordset::boolValue(const QString& field) const { return value(field).toDouble() != 0; }

} // namespace pel::db
