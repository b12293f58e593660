// The Jet import against mdbtools' own export, with indexes it cannot resolve, and on files
// damaged so that libmdb loops, floods its error stream or loses rows.
#include "JetSamples.h"
#include "base/Contained.h"
#include "base/Error.h"
#include "common/TempDir.h"
#include "database/Database.h"
#include "database/Engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <algorithm>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace pel::db;

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // The sample files live beside the checkout: without them the test says so, not crashes.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no test file " << path.toStdString();
    return f.readAll();
}

// A copy of a test file in the test's own folder: the import is written beside its source.
QString copyOf(const pel::test::TempDir& dir, const QString& name, QByteArray content = {})
{
    if (content.isEmpty())
        content = bytes(kJetFolder + QLatin1Char('/') + name);
    return dir.write(name, content);
}

// The lines the program logs while f runs, and what reaches the process's standard error.
struct Captured {
    QStringList log;
    QByteArray stderrBytes;
    int error = 0;
    QString errorText;
};

QStringList* capturedLog = nullptr;

Captured capture(const std::function<void()>& f, const pel::test::TempDir& dir)
{
    Captured c;
    capturedLog = &c.log;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        capturedLog->append(text);
        fprintf(stderr, "%s\n", qPrintable(text));
    });
    fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const QString errPath = dir.file("stderr.txt");
    const int fd = ::open(QFile::encodeName(errPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    try {
        f();
    } catch (const pel::Error& e) {
        c.error = e.number();
        c.errorText = e.text();
    }
    fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    c.stderrBytes = bytes(errPath);
    return c;
}

// A table's rows as mdb-export writes them: one line each, values tab-separated, sorted.
QStringList exportedRows(const QString& file, const QString& table)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {"-H", "-Q", "-d", "\t", file, table});
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << table.toStdString();
    QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    rows.sort();
    return rows;
}

QStringList importedRows(Database& db, const QString& table)
{
    const auto fields = db.fields(table);
    QStringList rows;
    for (auto rs = db.OpenTable(table); !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (const FieldInfo& f : fields)
            values << rs->text(f.name);
        rows << values.join('\t');
    }
    rows.sort();
    return rows;
}

TEST(JetImportFiles, EveryTableHoldsTheRowsThatMdbExportReads)
{
    for (const char* name : {"indexTestV1997-jet3.mdb", "indexTestV2000-jet4.mdb", "delColTestV2000-jet4.mdb"}) {
        SCOPED_TRACE(name);
        pel::test::TempDir dir;
        const QString path = copyOf(dir, name);
        auto db = Database::open(path);
        ASSERT_TRUE(db);
        ASSERT_FALSE(db->tableNames().isEmpty());
        for (const QString& table : db->tableNames()) {
            const QStringList rows = importedRows(*db, table);
            EXPECT_FALSE(rows.isEmpty()) << table.toStdString();
            EXPECT_EQ(rows, exportedRows(path, table)) << table.toStdString();
        }
    }
}

// The error of choosing an index; number 0 when it was accepted.
pel::Error indexError(Recordset& rs, const QString& name)
{
    try {
        rs.setIndex(name);
    } catch (const pel::Error& e) {
        return e;
    }
    return pel::Error(0, QStringLiteral("accepted"));
}

QByteArray patched(const char* name, std::initializer_list<std::pair<int, quint8>> changes)
{
    QByteArray b = bytes(kJetFolder + QLatin1Char('/') + name);
    for (const auto& [at, value] : changes) {
        // A missing sample reads empty: the failure is said already, the patch is left out.
        if (at >= b.size())
            return b;
        b[at] = char(value);
    }
    return b;
}

QByteArray pageZeroed(const char* name, int pageSize, int page)
{
    QByteArray b = bytes(kJetFolder + QLatin1Char('/') + name);
    b.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
    return b;
}

