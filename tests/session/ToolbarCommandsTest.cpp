// The exercise toolbar's commands through the real windows: the dispatcher's guards, a section
// answered and left with the menu button, the quit in the middle of a section, and the restart.
#include "common/StudentSession.h"

#include "base/Colors.h"
#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "canvas/ctlModoEscrita.h"
#include "items/MultiplaEscolha.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "platform/Pointer.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <optional>

namespace pel::test {
namespace toolbarcommands {

enum : int {
    Anterior = 1, Apagar = 2, Corrigir = 3, Proxima = 4, Reinicia = 9, Pendente = 10, Primeira = 11, Placar = 12,
    Menu = 13, Minimiza = 15, Sair = 16, ModoEscrita = 17
};

class ToolbarCommandsTest : public StudentSession {
protected:
    // Lesson 1's ordinary section: three true-or-false items on its first screen, a choice on
    // its second.
    frmExercicios* abreSecaoComum() { return abreSecao(1, "Exercises", 1); }

    QList<int>& comandos() const { return player()->barra.comandosDespachados; }

    // Glides the pointer from the window's middle onto a toolbar button, as a hand does; the
    // button's centre in the window.
    static QPoint levaPonteiro(frmExercicios* p, int botao)
    {
        return StudentSession::levaPonteiro(p, p->ImageButtonExercicios[botao]);
    }

    // Answers the first screen's items "T", "F", "T" (all right) and checks each with Enter, as
    // a student does; the first quantos items only. The letter that completes the screen checks
    // it by itself, and an Enter then would go on to the next screen.
    void respondeVerdadeiroFalso(frmExercicios* p, int quantos = 3)
    {
        const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
        ASSERT_EQ(itens.size(), 3);
        const QString letras[] = {"t", "f", "t"};
        for (int i = 0; i < quantos; ++i) {
            SCOPED_TRACE(i);
            digita(itens[i], letras[i]);
            if (!itens[i]->Corrigido()) {
                p->setToolbarButtonEnabled(Corrigir, true); // the check offered, as the item's own rules do
                tecla(13);
            }
            ASSERT_TRUE(waitUntil([&] { return itens[i]->Corrigido(); }, 3000));
            esperaCaixas();
        }
    }
    // The encouragement box after a right answer is gone before the test scripts the next one.
    void esperaCaixas()
    {
        EXPECT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 3000));
    }

    int respostas(int licao, int secao)
    {
        return int(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?", {licao, secao}).size());
    }
    QList<QVariantMap> secaoAluno(int licao, int secao)
    {
        return linhasAluno("SELECT Fechado, TempoGasto, TempoPT FROM Secoes WHERE CodLicao = ? AND CodSecao = ?",
                           {licao, secao});
    }

    // The student's database after the program ended (its tables are closed by then).
    QList<QVariantMap> linhasDoArquivo(const QString& arquivo, const QString& sql, const QVariantList& valores)
    {
        db::OpenOptions opcoes;
        opcoes.password = app->settings.studentDatabasePassword;
        auto banco = db::Database::open(arquivo, opcoes);
        QList<QVariantMap> linhas;
        for (auto rs = banco->OpenDynaset(sql, valores); !rs->Eof(); rs->MoveNext()) {
            QVariantMap linha;
            for (const QString& nome : rs->fieldNames())
                linha.insert(nome, rs->value(nome));
            linhas << linha;
        }
        return linhas;
    }

    // Moves the pointer from where it stands to a point of the screen in steps, as a hand moves
    // it, each step a move over the box; where it ends.
    static QPoint movePonteiro(QWidget& sobre, QPoint alvo)
    {
        const QPoint inicio = QCursor::pos();
        constexpr int passos = 8;
        for (int i = 1; i <= passos; ++i) {
            const QPoint ponto = inicio + (alvo - inicio) * i / passos;
            QCursor::setPos(ponto);
            QMouseEvent move(QEvent::MouseMove, QPointF(sobre.mapFromGlobal(ponto)), QPointF(ponto), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&sobre, &move);
        }
        return QCursor::pos();
    }

    // The window back from a minimise, as the desktop gives it back.
    static void restaura(frmExercicios* p)
    {
        p->setWindowState(p->windowState() & ~Qt::WindowMinimized);
        p->show();
    }
};

// The prologue's guards, each case from an idle toolbar: a click while a previous or next step
// runs is dropped; during a correction it is put off and replayed once (by the item that ends
// the correction, or by the next click's epilogue), except in a choice's correction; an open
// box counts as answered, unless the command leaves boxes alone.
TEST_F(ToolbarCommandsTest, TheDispatchersGuards)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    respostas_.reset(); // a box this test opens stays until a command closes it
    p->setToolbarButtonEnabled(ModoEscrita, true);

