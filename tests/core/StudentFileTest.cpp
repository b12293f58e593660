// The student's file: the text rules of name and class, its name and folder, creation from
// the template, compaction, the exclusive open with the upgrade, and the student list.
#include "core/StudentFile.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "database/Database.h"
#include "mkcourse/StudentTemplate.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// Takes student files through creation, compaction, opening, listing and clean-up on a small C:
// and a CD-ROM drive D: that holds the template. The program's functions mostly get drive paths
// such as C:\KELU\DADOS\MDBKELU\ANA3BCH03.MDB, while the checks look at the same file through
// host(). The book in geral, CH and 03, is part of the file names and decides which files belong
// to it, so tests change it to make files of another book. createStudentFile and openStudentFile
// leave the database open in app->bd; makeStudent closes it again, so a test can open or compare
// the file afterwards.
class StudentFileOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.mkdir("c/KELU/DADOS");
        tmp.mkdir("d");
        tmp.write("d/IDIOMA.QEV", "ING"); // the disc stays in when the template goes
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(tmp.file("c"), tmp.file("d")));
        mkcourse::writeStudentTemplate(tmp.file("d/ALUNO.MDB"), password);
        app = std::make_unique<App>();
        ModGeral& g = app->geral;
        g.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
        g.PathConteudo = QStringLiteral("D:");
        g.blnModoCD = true;
        g.strObra = QStringLiteral("CH");
        g.strLivro = QStringLiteral("03");
        g.strIdiomaLivro = QStringLiteral("ING");
    }

    void TearDown() override
    {
        // dbAluno is empty where opening failed or makeStudent has already closed the file; what a
        // test left open is closed here, before the App goes.
        if (app->bd.dbAluno)
            FechaTabelasAluno(*app);
        app.reset();
        DriveTable::instance().reload();
    }

    // A student file made as the box makes it, then closed.
    QString makeStudent(const QString& nome, const QString& turma)
    {
        makeStudentFolder(app->geral);
        // createStudentFile takes name and class from geral for the identification row, while the
        // path is built from the arguments. The two must agree, or file name and row tell of
        // different students.
        app->geral.strNomeAluno = nome;
        app->geral.strTurma = turma;
        const QString path = studentFilePath(app->geral, nome, turma);
        createStudentFile(*app, path);
        FechaTabelasAluno(*app);
        return path;
    }

    QString host(const QString& name) const { return tmp.file("c/KELU/DADOS/MDBKELU/" + name); }

    const QString password = QString::fromLatin1(kStudentDatabasePasswordDefault);
    test::TempDir tmp;
    std::unique_ptr<App> app;
};

} // namespace

TEST(StudentFileText, RefusesWhatCouldLeaveTheFolderOrBreakTheName)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // One dot within or after the text passes; two in a row, or a dot alone, do not. Letters
    // outside ASCII and a digit in front are fine, while path and wildcard characters and control
    // characters are refused.
    const Case cases[] = {
        {"ANA", true},       {"ANA MARIA", true}, {"ANA.", true},   {"JOÃO", true},  {"3B", true},
        {"", true}, // empty is a different message
        {"A/B", false},      {"A\\B", false},     {"..", false},    {"A..B", false}, {"C:", false},
        {"A*", false},       {"A?", false},       {"A|B", false},   {"A\"B", false}, {"A<B>", false},
        {"A#", false},       {"A&B", false},      {"A\tB", false},  {"A\nB", false}, {"A\x7f", false},
        {"A\xe2\x80\xa8", false}, // line separator
        {".", false},        {".A", true}, // a dot first is refused in the file name, where it hides the file
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidStudentText(QString::fromUtf8(c.text)), c.valid) << c.text;
    // Tested apart because a zero character would end the C strings of the table.
    EXPECT_FALSE(isValidStudentText(QString(QChar(0))));
}

