// The course disc taken out of its drive and put back while the student works, through the real
// windows: the drive table's D: entry points at an empty folder (a CD-ROM drive without a disc
// reads "not ready") and then at the course again.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "platform/Drives.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

namespace pel::test {
namespace {

class DiscTest : public StudentSession {
protected:
    void tiraDisco() { trocaDisco(tmp.mkdir(QStringLiteral("sem-disco"))); }
    void devolveDisco() { trocaDisco(curso->file(QStringLiteral("d"))); }

    void trocaDisco(const QString& pasta)
    {
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(tmp.file(QStringLiteral("c")), pasta));
    }
};

TEST_F(DiscTest, ASectionChosenWithoutTheDiscSaysSoAndLeavesTheStudentOnAWorkingMenu)
{
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo("Exercises");
    const qsizetype antes = caixasMostradas().size();

    tiraDisco();
    // The click on section 1 (no player comes up to wait for).
    FxLabel* secao = nullptr;
    for (int i = 1; i <= 12 && !secao; ++i)
        if (menu()->FXColuna03[i]->Tag() == u"EX/2/1")
            secao = menu()->FXColuna03[i];
    clicaMenu(secao);
    ASSERT_EQ(caixasMostradas().size(), antes + 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_TRUE(caixasMostradas().last().contains("The drive is not ready")) << caixasMostradas().last().toStdString();

    // No half-built exercise screen stays over the menu; the menu takes the student's input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(menu()->FXColuna03[i]->isEnabled()) << "column 3, item " << i;

    // With the disc back the same choice opens the section with its toolbar.
    devolveDisco();
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixasMostradas().size(), antes + 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(static_cast<FxImage*>(p->fxImgFundo())->pixmap().isNull()) << "the toolbar's background picture is missing";
    EXPECT_TRUE(p->ImageButtonExercicios[13]->isVisible());
    EXPECT_TRUE(p->toolbarButtonEnabled(13)) << "the menu button";
    EXPECT_TRUE(p->toolbarButtonEnabled(4)) << "the next button";
}


TEST_F(DiscTest, TheDiscTakenOutWhileASectionIsOpenSaysSoAndLeavesTheToolbarToGoOnOnceItIsBack)
{
    frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 1);
    ASSERT_TRUE(p);
    botaoBarra(4); // the section's last screen
    ASSERT_EQ(player(), p);
    const qsizetype antes = caixasMostradas().size();

    // Next on the last screen brings the score board, whose pictures are on the disc.
    tiraDisco();
    botaoBarra(4);
    ASSERT_EQ(caixasMostradas().size(), antes + 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_TRUE(caixasMostradas().last().contains("The drive is not ready")) << caixasMostradas().last().toStdString();
    ASSERT_EQ(player(), p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->toolbarButtonEnabled(4)) << "the next button";
    EXPECT_TRUE(p->toolbarButtonEnabled(13)) << "the menu button";
    EXPECT_FALSE(p->barra.blnBarraOcupada);

    // With the disc back the same step brings the board.
    devolveDisco();
    botaoBarra(4);
    EXPECT_EQ(caixasMostradas().size(), antes + 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_TRUE(waitUntil([&] { return app->forms.find<frmSSB>() && app->forms.find<frmSSB>()->isVisible(); }, 5000))
        << "the score board did not come";
}

} // namespace
} // namespace pel::test
