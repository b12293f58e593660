// Next pressed with a typed answer not yet checked, on the last screen of lesson 2's section 5
// ("My mother's mother is my ...": grandmother): the answer is checked as Enter checks it and
// recorded, and the step goes on to the score board once the answer is corrected; a wrong first
// try keeps the student on the screen for the second.
#include "session/LivroDaSessao.h"
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"

namespace pel::test {
namespace proximocomresposta {

constexpr int kProximo = 4;

class ProximoComRespostaTest : public SessaoQuestoes {
protected:
    // The section's word screen answered, then its typed answers' screen.
    frmExercicios* abreDigitadas()
    {
        frmExercicios* p = abreSecao(2, "Exercises", 5);
        if (!p)
            return nullptr;
        const QStringList palavras = {"mother", "brother", "family"};
        for (int i = 1; i <= 3; ++i) {
            arrasta(palavraDoBanco(p, palavras[i - 1]), p->objetos.ConteudoResposta[i]);
            if (!waitUntil([&] { return p->objetos.ConteudoResposta[i]->Corrigido(); }, 3000))
                ADD_FAILURE() << "word " << i << " not corrected";
        }
        return vaiParaQuestao(p, 2);
    }

    QVariantMap resposta() const
    {
        return linhasAluno(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 AND "
                                          "CodQuestao = 2 AND CodExercicio = 1"))
            .value(0);
    }
};

TEST_F(ProximoComRespostaTest, AnUncheckedTypedAnswerIsCheckedAndKeptBeforeTheStepGoesOn)
{
    const struct {
        const char* digitada;
        bool certa; // right: corrected and the board follows; wrong: a second try on the screen
    } casos[] = {{"grandmother", true}, {"granny", false}};
    bool primeiro = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        if (!primeiro)
            novaSessao();
        primeiro = false;
        frmExercicios* p = abreDigitadas();
        ASSERT_TRUE(p);
        ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
        ASSERT_TRUE(caixa && !caixa->Livre());
        digita(caixa, QString::fromLatin1(c.digitada));
        ASSERT_TRUE(p->toolbarButtonEnabled(kProximo));
        botaoBarra(kProximo);

        ASSERT_TRUE(waitUntil([&] { return !resposta().isEmpty(); }, 5000))
            << "the answer was not recorded; " << caixasMostradas().join(" | ").toStdString();
        EXPECT_EQ(resposta()["ConteudoResposta1"].toString().toStdString(), c.digitada);
        EXPECT_EQ(resposta()["CertoErrado"].toInt() != 0, c.certa);
        if (c.certa) {
            EXPECT_TRUE(caixa->Corrigido());
            EXPECT_TRUE(waitUntil([&] { return placarAberto(); }, 5000)) << "the step did not go on";
        } else {
            EXPECT_FALSE(placarAberto());
            EXPECT_EQ(app->bd.intTelaAtual, 252) << "the student stays for the second try";
        }
    }
}

} // namespace proximocomresposta
} // namespace pel::test
