// Table recordsets, the old DDL and the value rules, on real SQLite files.
#include "RecordsetFixture.h"
#include "common/IdleTurn.h"

using namespace pel::db;
using namespace pel::db::test;

namespace {

TEST_F(RecordsetTest, CatalogueKeepsOldTypesAndIndexesPerTable)
{
    const QList<FieldInfo> f = db->fields("secoes");
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0].type, "SHORT");
    EXPECT_EQ(f[2].type, "TEXT(2)");
    EXPECT_EQ(f[2].size, 2);
    EXPECT_EQ(f[4].type, "BIT");
    EXPECT_EQ(f[5].type, "SINGLE");
    EXPECT_TRUE(db->tableExists("SECOES"));
    EXPECT_TRUE(db->fieldExists("Secoes", "nomesecao"));
    EXPECT_FALSE(db->fieldExists("Secoes", "Nada"));
    EXPECT_EQ(db->tableNames(), QStringList{"Secoes"});

    // The same index name on another table is its own index; on the same table it is 3375.
    db->Execute("CREATE TABLE Licoes (CodLicao SHORT, TituloLicao TEXT(50))");
    db->Execute("CREATE INDEX Index1 ON Licoes (TituloLicao)");
    EXPECT_EQ(errorOf([&] { db->Execute("CREATE INDEX Index1 ON Secoes (CodSecao)"); }), 3375);
    EXPECT_EQ(errorOf([&] { db->Execute("CREATE INDEX Index9 ON Nada (CodSecao)"); }), 3376);
    EXPECT_EQ(errorOf([&] { db->Execute("ALTER TABLE Secoes ADD COLUMN nomesecao TEXT(5)"); }), 3380);
    db->Execute("ALTER TABLE Secoes ADD COLUMN InicioFrase BIT");
    EXPECT_EQ(db->fields("Secoes").last().type, "BIT");
    const QList<IndexInfo> idx = db->indexes("Secoes");
    ASSERT_EQ(idx.size(), 2);
    EXPECT_EQ(idx[0].name, "Index1");
    EXPECT_EQ(idx[1].name, "PrimaryKey");
    EXPECT_TRUE(idx[1].primary);
    EXPECT_EQ(idx[1].columns, (QStringList{"CodLicao", "CodSecao", "TipoSecao"}));
    EXPECT_EQ(db->indexes("Licoes").size(), 1);
    // The catalogue survives reopening.
    db->Close();
    db = Database::open(dir.file("Livro.mdb"));
    EXPECT_EQ(db->indexes("Secoes").size(), 2);
    EXPECT_EQ(db->fields("Secoes")[0].type, "SHORT");
}

TEST_F(RecordsetTest, WalksInIndexOrderAndSeeksPrefixes)
{
    auto rs = db->OpenTable("Secoes");
    EXPECT_EQ(walk(*rs).size(), 6); // rowid order without an index
    rs->setIndex("primarykey");
    EXPECT_EQ(rs->Index(), "PrimaryKey");
    rs->MoveFirst();
    EXPECT_EQ(walk(*rs), (QStringList{"1-1-AA", "1-1-PT", "1-2-PT", "1-3-IP", "2-1-PT", "3-1-WP"}));

    struct Case {
        const char* op;
        QVariantList key;
        const char* first; // nullptr: no match
    };
    const Case cases[] = {
        {"=", {1}, "1-1-AA"},                // a prefix lands on the first row in index order
        {"=", {1, 1, "pt "}, "1-1-PT"},      // text without case, trailing blanks ignored
        {"=", {1, 2}, "1-2-PT"},
        {"=", {1, 4}, nullptr},
        {">=", {1, 2}, "1-2-PT"},
        {">", {1, 2}, "1-3-IP"},
        {">", {1}, "2-1-PT"},
        {"<", {2}, "1-3-IP"},                // "<" lands on the last row below the key
        {"<=", {1, 1}, "1-1-PT"},
        {"<", {1}, nullptr},
        {">", {3}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + QVariant(c.key).toStringList().join(",").toStdString());
        rs->Seek(c.op, c.key);
        if (!c.first) {
            EXPECT_TRUE(rs->NoMatch());
            EXPECT_EQ(errorOf([&] { rs->value("NomeSecao"); }), 3021);
            continue;
        }
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(walk(*rs).value(0), c.first);
    }
    // After a prefix seek MoveNext continues in index order.
    rs->Seek("=", {1});
    rs->MoveNext();
    EXPECT_EQ(rs->text("TipoSecao"), "PT");
    EXPECT_EQ(rs->intValue("CodSecao"), 1);

    // Nulls sort first in an index.
    rs->setIndex("Index1");
    rs->MoveFirst();
    EXPECT_TRUE(rs->value("NomeSecao").isNull());
    EXPECT_EQ(rs->text("NomeSecao"), "");
    rs->MoveNext();
    EXPECT_EQ(rs->text("NomeSecao"), "a");
    EXPECT_EQ(errorOf([&] { rs->setIndex("Index7"); }), 3265);
    EXPECT_EQ(errorOf([&] { rs->value("Nada"); }), 3265);
}

