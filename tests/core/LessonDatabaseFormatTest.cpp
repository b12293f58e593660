/*
 * Checks the table layout that lesson databases are created from, first as plain data and then in
 * a real database. The TEST cases walk lessonDatabaseFormat() alone, for the columns its indexes
 * name, the number of secondary indexes and the order of the primary keys. The LessonDatabaseTest
 * cases build a database from the same layout in a temporary folder, compare its catalogue with
 * it, run the upgrade's index statements and seek through its indexes. The fixture makes a new
 * database for each test, so rows written by one are not seen by another.
 */
#include "core/LessonDatabaseFormat.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "database/Database.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

using namespace pel;

namespace {

bool hasColumn(const TableFormat& table, const QString& name)
{
    for (const ColumnFormat& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Index names are compared exactly, unlike the column names in hasColumn. The result points into
// the table passed in, so it is valid only as long as that table is; nullptr means no such index.
const IndexFormat* findIndex(const TableFormat& table, const QString& name)
{
    for (const IndexFormat& i : table.indexes)
        if (i.name == name)
            return &i;
    return nullptr;
}

// Folds case but keeps the order, so comparing two results still notices index columns that have
// changed places.
QStringList lower(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.toLower();
    return out;
}

class LessonDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = db::Database::create(dir.file("CH3.mdb"), QString::fromLatin1(kLessonDatabasePasswordDefault));
        createLessonDatabase(*db);
    }

    // Binds one "?" per column, so columns and values must have the same length and order. For
    // Secoes with CodLicao and CodSecao the text is INSERT INTO Secoes (CodLicao, CodSecao) VALUES
    // (?, ?). Table and column names go into the text as they are; only the values are bound.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                    values);
    }

    // Declared before db so that it is destroyed after it: the fixture lets go of the database
    // before its folder goes.
    test::TempDir dir;
    std::shared_ptr<db::Database> db;
};

} // namespace

TEST(LessonDatabaseFormat, IndexesNameOnlyColumnsOfTheirTable)
{
    int secondary = 0;
    QSet<QString> names;
    for (const TableFormat& table : lessonDatabaseFormat()) {
        // Names are folded first, so two tables that differ only in case count as a repeat.
        EXPECT_FALSE(names.contains(table.name.toLower())) << table.name.toStdString();
        names.insert(table.name.toLower());
        for (const IndexFormat& index : table.indexes) {
            // Primary and unique go together in this format: a secondary index must accept
            // repeated keys, as when several options belong to one answer.
            EXPECT_EQ(index.primary, index.unique) << table.name.toStdString() << "." << index.name.toStdString();
            if (!index.primary)
                ++secondary;
            for (const QString& column : index.columns)
                EXPECT_TRUE(hasColumn(table, column))
                    << table.name.toStdString() << "." << index.name.toStdString() << ": " << column.toStdString();
        }
    }
    // The local upgrade creates exactly this many; every one of them must already be there.
    EXPECT_EQ(secondary, 89);
}

TEST(LessonDatabaseFormat, PrimaryKeysFollowTheKeyChain)
{
    // Each level of a lesson adds its own code to the key of the level above, so a table's key is
    // the start of this chain. Questoes takes mid(0, 4): CodLicao, CodSecao, TipoSecao,
    // CodQuestao. Secoes takes three, because the kind is part of a section's key.
    const QStringList chain = {"CodLicao", "CodSecao",    "TipoSecao",   "CodQuestao",
                               "CodBloco", "CodExercicio", "CodResposta", "CodOpcao"};
    const struct {
        const char* table;
        QStringList columns;
    } cases[] = {
        {"Licoes", chain.mid(0, 1)},
        {"Secoes", chain.mid(0, 3)},
        {"Questoes", chain.mid(0, 4)},
        {"Blocos", chain.mid(0, 5)},
        {"Exercicios", chain.mid(0, 6)},
        {"Respostas", chain.mid(0, 7)},
        {"Opcoes", chain},
        {"PalavrasAssociadas", chain},
        {"Objetos", {"CodTela", "NomeObjeto", "IndiceObjeto"}},
        {"ObjetosImpressao", {"CodPagina", "NomeObjeto", "IndiceObjeto"}},
        {"Paginas", {"CodPagina"}},
        {"MsgEstimulo", {"CodMsg"}},
        {"ImagensQuestoes", chain.mid(0, 4) + QStringList{"CodTela", "CodImagem"}},
        {"ImagensBlocos", chain.mid(0, 5) + QStringList{"CodTela", "CodImagem"}},
        {"ImagensExercicios", chain.mid(0, 6) + QStringList{"CodTela", "CodImagem", "NomeObjeto"}},
    };
    for (const auto& c : cases) {
        const TableFormat* table = findLessonTable(QString::fromLatin1(c.table));
        ASSERT_NE(table, nullptr) << c.table;
        const IndexFormat* key = findIndex(*table, QStringLiteral("PrimaryKey"));
        ASSERT_NE(key, nullptr) << c.table;
        EXPECT_TRUE(key->primary);
        // The lists must match in order too, since a seek passes its values in the order of the
        // index columns.
        EXPECT_EQ(key->columns, c.columns) << c.table;
    }
}

