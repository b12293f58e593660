// Files: passwords, exclusive and shared opens, compaction, the Jet import and bad input.
#include "JetSamples.h"
#include "base/Error.h"
#include "common/IdleTurn.h"
#include "common/TempDir.h"
#include "database/Database.h"
#include "database/Dump.h"
#include "database/Engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace pel::db;

namespace {

// The tool is built beside the tests in the same build tree.
QString dbdumpPath()
{
    // Built from the test binary's own folder, so the working directory does not matter. It needs
    // a live QCoreApplication.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/dbdump/dbdump");
}

// Turns an outcome into one number that EXPECT_EQ can compare: 0 when f returns, otherwise the
// number of the pel::Error it threw. Another type of exception passes through and fails the test,
// and so does an Error without a text.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const pel::Error& e) {
        EXPECT_FALSE(e.text().isEmpty());
        return e.number();
    }
    return 0;
}

// The two rows, Ana in A and Rui in B, are what the counts of 2 in the tests rest on. The handle
// is local and gone on return, so the caller may open the file exclusively or compare its bytes.
QString makeDatabase(const pel::test::TempDir& dir, const QString& name, const QString& password = {})
{
    auto db = Database::create(dir.file(name), password);
    db->Execute("CREATE TABLE Alunos (Nome TEXT(40), Turma TEXT(10))");
    db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Alunos (Nome) WITH PRIMARY");
    db->Execute("INSERT INTO Alunos VALUES (?, ?)", {"Ana", "A"});
    db->Execute("INSERT INTO Alunos VALUES (?, ?)", {"Rui", "B"});
    return dir.file(name);
}

// A write by another program that waits for no lock: SQLITE_BUSY while a reader holds the file.
int writeByAnotherProgram(const QString& path)
{
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &other);
    // With no busy timeout SQLite answers at once, so the return code shows the state of the lock
    // at this very moment.
    sqlite3_busy_timeout(other, 0);
    // Sets each Turma to itself: a real write that needs the file's lock but leaves the data as
    // the tests expect it.
    const int rc = sqlite3_exec(other, "UPDATE Alunos SET Turma = Turma", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return rc;
}

// A wrong password and a missing one give the same 3031, and neither attempt may change a byte of
// the file.
TEST(DatabaseFile, PasswordIsCheckedAndNeverStoredInTheClear)
{
    pel::test::TempDir dir;
    const QString secret = QStringLiteral("s3cr3t-word");
    const QString path = makeDatabase(dir, "Aluno.mdb", secret);
    const QByteArray before = pel::test::fileBytes(path);
    EXPECT_FALSE(before.contains(secret.toUtf8()));
    // The braces fill OpenOptions in order: exclusive, read-only, password.
    EXPECT_EQ(errorOf([&] { Database::open(path, {false, false, "wrong"}); }), 3031);
    EXPECT_EQ(errorOf([&] { Database::open(path); }), 3031);
    EXPECT_EQ(pel::test::fileBytes(path), before);
    auto db = Database::open(path, {false, false, secret});
    EXPECT_EQ(db->OpenTable("Alunos")->RecordCount(), 2);
    // Creating over an existing file is refused with 3204, so a database cannot be replaced by
    // accident.
    EXPECT_EQ(errorOf([&] { Database::create(path); }), 3204);
}

