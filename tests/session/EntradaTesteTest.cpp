// Entering a timed test from the score board's next-section command, through the real windows:
// lesson 3's cloze section, then its test "Test: Daily life" (a limit of 30 seconds). The
// student's row of the test decides the box shown and what the choice in it does.
#include "common/StudentSession.h"

#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"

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
            " VALUES (3, 4, 'PT', 'Test: Daily life', ?, 0, -1, ?)",
            {fechado, tempoGasto});
        app->bd.dbAluno->Execute(
            "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (3, 4, 'PT', 1, 1, 1, 1, 'T', -1, 0)");
    }
    int respostasTeste() const
    {
        return int(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 4").size());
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
         {"The time limit of 00:00:30 for Written test is over"}, true, true, 1},
        {"under way, time left: go on", true, false, "00:00:10", {R::choose(1)},
         {"limit of 00:00:30 and you have already used 00:00:10"}, true, true, 1},
        {"under way, time left: cancel", true, false, "00:00:10", {R::press(2)}, {"already used 00:00:10"}, false,
         false, 1},
        {"under way without a time: redo all, confirmed", true, false, {}, {R::choose(2), R::press(1), R::press(1)},
         {"You have started this Written test", "will be erased", tempo}, true, true, 0},
        {"under way without a time: redo all, declined", true, false, {}, {R::choose(2), R::press(2)},
         {"You have started this Written test", "will be erased"}, false, true, 1},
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
        EXPECT_EQ(app->abertura.blnCronometroAtivo && p->TimerPT.enabled(), c.relogio);
        if (c.segue) {
            EXPECT_EQ(p->m.intPrimeiraTela, 341) << "the test became the current section";
        }
        EXPECT_EQ(respostasTeste(), c.respostas);
        if (c.linha && c.respostas == 0) {
            EXPECT_EQ(refazErro().toInt(), 0) << "starting again clears the redo mark";
        }
    }
}

} // namespace
} // namespace pel::test
