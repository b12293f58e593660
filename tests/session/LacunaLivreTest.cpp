// A free gap line (lesson 2's gap section, its question made free): what the student typed
// into its gap is never corrected but kept, and shows again in the gap, in the typing colour and
// open for typing, when the student comes back to the screen and after a resume.
#include "session/LivroDaSessao.h"
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "core/ModMsg.h"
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
    digita(p->objetos.Tracejado[1], 1, "am");
    QTest::keyClick(p->window()->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return gravada() == "This [am] my father."; }, 5000)) << gravada().toStdString();

    // What the gap shows, in which colour, and whether the student can type into it.
    const auto mostra = [this] {
        frmExercicios* q = player();
        if (!q || !q->objetos.Tracejado.exists(1))
            return QString();
        const Tracejado* linha = q->objetos.Tracejado[1];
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

// The sample's free gap line (lesson 4's last section: its question and its exercise free): Enter
// in the typed gap corrects nothing. The line stays open in the typing colour with no key shown,
// and the row keeps what was typed, unjudged, with a blank key.
class LinhaLivreTest : public StudentSession {};

TEST_F(LinhaLivreTest, EnterInAFreeGapLineKeepsTheAnswerUncorrected)
{
    frmExercicios* p = abreSecao(4, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, 451);
    Tracejado* linha = p->objetos.Tracejado[1];
    ASSERT_TRUE(linha);
    const QString livre = TextoMensagem(*app, 209, CatalogoSistema);
    EXPECT_EQ(p->fxlblMensagem->Caption(), livre);

    digita(linha, 1, "go out");
    QTest::keyClick(p->window()->focusWidget(), Qt::Key_Return);
    const auto linhaAluno = [this] {
        return linhasAluno(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = 4 AND CodSecao = 5"));
    };
    const QString escrita = QStringLiteral("At the weekend my family and I [go out].");
    ASSERT_TRUE(waitUntil([&] { return linhaAluno().value(0)["ConteudoResposta1"].toString() == escrita; }, 5000));
    const EstadoCorrecao& s = p->estadoCorrecao;
    ASSERT_TRUE(waitUntil([&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso; }, 5000));

    const QList<QVariantMap> linhas = linhaAluno();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), escrita);
    EXPECT_TRUE(linhas[0]["ConteudoResposta2"].isNull());
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["PontosResposta"].toDouble(), 0.0);
    EXPECT_TRUE(linhas[0]["Gabarito"].toString().trimmed().isEmpty()) << linhas[0]["Gabarito"].toString().toStdString();
    EXPECT_FALSE(linha->Corrigido());
    const GapBox* caixa = linha->box(linha->gapNumbers().value(0));
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->text(), "go out");
    EXPECT_EQ(caixa->charColor(0), itemcolor::Blue);
    EXPECT_FALSE(caixa->locked());
    EXPECT_TRUE(p->objetos.Check1.at(1) == nullptr || p->objetos.Check1.at(1)->Caption().isEmpty());
    EXPECT_EQ(p->fxlblMensagem->Caption(), livre);
}

// The same free line left without Enter: by Tab, by a click elsewhere on the window, or by the
// toolbar's Next. The row keeps what was typed, as for any free typed answer; a line emptied again
// and left keeps nothing.
TEST_F(LinhaLivreTest, AFreeGapLineLeftWithoutEnterKeepsWhatWasTyped)
{
    const auto linhaAluno = [this] {
        return linhasAluno(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = 4 AND CodSecao = 5"));
    };
    const QString escrita = QStringLiteral("At the weekend my family and I [go out].");
    for (const char* como : {"Tab", "click", "Next"}) {
        SCOPED_TRACE(como);
        if (qstrcmp(como, "Tab") != 0)
            novaSessao();
        frmExercicios* p = abreSecao(4, "Exercises", 5);
        ASSERT_TRUE(p);
        Tracejado* linha = p->objetos.Tracejado[1];
        ASSERT_TRUE(linha);
        digita(linha, 1, "go out");
        if (qstrcmp(como, "Tab") == 0)
            QTest::keyClick(p->window()->focusWidget(), Qt::Key_Tab);
        else if (qstrcmp(como, "click") == 0)
            clica(p, QPoint(700, 300));
        else
            botaoBarra(4);
        EXPECT_TRUE(waitUntil([&] { return linhaAluno().value(0)["ConteudoResposta1"].toString() == escrita; }, 5000))
            << linhaAluno().value(0)["ConteudoResposta1"].toString().toStdString();
        if (qstrcmp(como, "Tab") != 0)
            continue;
        // Emptied and left again: nothing is kept.
        digita(linha, 1, QString());
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(p->window()->focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(p->window()->focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(waitUntil([&] { return linhaAluno().isEmpty(); }, 5000))
            << linhaAluno().value(0)["ConteudoResposta1"].toString().toStdString();
    }
}

} // namespace
} // namespace pel::test
