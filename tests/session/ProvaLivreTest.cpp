// A timed test whose choice is a free question: closing the test records the choice, taken or
// not, as a free answer without points and closes every option of the screen.
#include "session/LivroDaSessao.h"

#include "items/MultiplaEscolha.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

namespace pel::test {
namespace provalivre {

constexpr int kChecar = 3;

class ProvaLivreTest : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        // Lesson 1's test: its choice (question 2) is free.
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            for (const char* tabela : {"Questoes", "Exercicios"})
                livro.Execute(QStringLiteral("UPDATE %1 SET IndicaLivre = 1 WHERE CodLicao = 1 AND CodSecao = 4 AND "
                                             "CodQuestao = 2")
                                  .arg(QLatin1String(tabela)));
        });
    }
    QList<QVariantMap> respostas() const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 4 ORDER BY CodQuestao");
    }
};

// Lesson 1's test answered, its choice taken or left open, and closed with its check command:
// the close shows no box but its question, and records the choice as a free answer.
class ProvaLivreFechadaTest : public ProvaLivreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProvaLivreFechadaTest, RecordsTheFreeChoiceAsFree)
{
    const bool escolhe = GetParam();
    frmExercicios* p = abreSecao(1, "Exercises", 4);
    ASSERT_TRUE(p);
    p->relogio.setTimerPTEnabled(false);
    digita(p->objetos.TrueFalse[1], "f");
    digita(p->objetos.TrueFalse[2], "t");
    p->AvancaPagina_Click();
    if (escolhe) {
        MultiplaEscolha* escolhida = opcaoDaEscolha(p, "I'm fine.");
        ASSERT_TRUE(escolhida);
        clicaOpcao(escolhida);
    }
    const qsizetype caixas = caixasMostradas().size();
    respondeCaixa(1);
    botaoBarra(kChecar);
    EXPECT_EQ(caixasMostradas().size(), caixas + 1) << caixasMostradas().mid(caixas).join("|").toStdString();

    const QList<QVariantMap> linhas = respostas();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2]["Gabarito"].toString(), "LIVRE");
    EXPECT_EQ(linhas[2]["ConteudoResposta1"].toString(), escolhe ? "I'm fine." : "");
    EXPECT_EQ(linhas[2]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[2]["PontosResposta"].toDouble(), 0);
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        EXPECT_TRUE(o->Corrigido()) << o->Texto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Escolha, ProvaLivreFechadaTest, ::testing::Bool());

} // namespace provalivre
} // namespace pel::test