// Two numbers tell the refusals apart: 3045 when an exclusive open meets shared holders, 3356 when
// any open meets an exclusive one. The inner blocks matter, since their handles must be gone
// before the next kind of open can succeed.
TEST(DatabaseFile, ExclusiveAndSharedOpensExcludeEachOther)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Aluno.mdb");
    {
        auto shared = Database::open(path);
        // A shared read-only open and a shared writable one live side by side.
        auto shared2 = Database::open(path, {false, true, {}});
        EXPECT_EQ(errorOf([&] { Database::open(path, {true, false, {}}); }), 3045);
    }
    {
        auto exclusive = Database::open(path, {true, false, {}});
        EXPECT_EQ(errorOf([&] { Database::open(path); }), 3356);
        EXPECT_EQ(errorOf([&] { Database::open(path, {true, false, {}}); }), 3356);

        // Another process sees the same lock: not even a shared one is granted.
        QProcess other;
        // flock runs "true" and exits with 0 if it gets the lock; with --nonblock it exits with 1
        // when another holder is in the way. The exit code 1 below therefore proves a lock that
        // other processes see, not just bookkeeping inside this one.
        other.start("flock", {"--nonblock", "--shared", path, "true"});
        ASSERT_TRUE(other.waitForFinished(20000));
        EXPECT_EQ(other.exitCode(), 1);
    }
    // Closed: both open again.
    auto again = Database::open(path, {true, false, {}});
    // Close lets go of the file while the object still lives: later use of it gives 3420, and the
    // shared open below succeeds although "again" is still in scope.
    again->Close();
    EXPECT_EQ(errorOf([&] { again->OpenTable("Alunos"); }), 3420);
    auto shared = Database::open(path);
}

TEST(DatabaseFile, ReadOnlyOpenRefusesWrites)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Msg.mdb");
    const QByteArray before = pel::test::fileBytes(path);
    auto db = Database::open(path, {false, true, {}});
    EXPECT_EQ(errorOf([&] { db->Execute("DELETE FROM Alunos"); }), 3027);
    auto rs = db->OpenTable("Alunos");
    // Edit and setValue stand outside errorOf because they must succeed even here: they change
    // only the recordset's pending row. The refusal comes at Update, where the row would reach the
    // file.
    rs->Edit();
    rs->setValue("Turma", "C");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3027);
    db->Close();
    EXPECT_EQ(pel::test::fileBytes(path), before);
}

// A catalogue nothing writes while it is open keeps its shared lock from the first read to the
// close, across turns of the event loop: other readers read it, a writer finds it busy. A plain
// read-only open takes the lock per turn and lets the writer in between.
TEST(DatabaseFile, AnUnchangingCatalogueKeepsItsSharedLockUntilClosed)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Msg.mdb");
    // Both kinds of open run the same steps on the same file, so the lock is the only difference.
    // Each round closes its handles and leaves the file free for the next.
    for (const bool unchanging : {false, true}) {
        SCOPED_TRACE(unchanging ? "unchanging" : "read-only");
        OpenOptions options;
        options.readOnly = true;
        options.unchanging = unchanging;
        auto db = Database::open(path, options);
        EXPECT_EQ(db->OpenTable("Alunos")->RecordCount(), 2);
        pel::test::idleTurn();
        // After the idle turn the plain read-only open has let go and the write succeeds; the
        // unchanging one still holds its shared lock, so the same write is busy.
        EXPECT_EQ(writeByAnotherProgram(path), unchanging ? SQLITE_BUSY : SQLITE_OK);
        auto reader = Database::open(path, {false, true, {}});
        EXPECT_EQ(reader->OpenTable("Alunos")->RecordCount(), 2);
        EXPECT_EQ(db->OpenTable("Alunos")->RecordCount(), 2);
        db->Close();
        // The reader has just read and may hold a shared lock of its own, so it must be closed too
        // before the last write can be expected to succeed.
        reader->Close();
        EXPECT_EQ(writeByAnotherProgram(path), SQLITE_OK);
    }
}

// A file opened shared is read in one transaction while the program works, across the yields
// that only let pending events through (a correction yields several times between its reads), and
// let go once the loop comes to wait: another program writes between two inputs of the student.
TEST(DatabaseFile, ASharedFileIsLetGoWhenTheLoopWaitsNotAtEachYield)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Livro.mdb");
    auto db = Database::open(path);
    EXPECT_EQ(db->OpenTable("Alunos")->RecordCount(), 2);
    // processEvents handles what is pending and returns without waiting, so it counts as a yield:
    // the read lock stays and the other program is refused.
    QCoreApplication::processEvents();
    EXPECT_EQ(writeByAnotherProgram(path), SQLITE_BUSY);
    EXPECT_EQ(db->OpenTable("Alunos")->RecordCount(), 2);
    pel::test::idleTurn();
    EXPECT_EQ(writeByAnotherProgram(path), SQLITE_OK);
}

