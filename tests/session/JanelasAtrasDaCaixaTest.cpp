// A box over the score board, the print window, the calibration wizard or the identification box
// holds that window: a click on one of its buttons behind the box neither closes the box nor runs
// the button, and the box's own buttons answer it as ever.
#include "session/SessaoImpressao.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/frmCaixa.h"
#include "core/frmMensagem.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "printing/AjustePagina.h"
#include "printing/Slider.h"
#include "printing/frmBemVindoImp.h"
#include "printing/frmImpressao.h"
#include "printing/frmWiz.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace pel::test {
namespace {

class JanelasAtrasDaCaixaTest : public SessaoImpressao {
protected:
    // What a click behind a box did.
    struct Atras {
        bool janelaRetida = false;  // the box held the window behind it
        bool caixaEsperando = false; // the box still waited for its answer after the click
        QStringList outrasCaixas;    // boxes that took its place (the click ran a command)
    };

    // The next box is answered so: a gesture of the student's on the window behind it, then, the
    // box still waiting, its button resposta. A box that takes its place is answered No where it
    // asks and OK otherwise, so that the test goes on to fail instead of waiting.
    void atrasDaProximaCaixa(QWidget* janela, std::function<void()> gesto, int resposta, Atras& r)
    {
        respostas_->actions << [this, janela, gesto, resposta, &r](frmMensagem& caixa) {
            const QPointer<frmMensagem> viva(&caixa);
            auto textoDe = [](const frmMensagem& b) { return b.Mensagem->text() + b.MensagemRtf->text(); };
            const QString texto = textoDe(caixa);
            r.janelaRetida = !janela->isEnabled();
            QTimer vigia;
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* b = app->forms.find<frmMensagem>();
                if (!b || !b->isVisible() || b->isUnloaded() || textoDe(*b) == texto)
                    return;
                r.outrasCaixas << textoDe(*b);
                QTest::mouseClick(b->Button2->isVisible() ? b->Button2 : b->Button1, Qt::LeftButton);
            });
            vigia.start();
            gesto();
            doEvents();
            vigia.stop();
            r.caixaEsperando = viva && viva->isVisible() && !viva->isUnloaded() && textoDe(*viva) == texto;
            if (r.caixaEsperando)
                QTest::mouseClick(viva->buttons()[resposta - 1], Qt::LeftButton);
        };
    }
    // The gesture a click: the pointer glides to a point of the window (onde, asked once the box is
    // up) and clicks there.
    void clicaAtrasDaProximaCaixa(QWidget* janela, std::function<QPoint()> onde, int resposta, Atras& r)
    {
        const auto clique = [janela, onde] {
            QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, levaPonteiro(janela, onde()));
        };
        atrasDaProximaCaixa(janela, clique, resposta, r);
    }

    // A control of a window dragged by the pointer, passos steps of passo pixels, one at a time.
    static void arrasta(QWidget* janela, QWidget* alvo, QPoint passo, int passos)
    {
        QWindow* w = janela->windowHandle();
        const QPoint inicio = levaPonteiro(janela, alvo);
        QTest::mousePress(w, Qt::LeftButton, {}, inicio);
        for (int i = 1; i <= passos; ++i)
            QTest::mouseMove(w, inicio + passo * i);
        QTest::mouseRelease(w, Qt::LeftButton, {}, inicio + passo * passos);
    }

    // The middle of a button drawn on a window's background, in the window.
    static QPoint botaoDoFundo(QWidget* fundo, const HotSpotMap& mapa, const QString& ponto)
    {
        for (const HotSpotMap::Area& a : mapa.areas())
            if (a.id == ponto)
                return fundo->mapTo(fundo->window(), a.rect.center());
        ADD_FAILURE() << "no hot spot " << ponto.toStdString();
        return {};
    }
};

