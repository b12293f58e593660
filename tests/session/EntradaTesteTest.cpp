// Entering a timed test from the score board's next-section command, through the real windows:
// lesson 3's cloze section, then its test "Practice Test" (a limit of 30 seconds). The
// student's row of the test decides the box shown and what the choice in it does.
#include "common/StudentSession.h"

#include "base/Format.h"
#include "base/Wait.h"
#include "core/ModMsg.h"
#include "items/MultiplaEscolha.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QDir>

namespace pel::test {
namespace {

class EntradaTesteTest : public StudentSession {
protected:
    void novaSessao()
    {
        TearDown();
        ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
        SetUp();
    }
    void linhaTeste(bool fechado, const QVariant& tempoGasto)
    {
        app->bd.dbAluno->Execute(
            "INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso, RefazErro, TempoGasto)"
            " VALUES (3, 4, 'PT', 'Practice Test', ?, 0, -1, ?)",
            {fechado, tempoGasto});
        app->bd.dbAluno->Execute(
            "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (3, 4, 'PT', 1, 1, 1, 1, 'T', -1, 0)");
    }
    int respostasTeste() const
    {
        return int(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 4").size());
    }
    // Lesson 3's branching section walked to its end, then the board's next-section command,
    // which passes over the gap section: the test, its clock accepted (the box's first button).
    frmExercicios* testePeloPlacar()
    {
        frmExercicios* p = abreSecao(3, "Exercises", 2);
        if (!p)
            return nullptr;
        for (int passo = 0; passo < 4 && !placar(); ++passo)
            botaoBarra(4);
        EXPECT_TRUE(placar() && app->geral.blnSSBAtivo);
        if (!placar())
            return nullptr;
        placar()->ButtonSSB_Click(7);
        EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
        return p;
    }
    // The test's clock ticks once, so many seconds after it was started.
    void tique(frmExercicios* p, int segundos)
    {
        const QDateTime inicio = app->abertura.dteInicioTempo;
        p->relogio.setAgora([inicio, segundos] { return inicio.addSecs(segundos); });
        p->relogio.TimerPT_Timer();
    }
    QVariant refazErro() const
    {
        const auto l = linhasAluno("SELECT RefazErro FROM Secoes WHERE CodLicao = 3 AND CodSecao = 4");
        return l.isEmpty() ? QVariant() : l[0]["RefazErro"];
    }
};

TEST_F(EntradaTesteTest, TheStudentsRowDecidesTheQuestionAndTheChoiceWhatFollows)
{
    using R = BoxAnswerer;
    struct Caso {
        const char* nome;
        bool linha, fechado;
        QVariant tempoGasto;
        QList<std::function<void(frmMensagem&)>> acoes;
        QStringList textos;    // what the boxes say, in order (each a part of the text)
        bool relogio;          // the test's clock runs
        bool segue;            // the step goes on to the section's toolbar (not cancelled)
        int respostas;         // the test's answer rows left
    };
    const QString tempo = QStringLiteral("time limit of 00:00:30");
    const Caso casos[] = {
        {"never started, the clock accepted", false, false, {}, {R::press(1)}, {tempo}, true, true, 0},
        {"never started, the clock declined", false, false, {}, {R::press(2)}, {tempo}, false, true, 0},
        // Viewing goes on counting from the time spent; the over-time warning was the box itself.
        {"under way, time used up: view", true, false, "00:00:40", {R::choose(1)},
         {"The time limit of 00:00:30 for Practice Test is over"}, true, true, 1},
        {"under way, time left: go on", true, false, "00:00:10", {R::choose(1)},
         {"limit of 00:00:30 and you have already used 00:00:10"}, true, true, 1},
        {"under way, time left: cancel", true, false, "00:00:10", {R::press(2)}, {"already used 00:00:10"}, false,
         false, 1},
        {"under way without a time: redo all, confirmed", true, false, {}, {R::choose(2), R::press(1), R::press(1)},
         {"You have started this Practice Test", "will be erased", tempo}, true, true, 0},
        {"under way without a time: redo all, declined", true, false, {}, {R::choose(2), R::press(2)},
         {"You have started this Practice Test", "will be erased"}, false, true, 1},
        {"finished: view the corrected answers", true, true, {}, {R::choose(1)}, {"already finished"}, false, true,
         1},
        {"finished: redo all, confirmed", true, true, {}, {R::choose(2), R::press(1)},
         {"already finished", "will be erased"}, false, true, 0},
    };
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro)
            novaSessao();
        primeiro = false;
        frmExercicios* p = abreSecao(3, "Listen and complete", 3);
        ASSERT_TRUE(p);
        ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "FI");
        if (c.linha)
            linhaTeste(c.fechado, c.tempoGasto);
        const qsizetype antes = caixasMostradas().size();
        respostas_->actions = c.acoes;

        p->ProximaSecaoSSB();
        ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
        EXPECT_EQ(app->bd.intTelaAtual, 341) << "the test's first screen is built";
        EXPECT_FALSE(p->blnNavegando());
        EXPECT_TRUE(p->isEnabled()) << "the window takes input again after the box";
        const QStringList textos = caixasMostradas().mid(antes);
        ASSERT_EQ(textos.size(), c.textos.size()) << textos.join(" | ").toStdString();
        for (int i = 0; i < textos.size(); ++i)
            EXPECT_TRUE(textos[i].contains(c.textos[i])) << textos[i].toStdString();
        EXPECT_EQ(app->abertura.blnCronometroAtivo && p->relogio.timerPT().enabled(), c.relogio);
        if (c.segue) {
            EXPECT_EQ(p->telas.intPrimeiraTela(), 341) << "the test became the current section";
        }
        EXPECT_EQ(respostasTeste(), c.respostas);
        if (c.linha && c.respostas == 0) {
            EXPECT_EQ(refazErro().toInt(), 0) << "starting again clears the redo mark";
        }
    }
}

