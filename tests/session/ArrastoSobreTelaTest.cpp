// What a word of the bank passes over and is let go on, and the pointer over a scroll box,
// through the real windows: lesson 2's word-bank screen and lesson 1's matching screen, each given
// an empty scroll box clear of its items. While a word is held over the window or a scroll box the
// pointer stays within the exercise area; once the word is let go it is free again and the word
// back in the bank. The pointer over a scroll box takes the chosen look off a matching source.
#include "session/LivroDaSessao.h"

#include "base/Wait.h"
#include "canvas/ScrollBox.h"
#include "items/ConteudoResposta.h"
#include "items/OrdenacaoOrigem.h"
#include "platform/Pointer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>

namespace pel::test {
namespace {

constexpr int kTelaPalavras = 251; // lesson 2, section 5: the word bank
constexpr int kTelaPares = 152;    // lesson 1, section 5, question 2: matching
constexpr quint32 kOrigemEscolhida = 0x00FFFFC0u;

// An empty scroll box on a screen, at a place clear of its items: the sample's scroll box row
// (lesson 4's) with its screen and place changed.
void poeCaixaRolagem(db::Database& livro, int tela, QRect lugar)
{
    const QString origem = QStringLiteral(" FROM Objetos WHERE NomeObjeto = 'ScrollBox1' AND CodTela = 421");
    const QStringList campos = livro.OpenDynaset(QStringLiteral("SELECT *") + origem)->fieldNames();
    const QVariantMap novos = {{"CodTela", tela},
                               {"PosicaoEsquerda", lugar.x()},
                               {"PosicaoSuperior", lugar.y()},
                               {"Largura", lugar.width()},
                               {"Altura", lugar.height()},
                               {"ScrollAreaLeft", lugar.x()},
                               {"ScrollAreaTop", lugar.y()},
                               {"ScrollAreaRight", lugar.x() + lugar.width()},
                               {"ScrollAreaBottom", lugar.y() + lugar.height()}};
    QStringList valores;
    QVariantList parametros;
    for (const QString& campo : campos) {
        valores << (novos.contains(campo) ? QStringLiteral("?") : campo);
        if (novos.contains(campo))
            parametros << novos[campo];
    }
    livro.Execute(QStringLiteral("INSERT INTO Objetos (%1) SELECT %2").arg(campos.join(','), valores.join(',')) + origem,
                  parametros);
}

void rato(QWidget* w, QEvent::Type tipo, QPoint global, Qt::MouseButton botao, Qt::MouseButtons seguros)
{
    QMouseEvent e(tipo, w->mapFromGlobal(QPointF(global)), QPointF(global), botao, seguros, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class ArrastoSobreTelaTest : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            poeCaixaRolagem(livro, kTelaPalavras, {8400, 5700, 1500, 800});
            poeCaixaRolagem(livro, kTelaPares, {1000, 5300, 3000, 900});
        });
    }

    // The screen's scroll box, its centre reachable; null with the test failed.
    ScrollBox* caixaRolagem(frmExercicios* p)
    {
        ScrollBox* caixa = p->objetos.ScrollBox1.exists(1) ? p->objetos.ScrollBox1.at(1) : nullptr;
        QWidget* sob = caixa ? p->childAt(caixa->mapTo(p, caixa->rect().center())) : nullptr;
        if (!caixa || sob != caixa) {
            ADD_FAILURE() << "no scroll box to reach on screen " << app->bd.intTelaAtual << ": "
                          << (sob ? sob->objectName().toStdString() + " " + sob->metaObject()->className() : "none");
            return nullptr;
        }
        return caixa;
    }

    // The pointer kept within the player's window rather than the whole screen.
    static bool ponteiroPreso(frmExercicios* p)
    {
        const QRect preso = clipCursorRect();
        return preso != QGuiApplication::primaryScreen()->virtualGeometry() && QRect(p->pos(), p->size()).contains(preso);
    }

