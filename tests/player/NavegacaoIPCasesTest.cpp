// The branching road's rules case by case, on the sample course's branching section of lesson 3
// (question 1: "A ball" right -> 3, "A book" wrong -> 2, "A hat" wrong, here -> 4) with the
// student's rows written for each case, in the real exercise window offscreen.
#include "player/PlayerFixture.h"

#include "common/BoxAnswerer.h"
#include "core/ModMsg.h"
#include "player/LinhasObjetos.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>

namespace pel::test {
namespace {

class NavegacaoIPCasesTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        abreCatalogoMensagens();
        lesson("UPDATE Opcoes SET Caminho = '4' WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 1"
               " AND CodOpcao = 3");
    }
    void TearDown() override
    {
        app.forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlayerFixture::TearDown();
    }
    void resposta(int q, const QString& texto, bool certa)
    {
        app.bd.dbAluno->Execute(
            "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (3, 2, 'IP', ?, 1, 1, 1, ?, ?, 0)",
            {q, texto, certa});
    }
    void opcao(int q, int o, const QString& texto, bool certa, const QString& caminho)
    {
        app.bd.dbAluno->Execute(
            "INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (3, 2, 'IP', ?, 1, 1, 1, ?, ?, ?, ?)",
            {q, o, texto, certa, caminho});
    }
};

TEST_F(NavegacaoIPCasesTest, TheNextAndPreviousQuestionByModeAndAnswer)
{
    struct Caso {
        const char* nome;
        const char* modo;  // question 1's TipoQuestao
        int escolhida;     // the option the student chose (0: question 1 unanswered)
        const char* texto; // what the student gave
        bool remedio;      // question 2 answered too, its key leading on to 3
        const char* direcao;
        int de;            // the question the step starts from
        int esperada;
    };
    const char* kChapeu = "A \"hat\" * ? # [x'";
    const Caso casos[] = {
        {"MS unanswered: the right option", "MS", 0, nullptr, false, "avanca", 1, 3},
        {"MS right", "MS", 1, "A ball", false, "avanca", 1, 3},
        {"MS wrong, two options chosen from: the wrong option's path", "MS", 2, "A book", false, "avanca", 1, 2},
        {"MS wrong of three: the path of the option with the text given", "MS", 3, "A hat", false, "avanca", 1, 4},
        {"MS wrong, a text full of query characters", "MS", 3, kChapeu, false, "avanca", 1, 4},
        {"EL wrong: the right option whatever was given", "EL", 3, "A hat", false, "avanca", 1, 3},
        {"DD wrong: the right option", "DD", 2, "A book", false, "avanca", 1, 3},
        {"a remedial question answered: its own path", "MS", 2, "A book", true, "avanca", 2, 3},
        {"back from the remedial question", "MS", 2, "A book", true, "volta", 2, 1},
        {"back from 3 over the remedial question", "MS", 2, "A book", true, "volta", 3, 2},
        {"back from 3 straight to the first", "MS", 1, "A ball", false, "volta", 3, 1},
        {"back from a question nobody leads to", "MS", 1, "A ball", false, "volta", 1, 0},
        {"any other direction", "MS", 1, "A ball", false, "fechar", 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        app.bd.dbAluno->Execute("DELETE FROM Respostas");
        app.bd.dbAluno->Execute("DELETE FROM Opcoes");
        lesson("UPDATE Questoes SET TipoQuestao = ? WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 1",
               {QString::fromLatin1(c.modo)});
        if (c.escolhida != 0) {
            const QString texto = QString::fromUtf8(c.texto);
            const bool certa = c.escolhida == 1;
            resposta(1, texto, certa);
            opcao(1, c.escolhida, texto, certa, c.escolhida == 1 ? "3" : c.escolhida == 2 ? "2" : "4");
        }
        if (c.remedio) {
            resposta(2, QStringLiteral("T"), true);
            opcao(2, 1, QStringLiteral("T"), true, QStringLiteral("3"));
        }
        frmExercicios* p = constroi({3, 2, "IP", c.de, 320 + c.de});
        ASSERT_TRUE(linhas::busca(*app.bd.rsExercicios, "PrimaryKey", {3, 2, "IP", c.de, 1, 1}));
        EXPECT_EQ(p->passos.QuestaoSeguinteIP(QString::fromLatin1(c.direcao), false, 0), c.esperada);
        // The student's text stays as given.
        if (c.escolhida != 0) {
            auto rs = app.bd.dbAluno->OpenDynaset("SELECT ConteudoOpcao FROM Opcoes WHERE CodQuestao = 1");
            EXPECT_EQ(rs->text("ConteudoOpcao"), QString::fromUtf8(c.texto));
        }
    }
}

// A path naming a question the section does not have ends the road at the score board, with
// the screen kept.
TEST_F(NavegacaoIPCasesTest, APathToAMissingQuestionEndsAtTheScoreBoard)
{
    lesson("UPDATE Opcoes SET Caminho = '9' WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 1 AND CodOpcao = 1");
    frmExercicios* p = abre({3, 2, "IP", 1, 321});
    p->show();
    p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
    p->AvancaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, 321);
    EXPECT_EQ(app.bd.rsQuestoes->intValue("CodQuestao"), 1) << "the question cursor stays on the question shown";
    EXPECT_TRUE(app.forms.find<frmSSB>()) << "the score board takes over";
    EXPECT_TRUE(app.geral.blnSSBAtivo);
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, 0);
}

