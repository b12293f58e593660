// The print window's lists worked with the keys alone: the row the keys choose in a list is the
// one whose sections, pages and adjustment the window shows, as a click on that row gives.
#include "session/SessaoImpressao.h"

#include "printing/AjustePagina.h"

#include <QLabel>
#include <QListWidget>

namespace pel::test {
namespace {

class TecladoImpressaoTest : public SessaoImpressao {
protected:
    static QStringList linhas(const QListWidget* lista)
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->item(i)->text();
        return r;
    }
};

TEST_F(TecladoImpressaoTest, TheKeysChooseTheLessonTheSectionAndThePageAsAClickDoes)
{
    entra();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    ASSERT_GE(janela->lstLicoes->count(), 3) << linhas(janela->lstLicoes).join(" | ").toStdString();
    ASSERT_EQ(janela->lstLicoes->item(0)->text(), "Lesson 1");
    ASSERT_EQ(janela->lstLicoes->item(2)->text(), "Lesson 2");

    // From lesson 2, two rows up: lesson 1, past its test.
    QTest::mouseClick(janela->lstLicoes->viewport(), Qt::LeftButton, {},
                      janela->lstLicoes->visualItemRect(janela->lstLicoes->item(2)).center());
    ASSERT_EQ(app->menu.CodLicaoAtual, 2);
    QTest::keyClick(janela->lstLicoes, Qt::Key_Up);
    QTest::keyClick(janela->lstLicoes, Qt::Key_Up);
    ASSERT_EQ(janela->lstLicoes->currentItem(), janela->lstLicoes->item(0));
    EXPECT_EQ(app->menu.CodLicaoAtual, 1) << "the lesson chosen with the keys is the lesson worked on";
    EXPECT_EQ(janela->lblPaginas->text(), "Lesson 1");
    ASSERT_TRUE(janela->lstSecoes->isVisibleTo(janela));
    ASSERT_TRUE(janela->lstSecoes->findItems("Section 1", Qt::MatchExactly).size() == 1)
        << linhas(janela->lstSecoes).join(" | ").toStdString();

    // Down the sections to section 1: its pages are listed.
    janela->lstSecoes->setFocus();
    for (int i = 0; i < janela->lstSecoes->count()
                    && !(janela->lstSecoes->currentItem() && janela->lstSecoes->currentItem()->text() == "Section 1");
         ++i)
        QTest::keyClick(janela->lstSecoes, Qt::Key_Down);
    ASSERT_TRUE(janela->lstSecoes->currentItem());
    EXPECT_EQ(app->menu.CodSecaoAtual, 1);
    EXPECT_EQ(janela->lblPaginas->text(), "Lesson 1  -  Section 1");
    ASSERT_GE(janela->lstPaginas->count(), 1) << "the section's pages";

    // A page chosen with the keys shows its adjustment; moving on without choosing changes nothing.
    janela->lstPaginas->setFocus();
    QTest::keyClick(janela->lstPaginas, Qt::Key_Home);
    EXPECT_FALSE(janela->fundoBotoes->isVisibleTo(janela));
    QTest::keyClick(janela->lstPaginas, Qt::Key_Space);
    ASSERT_EQ(janela->lstPaginas->selectedItems(), QList<QListWidgetItem*>{janela->lstPaginas->item(0)})
        << "Space marks the row under the keyboard alone";
    EXPECT_TRUE(janela->fundoBotoes->isVisibleTo(janela)) << "the page's adjustment is shown";
    QTest::keyClick(janela->lstPaginas, Qt::Key_Space);
    EXPECT_TRUE(janela->lstPaginas->selectedItems().isEmpty());
    EXPECT_FALSE(janela->fundoBotoes->isVisibleTo(janela)) << "no page chosen, no adjustment";
}

} // namespace
} // namespace pel::test
