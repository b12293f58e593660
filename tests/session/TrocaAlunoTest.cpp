// The menu's change-student button hands the computer to the next student: the identification
// box comes back with nothing of the previous student's session left open over it.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmAbertura.h"
#include "core/frmCaixa.h"
#include "menu/frmMenu.h"
#include "mkcourse/HelpFiles.h"
#include "platform/HelpWindow.h"

namespace pel::test {
namespace {

class TrocaAlunoTest : public StudentSession {};

QList<HelpWindow*> ajudasVisiveis()
{
    QList<HelpWindow*> visiveis;
    for (HelpWindow* w : HelpWindow::openWindows())
        if (w->isVisible())
            visiveis << w;
    return visiveis;
}

// Ana reads the help from the menu, then gives the computer to the next student: the help she
// opened goes with her session, and the next student finds the box alone.
TEST_F(TrocaAlunoTest, TheHelpOpenedFromTheMenuGoesWithTheStudent)
{
    ASSERT_TRUE(mkcourse::writeHelpFiles(tmp.file("c/KELU/HELP"), QStringLiteral("ING")));
    ASSERT_TRUE(entra());
    clica(menu()->btnMenu[1]);
    ASSERT_TRUE(waitUntil([] { return !ajudasVisiveis().isEmpty(); }, 3000)) << "the help did not open";

    respondeCaixa(1);
    clica(menu()->btnMenu[7]);
    // The program starts over: the opening, which the student skips with a click, and the box.
    ASSERT_TRUE(waitUntil([this] { return abertura() && abertura()->isVisible(); }, 10000))
        << "the program did not start over; boxes: " << caixasMostradas().join(QStringLiteral(" | ")).toStdString();
    abertura()->contaDispositivosSom = [] { return 0; };
    if (!waitUntil([this] { return caixa() && caixa()->isVisible(); }, 1000))
        clica(abertura(), QPoint(5, 5));
    ASSERT_TRUE(waitUntil([this] { return caixa() && caixa()->isVisible(); }, 10000))
        << "the identification box did not come back";
    EXPECT_TRUE(ajudasVisiveis().isEmpty()) << "the previous student's help is still open over the box";

    // The next student opens the help again.
    ASSERT_TRUE(identifica(QStringLiteral("BIA"), QStringLiteral("3B")));
    clica(menu()->btnMenu[1]);
    EXPECT_TRUE(waitUntil([] { return !ajudasVisiveis().isEmpty(); }, 3000)) << "the help did not open again";
}

} // namespace
} // namespace pel::test