    enum Depois { Nada, CorrecaoAcaba, OutroClique };
    struct Caso {
        const char* caso;
        bool ocupada;
        const char* correcao; // the running correction's mode; null: none runs
        bool caixa;
        int botao;
        QList<int> executados;
        bool pendente;
        Depois depois;
        QList<int> executadosDepois;
        bool caixaAberta;
    } const casos[] = {
        {"idle: the command runs", false, nullptr, false, Minimiza, {Minimiza}, false, Nada, {Minimiza}, false},
        {"previous or next under way: dropped", true, nullptr, false, Minimiza, {}, false, Nada, {}, false},
        {"gap correction: put off, the item replays it", false, "EL", false, Minimiza, {}, true, CorrecaoAcaba,
         {Minimiza}, false},
        {"put off, the next click's epilogue replays it", false, "TF", false, Minimiza, {}, true, OutroClique,
         {ModoEscrita, Minimiza}, false},
        {"choice correction: the click is lost", false, "MS", false, Minimiza, {}, false, CorrecaoAcaba, {}, false},
        {"an open box is answered with its first button", false, nullptr, true, Minimiza, {Minimiza}, false, Nada,
         {Minimiza}, false},
        {"writing mode leaves the box open", false, nullptr, true, ModoEscrita, {ModoEscrita}, false, Nada,
         {ModoEscrita}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        restaura(p);
        comandos().clear();
        p->barra.blnBarraOcupada = c.ocupada;
        std::optional<CorrecaoEmCurso> emCurso;
        if (c.correcao)
            emCurso.emplace(p->estadoCorrecao.correcoes);
        p->estadoCorrecao.strModoCorrecaoAtual = c.correcao ? QString::fromLatin1(c.correcao) : QString();
        if (c.caixa) {
            app->mensagem.intRespostaMsg = 0;
            MostraMensagem(*app, QStringLiteral("A box over the screen."), 1, 10, CatalogoSistema, 0);
            ASSERT_TRUE(app->mensagem.blnMensagemAberta);
        }
        const QPointer<frmMensagem> caixa = app->forms.find<frmMensagem>();

        botaoBarra(c.botao);
        EXPECT_EQ(comandos(), c.executados);
        EXPECT_EQ(p->barra.blnBotaoPendente, c.pendente);
        if (c.pendente)
            EXPECT_EQ(p->barra.intBotaoPendente, c.botao);
        EXPECT_EQ(p->isMinimized(), c.executados.contains(Minimiza));
        EXPECT_EQ(p->barra.blnBarraOcupada, c.ocupada) << "a dropped click leaves the step its flag";

        emCurso.reset();
        p->barra.blnBarraOcupada = false;
        if (c.depois == CorrecaoAcaba)
            p->clickPendingToolbarButton();
        else if (c.depois == OutroClique)
            botaoBarra(ModoEscrita);
        EXPECT_EQ(comandos(), c.executadosDepois);
        EXPECT_FALSE(p->barra.blnBotaoPendente) << "replayed once";
        if (c.caixa) {
            EXPECT_EQ(caixa && caixa->isVisible(), c.caixaAberta);
            if (!c.caixaAberta)
                EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
            if (caixa)
                app->forms.unload(QStringLiteral("frmMensagem"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    restaura(p);
}

// A student answers both screens of a section, moving to the second with the first-unfinished
// button, and leaves with the menu button: back on the menu, the section recorded as finished.
TEST_F(ToolbarCommandsTest, ASectionAnsweredAndLeftWithTheMenuButtonIsClosed)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    // Left untouched: nothing is written.
    botaoBarra(Menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(secaoAluno(1, 1).isEmpty());

    p = escolheSecao(1);
    ASSERT_TRUE(p);
    const int primeira = app->bd.intTelaAtual;
    respondeVerdadeiroFalso(p);

    ASSERT_TRUE(p->toolbarButtonEnabled(Pendente));
    botaoBarra(Pendente);
    ASSERT_NE(app->bd.intTelaAtual, primeira);
    EXPECT_TRUE(elementos(p->objetos.TrueFalse).isEmpty()) << "the first screen was taken down";
    const QList<MultiplaEscolha*> opcoes = elementos(p->objetos.MultiplaEscolha);
    ASSERT_EQ(opcoes.size(), 3);
    EXPECT_EQ(opcoes[0]->Texto(), "I'm fine, thanks.");
    EXPECT_FALSE(p->toolbarButtonEnabled(Pendente)) << "the jump leaves its button off";
    // The click corrects the choice at once.
    clicaOpcao(opcoes[0]);
    ASSERT_TRUE(waitUntil([&] { return opcoes[0]->Corrigido(); }, 3000));
    esperaCaixas();
    EXPECT_EQ(respostas(1, 1), 4);

    const QPointer<frmExercicios> janela(p);
    botaoBarra(Menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela) << "the player is unloaded";
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
    EXPECT_TRUE(app->menu.blnVoltouDoExercicio);
    const QList<QVariantMap> secao = secaoAluno(1, 1);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_NE(secao[0]["Fechado"].toInt(), 0) << "no screen left to do";
    EXPECT_EQ(respostas(1, 1), 4);

    // Left with a screen still to do, the section is open again.
    p = escolheSecao(1);
    ASSERT_TRUE(p);
    app->bd.dbAluno->Execute("DELETE FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2");
    botaoBarra(Menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(secaoAluno(1, 1).value(0)["Fechado"].toInt(), 0);
}

// A timed test left with the menu button stays open and keeps the student's time; the student's
// section row is made for it when the test holds no answer yet.
TEST_F(ToolbarCommandsTest, ATimedTestLeftWithTheMenuButtonKeepsItsTime)
{
    frmExercicios* p = abreSecao(1, "Exercises", 4); // lesson 1's timed test, with a time limit
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    EXPECT_TRUE(secaoAluno(1, 4).isEmpty());
    // The clock was offered and accepted; its first tick gives the student's time.
    ASSERT_TRUE(waitUntil([&] { return !p->relogio.tempoTesteAluno().isEmpty(); }, 5000));
    const QString tempo = p->relogio.tempoTesteAluno();

    botaoBarra(Menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player());
    EXPECT_TRUE(menu()->isVisible());
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_EQ(secao[0]["TempoGasto"].toString(), tempo);
    EXPECT_EQ(secao[0]["TempoPT"].toString(), "00:05:00");
    EXPECT_EQ(secao[0]["Fechado"].toInt(), 0);
    EXPECT_EQ(linhasAluno("SELECT * FROM Licoes WHERE CodLicao = 1").size(), 1);

    // Back in the test, the clock goes on from the time kept; leaving again updates it.
    p = escolheSecao(4);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return !p->relogio.tempoTesteAluno().isEmpty() && p->relogio.tempoTesteAluno() > tempo; }, 5000))
        << p->relogio.tempoTesteAluno().toStdString();
    const QString depois = p->relogio.tempoTesteAluno();
    botaoBarra(Menu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player());
    const QList<QVariantMap> outra = secaoAluno(1, 4);
    ASSERT_EQ(outra.size(), 1);
    EXPECT_GE(outra[0]["TempoGasto"].toString(), depois);
    EXPECT_EQ(outra[0]["Fechado"].toInt(), 0) << "an open test stays open";
}

// The quit in the middle of a section asks message 173; on Yes the program ends with every
// answer given kept, and a timed test's time stored when one was taken.
TEST_F(ToolbarCommandsTest, QuittingMidSectionKeepsEveryAnswerGiven)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    respondeVerdadeiroFalso(p); // the choice of the second screen is still to do
    const QString arquivo = app->bd.dbAluno->hostPath();

    // No: the player goes on.
    const QString m173 = TextoMensagem(*app, 173, CatalogoSistema);
    respondeCaixa(2);
    botaoBarra(Sair);
    EXPECT_TRUE(caixasMostradas().last().contains(m173)) << caixasMostradas().last().toStdString();
    ASSERT_TRUE(player());
    EXPECT_EQ(comandos().last(), Sair);

    respondeCaixa(1);
    EXPECT_THROW(botaoBarra(Sair), ProgramEnded);
    EXPECT_FALSE(app->bd.dbAluno) << "the student's database is closed";
    const QList<QVariantMap> linhas =
        linhasDoArquivo(arquivo, QStringLiteral("SELECT CodQuestao, CodResposta, CertoErrado FROM Respostas"
                                                " WHERE CodLicao = 1 AND CodSecao = 1"),
                        {});
    EXPECT_EQ(linhas.size(), 3);
}

TEST_F(ToolbarCommandsTest, QuittingATimedTestStoresItsTimeOnlyWhenOneWasTaken)
{
    for (const char* tempo : {"", "00:01:07"}) {
        SCOPED_TRACE(tempo);
        if (tempo[0] != '\0') {
            TearDown();
            ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
            SetUp();
        }
        frmExercicios* p = abreSecao(1, "Exercises", 4);
        ASSERT_TRUE(p);
        // The clock stopped, so that the time is the case's own.
        p->relogio.setTimerPTEnabled(false);
        p->relogio.setTempoTesteAluno(QString::fromLatin1(tempo));
        const QString arquivo = app->bd.dbAluno->hostPath();
        respondeCaixa(1);
        EXPECT_THROW(botaoBarra(Sair), ProgramEnded);
        const QList<QVariantMap> secao = linhasDoArquivo(
            arquivo, QStringLiteral("SELECT TempoGasto FROM Secoes WHERE CodLicao = 1 AND CodSecao = 4"), {});
        if (tempo[0] == '\0') {
            EXPECT_TRUE(secao.isEmpty()) << "nothing written without a time";
        } else {
            ASSERT_EQ(secao.size(), 1);
            EXPECT_EQ(secao[0]["TempoGasto"].toString(), tempo);
        }
    }
}

// The restart asks message 201; on Yes the section's answers go and the student is back on its
// first unfinished screen, open again; on No nothing changes.
TEST_F(ToolbarCommandsTest, RestartClearsTheSectionAndReopensItsFirstUnfinishedScreen)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    const int primeira = app->bd.intTelaAtual;
    respondeVerdadeiroFalso(p);
    botaoBarra(Pendente);
    ASSERT_NE(app->bd.intTelaAtual, primeira);
    ASSERT_EQ(respostas(1, 1), 3);

    const QString m201 = TextoMensagem(*app, 201, CatalogoSistema);
    respondeCaixa(2);
    ASSERT_TRUE(p->toolbarButtonEnabled(Reinicia));
    botaoBarra(Reinicia);
    EXPECT_TRUE(caixasMostradas().last().contains(m201)) << caixasMostradas().last().toStdString();
    EXPECT_EQ(respostas(1, 1), 3);
    EXPECT_NE(app->bd.intTelaAtual, primeira);

    respondeCaixa(1);
    botaoBarra(Reinicia);
    EXPECT_EQ(respostas(1, 1), 0);
    EXPECT_TRUE(secaoAluno(1, 1).isEmpty());
    EXPECT_EQ(app->bd.intTelaAtual, primeira);
    EXPECT_TRUE(p->isEnabled());
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    for (TrueFalse* t : itens) {
        EXPECT_TRUE(t->answerBox()->text().isEmpty());
        EXPECT_FALSE(t->Corrigido());
    }
    EXPECT_EQ(comandos().mid(comandos().size() - 2), (QList<int>{Reinicia, Pendente}));

    // Open again: the student answers anew.
    respondeVerdadeiroFalso(p, 1);
    EXPECT_EQ(respostas(1, 1), 1);
}

// The screen shown cleared in place, by the restart command and by the score board's redo of a
// closed timed test: the true-or-false sentences take the screen's text colour again, not the
// grey of the window disabled meanwhile, and keep it once answered anew.
TEST_F(ToolbarCommandsTest, SentencesClearedInPlaceKeepTheScreensTextColour)
{
    struct Caso {
        const char* nome;
        int secao;
        bool pelaPlacar;
    };
    for (const Caso& c : {Caso{"restart in place", 1, false}, Caso{"a timed test redone from the board", 4, true}}) {
        SCOPED_TRACE(c.nome);
        if (c.pelaPlacar)
            novaSessao();
        frmExercicios* p = abreSecao(1, "Exercises", c.secao);
        ASSERT_TRUE(p);
        const int tela = app->bd.intTelaAtual;
        QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
        ASSERT_FALSE(itens.isEmpty());
        const OleColor cor = itens[0]->itemForeColor();
        digita(itens[0], "f");
        esperaCaixas();
        if (c.pelaPlacar) {
            respondeCaixa(1); // 208: the test is closed
            botaoBarra(Corrigir);
            if (!placarAberto())
                botaoBarra(Placar);
            ASSERT_TRUE(placarAberto()) << caixasMostradas().join(" | ").toStdString();
            respondeCaixa(1); // 201
            respondeCaixa(2); // 191: no clock
            placar()->ButtonSSB_Click(3);
        } else {
            respondeCaixa(1); // 201
            botaoBarra(Reinicia);
        }
        ASSERT_TRUE(waitUntil([&] { return !placarAberto() && player() && player()->isEnabled(); }, 5000));
        p = player();
        ASSERT_EQ(app->bd.intTelaAtual, tela);
        ASSERT_EQ(respostas(1, c.secao), 0);
        itens = elementos(p->objetos.TrueFalse);
        for (TrueFalse* t : itens) {
            EXPECT_EQ(t->itemForeColor(), cor);
            EXPECT_EQ(t->itemLabel()->palette().color(QPalette::Active, QPalette::WindowText), toQColor(cor));
        }
        digita(itens[0], "f");
        esperaCaixas();
        EXPECT_EQ(itens[0]->itemForeColor(), cor) << "answered again";
    }
}

// A student without a mouse answers the restart's question with Enter or Space, given to the box
// that holds the keyboard: its first button (Yes) answers, and the section starts again.
TEST_F(ToolbarCommandsTest, AQuestionBoxOverTheScreenAnswersEnterAndSpaceWithItsFirstButton)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(tecla);
        respondeVerdadeiroFalso(p, 1);
        ASSERT_EQ(respostas(1, 1), 1);
        bool respondeu = false;
        respostas_->actions << [&](frmMensagem& caixa) {
            const QPointer<frmMensagem> viva(&caixa);
            caixa.activateWindow();
            QTest::keyClick(caixa.windowHandle(), tecla);
            respondeu = waitUntil([&] { return !viva || viva->isUnloaded(); }, 2000);
            if (!respondeu)
                QTest::mouseClick(viva->Button2, Qt::LeftButton);
        };
        botaoBarra(Reinicia);
        EXPECT_TRUE(respondeu) << "the key did not answer the box";
        EXPECT_EQ(respostas(1, 1), 0) << "the restart did not run";
        p = player();
        ASSERT_TRUE(p);
    }
}

