// A book in Spanish, through the real windows: the sample course as mkcourse --language ESP writes
// it, so that the book's own texts (menu captions, the player's labels, the tests' names) are the
// Spanish ones, which run longer than the English ones.
#include "common/StudentSession.h"

#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QFontMetrics>

namespace pel::test {
namespace {

class LivroEspanholTest : public StudentSession {
protected:
    static void SetUpTestSuite() { escreveCurso(QStringLiteral("ESP")); }
};

// The book is Spanish: the practice test's parts are named in Spanish, and the player leaves the
// inverted marks' buttons (21 and 22) uncovered.
TEST_F(LivroEspanholTest, TheTestsAreNamedInSpanishAndTheInvertedMarksCanBeTyped)
{
    ASSERT_TRUE(entra());
    ASSERT_EQ(app->geral.strIdiomaLivro, "ESP");
    clicaMenu(itemMenu(1, QStringLiteral("Practice Test 1")));
    const QString grupos = colunaMenu(2).join(QStringLiteral(", "));
    EXPECT_TRUE(grupos.contains(QStringLiteral("Comprensión auditiva|"))) << grupos.toStdString();
    EXPECT_TRUE(grupos.contains(QStringLiteral("Pruebas de práctica|"))) << grupos.toStdString();

    escolheLicao(1);
    escolheGrupo(QStringLiteral("Ejercicios"));
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(p->fxImgTampao->isVisibleTo(p));
    for (int i : {21, 22})
        EXPECT_TRUE(p->ImageButtonExercicios[i]->isVisibleTo(p)) << i;
}

// "Texto para completar" and "Actividad de texto" are wider than an item of column 3: each is
// shown whole, on two lines, instead of losing its ends on both sides.
TEST_F(LivroEspanholTest, ALongCaptionOfColumnThreeIsShownWhole)
{
    ASSERT_TRUE(entra());
    ASSERT_EQ(app->geral.strIdiomaLivro, "ESP");
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Escucha y completa"));
    const QStringList itens = colunaMenu(3);
    ASSERT_EQ(itens.size(), 2) << itens.join(", ").toStdString();
    for (int i = 1; i <= 2; ++i) {
        const FxLabel* item = menu()->FXColuna03[i];
        const QString legenda = item->Caption();
        const QFontMetrics medida(item->font());
        ASSERT_GT(medida.horizontalAdvance(legenda), item->width()) << legenda.toStdString();
        const int quebra = item->WordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect ocupado = medida.boundingRect(item->rect(), int(Qt::AlignCenter) | quebra, legenda);
        EXPECT_TRUE(item->rect().contains(ocupado))
            << legenda.toStdString() << ": " << ocupado.width() << " x " << ocupado.height() << " in "
            << item->width() << " x " << item->height();
    }
}

} // namespace
} // namespace pel::test
