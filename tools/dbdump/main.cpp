// dbdump FILE [TABLE]: lists a database the engine can open (our SQLite
// files, or a legacy Jet file through its import).
#include "base/Error.h"
#include "database/Dump.h"

#include <QCoreApplication>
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
    "On failure it prints the error number and text and exits with status 1.\n";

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
    pel::db::OpenOptions options;
    options.readOnly = true;
    if (const int i = args.indexOf("--password"); i >= 0 && i + 1 < args.size()) {
        options.password = args[i + 1];
        args.remove(i, 2);
    }
    if (args.isEmpty() || args.size() > 2) {
        err << kHelp;
        return 2;
    }
    try {
        auto db = pel::db::Database::open(args[0], options);
        pel::db::dump(*db, out, args.value(1));
    } catch (const pel::Error& e) {
        out.flush();
        err << "dbdump: error " << e.number() << ": " << e.text() << '\n';
        return 1;
    }
    return 0;
}
