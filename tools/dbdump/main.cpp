// dbdump FILE [TABLE]: lists a database the engine can open (our SQLite
// files, or a legacy Jet file through its import).
#include "Snapshot.h"
#include "base/Error.h"
#include "core/App.h"
#include "database/Database.h"
#include "database/Dump.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kHelp =
    "Usage: dbdump [--password WORD] FILE [TABLE]\n"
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
    if (args.isEmpty() || args.size() > 2) {
        err << kHelp;
        return 2;
    }
    QTemporaryDir folder;
    try {
        if (!folder.isValid())
            pel::raise(3024, folder.path());
        auto db = openDatabase(args[0], passwords, folder.path());
        pel::db::dump(*db, out, args.value(1));
    } catch (const pel::Error& e) {
        out.flush();
        err << "dbdump: error " << e.number() << ": " << e.text() << '\n';
        return 1;
    }
    return 0;
}
