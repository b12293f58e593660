// A student who stopped inside a branching section comes back: the identification offers the
// last screen, and a Yes opens it in the real player on the path the student took, with the
// question's statement and the section's real last question in the title.
#include "session/LivroDaSessao.h"
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "core/frmCaixa.h"
#include "items/ConteudoResposta.h"
#include "items/TrueFalse.h"
#include "menu/ModAtividade.h"
#include "platform/Shutdown.h"
#include "scoreboard/frmSSB.h"
#include "player/frmExercicios.h"

#include <QTest>

namespace pel::test {
namespace {

class RetomadaTest : public SessaoQuestoes {
protected:
    // A known student signs in; the resume question is answered by the box answerer (Yes).
    frmExercicios* entraERetoma(const QString& nome, const QString& turma)
    {
        if (!abrePrograma() || !digitaIdentificacao(nome, turma))
            return nullptr;
        waitUntil([this] { return player() && player()->isVisible(); }, 20000);
        return player();
    }

    // Lesson 2's section 5 on its "Write the answers." screen, "Hola familia" typed into the free
    // box, which keeps the focus; the player, or null with the test failed.
    frmExercicios* respostaLivreDigitada()
    {
        frmExercicios* p = abreSecao(2, "Exercises", 5);
        if (!p)
            return nullptr;
        const QStringList palavras = {"mother", "brother", "family"};
        for (int i = 1; i <= 3; ++i)
            arrasta(palavraDoBanco(p, palavras[i - 1]), p->objetos.ConteudoResposta[i]);
        p = vaiParaQuestao(p, 2);
        if (!p || !p->objetos.ConteudoResposta.exists(2) || !p->objetos.ConteudoResposta[2]->Livre()) {
            ADD_FAILURE() << "no free answer box on the screen";
            return nullptr;
        }
        digita(p->objetos.ConteudoResposta[2], "Hola familia");
        EXPECT_TRUE(p->objetos.ConteudoResposta[2]->lacuna()->hasFocus());
        return p;
    }

    QString respostaLivreGravada() const
    {
        return linhasAluno(QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 "
                                          "AND CodQuestao = 2 AND CodExercicio = 2"))
            .value(0)["ConteudoResposta1"].toString();
    }
};

TEST_F(RetomadaTest, ABranchingSectionResumesOnTheLoggedScreenWithThePathTaken)
{
    ASSERT_TRUE(entra());
    // What the first visit left: lesson 1's branching section started, its question 1 answered
    // by the option that leads to question 2, and question 2's screen the last activity.
    const auto aluno = [&](const QString& sql) { app->bd.dbAluno->Execute(sql); };
    aluno("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, RefazErro)"
          " VALUES (1, 2, 'IP', 'Which way?', 0, 0)");
    aluno("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
          " ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (1, 2, 'IP', 1, 1, 1, 1, 'The park', -1, 0)");
    aluno("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
          " CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (1, 2, 'IP', 1, 1, 1, 1, 1, 'The park', -1, 2)");
    QString nomeSecao = QStringLiteral("Which way?");
    RegistraAtividade(*app, 1, QStringLiteral("EX"), 2, QStringLiteral("IP"), nomeSecao, 2, 122, 0, 0);

    reinicia();
    frmExercicios* p = entraERetoma(QStringLiteral("ANA"), QStringLiteral("3B"));
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_FALSE(caixasMostradas().isEmpty());
    EXPECT_TRUE(caixasMostradas()[0].contains(QStringLiteral("QUESTION 2"))) << caixasMostradas()[0].toStdString();

    // The logged screen, its question's statement and item, the path through questions 1 and 2.
    EXPECT_EQ(app->bd.intTelaAtual, 122);
    EXPECT_EQ(app->bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")), 2);
    ASSERT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_TRUE(p->objetos.EnunciadoQuestao[1]->isVisible());
    EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), 1);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1, 2}));
    EXPECT_FALSE(app->abertura.blnRetomandoAtividade);
    // The title counts the question against the section's real last question.
    EXPECT_TRUE(p->fxLblAtv->Caption().endsWith(QStringLiteral(" - 2/3"))) << p->fxLblAtv->Caption().toStdString();
    // The screen shown is the activity again.
    const QList<QVariantMap> log = linhasAluno(QStringLiteral("SELECT CodQuestao, CodTela FROM Exercicio_Executado"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["CodTela"].toInt(), 122);
}

