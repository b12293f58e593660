// The database module on lesson and student files made by code: the shared
// recordsets, both schema upgrades, and the two content searches.
#include "core/ModBD.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "platform/Shutdown.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace pel;

namespace {

const QString kLessonPassword = QString::fromLatin1(kLessonDatabasePasswordDefault);
const QString kStudentPassword = QString::fromLatin1(kStudentDatabasePasswordDefault);

// A file as an older release left it: the format without some tables and
// columns, and with only the indexes that keep() accepts.
void createOlder(db::Database& database, const QList<TableFormat>& format, const QStringList& dropped,
                 const std::function<bool(const TableFormat&, const IndexFormat&)>& keep)
{
    QList<TableFormat> older;
    for (const TableFormat& table : format) {
        // One list names both whole tables, such as "Video", and single columns, such as
        // "Secoes.MenuLicao". The comparison is exact about case, and a name that matches nothing
        // is passed over silently, so a misspelled entry would leave the file complete.
        if (dropped.contains(table.name))
            continue;
        TableFormat kept{table.name, {}, {}};
        for (const ColumnFormat& column : table.columns)
            if (!dropped.contains(table.name + '.' + column.name))
                kept.columns << column;
        for (const IndexFormat& index : table.indexes)
            if (keep(table, index))
                kept.indexes << index;
        older << kept;
    }
    createTables(database, older);
}

bool primaryOnly(const TableFormat&, const IndexFormat& index) { return index.primary; }

// The template's own index is not the upgrade's to make.
bool studentTemplateIndexes(const TableFormat& table, const IndexFormat& index)
{
    // The student upgrade has no statement for LicoesFornecemImpressao, so that table must keep
    // its indexes here. Without them the upgraded file could not match a new one.
    return index.primary || table.name == "LicoesFornecemImpressao";
}

// Every table with its columns and indexes, one line each, in catalogue order.
QStringList catalogue(db::Database& database)
{
    // Index columns are put in lower case, so that a different spelling of the same column in an
    // index does not count as a difference. Table, column and index names keep their case.
    QStringList lines;
    for (const QString& table : database.tableNames()) {
        lines << "table " + table;
        for (const db::FieldInfo& field : database.fields(table))
            lines << QStringLiteral("  column %1 %2").arg(field.name, field.type);
        for (const db::IndexInfo& index : database.indexes(table))
            lines << QStringLiteral("  index %1 (%2)%3")
                         .arg(index.name, index.columns.join(", ").toLower(), index.primary ? " primary" : "");
    }
    return lines;
}

QStringList sorted(QStringList lines)
{
    // An upgrade adds columns and indexes after the existing ones, so an upgraded file can list
    // the same things in another order than a new one. Sorting takes that order out of the
    // comparison.
    lines.sort();
    return lines;
}

void insert(db::Database& database, const QString& table, const QStringList& columns, const QVariantList& values)
{
    // Table and column names go into the text, while the values are bound. There is one "?" for
    // each column, so three columns give "(?, ?, ?)", and the values must match them in number and
    // order.
    database.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                     values);
}

