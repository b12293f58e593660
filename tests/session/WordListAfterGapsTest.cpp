// The lesson menu's word list chosen once the menu's cursors stand on a gap section (a group of
// the lesson lists one; the student may have worked in one and left it by Menu): the list is the
// lesson's, not a gap screen's vocabulary; and a list that cannot show its first screen hands the
// menu back instead of leaving it switched off.
#include "session/LivroDaSessao.h"
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "common/LogLines.h"
#include "items/Tracejado.h"
#include "media/frmPalavras.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "widgets/RichLabel.h"

#include <QTest>

namespace pel::test {
namespace {

class WordListAfterGapsTest : public SecaoLacunas {
protected:
    // The gap section as the student left it: a line answered and corrected, then redone (Yes),
    // and the player left by its Menu button.
    void trabalhaNasLacunasESai()
    {
        frmExercicios* p = abreLacunas();
        ASSERT_TRUE(p);
        ASSERT_EQ(p->telas.currentSectionKind(), "FI");
        Tracejado* linha = p->objetos.Tracejado[1];
        digita(linha, 1, "is");
        QTest::keyClick(p->window()->focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return linha->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 5000));
        respondeCaixa(1);
        clicaDuplo(linha->box(linha->gapNumbers().value(0)));
        ASSERT_TRUE(waitUntil([&] { return !linha->Corrigido(); }, 5000)) << caixasMostradas().join(" | ").toStdString();
        ASSERT_TRUE(player() == p && p->isVisible()) << "the redo keeps the student on the screen";
        botaoBarra(13);
        ASSERT_TRUE(waitUntil([&] { return !player() && menu()->isVisible(); }, 5000));
    }

    // Lesson 1's word list chosen in the menu; the window, once it stands (null if none).
    frmPalavras* escolheLista()
    {
        escolheLicao(1);
        // A group whose column lists a gap section: the menu's cursor of sections stands on it.
        escolheGrupo("Listen and complete");
        escolheGrupo("Word list");
        waitUntil([&] {
            frmPalavras* l = app->forms.find<frmPalavras>();
            return (l && l->isVisible()) || menu()->isEnabled();
        }, 10000);
        frmPalavras* l = app->forms.find<frmPalavras>();
        return l && l->isVisible() ? l : nullptr;
    }

    static QStringList textos(frmPalavras* lista)
    {
        QStringList t;
        for (auto& [i, caixa] : lista->Palavra)
            t << caixa->text().trimmed();
        return t;
    }
};

TEST_F(WordListAfterGapsTest, TheListChosenAfterAGapSectionIsTheLessonsAndGoesBackToALiveMenu)
{
    // Straight after the login, and after a gap section worked in and left: the section cursors
    // stand on a gap section of the menu's column either way.
    for (const char* antes : {"login", "gap section"}) {
        SCOPED_TRACE(antes);
        if (qstrcmp(antes, "login") == 0) {
            ASSERT_TRUE(entra());
        } else {
            novaSessao();
            trabalhaNasLacunasESai();
        }
        const LogLines log;
        frmPalavras* lista = escolheLista();
        ASSERT_TRUE(lista) << LogLines::all() << "\nmenu enabled " << menu()->isEnabled();
        EXPECT_EQ(textos(lista), (QStringList{"hello", "goodbye", "teacher", "student"}));
        EXPECT_FALSE(menu()->isVisible());
        EXPECT_FALSE(LogLines::contains("frmPalavras")) << LogLines::all();

        lista->ImageButtonAudio_Click(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menu()->isVisible());
        EXPECT_TRUE(esperaMenuLivre());
    }
}

// A book whose words lost their text column (a suite of its own: it damages its disc): the
// word list's first screen fails to build. The window goes and the menu comes back, shown and
// taking clicks.
class WordListFailedScreenTest : public WordListAfterGapsTest {
protected:
    static void SetUpTestSuite()
    {
        WordListAfterGapsTest::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            livro.Execute(QStringLiteral("ALTER TABLE Palavras RENAME COLUMN FormatacaoRTF TO FormatacaoPerdida"));
        });
    }
};

TEST_F(WordListFailedScreenTest, AListWhoseFirstScreenFailsGivesTheMenuBack)
{
    ASSERT_TRUE(entra());
    const LogLines log;
    EXPECT_FALSE(escolheLista());
    EXPECT_TRUE(LogLines::contains("frmPalavras: first screen")) << LogLines::all();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmPalavras>());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(esperaMenuLivre());
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
}

} // namespace
} // namespace pel::test
