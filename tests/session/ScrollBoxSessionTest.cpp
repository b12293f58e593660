// Answers inside a scroll box, through the real windows, on lesson 4's last section: question 1
// has five typed boxes under the question's text in a box that shows three rows (a sixth on the
// question's later screen), question 2 four boxes filled by clicking a word of the bank below the
// box. The rows below the box's window are out of reach until the student holds its down arrow;
// what is typed or clicked there reaches the correction and the student's database. A row the
// focus goes to is scrolled into view.
#include "session/LivroDaSessao.h"

#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "canvas/ScrollBox.h"
#include "items/ConteudoResposta.h"
#include "items/ObjetoTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace scrollboxsession {

constexpr int kLicao = 4, kSecao = 2;
constexpr int kProximo = 4;

class ScrollBoxSessionTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }

    frmExercicios* abreRolagem()
    {
        frmExercicios* p = abreSecao(kLicao, "Exercises", kSecao);
        if (p)
            EXPECT_EQ(tela(), 421);
        return p;
    }

    // The screen's scroll box, once its set-up has run.
    ScrollBox* caixaRolagem(frmExercicios* p)
    {
        ScrollBox* caixa = p->objetos.ScrollBox1.exists(1) ? p->objetos.ScrollBox1.at(1) : nullptr;
        if (!caixa) {
            ADD_FAILURE() << "no scroll box on screen " << tela();
            return nullptr;
        }
        EXPECT_TRUE(waitUntil([&] { return !caixa->timer1()->isRunning(); }, 3000));
        return caixa;
    }

    // Whether a student can click the control: it is the topmost control of its window at its
    // centre (a row scrolled out of the box's window lies outside it and is clipped).
    static bool alcancavel(QWidget* w)
    {
        QWidget* janela = w->window();
        QWidget* sob = janela->childAt(janela->mapFromGlobal(w->mapToGlobal(w->rect().center())));
        return sob && (sob == w || w->isAncestorOf(sob));
    }

    // Holds the box's down arrow until the control can be reached, then lets it go.
    void rolaAte(ScrollBox* caixa, QWidget* alvo)
    {
        ScrollBoxPart* seta = caixa->part(QStringLiteral("PraBaixo"));
        ASSERT_TRUE(seta);
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (alcancavel(alvo) || caixa->verticalOffset() > 5000) {
                vigia.stop();
                QTest::mouseRelease(seta, Qt::LeftButton, {}, QPoint(5, 5));
            }
        });
        vigia.start(20);
        QTest::mousePress(seta, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(alcancavel(alvo)) << "offset " << caixa->verticalOffset();
    }

    // One quick click on the box's down arrow: let go as soon as its first step is made.
    void clicaSeta(ScrollBox* caixa)
    {
        ScrollBoxPart* seta = caixa->part(QStringLiteral("PraBaixo"));
        ASSERT_TRUE(seta);
        QTimer::singleShot(0, seta, [seta] { QTest::mouseRelease(seta, Qt::LeftButton, {}, QPoint(5, 5)); });
        QTest::mousePress(seta, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // Types into a box and presses Enter; true once the box is corrected and the correction over.
    bool responde(ConteudoResposta* caixa, const QString& texto)
    {
        digita(caixa, texto);
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return waitUntil([&] { return caixa->Corrigido() && !s.blnCorrigindo() && !s.blnCorrecaoEmCurso; }, 5000);
    }

    QList<QVariantMap> respostas(int questao)
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ? "
                           "ORDER BY CodExercicio",
                           {kLicao, kSecao, questao});
    }
};

