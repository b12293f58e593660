// The dbdump tool as a teacher runs it: the program's passwords from the program's settings,
// and a student file that the running program holds open.
#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "database/Database.h"
#include "database/Engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <QProcess>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

class Dbdump : public ::testing::Test {
protected:
    // The tool is built beside the tests in the same build tree. Its settings are this test's
    // only: the user's own configuration folder is never read.
    ToolRun dbdump(const QStringList& args, const QString& settingsFile = {})
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", tmp.mkdir("config"));
        env.remove("PELMARIN_SETTINGS");
        if (!settingsFile.isEmpty())
            env.insert("PELMARIN_SETTINGS", settingsFile);
        tool.setProcessEnvironment(env);
        tool.start(QCoreApplication::applicationDirPath() + "/../tools/dbdump/dbdump", args);
        ToolRun run;
        if (!tool.waitForFinished(30000))
            return run;
        run.exitCode = tool.exitCode();
        run.out = QString::fromUtf8(tool.readAllStandardOutput());
        run.err = QString::fromUtf8(tool.readAllStandardError());
        return run;
    }

    QString makeDatabase(const QString& name, const QString& password, const QString& row)
    {
        auto db = db::Database::create(tmp.file(name), password);
        db->Execute("CREATE TABLE Alunos (Nome TEXT(40), Nota TEXT(250))");
        db->Execute("INSERT INTO Alunos VALUES (?, ?)", {row, "A"});
        return tmp.file(name);
    }

    test::TempDir tmp;
};

TEST_F(Dbdump, TakesThePasswordsFromTheProgramsSettings)
{
    const AppSettings defaults;
    const QString settings = tmp.write("pelmarin.conf", "[Settings]\nStudentDatabasePassword=aluno-da-escola\n"
                                                        "LessonDatabasePassword=livro-da-escola\n");
    const QString student = makeDatabase("ANA3BKE01.MDB", "aluno-da-escola", "ANA");
    const QString lesson = makeDatabase("KE1.mdb", "livro-da-escola", "Licao");
    const QString usual = makeDatabase("RUI3BKE01.MDB", defaults.studentDatabasePassword, "RUI");

    struct Case {
        QString file, settings;
        QStringList extra;
        int exitCode;
        QString seen;
    };
    const QList<Case> cases = {
        {student, settings, {}, 0, "row\tANA\tA"},
        {lesson, settings, {}, 0, "row\tLicao\tA"},
        // Without a settings file the program's defaults serve, as they do for the program.
        {usual, {}, {}, 0, "row\tRUI\tA"},
        {student, {}, {}, 1, "error 3031"},
        // A word given on the command line is the only one tried.
        {usual, {}, {"--password", "aluno-da-escola"}, 1, "error 3031"},
        {student, {}, {"--password", "aluno-da-escola"}, 0, "row\tANA\tA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + " " + c.settings + " " + c.extra.join(" ")).toStdString());
        const ToolRun run = dbdump(c.extra + QStringList{c.file, "Alunos"}, c.settings);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE((c.exitCode == 0 ? run.out : run.err).contains(c.seen)) << qPrintable(run.out + run.err);
        // The password itself is never printed.
        EXPECT_FALSE((run.out + run.err).contains("escola"));
    }
}

TEST_F(Dbdump, ReadsAFileTheProgramHoldsOpenWithoutWaitingOrDisturbingIt)
{
    const AppSettings defaults;
    const QString path = makeDatabase("ANA3BKE01.MDB", defaults.studentDatabasePassword, "ANA");
    // Held as the program holds a student file: exclusive and writable, written since, so that
    // it keeps the engine's own lock too: a reader going through that lock would wait, then fail.
    db::OpenOptions program;
    program.exclusive = true;
    program.password = defaults.studentDatabasePassword;
    auto held = db::Database::open(path, program);
    held->Execute("INSERT INTO Alunos VALUES (?, ?)", {"BIA", "B"});

    ToolRun run = dbdump({path, "Alunos"});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains("row\tANA\tA\nrow\tBIA\tB\n")) << qPrintable(run.out);

    // In the middle of a transaction that has changed more rows than the engine keeps in
    // memory, so that part of it is already written into the file: the copy shows what was
    // committed, whole.
    held->beginTransaction();
    const QString before(240, QLatin1Char('a'));
    for (int i = 0; i < 20000; ++i)
        held->Execute("INSERT INTO Alunos VALUES (?, ?)", {QStringLiteral("N%1").arg(i), before});
    held->commitTransaction();
    held->beginTransaction();
    held->Execute("UPDATE Alunos SET Nota = ?", {QString(240, QLatin1Char('z'))});
    run = dbdump({path, "Alunos"});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out.count("\nrow\t"), 20002);
    EXPECT_EQ(run.out.count("\t" + before + "\n"), 20000);
    EXPECT_FALSE(run.out.contains("zzz"));

    // The program goes on undisturbed, and still holds the file alone.
    held->commitTransaction();
    EXPECT_EQ(held->OpenDynaset("SELECT * FROM Alunos WHERE Nota = ?", {QString(240, QLatin1Char('z'))})->RecordCount(),
              20002);
    try {
        db::Database::open(path, program);
        ADD_FAILURE() << "a second exclusive open succeeded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3356);
    }
    run = dbdump({path, "Alunos"});
    EXPECT_EQ(run.out.count("\tzzz"), 20002);
}

