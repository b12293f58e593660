// The child program of the crash test: runs one write of the program on a copy of the crash
// world, to be killed at any moment. It writes "R" on its output as the write begins and
// "C <n> <microseconds since R>" each time a part of it is complete (committed, renamed,
// copied), unbuffered, so that the test knows what a kill came after. Usage: crash_child OPERATION WORLD-FOLDER.
#include "crash/CrashWorld.h"

#include "base/Error.h"
#include "common/BoxAnswerer.h"
#include "core/EndOnSignal.h"
#include "core/ModBD.h"
#include "core/StudentFile.h"
#include "correction/ApagaRespostasSecao.h"
#include "correction/CorrecaoFixture.h"
#include "items/ConteudoResposta.h"
#include "language/frmIdioma.h"
#include "menu/ModAtividade.h"
#include "menu/ModSave.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"
#include "printing/AjustePagina.h"
#include "printing/Calibracao.h"
#include "printing/GravarObjetosImp.h"
#include "printing/frmBemVindoImp.h"

#include <QCheckBox>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <unistd.h>

using namespace pel;
using namespace pel::crash;

namespace {

QElapsedTimer writeClock;

void say(const QString& line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    if (::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::_Exit(4);
}

// The write begins: "R".
void begin()
{
    say(QStringLiteral("R"));
    writeClock.start();
}

// A part of the write is complete: "C <part> <microseconds since the write began>".
void done(int part)
{
    say(QStringLiteral("C %1 %2").arg(part).arg(writeClock.nsecsElapsed() / 1000));
}

void logIn(App& app)
{
    ModGeral& g = app.geral;
    g.strNomeAluno = QStringLiteral("ANA");
    g.strTurma = QStringLiteral("3B");
    g.strArquivoBDAluno = studentFile(app, g.strNomeAluno, g.strTurma);
    openStudentFile(app, g.strArquivoBDAluno);
    AbreTabelasAluno(app);
}

// The player as the recorder sees it: its state and its answer boxes. The print objects an
// answer links are copied by the printing's own routine, as the player has them copied.
class Player : public test::CorrecaoPlayer {
public:
    explicit Player(App& app) : app_(app) {}
    void GravarObjetosImp(qint16 pagina, const QString& nome, qint16 indice) override
    {
        pel::GravarObjetosImp(app_, pagina, nome, indice);
    }

private:
    App& app_;
};

void seek(db::Recordset& rs, const QVariantList& key)
{
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), key);
    if (rs.NoMatch())
        std::_Exit(6);
}

// The player's screen as the corrector sees it: its answer boxes, the player and the corrector.
struct Screen {
    explicit Screen(App& app) : player(app), correcao(app, player)
    {
        window.arrays[QStringLiteral("ConteudoResposta")] = &boxes;
        player.arrays = &window.arrays;
    }
    // Answer box i, showing the answer of that key (lesson ... answer), typed in.
    ConteudoResposta* box(int i, const QVariantList& key)
    {
        ConteudoResposta* b = boxes.Load(i);
        b->setCodLicao(qint16(key[0].toInt()));
        b->setCodSecao(qint16(key[1].toInt()));
        b->setTipoSecao(key[2].toString());
        b->setCodQuestao(qint16(key[3].toInt()));
        b->setCodBloco(qint16(key[4].toInt()));
        b->setCodExercicio(qint16(key[5].toInt()));
        b->setCodResposta(qint16(key[6].toInt()));
        b->setModoCorrecao(QStringLiteral("EL"));
        return b;
    }
    test::FakeHost window;
    ControlArray<ConteudoResposta> boxes{QStringLiteral("ConteudoResposta"), &window};
    Player player;
    Correcao correcao;
};

