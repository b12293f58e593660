#include "crash/CrashWorld.h"

#include "common/BoxAnswerer.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentFile.h"
#include "core/TableFormat.h"
#include "menu/ModAtividade.h"
#include "menu/ModSave.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include "MessageContent.h"
#include "StudentTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace pel::crash {

namespace {

// One section of a lesson: the three fields that with the lesson and section numbers form the
// first part of the key in the lower tables.
struct Section {
    int licao;
    int secao;
    const char* tipo;
};
// Used twice in buildWorld: the lesson database gets only a Secoes row for each, while the
// student's file gets the full tree below them. With 2 questions, 1 block, 2 exercises and 3
// answers, a section holds 12 answers, so the four hold 48.
const Section kSections[] = {{7, 1, "EX"}, {7, 2, "EX"}, {7, 3, "PT"}, {8, 1, "EX"}};

// Order matters: calibrationAfter pairs these with its values by index, and its loop bound of 6 is
// written out there. A new key needs a value at the same place in both value lists and a higher
// bound.
const char* const kCalibrationKeys[] = {"X", "Y", "MultX", "MultY", "MultXPE", "MultYPE"};

// The values written here are plain ASCII, so the Latin-1 conversion loses nothing. The CRLF is
// part of the expected bytes.
QByteArray iniLine(const QString& key, const QString& value) { return (key + u'=' + value + QStringLiteral("\r\n")).toLatin1(); }

} // namespace

// The whole file as bytes. Only the calibrated printer's section follows the step; the other
// printer keeps the values of step 1 (X=10, Y=-10, MultX=1.338) at every step. A byte comparison
// therefore also shows a change to the neighbouring section, its comment line or its line ends.
QByteArray calibrationFile(int step)
{
    QByteArray bytes = "; printer calibration\r\n[" + QByteArray(kOtherPrinter) + "]\r\n";
    for (const auto& [key, value] : calibrationAfter(1))
        bytes += iniLine(key, value);
    bytes += "\r\n[" + QByteArray(kCalibratedPrinter) + "]\r\n";
    for (const auto& [key, value] : calibrationAfter(step))
        bytes += iniLine(key, value);
    return bytes;
}

// Only IdiomaInst varies with the step. The fixed keys before it and the section after it make a
// change outside that one line visible.
QByteArray settingFile(int step)
{
    return "[InstalacaoVersao5]\r\nDriveCD=D\r\nLocalc=C:\\KELU\r\n" + iniLine(QStringLiteral("IdiomaInst"), settingAfter(step))
           + "\r\n[Outros]\r\nVersao=5\r\n";
}

namespace {

// The calibration file and the edition's setting file, as an installation left them.
void writeSettingFiles(const QString& root)
{
    // QFile creates no folders, so the path has to exist before the files are opened.
    QDir().mkpath(root + QStringLiteral("/c/WINDOWS/SYSTEM"));
    // Both files start at step 0, the state before any step is applied.
    for (const auto& [file, bytes] : {std::pair{QLatin1String(kCalibrationFile), calibrationFile(0)},
                                      std::pair{QLatin1String(kSettingFile), settingFile(0)}}) {
        QFile out(root + u'/' + file);
        // Opened without the Text flag, so the CRLF pairs go out unchanged on every platform. A
        // failed open or a short write throws, which ends the build before a Program starts.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the setting files");
    }
}

} // namespace

