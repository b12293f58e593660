// A book in Spanish, through the real windows: the sample book with its language set to "ESP",
// so that the book's own texts (menu captions, the player's labels) are the Spanish ones, which
// run longer than the English ones.
#include "session/LivroDaSessao.h"

#include "menu/frmMenu.h"
#include "widgets/FxControls.h"

#include <QFontMetrics>

namespace pel::test {
namespace {

class LivroEspanholTest : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")),
                    [](db::Database& livro) { livro.Execute(QStringLiteral("UPDATE Identificacao SET IdiomaLivro = 'ESP'")); });
    }
};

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