// A question box of the toolbar holds the player behind it: a click on a toolbar button there
// neither answers the box nor runs, so the restart and the quit wait for the student's own
// answer. The click goes through the window, as the student's hand gives it.
TEST_F(ToolbarCommandsTest, AClickBehindAQuestionBoxNeitherAnswersItNorRuns)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    respondeVerdadeiroFalso(p);
    botaoBarra(Pendente); // the second screen: back and next both lead somewhere
    const int tela = app->bd.intTelaAtual;
    ASSERT_EQ(respostas(1, 1), 3);

    struct Caso {
        const char* caso;
        int comando;
        int atras;
    } const casos[] = {
        {"restart, back behind", Reinicia, Anterior},
        {"restart, next behind", Reinicia, Proxima},
        {"quit, back behind", Sair, Anterior},
        {"quit, next behind", Sair, Proxima},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(p->toolbarButtonEnabled(c.comando));
        ASSERT_TRUE(p->toolbarButtonEnabled(c.atras));
        bool abertaDepois = false;
        QList<int> executados;
        respostas_->actions << [&](frmMensagem& caixa) {
            const QPointer<frmMensagem> viva(&caixa);
            const int antes = int(comandos().size());
            QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, levaPonteiro(p, c.atras));
            doEvents();
            executados = comandos().mid(antes);
            abertaDepois = viva && viva->isVisible() && !viva->isUnloaded();
            if (abertaDepois)
                QTest::mouseClick(viva->Button2, Qt::LeftButton);
        };
        bool terminou = false;
        try {
            botaoBarra(c.comando);
        } catch (const ProgramEnded&) {
            terminou = true;
        }
        ASSERT_FALSE(terminou) << "the quit ran without a yes";
        EXPECT_TRUE(abertaDepois) << "the box is still waiting for its answer";
        EXPECT_TRUE(executados.isEmpty()) << "the click behind ran command " << executados.value(0);
        ASSERT_TRUE(player());
        EXPECT_EQ(app->bd.intTelaAtual, tela);
        EXPECT_EQ(respostas(1, 1), 3) << "the section's answers are kept";
        EXPECT_EQ(secaoAluno(1, 1).size(), 1);
        EXPECT_TRUE(p->isEnabled());
    }
}