int errorOf(const std::function<void()>& run)
{
    // Gives the error's number, or 0 when nothing was thrown, so a test can compare one value.
    // Exceptions of other types pass through and fail the test.
    try {
        run();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// Checks that every shared recordset is open on its table; returns the members, to count them.
QSet<const void*> openMembers(ModBD& bd, const QList<SharedRecordset>& recordsets,
                              const TableFormat* (*find)(const QString&))
{
    QSet<const void*> members;
    for (const SharedRecordset& shared : recordsets) {
        // The address of the member goes into the set, not the recordset. Two list entries that
        // named the same member would make the set smaller than the list, which the callers check
        // by its size.
        members.insert(&(bd.*shared.rs));
        if (!(bd.*shared.rs)) {
            // Reports the table and goes on, so that one run names each table that is not open and
            // the null pointer is not used below.
            ADD_FAILURE() << shared.table << " not open";
            continue;
        }
        QStringList expected;
        // The table must be known to find(), whose result is used without a check. The names are
        // joined in the order of the format, so a column in the wrong place fails as well as a
        // missing one.
        for (const ColumnFormat& column : find(shared.table)->columns)
            expected << column.name.toLower();
        EXPECT_EQ((bd.*shared.rs)->fieldNames().join(',').toLower(), expected.join(',')) << shared.table;
    }
    return members;
}

// After a failed opening: the recordsets before the missing table work (on the
// new file, since the old one is closed), the rest are released.
void expectOpenUpTo(ModBD& bd, const QList<SharedRecordset>& recordsets, const QString& missing)
{
    bool reached = false;
    for (const SharedRecordset& shared : recordsets) {
        const auto& rs = bd.*shared.rs;
        // Turns true at the missing table and stays true, so that table and those after it in the
        // list must have a null recordset.
        reached = reached || missing == shared.table;
        if (reached)
            EXPECT_EQ(rs, nullptr) << shared.table;
        else if (!rs)
            ADD_FAILURE() << shared.table << " not open";
        else
            EXPECT_NO_THROW(rs->RecordCount()) << shared.table;
    }
}

// The common ground of the tests that open files: a temporary directory, an App, and the notices
// of failed upgrades, with helpers that make files in the present format or in an older one.
class ModBDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An upgrade that fails can end the program. As an exception the ending can be checked,
        // and the test run goes on.
        throwOnEnd();
        setUpgradeFailureNotice([this](const QString& text) { notices << text; });
        // In CD mode the lesson upgrade writes nothing, so the tests start with it off.
        app.geral.blnModoCD = false;
    }

    void TearDown() override
    {
        // The notice function holds a pointer to this fixture, so it has to be taken out before
        // the fixture is destroyed.
        setUpgradeFailureNotice({});
        resetFinalStep();
    }

    std::shared_ptr<db::Database> newLesson(const QString& name)
    {
        auto database = db::Database::create(dir.file(name), kLessonPassword);
        createLessonDatabase(*database);
        return database;
    }

    std::shared_ptr<db::Database> olderLesson(const QString& name, const QStringList& dropped = {})
    {
        auto database = db::Database::create(dir.file(name), kLessonPassword);
        // An older lesson lacks the two things that the upgrade adds: the column AlinhamentoLacuna
        // and the indexes other than the primary ones. Names in the dropped list are removed on
        // top of that.
        createOlder(*database, lessonDatabaseFormat(), dropped + QStringList{"Objetos.AlinhamentoLacuna"}, primaryOnly);
        return database;
    }

    // Returns the path and not the database. The local handle is released on return, which leaves
    // the file free to be opened exclusively.
    QString newStudent(const QString& name)
    {
        auto database = db::Database::create(dir.file(name), kStudentPassword);
        createStudentDatabase(*database);
        return dir.file(name);
    }

    QString olderStudent(const QString& name, const QStringList& dropped = {})
    {
        auto database = db::Database::create(dir.file(name), kStudentPassword);
        // Two columns that the student upgrade adds are missing in each such file, along with the
        // indexes that studentTemplateIndexes refuses.
        createOlder(*database, studentDatabaseFormat(),
                    dropped + QStringList{"Identificacao.NaoMostraBVImp", "Respostas.InicioFrase"},
                    studentTemplateIndexes);
        return dir.file(name);
    }

    // As the identification box opens a student file: exclusive and writable, through wsAluno.
    void openStudent(const QString& path)
    {
        // Each call makes a new workspace, and the members are simply replaced. A test that needs
        // the earlier database must keep its own pointer to it.
        app.bd.wsAluno = std::make_shared<db::Workspace>();
        app.bd.dbAluno = app.bd.wsAluno->OpenDatabase(path, {true, false, kStudentPassword});
    }

    // Members are destroyed in reverse order, so app lets go of its databases before the directory
    // they lie in is destroyed. Keep this one ahead of app.
    test::TempDir dir;
    App app;
    QStringList notices;
};

} // namespace