TEST_F(StudentFileOpening, NamesJoinNameClassBookAndPartInTheStudentFolder)
{
    ModGeral& g = app->geral;
    EXPECT_EQ(studentFilePath(g, "ANA", "3B"), "C:\\KELU\\DADOS\\MDBKELU\\ANA3BCH03.MDB");
    // Joined without a separator: two students can name the same file.
    EXPECT_EQ(studentFilePath(g, "ANA", "B1"), studentFilePath(g, "ANAB", "1"));
    EXPECT_EQ(studentFilePattern(g), "C:\\KELU\\DADOS\\MDBKELU\\*CH03.MDB");
    // PathConteudo carries no backslash, so the template is named D:ALUNO.MDB, while
    // PathDadosComuns brings its own.
    EXPECT_EQ(studentTemplatePath(g), "D:ALUNO.MDB");
    g.blnModoCD = false;
    g.PathDadosComuns = QStringLiteral("C:\\KELU\\Dados Comuns\\");
    EXPECT_EQ(studentTemplatePath(g), "C:\\KELU\\Dados Comuns\\ALUNO.MDB");

    makeStudentFolder(g);
    EXPECT_TRUE(isInStudentFolder(g, studentFilePath(g, "ANA", "3B")));
    // The name is joined into the path as it stands: MDBKELU\..\..XCH03.MDB leads up to
    // DADOS\..XCH03.MDB, outside the student folder. The next one, MDBKELU\A\..\..\BXCH03.MDB,
    // goes down into A first and ends at DADOS\BXCH03.MDB.
    EXPECT_FALSE(isInStudentFolder(g, studentFilePath(g, "..\\..", "X")));
    EXPECT_FALSE(isInStudentFolder(g, studentFilePath(g, "A\\..\\..\\B", "X")));
    EXPECT_FALSE(isInStudentFolder(g, "C:\\KELU\\DADOS\\ANA3BCH03.MDB"));
    // The joined name is .3BCH03.MDB: it does not lead out of the folder, but is refused for the
    // dot in front.
    EXPECT_FALSE(isInStudentFolder(g, studentFilePath(g, ".", "3B")));
}

TEST_F(StudentFileOpening, TheFolderIsMadeWithTheDataFolderWhenMissing)
{
    // Takes DADOS away as well, so two levels have to be made, not just MDBKELU.
    QDir(tmp.file("c/KELU/DADOS")).removeRecursively();
    makeStudentFolder(app->geral);
    EXPECT_TRUE(QFileInfo(tmp.file("c/KELU/DADOS/MDBKELU")).isDir());
    makeStudentFolder(app->geral); // already there
}

TEST_F(StudentFileOpening, ANewFileComesFromTheTemplateWithItsOneIdentificationRow)
{
    makeStudentFolder(app->geral);
    app->geral.strNomeAluno = "ANA";
    app->geral.strTurma = "3B";
    const QString path = studentFilePath(app->geral, "ANA", "3B");
    createStudentFile(*app, path);

    // The new file stays open in bd, exclusively, so no openStudentFile has to follow a creation.
    ASSERT_TRUE(app->bd.dbAluno);
    EXPECT_TRUE(app->bd.dbAluno->isExclusive());
    EXPECT_TRUE(app->bd.dbAluno->fieldExists("Identificacao", "NaoMostraBVImp"));
    EXPECT_TRUE(app->bd.dbAluno->fieldExists("Respostas", "InicioFrase"));
    auto rs = app->bd.dbAluno->OpenDynaset("SELECT * FROM Identificacao");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text("Obra"), "CH");
    EXPECT_EQ(rs->text("Livro"), "03");
    EXPECT_EQ(rs->text("NomeAluno"), "ANA");
    EXPECT_EQ(rs->text("Turma"), "3B");
    EXPECT_EQ(rs->text("IdiomaLivro"), "ING");
    EXPECT_TRUE(rs->value("IdiomaSetup").isNull());
    EXPECT_EQ(rs->value("NaoMostraBVImp").toInt(), 0); // yes/no is never null
    EXPECT_TRUE(QFileInfo::exists(host("ANA3BCH03.MDB")));
}

