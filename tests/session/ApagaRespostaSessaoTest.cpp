// Erasing answers through the real windows, with the print rows the recorder made as the student
// answered: the retry of one answer, of every answer of the section, and the restart of the
// section. Afterwards the screen and the student's database agree, and no print link, object or
// page is left that prints nothing.
#include "common/StudentSession.h"

#include "correction/Correcao.h"
#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/MarkGlyph.h"
#include "items/ObjetoTexto.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QLineEdit>

namespace pel::test {
namespace {

class ApagaRespostaSessaoTest : public StudentSession {
protected:
    // Lesson 1's first section open, its three true-or-false items answered "T" (the second
    // wrongly): the wrong answer prints on page 1, the section's summary on page 2.
    frmExercicios* respondeSecao()
    {
        if (!entra())
            return nullptr;
        escolheLicao(1);
        escolheGrupo("Exercises");
        frmExercicios* p = escolheSecao(1);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        if (!p)
            return nullptr;
        for (int i = 1; i <= 3; ++i)
            responde(p, i);
        return p;
    }

    // "T" typed into the item and the screen checked.
    void responde(frmExercicios* p, int item)
    {
        digita(p->objetos.TrueFalse[item], "t");
        p->clsCorrecao->CorrigeRespostas();
    }

    // The retry of a corrected item, confirmed.
    void refaz(TrueFalse* item)
    {
        const qsizetype antes = caixasMostradas().size();
        respondeCaixa(1);
        clicaDuplo(item->answerBox());
        ASSERT_EQ(caixasMostradas().size(), antes + 1);
    }

    int conta(const QString& sql) { return int(linhasAluno(sql).size()); }

    // The exercises of the section's first question that the database holds an answer for.
    QList<int> respondidas()
    {
        QList<int> e;
        for (const QVariantMap& l : linhasAluno("SELECT CodExercicio FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 "
                                                "AND CodQuestao = 1 ORDER BY CodExercicio"))
            e << l["CodExercicio"].toInt();
        return e;
    }

