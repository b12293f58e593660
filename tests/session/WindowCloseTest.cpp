// Closing the program's windows from the desktop (the window manager's close, Alt+F4) through the
// real windows: the menu asks its exit question, the exercise window gives the menu back; the
// program never goes on without a window. And the pointer confinement's edge on the real player.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/WindowUtilities.h"
#include "items/TrueFalse.h"
#include "media/frmPalavras.h"
#include "media/frmSecoesAudio.h"
#include "menu/frmMenu.h"
#include "platform/Pointer.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QGuiApplication>
#include <QScreen>

namespace pel::test {
namespace {

class WindowCloseTest : public StudentSession {
protected:
    // The window manager's close of the exercise window, run through; true when the player went
    // and the menu stands alone again.
    bool fechaJogadorPelaAreaDeTrabalho(frmExercicios* p)
    {
        p->close();
        QCoreApplication::sendPostedEvents(p, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !player() && menu() && menu()->isVisible();
    }
};

TEST_F(WindowCloseTest, ClosingTheMenuAsksTheExitQuestionAndEndsOnlyOnYes)
{
    frmMenu* m = entra();
    ASSERT_TRUE(m);
    const qsizetype antes = caixasMostradas().size();

    respondeCaixa(2);
    m->close();
    QCoreApplication::sendPostedEvents(m, QEvent::MetaCall);
    ASSERT_EQ(caixasMostradas().size(), antes + 1);
    EXPECT_EQ(respostas_->types.last(), 4) << "a yes/no question: " << caixasMostradas().last().toStdString();
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->isEnabled());

    respondeCaixa(1);
    m->close();
    EXPECT_THROW(QCoreApplication::sendPostedEvents(m, QEvent::MetaCall), ProgramEnded);
    EXPECT_EQ(caixasMostradas().size(), antes + 2);
}

TEST_F(WindowCloseTest, ClosingTheExerciseWindowBringsBackTheMenuWhichOpensItAgain)
{
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    // Held inside the window, as during a drag.
    LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmExercicios"));

    ASSERT_TRUE(fechaJogadorPelaAreaDeTrabalho(p));
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
    EXPECT_EQ(clipCursorRect(), QGuiApplication::primaryScreen()->virtualGeometry()) << "the pointer is free again";

    // The menu goes on as before: the same section opens again.
    p = escolheSecao(1);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(menu()->isVisible());
}

// A timed test closed from the desktop mid-way is left as with the menu button: the answer given
// and the time taken so far are kept, and the test stays open, so that the next visit goes on
// counting from that time instead of asking about a test started without its clock.
TEST_F(WindowCloseTest, ATimedTestClosedFromTheDesktopKeepsItsTime)
{
    frmExercicios* p = abreSecao(1, "Exercises", 4); // lesson 1's timed test, its clock accepted
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    ASSERT_TRUE(p->objetos.TrueFalse.exists(1));
    digita(p->objetos.TrueFalse[1], "f");
    ASSERT_TRUE(waitUntil([&] { return !p->relogio.tempoTesteAluno().isEmpty(); }, 5000));
    const QString tempo = p->relogio.tempoTesteAluno();

    ASSERT_TRUE(fechaJogadorPelaAreaDeTrabalho(p));
    const QList<QVariantMap> secao =
        linhasAluno("SELECT TempoGasto, Fechado FROM Secoes WHERE CodLicao = 1 AND CodSecao = 4");
    ASSERT_EQ(secao.size(), 1);
    EXPECT_GE(secao[0]["TempoGasto"].toString().toStdString(), tempo.toStdString()) << "the time taken is kept";
    EXPECT_FALSE(secao[0]["TempoGasto"].toString().isEmpty());
    EXPECT_EQ(secao[0]["Fechado"].toInt(), 0) << "an open test stays open";
    EXPECT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 4").size(), 1);
}

// An audio section or a word list closed from the desktop goes back to the menu as its menu
// button does (the audio section logged for the next start's offer): the program never stays
// without a window.
TEST_F(WindowCloseTest, AMediaWindowClosedFromTheDesktopGivesTheMenuBack)
{
    struct Caso {
        const char* grupo;
        const char* logado; // the activity logged, or null
    };
    for (const Caso& caso : {Caso{"Audio text", "ST"}, Caso{"Word list", nullptr}}) {
        SCOPED_TRACE(caso.grupo);
        novaSessao();
        ASSERT_TRUE(entra());
        escolheLicao(1);
        escolheGrupo(QString::fromLatin1(caso.grupo));
        QPointer<QWidget> j = app->forms.find<frmSecoesAudio>();
        if (!j)
            j = app->forms.find<frmPalavras>();
        ASSERT_TRUE(j) << colunaMenu(2).join(", ").toStdString();
        // Ready once its menu button is on.
        ASSERT_TRUE(waitUntil([&] {
            if (auto* a = qobject_cast<frmSecoesAudio*>(j.data()))
                return !a->primeiroTick() && a->botaoHabilitado(5);
            auto* p = qobject_cast<frmPalavras*>(j.data());
            return !p || p->botaoHabilitado(5);
        }, 30000));

        j->close();
        QCoreApplication::sendPostedEvents(j, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(j && j->isVisible()) << "the window is gone";
        ASSERT_TRUE(menu());
        EXPECT_TRUE(menu()->isVisible());
        const QList<QVariantMap> log = linhasAluno("SELECT CodLicao, Tipo FROM Atividade_Executada");
        if (caso.logado) {
            ASSERT_EQ(log.size(), 1);
            EXPECT_EQ(log[0]["Tipo"].toString(), caso.logado);
        }
    }
}

// The score board closed from the desktop leaves as its menu button does: the board and the
// exercise window go and the menu stands alone, ready to open a section again.
TEST_F(WindowCloseTest, TheScoreBoardClosedFromTheDesktopGivesTheMenuBack)
{
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo("Exercises");
    ASSERT_TRUE(escolheSecao(1));
    botaoBarra(12);
    const QPointer<frmSSB> board(placar());
    ASSERT_TRUE(board && waitUntil([&] { return placarAberto(); }, 10000));

    board->close();
    QCoreApplication::sendPostedEvents(board, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(board && board->isVisible());
    EXPECT_FALSE(player());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(escolheSecao(1)) << "the menu opens a section again";
}

TEST_F(WindowCloseTest, TheExerciseAreaAndTheToolbarMeetAtTheToolbarsTop)
{
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    const QRect janela(p->pos(), p->size());
    const int topoBarra = janela.top() + 467; // the toolbar's row, 7005 twips down

    LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmExercicios"));
    EXPECT_EQ(clipCursorRect(), QRect(QPoint(janela.left() + 10, janela.top() + 10),
                                      QPoint(janela.right() - 10, topoBarra - 1)));
    // The toolbar's area reaches every button it shows, those of the column beside the exercise
    // area and the window's own too: a click on one does not pull the pointer away from it.
    LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmBarraExercicios"));
    const QRect barra = clipCursorRect();
    EXPECT_EQ(barra.bottomRight(), janela.bottomRight());
    EXPECT_EQ(barra.left(), janela.left());
    EXPECT_LT(barra.top(), topoBarra);
    for (int i = 0; i <= p->ImageButtonExercicios.UBound(); ++i)
        if (QWidget* botao = p->ImageButtonExercicios.exists(i) ? p->ImageButtonExercicios.at(i) : nullptr;
            botao && botao->isVisible())
            EXPECT_TRUE(barra.contains(QRect(botao->mapToGlobal(QPoint(0, 0)), botao->size()))) << "button " << i;
    LiberaCursor();
}

} // namespace
} // namespace pel::test