TEST(ModBD, UpgradeStatementsInTheirOrder)
{
    // Counts and chosen positions are fixed because the statements run in this order, and a
    // failing one leaves those before it in effect.
    const QStringList lesson = lessonUpgradeIndexStatements();
    ASSERT_EQ(lesson.size(), 89);
    EXPECT_EQ(lesson.first(), "CREATE INDEX Index1 ON IdentificacaoForneceImpressao (Obra, Livro, CodPagina)");
    EXPECT_EQ(lesson[6], "CREATE INDEX Index1 ON SecoesFornecemImpressao (CodLicao, CodSecao, TipoSecao)");
    EXPECT_EQ(lesson[85], "CREATE INDEX Index1 ON Formatacao (TipoSecaoPalavras)");
    EXPECT_EQ(lesson.last(), "CREATE INDEX Index1 ON PalavrasAssociadas (CodLicao, CodSecao, TipoSecao, CodQuestao, "
                             "CodBloco, CodExercicio, CodResposta, StatusOpcao)");
    // A set drops duplicates, so an equal size shows that no statement occurs twice.
    EXPECT_EQ(QSet<QString>(lesson.begin(), lesson.end()).size(), 89);

    const QStringList student = studentUpgradeIndexStatements();
    ASSERT_EQ(student.size(), 34);
    EXPECT_EQ(student[2], "CREATE INDEX Index3 ON IdentificacaoForneceImpressao (CodPagina)");
    EXPECT_EQ(student[4], "CREATE INDEX Index2 ON Secoes (CodLicao, CodSecao, Fechado)");
    EXPECT_EQ(student[16], "CREATE INDEX Index1 ON Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco)");
    EXPECT_EQ(student.last(), "CREATE INDEX Index2 ON ObjetosImpressao (NomeObjeto, CodPagina)");
    // That table brings its indexes with it, as studentTemplateIndexes assumes for the older
    // files.
    for (const QString& statement : student)
        EXPECT_FALSE(statement.contains("LicoesFornecemImpressao")) << statement.toStdString();
}

TEST_F(ModBDTest, LessonTablesOpenAndClose)
{
    // The handle goes straight into app with no local copy, so the exclusive opening at the end
    // can show that closing released the file.
    app.bd.dbLivro = newLesson("KE1.mdb");
    ASSERT_EQ(lessonRecordsets().size(), 35);
    AbreTabelasLivro(app);
    EXPECT_EQ(openMembers(app.bd, lessonRecordsets(), findLessonTable).size(), 35);

    FechaTabelasLivro(app);
    EXPECT_EQ(app.bd.dbLivro, nullptr);
    for (const SharedRecordset& shared : lessonRecordsets()) {
        const auto& rs = app.bd.*shared.rs;
        const QString table = shared.table;
        // The word and illustration tables close with the database.
        if (QStringList{"TextoIlustQuestao", "SecoesAudios", "SecoesPalavras", "Palavras", "PalavrasAssociadas"}
                .contains(table)) {
            // These five pointers stay set after closing, yet they are no longer usable: a call on
            // them raises error 3420. A null check alone does not tell whether they are open.
            ASSERT_NE(rs, nullptr) << shared.table;
            EXPECT_EQ(errorOf([&] { rs->RecordCount(); }), 3420) << shared.table;
        } else {
            EXPECT_EQ(rs, nullptr) << shared.table;
        }
    }
    // Nothing holds the file any more.
    EXPECT_NO_THROW(db::Database::open(dir.file("KE1.mdb"), {true, false, kLessonPassword}));
}

TEST_F(ModBDTest, LessonFileWithoutATableOpensTheTablesBeforeIt)
{
    auto first = newLesson("KE1.mdb");
    app.bd.dbLivro = first;
    AbreTabelasLivro(app);

    // A book without its last table, then one without Questoes, replacing the first.
    for (const QString missing : {"PalavrasAssociadas", "Questoes"}) {
        // The file is named after the table it lacks, so the two rounds do not collide in the same
        // directory.
        auto other = newLesson(missing + ".mdb");
        other->Execute("DROP TABLE " + missing);
        app.bd.dbLivro = other;
        // A lesson without a table is no error for the caller: the opening stops at that table and
        // returns. The student counterpart raises an error instead.
        EXPECT_NO_THROW(AbreTabelasLivro(app));
        // Closes the file of the round before. A recordset still tied to it would now throw on
        // RecordCount, so the check proves that the recordsets belong to the new file.
        first->Close();
        expectOpenUpTo(app.bd, lessonRecordsets(), missing);
        // Keeps the file just used, so that the next round closes that one.
        first = other;
    }
}