// Answers typed into lesson 9's answer boxes and recorded one after another by the program's
// recorder, each in its own transaction: the levels above on first need, the answer row, its
// print objects. The lesson cursors stand where the corrector leaves them.
void recordAnswers(App& app)
{
    ModBD& bd = app.bd;
    AbreTabelasLivro(app);
    Screen screen(app);
    ControlArray<ConteudoResposta>& boxes = screen.boxes;
    Player& player = screen.player;
    Correcao& correcao = screen.correcao;
    const QVariantList secao = {9, 1, QStringLiteral("EX")};
    seek(*bd.rsSecoes, secao);
    seek(*bd.rsQuestoes, secao + QVariantList{1});
    seek(*bd.rsExercicios, secao + QVariantList{1, 1, 1});
    correcao.intCodLicaoNM = 9;
    correcao.intCodSecaoNM = 1;
    correcao.strTipoSecaoNM = QStringLiteral("EX");
    correcao.intCodQuestaoNM = 1;
    correcao.intCodBlocoNM = 1;
    correcao.intCodExercicioNM = 1;
    begin();
    for (int i = 1; i <= kRecordedAnswers; ++i) {
        const QVariantList resposta = secao + QVariantList{1, 1, 1, i};
        seek(*bd.rsRespostas, resposta);
        seek(*bd.rsOpcoes, resposta + QVariantList{1});
        ConteudoResposta* box = screen.box(i, resposta);
        const QString text = QStringLiteral("answer %1").arg(i);
        box->setText(text);
        player.st.objControleAtual = &boxes;
        player.st.intIndiceObjeto = i;
        player.st.strRespostaDigitada = text;
        player.st.PontosResposta = 1;
        correcao.intCodRespostaNM = qint16(i);
        correcao.WriteDatabase(QStringLiteral("Right"), text, false);
        done(i);
        // The program goes back to its event loop between two answers.
        QCoreApplication::processEvents();
    }
}

// The screen's answers erased by the player's own erase, box after box as its erase command
// goes through them: each answer with its print rows in a transaction of its own.
void eraseScreen(App& app)
{
    AbreTabelasLivro(app);
    seek(*app.bd.rsSecoes, {7, 2, QStringLiteral("EX")});
    app.bd.intTelaAtual = kErasedScreenNumber;
    frmExercicios player(app, app.abertura);
    begin();
    for (int i = 1; i <= kErasedScreenAnswers; ++i) {
        player.borracha.EraseFromBDAluno(&player.objetos.ConteudoResposta, i, 0);
        done(i);
        QCoreApplication::processEvents();
    }
}

// The activity log written again and again, as the player, the audio and the video windows
// write it while the student goes from one to the other.
void recordActivity(App& app)
{
    AbreTabelasLivro(app);
    begin();
    for (int i = 1; i <= kActivityWrites; ++i) {
        QString nome = QStringLiteral("Section 9.1");
        if (i % 2 == 1)
            RegistraAtividade(app, 9, QStringLiteral("EX"), 1, QStringLiteral("EX"), nome, 1, qint16(i), 0, 0);
        else
            RegistraAtividade(app, 9, QStringLiteral("VD"), 0, QString(), nome, 0, 0, qint16(i), 0);
        done(i);
        QCoreApplication::processEvents();
    }
}

// The calibration wizard's writes, round after round: the offsets it measured with both factor
// pairs reset, then the factors of its advanced window. False at the first write reported failed.
bool calibrate(App& app)
{
    ArquivoCalibracao file;
    const QString printer = QLatin1String(kCalibratedPrinter);
    file.impressora = printer;
    begin();
    for (int round = 1; round <= kCalibrationRounds; ++round) {
        const QList<QPair<QString, QString>> measured = calibrationAfter(2 * round - 1);
        if (file.WriteIni(app, printer, QStringLiteral("X"), QStringLiteral("Y"), qint16(measured[0].second.toInt()),
                          qint16(measured[1].second.toInt()))
            != 1)
            return false;
        done(2 * round - 1);
        const QList<QPair<QString, QString>> changed = calibrationAfter(2 * round);
        if (!file.AlteraIni(app, printer, changed[2].second, changed[3].second))
            return false;
        done(2 * round);
        QCoreApplication::processEvents();
    }
    return true;
}