TEST(DatabaseFile, CompactionCopiesAndNeverHarmsTheSource)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Aluno.mdb", "pw");
    const QByteArray before = pel::test::fileBytes(path);
    CompactDatabase(path, dir.file("TEMP.MDB"), "pw");
    EXPECT_EQ(pel::test::fileBytes(path), before);
    auto copy = Database::open(dir.file("TEMP.MDB"), {false, false, "pw"});
    EXPECT_EQ(copy->OpenTable("Alunos")->RecordCount(), 2);
    // The one index is the PrimaryKey that makeDatabase creates; a copy with rows alone would give
    // 0.
    EXPECT_EQ(copy->indexes("Alunos").size(), 1);
    copy->Close();
    EXPECT_EQ(errorOf([&] { CompactDatabase(path, dir.file("TEMP.MDB"), "pw"); }), 3204);
    // OTHER.MDB does not exist yet, so the 3031 can only come from the password. The folder
    // listing further down also shows that this attempt left no file behind.
    EXPECT_EQ(errorOf([&] { CompactDatabase(path, dir.file("OTHER.MDB"), "bad"); }), 3031);

    // Interrupted before the rename: no target, no temporary file, the source as it was.
    QFile::remove(dir.file("TEMP.MDB"));
    // compactRename is a replaceable function shared by the whole process. It must be put back, or
    // later compactions in this run would fail as well; errorOf catches the Error in between, so
    // the restoring line is reached.
    const auto saved = compactRename;
    compactRename = [](const QString&, const QString&) { return false; };
    EXPECT_EQ(errorOf([&] { CompactDatabase(path, dir.file("TEMP.MDB"), "pw"); }), 75);
    compactRename = saved;
    // Hidden files are listed too, so a temporary file with a leading dot would not go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Aluno.mdb"});
    EXPECT_EQ(pel::test::fileBytes(path), before);
}