TEST_F(ModBDTest, StudentTablesOpenAndClose)
{
    const QString path = newStudent("ANA3BKE01.MDB");
    openStudent(path);
    // This recordset is not in studentRecordsets. It is opened beforehand so that the null check
    // below shows AbreTabelasAluno releasing it, not merely leaving it unset.
    app.bd.rsLicoesFornecemImpressaoAluno = app.bd.dbAluno->OpenTable("LicoesFornecemImpressao");
    ASSERT_EQ(studentRecordsets().size(), 17);
    AbreTabelasAluno(app);
    const QSet<const void*> members = openMembers(app.bd, studentRecordsets(), findStudentTable);
    EXPECT_EQ(members.size(), 17);
    EXPECT_FALSE(members.contains(&app.bd.rsLicoesFornecemImpressaoAluno));
    EXPECT_EQ(app.bd.rsLicoesFornecemImpressaoAluno, nullptr);

    FechaTabelasAluno(app);
    for (const SharedRecordset& shared : studentRecordsets())
        EXPECT_EQ(app.bd.*shared.rs, nullptr) << shared.table;
    EXPECT_EQ(app.bd.dbAluno, nullptr);
    // Closing the tables gives up the database but keeps the workspace.
    EXPECT_NE(app.bd.wsAluno, nullptr);
    EXPECT_NO_THROW(db::Database::open(path, {true, false, kStudentPassword}));
}

TEST_F(ModBDTest, StudentFileWithoutATableFailsWithoutOldRecordsets)
{
    openStudent(newStudent("ANA3BKE01.MDB"));
    AbreTabelasAluno(app);
    // openStudent is about to overwrite dbAluno, so the first database is held here and can be
    // closed later.
    auto first = app.bd.dbAluno;

    const QString broken = olderStudent("BIA3BKE01.MDB", {"Questoes"});
    openStudent(broken);
    // The error for the missing table reaches the caller, while the recordsets opened before it
    // stay open and those of the earlier student are gone.
    EXPECT_EQ(errorOf([&] { AbreTabelasAluno(app); }), 3078);
    first->Close();
    expectOpenUpTo(app.bd, studentRecordsets(), "Questoes");
}

TEST_F(ModBDTest, LessonUpgradeBringsAnOlderFileToTheFormatOnce)
{
    const QStringList current = catalogue(*newLesson("NEW.mdb"));
    auto older = olderLesson("KE1.mdb");
    // A row from before the upgrade, to show at the end that the data survives and that the added
    // column is null in it.
    insert(*older, "Objetos", {"CodTela", "NomeObjeto", "IndiceObjeto"}, {1, "TrueFalse", 2});
    app.bd.dbLivro = older;

    app.geral.blnModoCD = true; // the disc is never written
    const QStringList before = catalogue(*older);
    AtualizaEstruturaLivro(app);
    EXPECT_EQ(catalogue(*older), before);

    app.geral.blnModoCD = false;
    AtualizaEstruturaLivro(app);
    const QStringList upgraded = catalogue(*older);
    // Compared sorted with a new file, since the upgrade may add things in another order.
    EXPECT_EQ(sorted(upgraded), sorted(current));
    EXPECT_TRUE(ExisteCampo(app, "Objetos", "AlinhamentoLacuna", true));

    AtualizaEstruturaLivro(app);
    // The second run is compared unsorted with the first: it must add nothing and move nothing.
    EXPECT_EQ(catalogue(*older), upgraded);
    EXPECT_TRUE(notices.isEmpty());
    const auto objects = older->OpenTable("Objetos");
    EXPECT_EQ(objects->RecordCount(), 1);
    EXPECT_EQ(objects->text("NomeObjeto"), "TrueFalse");
    EXPECT_TRUE(objects->value("AlinhamentoLacuna").isNull());
}