// A box that a toolbar command opens is reached with the mouse, moved there step by step, though
// the command holds the pointer in the toolbar's area; once the command ends the pointer is free,
// also after the restart answered No, which ends without the usual end steps.
TEST_F(ToolbarCommandsTest, TheBoxOfAToolbarCommandIsReachedWithTheMouseAndThePointerIsFreeAfter)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    respondeVerdadeiroFalso(p, 1); // the restart is offered once there is an answer
    const QRect tela = QGuiApplication::primaryScreen()->virtualGeometry();
    for (int comando : {Sair, Reinicia}) {
        SCOPED_TRACE(comando);
        ASSERT_TRUE(p->toolbarButtonEnabled(comando));
        QRect presa;
        QPoint alvo, chegou;
        respostas_->actions << [&](frmMensagem& caixa) {
            presa = clipCursorRect();
            alvo = caixa.Button2->mapToGlobal(caixa.Button2->rect().center());
            chegou = movePonteiro(caixa, alvo);
            QTest::mouseClick(caixa.Button2, Qt::LeftButton);
        };
        botaoBarra(comando);
        ASSERT_FALSE(alvo.isNull()) << "no box came";
        EXPECT_NE(presa, tela) << "the command holds the pointer in the toolbar's area";
        EXPECT_EQ(chegou, alvo) << "the pointer reaches the box's No";
        EXPECT_EQ(clipCursorRect(), tela) << "the pointer is free once the command ends";
        ASSERT_TRUE(player());
        EXPECT_TRUE(p->isEnabled());
    }
    EXPECT_EQ(respostas(1, 1), 1) << "No keeps the section";
}