// Lesson 2's section 5 answered whole (the dragged words, then on the "Write the answers." screen
// the typed answer corrected and a free answer, which is never corrected), the score board seen
// and left, the program ended from the toolbar: on the resumed screen the eraser is on again, looks
// on before the pointer moves, and takes the free answer back, for it is the only way to take it back.
TEST_F(RetomadaTest, AFreeAnswerCanStillBeErasedOnTheResumedScreen)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    const QStringList palavras = {"mother", "brother", "family"};
    for (int i = 1; i <= 3; ++i) {
        arrasta(palavraDoBanco(p, palavras[i - 1]), p->objetos.ConteudoResposta[i]);
        ASSERT_TRUE(waitUntil([&] { return p->objetos.ConteudoResposta[i]->Corrigido(); }, 3000)) << i;
    }
    p = vaiParaQuestao(p, 2);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->objetos.ConteudoResposta[2]->Livre());
    ConteudoResposta* corrigida = p->objetos.ConteudoResposta[1];
    digita(corrigida, "grandmother");
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return corrigida->Corrigido(); }, 5000)) << caixasMostradas().join(" | ").toStdString();
    digita(p->objetos.ConteudoResposta[2], "Hola familia");
    tecla(13); // the section is done: the score board shows it
    ASSERT_TRUE(waitUntil([&] { return placar() && placar()->isVisible(); }, 5000));
    clica(placar()->ImageButton[2]); // back to the screen
    ASSERT_TRUE(waitUntil([&] { return player() && player()->isVisible() && !(placar() && placar()->isVisible()); }, 5000));
    p = player();
    const QString livre = QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 "
                                         "AND CodQuestao = 2 AND CodExercicio = 2");
    ASSERT_TRUE(waitUntil([&] { return linhasAluno(livre).value(0)["ConteudoResposta1"] == "Hola familia"; }, 3000));
    ASSERT_TRUE(p->toolbarButtonEnabled(2));
    ASSERT_NE(p->ImageButtonExercicios[2]->Picture(), p->barra.DisabPic.figura(3));
    const int tela = app->bd.intTelaAtual;
    respondeCaixa(1);
    EXPECT_THROW(botaoBarra(16), ProgramEnded);

    reinicia();
    p = entraERetoma(QStringLiteral("ANA"), QStringLiteral("3B"));
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_EQ(app->bd.intTelaAtual, tela);
    ASSERT_TRUE(p->objetos.ConteudoResposta.exists(2));
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2];
    ASSERT_EQ(caixa->Text(), "Hola familia");
    ASSERT_TRUE(p->toolbarButtonEnabled(2)) << "the eraser is off on the resumed screen";
    // No pointer move has come since the resume question was answered: the eraser looks on all
    // the same.
    EXPECT_NE(p->ImageButtonExercicios[2]->Picture(), p->barra.DisabPic.figura(3)) << "the eraser looks off";
    botaoBarra(2);
    EXPECT_TRUE(caixa->Text().isEmpty());
    EXPECT_TRUE(linhasAluno(livre).isEmpty());
}

// The student leaves with the toolbar while the free box still holds the focus (a toolbar picture
// takes none): the whole text typed is the stored answer, not the first letter written when the
// box was first filled. On the quit the question's box takes the focus; the way to the menu has
// none and writes the box itself.
TEST_F(RetomadaTest, AFreeAnswerStillBeingTypedIsStoredWholeWhenTheStudentQuits)
{
    ASSERT_TRUE(respostaLivreDigitada());
    respondeCaixa(1);
    EXPECT_THROW(botaoBarra(16), ProgramEnded);

    reinicia();
    frmExercicios* p = entraERetoma(QStringLiteral("ANA"), QStringLiteral("3B"));
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(respostaLivreGravada(), "Hola familia");
    ASSERT_TRUE(p->objetos.ConteudoResposta.exists(2));
    EXPECT_EQ(p->objetos.ConteudoResposta[2]->Text(), "Hola familia");
}

TEST_F(RetomadaTest, AFreeAnswerStillBeingTypedIsStoredWholeWhenTheStudentGoesToTheMenu)
{
    ASSERT_TRUE(respostaLivreDigitada());
    botaoBarra(13);
    ASSERT_TRUE(waitUntil([&] { return !(player() && player()->isVisible()); }, 5000));
    EXPECT_EQ(respostaLivreGravada(), "Hola familia");
}

} // namespace
} // namespace pel::test
