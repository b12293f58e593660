// Damaged copies of the sample course's lesson and message databases and of a student's file, each
// opened through the program's own start-up preparation (the lesson and message databases) or the
// identification's opening of a student (compaction, then the open): byte flips, truncations and
// zeroed pages, drawn from a fixed seed. Every copy must be either read whole (every table and
// every index gives all the rows the undamaged file gives) or refused with a message that names
// the file; no copy may be read with rows missing. The counts are printed.
//
// Copies per kind of damage and file: PEL_DAMAGED_COPIES (30 by default); the seed: PEL_DAMAGE_SEED.
#include "common/BoxAnswerer.h"
#include "common/TempDir.h"
#include "base/Error.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/PreLoad.h"
#include "core/StudentDatabaseFormat.h"
#include "core/StudentFile.h"
#include "database/Database.h"
#include "mkcourse/HelpFiles.h"
#include "mkcourse/LessonContent.h"
#include "mkcourse/MessageContent.h"
#include "mkcourse/StudentTemplate.h"
#include "mkcourse/SystemFolder.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

using namespace pel;

namespace {

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

class NoHooks : public PreLoadHooks {
public:
    int showPrerequisitesBox(const QString&) override { return 3; }
    void printSteps(const QString&) override {}
    void showError(const QString& description) override { errors << description; }
    void showEndNotice(const QString& text) override { errors << text; }
    QStringList errors;
};

// What a file gives: the rows of every table read in full, and of every index read through it.
using Rows = QMap<QString, int>;

Rows rowsOf(db::Database& database)
{
    Rows rows;
    auto indexes = database.OpenDynaset(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    QList<QPair<QString, QString>> named;
    for (; !indexes->Eof(); indexes->MoveNext())
        named.append({indexes->text(QStringLiteral("name")), indexes->text(QStringLiteral("tbl_name"))});
    for (const QString& table : database.tableNames()) {
        auto rs = database.OpenDynaset(QStringLiteral("SELECT COUNT(*) AS N FROM \"%1\" NOT INDEXED").arg(table));
        rows[table] = rs->intValue(QStringLiteral("N"));
    }
    for (const auto& [index, table] : named) {
        auto rs = database.OpenDynaset(
            QStringLiteral("SELECT COUNT(*) AS N FROM \"%1\" INDEXED BY \"%2\"").arg(table, index));
        rows[table + u'.' + index] = rs->intValue(QStringLiteral("N"));
    }
    return rows;
}

struct Counts {
    int copies = 0;
    int whole = 0;          // read, every row there
    int refused = 0;        // refused with a message that names the file
    int silentLosses = 0;   // read with rows missing (or read failing after the open)
    int mute = 0;           // refused without naming the file
    qint64 slowestMs = 0;
};

// Damage of one kind, drawn from the generator: bytes flipped, the file cut short, a page zeroed.
enum class Damage { Flip, Truncate, ZeroPage };

QByteArray damaged(QByteArray bytes, Damage kind, std::mt19937& generator)
{
    const auto below = [&](qint64 n) { return std::uniform_int_distribution<qint64>(0, n - 1)(generator); };
    const int pageSize = [&] {
        const int v = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
        return v == 1 ? 65536 : v >= 512 ? v : 4096;
    }();
    switch (kind) {
    case Damage::Flip:
        for (qint64 n = 1 + below(4); n > 0; --n)
            bytes[below(bytes.size())] ^= char(1 + below(255));
        break;
    case Damage::Truncate: {
        const qint64 size = below(bytes.size());
        bytes.truncate(below(2) ? size / pageSize * pageSize : size);
        break;
    }
    case Damage::ZeroPage: {
        const qint64 page = below(bytes.size() / pageSize);
        bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
        break;
    }
    }
    return bytes;
}

class DamagedCopies : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tree = new test::TempDir;
        const QString c = tree->mkdir(QStringLiteral("c"));
        const QString d = tree->mkdir(QStringLiteral("d"));
        mkcourse::writeSystemFolder(c, QStringLiteral("D:"), QStringLiteral("ING"));
        tree->mkdir(QStringLiteral("c/KELU/HELP"));
        tree->mkdir(QStringLiteral("c/KELU/DADOS/MDBKELU"));
        mkcourse::writeMessageDatabase(c + QStringLiteral("/KELU/BancoMsg.Mdb"));
        mkcourse::writeHelpDatabase(c + QStringLiteral("/KELU/HELP/Help.mdb"));
        lessonName = new QString(mkcourse::writeSampleLessonDatabase(d, QString::fromLatin1(kLessonDatabasePasswordDefault)));
        mkcourse::writeStudentTemplate(d + QStringLiteral("/ALUNO.MDB"), QString::fromLatin1(kStudentDatabasePasswordDefault));
        writeStudent(c + QStringLiteral("/KELU/DADOS/MDBKELU/ANA3BKE01.MDB"), d + QStringLiteral("/ALUNO.MDB"));
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(c, d));
    }
    static void TearDownTestSuite()
    {
        DriveTable::instance().reload();
        delete lessonName;
        delete tree;
    }
    void SetUp() override { throwOnEnd(); }
    void TearDown() override { resetFinalStep(); }

    // A student who has worked: every table of the student's file with rows of its own, enough
    // for pages of their own.
    static void writeStudent(const QString& hostPath, const QString& templatePath)
    {
        ASSERT_TRUE(QFile::copy(templatePath, hostPath));
        auto database = db::Database::open(hostPath, {false, false, QString::fromLatin1(kStudentDatabasePasswordDefault)});
        database->beginTransaction();
        for (const TableFormat& table : studentDatabaseFormat()) {
            QStringList columns, marks;
            for (const ColumnFormat& column : table.columns) {
                columns << column.name;
                marks << QStringLiteral("?");
            }
            for (int i = 1; i <= 40; ++i) {
                QVariantList values;
                for (const ColumnFormat& column : table.columns) {
                    switch (column.type) {
                    case ColumnType::Text:
                        values << QStringLiteral("t%1").arg(i).left(std::max(1, column.size));
                        break;
                    case ColumnType::Memo:
                        values << QStringLiteral("answer %1 ").arg(i).repeated(8);
                        break;
                    case ColumnType::Bit:
                        values << (i % 2 ? -1 : 0);
                        break;
                    case ColumnType::DateTime:
                        values << QStringLiteral("2026-12-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
                        break;
                    default:
                        values << i;
                    }
                }
                database->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table.name, columns.join(u','), marks.join(u',')),
                                  values);
            }
        }
        database->commitTransaction();
        database->Close();
    }

    // The program's preparation of a disc start; the rows of the database it opened, or the text of
    // the box that refused the file.
    struct Outcome {
        bool opened = false;
        Rows rows;
        QString refusal;
    };
    static Outcome startOnDisc(bool messages)
    {
        Outcome out;
        NoHooks hooks;
        AppSettings settings;
        settings.programName = QStringLiteral("PELMARIN");
        App app(settings);
        ModGeral& g = app.geral;
        g.strNomeExe = QStringLiteral("PELMARIN");
        g.blnModoCD = true;
        g.PathConteudo = QStringLiteral("D:\\");
        g.PathInstalacao = QStringLiteral("C:\\KELU");
        {
            test::BoxAnswerer answerer(app);
            try {
                preLoadFrmAbertura(app, hooks);
                out.opened = true;
            } catch (const ProgramEnded& e) {
                out.refusal = answerer.texts.join(u' ').simplified();
                if (e.exitCode != kExitDamagedCourseFile)
                    out.refusal = QStringLiteral("ended with %1: ").arg(e.exitCode) + out.refusal;
            } catch (const Error& e) {
                out.refusal = QStringLiteral("error %1 without a message: ").arg(e.number()) + e.text();
            }
        }
        if (out.opened) {
            try {
                out.rows = rowsOf(messages ? *app.bd.dbMensagens : *app.bd.dbLivro);
            } catch (const Error& e) {
                out.rows.clear();
                out.rows[QStringLiteral("read failed: ") + e.text()] = -1;
            }
        }
        app.forms.unloadAll();
        return out;
    }

    // The identification's opening of the student's file: the compaction, then the open.
    static Outcome openStudent()
    {
        Outcome out;
        App app;
        app.geral.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
        const QString file = QStringLiteral("C:\\KELU\\DADOS\\MDBKELU\\ANA3BKE01.MDB");
        try {
            compactStudentFile(app.geral, file, app.settings.studentDatabasePassword);
        } catch (const Error& e) {
            // As the identification box does: a damaged file goes no further, any other failure
            // of the compaction leaves the file to be opened as it is.
            if (e.number() == 3343) {
                out.refusal = e.text();
                return out;
            }
        }
        try {
            openStudentFile(app, file);
            out.opened = true;
            out.rows = rowsOf(*app.bd.dbAluno);
        } catch (const Error& e) {
            if (out.opened) {
                out.rows.clear();
                out.rows[QStringLiteral("read failed: ") + e.text()] = -1;
            } else {
                out.refusal = e.text();
            }
        }
        FechaTabelasAluno(app);
        return out;
    }

    // Copies of one file, each damaged and opened as the program opens it.
    static Counts run(const char* what, const QString& relative, const QString& named,
                      const std::function<Outcome()>& open)
    {
        const int perKind = environmentNumber("PEL_DAMAGED_COPIES", 30);
        const int seed = environmentNumber("PEL_DAMAGE_SEED", 20261216);
        const QString path = tree->file(relative);
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        in.close();
        const Outcome whole = open();
        EXPECT_TRUE(whole.opened) << qPrintable(whole.refusal);
        EXPECT_FALSE(whole.rows.isEmpty());

        std::mt19937 generator(quint32(seed) ^ quint32(qHash(QLatin1String(what))));
        Counts counts;
        for (Damage kind : {Damage::Flip, Damage::Truncate, Damage::ZeroPage}) {
            for (int i = 0; i < perKind; ++i) {
                const QByteArray bytes = damaged(original, kind, generator);
                QFile out(path);
                EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(bytes);
                out.close();
                QElapsedTimer clock;
                clock.start();
                const Outcome got = open();
                counts.slowestMs = std::max(counts.slowestMs, clock.elapsed());
                ++counts.copies;
                const QString copy = QStringLiteral("%1 copy %2 of kind %3").arg(QLatin1String(what)).arg(i).arg(int(kind));
                if (got.opened && got.rows == whole.rows) {
                    ++counts.whole;
                } else if (got.opened) {
                    ++counts.silentLosses;
                    ADD_FAILURE() << qPrintable(copy) << " was read with rows missing";
                } else if (got.refusal.contains(named, Qt::CaseInsensitive)) {
                    ++counts.refused;
                } else {
                    ++counts.mute;
                    ADD_FAILURE() << qPrintable(copy) << " was refused without naming the file: "
                                  << qPrintable(got.refusal);
                }
            }
        }
        QFile restore(path);
        EXPECT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(original);
        std::cout << "damaged copies of the " << what << ": seed " << seed << ", " << counts.copies << " copies: "
                  << counts.whole << " read whole, " << counts.refused << " refused naming the file, "
                  << counts.silentLosses << " read with rows missing, " << counts.mute
                  << " refused without naming it; slowest " << counts.slowestMs << " ms" << std::endl;
        return counts;
    }

    static inline test::TempDir* tree = nullptr;
    static inline QString* lessonName = nullptr;
};