// The box holds the question's text and every row's text, box and mark; the count compares names
// without case, and a box the screen does not have holds nothing.
TEST_F(ScrollBoxSessionTest, TheBoxHoldsItsRowsAndCountsThemWithoutCase)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(caixa->isAncestorOf(p->objetos.ConteudoResposta[i])) << i;
        EXPECT_TRUE(caixa->isAncestorOf(p->objetos.TextoExercicio[i])) << i;
        EXPECT_TRUE(caixa->isAncestorOf(p->objetos.NumeroExercicio[i])) << "the row's number " << i;
    }
    EXPECT_TRUE(caixa->isAncestorOf(p->objetos.TxtIlustrQuestao[1]));
    EXPECT_FALSE(caixa->isAncestorOf(p->objetos.EnunciadoQuestao[1]));

    struct Caso {
        const char* nome;
        int caixa, indice, esperado;
    };
    for (const Caso& c : {Caso{"ConteudoResposta", 1, 0, 5}, Caso{"conteudoresposta", 1, 0, 5},
                          Caso{"CONTEUDORESPOSTA", 1, 4, 1}, Caso{"ConteudoResposta", 1, 6, 0},
                          Caso{"TextoExercicio", 1, 0, 5}, Caso{"Check", 1, 0, 5}, Caso{"NumeroExercicio", 1, 0, 5},
                          Caso{"txtilustrquestao", 1, 1, 1},
                          Caso{"EnunciadoQuestao", 1, 0, 0}, Caso{"ConteudoResposta", 2, 0, 0}})
        EXPECT_EQ(p->QtdObjetosScroll(QString::fromLatin1(c.nome), 421, c.caixa, c.indice), c.esperado)
            << c.nome << " box " << c.caixa << " index " << c.indice;
    // Held objects are not shown by the screen's own visibility step: they are there all the same.
    EXPECT_TRUE(p->objetos.TxtIlustrQuestao[1]->isVisible());
}

// A row in view is typed and corrected; a row under the box's window is out of reach until the
// student scrolls down to it, then typed and corrected the same; both reach the database and the
// first row's mark is still shown over its box after the scroll.
TEST_F(ScrollBoxSessionTest, TypedAnswersInTheBoxAreCorrectedAndStoredBeforeAndAfterAScroll)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    ConteudoResposta* primeira = p->objetos.ConteudoResposta[1]; // "My mother's sister is my ...": aunt
    ConteudoResposta* quinta = p->objetos.ConteudoResposta[5];   // "My sister's daughter is my ...": niece
    ASSERT_TRUE(alcancavel(primeira));
    ASSERT_FALSE(alcancavel(quinta)) << "the fifth row lies below the box's window";

    ASSERT_TRUE(responde(primeira, "aunt")) << caixasMostradas().join(" | ").toStdString();
    ASSERT_TRUE(p->objetos.Check.exists(1));
    EXPECT_FALSE(p->objetos.Check[1]->Caption().isEmpty());

    const int topo = quinta->Top();
    rolaAte(caixa, quinta);
    EXPECT_GT(caixa->verticalOffset(), 0);
    EXPECT_EQ(quinta->Top(), topo - caixa->verticalOffset()) << "the rows move together";
    EXPECT_FALSE(p->objetos.Check[1]->Caption().isEmpty());

    ASSERT_TRUE(responde(quinta, "niece")) << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(1);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 1);
    EXPECT_EQ(linhas[1]["CodExercicio"].toInt(), 5);
    for (const QVariantMap& l : linhas)
        EXPECT_NE(l["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[1]["ConteudoResposta1"].toString(), "niece");
}

// Enter on a row checks it and puts the focus into the next row's box; the fourth row lies under
// the box's window, so the box scrolls just far enough to show it and what the student types there.
TEST_F(ScrollBoxSessionTest, TheBoxScrollsTheFocusedRowIntoView)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    ConteudoResposta* quarta = p->objetos.ConteudoResposta[4]; // "My mother's father is my ...": grandfather
    ASSERT_FALSE(alcancavel(quarta));
    const QStringList palavras = {"aunt", "brother", "cousin"};
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(responde(p->objetos.ConteudoResposta[i], palavras[i - 1])) << i;
    ASSERT_TRUE(waitUntil([&] { return quarta->lacuna()->hasFocus(); }, 5000)) << "the focus goes on to row 4";
    EXPECT_TRUE(waitUntil([&] { return alcancavel(quarta); }, 3000)) << "offset " << caixa->verticalOffset();
    EXPECT_TRUE(alcancavel(p->objetos.ConteudoResposta[3])) << "no further than needed";
    EXPECT_FALSE(alcancavel(p->objetos.ConteudoResposta[5]));
}

