// Dynasets: finds, updates, the counts and positions they keep, and their fields after the table
// changes, on real SQLite files.
#include "RecordsetFixture.h"

using namespace pel::db;
using namespace pel::db::test;

namespace {

TEST_F(RecordsetTest, DynasetFindsAndUpdates)
{
    auto ds = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = ? ORDER BY CodSecao, TipoSecao", {1});
    ds->MoveLast();
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->FindFirst("TipoSecao = ? AND CodSecao = ?", {"pt", 1});
    ASSERT_FALSE(ds->NoMatch());
    EXPECT_EQ(ds->text("NomeSecao"), "c");
    ds->FindNext("TipoSecao = ?", {"PT"});
    EXPECT_EQ(ds->text("NomeSecao"), "e");
    ds->FindNext("TipoSecao = ?", {"PT"});
    EXPECT_TRUE(ds->NoMatch());
    EXPECT_EQ(ds->text("NomeSecao"), "e"); // a miss leaves the position
    ds->FindLast("CodSecao < ?", {3});
    EXPECT_EQ(ds->text("NomeSecao"), "e");
    ds->FindPrevious("NomeSecao = 'a'");
    EXPECT_EQ(ds->text("TipoSecao"), "AA");

    ds->Edit();
    ds->setValue("NomeSecao", "it's");
    ds->Update();
    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {1, 1, "AA"});
    EXPECT_EQ(rs->text("NomeSecao"), "it's");

    // An aggregate is read-only, and Find still works on its own values.
    auto agg = db->OpenDynaset("SELECT CodLicao, MIN(TipoSecao) AS Primeiro FROM Secoes GROUP BY CodLicao");
    EXPECT_EQ(errorOf([&] { agg->Edit(); }), 3027);
    agg->FindFirst("Primeiro = ?", {"pt"});
    ASSERT_FALSE(agg->NoMatch());
    EXPECT_EQ(agg->intValue("CodLicao"), 2);
    EXPECT_EQ(errorOf([&] { agg->Seek("=", {1}); }), 3251);
}

// The counts, finds and positions the engine keeps instead of asking the file each time follow
// every change: deletes and adds through a dynaset or its clone, finds past many rows and
// deleted ones, positions along a walk and after rows are added before the cursor.
TEST_F(RecordsetTest, KeptCountsAndPositionsFollowChanges)
{
    db->beginTransaction();
    for (int i = 0; i < 200; ++i)
        db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (9, ?, 'XX', ?)", {i, i % 7 == 6 ? "alvo" : "outro"});
    db->commitTransaction();

    auto ds = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = ? ORDER BY CodSecao", {1});
    auto clone = ds->Clone();
    EXPECT_EQ(ds->RecordCount(), 4);
    clone->Delete(); // the first row, through the clone
    ds->MoveNext();
    ds->Delete();
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->MoveNext();
    EXPECT_FALSE(ds->Eof());
    ds->Delete();
    ds->MoveNext();
    ds->Delete();
    EXPECT_EQ(clone->RecordCount(), 0);
    EXPECT_TRUE(ds->Eof());
    EXPECT_TRUE(ds->Bof());
    ds->AddNew();
    ds->setValue("CodLicao", 1);
    ds->setValue("CodSecao", 7);
    ds->Update();
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_FALSE(ds->Eof());

    // Matches far from the start, with rows deleted in between, in both directions.
    auto many = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = 9 ORDER BY CodSecao");
    db->Execute("DELETE FROM Secoes WHERE CodLicao = 9 AND CodSecao < 100");
    many->FindFirst("NomeSecao = ?", {"alvo"});
    ASSERT_FALSE(many->NoMatch());
    EXPECT_EQ(many->intValue("CodSecao"), 104);
    many->FindNext("NomeSecao = ?", {"alvo"});
    EXPECT_EQ(many->intValue("CodSecao"), 111);
    many->FindLast("NomeSecao = ?", {"alvo"});
    EXPECT_EQ(many->intValue("CodSecao"), 195);
    many->FindPrevious("CodSecao < ?", {100});
    EXPECT_TRUE(many->NoMatch());
    EXPECT_EQ(many->intValue("CodSecao"), 195);

    auto rs = db->OpenTable("Secoes");
    rs->setIndex("PrimaryKey");
    rs->Seek("=", {9, 150, "XX"});
    EXPECT_EQ(rs->AbsolutePosition(), 53); // after 1-7, 2-1, 3-1 and 9-100 .. 9-149
    for (int i = 0; i < 40; ++i) {
        rs->setIndex("PrimaryKey");
        rs->MoveNext();
    }
    EXPECT_EQ(rs->AbsolutePosition(), 93);
    EXPECT_EQ(rs->intValue("CodSecao"), 190);
    db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (0, 1, 'AA')");
    EXPECT_EQ(rs->AbsolutePosition(), 94);
    // The current row's key changed elsewhere: setting the same index again takes its new place.
    db->Execute("UPDATE Secoes SET CodLicao = 0, CodSecao = 0 WHERE CodLicao = 9 AND CodSecao = 190");
    rs->setIndex("PrimaryKey");
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->MoveNext();
    EXPECT_EQ(rs->intValue("CodSecao"), 1);
    EXPECT_TRUE(rs->onRow());
    rs->Seek("=", {5, 5, "ZZ"});
    EXPECT_FALSE(rs->onRow());
}

