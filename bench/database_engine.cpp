// Seek, index-order scan and update through the recordset engine, against
// the same work in raw SQLite on the same file.
#include "database/Database.h"
#include "database/Engine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace pel::db;

namespace {

constexpr int kRows = 5000;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    Fixture()
    {
        db = Database::create(dir.filePath("bench.mdb"));
        db->Execute("CREATE TABLE Respostas (CodLicao SHORT, CodSecao SHORT, TipoSecao TEXT(2), CodQuestao SHORT, "
                    "Resposta TEXT(100), Pontos SINGLE)");
        db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao) WITH PRIMARY");
        db->connection().begin();
        for (int i = 0; i < kRows; ++i)
            db->Execute("INSERT INTO Respostas VALUES (?, ?, ?, ?, ?, ?)", {i / 500, (i / 50) % 10, "PT", i % 50, "resposta", 1.0});
        db->connection().commit();
        // The student's database, the one walked most, is held exclusively.
        db->Close();
        OpenOptions exclusive;
        exclusive.exclusive = true;
        db = Database::open(dir.filePath("bench.mdb"), exclusive);
    }
    sqlite3* raw() { return db->connection().db(); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void EngineSeek(benchmark::State& state)
{
    auto rs = fixture().db->OpenTable("Respostas");
    rs->setIndex("PrimaryKey");
    int i = 0;
    for (auto _ : state) {
        const int k = (i++ * 7919) % kRows;
        rs->Seek("=", {k / 500, (k / 50) % 10, "pt", k % 50});
        benchmark::DoNotOptimize(rs->value("Resposta"));
    }
}

void RawSeek(benchmark::State& state)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(fixture().raw(),
                       "SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? "
                       "ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao LIMIT 1",
                       -1, &s, nullptr);
    int i = 0;
    for (auto _ : state) {
        const int k = (i++ * 7919) % kRows;
        sqlite3_bind_int(s, 1, k / 500);
        sqlite3_bind_int(s, 2, (k / 50) % 10);
        sqlite3_bind_text(s, 3, "pt", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 4, k % 50);
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_text(s, 4));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void EngineScan(benchmark::State& state)
{
    auto rs = fixture().db->OpenTable("Respostas");
    rs->setIndex("PrimaryKey");
    for (auto _ : state) {
        int n = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            n += rs->intValue("CodQuestao");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RawScan(benchmark::State& state)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(fixture().raw(), "SELECT * FROM Respostas ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao", -1, &s, nullptr);
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            n += sqlite3_column_int(s, 3);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void EngineUpdate(benchmark::State& state)
{
    auto rs = fixture().db->OpenTable("Respostas");
    rs->setIndex("PrimaryKey");
    int i = 0;
    for (auto _ : state) {
        const int k = (i++ * 7919) % kRows;
        rs->Seek("=", {k / 500, (k / 50) % 10, "PT", k % 50});
        rs->Edit();
        rs->setValue("Pontos", double(i % 10));
        rs->Update();
    }
}

void RawUpdate(benchmark::State& state)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(fixture().raw(),
                       "UPDATE Respostas SET Pontos = ? WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?",
                       -1, &s, nullptr);
    int i = 0;
    for (auto _ : state) {
        const int k = (i++ * 7919) % kRows;
        sqlite3_bind_double(s, 1, double(i % 10));
        sqlite3_bind_int(s, 2, k / 500);
        sqlite3_bind_int(s, 3, (k / 50) % 10);
        sqlite3_bind_text(s, 4, "PT", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 5, k % 50);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

} // namespace

BENCHMARK(EngineSeek);
BENCHMARK(RawSeek);
BENCHMARK(EngineScan);
BENCHMARK(RawScan);
BENCHMARK(EngineUpdate);
BENCHMARK(RawUpdate);
BENCHMARK_MAIN();