// The table's second index names a column deleted since: the table and its rows come across,
// the index is left out with one log line, and a seek on it says the database is incomplete.
TEST(JetImportFiles, AnIndexWithAColumnThatIsGoneIsLeftOutAndTheDataKept)
{
    pel::test::TempDir dir;
    const QString path = copyOf(dir, "delColTestV2000-jet4.mdb");
    std::shared_ptr<Database> db;
    const Captured c = capture([&] { db = Database::open(path); }, dir);
    ASSERT_EQ(c.error, 0) << c.errorText.toStdString();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tableNames(), QStringList{"Table1"});
    EXPECT_EQ(importedRows(*db, "Table1"), (QStringList{"0\t2\tfoo\tfoo2", "3\t5\tbar\tbar2"}));
    QStringList names;
    for (const IndexInfo& i : db->indexes("Table1"))
        names << i.name;
    EXPECT_EQ(names, QStringList{"id"});
    const QStringList aboutIt = c.log.filter("id2");
    ASSERT_EQ(aboutIt.size(), 1) << c.log.join('\n').toStdString();
    EXPECT_TRUE(aboutIt[0].contains("Table1") && aboutIt[0].contains("left out")) << aboutIt[0].toStdString();

    auto rs = db->OpenTable("Table1");
    const pel::Error leftOut = indexError(*rs, "id2");
    EXPECT_EQ(leftOut.number(), 3343);
    EXPECT_TRUE(leftOut.text().contains("incomplete") && leftOut.text().contains("id2")) << leftOut.text().toStdString();
    rs->setIndex("id"); // the resolved one works
    rs->Seek("=", {3});
    EXPECT_EQ(rs->text("data"), "bar");
    EXPECT_EQ(indexError(*rs, "nothing").number(), 3265); // an index that never was is still "item not found"

    // The dump tool lists it the same way.
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + "/../tools/dbdump/dbdump", {path});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput(),
              "table Table1\ncolumn id LONG\ncolumn id2 LONG\ncolumn data TEXT(50)\ncolumn data2 TEXT(50)\n"
              "index id (id)\nrow\t0\t2\tfoo\tfoo2\nrow\t3\t5\tbar\tbar2\n");
}


// One byte of Table3's definition damaged (found by fuzzing): libmdb reads its columns and
// rows but not its index definitions, and the import crashed on them. The rows come across;
// every index of the table is left out, and a seek on its primary key says so.
TEST(JetImportFiles, ATableWhoseIndexesCannotBeReadKeepsItsRows)
{
    pel::test::TempDir dir;
    const QString path = copyOf(dir, "index-definitions-jet3.mdb", patched("indexTestV1997-jet3.mdb", {{0x1681e, 0x1c}}));
    std::shared_ptr<Database> db;
    const Captured c = capture([&] { db = Database::open(path); }, dir);
    ASSERT_EQ(c.error, 0) << c.errorText.toStdString();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tableNames(), (QStringList{"Table1", "Table2", "Table3"}));
    EXPECT_EQ(importedRows(*db, "Table3"), (QStringList{"10\tbar10", "11\tbar11", "12\tbar12", "13\tbar13"}));
    EXPECT_TRUE(db->indexes("Table3").isEmpty());
    EXPECT_EQ(c.log.filter("Table3").size(), 1) << c.log.join('\n').toStdString();
    auto rs = db->OpenTable("Table3");
    const pel::Error leftOut = indexError(*rs, "PrimaryKey");
    EXPECT_EQ(leftOut.number(), 3343);
    EXPECT_TRUE(leftOut.text().contains("incomplete") && leftOut.text().contains("Table3")) << leftOut.text().toStdString();
}

