// The recordset engine against raw SQLite on the same file in the same run: a seek as the program
// makes it (the index set before every seek), an index-order scan reading every column, on a file
// held exclusively (the student's database) and on one opened shared (the lesson database in local
// mode), a dynaset walked to its end, and the compaction of a student database.
//
// Each figure is a pair of benchmarks "<figure>|project" and "<figure>|raw"; the project side
// carries the goal as the counter "goal" (the largest ratio allowed), and "real" when the figure
// is timed by the clock on the wall (it waits for the disk) rather than by the processor.
// scripts/bench pairs them into its table.
//
// The reads run on the main thread of an application, as the program's do: there a file opened
// shared is read in one transaction per turn of the event loop, and each scan below is one turn.
#include "database/Database.h"
#include "database/Engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace pel::db;

namespace {

constexpr double kEngineGoal = 1.5;
constexpr double kCompactionGoal = 1.3;
const char* const kOrder = "ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao";

// A table of answers as the student's database holds them, of `rows` rows.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    int rows;
    Fixture(int rowCount, bool exclusive) : rows(rowCount)
    {
        db = Database::create(dir.filePath("bench.mdb"));
        db->Execute("CREATE TABLE Respostas (CodLicao SHORT, CodSecao SHORT, TipoSecao TEXT(2), CodQuestao SHORT, "
                    "Resposta TEXT(100), Pontos SINGLE)");
        db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao) WITH PRIMARY");
        db->connection().begin();
        for (int i = 0; i < rows; ++i)
            db->Execute("INSERT INTO Respostas VALUES (?, ?, ?, ?, ?, ?)",
                        {i / 500, (i / 50) % 10, "PT", i % 50, QStringLiteral("resposta %1").arg(i), 1.0});
        db->connection().commit();
        db->Close();
        OpenOptions options;
        options.exclusive = exclusive;
        db = Database::open(dir.filePath("bench.mdb"), options);
    }
    sqlite3* raw() { return db->connection().db(); }
    QVariantList key(int i) const
    {
        const int k = int(qint64(i) * 7919 % rows); // every row in turn, without overflow on long runs
        return {k / 500, (k / 50) % 10, "pt", k % 50};
    }
};

Fixture& fixture(int rows, bool exclusive)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[{rows, exclusive}];
    if (!f)
        f = std::make_unique<Fixture>(rows, exclusive);
    return *f;
}

sqlite3_stmt* prepareRaw(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        std::abort();
    return s;
}

// A text column as a Qt program holds it.
QString rawText(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// Reads every column of the row, as a program using the values would: each as the Qt value the
// program's side hands out (numbers, and texts as QString), so that both sides give the same result.
void readRaw(sqlite3_stmt* s)
{
    benchmark::DoNotOptimize(QVariant(sqlite3_column_int(s, 0)));
    benchmark::DoNotOptimize(QVariant(sqlite3_column_int(s, 1)));
    benchmark::DoNotOptimize(QVariant(rawText(s, 2)));
    benchmark::DoNotOptimize(QVariant(sqlite3_column_int(s, 3)));
    benchmark::DoNotOptimize(QVariant(rawText(s, 4)));
    benchmark::DoNotOptimize(QVariant(sqlite3_column_double(s, 5)));
}

void readProject(Recordset& rs)
{
    static const QString names[] = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "Resposta", "Pontos"};
    for (const QString& name : names)
        benchmark::DoNotOptimize(rs.value(name));
}

void goal(benchmark::State& state, double ratio, bool real = false)
{
    state.counters["goal"] = ratio;
    if (real)
        state.counters["real"] = 1;
}

// ---------------------------------------------------------------- seek

void seekProject(benchmark::State& state, int rows)
{
    Fixture& f = fixture(rows, true);
    auto rs = f.db->OpenTable("Respostas");
    int i = 0;
    for (auto _ : state) {
        rs->setIndex("PrimaryKey");
        rs->Seek("=", f.key(i++));
        benchmark::DoNotOptimize(rs->value("Resposta"));
    }
    goal(state, kEngineGoal);
}

void seekRaw(benchmark::State& state, int rows)
{
    Fixture& f = fixture(rows, true);
    sqlite3_stmt* s = prepareRaw(f.raw(), QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? "
                                                         "AND TipoSecao = ? AND CodQuestao = ? %1 LIMIT 1").arg(kOrder));
    int i = 0;
    for (auto _ : state) {
        const QVariantList k = f.key(i++);
        sqlite3_bind_int(s, 1, k[0].toInt());
        sqlite3_bind_int(s, 2, k[1].toInt());
        sqlite3_bind_text(s, 3, "pt", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 4, k[3].toInt());
        sqlite3_step(s);
        benchmark::DoNotOptimize(QVariant(rawText(s, 4)));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// ---------------------------------------------------------------- index-order scan

void scanProject(benchmark::State& state, int rows, bool exclusive)
{
    Fixture& f = fixture(rows, exclusive);
    auto rs = f.db->OpenTable("Respostas");
    rs->setIndex("PrimaryKey");
    for (auto _ : state) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            readProject(*rs);
        QCoreApplication::sendPostedEvents(); // the turn ends
    }
    goal(state, kEngineGoal);
}