// The language setter stores one language after another. False at the first write it tells
// the user failed.
bool storeSettings()
{
    language::frmIdioma window([] { return false; }, [](const QString&, const QString&, bool) {});
    begin();
    for (int i = 1; i <= kSettingWrites; ++i) {
        if (!window.GravaIdiomaInst(settingAfter(i)))
            return false;
        done(i);
        QCoreApplication::processEvents();
    }
    return true;
}

// The check command closes the timed test: every answer judged and recorded again, the section
// closed, its print permission set by the score board's rule, its result taken.
void closeTest(App& app)
{
    ModBD& bd = app.bd;
    AbreTabelasLivro(app);
    Screen screen(app);
    const QVariantList secao = {9, 2, QStringLiteral("PT")};
    seek(*bd.rsSecoes, secao);
    seek(*bd.rsQuestoes, secao + QVariantList{1});
    seek(*bd.rsExercicios, secao + QVariantList{1, 1, 1});
    seek(*bd.rsRespostas, secao + QVariantList{1, 1, 1, 1});
    // The player stands on another screen of the test, its first answer box current.
    bd.intTelaAtual = kShownScreen;
    screen.box(1, secao + QVariantList{1, 1, 1, 1});
    screen.player.st.objControleAtual = &screen.boxes;
    screen.player.st.intIndiceObjeto = 1;
    app.menu.CodLicaoAtual = 9;
    app.menu.CodSecaoAtual = 2;
    app.menu.TipoSecaoAtual = QStringLiteral("PT");
    app.abertura.strNomeSecaoSemNumero = QStringLiteral("Test");
    // The pass mark's box (a test under it may not be printed) is answered.
    test::BoxAnswerer answerer(app);
    begin();
    screen.correcao.CompleteSection();
    done(1);
}

// The player reaches the end of an open section with nothing left to do: the board's rule
// closes it.
void endSection(App& app)
{
    AbreTabelasLivro(app);
    const QVariantList secao = {8, 1, QStringLiteral("EX")};
    seek(*app.bd.rsSecoes, secao);
    seek(*app.bd.rsSecoesAluno, secao);
    frmExercicios player(app, app.abertura);
    player.telas.setIntLicaoAtual(8);
    player.telas.setIntSecaoAtual(1);
    player.telas.setStrTipoSecaoAtual(QStringLiteral("EX"));
    begin();
    player.EnablePNF();
    done(1);
}

// The time of a timed test stored as the student leaves it, again and again, the first time
// in a lesson the student never began.
void storeTimes(App& app)
{
    AbreTabelasLivro(app);
    seek(*app.bd.rsSecoes, {10, 1, QStringLiteral("PT")});
    ModMenu& menu = app.menu;
    menu.CodLicaoAtual = 10;
    menu.CodSecaoAtual = 1;
    menu.TipoSecaoAtual = QStringLiteral("PT");
    menu.NomeLicaoAtual = QStringLiteral("Lesson 10");
    frmExercicios player(app, app.abertura);
    begin();
    for (int i = 1; i <= kTimings; ++i) {
        player.relogio.setTempoTesteAluno(timeSpent(i));
        player.relogio.GravaTempoGasto();
        done(i);
        QCoreApplication::processEvents();
    }
}

// The player's entry into a test under way, where the student chooses to do it again.
class TestEntry : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    using frmExercicios::EntraSecaoTeste;
};

void enterTest(App& app)
{
    AbreTabelasLivro(app);
    const QVariantList secao = {9, 2, QStringLiteral("PT")};
    seek(*app.bd.rsSecoes, secao);
    app.menu.CodLicaoAtual = 9;
    app.menu.CodSecaoAtual = 2;
    TestEntry player(app, app.abertura);
    // The test's question: its second option (do it again), then Yes to the erase.
    test::BoxAnswerer boxes(app);
    boxes.actions = {test::BoxAnswerer::choose(2), test::BoxAnswerer::press(1)};
    begin();
    player.EntraSecaoTeste();
    if (boxes.texts.size() != 2)
        std::_Exit(7);
    done(1);
}

