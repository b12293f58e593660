// The student file's format: its description, a file made from it through the
// engine, the print adjustment row and the one-entry activity log.
#include "core/StudentDatabaseFormat.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "database/Database.h"
#include "mkcourse/StudentTemplate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace pel;

namespace {

// Checks the description returned by studentDatabaseFormat() twice: on its own, for unique names,
// valid index columns and expected types, and against a real file made from it. The fixture writes
// the template, copies it as the program would and opens the copy, into which the later tests
// write print adjustments and activity entries. Lookups by column name go through findColumn,
// which ignores case and returns nullptr when there is no match; its pointer leads into the table
// passed in, so it is valid no longer than that table.
const ColumnFormat* findColumn(const TableFormat& table, const QString& name)
{
    for (const ColumnFormat& column : table.columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// COUNT(*) gives one row even for an empty table, so the value can be read without a test for the
// end. A table name cannot be a bound parameter, so it is joined into the SQL; the callers pass
// names fixed in the code.
int rows(db::Database& database, const QString& table)
{
    const auto rs = database.OpenDynaset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    return rs->intValue(QStringLiteral("N"));
}

class StudentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the sample course writes its template and the program copies it.
        mkcourse::writeStudentTemplate(dir.file(kStudentTemplateFileName), password);
        mkcourse::writeStudentTemplate(dir.file(kStudentTemplateFileName), password); // replaces the first
        QFile::copy(dir.file(kStudentTemplateFileName), dir.file("ANA3BKE01.MDB"));
        db = db::Database::open(dir.file("ANA3BKE01.MDB"), {true, false, password});
    }

    const QString password = QString::fromLatin1(kStudentDatabasePasswordDefault);
    test::TempDir dir;
    // Declared after dir and so destroyed before it: this reference to the file is let go while
    // its folder object still exists.
    std::shared_ptr<db::Database> db;
};

} // namespace

TEST(StudentDatabaseFormat, IndexesNameColumnsOfTheirTableAndEachNameOnce)
{
    QSet<QString> tables;
    int secondary = 0;
    for (const TableFormat& table : studentDatabaseFormat()) {
        EXPECT_FALSE(tables.contains(table.name.toLower())) << table.name.toStdString();
        tables.insert(table.name.toLower());
        // Made anew for each table, so an index name may come back in another table but not within
        // one. Table and column names are compared in lower case, index names as spelled.
        QSet<QString> columns, indexes;
        for (const ColumnFormat& column : table.columns) {
            EXPECT_FALSE(columns.contains(column.name.toLower())) << table.name.toStdString() << "." << column.name.toStdString();
            columns.insert(column.name.toLower());
        }
        for (const IndexFormat& index : table.indexes) {
            EXPECT_FALSE(indexes.contains(index.name)) << table.name.toStdString() << "." << index.name.toStdString();
            indexes.insert(index.name);
            secondary += index.primary ? 0 : 1;
            for (const QString& column : index.columns)
                EXPECT_NE(findColumn(table, column), nullptr)
                    << table.name.toStdString() << "." << index.name.toStdString() << ": " << column.toStdString();
        }
    }
    // The 34 indexes the upgrade keeps up to date, and the save module's LicoesFornecemImpressao Index1.
    EXPECT_EQ(secondary, 35);
}