// A find whose criterion an index narrows down reads the table's few matching rows: rows of the
// table outside the dynaset, rows it deleted, rows it added and rows changed by others count as a
// walk of the dynaset's own rows would count them, in either direction. A criterion that matches
// many rows, or that no index narrows down, still finds its rows.
TEST_F(RecordsetTest, FindsAmongAnIndexsMatchesFollowTheDynasetsRows)
{
    auto ds = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = 1 ORDER BY CodSecao, TipoSecao");
    // A dynaset keeps the values it read; the criterion is checked against the table.
    auto at = [&] { return ds->NoMatch() ? QString("no match") : ds->text("CodSecao"); };

    ds->FindFirst("NomeSecao = ?", {"b"}); // only lesson 2's section is "b"
    EXPECT_EQ(at(), "no match");
    db->Execute("UPDATE Secoes SET NomeSecao = 'b' WHERE CodLicao = 1 AND CodSecao = 2");
    ds->FindFirst("NomeSecao = ?", {"b"});
    EXPECT_EQ(at(), "2");
    ds->AddNew();
    for (const auto& [field, value] : {std::pair<const char*, QVariant>{"CodLicao", 1}, {"CodSecao", 9},
                                       {"TipoSecao", "ZZ"}, {"NomeSecao", "b"}})
        ds->setValue(field, value);
    ds->Update();
    ds->FindLast("NomeSecao = ?", {"b"});
    EXPECT_EQ(at(), "9");
    ds->FindPrevious("NomeSecao = ?", {"b"});
    EXPECT_EQ(at(), "2");
    ds->Delete();
    ds->FindFirst("NomeSecao = ?", {"b"});
    EXPECT_EQ(at(), "9");
    ds->FindNext("NomeSecao = ?", {"b"});
    EXPECT_TRUE(ds->NoMatch());
    ds->FindFirst("CodLicao = ? AND CodSecao = ?", {1, 3}); // on the primary key
    EXPECT_EQ(at(), "3");
    // A "%" in the criterion is the criterion's own.
    db->Execute("UPDATE Secoes SET NomeSecao = 'd3' WHERE CodLicao = 1 AND CodSecao = 3");
    ds->FindFirst("NomeSecao LIKE '%3'");
    EXPECT_EQ(at(), "3");

    // Many matches, and a criterion on a column without an index over a table too big to scan
    // for each find.
    db->beginTransaction();
    for (int i = 0; i < 100; ++i)
        db->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MenuLicao) VALUES (1, ?, 'XX', 'x', ?)",
                    {100 + i, i == 60 ? 1 : 0});
    db->commitTransaction();
    auto many = db->OpenDynaset("SELECT * FROM Secoes WHERE CodLicao = 1 ORDER BY CodSecao DESC");
    for (int pass = 0; pass < 2; ++pass) { // the second after the engine learnt which criteria are wide
        SCOPED_TRACE(pass);
        many->FindFirst("NomeSecao = ?", {"x"});
        EXPECT_EQ(many->intValue("CodSecao"), 199);
        many->FindLast("NomeSecao = ?", {"x"});
        EXPECT_EQ(many->intValue("CodSecao"), 100);
        many->FindFirst("MenuLicao <> 0");
        EXPECT_EQ(many->intValue("CodSecao"), 160);
        many->FindNext("MenuLicao <> 0");
        EXPECT_TRUE(many->NoMatch());
    }
}