TEST_F(RecordsetTest, EofBofAtBothEnds)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->MoveLast();
    EXPECT_EQ(rs->text("TipoSecao"), "WP");
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->value("CodLicao"); }), 3021);
    rs->MovePrevious();
    EXPECT_EQ(rs->text("TipoSecao"), "WP");
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), 3021);
    rs->MoveNext();
    EXPECT_EQ(rs->text("TipoSecao"), "AA");

    db->Execute("DELETE FROM Secoes");
    auto empty = db->OpenTable("Secoes");
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(errorOf([&] { empty->MoveFirst(); }), 3021);
}

TEST_F(RecordsetTest, CursorSeesChangesMadeElsewhere)
{
    auto rs = db->OpenTable("Secoes");
    auto other = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    other->setIndex("PrimaryKey");
    rs->Seek("=", {1, 2, "PT"});
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(rs->RecordCount(), 6);

    // A row added through SQL before the current one, one through another recordset after it.
    db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)", {1, 1, "ZZ", "z"});
    other->AddNew();
    other->setValue("CodLicao", 1);
    other->setValue("CodSecao", 2);
    other->setValue("TipoSecao", "QQ");
    other->Update();
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    EXPECT_EQ(rs->RecordCount(), 8);
    EXPECT_EQ(rs->text("TipoSecao"), "PT");

    // Changed through SQL: the current row shows the new value.
    db->Execute("UPDATE Secoes SET NomeSecao = ? WHERE TipoSecao = 'PT' AND CodSecao = 2", {"novo"});
    EXPECT_EQ(rs->text("NomeSecao"), "novo");

    // The next row was deleted elsewhere: MoveNext skips it.
    db->Execute("DELETE FROM Secoes WHERE CodLicao = 1 AND CodSecao = 2 AND TipoSecao = 'QQ'");
    rs->MoveNext();
    EXPECT_EQ(rs->text("TipoSecao"), "IP");

    // The current row deleted through the recordset: 3167 until it moves on.
    rs->MovePrevious();
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->value("NomeSecao"); }), 3167);
    rs->MoveNext();
    EXPECT_EQ(rs->text("TipoSecao"), "IP");
    EXPECT_EQ(rs->RecordCount(), 6);
    EXPECT_EQ(errorOf([&] { rs->setValue("NomeSecao", "x"); }), 3020);
}

// Another program commits to a file opened shared (here a connection of SQLite's own, unknown to
// the engine): the change shows once the engine next reads the file, in the current row's values
// and in the rows a walk has read ahead.
TEST_F(RecordsetTest, ACommitByAnotherProgramShowsOnceTheFileIsReadAgain)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {1, 2, "PT"});
    rs->MoveNext(); // 1-3-IP, with the rows after it read ahead
    ASSERT_EQ(rs->text("NomeSecao"), "d");
    // The engine reads a shared file in one transaction per event-loop turn: the other program
    // writes between turns.
    pel::test::idleTurn();
    commitByAnotherProgram(dir.file("Livro.mdb"), "UPDATE Secoes SET NomeSecao = NomeSecao || '2' WHERE TipoSecao IN ('IP', 'PT')");

    db->OpenTable("Secoes")->RecordCount(); // the engine reads the file
    EXPECT_EQ(rs->text("NomeSecao"), "d2");
    rs->MoveNext();
    EXPECT_EQ(rs->text("NomeSecao"), "b2");
}

// The data version a kept value is checked against stays while nothing changes, and changes with
// a write of this program and with a commit of another program between two turns of the event
// loop, though this program has not read the file since.
TEST_F(RecordsetTest, DataVersionSeesEveryChangeOfTheFile)
{
    const quint64 first = db->dataVersion();
    db->OpenTable("Secoes")->RecordCount();
    EXPECT_EQ(db->dataVersion(), first);
    db->Execute("UPDATE Secoes SET NomeSecao = 'x' WHERE CodSecao = 3");
    const quint64 written = db->dataVersion();
    EXPECT_NE(written, first);

    pel::test::idleTurn();
    commitByAnotherProgram(dir.file("Livro.mdb"), "UPDATE Secoes SET NomeSecao = 'y' WHERE CodSecao = 3");
    EXPECT_NE(db->dataVersion(), written);
}

