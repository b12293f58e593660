// A window unloaded by what one of its controls' events ran meanwhile: the pointer moved over a
// toolbar button redraws the button with the events handled, and among them the student's Menu
// command (or a box answered) unloads the player. The event goes no further; the program goes on
// with the lesson menu. Before, Qt handed the move on to the deleted background picture and the
// program crashed.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace pel::test {
namespace descarganoevento {

class DescargaNoEventoTest : public StudentSession {};

constexpr int kMenu = 13;

TEST_F(DescargaNoEventoTest, APointerMoveOverTheToolbarWhoseWaitUnloadsThePlayerEndsThereAndTheMenuAnswers)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return !p->blnNavegando(); }, kEspera));
    QWidget* fundo = p->fxImgFundo();
    QPoint sobreBotao(-1, -1);
    for (int y = 0; y < fundo->height() && sobreBotao.x() < 0; y += 2)
        for (int x = 0; x < fundo->width() && sobreBotao.x() < 0; x += 2) {
            const int botao = p->hotSpotFundo(QPoint(x, y));
            if (botao >= 0 && botao != kMenu && p->toolbarButtonEnabled(botao))
                sobreBotao = QPoint(x, y);
        }
    ASSERT_GE(sobreBotao.x(), 0) << "no enabled toolbar button on the background";

    const QPointer<frmExercicios> jogador(p);
    const QPointer<QWidget> figura(fundo);
    // The Menu command waits as an event of its own, handled among those the button's redraw lets
    // through; the window's deletion comes with them, as it does when the unload came from an
    // event loop outside the redraw's (the statement's sound waited for, in the run that crashed).
    QMetaObject::invokeMethod(
        p,
        [p] {
            p->ImageButtonExercicios_Click(kMenu);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        Qt::QueuedConnection);
    QMouseEvent movimento(QEvent::MouseMove, QPointF(sobreBotao), QPointF(fundo->mapToGlobal(sobreBotao)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fundo, &movimento);

    // The player went while the move was handled, its background picture with it.
    EXPECT_FALSE(figura);
    EXPECT_FALSE(jogador);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, kEspera));
    ASSERT_TRUE(menu() && menu()->isVisible());
    // The menu takes the student's next choice.
    EXPECT_TRUE(escolheSecao(2));
}

} // namespace descarganoevento
} // namespace pel::test
