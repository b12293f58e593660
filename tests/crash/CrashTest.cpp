// Every write of the program killed at random moments, each through the program's own routine:
// recording answers (with the print objects they link), save, restore, compaction, student
// creation, the erase of a screen's answers and of a section, the activity log, the language
// setting, the printer calibration, the close of a timed test, the end of a section, the time
// spent in a timed test, the entry into a test done again, the page adjustment of the print and
// the identification row's update. Each run is a
// child process (crash_child) on a fresh copy of the crash world, killed with SIGKILL (every
// third run SIGTERM, as a shutdown sends it) after a delay drawn by a seeded generator over the
// length of an undisturbed run; then the test does what the next login does (clean-up, student
// list, compaction, open) and checks that every file opens and is whole, that every answer
// committed before the kill is there, that the student can log in with the identification row,
// and that nothing is left behind. A SIGTERM must end the program as its quit command does:
// a normal exit, and no journal beside the student's file.
//
// Kills per write: PEL_CRASH_KILLS (8 by default, for CI; 200 for a full run); the generator's
// seed: PEL_CRASH_SEED. The figures of each write are printed.
#include "crash/CrashWorld.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "core/ModBD.h"
#include "core/StudentFile.h"
#include "menu/ModAtividade.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace pel;
using namespace pel::crash;

namespace {

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

struct Figures {
    int kills = 0;
    int killedMidway = 0;   // killed before the write was complete
    int lostAnswers = 0;    // answers committed before the kill and missing after it
    int undoneWrites = 0;   // a write reported complete whose result is missing
    int corruptFiles = 0;   // a database file that does not open or fails its integrity check
    int lockedOut = 0;      // a student who cannot log in
    int withoutIdentification = 0;
    int emptyLists = 0;     // a student list without the student (empty or not)
    int leftovers = 0;      // a file of the killed write that the next start (or save) leaves in place
    int terminated = 0;     // runs ended by SIGTERM, which the program takes as its quit command
    int endedAsKilled = 0;  // a SIGTERM that ended the program like a kill, without its closing
    int journals = 0;       // a journal beside a student file after a SIGTERM: a write left open
    int halfWritten = 0;    // a write found in part: an answer without its print rows, an activity
                            // log without its detail, a calibration or setting file of neither
                            // state, a test half closed

    int faults() const
    {
        return lostAnswers + undoneWrites + corruptFiles + lockedOut + withoutIdentification + emptyLists + leftovers
               + endedAsKilled + journals + halfWritten;
    }
};

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

bool isWhole(db::Database& database)
{
    auto rs = database.OpenDynaset(QStringLiteral("PRAGMA integrity_check"));
    return !rs->Eof() && rs->value(QStringLiteral("integrity_check")).toString() == u"ok";
}

// A database file opened as the student list opens it, and checked whole.
bool opensWhole(const QString& hostPath)
{
    try {
        db::OpenOptions options;
        options.readOnly = true;
        options.password = AppSettings().studentDatabasePassword;
        auto database = db::Database::open(hostPath, options);
        return isWhole(*database);
    } catch (const Error&) {
        return false;
    }
}

// The files in the student's folders and on the pen drive that are none of what the world
// holds: student files and their journals, save files. Each is named on the output.
int countLeftovers(const QString& root)
{
    static const QRegularExpression expected(QStringLiteral(R"(^(c/KELU/DADOS/MDBKELU/[A-Z0-9]+CH10\.MDB(-journal)?|)"
                                                            R"(pen/(SALVOS|NOVOS)/[0-9]{5}ANA3BCH10\.MDB|c/WINDOWS/KELUPri2\.ini|c/WINDOWS/SYSTEM/kelu\.ini)$)"));
    int count = 0;
    for (const char* top : {"c", "pen"}) {
        QDirIterator it(root + u'/' + QLatin1String(top), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(root.size() + 1);
            if (!expected.match(path).hasMatch()) {
                std::cout << "  left behind: " << qPrintable(path) << '\n';
                ++count;
            }
        }
    }
    return count;
}

// The rows of a table (and condition) of a database.
int rowCount(db::Database& database, const QString& from, const QVariantList& values = {})
{
    auto rs = database.OpenDynaset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + from, values);
    return rs->intValue(QStringLiteral("N"));
}

