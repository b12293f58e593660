// A free gap line (lesson 2's gap section, its question made free): what the student typed
// into its gap is never corrected but kept, and shows again in the gap, in the typing colour and
// open for typing, when the student comes back to the screen and after a resume.
#include "session/LivroDaSessao.h"
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "items/Tracejado.h"
#include "player/frmExercicios.h"

#include <QTest>

namespace pel::test {
namespace {

class LacunaLivreTest : public SecaoLacunas {
protected:
    static void SetUpTestSuite()
    {
        SecaoLacunas::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            livro.Execute(QStringLiteral("UPDATE Questoes SET IndicaLivre = 1 WHERE CodLicao = 2 AND CodSecao = 3 "
                                         "AND CodQuestao = 1"));
        });
    }

    QString gravada() const
    {
        return linhasAluno(QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = 2 AND CodSecao = 3 "
                                          "AND CodQuestao = 1 AND CodExercicio = 1"))
            .value(0)["ConteudoResposta1"]
            .toString();
    }
};

TEST_F(LacunaLivreTest, TheStoredAnswerShowsAgainOnReturnAndAfterAResume)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    // The gap takes as many letters as its key has.
    digita(p->Tracejado[1], 1, "am");
    QTest::keyClick(p->window()->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return gravada() == "This [am] my father."; }, 5000)) << gravada().toStdString();

    // What the gap shows, in which colour, and whether the student can type into it.
    const auto mostra = [this] {
        frmExercicios* q = player();
        if (!q || !q->Tracejado.exists(1))
            return QString();
        const Tracejado* linha = q->Tracejado[1];
        const GapBox* caixa = linha->box(linha->gapNumbers().value(0));
        if (!caixa)
            return QString();
        return QStringLiteral("%1|%2|%3")
            .arg(caixa->text())
            .arg(caixa->charColor(0) == itemcolor::Blue ? "blue" : "not blue")
            .arg(caixa->locked() || !caixa->isEnabled() ? "closed" : "open");
    };
    for (const char* volta : {"menu", "resume"}) {
        SCOPED_TRACE(volta);
        if (qstrcmp(volta, "menu") == 0) {
            botaoBarra(13);
            ASSERT_TRUE(waitUntil([&] { return !(player() && player()->isVisible()); }, 5000));
            ASSERT_TRUE(escolheSecao(3));
        } else {
            reinicia();
            ASSERT_TRUE(abrePrograma() && digitaIdentificacao(QStringLiteral("ANA"), QStringLiteral("3B")));
            ASSERT_TRUE(waitUntil([&] { return player() && player()->isVisible(); }, 20000))
                << caixasMostradas().join(" | ").toStdString();
        }
        ASSERT_EQ(app->bd.intTelaAtual, 231);
        EXPECT_EQ(mostra().toStdString(), "am|blue|open");
    }
}

} // namespace
} // namespace pel::test
