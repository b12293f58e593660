// The menu's save box, as a student fills it: the list offers what can be saved, and each entry
// chosen names that lesson or test.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmMensagem.h"
#include "menu/frmMenu.h"

#include <QComboBox>

namespace pel::test {
namespace {

class SalvarDoMenuTest : public StudentSession {};

// The student has just opened the preliminary test's column. The save box lists the lessons and
// the tests the menu lists on their own, each with its own lesson and section; the book's videos,
// which hold no work to save, are not among them (chosen, they saved the column opened last).
TEST_F(SalvarDoMenuTest, TheSaveListOffersOnlyWhatItSavesAndEachEntryNamesItself)
{
    ASSERT_TRUE(entra());
    FxLabel* teste = itemMenu(1, QStringLiteral("Practice Test 1"));
    ASSERT_TRUE(teste) << colunaMenu(1).join(QStringLiteral(", ")).toStdString();
    clicaMenu(teste);
    ASSERT_TRUE(itemMenu(1, QStringLiteral("Videos of the book"))) << "the book's videos are not in the menu";

    QStringList escolhas;
    respostas_->actions << [&](frmMensagem& b) {
        for (int i = 0; i < b.cmbLicaoMsg->count(); ++i) {
            b.cmbLicaoMsg->setCurrentIndex(i);
            escolhas << b.cmbLicaoMsg->itemText(i) + u'=' + app->mensagem.strLicaoMsg + u'/' + app->mensagem.strSecaoMsg;
        }
        QTest::mouseClick(b.Button2, Qt::LeftButton);
    };
    clica(menu()->btnMenu[3]);
    ASSERT_TRUE(waitUntil([&] { return !escolhas.isEmpty(); }, 5000)) << "the save box did not open";
    EXPECT_EQ(escolhas, (QStringList{"Lesson 1=1/0", "Practice Test 1=1/6", "Lesson 2=2/0", "Practice Test 2=2/6",
                                     "Lesson 3=3/0", "Lesson 4=4/0"}))
        << escolhas.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace pel::test