TEST_F(DamagedCopies, ALessonDatabaseIsReadWholeOrRefusedByName)
{
    // What a start pays for the check of the sample's book: the whole check, and the content hash
    // that spares it while the file stays as it was.
    {
        const QString path = tree->file(QStringLiteral("d/") + *lessonName);
        auto database = db::Database::open(path, {false, true, QString::fromLatin1(kLessonDatabasePasswordDefault)});
        QElapsedTimer clock;
        clock.start();
        database->checkWhole();
        const qint64 check = clock.nsecsElapsed() / 1000;
        clock.restart();
        database->checkWholeOnce(); // writes the mark
        clock.restart();
        database->checkWholeOnce(); // the hash only
        const qint64 hash = clock.nsecsElapsed() / 1000;
        std::cout << "the sample's lesson database (" << QFileInfo(path).size() / 1024 << " kB): whole check "
                  << check << " us, content hash of a file that passed " << hash << " us" << std::endl;
    }
    const Counts c = run("lesson database", QStringLiteral("d/") + *lessonName, QStringLiteral("D:\\") + *lessonName,
                         [] { return startOnDisc(false); });
    EXPECT_GT(c.refused, 0);
}

TEST_F(DamagedCopies, TheMessageDatabaseIsReadWholeOrRefusedByName)
{
    const Counts c = run("message database", QStringLiteral("c/KELU/BancoMsg.Mdb"),
                         QStringLiteral("C:\\KELU\\BancoMsg.Mdb"), [] { return startOnDisc(true); });
    EXPECT_GT(c.refused, 0);
}

TEST_F(DamagedCopies, AStudentFileIsReadWholeOrRefusedByName)
{
    const Counts c = run("student file", QStringLiteral("c/KELU/DADOS/MDBKELU/ANA3BKE01.MDB"),
                         QStringLiteral("ANA3BKE01.MDB"), [] { return openStudent(); });
    EXPECT_GT(c.refused, 0);
}

} // namespace