// A student rests the pointer on a toolbar button, answers with the keyboard, and clicks without
// moving the hand: the answer's redraw of the toolbar puts the button's raised look to rest under
// the pointer, and the click still reaches the button. The moves and the click go through the
// window, which hands them to whatever control lies under the pointer.
TEST_F(ToolbarCommandsTest, AButtonUnderAStillPointerTakesTheClickAfterAnAnswerTyped)
{
    frmExercicios* p = abreSecaoComum();
    ASSERT_TRUE(p);
    QWindow* janela = p->windowHandle();
    ASSERT_TRUE(janela);
    FxImage* proximo = p->ImageButtonExercicios[Proxima];
    const QPoint alvo = levaPonteiro(p, Proxima);
    ASSERT_EQ(p->childAt(alvo), proximo) << "the pointer on the button shows its raised look";

    respondeVerdadeiroFalso(p, 1);
    doEvents();
    const int primeira = app->bd.intTelaAtual;
    comandos().clear();
    QTest::mouseClick(janela, Qt::LeftButton, {}, alvo);
    ASSERT_TRUE(waitUntil([&] { return comandos().contains(Proxima); }, 3000))
        << "the click reached a " << (p->childAt(alvo) ? p->childAt(alvo)->metaObject()->className() : "window");
    EXPECT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != primeira; }, 3000)) << "the next screen came";
}