// The opening box cancelled (a test under way with time left) ends the step on the test's first
// screen. The student's next step inside the test is an ordinary one: the box is not asked again,
// the first screen stays the section's first and the way back to it stays open.
TEST_F(EntradaTesteTest, AStepAfterTheCancelledBoxIsAnOrdinaryStep)
{
    frmExercicios* p = abreSecao(3, "Listen and complete", 3);
    ASSERT_TRUE(p);
    linhaTeste(false, "00:00:10");
    respostas_->actions = {BoxAnswerer::press(2)};
    p->ProximaSecaoSSB();
    ASSERT_EQ(app->bd.intTelaAtual, 341) << caixasMostradas().join(" | ").toStdString();
    ASSERT_FALSE(p->relogio.timerPT().enabled()) << "the box was cancelled";
    const qsizetype antes = caixasMostradas().size();

    ASSERT_TRUE(p->toolbarButtonEnabled(4));
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != 341 && !p->blnNavegando(); }, 5000));
    EXPECT_EQ(caixasMostradas().mid(antes), QStringList()) << "no opening box on the test's second screen";
    EXPECT_EQ(p->telas.intPrimeiraTela(), 341);
    EXPECT_TRUE(p->toolbarButtonEnabled(1)) << "the way back to the test's first screen";
}

// A timed test's limit passed: the first tick past it warns (message 188), once, and the clock
// goes on. So for lesson 3's test (30 seconds) opened from the menu, then, in the same run, for
// lesson 1's (5 minutes) taken after that warning, and for lesson 3's entered from the board.
TEST_F(EntradaTesteTest, ATimedTestWarnsOnceWhenItsLimitIsPassed)
{
    struct Caso {
        const char* nome;
        int licao, limite;
        const char* textoLimite;
        bool pelaPlacar, novaSessao;
    };
    const Caso casos[] = {
        {"lesson 3 from the menu", 3, 30, "00:00:30", false, false},
        {"lesson 1 from the menu, after lesson 3's warning", 1, 300, "00:05:00", false, false},
        {"lesson 3 from the board", 3, 30, "00:00:30", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        frmExercicios* p = nullptr;
        if (c.novaSessao)
            novaSessao();
        if (c.pelaPlacar) {
            p = testePeloPlacar();
        } else if (!player()) {
            p = abreSecao(c.licao, "Exercises", 4);
        } else {
            botaoBarra(13); // back to the menu
            ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
            escolheLicao(c.licao);
            escolheGrupo("Exercises");
            p = escolheSecao(4);
        }
        ASSERT_TRUE(p);
        ASSERT_EQ(app->menu.CodLicaoAtual, c.licao);
        ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
        ASSERT_TRUE(app->abertura.blnCronometroAtivo && p->relogio.timerPT().enabled());
        const QString aviso = TextoMensagem(*app, 188, CatalogoSistema).section(u'@', 0, 0).trimmed();
        const qsizetype antes = caixasMostradas().size();
        tique(p, c.limite);
        EXPECT_EQ(caixasMostradas().size(), antes) << "not at the limit itself";
        tique(p, c.limite + 1);
        const QStringList textos = caixasMostradas().mid(antes);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos[0].contains(aviso)) << textos[0].toStdString();
        EXPECT_TRUE(textos[0].contains(c.textoLimite)) << textos[0].toStdString();
        tique(p, c.limite + 57);
        EXPECT_EQ(caixasMostradas().size(), antes + 1) << "warned only once";
        EXPECT_EQ(p->relogio.tempoTesteAluno(), formatTime(c.limite + 57));
    }
}

// From the timed test (its clock at 1:27) the board's next-section command enters the practice
// test after it, which has no limit: that section starts with no time of its own, and the test's
// time is neither shown on its board (nor any time band) nor stored in its row.
TEST_F(EntradaTesteTest, ThePracticeTestAfterATimedTestStartsWithoutItsTime)
{
    frmExercicios* p = testePeloPlacar();
    ASSERT_TRUE(p);
    tique(p, 87);
    ASSERT_EQ(p->relogio.tempoTesteAluno(), "00:01:27");

    botaoBarra(12);
    ASSERT_TRUE(placar());
    placar()->ButtonSSB_Click(7);
    ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PS");
    EXPECT_FALSE(app->abertura.blnCronometroAtivo);
    EXPECT_TRUE(p->relogio.tempoTesteAluno().isEmpty()) << p->relogio.tempoTesteAluno().toStdString();

    // Its second screen's choice answered, the first screen left to do, then the board.
    p->AvancaPagina_Click();
    ASSERT_EQ(app->bd.intTelaAtual, 352);
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        if (o->Texto() == "At night.")
            clicaOpcao(o);
    botaoBarra(12);
    ASSERT_TRUE(placar());
    EXPECT_NE(placar()->TotalTempoAluno->Caption(), "00:01:27");
    EXPECT_FALSE(placar()->PicTempoPT->isVisible()) << "no limit band for a test without one";
    EXPECT_FALSE(placar()->ImgTempoAluno->isVisible());
    const auto linha = linhasAluno("SELECT TempoPT FROM Secoes WHERE CodLicao = 3 AND CodSecao = 5");
    ASSERT_EQ(linha.size(), 1);
    EXPECT_TRUE(linha[0]["TempoPT"].isNull()) << linha[0]["TempoPT"].toString().toStdString();
}

} // namespace
} // namespace pel::test
