// Tab and Shift+Tab between the items of a screen that take the keyboard, in the real player on the
// sample course: the next item in the screen's tab order gets the focus, and what the student
// types then goes into it.
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/OrdenacaoSimples.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QTest>

#include <functional>

namespace pel::test {
namespace {

struct CasoTab {
    const char* nome;
    int licao;
    int secao;
    int questao;
    int botaoCaixa; // the answer to the timed test's clock question; 0 for none
    std::function<QList<ItemControl*>(frmExercicios*)> itens;
    const char* resposta; // the member that holds the item's answer
    const char* primeiro; // typed into the first item before Tab; may be empty
    const char* segundo;  // typed after Tab
};

template <class Colecao>
QList<ItemControl*> comoItens(const Colecao& colecao)
{
    QList<ItemControl*> lista;
    for (auto* item : elementos(colecao))
        lista << item;
    return lista;
}

const CasoTab kCasos[] = {
    {"true or false in a test", 1, 4, 1, 1, [](frmExercicios* p) { return comoItens(p->objetos.TrueFalse); }, "Default", "F", "T"},
    {"ordering in a test", 3, 4, 3, 2, [](frmExercicios* p) { return comoItens(p->objetos.OrdenacaoSimples); }, "Default", "2",
     "1"},
    {"typed box to a free answer box", 2, 5, 2, 0, [](frmExercicios* p) { return comoItens(p->objetos.ConteudoResposta); },
     "Text", "", "Anna"},
    {"true or false in exercises", 2, 1, 2, 0, [](frmExercicios* p) { return comoItens(p->objetos.TrueFalse); }, "Default", "",
     "F"},
};

class TabOrderTest : public SessaoQuestoes, public ::testing::WithParamInterface<CasoTab> {
protected:
    // The box of an item that takes the keyboard.
    static QWidget* caixaDe(ItemControl* item)
    {
        for (QWidget* w : item->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus)
                return w;
        return nullptr;
    }
    static bool focoEm(QWidget* w)
    {
        QWidget* foco = w->window()->focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }
    // The case's screen, the player active.
    frmExercicios* abreTela(const CasoTab& caso)
    {
        if (!entra())
            return nullptr;
        escolheLicao(caso.licao);
        escolheGrupo("Exercises");
        if (caso.botaoCaixa)
            respondeCaixa(caso.botaoCaixa);
        frmExercicios* p = vaiParaQuestao(escolheSecao(caso.secao), caso.questao);
        if (p) {
            p->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        }
        return p;
    }
    // The case's items on its screen (empty, the test failed, when the screen is not there).
    QList<ItemControl*> itensDaTela(const CasoTab& caso, frmExercicios*& p)
    {
        p = abreTela(caso);
        if (!p) {
            ADD_FAILURE() << caixasMostradas().join(" | ").toStdString();
            return {};
        }
        return caso.itens(p);
    }
    // A click into the item's box, which takes the focus.
    bool foca(ItemControl* item)
    {
        clica(caixaDe(item));
        return waitUntil([&] { return focoEm(item); }, 2000);
    }
    // Where the player's focus is, for a failure message.
    static std::string foco(frmExercicios* p)
    {
        return std::string("focus on ") + (p->focusWidget() ? p->focusWidget()->metaObject()->className() : "nothing");
    }
    // Keys as the student types them: into whatever has the player's focus.
    void escreve(frmExercicios* p, const QString& texto)
    {
        for (QChar c : texto) {
            QWidget* foco = p->focusWidget();
            QTest::keyClicks(foco ? foco : p, QString(c));
        }
    }
};

TEST_P(TabOrderTest, TabMovesToTheNextItemAndTheTypingFollows)
{
    const CasoTab& caso = GetParam();
    frmExercicios* p = nullptr;
    const QList<ItemControl*> itens = itensDaTela(caso, p);
    ASSERT_GE(itens.size(), 2);
    ItemControl* primeiro = itens[0];
    ItemControl* segundo = itens[1];
    ASSERT_LT(primeiro->TabIndex(), segundo->TabIndex());
    ASSERT_TRUE(caixaDe(primeiro) && caixaDe(segundo));

    ASSERT_TRUE(foca(primeiro));
    escreve(p, QString::fromLatin1(caso.primeiro));
    tecla(9);
    EXPECT_TRUE(waitUntil([&] { return focoEm(segundo); }, 2000)) << foco(p);
    escreve(p, QString::fromLatin1(caso.segundo));
    EXPECT_TRUE(waitUntil([&] { return segundo->property(caso.resposta).toString() == caso.segundo; }, 2000))
        << segundo->property(caso.resposta).toString().toStdString();
    EXPECT_EQ(primeiro->property(caso.resposta).toString(), caso.primeiro);
}

// Shift+Tab goes back the same way.
TEST_P(TabOrderTest, ShiftTabMovesBackToThePreviousItem)
{
    const CasoTab& caso = GetParam();
    frmExercicios* p = nullptr;
    const QList<ItemControl*> itens = itensDaTela(caso, p);
    ASSERT_GE(itens.size(), 2);
    ASSERT_TRUE(foca(itens[1]));
    tecla(9, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return focoEm(itens[0]); }, 2000))
        << foco(p);
}

// Tab from the last box goes round to the first one, not to a button out of sight, and the
// letter typed then lands there.
TEST_P(TabOrderTest, TabFromTheLastItemGoesRoundToTheFirst)
{
    const CasoTab& caso = GetParam();
    frmExercicios* p = nullptr;
    const QList<ItemControl*> itens = itensDaTela(caso, p);
    ASSERT_GE(itens.size(), 2);
    ItemControl* ultimo = itens.last();
    ItemControl* primeiro = itens.first();
    ASSERT_TRUE(foca(ultimo));
    tecla(9);
    EXPECT_TRUE(waitUntil([&] { return focoEm(primeiro); }, 2000)) << foco(p);
    ASSERT_TRUE(primeiro->property(caso.resposta).toString().isEmpty());
    escreve(p, QString::fromLatin1(caso.segundo));
    // An exercise corrects the letter at once and may show the right one instead: it is there either way.
    EXPECT_TRUE(waitUntil([&] { return !primeiro->property(caso.resposta).toString().isEmpty(); }, 2000)) << foco(p);
}

INSTANTIATE_TEST_SUITE_P(Itens, TabOrderTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoTab>& info) {
                             std::string nome;
                             for (const char* c = info.param.nome; *c; ++c)
                                 nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nome;
                         });

} // namespace
} // namespace pel::test