// Steps work in pairs. An odd step moves X and Y and puts the fixed multipliers in place; the even
// step after it keeps X and Y and changes only MultX and MultY. Step 1 gives 10, -10, 1.338,
// 1.334; step 2 gives 10, -10, 1.401, 1.501; step 3 gives 20, -20 and 1.338, 1.334 again. Step 0
// gives the starting values. Neighbouring steps thus differ, so a file can be matched to its step.
QList<QPair<QString, QString>> calibrationAfter(int step)
{
    QStringList values = {"5", "6", "1.2", "1.25", "1.1", "1.15"};
    // Integer division gives both steps of a pair the same round: steps 1 and 2 give 1, steps 3
    // and 4 give 2, and step 0 gives 0.
    const int round = (step + 1) / 2;
    if (round > 0) {
        values = {QString::number(10 * round), QString::number(-10 * round), "1.338", "1.334", "1.33", "1.334"};
        if (step % 2 == 0) {
            values[2] = QStringLiteral("1.%1").arg(400 + round);
            values[3] = QStringLiteral("1.%1").arg(500 + round);
        }
    }
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < 6; ++i)
        out.append({QLatin1String(kCalibrationKeys[i]), values[i]});
    return out;
}

// Cycles through three codes, so consecutive steps differ but step 3 gives ING again, as step 0
// did. The step must not be negative, since the remainder is used as an index.
QString settingAfter(int step)
{
    static const char* const kCodes[] = {"ING", "ESP", "POR"};
    return QLatin1String(kCodes[step % 3]);
}

// Expects the databases under the root to exist already, as they are opened here and not created.
// The drive table is a single shared instance, so two live Programs would share one mapping.
Program::Program(const QString& root_) : root(root_)
{
    // The single arg fills all three %1 markers with the root. This comes before the App is
    // created, so nothing in it can look up a drive letter under the earlier mapping.
    DriveTable::instance().configure(QStringLiteral("C=%1/c;D=%1/d;E=%1/pen").arg(root));
    app = std::make_unique<App>();
    ModGeral& g = app->geral;
    g.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
    g.PathConteudo = QStringLiteral("D:\\");
    g.blnModoCD = true;
    g.strIdioma = g.strIdiomaMsg = g.strIdiomaLivro = QStringLiteral("ING");
    g.strObra = QStringLiteral("CH");
    g.strLivro = QStringLiteral("10");
    g.strFormAtivo = QStringLiteral("FrmMenu");
    db::OpenOptions lesson;
    // The same options serve the lesson and message databases, so a Program can't change the
    // course data that buildWorld wrote.
    lesson.readOnly = true;
    app->bd.dbLivro = db::Database::open(root + QStringLiteral("/d/LIVRO.MDB"), lesson);
    messages = db::Database::open(root + QStringLiteral("/d/BancoMsg.Mdb"), lesson);
    // The score board's result reads its grade bands there, as the program's.
    app->bd.dbMensagens = messages;
    AbreCatalogo(app->msg, *messages, QStringLiteral("ING"), QStringLiteral("ING"));
}

// The order matters: student tables and forms are closed while the App still exists, then the App
// goes, and the drive table is reloaded last, when nothing in the App can still need this root's
// mapping.
Program::~Program()
{
    FechaTabelasAluno(*app);
    app->forms.unloadAll();
    // Objects handed to deleteLater wait for the event loop. Delivering those deletions now
    // destroys them before the App, which they might otherwise outlive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    DriveTable::instance().reload();
}

QString studentFile(const App& app, const QString& nome, const QString& turma)
{
    return studentFilePath(app.geral, nome, turma);
}

