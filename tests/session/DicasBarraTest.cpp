// The tips of the exercise toolbar through the real window: the pointer rests on a button and
// the tip that comes up beside it is the button's text of the message catalogue, enabled or not.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "player/BarraExercicios.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>
#include <QWindow>

namespace pel::test {
namespace {

class DicasBarraTest : public StudentSession {
protected:
    // The tip shown once the pointer glided from the window's middle onto the middle of button i
    // and rests there: the expected text as soon as it shows, else what shows after the bound
    // ("" for no tip). A tip that came up under the pointer is a failure: on a desktop the pointer
    // then leaves the window for the tip, which goes at once.
    QString dicaDoBotao(frmExercicios* p, int i, const QString& esperada)
    {
        const QPoint centro = p->ImageButtonExercicios[i]->geometry().center();
        levaPonteiro(p, centro);
        waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == esperada; }, 3000);
        // The pointer's picture: down and right of its point.
        const QRect ponteiro(p->mapToGlobal(centro), QSize(16, 16));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                EXPECT_FALSE(w->geometry().intersects(ponteiro)) << "the tip lies under the pointer";
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Lesson 1's first section, its first screen: Back, Next's neighbours and the bar's buttons are
// disabled there, the rest enabled. An English book with gap sections: every button but the
// inverted marks has its tip.
TEST_F(DicasBarraTest, EveryToolbarButtonShowsItsTipEnabledOrNot)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == p; }, 3000));
    ASSERT_FALSE(p->toolbarButtonEnabled(1)) << "Back on the section's first screen";
    for (int i = 0; i <= 20; ++i) {
        const int numero = mensagemDicaBotao(i, QStringLiteral("ING"), true);
        ASSERT_NE(numero, 0) << i;
        SCOPED_TRACE(QStringLiteral("button %1 (%2)").arg(i).arg(p->toolbarButtonEnabled(i) ? "enabled" : "disabled")
                         .toStdString());
        const QString esperada = TextoMensagem(*app, numero, CatalogoSistema);
        EXPECT_EQ(dicaDoBotao(p, i, esperada).toStdString(), esperada.toStdString());
    }
}

} // namespace
} // namespace pel::test
