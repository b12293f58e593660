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
#include "menu/ModSave.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "printing/GravarObjetosImp.h"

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

// Answers typed into lesson 9's answer boxes and recorded one after another by the program's
// recorder, each in its own transaction: the levels above on first need, the answer row, its
// print objects. The lesson cursors stand where the corrector leaves them.
void recordAnswers(App& app)
{
    ModBD& bd = app.bd;
    AbreTabelasLivro(app);
    test::FakeHost window;
    Player player(app);
    ControlArray<ConteudoResposta> boxes{QStringLiteral("ConteudoResposta"), &window};
    window.arrays[QStringLiteral("ConteudoResposta")] = &boxes;
    player.arrays = &window.arrays;
    Correcao correcao(app, player);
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
        ConteudoResposta* box = boxes.Load(i);
        box->setCodLicao(9);
        box->setCodSecao(1);
        box->setTipoSecao(QStringLiteral("EX"));
        box->setCodQuestao(1);
        box->setCodBloco(1);
        box->setCodExercicio(1);
        box->setCodResposta(qint16(i));
        box->setModoCorrecao(QStringLiteral("EL"));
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

// One screen's answers erased with the statements the player's erase runs (that erase needs
// the player's window): the answer rows, their options and print links, then the exercise
// left without answers, in one transaction.
void eraseScreen(App& app)
{
    db::Database& d = *app.bd.dbAluno;
    const QString where = QStringLiteral(" WHERE CodLicao = 7 AND CodSecao = 2 AND TipoSecao = 'EX' AND CodQuestao = 1 "
                                         "AND CodBloco = 1 AND CodExercicio = 1");
    begin();
    d.beginTransaction();
    for (const char* table : {"Respostas", "Opcoes", "RespostasFornecemImpressao", "OpcoesFornecemImpressao", "Exercicios"})
        d.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table) + where);
    d.commitTransaction();
    done(1);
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
