// The tips of the print window's seven buttons through the real window: the pointer rests on a
// button and the tip that comes up is the button's text of the message catalogue, enabled or not.
#include "session/SessaoImpressao.h"

#include "core/ModMsg.h"
#include "widgets/HotSpotMap.h"

#include <QToolTip>

namespace pel::test {
namespace {

class DicasImpressaoTest : public SessaoImpressao {};

TEST_F(DicasImpressaoTest, EveryButtonShowsItsTipEnabledOrNot)
{
    entra();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela, kEspera));
    // Print, help, calibration, change printer, menu, minimise, quit.
    const int mensagens[frmImpressao::kBotoes] = {141, 140, 168, 169, 152, 145, 144};
    for (int i = 0; i < frmImpressao::kBotoes; ++i) {
        SCOPED_TRACE(QStringLiteral("button %1").arg(i).toStdString());
        QRect area;
        for (const HotSpotMap::Area& a : janela->mapaFundo.areas())
            if (a.id == QString::number(i))
                area = a.rect;
        ASSERT_FALSE(area.isNull());
        const QString esperada = TextoMensagem(*app, mensagens[i], CatalogoSistema);
        ASSERT_FALSE(esperada.isEmpty());
        levaPonteiro(janela, janela->fxImgFundo->mapTo(janela, area.center()));
        waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == esperada; }, 3000);
        EXPECT_EQ((QToolTip::isVisible() ? QToolTip::text() : QString()).toStdString(), esperada.toStdString());
        QToolTip::hideText();
    }
}

} // namespace
} // namespace pel::test