// Each row's number stands beside its row's text wherever the box is scrolled: those of the rows
// under the box's window are hidden with their rows, and come into view with them.
TEST_F(ScrollBoxSessionTest, TheRowsNumbersScrollWithTheirRows)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    auto aoLado = [&](int i) { return p->objetos.NumeroExercicio[i]->Top() - p->objetos.TextoExercicio[i]->Top(); };
    QList<int> distancias;
    for (int i = 1; i <= 5; ++i) {
        distancias << aoLado(i);
        EXPECT_GE(p->objetos.NumeroExercicio[i]->Left(), 0) << "row " << i << "'s number lies inside the box's left edge";
    }
    auto visivel = [](QWidget* w) { return !w->visibleRegion().isEmpty(); };
    EXPECT_TRUE(visivel(p->objetos.NumeroExercicio[1]));
    EXPECT_FALSE(visivel(p->objetos.NumeroExercicio[5])) << "the fifth row's number is under the box's window with its row";

    rolaAte(caixa, p->objetos.ConteudoResposta[5]);
    ASSERT_GT(caixa->verticalOffset(), 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(aoLado(i), distancias[i - 1]) << "row " << i;
    EXPECT_TRUE(visivel(p->objetos.NumeroExercicio[5]));
    EXPECT_EQ(p->objetos.NumeroExercicio[5]->Caption().trimmed(), "5.");
}

// The question's text, held by the box of each screen of the question, comes back to its own
// place in the later screen's box however far the first screen was scrolled; the row there is
// reached by scrolling and stored like the others.
TEST_F(ScrollBoxSessionTest, TheQuestionsTextTakesItsOwnPlaceInTheLaterScreensBox)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    ObjetoTexto* texto = p->objetos.TxtIlustrQuestao[1];
    const int topo = texto->Top();
    rolaAte(caixa, p->objetos.ConteudoResposta[5]);
    ASSERT_LT(texto->Top(), topo) << "the text scrolled with the rows";

    botaoBarra(kProximo);
    ASSERT_TRUE(waitUntil([&] { return tela() == 1421; }, 5000)) << tela();
    caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    ASSERT_TRUE(p->objetos.TxtIlustrQuestao.exists(1)) << "the question's text stays on its later screen";
    ASSERT_EQ(p->objetos.TxtIlustrQuestao[1], texto);
    EXPECT_TRUE(caixa->isAncestorOf(texto));
    EXPECT_EQ(caixa->verticalOffset(), 0);
    // Its place on the question's own screen (600, 1300) less the box's corner.
    EXPECT_EQ(texto->Left(), 600 - caixa->Left());
    EXPECT_EQ(texto->Top(), 1300 - caixa->Top());

    ConteudoResposta* sexta = p->objetos.ConteudoResposta[1]; // "My brother's son is my ...": nephew
    ASSERT_TRUE(sexta);
    ASSERT_FALSE(alcancavel(sexta));
    rolaAte(caixa, sexta);
    ASSERT_TRUE(responde(sexta, "nephew")) << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 6);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
}