// Lesson 1's first section answered to its end: the board's Redo, clicked, asks first. The
// board's Exit, or another section's row, clicked behind the question neither answers it nor runs;
// the No keeps the board on its row.
TEST_F(JanelasAtrasDaCaixaTest, TheBoardsButtonsAndRowsBehindTheRedoQuestion)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    for (TrueFalse* item : elementos(p->objetos.TrueFalse))
        digita(item, "T");
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();

    struct Caso {
        const char* caso;
        std::function<QPoint()> onde;
    } const casos[] = {
        {"exit", [b] { return botaoDoFundo(b->Fundo, b->mapaFundo, "9"); }},
        {"row 2", [b] { return b->Faixa[2]->mapTo(b, b->Faixa[2]->rect().center()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int linha = b->intLinhaClicada;
        Atras r;
        clicaAtrasDaProximaCaixa(b, c.onde, 2, r);
        const QPoint refaz = levaPonteiro(b, botaoDoFundo(b->Fundo, b->mapaFundo, "2"));
        QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, refaz);
        ASSERT_TRUE(caixasMostradas().last().contains(TextoMensagem(*app, 201, CatalogoSistema).left(20)));
        EXPECT_TRUE(r.janelaRetida) << "the question holds the board";
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        EXPECT_TRUE(r.outrasCaixas.isEmpty()) << r.outrasCaixas.join(" | ").toStdString();
        doEvents();
        ASSERT_EQ(placar(), b);
        EXPECT_TRUE(placarAberto());
        EXPECT_EQ(player(), p);
        EXPECT_EQ(b->intLinhaClicada, linha) << "the click behind chose another row";
    }
}

// The print window's Menu asks first; its Exit behind the question does not ask to end, and a page
// guide dragged behind it does not move. The wizard's Cancel asks first; its Next behind the question does not go on.
TEST_F(JanelasAtrasDaCaixaTest, ThePrintWindowsAndTheWizardsButtonsBehindTheirQuestions)
{
    ASSERT_TRUE(entra());
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    {
        SCOPED_TRACE("print window");
        Atras r;
        clicaAtrasDaProximaCaixa(janela, [janela] { return botaoDoFundo(janela->fxImgFundo, janela->mapaFundo, "6"); },
                                 2, r);
        janela->BtnImp_Click(4);
        EXPECT_TRUE(r.janelaRetida);
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        EXPECT_TRUE(r.outrasCaixas.isEmpty()) << r.outrasCaixas.join(" | ").toStdString();
        ASSERT_EQ(app->forms.find<frmImpressao>(), janela);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(janela->isEnabled());
    }

    {
        SCOPED_TRACE("page guide");
        for (auto [lista, linha] : {std::pair{janela->lstLicoes, "Lesson 1"}, std::pair{janela->lstSecoes, "Section 1"},
                                    std::pair{janela->lstPaginas, " Page 1"}}) {
            const QList<QListWidgetItem*> itens = lista->findItems(QString::fromLatin1(linha), Qt::MatchExactly);
            ASSERT_EQ(itens.size(), 1) << linha;
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(itens[0]).center());
        }
        AreaAjuste* area = janela->fundoBotoes;
        ASSERT_TRUE(area->SliderHor->isVisible());
        const std::string antes = area->TextX->text().toStdString();
        Atras r;
        // The guide's mark dragged a millimetre left.
        atrasDaProximaCaixa(janela, [janela, area] { arrasta(janela, area->SliderHor, {-1, 0}, 12); }, 2, r);
        janela->BtnImp_Click(4);
        EXPECT_TRUE(r.janelaRetida);
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        EXPECT_EQ(area->TextX->text().toStdString(), antes) << "the guide moved behind the box";
    }

    janela->BtnImp_Click(2);
    frmWiz* wiz = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, 3000));
    const int passo = wiz->intPasso;
    {
        SCOPED_TRACE("wizard");
        Atras r;
        clicaAtrasDaProximaCaixa(wiz, [wiz] { return botaoDoFundo(wiz->fxImgFundo, wiz->mapaFundo, "PROXIMO"); }, 2,
                                 r);
        wiz->btnCal_Click(3); // Cancel
        EXPECT_TRUE(r.janelaRetida);
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        EXPECT_TRUE(r.outrasCaixas.isEmpty()) << r.outrasCaixas.join(" | ").toStdString();
        ASSERT_EQ(app->forms.find<frmWiz>(), wiz);
        EXPECT_EQ(wiz->intPasso, passo) << "the click behind went on to the next step";
        EXPECT_TRUE(wiz->isEnabled());
    }
}

