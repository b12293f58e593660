// Two gap lines, one typed into and not yet checked: the student goes to the other line (a click
// into it, or a double click on it once corrected, to redo it and then thinking better of it).
// Under a window manager the box that answers him gives the window back while it closes; the
// box must not come back by itself, his answer to it stands, and the caret is where the box says.
// A line holding the student for the copy of its right answer is not offered a redo.
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/frmMensagem.h"
#include "items/Tracejado.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

class GapRetryRedoTest : public SecaoLacunas {
protected:
    GapBox* caixa(Tracejado* linha) { return linha->box(linha->gapNumbers()[0]); }

    // Enter in the gap that has the focus; the box that answers it (if one does), closed with
    // its button, is gone.
    void corrige(frmExercicios* p, bool comCaixa = true)
    {
        QWidget* foco = p->window()->focusWidget();
        ASSERT_TRUE(foco);
        const qsizetype antes = caixasMostradas().size();
        QTest::keyClick(foco, Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [&] {
                return (caixasMostradas().size() > antes || !comCaixa) && !app->mensagem.blnMensagemAberta
                       && !p->estadoCorrecao.blnCorrigindo();
            },
            5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p->activateWindow();
        QApplication::processEvents();
    }

    // The box's button, and the window manager's activation of the window beneath, which comes
    // while the program still waits for the box's answer.
    static std::function<void(frmMensagem&)> respondeEDevolve(frmExercicios* p, int botao)
    {
        return [p, botao](frmMensagem& b) {
            QTest::mouseClick(b.buttons()[botao - 1], Qt::LeftButton);
            QTimer::singleShot(0, p, [p] { p->activateWindow(); });
        };
    }

    QList<QVariantMap> linhas(int exercicio)
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 3 AND TipoSecao = 'FI' AND "
                           "CodQuestao = 1 AND CodBloco = 1 AND CodExercicio = ?",
                           {exercicio});
    }
};

TEST_F(GapRetryRedoTest, TheBoxThatSendsTheStudentBackToTheTypedLineDoesNotComeBackByItself)
{
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "the redo accepted" : "the redo refused");
        if (sim)
            novaSessao();
        frmExercicios* p = abreLacunas();
        ASSERT_TRUE(p);
        const QString m206 = TextoMensagem(*app, 206, CatalogoSistema);
        ASSERT_FALSE(m206.isEmpty());
        Tracejado* um = p->objetos.Tracejado[1];
        Tracejado* dois = p->objetos.Tracejado[2];
        // Wrong, then a wrong copy: the line ends corrected with its key in red.
        digita(um, 1, "xy");
        corrige(p);
        digita(um, 1, "at");
        corrige(p, false);
        ASSERT_TRUE(um->Corrigido());
        digita(dois, 1, "p");
        // The student works in the window: it is the active one, the caret in that line.
        p->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == caixa(dois); }, 5000));
        const qsizetype antes = caixasMostradas().size();
        // Each box answered as the window manager closes it; a box that kept coming back would
        // use these answers up and then be clicked without the activation.
        for (int i = 0; i < 4; ++i)
            respostas_->actions << respondeEDevolve(p, i == 0 && !sim ? 2 : 1);
        clicaDuplo(caixa(um));
        waitUntil([] { return false; }, 1500);

        // No leaves the student where he was typing. Yes opens the line, and the focus the
        // program puts there sends him back to the typed one; a box coming back after each
        // closing would use up every answer above.
        const QStringList caixas = caixasMostradas().mid(antes);
        const qsizetype vezes206 =
            std::count_if(caixas.cbegin(), caixas.cend(), [&](const QString& t) { return t.startsWith(m206); });
        if (sim) {
            EXPECT_GE(vezes206, 1) << caixas.join(" | ").toStdString();
            EXPECT_LT(vezes206, 4) << caixas.join(" | ").toStdString();
        } else {
            EXPECT_EQ(vezes206, 0) << caixas.join(" | ").toStdString();
        }
        EXPECT_FALSE(app->mensagem.blnMensagemAberta);
        EXPECT_EQ(QApplication::focusWidget(), caixa(dois)) << "the caret is in the line typed into";
        EXPECT_EQ(caixa(dois)->text(), "p");
        EXPECT_FALSE(dois->Corrigido());
        // The answer to the redo's question stands, whatever box came after it.
        EXPECT_EQ(um->Corrigido(), !sim);
        EXPECT_EQ(caixa(um)->text(), sim ? "" : "is");
        EXPECT_EQ(linhas(1).size(), sim ? 0 : 1);
        p = nullptr;
    }
}

TEST_F(GapRetryRedoTest, ALineWaitingForTheCopyOfItsRightAnswerIsNotOfferedARedo)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* um = p->objetos.Tracejado[1];
    digita(um, 1, "xy");
    corrige(p);
    ASSERT_EQ(um->ChanceCorrecao(), 3);
    ASSERT_EQ(linhas(1).size(), 1) << "the wrong try is kept while the copy is awaited";
    const qsizetype antes = caixasMostradas().size();
    clicaDuplo(caixa(um));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(caixasMostradas().size(), antes) << caixasMostradas().mid(antes).join(" | ").toStdString();
    EXPECT_EQ(um->ChanceCorrecao(), 3);
    EXPECT_TRUE(caixa(um)->text().isEmpty());
    EXPECT_EQ(linhas(1).size(), 1);

    // The copy still ends it, judged as a copy.
    digita(um, 1, "is");
    corrige(p, false);
    ASSERT_EQ(linhas(1).size(), 1);
    EXPECT_TRUE(linhas(1)[0].value("Copiou").toBool());
    EXPECT_TRUE(um->Corrigido());
}

} // namespace
} // namespace pel::test