// The sixth row alone on the question's later screen, given a wrong first try: leaving the screen
// by next or by the menu shows its key and closes the answer with no points, as leaving the first
// screen does for its rows.
TEST_F(ScrollBoxSessionTest, LeavingTheLaterScreenAfterAWrongFirstTryShowsTheKeyAndClosesTheAnswer)
{
    constexpr int kMenu = 13;
    for (const int botao : {kProximo, kMenu}) {
        SCOPED_TRACE(botao == kProximo ? "next" : "menu");
        if (botao == kMenu)
            novaSessao();
        frmExercicios* p = abreRolagem();
        ASSERT_TRUE(p);
        botaoBarra(kProximo);
        ASSERT_TRUE(waitUntil([&] { return tela() == 1421; }, 5000)) << tela();
        const QList<ConteudoResposta*> caixas = elementos(p->objetos.ConteudoResposta);
        ASSERT_EQ(caixas.size(), 1);
        ConteudoResposta* caixa = caixas[0];
        ScrollBox* rolagem = caixaRolagem(p);
        ASSERT_TRUE(rolagem);
        rolaAte(rolagem, caixa);
        respondeCaixa(1);
        digita(caixa, "nefew");
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return respostas(1).size() == 1 && !p->estadoCorrecao.blnCorrigindo(); }, 5000));
        ASSERT_FALSE(caixa->Corrigido()) << "open for its second try";

        botaoBarra(botao);
        if (botao == kProximo)
            ASSERT_TRUE(waitUntil([&] { return tela() == 422; }, 8000)) << tela();
        else
            ASSERT_TRUE(waitUntil([&] { return !player(); }, 8000));
        const QList<QVariantMap> linhas = respostas(1);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 6);
        EXPECT_EQ(linhas[0]["PontosResposta"].toDouble(), 0.0);
        EXPECT_EQ(linhas[0]["Gabarito"].toString(), "nephew");
        const QList<QVariantMap> exercicio =
            linhasAluno("SELECT Corrigido FROM Exercicios WHERE CodLicao = 4 AND CodSecao = 2 AND CodQuestao = 1 "
                        "AND CodExercicio = 6");
        ASSERT_EQ(exercicio.size(), 1);
        EXPECT_TRUE(exercicio[0]["Corrigido"].toBool());
    }
}

// A word copied with its line break and pasted into a one-line box comes without the break, as
// typed Enter never makes one there: the box holds the word alone, and Enter corrects it as right.
TEST_F(ScrollBoxSessionTest, APastedLineBreakStaysOutOfAOneLineBox)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ConteudoResposta* primeira = p->objetos.ConteudoResposta[1]; // aunt
    ASSERT_TRUE(primeira->umaLinha());
    clica(primeira->lacuna());
    QGuiApplication::clipboard()->setText(QStringLiteral("au\r\nnt\n"));
    QTest::keyClick(primeira->lacuna(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(primeira->Text(), "aunt");
    QTest::keyClick(primeira->lacuna(), Qt::Key_Return);
    const EstadoCorrecao& s = p->estadoCorrecao;
    ASSERT_TRUE(waitUntil([&] { return primeira->Corrigido() && !s.blnCorrigindo() && !s.blnCorrecaoEmCurso; }, 5000));
    const QList<QVariantMap> linhas = respostas(1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "aunt");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
}

// Page 1 scrolled down, by the down arrow held or by a few quick clicks on it (each let go after
// its first step), then F12 with the window active: the later screen's box starts at the top of
// its own area, whatever the first screen's box was scrolled to, and that area reaches its row;
// the row and its sentence, under the box's window, come into view the same way, and the row is
// answered and stored as when page 1 was left unscrolled.
TEST_F(ScrollBoxSessionTest, TheLaterScreensRowIsReachedAfterTheFirstScreenWasScrolled)
{
    for (const bool cliques : {false, true}) {
        SCOPED_TRACE(cliques ? "quick clicks" : "arrow held");
        if (cliques)
            novaSessao();
        frmExercicios* p = abreRolagem();
        ASSERT_TRUE(p);
        ScrollBox* caixa = caixaRolagem(p);
        ASSERT_TRUE(caixa);
        p->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == p; }, 3000));
        const auto rola = [&](QWidget* alvo, QWidget* aoLado) {
            if (!cliques)
                return rolaAte(caixa, alvo);
            for (int i = 0; i < 400 && !(alcancavel(alvo) && alcancavel(aoLado)); ++i)
                clicaSeta(caixa);
        };
        if (cliques)
            for (int i = 0; i < 8; ++i)
                clicaSeta(caixa);
        else
            rola(p->objetos.ConteudoResposta[5], p->objetos.TextoExercicio[5]);
        ASSERT_GT(caixa->verticalOffset(), 0);

        tecla(123);
        ASSERT_TRUE(waitUntil([&] { return tela() == 1421; }, 5000)) << tela();
        caixa = caixaRolagem(p);
        ASSERT_TRUE(caixa);
        ConteudoResposta* sexta = p->objetos.ConteudoResposta[1]; // nephew
        ASSERT_TRUE(sexta && p->objetos.TextoExercicio.exists(1));
        EXPECT_EQ(caixa->verticalOffset(), 0);
        EXPECT_EQ(caixa->AreaTop, caixa->Top()) << "the box stands at the top of its area";
        EXPECT_GE(caixa->AreaBottom, caixa->Top() + 15 + sexta->Top() + sexta->Height()) << "its area reaches the row";
        ASSERT_FALSE(alcancavel(sexta));
        rola(sexta, p->objetos.TextoExercicio[1]);
        ASSERT_TRUE(alcancavel(sexta)) << "offset " << caixa->verticalOffset();
        EXPECT_TRUE(alcancavel(p->objetos.TextoExercicio[1])) << "the sentence shows beside its box";
        ASSERT_TRUE(responde(sexta, "nephew")) << caixasMostradas().join(" | ").toStdString();
        const QList<QVariantMap> linhas = respostas(1);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 6);
        EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "nephew");
        EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    }
}