TEST(StudentDatabaseFormat, HoldsTheColumnsThatReadersAndWritersName)
{
    struct Expect {
        const char* table;
        const char* column;
        ColumnType type;
    };
    using T = ColumnType;
    // Readers and writers name these columns in strings, which the compiler does not check; a
    // renamed or retyped one shows up here. The list is a selection, not the whole format.
    const Expect expected[] = {
        {"Identificacao", "NomeAluno", T::Text},         {"Identificacao", "NaoMostraBVImp", T::Bit},
        {"Identificacao", "IdiomaSetup", T::Text},       {"IdentificacaoForneceImpressao", "IdiomaSetup", T::Text},
        {"ObjetosImpressao", "Tipo", T::Text},           {"ObjetosImpressao", "Cor", T::Long},
        {"ObjetosImpressao", "Conteudo", T::Memo},       {"Paginas", "Impressa", T::Bit},
        {"Secoes", "Fechado", T::Bit},                   {"Secoes", "RefazErro", T::Bit},
        {"Secoes", "PontosSecao", T::Single},            {"Secoes", "TempoGasto", T::Text},
        {"Secoes", "TempoPT", T::Text},                  {"Questoes", "PontosQuestao", T::Single},
        {"Exercicios", "Corrigido", T::Bit},             {"Exercicios", "PontosExercicio", T::Single},
        {"Respostas", "ConteudoResposta2", T::Memo},     {"Respostas", "CertoErrado", T::Bit},
        {"Respostas", "AcertoParcial", T::Bit},          {"Respostas", "Copiou", T::Bit},
        {"Respostas", "Gabarito", T::Memo},              {"Respostas", "InicioFrase", T::Bit},
        {"Opcoes", "StatusOpcao", T::Bit},               {"OpcoesFornecemImpressao", "Marcador", T::Short},
        {"LicoesFornecemImpressao", "CodPagina", T::Short}, {"Atividade_Executada", "Ocorrencia", T::Short},
        {"Exercicio_Executado", "CodTela", T::Short},    {"Situacao_Executada", "QtdSituacoes", T::Short},
        {"AudioLC_Executado", "NomeSecao", T::Text},     {"Video_Executado", "QtdVideos", T::Short},
    };
    for (const Expect& e : expected) {
        const TableFormat* table = findStudentTable(QLatin1String(e.table));
        ASSERT_NE(table, nullptr) << e.table;
        const ColumnFormat* column = findColumn(*table, QLatin1String(e.column));
        ASSERT_NE(column, nullptr) << e.table << "." << e.column;
        EXPECT_EQ(column->type, e.type) << e.table << "." << e.column;
    }
    // The student file has no screen links, pictures or word tables.
    for (const char* lessonOnly : {"Objetos", "QuestoesPreenchemObjetos", "ImagensQuestoes", "Palavras"})
        EXPECT_EQ(findStudentTable(QLatin1String(lessonOnly)), nullptr) << lessonOnly;
}

TEST_F(StudentFileTest, MadeThroughTheEngineWithEveryTableColumnAndIndex)
{
    EXPECT_EQ(db->tableNames().size(), studentDatabaseFormat().size());
    for (const TableFormat& table : studentDatabaseFormat()) {
        const auto fields = db->fields(table.name);
        // Equal lengths are asserted since the loop below uses one position in both lists. The
        // engine must therefore report the columns in the order of the description.
        ASSERT_EQ(fields.size(), table.columns.size()) << table.name.toStdString();
        for (qsizetype i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i].type, columnTypeText(table.columns[i]))
                << table.name.toStdString() << "." << fields[i].name.toStdString();
        const auto indexes = db->indexes(table.name);
        // With equal counts, expected names that are unique within the table and all of them found
        // below, there is no room for an extra index.
        EXPECT_EQ(indexes.size(), table.indexes.size()) << table.name.toStdString();
        for (const IndexFormat& expected : table.indexes) {
            bool found = false;
            for (const db::IndexInfo& index : indexes)
                if (index.name == expected.name) {
                    found = true;
                    EXPECT_EQ(index.primary, expected.primary);
                    // Joined with commas, so the order of the key columns counts while their case
                    // does not.
                    EXPECT_EQ(index.columns.join(',').toLower(), expected.columns.join(',').toLower())
                        << table.name.toStdString() << "." << expected.name.toStdString();
                }
            EXPECT_TRUE(found) << table.name.toStdString() << "." << expected.name.toStdString();
        }
    }
}