// The buttons in the title strip (minimise, writing mode) lie under the activity line: the
// pointer still reaches them, and a click on the writing mode switches the gap being typed in to
// overwriting.
TEST_F(ToolbarCommandsTest, TheButtonsUnderTheActivityLineTakeThePointer)
{
    frmExercicios* p = abreSecao(2, "Listen and complete", 3);
    ASSERT_TRUE(p);
    Tracejado* lacuna = p->objetos.Tracejado.at(1);
    digita(lacuna, 1, "is");
    ASSERT_FALSE(lacuna->property("Overwrite").toBool());
    for (int botao : {Minimiza, ModoEscrita}) {
        SCOPED_TRACE(botao);
        const QPoint alvo = levaPonteiro(p, botao);
        ASSERT_TRUE(p->fxLblAtv->geometry().translated(p->fxImgFundo()->pos()).contains(alvo));
        const QWidget* sob = p->childAt(alvo);
        EXPECT_EQ(sob, p->ImageButtonExercicios[botao])
            << "the pointer is on a " << (sob ? sob->metaObject()->className() : "window");
    }
    comandos().clear();
    QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, levaPonteiro(p, ModoEscrita));
    ASSERT_TRUE(waitUntil([&] { return comandos().contains(ModoEscrita); }, 3000));
    EXPECT_TRUE(lacuna->property("Overwrite").toBool());
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(*app, 205, CatalogoSistema));
}