// Files damaged by a few bytes (found by mutation) or a page: Table1's data page is lost and the
// scan ends with none of its 4 rows; libmdb lists no table; libmdb passes over two tables.
TEST(JetImportFiles, DamagedDataFailsFastQuietlyAndNeverWithRowsMissing)
{
    struct Case {
        const char* name;
        QByteArray content;
        QStringList why; // any of these
    };
    const Case cases[] = {
        {"rows-lost-jet4.mdb", patched("indexTestV2000-jet4.mdb", {{0x180b6, 0xa2}, {0x18332, 0x52}, {0x18d61, 0x55}, {0x18e8e, 0x8d}}),
         {"only 0 of the 4 rows of table Table1"}},
        // The catalogue's page of rows zeroed: libmdb lists no table at all.
        {"catalogue-lost-jet4.mdb", pageZeroed("indexTestV2000-jet4.mdb", 4096, 14),
         {"of the catalogue could be read"}},
        // One byte of the catalogue page's row offsets: the entries of Table1 and Table2 read
        // as fields of nothing, and libmdb passed over both tables.
        {"catalogue-entries-jet3.mdb", patched("indexTestV1997-jet3.mdb", {{36912, 0x7b}}), {"(one reading \"Table1\", one reading \"Table2\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pel::test::TempDir dir;
        const QString path = copyOf(dir, c.name, c.content);
        QElapsedTimer clock;
        clock.start();
        const Captured got = capture([&] { Database::open(path); }, dir);
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(got.error, 3343);
        EXPECT_TRUE(std::any_of(c.why.begin(), c.why.end(), [&](const QString& w) { return got.errorText.contains(w); }))
            << got.errorText.toStdString();
        EXPECT_LE(got.log.size(), 2) << got.log.join('\n').toStdString();
        EXPECT_LT(got.stderrBytes.size(), 8192);
        EXPECT_EQ(bytes(path), c.content);

        // The dump tool refuses it with the same reason, and lists nothing.
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/../tools/dbdump/dbdump", {path});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 1);
        EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_TRUE(err.contains(QLatin1String(c.name)) && err.contains("error 3343")) << err.toStdString();
    }
}

// Inputs that kept libmdb busy for ever in the object properties of the catalogue (fuzzing found
// them): the conversion, run as the fuzz target runs it in process, ends by itself within
// seconds and writes a few lines at most, where it went round one record of the properties,
// printing a warning and a hex dump at each turn, until its time or its memory ran out. The
// child only keeps a test that fails from hanging.
TEST(JetImportFiles, TheConversionEndsByItselfOnFilesThatKeptTheLibraryBusy)
{
    pel::test::TempDir dir;
    const QDir corpus(QStringLiteral(PEL_FUZZ_CORPUS_DIR "/jet"));
    QStringList inputs;
    for (const QString& name : corpus.entryList({QStringLiteral("hang-*.mdb")}, QDir::Files))
        inputs << corpus.filePath(name);
    ASSERT_FALSE(inputs.isEmpty()) << corpus.path().toStdString();
    // Sixteen bytes of the properties changed: the library printed hundreds of thousands of
    // warnings a second.
    inputs << copyOf(dir, "looping-jet3.mdb",
                     patched("indexTestV1997-jet3.mdb", {{0x1a832, 0x64}, {0x1a878, 0xd4}, {0x1a92c, 0x2e}, {0x1a9a5, 0x8f},
                                                         {0x1ab00, 0x33}, {0x1ab2b, 0x4c}, {0x1ab3b, 0x06}, {0x1abb9, 0x93},
                                                         {0x1ac79, 0x62}, {0x1ad0b, 0x92}, {0x1ae9e, 0x98}, {0x1aee4, 0x8b},
                                                         {0x1af29, 0xf4}, {0x1af76, 0x6b}, {0x1af94, 0x9d}, {0x1affa, 0x59}}));
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QString out = dir.file(QFileInfo(input).fileName() + QStringLiteral(".sqlite"));
        pel::ContainedLimits limits;
        limits.milliseconds = 60000;
        limits.warningLines = 1000;
        const pel::ContainedResult result = pel::runContained([&] { return convertJet(input, out); }, limits);
        EXPECT_EQ(result.failure, QString()) << result.answer.toStdString();
        EXPECT_LT(result.warnings.size() + result.warningsDropped, 20) << result.warnings.join('\n').toStdString();
        // Read whole, or refused as damaged.
        EXPECT_TRUE(result.ok || result.answer.startsWith(pel::errorText(3343).toUtf8())) << result.answer.toStdString();
    }
}

} // namespace