TEST_F(ModBDTest, LessonUpgradeSkipsAMissingTable)
{
    // The index statements for these two tables are passed over without a notice, and the tables
    // after them still get their indexes.
    auto older = olderLesson("KE1.mdb", {"PalavrasAssociadas", "Video"});
    app.bd.dbLivro = older;
    AtualizaEstruturaLivro(app);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(older->indexes("Palavras").size(), 7);
    EXPECT_EQ(older->indexes("ObjetosImpressao").size(), 2); // after the missing Video
}

TEST_F(ModBDTest, LockedLessonTableStopsTheUpgradeQuietly)
{
    auto older = olderLesson("KE1.mdb");
    app.bd.dbLivro = older;
    const QStringList before = catalogue(*older);

    auto other = db::Database::open(dir.file("KE1.mdb"), {false, false, kLessonPassword});
    // The transaction is left open with a row written to Licoes, which keeps that table locked
    // while the upgrade runs on the other handle.
    other->beginTransaction();
    insert(*other, "Licoes", {"CodLicao", "TituloLicao"}, {1, "Lição 1"});
    // A lock is treated as a passing state: no exception, no notice and no end of the program. The
    // upgrade is left for another opening.
    EXPECT_NO_THROW(AtualizaEstruturaLivro(app));
    EXPECT_TRUE(notices.isEmpty());
    older->Close();
    other->commitTransaction();
    other->Close();

    // The file is whole: the other user's row is there and nothing half made.
    auto reopened = db::Database::open(dir.file("KE1.mdb"), {false, false, kLessonPassword});
    EXPECT_EQ(catalogue(*reopened), before);
    EXPECT_EQ(reopened->OpenTable("Licoes")->text("TituloLicao"), "Lição 1");
    app.bd.dbLivro = reopened;
    // With the lock gone the same call completes the file, so the stopped attempt left nothing in
    // its way.
    AtualizaEstruturaLivro(app);
    EXPECT_EQ(sorted(catalogue(*reopened)), sorted(catalogue(*newLesson("NEW.mdb"))));
}

TEST_F(ModBDTest, OtherLessonUpgradeErrorEndsTheProgramNamingTheStep)
{
    // An index names a column that this file lacks.
    app.bd.dbLivro = olderLesson("KE1.mdb", {"Secoes.MenuLicao"});
    // Unlike a lock or a missing table, a missing column ends the program. The notice has to carry
    // the file, the full statement and the error number 3265, so that the failing step can be
    // found.
    EXPECT_THROW(AtualizaEstruturaLivro(app), ProgramEnded);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("KE1.mdb"));
    EXPECT_TRUE(notices[0].contains("CREATE INDEX Index4 ON Secoes (CodLicao, MenuLicao)"));
    EXPECT_TRUE(notices[0].contains("3265"));
}

TEST_F(ModBDTest, StudentUpgradeBringsAnOlderFileToTheFormatOnce)
{
    const QStringList current = catalogue(*db::Database::open(newStudent("NEW.MDB"), {true, false, kStudentPassword}));
    const QString path = olderStudent("ANA3BKE01.MDB");
    {
        // The block closes this handle before openStudent asks for the file exclusively.
        auto database = db::Database::open(path, {true, false, kStudentPassword});
        insert(*database, "Respostas", {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                        "CodResposta", "ConteudoResposta1"},
               {1, 1, "PT", 1, 1, 1, 1, "casa"});
    }
    openStudent(path);
    AtualizaEstruturaAluno(app);
    const QStringList upgraded = catalogue(*app.bd.dbAluno);
    EXPECT_EQ(sorted(upgraded), sorted(current));
    // The two added columns are also looked for by name and type, which holds even if the format
    // list and the upgrade were changed together.
    EXPECT_TRUE(upgraded.contains("  column NaoMostraBVImp BIT"));
    EXPECT_TRUE(upgraded.contains("  column InicioFrase BIT"));

    AtualizaEstruturaAluno(app);
    EXPECT_EQ(catalogue(*app.bd.dbAluno), upgraded);
    EXPECT_TRUE(notices.isEmpty());
    const auto answers = app.bd.dbAluno->OpenTable("Respostas");
    EXPECT_EQ(answers->RecordCount(), 1);
    EXPECT_EQ(answers->text("ConteudoResposta1"), "casa");
}

