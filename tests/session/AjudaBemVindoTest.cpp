// The help links of the printing welcome: the help window they open answers the student while the
// welcome still waits for its OK.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "menu/frmMenu.h"
#include "mkcourse/HelpFiles.h"
#include "platform/HelpWindow.h"
#include "printing/frmBemVindoImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

namespace pel::test {
namespace {

class AjudaBemVindoTest : public StudentSession {};

// Where the help window shows its first link to that topic, in the window's own coordinates;
// a null point when the topic shown has none.
QPoint lugarDoLink(HelpWindow& ajuda, const QString& destino)
{
    HelpBrowser* b = ajuda.browser();
    for (QTextBlock bloco = b->document()->firstBlock(); bloco.isValid(); bloco = bloco.next())
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != destino)
                continue;
            QTextCursor c(b->document());
            c.setPosition(f.position() + f.length() / 2);
            return b->viewport()->mapTo(&ajuda, b->cursorRect(c).center());
        }
    return {};
}

// The welcome's link about adjusting the pages opens that help topic; there the student clicks
// the link back to the start, with the welcome still up, and the help goes there.
TEST_F(AjudaBemVindoTest, TheHelpOpenedFromTheWelcomeFollowsItsLinksWhileTheWelcomeIsUp)
{
    // The course's help file, which the other sessions do without.
    ASSERT_TRUE(mkcourse::writeHelpFiles(tmp.file("c/KELU/HELP"), QStringLiteral("ING")));
    ASSERT_TRUE(entra());
    menu()->PrintPRO1.SelectPrinter(QStringLiteral("Workbook#2"));
    menu()->PrintPRO1.setPdfFolder(tmp.mkdir("pdf"));

    bool visto = false;
    QString topicoAberto, topicoSeguido;
    QPoint link;
    QTimer olha;
    olha.setInterval(10);
    QObject::connect(&olha, &QTimer::timeout, [&] {
        frmBemVindoImp* b = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmBemVindoImp*>(w); d && d->isVisible())
                b = d;
        if (!b || visto)
            return;
        visto = true;
        QTest::mouseClick(b->fxlblCalPag, Qt::LeftButton);
        const QList<HelpWindow*> abertas = HelpWindow::openWindows();
        if (abertas.size() == 1 && QTest::qWaitForWindowExposed(abertas[0])) {
            HelpWindow& ajuda = *abertas[0];
            topicoAberto = ajuda.currentTopic();
            link = lugarDoLink(ajuda, QStringLiteral("index.htm"));
            if (!link.isNull())
                QTest::mouseClick(ajuda.windowHandle(), Qt::LeftButton, {}, link);
            topicoSeguido = ajuda.currentTopic();
        }
        b->chkNaoMostrar->setChecked(true);
        QTest::mouseClick(b->cmdOK, Qt::LeftButton);
    });
    olha.start();
    menu()->btnMenu_Click(2);
    waitUntil([&] { return visto; }, 3000);
    olha.stop();

    ASSERT_TRUE(visto) << "the welcome did not show";
    ASSERT_FALSE(topicoAberto.isEmpty()) << "the link opened no help";
    EXPECT_FALSE(topicoAberto.endsWith(QStringLiteral("index.htm"))) << topicoAberto.toStdString();
    ASSERT_FALSE(link.isNull()) << "the topic has no link back to the start";
    EXPECT_TRUE(topicoSeguido.endsWith(QStringLiteral("index.htm")))
        << "the help did not follow its link: " << topicoSeguido.toStdString();
    HelpWindow::closeAll();
}

} // namespace
} // namespace pel::test