// The page adjustment window stores the page's offsets, one change after another.
void adjustPage(App& app)
{
    begin();
    for (int i = 1; i <= kAdjustments; ++i) {
        const auto [esquerda, superior] = adjustmentAfter(i);
        GravaAjuste(app, kErasedScreenNumber, esquerda, superior);
        done(i);
        QCoreApplication::processEvents();
    }
}

// The printing's welcome window closed with "do not show again" ticked: the identification row
// takes the choice. False when the window told of a failure.
bool updateIdentification(App& app)
{
    frmBemVindoImp window(app);
    window.chkNaoMostrar->setChecked(true);
    // A failure is told in a box.
    test::BoxAnswerer boxes(app);
    begin();
    window.accept();
    if (!boxes.texts.isEmpty())
        return false;
    done(1);
    return true;
}

void eraseSection(App& app)
{
    AbreTabelasLivro(app);
    app.bd.rsSecoes->MoveFirst();
    db::Recordset& secao = *app.bd.rsSecoesAluno;
    secao.setIndex(QStringLiteral("PrimaryKey"));
    secao.Seek(QStringLiteral("="), {7, 1, QStringLiteral("EX")});
    if (secao.NoMatch())
        std::_Exit(5);
    begin();
    ApagaRespostasSecao(app);
    done(1);
}

int run(const QString& operation, App& app)
{
    ModGeral& g = app.geral;
    const QString password = app.settings.studentDatabasePassword;
    if (operation == u"compact") {
        const QString file = studentFile(app, QStringLiteral("ANA"), QStringLiteral("3B"));
        begin();
        compactStudentFile(g, file, password);
        done(1);
        return 0;
    }
    // A setting write reported failed ends the run as not complete.
    if (operation == u"calibration")
        return calibrate(app) ? 0 : 3;
    if (operation == u"settings")
        return storeSettings() ? 0 : 3;
    if (operation == u"create") {
        g.strNomeAluno = QLatin1String(kNewName);
        g.strTurma = QLatin1String(kNewClass);
        g.strArquivoBDAluno = studentFile(app, g.strNomeAluno, g.strTurma);
        begin();
        createStudentFile(app, g.strArquivoBDAluno);
        done(1);
        return 0;
    }
    logIn(app);
    if (operation == u"answer") {
        recordAnswers(app);
    } else if (operation == u"screen") {
        eraseScreen(app);
    } else if (operation == u"section") {
        eraseSection(app);
    } else if (operation == u"activity") {
        recordActivity(app);
    } else if (operation == u"close") {
        closeTest(app);
    } else if (operation == u"end") {
        endSection(app);
    } else if (operation == u"timing") {
        storeTimes(app);
    } else if (operation == u"entry") {
        enterTest(app);
    } else if (operation == u"adjust") {
        adjustPage(app);
    } else if (operation == u"identification") {
        if (!updateIdentification(app))
            return 3;
    } else if (operation == u"save" || operation == u"restore") {
        test::BoxAnswerer boxes(app);
        ModSave save(app, nullptr);
        const bool saving = operation == u"save";
        app.mensagem.strDiretorioMsg = QLatin1String(saving ? kSaveFolder : kSavedFolder);
        save.blnSalvando = saving;
        begin();
        if (saving)
            save.SalvaLicao(7, 0);
        else
            save.RestauraLicao(7, 0);
        // Both report their own failures in a box; only a complete one is told as done.
        if (boxes.texts.size() != 2)
            return 3;
        done(1);
    } else {
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3)
        return 2;
    try {
        Program program(args[2]);
        // As the program does: SIGTERM and SIGHUP end it as its quit command.
        endOnTerminationSignals(*program.app);
        const int rc = run(args[1], *program.app);
        // A signal that came during the write ends the run here, as the program's event loop would.
        QCoreApplication::processEvents();
        // Whatever the routines left for later is not part of the write. The program's own end
        // closes its databases, as the program does whenever it ends.
        endProgram(rc);
    } catch (const Error& e) {
        say(QStringLiteral("E ") + e.text());
        std::_Exit(1);
    }
}