// Within one turn of the event loop, a second connection of this program to the same file
// writes at once (the first one's read transaction ends before the write, instead of holding the
// file's lock until the turn is over) and the first one's next read shows the change.
TEST_F(RecordsetTest, AnotherConnectionOfTheProgramWritesWhileTheFirstReadsInTheSameTurn)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {1, 3, "IP"});
    ASSERT_EQ(rs->text("NomeSecao"), "d");

    auto second = Database::open(dir.file("Livro.mdb"));
    second->Execute("UPDATE Secoes SET NomeSecao = 'd3' WHERE TipoSecao = 'IP'");
    EXPECT_EQ(rs->text("NomeSecao"), "d3");
    EXPECT_EQ(db->OpenTable("Secoes")->RecordCount(), 6);
    second->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (4, 1, 'PT')");
    EXPECT_EQ(db->OpenTable("Secoes")->RecordCount(), 7);
}

// A seek to the whole key of the row the recordset stands on finds it without asking the file
// again only while nothing changed since; otherwise it is answered as any seek.
TEST_F(RecordsetTest, ASeekToTheRowStoodOnSeesItChangedOrGone)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {1, 3, "IP"});
    ASSERT_EQ(rs->text("NomeSecao"), "d");
    rs->Seek("=", {1, 3, "ip "}); // the file's comparison: no case, trailing blanks ignored
    EXPECT_FALSE(rs->NoMatch());
    db->Execute("UPDATE Secoes SET NomeSecao = 'd4' WHERE CodSecao = 3");
    rs->Seek("=", {1, 3, "IP"});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->text("NomeSecao"), "d4");
    db->Execute("DELETE FROM Secoes WHERE CodSecao = 3");
    rs->Seek("=", {1, 3, "IP"});
    EXPECT_TRUE(rs->NoMatch());
    for (int i = 0; i < 2; ++i) {
        rs->Seek("=", {1, 2, "PT"});
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->text("NomeSecao"), "e");
    }
    rs->MoveNext();
    EXPECT_EQ(rs->intValue("CodLicao"), 2) << "the walk goes on from the row sought";
}

// An equal seek of a key of a non-unique index, repeated, finds the first row of that key as it
// stands: after a move, a write through the program and a commit by another program.
TEST_F(RecordsetTest, TheSameSeekAgainOnANonUniqueIndexFollowsTheRows)
{
    db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (4, 1, 'PT', 'b')");
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("Index1");
    auto seekB = [&] {
        rs->Seek("=", {"b"});
        return rs->NoMatch() ? -1 : rs->intValue("CodLicao");
    };
    EXPECT_EQ(seekB(), 2);
    EXPECT_EQ(seekB(), 2);
    rs->MoveNext();
    ASSERT_EQ(rs->intValue("CodLicao"), 4);
    EXPECT_EQ(seekB(), 2) << "a move leaves the row sought";
    db->Execute("UPDATE Secoes SET NomeSecao = 'bb' WHERE CodLicao = 2");
    EXPECT_EQ(seekB(), 4);
    rs->Seek("=", {"B"}); // another spelling of the key is asked of the file
    EXPECT_EQ(rs->intValue("CodLicao"), 4);

    pel::test::idleTurn();
    commitByAnotherProgram(dir.file("Livro.mdb"), "UPDATE Secoes SET NomeSecao = 'b' WHERE TipoSecao = 'AA'");
    db->OpenTable("Secoes")->RecordCount(); // the engine reads the file
    EXPECT_EQ(seekB(), 1);
    pel::test::idleTurn();
    commitByAnotherProgram(dir.file("Livro.mdb"), "DELETE FROM Secoes WHERE NomeSecao = 'b'");
    db->OpenTable("Secoes")->RecordCount();
    EXPECT_EQ(seekB(), -1);
}