void scanRaw(benchmark::State& state, int rows, bool exclusive)
{
    Fixture& f = fixture(rows, exclusive);
    sqlite3_stmt* s = prepareRaw(f.raw(), QStringLiteral("SELECT * FROM Respostas %1").arg(kOrder));
    for (auto _ : state) {
        while (sqlite3_step(s) == SQLITE_ROW)
            readRaw(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// ---------------------------------------------------------------- dynaset walk

void dynasetProject(benchmark::State& state, int rows)
{
    Fixture& f = fixture(rows, true);
    const QString sql = QStringLiteral("SELECT * FROM Respostas %1").arg(kOrder);
    for (auto _ : state) {
        auto rs = f.db->OpenDynaset(sql);
        for (; !rs->Eof(); rs->MoveNext())
            readProject(*rs);
    }
    goal(state, kEngineGoal);
}

void dynasetRaw(benchmark::State& state, int rows)
{
    Fixture& f = fixture(rows, true);
    sqlite3_stmt* s = prepareRaw(f.raw(), QStringLiteral("SELECT * FROM Respostas %1").arg(kOrder));
    for (auto _ : state) {
        while (sqlite3_step(s) == SQLITE_ROW)
            readRaw(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// ---------------------------------------------------------------- compaction

// A student database of about `megabytes` MB, half of it in rows deleted since, as compaction finds it.
QString compactionSource(int megabytes)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto& dir = dirs[megabytes];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        auto db = Database::create(dir->filePath("Aluno.mdb"), "pw");
        db->Execute("CREATE TABLE Respostas (CodLicao SHORT, CodQuestao LONG, Resposta MEMO)");
        db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Respostas (CodLicao, CodQuestao) WITH PRIMARY");
        db->Execute("CREATE INDEX Index1 ON Respostas (Resposta)");
        const QString text(200, QLatin1Char('x'));
        const int rows = megabytes * 1024 * 1024 / 250 * 2;
        db->connection().begin();
        for (int i = 0; i < rows; ++i)
            db->Execute("INSERT INTO Respostas VALUES (?, ?, ?)", {i % 30, i, text + QString::number(i)});
        db->Execute("DELETE FROM Respostas WHERE CodQuestao % 2 = 0");
        db->connection().commit();
        db->Close();
    }
    return dir->filePath("Aluno.mdb");
}

int legacyText(void*, int n1, const void* a, int n2, const void* b)
{
    const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(n1, n2));
    return c != 0 ? c : n1 - n2;
}

void compactionProject(benchmark::State& state, int megabytes)
{
    const QString source = compactionSource(megabytes);
    const QString target = QFileInfo(source).absolutePath() + "/Compacto.mdb";
    for (auto _ : state) {
        CompactDatabase(source, target, "pw");
        OpenOptions options;
        options.exclusive = true;
        options.password = "pw";
        Database::open(target, options)->Close();
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    goal(state, kCompactionGoal, true);
}

void compactionRaw(benchmark::State& state, int megabytes)
{
    const QString source = compactionSource(megabytes);
    const QByteArray temp = QFile::encodeName(QFileInfo(source).absolutePath() + "/.Compacto.tmp");
    const QByteArray target = QFile::encodeName(QFileInfo(source).absolutePath() + "/Compacto.mdb");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, legacyText);
        char* sql = sqlite3_mprintf("VACUUM INTO %Q", temp.constData());
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_free(sql);
        sqlite3_close(db);
        std::rename(temp.constData(), target.constData());
        sqlite3_open_v2(target.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        state.PauseTiming();
        std::remove(target.constData());
        state.ResumeTiming();
    }
}

template <typename F, typename... Args>
void pair(const std::string& figure, F project, F raw, Args... args)
{
    benchmark::RegisterBenchmark((figure + "|project").c_str(), project, args...);
    benchmark::RegisterBenchmark((figure + "|raw").c_str(), raw, args...);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (const int rows : {5000, 20000}) {
        const std::string n = std::to_string(rows);
        pair("seek, setIndex then Seek, " + n + " rows", seekProject, seekRaw, rows);
        pair("index-order scan, all columns, " + n + " rows", scanProject, scanRaw, rows, true);
        pair("index-order scan, all columns, shared open, " + n + " rows", scanProject, scanRaw, rows, false);
        pair("dynaset opened and walked, " + n + " rows", dynasetProject, dynasetRaw, rows);
    }
    for (const int megabytes : {1, 5})
        for (auto* b : {benchmark::RegisterBenchmark(("compaction and open, " + std::to_string(megabytes) + " MB|project").c_str(),
                                                     compactionProject, megabytes),
                        benchmark::RegisterBenchmark(("compaction and open, " + std::to_string(megabytes) + " MB|raw").c_str(),
                                                     compactionRaw, megabytes)})
            b->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