    // Print rows that print nothing: links without their content row, objects no link names
    // (other than a page's fixed ones), pages that print no content row.
    int orfaos()
    {
        int n = conta("SELECT 1 FROM RespostasFornecemImpressao l WHERE NOT EXISTS (SELECT 1 FROM Respostas c WHERE "
                      "c.CodLicao = l.CodLicao AND c.CodSecao = l.CodSecao AND c.TipoSecao = l.TipoSecao AND "
                      "c.CodQuestao = l.CodQuestao AND c.CodBloco = l.CodBloco AND c.CodExercicio = l.CodExercicio "
                      "AND c.CodResposta = l.CodResposta)");
        n += conta("SELECT 1 FROM SecoesFornecemImpressao l WHERE NOT EXISTS (SELECT 1 FROM Secoes c WHERE "
                   "c.CodLicao = l.CodLicao AND c.CodSecao = l.CodSecao AND c.TipoSecao = l.TipoSecao)");
        const QString vinculos = "SELECT CodPagina, NomeObjeto, IndiceObjeto FROM RespostasFornecemImpressao UNION "
                                 "SELECT CodPagina, NomeObjeto, IndiceObjeto FROM SecoesFornecemImpressao UNION "
                                 "SELECT CodPagina, NomeObjeto, IndiceObjeto FROM OpcoesFornecemImpressao";
        n += conta(QStringLiteral("SELECT 1 FROM ObjetosImpressao o WHERE NomeObjeto NOT IN ('ToDo', 'Ajuste') AND NOT "
                                  "EXISTS (SELECT 1 FROM (%1 UNION SELECT CodPagina, NomeObjeto, IndiceObjeto FROM "
                                  "IdentificacaoForneceImpressao) v WHERE v.CodPagina = o.CodPagina AND v.NomeObjeto = "
                                  "o.NomeObjeto AND v.IndiceObjeto = o.IndiceObjeto)")
                       .arg(vinculos));
        n += conta(QStringLiteral("SELECT 1 FROM Paginas p WHERE NOT EXISTS (SELECT 1 FROM (%1) v WHERE v.CodPagina = "
                                  "p.CodPagina)")
                       .arg(vinculos));
        return n;
    }
};

TEST_F(ApagaRespostaSessaoTest, EachRetryTakesItsAnswerAndItsPrintRowsAndTheLastOneTheSection)
{
    frmExercicios* p = respondeSecao();
    ASSERT_TRUE(p);
    ASSERT_EQ(respondidas(), (QList<int>{1, 2, 3}));
    // The wrong answer of item 2 prints on page 1.
    ASSERT_EQ(conta("SELECT 1 FROM RespostasFornecemImpressao WHERE CodExercicio = 2"), 1);
    ASSERT_EQ(conta("SELECT 1 FROM Paginas"), 2);

    refaz(p->objetos.TrueFalse[2]);
    EXPECT_FALSE(p->objetos.TrueFalse[2]->Corrigido());
    EXPECT_TRUE(p->objetos.TrueFalse[2]->answerBox()->text().isEmpty());
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_EQ(p->objetos.TrueFalse[1]->markLabel()->caption(), "A");
    EXPECT_EQ(p->objetos.TrueFalse[3]->markLabel()->caption(), "A");
    EXPECT_EQ(respondidas(), (QList<int>{1, 3}));
    EXPECT_EQ(conta("SELECT 1 FROM RespostasFornecemImpressao WHERE CodExercicio = 2"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM ObjetosImpressao WHERE CodPagina = 1 AND NomeObjeto = 'Resposta' AND "
                    "IndiceObjeto = 2"),
              0);
    EXPECT_EQ(orfaos(), 0);

    // Answered again: its rows and print rows come back.
    responde(p, 2);
    EXPECT_EQ(respondidas(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(conta("SELECT 1 FROM ObjetosImpressao WHERE CodPagina = 1 AND NomeObjeto = 'Resposta' AND "
                    "IndiceObjeto = 2"),
              1);

    for (int i : {1, 2, 3})
        refaz(p->objetos.TrueFalse[i]);
    for (int i : {1, 2, 3})
        EXPECT_FALSE(p->objetos.TrueFalse[i]->Corrigido()) << i;
    EXPECT_TRUE(respondidas().isEmpty());
    EXPECT_EQ(conta("SELECT 1 FROM Secoes WHERE CodLicao = 1 AND CodSecao = 1"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM Exercicios"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM Paginas"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM ObjetosImpressao"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM IdentificacaoForneceImpressao"), 0);
    EXPECT_EQ(orfaos(), 0);
}

// The toolbar's restart of the section: the section's rows and print rows go, and the screen shown
// loses every answer and mark.
TEST_F(ApagaRespostaSessaoTest, TheRestartOfTheSectionClearsTheScreenAndTheDatabase)
{
    frmExercicios* p = respondeSecao();
    ASSERT_TRUE(p);
    ASSERT_EQ(respondidas(), (QList<int>{1, 2, 3}));

    respondeCaixa(1);
    botaoBarra(9);
    p = player();
    ASSERT_TRUE(p);
    EXPECT_TRUE(respondidas().isEmpty()) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(conta("SELECT 1 FROM Paginas"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM ObjetosImpressao"), 0);
    EXPECT_EQ(orfaos(), 0);
    for (int i : {1, 2, 3}) {
        ASSERT_TRUE(p->objetos.TrueFalse[i]) << i;
        EXPECT_FALSE(p->objetos.TrueFalse[i]->Corrigido()) << i;
        EXPECT_TRUE(p->objetos.TrueFalse[i]->answerBox()->text().isEmpty()) << i;
        EXPECT_TRUE(p->objetos.TrueFalse[i]->markLabel()->caption().isEmpty()) << i;
    }
}

// Lesson 2's answer-box screen: a free answer typed lights the eraser, and the eraser (its
// button, or F10) empties the box and takes the answer's row.
TEST_F(ApagaRespostaSessaoTest, TheEraserEmptiesAFreeAnswerAndItsRow)
{
    for (const bool porTecla : {false, true}) {
        SCOPED_TRACE(porTecla ? "F10" : "the eraser button");
        if (porTecla)
            novaSessao();
        frmExercicios* p = abreSecao(2, "Exercises", 5);
        ASSERT_TRUE(p);
        for (int passo = 0; passo < 3 && app->bd.intTelaAtual != 252; ++passo)
            botaoBarra(4);
        ASSERT_EQ(app->bd.intTelaAtual, 252);
        ConteudoResposta* livre = p->objetos.ConteudoResposta[2];
        ASSERT_TRUE(livre && livre->Livre());
        digita(livre, "We are five");
        const auto linhas = [&] {
            return conta("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 AND CodQuestao = 2 "
                         "AND CodExercicio = 2");
        };
        clica(p->objetos.TextoExercicio[1]); // the box left: its answer is recorded
        ASSERT_TRUE(waitUntil([&] { return linhas() == 1; }, 3000));
        ASSERT_TRUE(p->toolbarButtonEnabled(2)) << "the eraser lights up";
        if (porTecla)
            tecla(121);
        else
            botaoBarra(2);
        EXPECT_TRUE(waitUntil([&] { return livre->Text().isEmpty(); }, 3000)) << livre->Text().toStdString();
        EXPECT_EQ(linhas(), 0);
    }
}

} // namespace
} // namespace pel::test