// The state a writer killed inside a commit leaves: changed pages already in the file and the
// journal that holds the old ones beside it. Made by copying both while a transaction that
// spilled its pages is open, then rolling that one back.
QString crashedCopy(const pel::test::TempDir& dir, const QString& path, const QString& name)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The tiny cache forces changed pages into the file before any commit. Each value becomes Z
    // and 3000 zeros (1500 bytes in hex), so 302 rows make about 900 KB, far more than the cache
    // holds. The Z also marks rows that were not rolled back.
    sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE Alunos SET Turma = 'Z' || hex(zeroblob(1500))",
                 nullptr, nullptr, nullptr);
    const QString copy = dir.file(name);
    EXPECT_TRUE(QFile::exists(path + "-journal"));
    EXPECT_TRUE(QFile::copy(path, copy));
    // SQLite finds a journal by its name beside the database, so the copy's journal must carry the
    // copy's name. Both files are copied before the rollback, which would restore the pages and
    // end the journal.
    EXPECT_TRUE(QFile::copy(path + "-journal", copy + "-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The source is back to its old state here. If the copy equalled it, no page had been spilled
    // and the recovery tests would pass without recovering anything.
    EXPECT_NE(pel::test::fileBytes(copy), pel::test::fileBytes(path)) << "the transaction never reached the file";
    return copy;
}

// SQLite cannot roll back a journal through a read-only connection, so the read-only cases show
// that the open itself sees to the recovery first.
TEST(DatabaseFile, AnyOpenRecoversAKilledWritersJournal)
{
    pel::test::TempDir dir;
    const QString path = makeDatabase(dir, "Aluno.mdb", "pw");
    {
        auto db = Database::open(path, {true, false, "pw"});
        db->beginTransaction();
        // With Ana and Rui this makes 302 rows, enough pages for the update in crashedCopy to
        // spill. Their Turma C gives the third expected value.
        for (int i = 0; i < 300; ++i)
            db->Execute("INSERT INTO Alunos VALUES (?, ?)", {QStringLiteral("Aluno %1").arg(i), "C"});
        db->commitTransaction();
    }
    // Reduces the table to its distinct Turma values in order. A recovered file gives exactly A,
    // B, C; one page left from the killed transaction would add a value that starts with Z.
    auto turmas = [](Database& db) {
        QStringList out;
        for (auto rs = db.OpenDynaset("SELECT DISTINCT Turma FROM Alunos ORDER BY Turma"); !rs->Eof(); rs->MoveNext())
            out << rs->text("Turma");
        return out;
    };
    const QStringList before = {"A", "B", "C"};
    struct Case {
        const char* how;
        OpenOptions options;
    } cases[] = {{"read-only", {false, true, "pw"}},
                 {"read-only exclusive", {true, true, "pw"}},
                 {"writable", {true, false, "pw"}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case needs a fresh name, because QFile::copy does not overwrite an existing file.
        const QString crashed = crashedCopy(dir, path, QStringLiteral("crashed%1.mdb").arg(++n));
        auto db = Database::open(crashed, c.options);
        EXPECT_EQ(turmas(*db), before);
        // SQLite answers with the single row "ok" when the file's structure is sound, which the
        // Turma values alone would not show.
        EXPECT_EQ(db->OpenDynaset("PRAGMA integrity_check")->value("integrity_check").toString(), "ok");
        db->Close();
        EXPECT_FALSE(QFile::exists(crashed + "-journal"));
    }
    // The compaction reads its source read-only.
    const QString crashed = crashedCopy(dir, path, "crashed-compact.mdb");
    CompactDatabase(crashed, dir.file("TEMP.MDB"), "pw");
    auto copy = Database::open(dir.file("TEMP.MDB"), {true, true, "pw"});
    EXPECT_EQ(turmas(*copy), before);
}

// The three tables of the sample Jet files, as their README lists them.
const char* const kJetDump =
    "table Table1\n"
    "column id LONG\ncolumn otherfk1 LONG\ncolumn otherfk2 LONG\ncolumn data TEXT(50)\ncolumn otherfk3 LONG\n"
    "row\t0\t0\t10\tbaz0\t0\nrow\t1\t1\t11\tbaz11\t0\nrow\t2\t1\t11\tbaz11-2\t0\nrow\t3\t2\t13\tbaz13\t0\n"
    "table Table2\n"
    "column id LONG\ncolumn data TEXT(50)\n"
    "row\t0\tfoo0\nrow\t1\tfoo1\nrow\t2\tfoo2\n"
    "table Table3\n"
    "column id LONG\ncolumn data TEXT(50)\n"
    "row\t10\tbar10\nrow\t11\tbar11\nrow\t12\tbar12\nrow\t13\tbar13\n";

// The parameter is the name of a sample file. Both samples are held to the same kJetDump, so the
// two formats must import alike.
class JetImport : public ::testing::TestWithParam<const char*> {};

TEST_P(JetImport, ImportsTablesColumnsIndexesAndRowsWithoutWritingTheJetFile)
{
    pel::test::TempDir dir;
    const QString source = kJetFolder + QLatin1Char('/') + GetParam();
    // Works on a copy, because the import leaves files beside its source.
    const QString path = dir.write(GetParam(), pel::test::fileBytes(source));
    const QByteArray before = pel::test::fileBytes(path);
    QString text;
    {
        auto db = Database::open(path);
        EXPECT_EQ(db->hostPath(), path);
        // The stream ends with this block, so all it wrote has reached text before the lines are
        // split below.
        QTextStream out(&text);
        dump(*db, out);
        for (const QString& t : db->tableNames()) {
            bool primary = false;
            for (const IndexInfo& i : db->indexes(t))
                primary = primary || (i.primary && i.columns == QStringList{"id"});
            EXPECT_TRUE(primary) << t.toStdString();
        }
        // The table is Table3 and its column data: the other spelling here checks that names are
        // found whatever their case.
        auto rs = db->OpenTable("table3");
        rs->setIndex("PrimaryKey");
        // The keys are 10, 11, 12 and 13, so the first one above 11 is 12, whose data is bar12.
        rs->Seek(">", {11});
        EXPECT_EQ(rs->text("DATA"), "bar12");
    }
    QStringList withoutIndexes;
    // kJetDump has no index lines, so they are dropped before comparing; the primary keys were
    // checked above.
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith("index "))
            withoutIndexes << line;
    EXPECT_EQ(withoutIndexes.join('\n') + '\n', QString::fromLatin1(kJetDump));
    EXPECT_EQ(pel::test::fileBytes(path), before);

    // Reused while the Jet file is unchanged.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // A second open must find the earlier import: a new file beside the source would change the
    // listing.
    auto again = Database::open(path);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);

    // The tool prints the same.
    QProcess tool;
    tool.start(dbdumpPath(), {path, "Table2"});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 0);
    // Only the beginning is compared, which also fixes the order: table, columns, then indexes.
    EXPECT_TRUE(tool.readAllStandardOutput().startsWith("table Table2\ncolumn id LONG\ncolumn data TEXT(50)\nindex "));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, JetImport, ::testing::Values("indexTestV1997-jet3.mdb", "indexTestV2000-jet4.mdb"));