TEST_F(StudentFileTest, PrintAdjustmentIsOneRowPerPage)
{
    const auto objects = db->OpenTable(QStringLiteral("ObjetosImpressao"));
    for (int page : {3, 4}) {
        objects->AddNew();
        objects->setValue("CodPagina", page);
        objects->setValue("NomeObjeto", QString::fromLatin1(kPrintAdjustmentObject));
        objects->setValue("IndiceObjeto", kPrintAdjustmentIndex);
        // The values differ by page: page 3 gets 31.5 and -45, page 4 gets 42 and -60, so the
        // search below cannot pass with the wrong row.
        objects->setValue("PosicaoEsquerda", page * 10.5);
        objects->setValue("PosicaoSuperior", -page * 15.0);
        objects->Update();
    }
    objects->setIndex("PrimaryKey");
    // The key is page, object name and index. The lower-case name finds the row here, and Ajuste
    // further down collides with the row of page 3, so the key's text ignores case.
    objects->Seek("=", {4, QStringLiteral("ajuste"), 1});
    ASSERT_FALSE(objects->NoMatch());
    EXPECT_DOUBLE_EQ(objects->doubleValue("PosicaoEsquerda"), 42.0);
    EXPECT_DOUBLE_EQ(objects->doubleValue("PosicaoSuperior"), -60.0);

    // A second adjustment of the same page is refused rather than left to shadow the first.
    objects->AddNew();
    objects->setValue("CodPagina", 3);
    objects->setValue("NomeObjeto", QStringLiteral("Ajuste"));
    objects->setValue("IndiceObjeto", 1);
    try {
        objects->Update();
        FAIL() << "duplicate adjustment accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    objects->CancelUpdate();
}

TEST_F(StudentFileTest, ActivityLogKeepsOnlyTheLastEntry)
{
    replaceActivity(*db, 2, "EX", 3, {{"TipoSecao", "PT"}, {"NomeSecao", "Teste"}, {"CodQuestao", 4}, {"CodTela", 7}});
    EXPECT_EQ(rows(*db, kActivityTable), 1);
    EXPECT_EQ(rows(*db, "Exercicio_Executado"), 1);

    // First another entry of the same kind, then one of a kind with a different detail table: the
    // old detail must go from Exercicio_Executado as well, which clearing the new entry's table
    // alone would leave behind.
    replaceActivity(*db, 2, "EX", 3, {{"TipoSecao", "PT"}, {"NomeSecao", "Teste"}, {"CodQuestao", 4}, {"CodTela", 8}});
    replaceActivity(*db, 5, "VT", 1, {{"QtdVideos", 2}});
    EXPECT_EQ(rows(*db, kActivityTable), 1);
    EXPECT_EQ(rows(*db, "Exercicio_Executado"), 0);
    EXPECT_EQ(rows(*db, "Video_Executado"), 1);
    const auto entry = db->OpenTable(kActivityTable);
    EXPECT_EQ(entry->intValue("CodLicao"), 5);
    EXPECT_EQ(entry->text("Tipo"), "VT");
    const auto video = db->OpenTable("Video_Executado");
    // The detail list held QtdVideos alone; replaceActivity adds the lesson number from its own
    // argument.
    EXPECT_EQ(video->intValue("CodLicao"), 5);
    EXPECT_EQ(video->intValue("QtdVideos"), 2);
}

TEST_F(StudentFileTest, FailedActivityLeavesThePreviousEntry)
{
    replaceActivity(*db, 1, "CL", 2, {{"QtdAudios", 3}});
    struct Bad {
        const char* tipo;
        ActivityDetail detail;
        int error;
    };
    // ST keeps its details in Situacao_Executada, while the entry already there is of kind CL with
    // its detail in AudioTexto_Executado. A half-done replacement would thus show in one of the
    // three row counts below.
    const Bad bad[] = {
        {"XX", {}, 5},                                        // no such kind
        {"ST", {{"Quadro", 1}, {"Nada", 2}}, 3265},           // not a column of the detail table
        {"ST", {{"Quadro) VALUES (1); DROP TABLE x; --", 1}}, 3265}, // names never reach the SQL unchecked
    };
    for (const Bad& b : bad) {
        try {
            replaceActivity(*db, 9, b.tipo, 1, b.detail);
            // ADD_FAILURE rather than FAIL, so that the remaining rows are still tried.
            ADD_FAILURE() << b.tipo << " accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), b.error) << b.tipo;
        }
    }
    EXPECT_EQ(rows(*db, kActivityTable), 1);
    EXPECT_EQ(rows(*db, "AudioTexto_Executado"), 1);
    EXPECT_EQ(rows(*db, "Situacao_Executada"), 0);
    // A failed call must also end the transaction it began; one left open would take in the writes
    // that follow.
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST(StudentDatabaseFormat, EachActivityKindHasItsDetailTable)
{
    // Several kinds share a table: CL and PR one, VD, VT and VL another, so the detail table alone
    // does not tell the kind. Lower-case ex and an empty kind give an empty name.
    const QPair<const char*, const char*> kinds[] = {
        {"EX", "Exercicio_Executado"}, {"ST", "Situacao_Executada"}, {"CL", "AudioTexto_Executado"},
        {"PR", "AudioTexto_Executado"}, {"LC", "AudioLC_Executado"}, {"VD", "Video_Executado"},
        {"VT", "Video_Executado"},     {"VL", "Video_Executado"},    {"ex", ""},
        {"", ""},
    };
    for (const auto& [kind, table] : kinds)
        EXPECT_EQ(activityDetailTable(QLatin1String(kind)), QLatin1String(table)) << kind;
}
