// One read transaction per event-loop turn on files other programs may also open. Outside a
// transaction SQLite takes the file's lock, checks for a hot journal and re-reads the file's
// change counter for every statement, and drops the lock after it: a screen's or a correction's
// tens of reads each paid that in system calls.
#include "database/Engine.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace pel::db {

namespace {

// Connections of the main thread whose read transaction is open. Only the main thread opens
// them, ends them and walks this list.
std::vector<Connection*>& openTurns()
{
    static std::vector<Connection*> turns;
    return turns;
}

// The main thread's event dispatcher that ends the turns when its loop is about to wait.
QPointer<QAbstractEventDispatcher> turnEnder;

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Ends every turn when the program next waits for events: before a loop sleeps, whether the idle
// main loop or the loop of a timed wait or of a box waiting for its answer. A yield that only
// lets pending events through keeps the turn: a correction yields several times between its
// reads, and each new turn took the file's lock and checked its journal and counter again.
void endAtNextTurn()
{
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (!dispatcher || dispatcher == turnEnder)
        return;
    turnEnder = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { Connection::endReadTurns(); });
}

sqlite3_stmt* prepared(sqlite3* db, sqlite3_stmt*& stmt, const char* sql)
{
    if (!stmt)
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return stmt;
}

} // namespace

void Connection::openReadTurn()
{
    // Someone's own transaction already keeps the file locked; other threads read as before.
    if (!sqlite3_get_autocommit(db_) || !onMainThread())
        return;
    sqlite3_stmt* begin = prepared(db_, beginRead_, "BEGIN");
    if (!begin)
        return;
    const int rc = sqlite3_step(begin);
    sqlite3_reset(begin);
    if (rc != SQLITE_DONE)
        return;
    if (!readTurn_) {
        readTurn_ = true;
        openTurns().push_back(this);
    }
    endAtNextTurn();
}

quint64 Connection::currentVersion()
{
    if (!heldLock_) {
        // The read takes the file's lock (and keeps it for the turn), which brings in SQLite's
        // count of the commits by others.
        Stmt s = prepare(QStringLiteral("PRAGMA data_version"), &dataVersionHint_);
        s.step();
    }
    return version();
}

void Connection::endReadTurn()
{
    if (!readTurn_)
        return;
    readTurn_ = false;
    auto& turns = openTurns();
    turns.erase(std::remove(turns.begin(), turns.end(), this), turns.end());
    // The transaction only read, so committing it writes nothing; a reader still walking its rows
    // keeps the file's lock until it is done, as it would have outside a transaction.
    if (sqlite3_get_autocommit(db_) || depth_ > 0)
        return;
    sqlite3_stmt* end = prepared(db_, endRead_, "COMMIT");
    if (end) {
        sqlite3_step(end);
        sqlite3_reset(end);
    }
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::endReadTurns(const std::atomic<quint64>* file)
{
    if (!onMainThread())
        return;
    // Backwards: ending a turn takes only its own connection out of the list.
    auto& turns = openTurns();
    for (size_t i = turns.size(); i-- > 0;) {
        Connection* c = turns[i];
        if (!file || c->fileWrites_.get() == file)
            c->endReadTurn();
    }
}

} // namespace pel::db
