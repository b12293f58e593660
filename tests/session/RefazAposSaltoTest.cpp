// A corrected answer of a scroll box redone by a double click through the window, on the screen the
// score board's jump led back to: the click hands the focus on to the open box below the visible
// part, and the canvas must not move under the pointer before the second click, which would
// otherwise redo the next box and leave the one the student chose as it was.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

class RefazAposSaltoTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }
    QList<QVariantMap> resposta(int exercicio) const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 4 AND CodSecao = 2 AND CodQuestao = 1 AND "
                           "CodExercicio = ?",
                           {exercicio});
    }
    void envia(ConteudoResposta* caixa, const QString& texto)
    {
        digita(caixa, texto);
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    }
    // Lesson 4's scroll box section with its first box answered right; that box.
    ConteudoResposta* primeiraCorrigida(frmExercicios*& p)
    {
        p = abreSecao(4, "Exercises", 2);
        if (!p || tela() != 421)
            return nullptr;
        ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
        envia(caixa, "aunt");
        return waitUntil([&] { return caixa->Corrigido(); }, 5000) ? caixa : nullptr;
    }
    // A click then a double click at one point of the box, on its text or on its edge, as a hand
    // makes them through the window.
    void cliqueEDuploClique(frmExercicios* p, ConteudoResposta* caixa, bool noTexto)
    {
        QWidget* alvo = noTexto ? caixa->lacuna()->viewport() : static_cast<QWidget*>(caixa);
        const QPoint ponto = alvo->mapTo(p, noTexto ? alvo->rect().center() : QPoint(1, 1));
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, ponto);
        waitUntil([] { return false; }, 200);
        QTest::mouseDClick(p->windowHandle(), Qt::LeftButton, {}, ponto);
        waitUntil([] { return false; }, 500);
    }
};

// Lesson 4's scroll box section: the first word right, the second wrong after its copy, the third
// wrong and waiting for its copy; on to the next question, then the board's jump back to the open
// screen. The second box double-clicked, its redo accepted: that box and its row are emptied, the
// third keeps its row.
TEST_F(RefazAposSaltoTest, ARedoByADoubleClickOnTheScreenTheBoardsJumpShowedTakesTheBoxClicked)
{
    frmExercicios* p = abreSecao(4, "Exercises", 2);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 421);
    envia(p->objetos.ConteudoResposta[1], "aunt");
    ASSERT_TRUE(waitUntil([&] { return p->objetos.ConteudoResposta[1]->Corrigido(); }, 5000));
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        respondeCaixa(1);
        envia(p->objetos.ConteudoResposta[2], "cousin");
    }
    ASSERT_TRUE(waitUntil([&] { return p->objetos.ConteudoResposta[2]->Corrigido(); }, 5000));
    respondeCaixa(1);
    envia(p->objetos.ConteudoResposta[3], "cat");
    ASSERT_EQ(resposta(3).size(), 1);
    for (int passo = 0; passo < 4 && tela() != 422; ++passo) {
        botaoBarra(4);
        waitUntil([&] { return !p->blnNavegando(); }, 3000);
    }
    ASSERT_EQ(tela(), 422);

    botaoBarra(12);
    ASSERT_TRUE(placarAberto());
    // The board's first row clicked and at once its jump to the first open screen, from the running
    // event loop as the student's clicks come.
    const QPointer<frmSSB> b(placar());
    bool clicado = false;
    QTimer::singleShot(0, [&] {
        clica(b->NomeSecSSB[1]);
        clica(b->ImageButton[4]);
        clicado = true;
    });
    ASSERT_TRUE(waitUntil([&] { return clicado && !b && p->isVisible(); }, 10000));
    ASSERT_EQ(tela(), 421);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2];
    ASSERT_TRUE(caixa->Corrigido());
    ASSERT_EQ(resposta(2).size(), 1);

    // The double click as a hand makes it, through the window: the first click, the events that
    // follow it, then the second at the same point.
    const qsizetype caixas = caixasMostradas().size();
    respondeCaixa(1);
    const QPoint ponto = caixa->lacuna()->mapTo(p, caixa->lacuna()->rect().center());
    QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, ponto);
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(caixa->lacuna()->mapTo(p, caixa->lacuna()->rect().center()), ponto) << "the box stays under the pointer";
    QTest::mouseDClick(p->windowHandle(), Qt::LeftButton, {}, ponto);
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_TRUE(caixa->Text().isEmpty()) << caixa->Text().toStdString();
    EXPECT_TRUE(resposta(2).isEmpty());
    EXPECT_EQ(resposta(3).size(), 1) << "the third box is not the one redone";
}

// One double click on a corrected box asks its redo question once: answered No, the box keeps
// its corrected answer and its row.
TEST_F(RefazAposSaltoTest, ADoubleClickAsksTheRedoOnceAndNoKeepsTheAnswer)
{
    frmExercicios* p = nullptr;
    ConteudoResposta* caixa = primeiraCorrigida(p);
    ASSERT_TRUE(caixa);
    ASSERT_EQ(resposta(1).size(), 1);

    for (const bool noTexto : {true, false}) {
        SCOPED_TRACE(noTexto ? "on the text" : "on the box's edge");
        const qsizetype caixas = caixasMostradas().size();
        respondeCaixa(2);
        respondeCaixa(2);
        cliqueEDuploClique(p, caixa, noTexto);
        EXPECT_EQ(caixasMostradas().size(), caixas + 1) << caixasMostradas().join(" | ").toStdString();
        EXPECT_TRUE(caixa->Corrigido());
        EXPECT_EQ(caixa->Text(), "aunt");
        EXPECT_EQ(resposta(1).size(), 1);
    }
}

// The same No while another box waits for its almost-right answer to be fixed: whatever the focus
// does after the question, the box asked about keeps its answer and its row, and the waiting box
// keeps its letters.
TEST_F(RefazAposSaltoTest, NoToARedoWhileAnotherBoxWaitsKeepsBothBoxes)
{
    frmExercicios* p = nullptr;
    ConteudoResposta* caixa = primeiraCorrigida(p);
    ASSERT_TRUE(caixa);
    ConteudoResposta* pendente = p->objetos.ConteudoResposta[3];
    respondeCaixa(1);
    envia(pendente, "czusin");
    ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 5000));
    ASSERT_FALSE(pendente->Corrigido()) << "an almost-right answer waits to be fixed";
    const QString letras = pendente->Text();

    for (const bool noTexto : {true, false}) {
        SCOPED_TRACE(noTexto ? "on the text" : "on the box's edge");
        const qsizetype caixas = caixasMostradas().size();
        // No to the redo; any box the focus brings after it is answered by its first button.
        respondeCaixa(2);
        cliqueEDuploClique(p, caixa, noTexto);
        const QStringList novas = caixasMostradas().mid(caixas);
        EXPECT_EQ(novas.filter("redo this answer").size(), 1) << novas.join(" | ").toStdString();
        EXPECT_TRUE(caixa->Corrigido());
        EXPECT_EQ(caixa->Text(), "aunt");
        EXPECT_EQ(resposta(1).size(), 1);
        EXPECT_EQ(pendente->Text(), letras);
    }
}

} // namespace
} // namespace pel::test
