// A page adjustment typed in millimetres on the print window is what the page is printed with.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "menu/frmMenu.h"
#include "printing/AjustePagina.h"
#include "printing/frmImpressao.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace pel::test {
namespace {

class AjusteDigitadoTest : public StudentSession {
protected:
    static void clicaLinha(QListWidget* lista, const QString& texto)
    {
        const QList<QListWidgetItem*> itens = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(itens[0]).center());
    }
    // The left and top adjustment stored for a page.
    QVariantMap ajuste(int pagina) const
    {
        const QList<QVariantMap> l = linhasAluno(
            "SELECT PosicaoEsquerda, PosicaoSuperior FROM ObjetosImpressao WHERE CodPagina = ? AND "
            "NomeObjeto = 'Ajuste' AND IndiceObjeto = 1",
            {pagina});
        return l.size() == 1 ? l[0] : QVariantMap();
    }
};

// Page 1 chosen (7 mm, no move), then 9,5 typed into the horizontal box and the box left with Tab:
// the page's adjustment is the guide's new place, 450 screen twips from the 7 mm mark (142.5 printer
// twips, on the 15-twip grid 150), before any guide is dragged or any other page clicked.
TEST_F(AjusteDigitadoTest, AValueTypedInMillimetresIsKeptForThePageWhenTheBoxIsLeft)
{
    ASSERT_TRUE(entra());
    menu()->PrintPRO1.SelectPrinter(QStringLiteral("Workbook#2"));
    menu()->PrintPRO1.setPdfFolder(tmp.mkdir("pdf"));
    // The printing welcome was put away for good before.
    app->bd.rsIdentificacaoAluno->MoveFirst();
    app->bd.rsIdentificacaoAluno->Edit();
    app->bd.rsIdentificacaoAluno->setValue(QStringLiteral("NaoMostraBVImp"), true);
    app->bd.rsIdentificacaoAluno->Update();
    menu()->btnMenu_Click(2);
    frmImpressao* janela = app->forms.find<frmImpressao>();
    ASSERT_TRUE(janela && janela->isVisible());
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));

    clicaLinha(janela->lstLicoes, "Lesson 1");
    clicaLinha(janela->lstSecoes, "Section 1");
    clicaLinha(janela->lstPaginas, " Page 1");
    ASSERT_EQ(ajuste(1).value("PosicaoEsquerda").toInt(), 0);

    QLineEdit* caixa = janela->fundoBotoes->TextX;
    QTest::mouseClick(caixa, Qt::LeftButton);
    caixa->selectAll();
    QTest::keyClicks(caixa, "95");
    ASSERT_EQ(caixa->text(), "9,5");
    QTest::keyClick(caixa, Qt::Key_Tab);
    EXPECT_EQ(caixa->text(), "9,50");
    const QVariantMap a = ajuste(1);
    EXPECT_EQ(a.value("PosicaoEsquerda").toInt(), 150) << "the typed value was not kept";
    EXPECT_EQ(a.value("PosicaoSuperior").toInt(), 0);
}

} // namespace
} // namespace pel::test
