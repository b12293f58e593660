// Back to the menu from a section, with the player's menu button and with the score board's: the
// menu comes up before its column movie has reached the frame of column 3 open, so that the movie
// plays in view in a window that has the keyboard, and the movie still ends on that frame with the
// section marked in column 3.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

#include <QApplication>

namespace pel::test {
namespace voltamenu {

constexpr int kPlacar = 12;
constexpr int kMenu = 13;
constexpr int kMenuDoPlacar = 8;

// What the menu's window showed as it was painted: whether it had the keyboard the first time,
// and the frames its movie stood at in the paints made while the movie played.
class Pinturas : public QObject {
public:
    explicit Pinturas(frmMenu* menu) : menu_(menu) { qApp->installEventFilter(this); }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    bool pintado = false;
    bool ativo = false;
    QList<int> quadrosTocando;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !alvo->isWidgetType() || static_cast<QWidget*>(alvo)->window() != menu_)
            return false;
        if (!pintado) {
            pintado = true;
            ativo = QApplication::activeWindow() == menu_;
        }
        if (menu_->Flash->IsPlaying())
            quadrosTocando << menu_->Flash->CurrentFrame();
        return false;
    }

private:
    frmMenu* menu_;
};

class VoltaMenuTest : public StudentSession {};

TEST_F(VoltaMenuTest, TheMenuShowsAtOnceAndItsMovieEndsOnColumnThree)
{
    for (const bool pelaPlacar : {false, true}) {
        SCOPED_TRACE(pelaPlacar ? "the board's menu button" : "the player's menu button");
        if (pelaPlacar)
            novaSessao();
        frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 1);
        ASSERT_TRUE(p);
        frmMenu* m = menu();
        ASSERT_FALSE(m->isVisible());
        const int colunaTres = m->Flash->TotalFrames() - 1;
        if (pelaPlacar) {
            botaoBarra(kPlacar);
            ASSERT_TRUE(waitUntil([&] { return placarAberto(); }, kEspera));
        }
        Pinturas pintura(m);
        if (pelaPlacar)
            placar()->ButtonSSB_Click(kMenuDoPlacar);
        else
            botaoBarra(kMenu);
        ASSERT_TRUE(waitUntil([&] { return !player() && menu() && !menu()->Flash->IsPlaying(); }, kEspera));

        EXPECT_TRUE(pintura.pintado);
        ASSERT_FALSE(pintura.quadrosTocando.isEmpty()) << "the menu's movie played where no one saw it";
        EXPECT_LT(pintura.quadrosTocando.first(), colunaTres);
        EXPECT_TRUE(pintura.ativo) << "another window had the keyboard while the menu's movie played";
        EXPECT_EQ(m->Flash->CurrentFrame(), colunaTres);
        FxLabel* secao = itemMenu(3, QStringLiteral("Section 1"));
        ASSERT_TRUE(secao) << colunaMenu(3).join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(secao->isVisible());
        EXPECT_TRUE(secao->FontBold());
        EXPECT_TRUE(esperaMenuLivre());
    }
}

} // namespace voltamenu
} // namespace pel::test
