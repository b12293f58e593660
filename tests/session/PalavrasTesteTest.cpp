// A word bank in a timed test, through the real windows: lesson 2's word screen made a word-bank
// question of a timed test. A word placed into a box is stored as given and left unjudged until
// the test is closed, which judges it.
#include "session/LivroDaSessao.h"

#include "items/ConteudoResposta.h"

namespace pel::test {
namespace palavrasteste {

constexpr int kChecar = 3;

class PalavrasTesteTest : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            // "Words and answers" becomes a timed test; its drag-and-drop question a word bank.
            tornaProva(livro, 2, 5);
            for (const char* sql : {"UPDATE Questoes SET TipoQuestao = 'BP' WHERE CodLicao = 2 AND CodSecao = 5"
                                    " AND CodQuestao = 1",
                                    "UPDATE Blocos SET TipoBloco = 'BP' WHERE CodLicao = 2 AND CodSecao = 5"
                                    " AND CodQuestao = 1"})
                livro.Execute(QString::fromLatin1(sql));
        });
    }

    QList<QVariantMap> respostas() const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 AND CodQuestao = 1 "
                           "ORDER BY CodExercicio");
    }
};

TEST_F(PalavrasTesteTest, AWordPlacedInATestIsStoredUnjudgedUntilTheClose)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    ConteudoResposta* caixa1 = p->objetos.ConteudoResposta[1]; // "This is my ___.": mother
    ConteudoResposta* caixa2 = p->objetos.ConteudoResposta[2]; // "He is my ___.": brother
    ASSERT_TRUE(caixa1 && caixa2);
    ASSERT_EQ(caixa1->ModoCorrecao(), "BP");
    DragDropOrigem* mae = palavraDoBanco(p, "mother");
    DragDropOrigem* professor = palavraDoBanco(p, "teacher");
    ASSERT_TRUE(mae && professor);

    // A word is chosen by a click and placed by a click on the box; the box's text is set here
    // as that click sets it.
    auto coloca = [&](DragDropOrigem* palavra, ConteudoResposta* caixa) {
        clica(palavra);
        ASSERT_EQ(p->estadoCorrecao.intDDSelecionado, palavra->Index());
        ASSERT_EQ(p->estadoCorrecao.Action, "Type");
        caixa->setText(palavra->Texto());
    };
    coloca(mae, caixa1);
    ASSERT_EQ(respostas().size(), 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(caixa1->Corrigido()) << "nothing is shown while the test runs";
    EXPECT_FALSE(mae->Visible()) << "the word placed leaves the bank";
    QList<QVariantMap> linhas = respostas();
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "mother");
    EXPECT_EQ(linhas[0]["Gabarito"].toString(), "mother") << "the word placed, not the key";
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);

    coloca(professor, caixa2);
    ASSERT_EQ(respostas().size(), 2);
    EXPECT_TRUE(p->toolbarButtonEnabled(2));

    // The close judges what was placed: the right word right, the wrong one and the empty box wrong.
    respondeCaixa(1);
    botaoBarra(kChecar);
    linhas = respostas();
    ASSERT_EQ(linhas.size(), 3) << caixasMostradas().join(" | ").toStdString();
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["Gabarito"].toString(), "mother");
    EXPECT_EQ(linhas[1]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[1]["ConteudoResposta1"].toString(), "teacher");
    EXPECT_EQ(linhas[1]["Gabarito"].toString(), "brother");
    EXPECT_EQ(linhas[2]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhasAluno("SELECT * FROM Secoes WHERE CodLicao = 2 AND CodSecao = 5 AND Fechado <> 0").size(), 1);
}

} // namespace palavrasteste
} // namespace pel::test