// The print window's help link on the page adjustment, clicked behind the Menu's question, opens
// no help over it; the wizard's ruler, its mark dragged behind the Cancel's question, does not move.
TEST_F(JanelasAtrasDaCaixaTest, ThePrintWindowsHelpLinkAndTheWizardsRulerBehindTheirQuestions)
{
    ASSERT_TRUE(entra());
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    {
        SCOPED_TRACE("help link");
        // A help that opens is closed at once and noted, so that the test goes on to fail.
        QStringList ajudas;
        QTimer fechaAjuda;
        fechaAjuda.setInterval(20);
        QObject::connect(&fechaAjuda, &QTimer::timeout, [&ajudas] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* o = qobject_cast<frmOrientacao*>(w); o && o->isVisible()) {
                    ajudas << o->windowTitle();
                    o->reject();
                }
        });
        fechaAjuda.start();
        Atras r;
        QLabel* link = janela->lblOrientacao[2];
        clicaAtrasDaProximaCaixa(janela, [janela, link] { return link->mapTo(janela, QPoint(20, link->height() / 2)); },
                                 2, r);
        janela->BtnImp_Click(4);
        fechaAjuda.stop();
        EXPECT_TRUE(r.janelaRetida);
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        EXPECT_TRUE(ajudas.isEmpty()) << "help opened behind the box: " << ajudas.join(" | ").toStdString();
        EXPECT_TRUE(janela->isEnabled());
    }

    janela->BtnImp_Click(2);
    frmWiz* wiz = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, 3000));
    for (int i = 0; i < 3; ++i)
        wiz->btnCal_Click(2); // Next, up to the vertical line's ruler (the first test page printed on the way)
    ASSERT_EQ(wiz->intPasso, 3);
    Slider* regua = wiz->AjusteVer;
    ASSERT_TRUE(regua->Marcador->isVisible());
    const int antes = regua->posicao();
    const int valor = regua->Value();
    {
        SCOPED_TRACE("wizard's ruler");
        Atras r;
        // The ruler's mark dragged three millimetres down.
        atrasDaProximaCaixa(wiz, [wiz, regua] { arrasta(wiz, regua->Marcador, {0, 1}, 24); }, 2, r);
        wiz->btnCal_Click(3); // Cancel
        EXPECT_TRUE(r.janelaRetida);
        EXPECT_TRUE(r.caixaEsperando) << "the box is still waiting for its answer";
        ASSERT_EQ(app->forms.find<frmWiz>(), wiz);
        EXPECT_EQ(regua->posicao(), antes) << "the ruler's mark moved behind the box";
        EXPECT_EQ(regua->Value(), valor);
    }
}

// The identification box's OK with no name warns; its Exit behind the warning does not ask to end.
TEST_F(JanelasAtrasDaCaixaTest, TheIdentificationBoxsExitBehindItsWarning)
{
    frmCaixa* c = abrePrograma();
    ASSERT_TRUE(c);
    Atras r;
    clicaAtrasDaProximaCaixa(c, [c] { return c->ImageButton[1]->mapTo(c, c->ImageButton[1]->rect().center()); }, 1,
                             r);
    clica(c->ImageButton[0]);
    ASSERT_TRUE(waitUntil([&] { return r.caixaEsperando || !r.outrasCaixas.isEmpty(); }, 5000));
    EXPECT_TRUE(r.janelaRetida);
    EXPECT_TRUE(r.outrasCaixas.isEmpty()) << r.outrasCaixas.join(" | ").toStdString();
    EXPECT_EQ(caixa(), c);
    EXPECT_TRUE(c->isVisible());
}

} // namespace
} // namespace pel::test