// On a file held exclusively a cursor keeps what it read from its table while only other tables
// change; each way its own table's rows can change still shows at its next seek.
TEST_F(RecordsetTest, ACursorOnAFileHeldAloneSeesEveryChangeOfItsTableOnly)
{
    db->Execute("CREATE TABLE Outra (Nome TEXT(10), Valor SHORT)");
    db->Execute("INSERT INTO Outra (Nome, Valor) VALUES ('x', 1)");
    const QString file = db->hostPath();
    db->Close();
    OpenOptions alone;
    alone.exclusive = true;
    auto own = Database::open(file, alone);
    auto rs = own->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    auto other = own->OpenTable("Outra");
    auto nome = [&] {
        rs->Seek("=", {1, 3, "IP"});
        return rs->NoMatch() ? QString("-") : rs->text("NomeSecao");
    };
    auto poeNome = [&](Recordset& r, const char* texto) {
        r.setIndex("PrimaryKey");
        r.Seek("=", {1, 3, "IP"});
        r.Edit();
        r.setValue("NomeSecao", texto);
        r.Update();
    };
    const struct {
        const char* how;
        std::function<void()> change;
        const char* seen;
    } cases[] = {
        {"another table's row", [&] { other->Edit(); other->setValue("Valor", 2); other->Update(); }, "d"},
        {"another table's new row", [&] { other->AddNew(); other->setValue("Nome", "y"); other->Update(); }, "d"},
        {"another table's row deleted", [&] { other->MoveLast(); other->Delete(); }, "d"},
        {"a second cursor on the table", [&] { poeNome(*own->OpenTable("Secoes"), "d1"); }, "d1"},
        {"a clone", [&] { poeNome(*rs->Clone(), "d2"); }, "d2"},
        {"SQL", [&] { own->Execute("UPDATE Secoes SET NomeSecao = 'd3' WHERE CodSecao = 3"); }, "d3"},
        {"a dynaset",
         [&] {
             auto ds = own->OpenDynaset("SELECT * FROM Secoes WHERE CodSecao = 3");
             ds->Edit();
             ds->setValue("NomeSecao", "d4");
             ds->Update();
         },
         "d4"},
        {"a level kept",
         [&] {
             own->beginTransaction();
             poeNome(*own->OpenTable("Secoes"), "d5");
             own->commitTransaction();
         },
         "d5"},
        {"a level undone after the cursor read its change",
         [&] {
             own->beginTransaction();
             own->beginTransaction();
             poeNome(*own->OpenTable("Secoes"), "d6");
             EXPECT_EQ(nome(), "d6");
             own->rollbackTransaction();
             own->commitTransaction();
         },
         "d5"},
        {"a whole transaction undone",
         [&] {
             own->beginTransaction();
             poeNome(*own->OpenTable("Secoes"), "d7");
             EXPECT_EQ(nome(), "d7");
             own->rollbackTransaction();
         },
         "d5"},
        {"a trigger on another table",
         [&] {
             own->Execute("CREATE TRIGGER Renomeia AFTER UPDATE ON Outra BEGIN "
                          "UPDATE Secoes SET NomeSecao = 'd8' WHERE CodSecao = 3; END");
             EXPECT_EQ(nome(), "d5");
             other->MoveFirst();
             other->Edit();
             other->setValue("Valor", 3);
             other->Update();
         },
         "d8"},
    };
    ASSERT_EQ(nome(), "d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.change();
        EXPECT_EQ(nome(), c.seen);
    }
    auto gone = own->OpenTable("Secoes");
    gone->setIndex("PrimaryKey");
    gone->Seek("=", {1, 3, "IP"});
    gone->Delete();
    EXPECT_EQ(nome(), "-");
}

TEST_F(RecordsetTest, BookmarksSurviveIndexChangesAndClonesMoveOnTheirOwn)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {1, 3, "IP"});
    const QByteArray mark = rs->Bookmark();
    rs->setIndex("Index1");
    EXPECT_EQ(rs->text("NomeSecao"), "d"); // still on the same row
    rs->MoveNext();
    EXPECT_EQ(rs->text("NomeSecao"), "e"); // now in name order
    rs->setBookmark(mark);
    EXPECT_EQ(rs->text("TipoSecao"), "IP");

    auto clone = rs->Clone();
    clone->MoveFirst();
    EXPECT_TRUE(clone->value("NomeSecao").isNull());
    EXPECT_EQ(rs->text("NomeSecao"), "d");
    EXPECT_EQ(errorOf([&] { rs->setBookmark("junk"); }), 3159);

    rs->setAbsolutePosition(2);
    EXPECT_EQ(rs->text("NomeSecao"), "b");
    EXPECT_EQ(rs->AbsolutePosition(), 2);
}

