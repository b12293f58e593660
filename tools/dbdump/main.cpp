// dbdump FILE [TABLE]: lists a database the engine can open (our SQLite
// files, or a legacy Jet file through its import); dbdump --check FILE checks one.
#include "ProgramChecks.h"
#include "Snapshot.h"
#include "base/Error.h"
#include "core/App.h"
#include "database/Database.h"
#include "database/Dump.h"
#include "database/Engine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kHelp =
    "Usage: dbdump [--password WORD] FILE [TABLE]\n"
    "       dbdump [--password WORD] --check FILE\n"
    "\n"
    "Lists FILE (a database of the engine, or a legacy Jet file, which is imported\n"
    "first), read-only: every table sorted by name, or only TABLE. For each table:\n"
    "\n"
    "  table NAME\n"
    "  column NAME TYPE                       one line per column, in column order\n"
    "  index NAME (COL, ...) [unique] [primary]   one line per index\n"
    "  row<TAB>VALUE<TAB>VALUE...             one line per row, in primary-key order\n"
    "                                         when there is one, else in stored order\n"
    "\n"
    "TYPE is the old type name (TEXT(50), SHORT, LONG, BIT, SINGLE, DOUBLE, ...).\n"
    "A Null value is empty; a tab, newline or backslash inside a text is written\n"
    "\\t, \\n or \\\\; binary values are written in hexadecimal.\n"
    "\n"
    "The passwords are the program's: the settings StudentDatabasePassword and\n"
    "LessonDatabasePassword of pelmarin.conf (or of the file PELMARIN_SETTINGS names),\n"
    "tried in turn; --password WORD tries that word alone.\n"
    "A database the program holds open is read from a copy taken without its lock, so\n"
    "dbdump neither waits for the program nor disturbs it; the copy shows what the\n"
    "program had committed.\n"
    "\n"
    "Before it lists a database of the program it runs the checks the program runs when\n"
    "it opens one: a file the program would refuse as damaged is not listed; dbdump\n"
    "prints what is wrong and exits with status 3.\n"
    "\n"
    "--check runs SQLite's integrity check on FILE (with the engine's text order) and\n"
    "prints what it found: \"ok\" for a sound file; the exit status is 3 when it is not.\n"
    "On failure it prints the error number and text and exits with status 1.\n";

// Opens the file with the first of the passwords it takes. The engine's own files are
// opened as a copy in folder (see Snapshot.h); the copy is ours, so it opens writable, which
// lets the engine roll back an unfinished transaction of the holder in the copy.
std::shared_ptr<pel::db::Database> openDatabase(const QString& hostPath, const QStringList& passwords,
                                                const QString& folder)
{
    pel::db::OpenOptions options;
    QString file = hostPath;
    if (pel::dbdump::isEngineFile(hostPath))
        file = pel::dbdump::takeSnapshot(hostPath, folder);
    else
        options.readOnly = true;
    for (qsizetype i = 0;; ++i) {
        options.password = passwords[i];
        try {
            return pel::db::Database::open(file, options);
        } catch (const pel::Error& e) {
            if (e.number() != 3031 || i + 1 == passwords.size())
                throw;
        }
    }
}

// SQLite's integrity check, through the engine's connection so that indexes on text are
// checked in the engine's own order; prints its findings and says whether the file is sound.
bool checkIntegrity(pel::db::Database& db, QTextStream& out)
{
    sqlite3* handle = db.connection().db();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        pel::raise(3024, QString::fromUtf8(sqlite3_errmsg(handle)));
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        found << QString::fromUtf8(sqlite3_errmsg(handle));
    for (const QString& line : std::as_const(found))
        out << line << '\n';
    return found == QStringList{QStringLiteral("ok")};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty() || args.contains("--help") || args.contains("-h")) {
        out << kHelp;
        return args.isEmpty() ? 2 : 0;
    }
    QStringList passwords;
    if (const int i = args.indexOf("--password"); i >= 0 && i + 1 < args.size()) {
        passwords << args[i + 1];
        args.remove(i, 2);
    } else {
        const pel::AppSettings settings = pel::AppSettings::load();
        passwords << settings.studentDatabasePassword << settings.lessonDatabasePassword;
    }
    const bool checking = args.removeAll("--check") > 0;
    if (args.isEmpty() || args.size() > (checking ? 1 : 2)) {
        err << kHelp;
        return 2;
    }
    QTemporaryDir folder;
    try {
        if (!folder.isValid())
            pel::raise(3024, folder.path());
        auto db = openDatabase(args[0], passwords, folder.path());
        if (checking)
            return checkIntegrity(*db, out) ? 0 : 3;
        if (pel::dbdump::isEngineFile(args[0])) {
            try {
                pel::dbdump::checkAsTheProgramDoes(*db);
            } catch (const pel::Error& e) {
                err << "dbdump: error " << e.number() << ": " << e.text() << '\n';
                return 3;
            }
        }
        pel::db::dump(*db, out, args.value(1));
    } catch (const pel::Error& e) {
        out.flush();
        err << "dbdump: error " << e.number() << ": " << e.text() << '\n';
        return 1;
    }
    return 0;
}
