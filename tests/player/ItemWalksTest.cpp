// The items' walks over their sisters in the player's arrays: a question's later screen keeps its
// items' numbers, so two items there may be numbers 1 and 3 with a hole between them, and the
// item numbered 3 lies above the array's count. Each walk from the first item still reaches it.
#include "player/PlayerFixture.h"

#include "items/DragDropOrigem.h"
#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace pel::test {
namespace itemwalks {

const TelaAmostra kVF = {1, 1, "OT", 1, 111};
constexpr OleColor kAzul = 0x00FF0000u;
constexpr OleColor kBranco = 0x00FFFFFFu;

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButtons held = {})
{
    const QPointF at(5, 5);
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Items 1 and 3 of an array loaded into the player as its builder leaves them.
template <class Item>
std::pair<Item*, Item*> umETres(ControlArray<Item>& colecao, const std::function<void(Item*)>& prepara = {})
{
    Item* itens[2] = {colecao.Load(1), colecao.Load(3)};
    for (Item* item : itens) {
        item->setAuthorMode(false);
        item->Move(600, 600 + 800 * item->Index());
        if (prepara)
            prepara(item);
        item->show();
    }
    return {itens[0], itens[1]};
}

// Words 1 and 3 of the bank, on a screen of that correction mode.
std::pair<DragDropOrigem*, DragDropOrigem*> palavras(frmExercicios* p, const char* modo)
{
    p->estadoCorrecao.strModoCorrecaoAtual = QString::fromLatin1(modo);
    return umETres<DragDropOrigem>(p->objetos.DragDropOrigem, [](DragDropOrigem* w) { w->setTexto(QStringLiteral("word")); });
}

class ItemWalksTest : public PlayerFixture {};

// Each case loads items 1 and 3, acts on item 1 as the student does, and reads on item 3 whether
// the walk reached it.
TEST_F(ItemWalksTest, AWalkFromTheFirstItemReachesTheOneNumberedAboveTheCount)
{
    struct Caso {
        const char* nome;
        std::function<std::function<bool()>(frmExercicios*)> age; // acts; returns the check
    };
    const Caso casos[] = {
        {"a choice takes the other option of its group off",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = umETres<MultiplaEscolha>(p->objetos.MultiplaEscolha, [](MultiplaEscolha* o) {
                 o->setExercicioGroup(1);
                 o->setGroup(1);
                 o->setRespostaGroup(1);
                 o->setTexto(QStringLiteral("Option %1").arg(o->Index()));
             });
             c->ClicaME();
             a->ClicaME();
             return [c] { return c->BackColor() != kAzul; };
         }},
        {"a pressed word takes the other words' colours back",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = palavras(p, "DD");
             c->InvertLabelColor();
             mouse(a, QEvent::MouseButtonPress, Qt::LeftButton);
             return [c] { return c->BackColor() == c->normalBackColor(); };
         }},
        {"a word under the pointer takes the other words' colours back",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = palavras(p, "BP");
             c->InvertColor();
             mouse(a, QEvent::MouseMove);
             return [c] { return c->BackColor() == c->normalBackColor(); };
         }},
        {"a target under the pointer takes the other targets' colours back",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = umETres<OrdenacaoDestino>(p->objetos.OrdenacaoDestino);
             c->InvertColor();
             mouse(a, QEvent::MouseMove);
             return [c] { return c->BackColor() != kAzul; };
         }},
        {"a gap line's highlight takes the other lines' green off",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = umETres<Tracejado>(p->objetos.Tracejado, [](Tracejado* t) { t->setVersion(1, "[one] x"); });
             c->TrataSelecaoLacuna(1, 0);
             a->TrataSelecaoLacuna(1, 0);
             return [c] { return c->box(1)->back() == kBranco; };
         }},
        {"a corrected gap line hands the focus on to the next line",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = umETres<Tracejado>(p->objetos.Tracejado, [](Tracejado* t) {
                 t->setVersion(1, "[one] x");
                 t->setModoOperacao(2);
             });
             a->setCorrigido(true);
             a->box(1)->setFocus();
             return [c] { return c->box(1)->hasFocus(); };
         }},
        {"a locked number box hands the focus on to the next open box",
         [](frmExercicios* p) -> std::function<bool()> {
             auto [a, c] = umETres<OrdenacaoSimples>(p->objetos.OrdenacaoSimples);
             a->setLocked(true);
             a->answerBox()->setFocus();
             return [c] { return c->answerBox()->hasFocus(); };
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        frmExercicios* p = constroi(kVF);
        app.geral.strFormAtivo = frmExercicios::formAtivo();
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
        QApplication::setActiveWindow(p);
        const std::function<bool()> alcancou = caso.age(p);
        EXPECT_TRUE(alcancou());
        player.reset();
    }
}

} // namespace itemwalks
} // namespace pel::test