TEST_F(LessonDatabaseTest, CatalogueHoldsEveryTableColumnAndIndexOfTheFormat)
{
    QStringList expectedTables;
    for (const TableFormat& table : lessonDatabaseFormat())
        expectedTables << table.name.toLower();
    QStringList actualTables = lower(db->tableNames());
    // The order in which the database lists its tables is not what is tested, so both lists are
    // sorted.
    expectedTables.sort();
    actualTables.sort();
    EXPECT_EQ(actualTables, expectedTables);

    for (const TableFormat& table : lessonDatabaseFormat()) {
        const std::string where = table.name.toStdString();
        const QList<db::FieldInfo> fields = db->fields(table.name);
        // Must stop here on a difference, because the loop below uses one index for both lists.
        // Columns are compared by position, so their order is part of the format.
        ASSERT_EQ(fields.size(), table.columns.size()) << where;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].name.toLower(), table.columns[i].name.toLower()) << where;
            EXPECT_EQ(fields[i].type, columnTypeText(table.columns[i]))
                << where << "." << table.columns[i].name.toStdString();
        }

        const QList<db::IndexInfo> indexes = db->indexes(table.name);
        // With equal counts and each expected index found below, an extra index in the database
        // cannot go unnoticed.
        ASSERT_EQ(indexes.size(), table.indexes.size()) << where;
        for (const IndexFormat& expected : table.indexes) {
            const auto found = std::find_if(indexes.begin(), indexes.end(), [&](const db::IndexInfo& i) {
                return i.name.compare(expected.name, Qt::CaseInsensitive) == 0;
            });
            // Stops the test when the index is missing, for found is dereferenced in the next
            // lines.
            ASSERT_NE(found, indexes.end()) << where << "." << expected.name.toStdString();
            EXPECT_EQ(lower(found->columns), lower(expected.columns)) << where << "." << expected.name.toStdString();
            EXPECT_EQ(found->primary, expected.primary) << where << "." << expected.name.toStdString();
            EXPECT_EQ(found->unique, expected.unique) << where << "." << expected.name.toStdString();
        }
    }
}

// What the local upgrade runs against a book finds everything in place: each
// index statement reports an existing index, and the added columns are there.
TEST_F(LessonDatabaseTest, UpgradeStatementsFindEverythingInPlace)
{
    for (const TableFormat& table : lessonDatabaseFormat()) {
        for (const IndexFormat& index : table.indexes) {
            // The upgrade creates secondary indexes only; primary keys come with the table.
            if (index.primary)
                continue;
            const QString sql = "CREATE INDEX " + index.name + " ON " + table.name + " (" +
                                index.columns.join(QLatin1String(", ")) + ");";
            try {
                db->Execute(sql);
                // Reached only if the statement succeeded, which means the index was not there. It
                // records the failure and the loop goes on to the next index.
                ADD_FAILURE() << "created again: " << sql.toStdString();
            } catch (const Error& e) {
                // 3375 says that the table already has an index of this name. Checking the number
                // keeps another error, such as an unknown column, from passing as success.
                EXPECT_EQ(e.number(), 3375) << sql.toStdString();
            }
        }
    }
    EXPECT_TRUE(db->fieldExists(QStringLiteral("Objetos"), QStringLiteral("AlinhamentoLacuna")));
    for (const char* table : {"Questoes", "Blocos", "Exercicios", "Respostas", "Opcoes", "PalavrasAssociadas"})
        EXPECT_TRUE(db->fieldExists(QString::fromLatin1(table), QStringLiteral("SinalMascara"))) << table;
}

