// The score board's jump to the screen left open, with the toolbar's Menu clicked while the jump is
// still on its way: the board is gone and the player shows, and each step after the board's unload
// yields (the statement it starts may play there). The Menu click taken in such a yield unloads
// the player under the jump and the board's click: neither may go on with the player gone.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

constexpr int kProximo = 4;
constexpr int kPlacar = 12;
constexpr int kMenu = 13;
constexpr int kPrimeiraPendente = 4;

class MenuNoSaltoTest : public StudentSession {};

TEST_F(MenuNoSaltoTest, AMenuClickTakenInTheJumpsYieldLeavesForTheMenu)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    const qint16 primeira = app->bd.intTelaAtual;
    botaoBarra(kProximo);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != primeira && !p->blnNavegando(); }, 5000));
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(caixa);
    digita(caixa, "grandmother");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000));
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());

    // The Menu click comes in the first yield in which the board is gone and the player shows,
    // inside the board's click, as a student's click comes while the jump's steps yield.
    const QPointer<frmExercicios> jogador(p);
    bool clicado = false;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (clicado || !jogador || !jogador->isVisible() || app->forms.find<frmSSB>())
            return;
        clicado = true;
        botaoBarra(kMenu);
    });
    vigia.start();
    clica(placar()->ImageButton[kPrimeiraPendente]);
    vigia.stop();
    ASSERT_TRUE(clicado) << "the jump never yielded with the player shown";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(waitUntil([&] { return !jogador && menu() && menu()->isVisible(); }, 10000))
        << "the player did not give way to the menu";
    EXPECT_FALSE(app->forms.find<frmSSB>());
    // The program goes on: the section opens again from the menu.
    EXPECT_TRUE(escolheSecao(5));
}

} // namespace
} // namespace pel::test