TEST_F(StudentFileOpening, CreationNeverReplacesAFileAndNeedsTheTemplate)
{
    const QString path = makeStudent("ANA", "3B");
    const QByteArray before = test::fileBytes(host("ANA3BCH03.MDB"));
    try {
        createStudentFile(*app, path);
        FAIL() << "an existing file was created again";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 58);
    }
    // Compared byte for byte: the refusal must come before the template could be copied over the
    // student's work.
    EXPECT_EQ(test::fileBytes(host("ANA3BCH03.MDB")), before);

    QFile::remove(tmp.file("d/ALUNO.MDB"));
    app->geral.strNomeAluno = "BIA";
    try {
        createStudentFile(*app, studentFilePath(app->geral, "BIA", "3B"));
        FAIL() << "created without a template";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_TRUE(e.text().contains("ALUNO.MDB"));
    }
    EXPECT_FALSE(QFileInfo::exists(host("BIA3BCH03.MDB")));
}

TEST_F(StudentFileOpening, ATemplateThatIsNotAStudentDatabaseLeavesNoFileBehind)
{
    QFile::remove(tmp.file("d/ALUNO.MDB"));
    tmp.write("d/ALUNO.MDB", "not a database at all");
    makeStudentFolder(app->geral);
    EXPECT_THROW(createStudentFile(*app, studentFilePath(app->geral, "ANA", "3B")), Error);
    // A file left here would block the next try, since creation refuses an existing name with 58.
    EXPECT_FALSE(QFileInfo::exists(host("ANA3BCH03.MDB")));
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(StudentFileOpening, CompactionKeepsTheDataAndLeavesNoTemporaryFile)
{
    const QString path = makeStudent("ANA", "3B");
    {
        auto database = db::Database::open(host("ANA3BCH03.MDB"), {true, false, password});
        database->Execute("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)", {7, "Lição sete"});
        database->Close();
    }
    // Spelled in lower case, unlike the TEMP.MDB that compaction uses, so on a case-sensitive host
    // the two are different files and both have to be gone afterwards.
    tmp.write("c/KELU/DADOS/MDBKELU/temp.mdb", "left by an earlier run");

    compactStudentFile(app->geral, path, password);
    EXPECT_FALSE(QFileInfo::exists(host("temp.mdb")));
    EXPECT_FALSE(QFileInfo::exists(host("TEMP.MDB")));
    openStudentFile(*app, path);
    auto rs = app->bd.dbAluno->OpenDynaset("SELECT TituloLicao FROM Licoes WHERE CodLicao = ?", {7});
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->text("TituloLicao"), "Lição sete");
    EXPECT_EQ(app->bd.rsIdentificacaoAluno->text("NomeAluno"), "ANA");
}

TEST_F(StudentFileOpening, AFileThatIsNotADatabaseIsLeftAsItWas)
{
    makeStudentFolder(app->geral);
    const QByteArray junk("this is a letter to my teacher, not a database");
    tmp.write("c/KELU/DADOS/MDBKELU/ANA3BCH03.MDB", junk);
    const QString path = studentFilePath(app->geral, "ANA", "3B");
    EXPECT_THROW(compactStudentFile(app->geral, path, password), Error);
    EXPECT_EQ(test::fileBytes(host("ANA3BCH03.MDB")), junk);
    EXPECT_FALSE(QFileInfo::exists(host("TEMP.MDB")));
    EXPECT_THROW(openStudentFile(*app, path), Error);
    EXPECT_EQ(test::fileBytes(host("ANA3BCH03.MDB")), junk);
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(StudentFileOpening, ADatabaseWithoutTheStudentTablesIsRefusedUnchanged)
{
    makeStudentFolder(app->geral);
    {
        // A real database with the right password, so what fails is the look for the student
        // tables. The bytes must stay equal, which means the refusal comes before the upgrade
        // writes.
        auto other = db::Database::create(host("ANA3BCH03.MDB"), password);
        other->Execute("CREATE TABLE Notas (Texto TEXT(50))");
        other->Close();
    }
    const QByteArray before = test::fileBytes(host("ANA3BCH03.MDB"));
    try {
        openStudentFile(*app, studentFilePath(app->geral, "ANA", "3B"));
        FAIL() << "opened a database that holds no student tables";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3343);
    }
    EXPECT_EQ(test::fileBytes(host("ANA3BCH03.MDB")), before);
    EXPECT_FALSE(app->bd.dbAluno);
}