TEST(DatabaseFile, BadFilesGiveErrorsAndStayUnchanged)
{
    pel::test::TempDir dir;
    const QByteArray jet3 = pel::test::fileBytes(kJetFolder + "/indexTestV1997-jet3.mdb");
    const QByteArray jet4 = pel::test::fileBytes(kJetFolder + "/indexTestV2000-jet4.mdb");
    QByteArray random(8192, '\0');
    // Fixed seeds, here and in damaged, give the same bytes on every run, so a failure can be
    // repeated.
    QRandomGenerator gen(7);
    for (char& c : random)
        c = char(gen.bounded(256));
    // Overwrites the pages from "from" up to but not including "to", counted from 0, in its own
    // copy of the file. With 2048, 2 and 3 that is one page, bytes 4096 to 6143.
    auto damaged = [&](QByteArray file, int pageSize, int from, int to) {
        QRandomGenerator g(11);
        // Stops at the last whole page, so a range that reaches past the end of the file is
        // harmless.
        for (int p = from; p < to && (p + 1) * pageSize <= file.size(); ++p)
            for (int i = 0; i < pageSize; ++i)
                file[p * pageSize + i] = char(g.bounded(256));
        return file;
    };
    // The first 100 bytes are exactly SQLite's file header: the file is still recognisable as a
    // database but holds no complete page.
    QByteArray sqliteTruncated = pel::test::fileBytes(makeDatabase(dir, "good.mdb")).left(100);
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"random.mdb", random},
        {"empty.mdb", QByteArray()},
        {"truncated-jet3.mdb", jet3.left(jet3.size() / 2 + 1000)},
        {"halfpage-jet4.mdb", jet4.left(4096 * 2)},
        {"damaged-catalogue-jet3.mdb", damaged(jet3, 2048, 2, 3)},
        {"damaged-data-jet3.mdb", damaged(jet3, 2048, 3, 40)},
        {"damaged-jet4.mdb", damaged(jet4, 4096, 1, 72)},
        {"truncated-sqlite.mdb", sqliteTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.write(c.name, c.content);
        // The dump is part of the attempt, so damage that shows only when rows are read counts as
        // well as damage found by the open.
        const int error = errorOf([&] {
            auto db = Database::open(path);
            QString text;
            QTextStream out(&text);
            dump(*db, out);
        });
        // A damaged page may spare the tables (then the import works); otherwise 3343.
        if (QByteArray(c.name).startsWith("damaged-data"))
            EXPECT_TRUE(error == 0 || error == 3343) << error;
        else
            EXPECT_EQ(error, 3343);
        // Holds for each outcome: whether the file was imported or refused, its bytes stay as
        // written.
        EXPECT_EQ(pel::test::fileBytes(path), c.content);
    }
    // A path without a file is an error of its own, 3024, not one more damaged database.
    EXPECT_EQ(errorOf([&] { Database::open(dir.file("missing.mdb")); }), 3024);
}

} // namespace