// A test entered along a branch (the cloze section between them taken out, so the branching
// section's next section is the timed test): the time-limit question when it is open and
// timed, message 78 when it is untimed, nothing when it is closed.
TEST_F(NavegacaoIPCasesTest, ATestEnteredAlongABranchAsksByItsState)
{
    for (const char* tabela : {"Secoes", "Questoes", "Exercicios"})
        lesson(QStringLiteral("DELETE FROM %1 WHERE CodLicao = 3 AND CodSecao = 3").arg(QLatin1String(tabela)));
    struct Caso {
        const char* nome;
        QVariant limite;
        bool fechada;
        int botao; // the answer to the box
        const char* texto; // nullptr: no box
        bool relogio;
    };
    const Caso casos[] = {
        {"open and timed, the clock accepted", "00:00:30", false, 1, "time limit of 00:00:30", true},
        {"open and timed, the clock declined", "00:00:30", false, 2, "time limit of 00:00:30", false},
        {"open and untimed", QVariant(), false, 1, "Now Practice Test begins", false},
        {"closed", "00:00:30", true, 1, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        app.forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        abertura.blnCronometroAtivo = false;
        lesson("UPDATE Secoes SET MaxTempoPT = ? WHERE CodLicao = 3 AND CodSecao = 4", {c.limite});
        app.bd.dbAluno->Execute("DELETE FROM Secoes");
        if (c.fechada)
            app.bd.dbAluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso,"
                                    " RefazErro) VALUES (3, 4, 'PT', 'T', -1, 0, 0)");
        frmExercicios* p = abre({3, 2, "IP", 4, 324});
        p->show();
        BoxAnswerer caixas(app);
        caixas.actions << BoxAnswerer::press(c.botao);
        p->ProximaSecaoSSB();
        EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), 4);
        EXPECT_EQ(app.bd.intTelaAtual, 341);
        EXPECT_FALSE(p->blnNavegando());
        EXPECT_TRUE(p->isEnabled());
        if (c.texto) {
            ASSERT_EQ(caixas.texts.size(), 1);
            EXPECT_TRUE(caixas.texts[0].contains(QString::fromLatin1(c.texto))) << caixas.texts[0].toStdString();
        } else {
            EXPECT_TRUE(caixas.texts.isEmpty()) << caixas.texts.join(" | ").toStdString();
        }
        EXPECT_EQ(abertura.blnCronometroAtivo && p->relogio.timerPT().enabled(), c.relogio);
    }
}

} // namespace
} // namespace pel::test