// A dynaset's fields follow a change of its table's columns, though its text was opened before.
// A table recordset writes the same columns again and again; its statements name them by
// position, so a table made again with its columns in another order must not get them crossed.
TEST_F(RecordsetTest, RepeatedWritesFollowATableMadeAgainWithItsColumnsMoved)
{
    db->Execute("CREATE TABLE Notas (Nome TEXT(10), Nota SHORT)");
    auto rs = db->OpenTable("Notas");
    auto escreve = [&](const char* nome, int nota) {
        rs->AddNew();
        rs->setValue("Nome", nome);
        rs->setValue("Nota", nota);
        rs->Update();
    };
    escreve("ana", 1);
    escreve("bia", 2); // the same columns: the kept statement
    rs->MoveLast();
    rs->Edit();
    rs->setValue("Nota", 3);
    rs->Update();
    rs->Edit();
    rs->setValue("Nota", 4); // again
    rs->Update();
    EXPECT_EQ(rs->intValue("Nota"), 4);

    db->Execute("DROP TABLE Notas");
    db->Execute("CREATE TABLE Notas (Nota SHORT, Nome TEXT(10))");
    escreve("caio", 5);
    rs->MoveFirst();
    rs->Edit();
    rs->setValue("Nota", 6);
    rs->Update();
    auto lidas = db->OpenDynaset("SELECT Nome, Nota FROM Notas");
    ASSERT_EQ(lidas->RecordCount(), 1);
    EXPECT_EQ(lidas->text("Nome"), "caio");
    EXPECT_EQ(lidas->intValue("Nota"), 6);
    rs->Delete();
    EXPECT_EQ(db->OpenDynaset("SELECT * FROM Notas")->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->Delete(); }), 3167);
}

TEST_F(RecordsetTest, DynasetReopenedAfterAColumnIsAddedShowsIt)
{
    const QString select = "SELECT * FROM Secoes WHERE CodLicao = ?";
    EXPECT_FALSE(db->OpenDynaset(select, {2})->fieldNames().contains("Extra"));
    db->Execute("ALTER TABLE Secoes ADD COLUMN Extra TEXT(5)");
    db->Execute("UPDATE Secoes SET Extra = 'novo' WHERE CodLicao = 2");
    auto ds = db->OpenDynaset(select, {2});
    EXPECT_EQ(ds->text("Extra"), "novo");
    ds->Edit();
    ds->setValue("Extra", "outro");
    ds->Update();
    EXPECT_EQ(db->OpenDynaset(select, {2})->text("Extra"), "outro");
}

// The fields' places learnt for a select serve its next openings, and are learnt again when the
// table is made again with its columns moved; any spelling of a name finds its field.
TEST_F(RecordsetTest, ADynasetOpenedAgainFindsItsFieldsWhereTheTableNowHasThem)
{
    db->Execute("CREATE TABLE Notas (Nome TEXT(10), Nota SHORT)");
    db->Execute("INSERT INTO Notas (Nome, Nota) VALUES ('ana', 7)");
    const QString select = "SELECT * FROM Notas";
    for (int vez = 0; vez < 2; ++vez) {
        auto ds = db->OpenDynaset(select);
        EXPECT_EQ(ds->text("Nome"), "ana");
        EXPECT_EQ(ds->intValue("NOTA"), 7);
        EXPECT_EQ(ds->intValue("nota"), 7);
        EXPECT_EQ(errorOf([&] { ds->value("Outra"); }), 3265);
    }
    db->Execute("DROP TABLE Notas");
    db->Execute("CREATE TABLE Notas (Nota SHORT, Extra TEXT(5), Nome TEXT(10))");
    db->Execute("INSERT INTO Notas (Nota, Extra, Nome) VALUES (8, 'x', 'bia')");
    auto ds = db->OpenDynaset(select);
    EXPECT_EQ(ds->intValue("Nota"), 8);
    EXPECT_EQ(ds->text("Nome"), "bia");
    EXPECT_EQ(ds->text("Extra"), "x");
}

} // namespace