// Goes in order of dependence: folders, course databases, setting files, then a Program that opens
// those databases and fills the student's file. The Program is local, so on return its files are
// closed and the drive table is reloaded.
void buildWorld(const QString& root)
{
    for (const char* folder : {"c/KELU/DADOS", "d", "pen/SALVOS", "pen/NOVOS"})
        QDir().mkpath(root + u'/' + QLatin1String(folder));
    mkcourse::writeStudentTemplate(root + QStringLiteral("/d/ALUNO.MDB"), AppSettings().studentDatabasePassword);
    mkcourse::writeMessageDatabase(root + QStringLiteral("/d/BancoMsg.Mdb"));
    {
        // The inner block ends the writable handle's life before the Program below opens the same
        // file read-only.
        auto lesson = db::Database::create(root + QStringLiteral("/d/LIVRO.MDB"));
        createTables(*lesson, lessonDatabaseFormat());
        for (const Section& s : kSections)
            lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (?, ?, ?, ?)"),
                            {s.licao, s.secao, s.tipo, QStringLiteral("Section %1.%2").arg(s.licao).arg(s.secao)});
        // The exercise the recording answers: lesson 9's one screen of answer boxes, each with
        // its right option, whose print object is on page 90 of the workbook.
        lesson->Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (9, 'Lesson 9')"));
        lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (9, 1, 'EX', 'Section 9.1')"));
        lesson->Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (9, 1, 'EX', 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) VALUES (9, 1, 'EX', 1, 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio) "
                                       "VALUES (9, 1, 'EX', 1, 1, 1)"));
        lesson->Execute(QStringLiteral("INSERT INTO Paginas (CodPagina) VALUES (90)"));
        // The number r runs through all four inserts: answer r has one option, "answer r", and
        // prints in object Resp with index r. recordedAnswer builds its expected line from the
        // same text, so the two must change together.
        for (int r = 1; r <= kRecordedAnswers; ++r) {
            lesson->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, MaxPontosResposta) VALUES (9, 1, 'EX', 1, 1, 1, ?, 1)"),
                            {r});
            lesson->Execute(QStringLiteral("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao) "
                                           "VALUES (9, 1, 'EX', 1, 1, 1, ?, 1, ?, -1)"),
                            {r, QStringLiteral("answer %1").arg(r)});
            lesson->Execute(QStringLiteral("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (90, 'Resp', ?)"),
                            {r});
            // Both markers take r: the first is the answer, the second the print object's index.
            // CampoRelacao names the lesson's option column here, while the erased screen's rows
            // in the student's file name the student's own answer column.
            lesson->Execute(QStringLiteral("INSERT INTO OpcoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, "
                                           "CodBloco, CodExercicio, CodResposta, CodOpcao, CodPagina, NomeObjeto, "
                                           "IndiceObjeto, CampoRelacao, Marcador) VALUES (9, 1, 'EX', 1, 1, 1, ?, 1, 90, "
                                           "'Resp', ?, 'ConteudoOpcao', 0)"),
                            {r, r});
        }
        // The erased screen: its answer boxes show the three answers of exercise 7.2.1.1.1.
        for (int r = 1; r <= kErasedScreenAnswers; ++r)
            lesson->Execute(QStringLiteral("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, "
                                           "CodQuestao, CodBloco, CodExercicio, CodResposta, CodTela, NomeObjeto, "
                                           "IndiceObjeto) VALUES (7, 2, 'EX', 1, 1, 1, ?, ?, 'ConteudoResposta', ?)"),
                            {r, kErasedScreenNumber, r});
        // The timed test whose time the child stores: in a lesson the student never began.
        lesson->Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (10, 'Lesson 10')"));
        lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MaxTempoPT) "
                                       "VALUES (10, 1, 'PT', 'Test 10.1', '00:30:00')"));
        // The timed test the child closes: typed answers in boxes on a screen not shown.
        lesson->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Mascara) "
                                       "VALUES (9, 2, 'PT', 'Test 9.2', 'sm')"));
        lesson->Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao) "
                                       "VALUES (9, 2, 'PT', 1, 'EL')"));
        lesson->Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, TipoBloco) "
                                       "VALUES (9, 2, 'PT', 1, 1, 'EL')"));
        lesson->Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                       "CodExercicio, IndicaLivre, IndicaExemplo) VALUES (9, 2, 'PT', 1, 1, 1, 0, 0)"));
        // Each answer gets its right text, "right r", and its own box r on the test screen. The
        // student's file is later given matching text for even numbers only.
        for (int r = 1; r <= kTestAnswers; ++r) {
            lesson->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, MaxPontosResposta) VALUES (9, 2, 'PT', 1, 1, 1, ?, 1)"),
                            {r});
            lesson->Execute(QStringLiteral("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                           "CodExercicio, CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao) "
                                           "VALUES (9, 2, 'PT', 1, 1, 1, ?, 1, ?, -1)"),
                            {r, QStringLiteral("right %1").arg(r)});
            lesson->Execute(QStringLiteral("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, "
                                           "CodQuestao, CodBloco, CodExercicio, CodResposta, CodTela, NomeObjeto, "
                                           "IndiceObjeto) VALUES (9, 2, 'PT', 1, 1, 1, ?, ?, 'ConteudoResposta', ?)"),
                            {r, kTestScreen, r});
            lesson->Execute(QStringLiteral("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto) "
                                           "VALUES (?, 'ConteudoResposta', ?)"),
                            {kTestScreen, r});
        }
        lesson->Close();
    }
    writeSettingFiles(root);

    Program p(root);
    App& app = *p.app;
    ModGeral& g = app.geral;
    makeStudentFolder(g);
    g.strNomeAluno = QStringLiteral("ANA");
    g.strTurma = QStringLiteral("3B");
    // The path is built from the name and class, so both are set first. createStudentFile then has
    // to leave dbAluno open, as the next lines write through it.
    g.strArquivoBDAluno = studentFile(app, g.strNomeAluno, g.strTurma);
    createStudentFile(app, g.strArquivoBDAluno);
    db::Database& d = *app.bd.dbAluno;
    // One transaction covers all the student's rows, and it is committed before the log entry and
    // the save, which run through the program's own code.
    d.beginTransaction();
    for (int licao : {7, 8})
        d.Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)"),
                  {licao, QStringLiteral("Lesson %1").arg(licao)});
    // Each answer's text spells out its own key, so a row that ends up in the wrong place shows.
    // Answer 3 of exercise 7.2.1.1.1 holds "EX 7.2 1.1.3". The -1 in Corrigido and CertoErrado is
    // True as Visual Basic and Access store it.
    for (const Section& s : kSections) {
        const QVariantList k = {s.licao, s.secao, s.tipo};
        d.Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, PontosSecao) "
                                 "VALUES (?, ?, ?, ?, 5)"),
                  k + QVariantList{QStringLiteral("Section %1.%2").arg(s.licao).arg(s.secao)});
        for (int q = 1; q <= 2; ++q) {
            d.Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (?, ?, ?, ?)"),
                      k + QVariantList{q});
            d.Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      k + QVariantList{q});
            for (int e = 1; e <= 2; ++e) {
                d.Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                         "CodExercicio, Corrigido) VALUES (?, ?, ?, ?, 1, ?, -1)"),
                          k + QVariantList{q, e});
                for (int r = 1; r <= 3; ++r)
                    d.Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                             "CodExercicio, CodResposta, ConteudoResposta1, CertoErrado) "
                                             "VALUES (?, ?, ?, ?, 1, ?, ?, ?, -1)"),
                              k + QVariantList{q, e, r, QStringLiteral("%1 %2.%3 %4.%5.%6").arg(s.tipo).arg(s.licao).arg(s.secao).arg(q).arg(e).arg(r)});
            }
        }
    }
    // The erased screen's answers print on page 72.
    d.Execute(QStringLiteral("INSERT INTO Paginas (CodPagina) VALUES (?)"), {kErasedScreenNumber});
    // The same constant is the screen's code in the lesson database and the page's code here, and
    // r is both the box index and the print object's index. This ties each box of the screen to
    // one printed answer.
    for (int r = 1; r <= kErasedScreenAnswers; ++r) {
        d.Execute(QStringLiteral("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (?, 'Tela', ?)"),
                  {kErasedScreenNumber, r});
        d.Execute(QStringLiteral("INSERT INTO RespostasFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, "
                                 "CodBloco, CodExercicio, CodResposta, CodPagina, NomeObjeto, IndiceObjeto, "
                                 "CampoRelacao, Marcador) VALUES (7, 2, 'EX', 1, 1, 1, ?, ?, 'Tela', ?, "
                                 "'ConteudoResposta1', 0)"),
                  {r, kErasedScreenNumber, r});
    }
    // The timed test as it stands while it runs: the answers given, none judged.
    d.Execute(QStringLiteral("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (9, 'Lesson 9')"));
    d.Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Mascara, Fechado) "
                             "VALUES (9, 2, 'PT', 'Test 9.2', 'sm', 0)"));
    d.Execute(QStringLiteral("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (9, 2, 'PT', 1)"));
    d.Execute(QStringLiteral("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) "
                             "VALUES (9, 2, 'PT', 1, 1)"));
    d.Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio) "
                             "VALUES (9, 2, 'PT', 1, 1, 1)"));
    // Odd answers are wrong and even ones right: "wrong 1", "right 2", "wrong 3". CertoErrado is 0
    // for all, even where the text equals the lesson's right option, because no judging has taken
    // place yet.
    for (int r = 1; r <= kTestAnswers; ++r)
        d.Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                 "CodExercicio, CodResposta, ConteudoResposta1, CertoErrado) "
                                 "VALUES (9, 2, 'PT', 1, 1, 1, ?, ?, 0)"),
                  {r, QStringLiteral("%1 %2").arg(r % 2 == 0 ? "right" : "wrong").arg(r)});
    d.commitTransaction();

    // The activity log as a run left it: an audio situation of lesson 9.
    AbreTabelasLivro(app);
    QString semNome;
    RegistraAtividade(app, 9, QStringLiteral("ST"), 0, QString(), semNome, 0, 0, 3, 7);

    // The save that the restore reads back, made by the program's own save.
    test::BoxAnswerer boxes(app);
    // Both boxes and save are declared after p, so they are destroyed while its App still exists.
    ModSave save(app, nullptr);
    app.mensagem.strDiretorioMsg = QLatin1String(kSavedFolder);
    save.blnSalvando = true;
    // Lesson 7 is the only one passed to the save; lesson 8 is in the student's file but no save
    // is asked for it here.
    save.SalvaLicao(7, 0);
}