const QString kScreenExercise = QStringLiteral("CodLicao = 7 AND CodSecao = 2 AND TipoSecao = 'EX' AND CodQuestao = 1 "
                                               "AND CodBloco = 1 AND CodExercicio = 1");
const QString kTest = QStringLiteral("CodLicao = 9 AND CodSecao = 2 AND TipoSecao = 'PT'");

// Which of the child's writes the activity log holds (0: the world's entry); -1 for none of
// them: a log without its detail, with two details, or with a detail of another write.
int activityStep(App& app)
{
    db::Database& d = *app.bd.dbAluno;
    int rows = 0;
    for (const char* table : {"Atividade_Executada", "Exercicio_Executado", "Situacao_Executada", "AudioTexto_Executado",
                              "AudioLC_Executado", "Video_Executado"})
        rows += rowCount(d, QLatin1String(table));
    const std::optional<AtividadeRegistrada> a = LeAtividade(app);
    if (rows != 2 || !a || a->licao != 9)
        return -1;
    if (a->tipo == u"ST" && a->quadro == 7 && a->quantidade == 3)
        return 0;
    if (a->tipo == u"EX" && a->ocorrencia == 1 && a->tipoSecao == u"EX" && a->nomeSecao == u"Section 9.1"
        && a->questao == 1 && a->tela % 2 == 1)
        return a->tela;
    if (a->tipo == u"VD" && a->quantidade > 0 && a->quantidade % 2 == 0)
        return a->quantidade;
    return -1;
}

// Which of the child's times the timed test 10.1 holds (0: no row, as in the world); -1 for a
// section row without its lesson row or the other way round, or a time never stored.
int timingStep(App& app)
{
    db::Database& d = *app.bd.dbAluno;
    const bool lesson = rowCount(d, QStringLiteral("Licoes WHERE CodLicao = 10")) > 0;
    auto rs = d.OpenDynaset(QStringLiteral("SELECT TempoGasto FROM Secoes WHERE CodLicao = 10 AND CodSecao = 1 AND TipoSecao = 'PT'"));
    if (rs->Eof())
        return lesson ? -1 : 0;
    for (int i = kTimings; i >= 1 && lesson; --i)
        if (rs->text(QStringLiteral("TempoGasto")) == timeSpent(i))
            return i;
    return -1;
}

// Which of the child's adjustments page 72 holds (0: none, as in the world); -1 for offsets
// never stored or more than one adjustment row.
int adjustmentStep(App& app)
{
    auto rs = app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT PosicaoEsquerda, PosicaoSuperior FROM ObjetosImpressao "
                                                         "WHERE CodPagina = ? AND NomeObjeto = 'Ajuste'"),
                                          {kErasedScreenNumber});
    if (rs->Eof())
        return 0;
    const QPair<int, int> found = {rs->intValue(QStringLiteral("PosicaoEsquerda")), rs->intValue(QStringLiteral("PosicaoSuperior"))};
    rs->MoveNext();
    for (int i = kAdjustments; i >= 1 && rs->Eof(); --i)
        if (found == adjustmentAfter(i))
            return i;
    return -1;
}

// A write found at a step of its row (-1 for none of them): none older than the last one the
// write reported complete.
void checkStep(int step, int last, Figures& f)
{
    if (step < 0)
        ++f.halfWritten;
    else if (step < last)
        ++f.undoneWrites;
}

// Erased answers go all together, and for good once the erase is done. Returns the scope.
QSet<QString> erasedWhole(const QSet<QString>& scope, const QSet<QString>& present, bool done, Figures& f)
{
    const QSet<QString> left = scope & present;
    if (!left.isEmpty() && left != scope)
        f.lostAnswers += int((scope - present).size());
    if (done && !left.isEmpty())
        ++f.undoneWrites;
    return scope;
}

// A file a write takes through a row of states (0: as the world has it), checked to hold one of
// them, and none older than the last one the write reported complete.
void checkStates(const QString& path, QByteArray (*state)(int), int steps, int last, Figures& f)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ++f.corruptFiles;
        return;
    }
    const QByteArray bytes = file.readAll();
    for (int s = steps; s >= 0; --s)
        if (bytes == state(s)) {
            if (s < last)
                ++f.undoneWrites;
            return;
        }
    std::cout << "  " << qPrintable(path) << " holds no state of the write:\n" << bytes.constData() << '\n';
    ++f.halfWritten;
}

class CrashWorldFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = new test::TempDir;
        buildWorld(world->path());
        Program p(world->path());
        openStudentFile(*p.app, studentFile(*p.app, QStringLiteral("ANA"), QStringLiteral("3B")));
        baseline = new QSet<QString>(answers(*p.app->bd.dbAluno));
    }
    static void TearDownTestSuite()
    {
        delete baseline;
        delete world;
        baseline = nullptr;
        world = nullptr;
    }

    struct Run {
        QList<int> committed;
        bool complete = false;
        qint64 microseconds = 0; // from the start of the write to its last part complete
        QString error;
        QString log;              // what the child wrote on its standard error
        int signal = 0;           // the signal sent, 0 for none
        bool endedBySignal = false;
    };

    // The last part the child reported complete, 0 for none.
    static int lastPart(const Run& run) { return run.committed.isEmpty() ? 0 : run.committed.last(); }

    // Runs the write on a fresh copy of the world in root; kills it after delay microseconds
    // into the write (never when delay is negative).
    static Run runChild(const QString& operation, const QString& root, qint64 delay, int sig = SIGKILL,
                        bool copied = false)
    {
        if (!copied)
            copyTree(world->path(), root);
        Run run;
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crash_child"), {operation, root});
        if (!child.waitForStarted(10000)) {
            run.error = QStringLiteral("the child did not start");
            return run;
        }
        QByteArray out;
        while (!out.contains("R\n")) {
            if (!child.waitForReadyRead(30000)) {
                run.error = QStringLiteral("the child never began its write: ") + QString::fromUtf8(out)
                            + QString::fromUtf8(child.readAllStandardError().right(2000));
                child.kill();
                child.waitForFinished();
                return run;
            }
            out += child.readAllStandardOutput();
        }
        if (delay >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            ::kill(pid_t(child.processId()), sig);
            run.signal = sig;
        }
        child.waitForFinished(60000);
        out += child.readAllStandardOutput();
        run.log = QString::fromUtf8(child.readAllStandardError());
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("C ")) {
                const QList<QByteArray> fields = line.split(' ');
                run.committed << fields.value(1).toInt();
                run.microseconds = fields.value(2).toLongLong();
            } else if (line.startsWith("E "))
                run.error = QString::fromUtf8(line);
        run.complete = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        run.endedBySignal = child.exitStatus() == QProcess::CrashExit;
        if (delay < 0 && !run.complete && run.error.isEmpty())
            run.error = QStringLiteral("exit %1: ").arg(child.exitCode()) + run.log.right(2000);
        return run;
    }

    // Logs a student in as the identification box does after a start: false when the file
    // does not open. Counts a damaged file and a missing identification row.
    static bool logsIn(App& app, const QString& nome, const QString& turma, Figures& f)
    {
        const QString file = studentFile(app, nome, turma);
        try {
            try {
                compactStudentFile(app.geral, file, app.settings.studentDatabasePassword);
            } catch (const Error&) {
                // As the box does: the student goes on without the compaction.
            }
            openStudentFile(app, file);
        } catch (const Error& e) {
            std::cout << "  " << qPrintable(nome) << " locked out: " << qPrintable(e.text()) << '\n';
            ++f.lockedOut;
            return false;
        }
        if (!isWhole(*app.bd.dbAluno))
            ++f.corruptFiles;
        db::Recordset& id = *app.bd.rsIdentificacaoAluno;
        if (id.Eof() || id.text(QStringLiteral("NomeAluno")) != nome || id.text(QStringLiteral("Turma")) != turma)
            ++f.withoutIdentification;
        return true;
    }

    // What the next login finds after a run of the write.
    static void check(const QString& operation, const QString& root, const Run& run, Figures& f)
    {
        Program p(root);
        App& app = *p.app;
        removeLeftoverFiles(app.geral, app.settings.studentDatabasePassword);
        // The pen drive is no folder the start knows: the next save there tidies it.
        removeHalfMadeSaves(app.geral, QLatin1String(kSaveFolder));
        f.leftovers += countLeftovers(root);
        if (run.signal == SIGTERM) {
            ++f.terminated;
            if (run.endedBySignal)
                ++f.endedAsKilled;
            const QString folder = toHostPath(studentFolder(app.geral));
            f.journals += int(QDir(folder).entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden).size());
        }
        const auto list = listStudents(app);
        if (!list.contains({QStringLiteral("ANA"), QStringLiteral("3B")}))
            ++f.emptyLists;
        const QString folder = toHostPath(studentFolder(app.geral));
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.MDB")}, QDir::Files))
            if (!opensWhole(folder + u'/' + name))
                ++f.corruptFiles;

        const bool done = !run.committed.isEmpty();
        if (operation == u"create") {
            const QString file = studentFile(app, QLatin1String(kNewName), QLatin1String(kNewClass));
            if (fileExists(file)) {
                if (!list.contains({QLatin1String(kNewName), QLatin1String(kNewClass)}))
                    ++f.emptyLists;
                logsIn(app, QLatin1String(kNewName), QLatin1String(kNewClass), f);
                FechaTabelasAluno(app);
            } else if (done) {
                ++f.undoneWrites;
            }
        }
        if (operation == u"save") {
            const QString saved = QLatin1String(kSaveFolder) + QStringLiteral("\\00700ANA3BCH10.MDB");
            if (fileExists(saved)) {
                if (!opensWhole(toHostPath(saved))) {
                    ++f.corruptFiles;
                } else if (done) {
                    db::OpenOptions options;
                    options.readOnly = true;
                    options.password = app.settings.studentDatabasePassword;
                    auto file = db::Database::open(toHostPath(saved), options);
                    if (answers(*file) != answersUnder(*baseline, QStringLiteral("7/")))
                        ++f.undoneWrites;
                }
            } else if (done) {
                ++f.undoneWrites;
            }
        }

        if (!logsIn(app, QStringLiteral("ANA"), QStringLiteral("3B"), f)) {
            f.lostAnswers += int(baseline->size()) + int(run.committed.size());
            return;
        }
        const QSet<QString> present = answers(*app.bd.dbAluno);
        QSet<QString> kept = *baseline;
        if (operation == u"answer") {
            // Each answer comes with the print object it links, in the same transaction.
            QSet<int> printed;
            auto objects = app.bd.dbAluno->OpenDynaset(
                QStringLiteral("SELECT IndiceObjeto FROM ObjetosImpressao WHERE CodPagina = 90"));
            for (; !objects->Eof(); objects->MoveNext())
                printed.insert(objects->intValue(QStringLiteral("IndiceObjeto")));
            for (int i : run.committed)
                if (!present.contains(recordedAnswer(i)) || !printed.contains(i))
                    ++f.lostAnswers;
        } else if (operation == u"screen") {
            // Each answer goes with its print rows, and for good once its erase is done; the
            // exercise row goes with the last of them.
            kept -= answersUnder(*baseline, QLatin1String(kErasedScreen));
            db::Database& d = *app.bd.dbAluno;
            bool any = false;
            for (int r = 1; r <= kErasedScreenAnswers; ++r) {
                const bool answer = !answersUnder(present, QStringLiteral("%1%2=").arg(QLatin1String(kErasedScreen)).arg(r)).isEmpty();
                const bool link = rowCount(d, QStringLiteral("RespostasFornecemImpressao WHERE ") + kScreenExercise
                                                  + QStringLiteral(" AND CodResposta = ?"), {r}) > 0;
                const bool object = rowCount(d, QStringLiteral("ObjetosImpressao WHERE CodPagina = ? AND IndiceObjeto = ?"),
                                             {kErasedScreenNumber, r}) > 0;
                if (link != answer || object != answer)
                    ++f.halfWritten;
                if (answer && run.committed.contains(r))
                    ++f.undoneWrites;
                any = any || answer;
            }
            if (any != (rowCount(d, QStringLiteral("Exercicios WHERE ") + kScreenExercise) > 0))
                ++f.halfWritten;
        } else if (operation == u"section") {
            kept -= erasedWhole(answersUnder(*baseline, QLatin1String(kErasedSection)), present, done, f);
        } else if (operation == u"entry") {
            // The test's row goes with its answers.
            const QSet<QString> scope = answersUnder(*baseline, QLatin1String(kEnteredTest));
            kept -= erasedWhole(scope, present, done, f);
            if ((rowCount(*app.bd.dbAluno, QStringLiteral("Secoes WHERE ") + kTest) > 0) != scope.intersects(present))
                ++f.halfWritten;
        } else if (operation == u"activity") {
            checkStep(activityStep(app), lastPart(run), f);
        } else if (operation == u"timing") {
            checkStep(timingStep(app), lastPart(run), f);
        } else if (operation == u"adjust") {
            checkStep(adjustmentStep(app), lastPart(run), f);
        } else if (operation == u"end") {
            if (done && rowCount(*app.bd.dbAluno, QStringLiteral("Secoes WHERE %1 AND Fechado <> 0").arg(QLatin1String(kEndedSection))) == 0)
                ++f.undoneWrites;
        } else if (operation == u"identification") {
            if (done && rowCount(*app.bd.dbAluno, QStringLiteral("Identificacao WHERE NaoMostraBVImp <> 0")) == 0)
                ++f.undoneWrites;
        } else if (operation == u"close") {
            // The test is closed with every answer judged, or open with none judged.
            db::Database& d = *app.bd.dbAluno;
            const bool closed = rowCount(d, QStringLiteral("Secoes WHERE ") + kTest + QStringLiteral(" AND Fechado <> 0")) > 0;
            int judged = 0;
            for (int r = 1; r <= kTestAnswers; ++r)
                judged += rowCount(d, QStringLiteral("Respostas WHERE ") + kTest + QStringLiteral(" AND CodResposta = ? AND Gabarito = ?"),
                                   {r, QStringLiteral("right %1").arg(r)});
            if (judged != (closed ? kTestAnswers : 0))
                ++f.halfWritten;
            if (done && !closed)
                ++f.undoneWrites;
        } else if (operation == u"calibration") {
            checkStates(root + u'/' + QLatin1String(kCalibrationFile), calibrationFile, 2 * kCalibrationRounds, lastPart(run), f);
        } else if (operation == u"settings") {
            checkStates(root + u'/' + QLatin1String(kSettingFile), settingFile, kSettingWrites, lastPart(run), f);
        }
        f.lostAnswers += int((kept - present).size());
    }

    // An undisturbed run gives the span the kills are drawn over (the write's length and a tenth
    // more, so that some come just after it), and must pass its checks itself. The shortest of
    // three: a first run on a busy machine may take several times as long as the later ones, and
    // every kill would then come after the write.
    static void runUndisturbed(const QString& operation, test::TempDir& folders, Run& whole)
    {
        for (int i = 0; i < 3; ++i) {
            const QString root = folders.file(QStringLiteral("whole%1").arg(i));
            const Run undisturbed = runChild(operation, root, -1);
            ASSERT_TRUE(undisturbed.complete && undisturbed.error.isEmpty()) << qPrintable(undisturbed.error);
            ASSERT_FALSE(undisturbed.committed.isEmpty());
            Figures clean;
            check(operation, root, undisturbed, clean);
            ASSERT_EQ(clean.faults(), 0) << "an undisturbed " << qPrintable(operation) << " already fails its checks";
            if (i == 0 || undisturbed.microseconds < whole.microseconds)
                whole = undisturbed;
        }
    }

    // The moments at which the runs of an operation are ended: as many as PEL_CRASH_KILLS asks,
    // drawn from PEL_CRASH_SEED over the undisturbed run's length and a tenth more.
    struct RandomMoments {
        int count = 0;
        int seed = 0;
        Run whole;
        std::mt19937 generator;
        std::uniform_int_distribution<qint64> delays;
        qint64 next() { return delays(generator); }
    };

    static void drawMoments(const QString& operation, test::TempDir& folders, quint32 salt, RandomMoments& m)
    {
        m.count = environmentNumber("PEL_CRASH_KILLS", 8);
        m.seed = environmentNumber("PEL_CRASH_SEED", 20261213);
        runUndisturbed(operation, folders, m.whole);
        if (HasFatalFailure())
            return;
        m.generator.seed(quint32(m.seed) ^ quint32(qHash(operation)) ^ salt);
        m.delays = std::uniform_int_distribution<qint64>(0, m.whole.microseconds + m.whole.microseconds / 10);
    }

    static void killAtRandom(const QString& operation)
    {
        test::TempDir runs;
        RandomMoments moments;
        drawMoments(operation, runs, 0, moments);
        if (HasFatalFailure())
            return;
        const int kills = moments.count;
        const int seed = moments.seed;
        const Run& whole = moments.whole;
        Figures f;
        for (int k = 0; k < kills; ++k) {
            const QString root = runs.file(QStringLiteral("kill%1").arg(k));
            // Every third run ends with SIGTERM, as a shutdown of the machine sends it.
            const Run run = runChild(operation, root, moments.next(), k % 3 == 2 ? SIGTERM : SIGKILL);
            ASSERT_TRUE(run.error.isEmpty()) << qPrintable(run.error);
            ++f.kills;
            if (!run.complete)
                ++f.killedMidway;
            const int before = f.faults();
            check(operation, root, run, f);
            if (f.faults() != before)
                std::cout << "  kill " << k << " (" << run.committed.size() << " parts complete) left faults\n";
            QDir(root).removeRecursively();
        }
        std::cout << "crash " << qPrintable(operation) << ": seed " << seed << ", " << f.kills << " kills ("
                  << f.killedMidway << " before the write was complete, undisturbed run "
                  << whole.microseconds / 1000 << " ms): " << f.lostAnswers << " lost answers, " << f.undoneWrites
                  << " undone writes, " << f.corruptFiles << " corrupt files, " << f.lockedOut
                  << " students locked out, " << f.withoutIdentification << " students without identification, "
                  << f.emptyLists << " lists without the student, " << f.leftovers << " files left behind; " << f.terminated << " ended by SIGTERM: " << f.endedAsKilled
                  << " as by a kill, " << f.journals << " with a journal left; " << f.halfWritten << " writes found in part"
                  << std::endl;
        EXPECT_EQ(f.faults(), 0);
        EXPECT_GT(f.killedMidway, 0) << "no kill landed inside the write";
    }

    // The write ended by SIGTERM (as a shutdown of the machine sends it) at random moments: the
    // program lets the write under way finish before it ends as its quit command does, so every
    // run ends normally with the write complete, and leaves no working file even before the next
    // start tidies the folders.
    static void terminateAtRandom(const QString& operation)
    {
        test::TempDir folders;
        RandomMoments moments;
        drawMoments(operation, folders, 0x5157u, moments);
        if (HasFatalFailure())
            return;
        const int runs = moments.count;
        const int seed = moments.seed;
        const Run& whole = moments.whole;
        Figures f;
        int unfinished = 0;
        int leftBeforeStart = 0;
        for (int k = 0; k < runs; ++k) {
            const QString root = folders.file(QStringLiteral("term%1").arg(k));
            const Run run = runChild(operation, root, moments.next(), SIGTERM);
            ASSERT_TRUE(run.error.isEmpty()) << qPrintable(run.error);
            ++f.kills;
            if (run.committed.isEmpty())
                ++unfinished;
            leftBeforeStart += countLeftovers(root);
            check(operation, root, run, f);
            QDir(root).removeRecursively();
        }
        std::cout << "SIGTERM during " << qPrintable(operation) << ": seed " << seed << ", " << f.kills
                  << " signals (undisturbed run " << whole.microseconds / 1000 << " ms): " << unfinished
                  << " writes not finished, " << f.endedAsKilled << " ended as by a kill, " << leftBeforeStart
                  << " files left behind before the next start, " << f.faults() << " other faults" << std::endl;
        EXPECT_EQ(unfinished, 0) << "a shutdown dropped the write under way";
        EXPECT_EQ(leftBeforeStart, 0);
        EXPECT_EQ(f.faults(), 0);
    }

    // The write on a world whose C: drive (the students' folder and the data folder) is a small
    // tmpfs with only so many bytes free: the write meets a full disk wherever its room runs
    // out, and reports the full disk, not a rollback that failed after it (the activity log is
    // the write a section's opening makes). A save or restore that failed has removed its working
    // copy already, and its log names no other failure in place of the full disk. The next login
    // then finds room again. Needs the right to mount (root): skipped without it.
    static void fillDisk(const QString& operation,
                         const QList<qint64>& frees = {0, 4096, 8192, 16384, 32768, 65536, 131072, 262144, 524288})
    {
        test::TempDir runs;
        Figures f;
        int failedWrites = 0;
        int replacedErrors = 0;
        int leftBeforeStart = 0;
        for (const qint64 free : frees) {
            const QString root = runs.file(QStringLiteral("full%1").arg(free));
            const QByteArray drive = QFile::encodeName(root + QStringLiteral("/c"));
            QDir().mkpath(QString::fromLocal8Bit(drive));
            if (::mount("tmpfs", drive.constData(), "tmpfs", 0, "size=64m") != 0)
                GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno) << ")";
            struct Unmount {
                QByteArray at;
                ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
            } unmount{drive};
            // The world first, then the drive shrunk to what it holds and the bytes free.
            copyTree(world->path(), root);
            struct statvfs room {};
            ASSERT_EQ(::statvfs(drive.constData(), &room), 0) << std::strerror(errno);
            const qint64 used = qint64(room.f_blocks - room.f_bfree) * qint64(room.f_frsize);
            const QByteArray size = "size=" + QByteArray::number(used + free);
            ASSERT_EQ(::mount("tmpfs", drive.constData(), "tmpfs", MS_REMOUNT, size.constData()), 0) << std::strerror(errno);
            const Run run = runChild(operation, root, -1, SIGKILL, true);
            if (!run.complete)
                ++failedWrites;
            // The full disk is what the write reports, never a failed rollback after it, nor a
            // working copy that its failure could not close or remove.
            static const QRegularExpression otherFailure(
                QStringLiteral("no transaction is active|Syntax error|could not be (closed|removed)"));
            for (const QString& text : {run.error, run.log})
                if (const QRegularExpressionMatch m = otherFailure.match(text); m.hasMatch()) {
                    std::cout << "  " << free << " bytes free: the full disk was reported as "
                              << qPrintable(text.mid(qMax(0, int(m.capturedStart()) - 200), 400)) << '\n';
                    ++replacedErrors;
                    break;
                }
            ASSERT_EQ(::mount("tmpfs", drive.constData(), "tmpfs", MS_REMOUNT, "size=64m"), 0) << std::strerror(errno);
            // A write that failed removes its working files at once, not at the next start.
            if (operation == u"save" || operation == u"restore")
                leftBeforeStart += countLeftovers(root);
            const int before = f.faults();
            check(operation, root, run, f);
            if (f.faults() != before)
                std::cout << "  " << free << " bytes free (" << qPrintable(run.error) << ") left faults\n";
        }
        std::cout << "full disk " << qPrintable(operation) << ": " << failedWrites << " of " << frees.size()
                  << " writes met it: "
                  << f.lostAnswers << " lost answers, " << f.undoneWrites << " undone writes, " << f.corruptFiles
                  << " corrupt files, " << f.lockedOut << " students locked out, " << f.withoutIdentification
                  << " students without identification, " << f.emptyLists << " lists without the student, "
                  << f.leftovers << " files left behind, " << f.halfWritten << " writes found in part, "
                  << replacedErrors << " reported as another error, " << leftBeforeStart
                  << " working files left until the next start" << std::endl;
        EXPECT_EQ(f.faults(), 0);
        EXPECT_EQ(replacedErrors, 0);
        EXPECT_EQ(leftBeforeStart, 0);
        EXPECT_GT(failedWrites, 0) << "the disk was never full for the write";
    }

    static inline test::TempDir* world = nullptr;
    static inline QSet<QString>* baseline = nullptr;
};