TEST_F(RecordsetTest, EditUpdateAndDuplicateKeys)
{
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {2, 1, "PT"});
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3020);
    rs->Edit();
    rs->setValue("CodSecao", 9);
    rs->setValue("MenuLicao", true);
    EXPECT_EQ(rs->intValue("CodSecao"), 9); // the edit buffer is read back
    rs->Update();
    EXPECT_EQ(rs->intValue("CodSecao"), 9);
    EXPECT_EQ(rs->intValue("MenuLicao"), -1); // yes is stored as -1
    rs->MoveNext();
    EXPECT_EQ(rs->text("TipoSecao"), "WP"); // the edited row moved in the index

    // A key that only differs in case and trailing blanks is a duplicate.
    rs->AddNew();
    rs->setValue("CodLicao", 1);
    rs->setValue("CodSecao", 1);
    rs->setValue("TipoSecao", "pt ");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3022);
    rs->CancelUpdate();
    EXPECT_EQ(errorOf([&] {
                  db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (?, ?, ?)", {1, 1, "Aa"});
              }),
              3022);
    EXPECT_EQ(rs->RecordCount(), 6);
    auto none = db->OpenTable("Secoes");
    none->MoveLast();
    none->MoveNext();
    EXPECT_EQ(errorOf([&] { none->Edit(); }), 3021);
    EXPECT_EQ(errorOf([&] { none->Delete(); }), 3021);
    EXPECT_EQ(errorOf([&] { db->OpenTable("Nada"); }), 3078);
}

// A row added with all its fields at once becomes current as the table holds it (the column
// defaults filled in) and the walk goes on from it in index order; Update keeps the row before.
TEST_F(RecordsetTest, ARowAddedAndStayedOnIsCurrentAsStored)
{
    auto table = db->OpenTable("Secoes");
    auto dynaset = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = 1");
    for (Recordset* rs : {table.get(), dynaset.get()}) {
        SCOPED_TRACE(rs == table.get() ? "table" : "dynaset");
        if (rs == table.get()) {
            rs->setIndex("PrimaryKey");
            rs->Seek("=", {9, 9, "XX"}); // missed: no current row
            EXPECT_TRUE(rs->NoMatch());
        }
        rs->AddNew();
        rs->setValue("CodLicao", 1);
        rs->setValue("CodSecao", 2);
        rs->setValue("TipoSecao", rs == table.get() ? "IP" : "AA");
        rs->setValue("Pontos", 1.5);
        rs->UpdateAndStay();
        EXPECT_TRUE(rs->onRow());
        EXPECT_EQ(rs->intValue("CodSecao"), 2);
        EXPECT_EQ(rs->value("MenuLicao"), QVariant(0)); // the column's default, as stored
        EXPECT_TRUE(rs->value("NomeSecao").isNull());
        EXPECT_EQ(rs->doubleValue("Pontos"), 1.5);
        rs->Edit();
        rs->setValue("NomeSecao", "new");
        rs->UpdateAndStay(); // an edit stays on its row, as with Update
        EXPECT_EQ(rs->text("NomeSecao"), "new");
        EXPECT_EQ(rs->intValue("CodSecao"), 2);
    }
    EXPECT_EQ(walk(*table), (QStringList{"1-2-IP", "1-2-PT", "1-3-IP", "2-1-PT", "3-1-WP"}));
    EXPECT_EQ(errorOf([&] { table->UpdateAndStay(); }), 3020);

    table->MoveFirst();
    table->AddNew();
    table->setValue("CodLicao", 5);
    table->setValue("CodSecao", 1);
    table->setValue("TipoSecao", "PT");
    table->Update();
    EXPECT_EQ(table->text("TipoSecao"), "AA") << "Update leaves the row current before";
}

TEST_F(RecordsetTest, NumericRangesAndSingles)
{
    db->Execute("CREATE TABLE Valores (CodSecao SHORT, MenuLicao BIT, Pontos SINGLE, Cor LONG, B BYTE)");
    db->Execute("INSERT INTO Valores (CodSecao) VALUES (1)");
    auto rs = db->OpenTable("Valores");
    struct Case {
        const char* field;
        QVariant value;
        int error;
        QVariant stored;
    };
    const Case cases[] = {
        {"CodSecao", 32767, 0, 32767},
        {"CodSecao", 40000, 3349, {}},
        {"CodSecao", -32769, 3349, {}},
        {"CodSecao", 2.5, 0, 2},        // rounded half to even
        {"CodSecao", "12", 0, 12},
        {"CodSecao", "abc", 13, {}},
        {"MenuLicao", 1, 0, -1},
        {"MenuLicao", 0, 0, 0},
        {"Pontos", 0.1, 0, double(0.1f)},
        {"Cor", 2147483648.0, 3349, {}},
        {"Cor", 16777215, 0, 16777215},
        {"B", 256, 3349, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        rs->MoveFirst();
        rs->Edit();
        EXPECT_EQ(errorOf([&] { rs->setValue(c.field, c.value); }), c.error);
        if (!c.error) {
            rs->Update();
            EXPECT_EQ(rs->value(c.field), c.stored);
        } else {
            rs->CancelUpdate();
        }
    }
    // Through SQL the column's range holds too.
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Valores SET CodSecao = ?", {40000}); }), 3349);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO Valores (B) VALUES (-1)"); }), 3349);
}