TEST_F(ModBDTest, StudentFileWithoutATableInTheUpgrade)
{
    // A table of the index statements: the program ends, naming the file and the step.
    const QString path = olderStudent("ANA3BKE01.MDB", {"Opcoes"});
    openStudent(path);
    // In a student file a missing table is an error, whereas the lesson upgrade skips it.
    EXPECT_THROW(AtualizaEstruturaAluno(app), ProgramEnded);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("ANA3BKE01.MDB"));
    EXPECT_TRUE(notices[0].contains("ON Opcoes ("));
    // The ending closed the file; the statements before the failing one were made, and it still opens.
    auto reopened = db::Database::open(path, {true, false, kStudentPassword});
    EXPECT_EQ(reopened->indexes("Respostas").size(), 5);
    EXPECT_FALSE(reopened->tableExists("Opcoes"));
    // One table fewer than the format: the upgrade neither made Opcoes nor lost another table.
    EXPECT_EQ(reopened->tableNames().size(), studentDatabaseFormat().size() - 1);

    // The table of a column addition: the error goes to the caller, and nothing changes.
    reopened->Close();
    const QString noIdentification = olderStudent("BIA3BKE01.MDB", {"Identificacao"});
    openStudent(noIdentification);
    const QStringList before = catalogue(*app.bd.dbAluno);
    // The catalogue taken before must still hold afterwards, so neither the other new column nor
    // an index was added before the error came out.
    EXPECT_NE(errorOf([&] { AtualizaEstruturaAluno(app); }), 0);
    // Still the one notice from the first half: this error reached the caller without a new one.
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(catalogue(*app.bd.dbAluno), before);
}

TEST_F(ModBDTest, ExisteCampoIsExactAboutCase)
{
    app.bd.dbLivro = newLesson("KE1.mdb");
    openStudent(newStudent("ANA3BKE01.MDB"));
    struct Case {
        const char* table;
        const char* column;
        bool lesson;
        bool exists;
    };
    // An empty column asks about the table alone. The flag picks the lesson or the student file:
    // Objetos is found in the lesson but not in the student file, and NaoMostraBVImp is in the
    // student's Identificacao but not in the lesson's.
    const Case cases[] = {
        {"Objetos", "", true, true},
        {"objetos", "", true, false},
        {"Objetos", "AlinhamentoLacuna", true, true},
        {"Objetos", "alinhamentolacuna", true, false},
        {"Objetos", "Nada", true, false},
        {"Objetos", "", false, false},
        {"Respostas", "InicioFrase", false, true},
        {"Respostas", "INICIOFRASE", false, false},
        {"Identificacao", "NaoMostraBVImp", false, true},
        {"Identificacao", "NaoMostraBVImp", true, false},
        {"Nada", "", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExisteCampo(app, c.table, c.column, c.lesson), c.exists)
            << c.table << "." << c.column << (c.lesson ? " lesson" : " student");
}

namespace {

// A lesson whose sections show each way the first screen is found.
class ContentSearchTest : public ModBDTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it installs the ending and notice hooks before a file
        // is opened. The recordsets are opened on empty tables, so the rows that the tests insert
        // later must be visible through them.
        ModBDTest::SetUp();
        app.bd.dbLivro = newLesson("KE1.mdb");
        AbreTabelasLivro(app);
    }

    void question(int section, const QString& kind, int number)
    {
        insert(*app.bd.dbLivro, "Questoes", {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao"},
               {1, section, kind, number});
    }

    // A fill row at a level: the key down to the level, then the screen control.
    void fill(const QString& table, int section, const QString& kind, QVariantList key, int screen)
    {
        static const QStringList chain = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                                          "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};
        // The three values are put in front in reverse, so the key ends up as lesson 1, section,
        // kind, then the numbers given. Its length picks the columns: {1, 1} makes five values and
        // so the columns CodLicao to CodBloco.
        key.prepend(kind);
        key.prepend(section);
        key.prepend(1);
        insert(*app.bd.dbLivro, table, chain.mid(0, key.size()) + QStringList{"CodTela", "NomeObjeto", "IndiceObjeto"},
               key + QVariantList{screen, "Tracejado", 1});
    }

    void standOn(int section, const QString& kind, int number)
    {
        // The index must be set before Seek, whose values follow the order of the primary key. A
        // question that was not inserted fails here and not later in the search.
        app.bd.rsQuestoes->setIndex("PrimaryKey");
        app.bd.rsQuestoes->Seek("=", {1, section, kind, number});
        ASSERT_FALSE(app.bd.rsQuestoes->NoMatch());
    }
};

} // namespace

