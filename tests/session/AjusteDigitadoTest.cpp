// The adjustment area of the print window: a page adjustment typed in millimetres is what the page
// is printed with, and the notes beside the area show their texts whole.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "menu/frmMenu.h"
#include "printing/AjustePagina.h"
#include "printing/frmImpressao.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cmath>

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
    // A student in the print window from the menu, page 1 of lesson 1's first section chosen; the
    // printing welcome was put away for good before. Null when the window did not open.
    frmImpressao* abrePagina1()
    {
        if (!entra())
            return nullptr;
        menu()->PrintPRO1.SelectPrinter(QStringLiteral("Workbook#2"));
        menu()->PrintPRO1.setPdfFolder(tmp.mkdir("pdf"));
        app->bd.rsIdentificacaoAluno->MoveFirst();
        app->bd.rsIdentificacaoAluno->Edit();
        app->bd.rsIdentificacaoAluno->setValue(QStringLiteral("NaoMostraBVImp"), true);
        app->bd.rsIdentificacaoAluno->Update();
        menu()->btnMenu_Click(2);
        frmImpressao* janela = app->forms.find<frmImpressao>();
        if (!janela || !janela->isVisible())
            return nullptr;
        janela->activateWindow();
        if (!QTest::qWaitForWindowActive(janela))
            return nullptr;
        clicaLinha(janela->lstLicoes, "Lesson 1");
        clicaLinha(janela->lstSecoes, "Section 1");
        clicaLinha(janela->lstPaginas, " Page 1");
        return janela;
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
    frmImpressao* janela = abrePagina1();
    ASSERT_TRUE(janela);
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

// The two notes beside the area, the scale's and the adjustment's: each shows its text from its
// first line, down to its last line of text within the box, without scroll bars.
TEST_F(AjusteDigitadoTest, TheNotesBesideTheAreaShowTheirTextsWholeWithoutScrollBars)
{
    frmImpressao* janela = abrePagina1();
    ASSERT_TRUE(janela);
    for (QTextEdit* t : {janela->txtEscala, janela->txtAjuste}) {
        SCOPED_TRACE(t->objectName().toStdString());
        ASSERT_TRUE(t->isVisible());
        ASSERT_FALSE(t->toPlainText().trimmed().isEmpty());
        int fim = 0;
        for (QTextBlock b = t->document()->firstBlock(); b.isValid(); b = b.next())
            if (!b.text().trimmed().isEmpty())
                fim = int(std::ceil(t->document()->documentLayout()->blockBoundingRect(b).bottom()));
        EXPECT_LE(fim, t->viewport()->height()) << "the text is cut";
        EXPECT_FALSE(t->verticalScrollBar()->isVisible());
        EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
        EXPECT_EQ(t->verticalScrollBar()->value(), 0);
    }
}

} // namespace
} // namespace pel::test
