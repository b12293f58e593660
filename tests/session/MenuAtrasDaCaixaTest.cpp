// A box over the lesson menu holds the menu behind it: a click on a menu button there neither
// closes the box nor runs the button, and the box's own buttons answer it as ever.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmMensagem.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "printing/frmImpressao.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace pel::test {
namespace {

enum : int { Imprimir = 2, Fechar = 8 };

class MenuAtrasDaCaixaTest : public StudentSession {
protected:
    // Lesson 1's first exercise section in column 3 of the menu.
    FxLabel* itemSecao() const
    {
        for (int i = 1; i <= 12; ++i)
            if (menu()->FXColuna03[i]->Tag() == u"EX/1/1" && !menu()->FXColuna03[i]->Caption().isEmpty())
                return menu()->FXColuna03[i];
        return nullptr;
    }
};

// Lesson 1's first section, started and left: opened again, it asks what to do. A click on the
// menu's Print or X behind that box neither closes it nor opens the print window or the quit
// question; the box's Cancel then closes it and its OK opens the section.
TEST_F(MenuAtrasDaCaixaTest, AClickOnAMenuButtonBehindTheSectionsBoxNeitherClosesItNorRuns)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    TrueFalse* item = p->objetos.TrueFalse[1];
    ASSERT_TRUE(item);
    digita(item, "t");
    if (!item->Corrigido())
        tecla(13);
    ASSERT_TRUE(item->Corrigido());
    botaoBarra(13); // the menu
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    frmMenu* m = menu();
    ASSERT_TRUE(m && itemSecao());

    // A box that takes the options box's place (the click behind ran its command) is answered No
    // where it asks and OK otherwise, so that the test goes on to fail instead of waiting.
    QString textoCaixa;
    QStringList outrasCaixas;
    auto textoDe = [](const frmMensagem& b) { return b.Mensagem->text() + b.MensagemRtf->text(); };
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* b = app->forms.find<frmMensagem>();
        if (!b || !b->isVisible() || b->isUnloaded() || textoDe(*b) == textoCaixa)
            return;
        outrasCaixas << textoDe(*b);
        QTest::mouseClick(b->Button2->isVisible() ? b->Button2 : b->Button1, Qt::LeftButton);
    });

    struct Caso {
        const char* caso;
        int botao;
    } const casos[] = {{"print", Imprimir}, {"X", Fechar}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        bool abertaDepois = false;
        bool menuRetido = false;
        outrasCaixas.clear();
        respostas_->actions << [&](frmMensagem& caixa) {
            const QPointer<frmMensagem> viva(&caixa);
            textoCaixa = textoDe(caixa);
            menuRetido = !m->isEnabled();
            vigia.start();
            QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, levaPonteiro(m, m->btnMenu[c.botao]));
            doEvents();
            vigia.stop();
            abertaDepois = viva && viva->isVisible() && !viva->isUnloaded() && textoDe(*viva) == textoCaixa;
            if (abertaDepois)
                QTest::mouseClick(viva->Button2, Qt::LeftButton); // Cancel
        };
        clica(itemSecao());
        EXPECT_TRUE(menuRetido) << "the box holds the menu";
        EXPECT_TRUE(abertaDepois) << "the box is still waiting for its answer";
        EXPECT_TRUE(outrasCaixas.isEmpty()) << outrasCaixas.join(" | ").toStdString();
        EXPECT_FALSE(app->forms.find<frmImpressao>()) << "the print window opened";
        EXPECT_FALSE(player()) << "the Cancel opened the section";
        ASSERT_EQ(menu(), m);
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->isEnabled()) << "the Cancel gave the menu back";
    }

    respostas_->actions << BoxAnswerer::choose(1);
    clica(itemSecao());
    EXPECT_TRUE(waitUntil([&] { return player() && player()->isVisible(); }, 5000)) << "the OK opens the section";
}

} // namespace
} // namespace pel::test