// The box of a toolbar command takes the keyboard. A question keeps its keys: F12 on the question
// whether to end a timed test neither moves on nor answers it, and the test stays open when the
// student then cancels.
TEST_F(ToolbarCommandsTest, TheBoxOfAToolbarCommandTakesTheKeyboard)
{
    frmExercicios* p = abreSecao(1, "Exercises", 4); // lesson 1's timed test
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_FALSE(itens.isEmpty());
    digita(itens[0], "f");
    const int tela = app->bd.intTelaAtual;
    bool teclado = false;
    bool esperando = false;
    respostas_->actions << [&](frmMensagem& caixa) {
        const QPointer<frmMensagem> viva(&caixa);
        // The window system activates a shown window a moment later.
        teclado = waitUntil([&] { return QApplication::activeWindow() == &caixa; }, 1000);
        if (teclado)
            QTest::keyClick(&caixa, Qt::Key_F12);
        doEvents();
        esperando = viva && viva->isVisible() && !viva->isUnloaded();
        if (esperando)
            QTest::mouseClick(viva->Button2, Qt::LeftButton);
    };
    botaoBarra(Corrigir);
    EXPECT_TRUE(teclado) << "the box has the keyboard";
    EXPECT_TRUE(esperando) << "the question still waits for its answer after F12";
    EXPECT_EQ(app->bd.intTelaAtual, tela) << "F12 did not move on under the question";
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_EQ(secao[0]["Fechado"].toInt(), 0) << "the test is still open";
}