// One suite per write, so that ctest runs them side by side.
class CrashRecording : public CrashWorldFixture {};
class CrashSave : public CrashWorldFixture {};
class CrashRestore : public CrashWorldFixture {};
class CrashCompaction : public CrashWorldFixture {};
class CrashCreation : public CrashWorldFixture {};
class CrashScreenErase : public CrashWorldFixture {};
class CrashSectionErase : public CrashWorldFixture {};
class CrashActivity : public CrashWorldFixture {};
class CrashSettings : public CrashWorldFixture {};
class CrashCalibration : public CrashWorldFixture {};
class CrashTestClose : public CrashWorldFixture {};
class CrashSectionEnd : public CrashWorldFixture {};
class CrashTiming : public CrashWorldFixture {};
class CrashTestEntry : public CrashWorldFixture {};
class CrashPageAdjustment : public CrashWorldFixture {};
class CrashIdentification : public CrashWorldFixture {};
class CrashFullDisk : public CrashWorldFixture, public ::testing::WithParamInterface<const char*> {};
class CrashSaveFullDisk : public CrashWorldFixture {};
class CrashSaveTerminated : public CrashWorldFixture {};
class CrashRestoreTerminated : public CrashWorldFixture {};

} // namespace

TEST_F(CrashRecording, KilledAnywhereLosesNoCommittedAnswer) { killAtRandom(QStringLiteral("answer")); }
TEST_F(CrashSave, KilledAnywhereLeavesTheStudentAndAnyFinishedSaveWhole) { killAtRandom(QStringLiteral("save")); }
TEST_F(CrashRestore, KilledAnywhereLeavesTheAnswersWhole) { killAtRandom(QStringLiteral("restore")); }
TEST_F(CrashCompaction, KilledAnywhereLeavesTheStudentAbleToLogIn) { killAtRandom(QStringLiteral("compact")); }
TEST_F(CrashCreation, KilledAnywhereLeavesNoFileOrAWholeOne) { killAtRandom(QStringLiteral("create")); }
TEST_F(CrashScreenErase, KilledAnywhereErasesEachAnswerWhole) { killAtRandom(QStringLiteral("screen")); }
TEST_F(CrashSectionErase, KilledAnywhereErasesAllOrNothing) { killAtRandom(QStringLiteral("section")); }
TEST_F(CrashActivity, KilledAnywhereLeavesOneWholeEntry) { killAtRandom(QStringLiteral("activity")); }
TEST_F(CrashSettings, KilledAnywhereLeavesTheSettingFileWhole) { killAtRandom(QStringLiteral("settings")); }
TEST_F(CrashCalibration, KilledAnywhereLeavesOneWholeCalibration) { killAtRandom(QStringLiteral("calibration")); }
TEST_F(CrashTestClose, KilledAnywhereClosesTheTestWhollyOrNotAtAll) { killAtRandom(QStringLiteral("close")); }
TEST_F(CrashSectionEnd, KilledAnywhereLeavesTheSectionOpenOrClosed) { killAtRandom(QStringLiteral("end")); }
TEST_F(CrashTiming, KilledAnywhereKeepsTheLastTimeStored) { killAtRandom(QStringLiteral("timing")); }
TEST_F(CrashTestEntry, KilledAnywhereErasesTheTestAllOrNothing) { killAtRandom(QStringLiteral("entry")); }
TEST_F(CrashPageAdjustment, KilledAnywhereKeepsOneWholeAdjustment) { killAtRandom(QStringLiteral("adjust")); }
TEST_F(CrashIdentification, KilledAnywhereKeepsTheIdentificationWhole) { killAtRandom(QStringLiteral("identification")); }

