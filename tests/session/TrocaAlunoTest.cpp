// The menu's change-student button hands the computer to the next student: the identification
// box comes back with nothing of the previous student's session left open over it.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmAbertura.h"
#include "core/frmCaixa.h"
#include "core/frmMensagem.h"
#include "menu/frmMenu.h"
#include "mkcourse/HelpFiles.h"
#include "platform/HelpWindow.h"
#include "printing/PrintPRO.h"
#include "printing/frmImpressao.h"

#include <QTest>
#include <QTimer>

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

// The menu's print button on a machine without a printer: the print window's load asks first, over
// the menu. The student clicks the change-student button behind that box: the menu takes no button
// there, so the student's file stays open and, once the box is answered, the print window opens
// on the student's lessons (where the program started over under the waiting load and crashed).
TEST_F(TrocaAlunoTest, TheChangeOfStudentTakesNoClickWhileThePrintWindowAsksForAPrinter)
{
    if (!PrintPRO::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer: the print window asks for none";
    ASSERT_TRUE(entra());
    // The change of student's question, should it come, answered Yes as the student did.
    QTimer sim;
    sim.setInterval(20);
    bool trocaPerguntada = false;
    QObject::connect(&sim, &QTimer::timeout, [&] {
        auto* caixa = app->forms.find<frmMensagem>();
        if (caixa && caixa->isVisible() && !caixa->isUnloaded() && app->mensagem.intTipoCaixaMsg == 4) {
            trocaPerguntada = true;
            QTest::mouseClick(caixa->buttons()[0], Qt::LeftButton);
        }
    });
    sim.start();
    bool semImpressora = false;
    respostas_->actions << [&](frmMensagem& caixa) {
        semImpressora = true;
        const QPointer<frmMensagem> aberta(&caixa);
        frmMenu* m = menu();
        QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, levaPonteiro(m, m->btnMenu[7]));
        doEvents();
        if (aberta && aberta->isVisible())
            BoxAnswerer::press(1)(*aberta);
    };
    clica(menu()->btnMenu[2]);
    ASSERT_TRUE(semImpressora) << caixasMostradas().join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([this] { return app->forms.find<frmImpressao>() && app->forms.find<frmImpressao>()->isVisible(); }, 5000))
        << "the print window did not open";
    auto* janela = app->forms.find<frmImpressao>();
    EXPECT_FALSE(trocaPerguntada) << "the change of student ran behind the box";
    EXPECT_FALSE(abertura() && abertura()->isVisible()) << "the program started over";
    EXPECT_TRUE(app->bd.dbAluno) << "the student's file was closed";
    EXPECT_GT(janela->lstLicoes->count(), 0);
    EXPECT_FALSE(menu()->isVisible());
}

} // namespace
} // namespace pel::test