// A recordset going back and forth between indexes, and a clone on another index, each seek
// as its own index orders the rows, with keys of every shape (a Null part, a prefix, a range).
TEST_F(RecordsetTest, SeeksFollowTheIndexTakenUpAgainAndTheClonesOwn)
{
    auto rs = db->OpenTable("Secoes");
    auto clone = rs->Clone();
    for (int vez = 0; vez < 3; ++vez) {
        rs->setIndex("PrimaryKey");
        rs->Seek("=", {1, 2, "PT"});
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->text("NomeSecao"), "e");
        clone->setIndex("Index1");
        clone->Seek(">=", {"c"});
        EXPECT_EQ(clone->text("NomeSecao"), "c");
        rs->setIndex("Index1");
        rs->Seek("=", {QVariant()});
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->intValue("CodLicao"), 3);
        rs->Seek("=", {"b"});
        EXPECT_EQ(rs->intValue("CodLicao"), 2);
        clone->setIndex("PrimaryKey");
        clone->Seek("=", {1});
        EXPECT_EQ(clone->text("TipoSecao"), "AA");
        rs->setIndex("PrimaryKey");
        rs->Seek("<", {1, 3});
        EXPECT_EQ(rs->text("NomeSecao"), "e");
        rs->Seek("=", {9});
        EXPECT_TRUE(rs->NoMatch());
    }
}

// The file's text comparison (no case, trailing blanks ignored, beyond ASCII by Unicode case
// folding) gives the same order whatever the length of the start two texts share.
TEST_F(RecordsetTest, TextComparisonIsTheSameAtEveryOffset)
{
    auto reference = [](QString a, QString b) {
        while (a.endsWith(u' '))
            a.chop(1);
        while (b.endsWith(u' '))
            b.chop(1);
        const int c = a.toCaseFolded().compare(b.toCaseFolded());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->connection().db(),
                                 "SELECT CASE WHEN ?1 < ?2 COLLATE LEGACYTEXT THEN -1 "
                                 "WHEN ?1 > ?2 COLLATE LEGACYTEXT THEN 1 ELSE 0 END",
                                 -1, &s, nullptr),
              SQLITE_OK);
    auto compare = [&](const QString& a, const QString& b) {
        const QByteArray x = a.toUtf8(), y = b.toUtf8();
        sqlite3_bind_text(s, 1, x.constData(), int(x.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, y.constData(), int(y.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
        const int c = sqlite3_column_int(s, 0);
        sqlite3_reset(s);
        return c;
    };
    // Every pair of tails after a shared start of 0 to 20 letters, so that the first difference
    // falls at each place in and across eight-byte words.
    const QStringList tails = {"", "a", "A", "b", "B ", "ab", "aB  ", QString::fromUtf8("é"), QString::fromUtf8("É"),
                               "e", QString::fromUtf8("ß"), "ss", " a", "a b"};
    for (int shared = 0; shared <= 20; ++shared) {
        const QString start = QString("xYzWvUtS").repeated(3).left(shared);
        const QString other = start.toLower();
        for (const QString& t : tails)
            for (const QString& u : tails) {
                EXPECT_EQ(compare(start + t, other + u), reference(start + t, other + u))
                    << qPrintable(start + t) << " / " << qPrintable(other + u);
            }
    }
    sqlite3_finalize(s);
}

TEST_F(RecordsetTest, QuotesInBoundValuesStayValues)
{
    const QString evil = "x'); DROP TABLE Secoes; --";
    db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)", {9, 9, "O'", evil});
    EXPECT_EQ(db->RecordsAffected(), 1);
    auto rs = db->OpenTable("Secoes");
    rs->FindFirst("NomeSecao = ?", {evil});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->text("TipoSecao"), "O'");
    EXPECT_TRUE(db->tableExists("Secoes"));
    db->Execute("DELETE FROM Secoes WHERE CodLicao = ?", {1});
    EXPECT_EQ(db->RecordsAffected(), 4);
}

