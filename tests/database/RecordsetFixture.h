#pragma once
// The recordset tests' table and helpers on a real SQLite file.
#include "base/Error.h"
#include "common/TempDir.h"
#include "database/Database.h"
#include "database/Engine.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include <functional>

namespace pel::db::test {

inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const pel::Error& e) {
        return e.number();
    }
    return 0;
}

// A commit to the file by another program: a connection of SQLite's own, unknown to the engine.
inline void commitByAnotherProgram(const QString& file, const char* sql)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
    sqlite3_create_collation(other, "LEGACYTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(n1, n2));
        return c != 0 ? c : n1 - n2;
    });
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

// Secoes(CodLicao, CodSecao, TipoSecao, NomeSecao) with a three-column primary key
// and a secondary index on the name.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::create(dir.file("Livro.mdb"));
        db->Execute("CREATE TABLE Secoes (CodLicao SHORT, CodSecao SHORT, TipoSecao TEXT(2), NomeSecao TEXT(50), "
                    "MenuLicao BIT, Pontos SINGLE)");
        db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Secoes (CodLicao, CodSecao, TipoSecao) WITH PRIMARY");
        db->Execute("CREATE INDEX Index1 ON Secoes (NomeSecao)");
        const QList<QVariantList> rows = {
            {1, 1, "PT", "c"}, {1, 1, "AA", "a"}, {1, 2, "PT", "e"}, {2, 1, "PT", "b"}, {1, 3, "IP", "d"}, {3, 1, "WP", QVariant()},
        };
        for (const QVariantList& r : rows)
            db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)", r);
    }

    // The keys of a whole walk from the current row to EOF.
    static QStringList walk(Recordset& rs)
    {
        QStringList keys;
        for (; !rs.Eof(); rs.MoveNext())
            keys << QString("%1-%2-%3").arg(rs.intValue("CodLicao")).arg(rs.intValue("codsecao")).arg(rs.text("TIPOSECAO"));
        return keys;
    }

    pel::test::TempDir dir;
    std::shared_ptr<Database> db;
};

} // namespace pel::db::test