TEST_F(StudentFileOpening, CompactionThatCannotWriteKeepsTheOriginal)
{
    const QString path = makeStudent("ANA", "3B");
    const QByteArray before = test::fileBytes(host("ANA3BCH03.MDB"));
    // A folder of the name the compacted copy needs stands in its way.
    tmp.mkdir("c/KELU/DADOS/MDBKELU/TEMP.MDB");
    // A folder with something in it cannot be removed like an empty one, so the obstacle stays.
    tmp.write("c/KELU/DADOS/MDBKELU/TEMP.MDB/x", "x");
    EXPECT_THROW(compactStudentFile(app->geral, path, password), Error);
    EXPECT_EQ(test::fileBytes(host("ANA3BCH03.MDB")), before);
}

TEST_F(StudentFileOpening, TheListHoldsTheStudentsOfThisBookWithPrintKinds)
{
    makeStudent("ANA", "3B");
    makeStudent("ANABELA", "5A");
    // The part goes into the file name, ZECA1CCH04.MDB, which the pattern *CH03.MDB leaves out. It
    // is set back below because listStudents works on the current book.
    app->geral.strLivro = "04";
    makeStudent("ZECA", "1C"); // another part of the book
    app->geral.strLivro = "03";
    // A file from before the print objects had a kind.
    const QString old = makeStudent("BIA", "2A");
    {
        auto database = db::Database::open(host("BIA2ACH03.MDB"), {true, false, password});
        database->Execute("ALTER TABLE ObjetosImpressao DROP COLUMN Tipo");
        ASSERT_FALSE(database->fieldExists("ObjetosImpressao", "Tipo"));
        database->Close();
    }
    using Pairs = QList<QPair<QString, QString>>;
    // Name and class have to come from the row inside the file: ANA3BCH03.MDB does not show where
    // one ends and the other begins. BIA is left out because that file lacks the Tipo column.
    EXPECT_EQ(listStudents(*app), (Pairs{{"ANA", "3B"}, {"ANABELA", "5A"}}));

    // Files that cannot be read cost their own entries only: a damaged one sorted first, and a
    // template copy without its identification row.
    tmp.write("c/KELU/DADOS/MDBKELU/AAA1ACH03.MDB", "junk");
    // Fits the pattern *CH03.MDB and is a student database, but has no row to take a name from.
    QFile::copy(tmp.file("d/ALUNO.MDB"), host("00100ANA3BCH03.MDB"));
    EXPECT_EQ(listStudents(*app), (Pairs{{"ANA", "3B"}, {"ANABELA", "5A"}}));
}