// A walk reads the rows after the current one ahead of time. A change made
// between two moves, by whatever way, must show at the next move all the same.
TEST_F(RecordsetTest, ChangesBetweenMovesShowDespiteRowsReadAhead)
{
    using Step = std::function<void(Recordset&)>;
    auto sql = [&](const char* statement, const QVariantList& params = {}) -> Step {
        return [=, this](Recordset&) { db->Execute(statement, params); };
    };
    const char* insertZZ = "INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (1, 2, 'ZZ', 'z')";
    struct Case {
        const char* name;
        int dir;     // the walk after the change: +1 on from 1-2-PT, -1 back from 1-3-IP
        Step before; // before the walk starts
        Step change; // with the cursor there
        QStringList rest;
    };
    const Case cases[] = {
        {"nothing changed", +1, {}, {}, {"1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"nothing changed, backwards", -1, {}, {}, {"1-2-PT e", "1-1-PT c", "1-1-AA a"}},
        {"SQL insert of the next row", +1, {}, sql(insertZZ), {"1-2-ZZ z", "1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"SQL insert of the previous row", -1, {}, sql(insertZZ), {"1-2-ZZ z", "1-2-PT e", "1-1-PT c", "1-1-AA a"}},
        {"SQL insert after the last row read ahead", +1, {},
         sql("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (1, 4, 'XX', 'x')"),
         {"1-3-IP d", "1-4-XX x", "2-1-PT b", "3-1-WP "}},
        {"SQL delete of the next row", +1, {}, sql("DELETE FROM Secoes WHERE TipoSecao = 'IP'"), {"2-1-PT b", "3-1-WP "}},
        {"SQL update of the next row's value", +1, {}, sql("UPDATE Secoes SET NomeSecao = 'novo' WHERE TipoSecao = 'IP'"),
         {"1-3-IP novo", "2-1-PT b", "3-1-WP "}},
        {"SQL update moving the next row to the end", +1, {}, sql("UPDATE Secoes SET CodLicao = 4 WHERE TipoSecao = 'IP'"),
         {"2-1-PT b", "3-1-WP ", "4-3-IP d"}},
        {"another recordset adds", +1, {},
         [&](Recordset&) {
             auto other = db->OpenTable("Secoes");
             other->AddNew();
             other->setValue("CodLicao", 1);
             other->setValue("CodSecao", 2);
             other->setValue("TipoSecao", "ZZ");
             other->setValue("NomeSecao", "z");
             other->Update();
         },
         {"1-2-ZZ z", "1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"another recordset edits the next row", +1, {},
         [&](Recordset&) {
             auto other = db->OpenTable("Secoes");
             other->setIndex("PrimaryKey");
             other->Seek("=", {1, 3, "IP"});
             other->Edit();
             other->setValue("NomeSecao", "novo");
             other->Update();
         },
         {"1-3-IP novo", "2-1-PT b", "3-1-WP "}},
        {"a clone deletes the next row", +1, {},
         [](Recordset& rs) {
             auto clone = rs.Clone();
             clone->MoveNext();
             clone->Delete();
         },
         {"2-1-PT b", "3-1-WP "}},
        {"SQL insert inside a transaction", +1, [&](Recordset&) { db->beginTransaction(); }, sql(insertZZ),
         {"1-2-ZZ z", "1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"rollback of a row read ahead", +1,
         [&](Recordset&) {
             db->beginTransaction();
             db->Execute(insertZZ);
         },
         [&](Recordset&) { db->rollbackTransaction(); }, {"1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"rollback of an inner transaction", +1,
         [&](Recordset&) {
             db->beginTransaction();
             db->beginTransaction();
             db->Execute(insertZZ);
         },
         [&](Recordset&) { db->rollbackTransaction(); }, {"1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"rollback of a deletion", +1,
         [&](Recordset&) {
             db->beginTransaction();
             db->Execute("DELETE FROM Secoes WHERE TipoSecao = 'IP'");
         },
         [&](Recordset&) { db->rollbackTransaction(); }, {"1-3-IP d", "2-1-PT b", "3-1-WP "}},
        {"another connection inserts", +1, {},
         [&](Recordset&) { Database::open(db->hostPath())->Execute(insertZZ); },
         {"1-2-ZZ z", "1-3-IP d", "2-1-PT b", "3-1-WP "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto rs = db->OpenTable("Secoes");
            rs->setIndex("PrimaryKey");
            if (c.before)
                c.before(*rs);
            rs->MoveFirst();
            rs->MoveNext();
            rs->MoveNext();
            if (c.dir < 0)
                rs->MoveNext();
            ASSERT_EQ(rs->text("TipoSecao"), c.dir > 0 ? "PT" : "IP");
            if (c.change)
                c.change(*rs);
            QStringList rest;
            for (;;) {
                c.dir > 0 ? rs->MoveNext() : rs->MovePrevious();
                if (c.dir > 0 ? rs->Eof() : rs->Bof())
                    break;
                rest << QString("%1-%2-%3 %4")
                            .arg(rs->intValue("CodLicao"))
                            .arg(rs->intValue("CodSecao"))
                            .arg(rs->text("TipoSecao"), rs->text("NomeSecao"));
            }
            EXPECT_EQ(rest, c.rest);
        }
        // A fresh file for the next case.
        db->Close();
        db.reset();
        ASSERT_TRUE(QFile::remove(dir.file("Livro.mdb")));
        SetUp();
    }
}

// Over many rows, with Nulls and equal keys, walks in either direction and in
// every order meet each row once, in the order SQLite sorts them, and know
// their position on the way.
TEST_F(RecordsetTest, LongWalksMeetEveryRowInIndexOrder)
{
    db->beginTransaction();
    for (int i = 0; i < 400; ++i)
        db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)",
                    {10 + i % 7, i / 7, i % 3 ? "PT" : "aa", i % 5 ? QVariant(QString("n%1").arg(i % 11)) : QVariant()});
    db->commitTransaction();
    auto keyOf = [](const Recordset& rs) {
        return QString("%1-%2-%3").arg(rs.intValue("CodLicao")).arg(rs.intValue("CodSecao")).arg(rs.text("TipoSecao"));
    };
    const struct {
        const char* index;
        const char* orderBy;
    } orders[] = {{"", "rowid"}, {"PrimaryKey", "CodLicao, CodSecao, TipoSecao"}, {"Index1", "NomeSecao, rowid"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.index);
        QStringList expected;
        auto ds = db->OpenDynaset(QString("SELECT CodLicao, CodSecao, TipoSecao FROM Secoes ORDER BY %1").arg(order.orderBy));
        for (ds->MoveFirst(); !ds->Eof(); ds->MoveNext())
            expected << keyOf(*ds);
        ASSERT_EQ(expected.size(), 406);

        auto rs = db->OpenTable("Secoes");
        rs->setIndex(order.index);
        QStringList forward;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const int n = int(forward.size());
            if (n % 37 == 5) {
                EXPECT_EQ(rs->AbsolutePosition(), n);
                rs->MovePrevious(); // a step back and forth on the way
                EXPECT_EQ(keyOf(*rs), expected.value(n - 1));
                rs->MoveNext();
            }
            forward << keyOf(*rs);
        }
        EXPECT_EQ(forward, expected);

        QStringList backward;
        for (rs->MoveLast(); !rs->Bof(); rs->MovePrevious())
            backward.prepend(keyOf(*rs));
        EXPECT_EQ(backward, expected);
    }
}

TEST_F(RecordsetTest, NestedTransactionsRollBackToTheFileAsBefore)
{
    db->Close();
    auto readFile = [&] {
        QFile f(dir.file("Livro.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray before = readFile();
    Workspace ws;
    auto d = ws.OpenDatabase(dir.file("Livro.mdb"), {true, false, {}});
    ws.BeginTrans();
    d->Execute("DELETE FROM Secoes WHERE CodLicao = 1");
    ws.BeginTrans();
    d->Execute("DELETE FROM Secoes");
    ws.Rollback(); // the inner one only
    auto rs = d->OpenTable("Secoes");
    EXPECT_EQ(rs->RecordCount(), 2);
    ws.CommitTrans();
    EXPECT_EQ(rs->RecordCount(), 2);
    ws.BeginTrans();
    d->Execute("DELETE FROM Secoes");
    ws.Rollback();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(errorOf([&] { ws.CommitTrans(); }), 3034);

    rs.reset();
    ws.Close();
    const QByteArray committed = readFile();
    EXPECT_NE(committed, before);

    // A rollback of the outer transaction leaves the file byte for byte as it was.
    Workspace ws2;
    auto d2 = ws2.OpenDatabase(dir.file("Livro.mdb"), {});
    ws2.BeginTrans();
    d2->Execute("DELETE FROM Secoes");
    d2->Execute("CREATE INDEX Index5 ON Secoes (CodSecao)");
    ws2.Rollback();
    EXPECT_FALSE(d2->indexes("Secoes").size() == 3);
    ws2.Close();
    EXPECT_EQ(readFile(), committed);
    auto again = Database::open(dir.file("Livro.mdb"));
    EXPECT_EQ(again->OpenTable("Secoes")->RecordCount(), 2);
}

} // namespace