    // A point of the exercise area whose topmost widget is that one; a failure and (-1, -1) when
    // there is none.
    static QPoint pontoSobre(frmExercicios* p, const QWidget* alvo, const char* nome)
    {
        for (int y = 40; y < 460; y += 5)
            for (int x = 15; x < p->width() - 15; x += 5)
                if (p->childAt(x, y) == alvo)
                    return {x, y};
        ADD_FAILURE() << "no point over " << nome;
        return {-1, -1};
    }

    // A word pressed and moved, in steps as a hand moves, to a point of the window, where it is
    // held; the widget that holds the mouse.
    static QPointer<QWidget> pegaELeva(frmExercicios* p, DragDropOrigem* palavra, QPoint fim)
    {
        QWidget* sob = palavra->childAt(palavra->rect().center());
        QPointer<QWidget> pega = sob ? sob : palavra;
        const QPoint inicio = palavra->mapToGlobal(palavra->rect().center());
        const QPoint alvo = p->mapToGlobal(fim);
        rato(pega, QEvent::MouseButtonPress, inicio, Qt::LeftButton, Qt::LeftButton);
        constexpr int passos = 8;
        for (int i = 1; i <= passos && pega; ++i) {
            rato(pega, QEvent::MouseMove, inicio + (alvo - inicio) * i / passos, Qt::NoButton, Qt::LeftButton);
            doEvents();
        }
        return pega;
    }

    static void solta(frmExercicios* p, QPointer<QWidget> pega, QPoint fim)
    {
        if (pega)
            rato(pega, QEvent::MouseButtonRelease, p->mapToGlobal(fim), Qt::LeftButton, Qt::NoButton);
        doEvents();
    }
};

TEST_F(ArrastoSobreTelaTest, AWordHeldOverTheWindowOrAScrollBoxKeepsThePointerInTheExerciseAreaUntilLetGo)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, kTelaPalavras);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    const QPoint fundo = pontoSobre(p, p->fxImgFundo(), "the window's background");

    // A first word let go on the window leaves the pointer free.
    solta(p, pegaELeva(p, palavraDoBanco(p, "student"), fundo), fundo);
    ASSERT_FALSE(ponteiroPreso(p));

    const struct {
        const char* onde;
        QPoint ponto;
    } casos[] = {
        {"the window", fundo},
        {"a scroll box", caixa->mapTo(p, caixa->rect().center())},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.onde);
        DragDropOrigem* palavra = palavraDoBanco(p, "teacher");
        ASSERT_TRUE(palavra);
        const QPoint lugar(palavra->Left(), palavra->Top());
        QPointer<QWidget> pega = pegaELeva(p, palavra, caso.ponto);
        EXPECT_TRUE(ponteiroPreso(p));
        solta(p, pega, caso.ponto);
        EXPECT_FALSE(ponteiroPreso(p)) << "the pointer is free once the word is let go";
        EXPECT_TRUE(palavra->Visible());
        EXPECT_EQ(QPoint(palavra->Left(), palavra->Top()), lugar) << "the word is back in the bank";
        EXPECT_EQ(palavra->IndiceScroll(), 0);
    }
    for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
        EXPECT_TRUE(c->Text().isEmpty());
}

TEST_F(ArrastoSobreTelaTest, ThePointerOverAScrollBoxTakesTheChosenLookOffAMatchingSource)
{
    frmExercicios* p = abreSecao(1, "Exercises", 5);
    ASSERT_TRUE(p);
    for (int i = 0; i < 6 && app->bd.intTelaAtual != kTelaPares; ++i)
        p->AvancaPagina_Click();
    ASSERT_EQ(app->bd.intTelaAtual, kTelaPares);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    const QList<OrdenacaoOrigem*> origens = elementos(p->objetos.OrdenacaoOrigem);
    ASSERT_GE(origens.size(), 2);
    const quint32 normal = origens[1]->BackColor();

    clica(origens[0]);
    ASSERT_EQ(origens[0]->BackColor(), kOrigemEscolhida);
    QTest::mouseMove(p->windowHandle(), caixa->mapTo(p, caixa->rect().center()));
    doEvents();
    EXPECT_EQ(origens[0]->BackColor(), normal);
}

} // namespace
} // namespace pel::test