TEST_F(CrashSaveTerminated, ASaveUnderWayFinishesBeforeTheProgramEnds) { terminateAtRandom(QStringLiteral("save")); }
TEST_F(CrashRestoreTerminated, ARestoreUnderWayFinishesBeforeTheProgramEnds)
{
    terminateAtRandom(QStringLiteral("restore"));
}

// Every write meets a full disk at each point where its room runs out.
TEST_P(CrashFullDisk, AFullDiskLosesNothingAndLeavesNothingBehind) { fillDisk(QLatin1String(GetParam())); }
INSTANTIATE_TEST_SUITE_P(Writes, CrashFullDisk,
                         ::testing::Values("answer", "save", "restore", "compact", "create", "screen", "section",
                                           "activity", "settings", "calibration", "close", "end", "timing",
                                           "entry", "adjust", "identification"));

// A save whose working copy fits on the full disk but whose filling does not (the copy is the
// template, the filling adds the lesson and its journal): the copy and its journal go at once.
TEST_F(CrashSaveFullDisk, AFailedFillingRemovesTheWorkingCopyAtOnce)
{
    const qint64 copy = QFileInfo(world->path() + QStringLiteral("/d/ALUNO.MDB")).size();
    QList<qint64> frees;
    for (qint64 more = 0; more <= 160 * 1024; more += 16 * 1024)
        frees << copy + more;
    fillDisk(QStringLiteral("save"), frees);
}