// Restarting a closed timed test clears it and offers its time limit again (message 191): yes
// starts the clock afresh, no leaves it off.
TEST_F(ToolbarCommandsTest, RestartingAClosedTimedTestOffersItsTimeLimitAgain)
{
    frmExercicios* p = abreSecao(1, "Exercises", 4); // lesson 1's timed test, five minutes
    ASSERT_TRUE(p);
    const QString m191 = TextoMensagem(*app, 191, CatalogoSistema).section(u'@', 0, 0).trimmed();
    ASSERT_FALSE(m191.isEmpty());
    for (int resposta : {1, 2}) {
        SCOPED_TRACE(resposta);
        const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
        ASSERT_FALSE(itens.isEmpty());
        digita(itens[0], "f");
        ASSERT_EQ(respostas(1, 4), 1);
        respondeCaixa(1); // 208: the test is closed
        botaoBarra(Corrigir);
        ASSERT_TRUE(p->toolbarButtonEnabled(Reinicia)) << "a closed test can be restarted";

        respondeCaixa(1); // 201
        respondeCaixa(resposta);
        botaoBarra(Reinicia);
        EXPECT_TRUE(caixasMostradas().last().contains(m191)) << caixasMostradas().last().toStdString();
        EXPECT_EQ(respostas(1, 4), 0);
        EXPECT_EQ(p->relogio.timerPT().enabled(), resposta == 1);
        EXPECT_TRUE(p->isEnabled());
    }
}

// The eraser on a choice of a timed test takes the choice back and leaves the way around the
// test as it was: the section's first screen and the first unfinished one (here the first,
// left unanswered) stay a click away, as do back and the score board.
TEST_F(ToolbarCommandsTest, TheEraserInATimedTestKeepsTheWayAroundTheTest)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    respondeCaixa(2); // no clock: the test's minutes would run while the test runs
    frmExercicios* p = escolheSecao(4); // lesson 1's timed test: true or false, then a choice
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    const int primeira = app->bd.intTelaAtual;
    botaoBarra(Proxima);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != primeira; }, 5000));
    MultiplaEscolha* escolhida = nullptr;
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        if (o->Texto() == u"My name is Tom.")
            escolhida = o;
    ASSERT_TRUE(escolhida);
    clicaOpcao(escolhida);
    ASSERT_TRUE(waitUntil([&] { return respostas(1, 4) == 1; }, 3000));
    ASSERT_TRUE(p->toolbarButtonEnabled(Apagar));

    botaoBarra(Apagar);
    EXPECT_EQ(respostas(1, 4), 0) << "the choice is taken back";
    EXPECT_NE(escolhida->BackColor(), kAzul);
    for (int botao : {Anterior, Pendente, Primeira, Placar, Menu})
        EXPECT_TRUE(p->toolbarButtonEnabled(botao)) << "button " << botao;
    EXPECT_EQ(p->intTelaPendente, primeira);
}

} // namespace toolbarcommands
} // namespace pel::test