// The integrity check the random-input test runs after each step: a sound file says "ok", one
// index on text included (checked in the engine's own order), and a damaged one is told apart.
TEST_F(Dbdump, ChecksAFileSoundOrDamaged)
{
    const AppSettings defaults;
    const QString path = makeDatabase("ANA3BKE01.MDB", defaults.studentDatabasePassword, "ana ");
    {
        auto db = db::Database::open(path, {.password = defaults.studentDatabasePassword});
        db->Execute("CREATE INDEX Index1 ON Alunos (Nome)");
        db->beginTransaction();
        for (int i = 0; i < 2000; ++i)
            db->Execute("INSERT INTO Alunos VALUES (?, ?)", {QStringLiteral("Nome %1").arg(i % 7 ? "b" : "B"), QString(200, 'x')});
        db->commitTransaction();
    }
    ToolRun run = dbdump({"--check", path});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.out + run.err);
    EXPECT_EQ(run.out, "ok\n");

    // Garbage over the middle of the file, where the rows' pages are.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(size / 2);
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    run = dbdump({"--check", path});
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.out + run.err);
    EXPECT_FALSE(run.out.startsWith("ok")) << qPrintable(run.out);
}

// Files the program refuses when it opens them, which a listing would show as sound: a lesson
// database whose table tree lost a branch (its root page counts one child fewer, so that SQLite
// reads 367 of the 400 rows without an error), and a student's file without the student tables.
// dbdump refuses each as the program does, lists nothing, and says what is wrong.
TEST_F(Dbdump, RefusesAFileTheProgramRefusesAndSaysWhy)
{
    const AppSettings defaults;
    const QString lesson = tmp.file("KE1.mdb");
    {
        auto db = db::Database::create(lesson, defaults.lessonDatabasePassword);
        db->Execute("CREATE TABLE Licoes (CodLicao LONG, Nome TEXT(250))");
        db->beginTransaction();
        for (int i = 0; i < 400; ++i)
            db->Execute("INSERT INTO Licoes VALUES (?, ?)", {i, QStringLiteral("Licao %1 ").arg(i) + QString(100, 'x')});
        db->commitTransaction();
        auto number = [&](const char* sql) {
            db::Stmt s = db->connection().prepare(QString::fromLatin1(sql));
            return s.step() ? s.int64(0) : 0;
        };
        const qint64 page = number("SELECT rootpage FROM sqlite_master WHERE name = 'Licoes'");
        const qint64 pageSize = number("PRAGMA page_size");
        db->Close();
        ASSERT_GT(page, 1);
        QFile file(lesson);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        uchar* header = reinterpret_cast<uchar*>(bytes.data()) + (page - 1) * pageSize;
        ASSERT_EQ(header[0], 0x05) << "the table's root is not an interior page";
        qToBigEndian<quint16>(qFromBigEndian<quint16>(header + 3) - 1, header + 3);
        file.seek(0);
        file.write(bytes);
    }
    const QString student = tmp.file("ANA3BKE01.MDB");
    db::Database::create(student, defaults.studentDatabasePassword)
        ->Execute("CREATE TABLE Identificacao (NomeAluno TEXT(40), Turma TEXT(10))");

    struct Case {
        QString file, why;
    };
    for (const Case& c : {Case{lesson, "KE1.mdb: the file is damaged"}, Case{student, "ANA3BKE01.MDB: a student's file"}}) {
        SCOPED_TRACE(c.file.toStdString());
        const ToolRun run = dbdump({c.file});
        EXPECT_EQ(run.exitCode, 3) << qPrintable(run.out.left(200));
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains("error 3343") && run.err.contains(c.why)) << qPrintable(run.err);
    }
}

} // namespace