// Gives one string per row: the seven key fields joined by slashes, an equals sign, then the text,
// as in "7/2/EX/1/1/1/3=EX 7.2 1.1.3". Being a set, it doesn't depend on the order in which the
// rows are read. A changed text shows up as one string missing and another added.
QSet<QString> answers(db::Database& database)
{
    QSet<QString> out;
    auto rs = database.OpenDynaset(QStringLiteral("SELECT CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                                 "CodExercicio, CodResposta, ConteudoResposta1 FROM Respostas"));
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList key;
        for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta"})
            key << rs->text(QLatin1String(c));
        out.insert(key.join(u'/') + u'=' + rs->text(QStringLiteral("ConteudoResposta1")));
    }
    return out;
}

// A plain text match, so the prefix should end in a slash: "7/1" would also take in a section 10,
// while "7/1/" takes only section 1. An empty prefix returns the whole set.
QSet<QString> answersUnder(const QSet<QString>& all, const QString& prefix)
{
    QSet<QString> out;
    for (const QString& a : all)
        if (a.startsWith(prefix))
            out.insert(a);
    return out;
}

// Minutes are the step and seconds three times the step, modulo 60: step 5 gives 00:05:15 and step
// 25 gives 00:25:15. The minutes keep the times distinct, and they stay a valid clock time up to
// step 59.
QString timeSpent(int step) { return QStringLiteral("00:%1:%2").arg(step, 2, 10, QLatin1Char('0')).arg(step * 3 % 60, 2, 10, QLatin1Char('0')); }

// Has the form that answers produces, for answer i of exercise 9.1.1.1.1. One arg fills both
// markers, so i = 2 gives "9/1/EX/1/1/1/2=answer 2".
QString recordedAnswer(int i) { return QStringLiteral("9/1/EX/1/1/1/%1=answer %1").arg(i); }

} // namespace pel::crash