// The same section with the question's text carrying the statement slider: the box's scrolled
// position is kept when the student pages within the question, forward as back.
class ScrollBoxSliderTest : public ScrollBoxSessionTest {
protected:
    static void SetUpTestSuite()
    {
        ScrollBoxSessionTest::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            livro.Execute(QStringLiteral("UPDATE TextoIlustQuestao SET IndicaSlider = ? WHERE CodLicao = ? AND "
                                         "CodSecao = ? AND CodQuestao = 1"),
                          {true, kLicao, kSecao});
        });
    }
};

TEST_F(ScrollBoxSliderTest, TheBoxKeepsItsScrolledPositionForwardAndBack)
{
    frmExercicios* p = abreRolagem();
    ASSERT_TRUE(p);
    ScrollBox* caixa = caixaRolagem(p);
    ASSERT_TRUE(caixa);
    ObjetoTexto* texto = p->objetos.TxtIlustrQuestao[1];
    const int topo = texto->Top();
    const auto cursor = [&] { return p->objetos.ScrollBox1[1]->part(QStringLiteral("SliderVertical"))->Top(); };
    const double inicio = cursor();
    rolaAte(caixa, p->objetos.ConteudoResposta[5]);
    const double rolado = cursor();
    ASSERT_GT(rolado, inicio) << "the box's slider went down with the rows";

    for (const auto& [botao, destino] : {std::pair{kProximo, 1421}, std::pair{1, 421}, std::pair{kProximo, 1421}}) {
        SCOPED_TRACE(destino);
        botaoBarra(botao);
        ASSERT_TRUE(waitUntil([&] { return tela() == destino; }, 5000)) << tela();
        ASSERT_TRUE(caixaRolagem(p));
        ASSERT_EQ(p->objetos.TxtIlustrQuestao[1], texto);
        EXPECT_NEAR(cursor(), rolado, 1) << "the slider stands where the student left it";
        EXPECT_LT(texto->Top(), topo) << "the question's text stays scrolled";
    }
}

} // namespace scrollboxsession
} // namespace pel::test