TEST_F(LessonDatabaseTest, SectionsAreSoughtByKindWithoutCase)
{
    const QStringList cols = {"CodLicao", "CodSecao", "TipoSecao", "NomeSecao", "MenuLicao"};
    insert("Secoes", cols, {1, 1, "EX", "Exercises", false});
    insert("Secoes", cols, {1, 2, "PT", "Timed test", true});
    insert("Secoes", cols, {2, 1, "EX", "Exercises", false});

    auto rs = db->OpenTable(QStringLiteral("Secoes"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    // The section was stored as "PT", and the seek in lower case must find it.
    rs->Seek(QStringLiteral("="), {1, 2, "pt"});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->text(QStringLiteral("NomeSecao")), QStringLiteral("Timed test"));

    rs->setIndex(QStringLiteral("Index4"));
    // This index takes the lesson and MenuLicao. Of the two sections in lesson 1 only number 2 has
    // it true.
    rs->Seek(QStringLiteral("="), {1, true});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->intValue(QStringLiteral("CodSecao")), 2);

    rs->setIndex(QStringLiteral("Index3"));
    // Here the key is the lesson and the kind. Lesson 2 holds only an "EX" section, so nothing
    // matches.
    rs->Seek(QStringLiteral("="), {2, "FI"});
    EXPECT_TRUE(rs->NoMatch());

    // A kind that differs only in case is the same key.
    try {
        insert("Secoes", cols, {1, 2, "pt", "Again", false});
        ADD_FAILURE() << "duplicate section accepted";
    } catch (const Error& e) {
        // 3022 is the duplicate key error: lesson 1, section 2, "pt" equals the stored "PT" row,
        // though the name differs.
        EXPECT_EQ(e.number(), 3022);
    }
}

TEST_F(LessonDatabaseTest, AnswerSeekLandsOnItsFirstOptionAndScreenSeekOnItsLink)
{
    const QStringList opt = {"CodLicao",     "CodSecao",    "TipoSecao", "CodQuestao",    "CodBloco",
                             "CodExercicio", "CodResposta", "CodOpcao",  "ConteudoOpcao", "StatusOpcao"};
    // Another answer's option is written first: the seek must still land on this answer's first one.
    insert("Opcoes", opt, {1, 1, "EX", 1, 1, 1, 2, 1, "other answer", false});
    insert("Opcoes", opt, {1, 1, "EX", 1, 1, 1, 1, 1, "a", false});
    insert("Opcoes", opt, {1, 1, "EX", 1, 1, 1, 1, 3, "c", true});

    auto options = db->OpenTable(QStringLiteral("Opcoes"));
    options->setIndex(QStringLiteral("Index1"));
    // The key has seven values and stops at CodResposta, so both options of answer 1 match. The
    // seek lands on option 1, "a", and MoveNext goes on to option 3, "c".
    options->Seek(QStringLiteral("="), {1, 1, "EX", 1, 1, 1, 1});
    ASSERT_FALSE(options->NoMatch());
    EXPECT_EQ(options->text(QStringLiteral("ConteudoOpcao")), QStringLiteral("a"));
    options->MoveNext();
    EXPECT_EQ(options->text(QStringLiteral("ConteudoOpcao")), QStringLiteral("c"));

    // The answer key: the right options of a question.
    options->setIndex(QStringLiteral("Index5"));
    // Four values name the question and the last is StatusOpcao. Of its three options only number
    // 3 is true.
    options->Seek(QStringLiteral("="), {1, 1, "EX", 1, true});
    ASSERT_FALSE(options->NoMatch());
    EXPECT_EQ(options->intValue(QStringLiteral("CodOpcao")), 3);

    const QStringList link = {"CodLicao",     "CodSecao",    "TipoSecao", "CodQuestao", "CodBloco",
                              "CodExercicio", "CodResposta", "CodTela",   "NomeObjeto", "IndiceObjeto"};
    // Both links share screen 4 and the object name, so only IndiceObjeto tells them apart: index
    // 2 must lead to answer 2. The seek spells the name in lower case, which must match as well.
    insert("RespostasPreenchemObjetos", link, {1, 1, "EX", 1, 1, 1, 1, 4, "TrueFalse", 1});
    insert("RespostasPreenchemObjetos", link, {1, 1, "EX", 1, 1, 1, 2, 4, "TrueFalse", 2});
    auto links = db->OpenTable(QStringLiteral("RespostasPreenchemObjetos"));
    links->setIndex(QStringLiteral("Index2"));
    links->Seek(QStringLiteral("="), {4, "truefalse", 2});
    ASSERT_FALSE(links->NoMatch());
    EXPECT_EQ(links->intValue(QStringLiteral("CodResposta")), 2);
}