TEST_F(StudentFileOpening, WhatKilledWritesLeaveBehindGoesAtStartAndNothingElse)
{
    makeStudent("ANA", "3B");
    // The names have fixed shapes: a dot, the target's name, twelve hex digits and .tmp in the
    // student folder, or a number in front in the data folder. Files with -journal or a further
    // ending go along with the working copy.
    const QStringList leftovers = {
        "c/KELU/DADOS/MDBKELU/.TEMP.MDB.0123456789ab.tmp",         // a compaction
        "c/KELU/DADOS/MDBKELU/.TEMP.MDB.0123456789ab.tmp-journal",
        "c/KELU/DADOS/MDBKELU/.ANA3BCH03.MDB.ba9876543210.tmp",    // a creation
        "c/KELU/DADOS/MDBKELU/.ANA3BCH03.MDB.ba9876543210.tmp.pelcopy-AbC123",
        "c/KELU/DADOS/00700ANA3BCH03.MDB.TMP",                     // a save's working copy
        "c/KELU/DADOS/00700ANA3BCH03.MDB.TMP-journal",
        "c/KELU/DADOS/MDBKELU/TEMP.MDB",                            // a compaction's copy
        "c/KELU/DADOS/00700TEMPCH03.RST",                           // a restore's working copy
        "c/KELU/DADOS/00700TEMPCH03.RST-journal",
        "c/KELU/DADOS/00800TEMPCH03.MDB-journal", // an older restore's, whose copy follows
    };
    // Near misses of those shapes: a .tmp without the dot and hex part, a number in front but in
    // the student folder, a journal beside a real student file, book XY instead of CH.
    const QStringList kept = {
        "c/KELU/DADOS/MDBKELU/00100BIA3BCH03.MDB", // a student whose name starts with digits
        "c/KELU/DADOS/MDBKELU/ANA3BCH03.MDB-journal",
        "c/KELU/DADOS/00700ANA3BCH03.MDB", // a save the student put into the data folder
        "c/KELU/DADOS/notas.tmp",
        "c/KELU/DADOS/MDBKELU/leia.tmp",
        "c/KELU/DADOS/00700TEMPXY03.MDB", // another book's
    };
    for (const QString& f : leftovers + kept)
        tmp.write(f, "x");
    // An older restore named its working copy like a save: a copy of Ana's save goes, the save of
    // a student whose name and class make "TEMP" stays.
    makeStudent("TEM", "P");
    // The row inside decides. 00800TEMPCH03.MDB holds ANA and 3B, which do not make TEMP, so it
    // goes; 00700TEMPCH03.MDB holds TEM and P, and TEM + P = TEMP, so it stays. This is what
    // removeLeftoverFiles needs the password for.
    QFile::copy(host("ANA3BCH03.MDB"), tmp.file("c/KELU/DADOS/00800TEMPCH03.MDB"));
    QFile::copy(host("TEMPCH03.MDB"), tmp.file("c/KELU/DADOS/00700TEMPCH03.MDB"));
    removeLeftoverFiles(app->geral, password);
    for (const QString& f : leftovers + QStringList{"c/KELU/DADOS/00800TEMPCH03.MDB"})
        EXPECT_FALSE(QFileInfo::exists(tmp.file(f))) << f.toStdString();
    for (const QString& f : kept + QStringList{"c/KELU/DADOS/00700TEMPCH03.MDB"})
        EXPECT_TRUE(QFileInfo::exists(tmp.file(f))) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(host("ANA3BCH03.MDB")));
}

TEST_F(StudentFileOpening, OnlyAStudentFileOfThisBookPassesTheSupervisorsCheck)
{
    makeStudent("ANA", "3B");
    // ANA's file is of CH 03 and BIA's of KE 03, so the number alone must not be enough to pass.
    app->geral.strObra = "KE";
    makeStudent("BIA", "3B");
    // The refusals below come back as false, not as an exception: another work, a wrong password,
    // a file that is no database, and a template with the right tables but no row.
    EXPECT_TRUE(isStudentFileOfBook(host("BIA3BKE03.MDB"), password, "KE", "03"));
    EXPECT_FALSE(isStudentFileOfBook(host("ANA3BCH03.MDB"), password, "KE", "03"));
    EXPECT_FALSE(isStudentFileOfBook(host("BIA3BKE03.MDB"), "wrong", "KE", "03"));
    EXPECT_FALSE(isStudentFileOfBook(tmp.write("x.MDB", "junk"), password, "KE", "03"));
    EXPECT_FALSE(isStudentFileOfBook(tmp.file("d/ALUNO.MDB"), password, "KE", "03")); // no Identificacao row
}