TEST_F(ContentSearchTest, BuscaPreenchemObjetosLooksOnlyAtAnswerLevelFills)
{
    fill("BlocosPreenchemObjetos", 1, "PT", {1, 1}, 2);             // question 1: a block on screen 2
    fill("QuestoesPreenchemObjetos", 1, "PT", {2}, 2);              // question 2: question level only
    fill("OpcoesPreenchemObjetos", 1, "PT", {3, 1, 1, 1, 1}, 4);    // question 3: an option on screen 4
    fill("ExerciciosPreenchemObjetos", 1, "PT", {4, 1, 1}, 5);      // question 4: an exercise on screen 5
    fill("RespostasPreenchemObjetos", 1, "PT", {5, 1, 1, 1}, 6);    // question 5: an answer on screen 6
    struct Case {
        int question, screen;
        bool none;
    };
    // A result of true means that nothing was found. Screen 0 accepts any screen, so question 1 is
    // found with 0 and 2 but not with 3. Question 2 has a row at question level alone, which does
    // not count, and question 6 has no row.
    const Case cases[] = {{1, 0, false}, {1, 2, false}, {1, 3, true}, {2, 0, true},  {2, 2, true},
                          {3, 0, false}, {3, 4, false}, {3, 2, true}, {4, 5, false}, {4, 6, true},
                          {5, 6, false}, {5, 0, false}, {6, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(BuscaPreenchemObjetos(app, 1, 1, "PT", c.question, c.screen), c.none)
            << "question " << c.question << " screen " << c.screen;
    // The section kind compares as the database compares text.
    EXPECT_FALSE(BuscaPreenchemObjetos(app, 1, 1, "pt", 1, 2));
    // The seeks leave the recordsets where they landed.
    BuscaPreenchemObjetos(app, 1, 1, "PT", 3, 4);
    // The call for question 3 matched at option level, so that recordset stands on the row of
    // screen 4 with the index of the search still selected.
    EXPECT_EQ(app.bd.rsOpcoesPreenchemObjetos->Index(), "Index4");
    EXPECT_EQ(app.bd.rsOpcoesPreenchemObjetos->intValue("CodTela"), 4);
    EXPECT_EQ(app.bd.rsBlocosPreenchemObjetos->Index(), "Index5");
}

TEST_F(ContentSearchTest, PegaPrimeiraTelaBlocoFindsTheFirstScreen)
{
    // Section 1 "WP": the lowest exercise screen of the whole section.
    question(1, "WP", 1);
    question(1, "WP", 2);
    // The lower screen belongs to the second question, so a search that looked at the first
    // question alone would answer 9 and not 6.
    fill("ExerciciosPreenchemObjetos", 1, "WP", {2, 1, 1}, 6);
    fill("ExerciciosPreenchemObjetos", 1, "WP", {1, 1, 1}, 9);
    // Section 2 "WP" without exercise rows: as any other section.
    question(2, "WP", 1);
    fill("QuestoesPreenchemObjetos", 2, "WP", {1}, 3);
    // Section 3: the first question is filled at question level, on a later screen.
    question(3, "PT", 1);
    question(3, "PT", 2);
    // Question 1 on screen 4 wins over question 2 on screen 1: outside the "WP" rule the order of
    // the questions decides, not the lowest screen.
    fill("QuestoesPreenchemObjetos", 3, "PT", {1}, 4);
    fill("QuestoesPreenchemObjetos", 3, "PT", {2}, 1);
    // Section 4: the first block (2) on screen 5, exercises of the lower block 1 on screen 3.
    question(4, "PT", 1);
    // Block 2 comes before block 3, so its screen 5 is the candidate and screen 2 is not. The
    // exercises in block 1 stand before block 2, and their screen 3 is the result.
    fill("BlocosPreenchemObjetos", 4, "PT", {1, 2}, 5);
    fill("BlocosPreenchemObjetos", 4, "PT", {1, 3}, 2);
    fill("ExerciciosPreenchemObjetos", 4, "PT", {1, 1, 1}, 3);
    // Section 5: the same with the exercises in the higher block 3.
    question(5, "PT", 1);
    // Block 2 now comes before the exercises of block 3, so screen 5 stays although 3 is lower.
    // The block number decides between the two levels.
    fill("BlocosPreenchemObjetos", 5, "PT", {1, 2}, 5);
    fill("ExerciciosPreenchemObjetos", 5, "PT", {1, 3, 1}, 3);
    // Section 6: only answers; section 7: only options; section 8: nothing.
    question(6, "PT", 1);
    fill("RespostasPreenchemObjetos", 6, "PT", {1, 1, 1, 1}, 7);
    question(7, "PT", 1);
    fill("OpcoesPreenchemObjetos", 7, "PT", {1, 1, 1, 1, 1}, 8);
    question(8, "PT", 1);
    // Section 9: exercises only.
    question(9, "PT", 1);
    fill("ExerciciosPreenchemObjetos", 9, "PT", {1, 2, 1}, 11);

    struct Case {
        int section;
        const char* kind;
        int from;       // the question rsQuestoes stands on
        bool found;
        int screen;     // intTelaAtual afterwards (it starts at 42)
        int question;   // where rsQuestoes stands afterwards
    };
    // Section 1 leaves rsQuestoes on question 2, where it started, while section 3 starts on
    // question 2 and ends on question 1. Section 8 finds nothing and keeps the starting screen.
    const Case cases[] = {
        {1, "WP", 2, true, 6, 2},   {2, "WP", 1, true, 3, 1},  {3, "PT", 2, true, 4, 1},
        {4, "PT", 1, true, 3, 1},   {5, "PT", 1, true, 5, 1},  {6, "PT", 1, true, 7, 1},
        {7, "PT", 1, true, 8, 1},   {8, "PT", 1, false, 42, 1}, {9, "PT", 1, true, 11, 1},
    };
    for (const Case& c : cases) {
        standOn(c.section, c.kind, c.from);
        // No row uses screen 42, so a changed value can only come from the search.
        app.bd.intTelaAtual = 42;
        // Starts as the opposite of the expected result, so a call that did not set the flag would
        // fail in either case.
        app.bd.blnPrimeiraTelaEncontrada = !c.found;
        PegaPrimeiraTelaBloco(app);
        EXPECT_EQ(app.bd.blnPrimeiraTelaEncontrada, c.found) << "section " << c.section;
        EXPECT_EQ(app.bd.intTelaAtual, c.screen) << "section " << c.section;
        EXPECT_EQ(app.bd.rsQuestoes->intValue("CodQuestao"), c.question) << "section " << c.section;
        // The search may move to another question but must stay within the section.
        EXPECT_EQ(app.bd.rsQuestoes->intValue("CodSecao"), c.section);
    }
}

TEST_F(ContentSearchTest, PegaPrimeiraTelaBlocoNeedsACurrentQuestion)
{
    app.bd.rsQuestoes->setIndex("PrimaryKey");
    // No question has been inserted, so the seek fails and leaves no current record. The search
    // needs one to know its section, and error 3021 goes to the caller.
    app.bd.rsQuestoes->Seek("=", {9, 9, "PT", 9});
    EXPECT_EQ(errorOf([&] { PegaPrimeiraTelaBloco(app); }), 3021);
}
