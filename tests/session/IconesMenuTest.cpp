// The menu's progress icons while a student goes through a lesson's sections with the score
// board's next-section command, through the real windows: each section left shows in the menu
// the state its student row gives it, as a menu drawn afresh shows it.
#include "session/SessaoIP.h"

#include "base/Wait.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "scoreboard/frmSSB.h"

#include <QLineEdit>
#include <QTest>

namespace pel::test {
namespace iconesmenu {

constexpr int kChecar = 3;
constexpr int kPlacar = 12;
constexpr int kMenu = 13;
constexpr int kFeito = 5; // the frame of a section finished and not printed

class IconesMenuTest : public SessaoIP {
protected:
    // The frame the menu shows now for a section of the lesson in column 3.
    int icone(int secao) const
    {
        frmMenu* m = menu();
        return m->Flash->TCurrentFrame(QStringLiteral("iconcol03_") + m->PegaPosicaoSecao(secao));
    }
    // The board's next-section command from the board the step opened at the section's end.
    void segue(int secao)
    {
        ASSERT_TRUE(placarAberto()) << secao;
        placar()->ButtonSSB_Click(7);
        ASSERT_EQ(app->bd.rsSecoes->intValue("CodSecao"), secao) << caixasMostradas().join(" | ").toStdString();
    }
};

// Lesson 3 opened at its first section, then its sections 2, 4, 5 and 6 each from the board's
// next-section command (the gap section 3 is passed over), the first three answered so that they
// close, then back to the menu: every section shows its state as a menu drawn afresh shows it, not
// the state it had when the student chose the lesson or began the section. The practice test of
// section 5 is finished, or left unfinished, which erases its answers and its row.
TEST_F(IconesMenuTest, SectionsLeftByTheBoardShowTheirStateInTheMenu)
{
    for (const bool terminaPratica : {true, false}) {
        SCOPED_TRACE(terminaPratica ? "the practice test finished" : "the practice test left unfinished");
        if (!terminaPratica)
            novaSessao();
        frmExercicios* p = abreSecao(3, "Exercises", 1);
        ASSERT_TRUE(p);
        frmMenu* m = menu();
        for (int secao : {1, 2, 4, 5, 6})
            ASSERT_EQ(icone(secao), 3) << secao << ": a new student";

        // Section 1: a true-or-false pair, then a choice; the step from its last screen opens the board.
        marca("T");
        p->AvancaPagina_Click();
        escolhe(QStringLiteral("In the morning."));
        p->AvancaPagina_Click();
        segue(2);

        // Section 2, the branching one: the right choice's road to its end.
        escolhe(QStringLiteral("A ball"));
        p->AvancaPagina_Click();
        const QList<Tracejado*> lacunas = elementos(p->objetos.Tracejado);
        ASSERT_EQ(lacunas.size(), 1);
        digita(lacunas.first(), 1, QStringLiteral("football"));
        corrige();
        p->AvancaPagina_Click();
        marca("T");
        p->AvancaPagina_Click();
        respondeCaixa(2); // the test's time limit: not now
        segue(4);

        // Section 4, the timed test: its first screen answered, then closed by its check.
        marca("T");
        respondeCaixa(1); // close it with questions left
        botaoBarra(kChecar);
        for (int i = 0; i < 6 && !placarAberto(); ++i)
            p->AvancaPagina_Click();
        segue(5);

        // Section 5, a practice test: its ordering (or not), then its choice.
        if (terminaPratica) {
            for (int i = 1; i <= 3; ++i) {
                QLineEdit* numero = p->objetos.OrdenacaoSimples[i]->answerBox();
                clica(numero);
                QTest::keyClicks(numero, QString::number(i == 3 ? 3 : 3 - i)); // 2, 1, 3
            }
            corrige();
        }
        p->AvancaPagina_Click();
        escolhe(QStringLiteral("At night."));
        ASSERT_EQ(linhasAluno("SELECT * FROM Secoes WHERE CodLicao = 3 AND CodSecao = 5").size(), 1);
        botaoBarra(kPlacar);
        if (!terminaPratica)
            respondeCaixa(1); // leave it unfinished, its answers erased
        segue(6);
        const auto pratica = linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = 3 AND CodSecao = 5");
        if (terminaPratica) {
            ASSERT_EQ(pratica.size(), 1);
            ASSERT_NE(pratica[0]["Fechado"].toInt(), 0);
        } else {
            ASSERT_TRUE(pratica.isEmpty());
        }

        // Section 6 answered on its first screen, then the menu.
        marca("T");
        botaoBarra(kMenu);
        ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
        ASSERT_TRUE(m->isVisible());

        for (int secao : {1, 2, 4})
            EXPECT_EQ(m->EscolheIconeSecao(3, secao), kFeito) << secao << ": closed";
        for (int secao : {1, 2, 4, 5, 6})
            EXPECT_EQ(icone(secao), m->EscolheIconeSecao(3, secao)) << secao;
    }
}

// Lesson 2: section 1 begun (one answer), then the timed test of section 4 answered, closed by its
// check and left by the board's menu command. The menu shows the test finished and section 1 still
// begun: the redraw of the test's icon on the way out does not land on another section's slot.
TEST_F(IconesMenuTest, ATimedTestLeftByTheBoardsMenuCommandLeavesTheOtherSectionsIconsAsTheyWere)
{
    frmExercicios* p = abreSecao(2, "Exercises", 1);
    ASSERT_TRUE(p);
    frmMenu* m = menu();
    escolhe(QStringLiteral("grandmother"));
    botaoBarra(kMenu);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    const int begun = m->EscolheIconeSecao(2, 1);
    ASSERT_EQ(begun, 4) << "begun, not finished";
    ASSERT_EQ(icone(1), begun);

    p = escolheSecao(4);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    p->relogio.setTimerPTEnabled(false);
    escolhe(QStringLiteral("uncle"));
    respondeCaixa(1); // close it with questions left
    botaoBarra(kChecar);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(8);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    ASSERT_TRUE(m->isVisible());

    EXPECT_EQ(m->EscolheIconeSecao(2, 4), kFeito);
    for (int secao : {1, 2, 4, 5})
        EXPECT_EQ(icone(secao), m->EscolheIconeSecao(2, secao)) << secao;
}

// Lesson 3's 30-second test opened from the menu, its clock started and nothing answered, then
// the menu: the time stored makes the test's row, and the lesson shows as started, as a menu
// drawn afresh shows it.
TEST_F(IconesMenuTest, ATimedTestLeftUnansweredShowsItsLessonStarted)
{
    frmExercicios* p = abreSecao(3, "Exercises", 4);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    frmMenu* m = menu();
    int posicao = 0;
    for (int i = 1; i < int(m->FXColuna01.size()); ++i)
        if (m->FXColuna01[i] && m->FXColuna01[i]->Caption() == u"Lesson 3")
            posicao = i;
    ASSERT_NE(posicao, 0) << colunaMenu(1).join(" | ").toStdString();
    const auto iconeLicao = [&] {
        return m->Flash->TCurrentFrame(QStringLiteral("iconcol01_%1").arg(posicao, 2, 10, QLatin1Char('0')));
    };
    ASSERT_EQ(iconeLicao(), 1) << "not started";
    ASSERT_TRUE(p->relogio.timerPT().enabled()) << "the clock runs";
    const QDateTime inicio = app->abertura.dteInicioTempo;
    p->relogio.setAgora([inicio] { return inicio.addSecs(2); });
    p->relogio.TimerPT_Timer();

    botaoBarra(kMenu);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    ASSERT_EQ(linhasAluno("SELECT * FROM Secoes WHERE CodLicao = 3 AND CodSecao = 4").size(), 1);
    EXPECT_EQ(m->EscolheIconeLicao(3), 2);
    EXPECT_EQ(iconeLicao(), 2) << "started";
}

// The menu listing lesson 2's exercises, section 1 begun: a section the column does not list (the
// lesson's gap section, listed in another group, or another lesson's section of the same number)
// has its icon drawn nowhere, not on the first slot, which keeps section 1's icon.
TEST_F(IconesMenuTest, ASectionColumnThreeDoesNotListLeavesItsFirstSlotAlone)
{
    ASSERT_TRUE(abreSecao(2, "Exercises", 1));
    frmMenu* m = menu();
    escolhe(QStringLiteral("grandmother"));
    botaoBarra(kMenu);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    ASSERT_EQ(icone(1), 4) << "begun, not finished";

    for (const QVariantList& secao : {QVariantList{2, 3, "FI"}, QVariantList{3, 1, "OT"}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(secao[0].toInt()).arg(secao[1].toInt()).toStdString());
        ASSERT_EQ(m->EscolheIconeSecao(secao[0].toInt(), secao[1].toInt()), 3);
        app->bd.rsSecoes->setIndex(QStringLiteral("PrimaryKey"));
        app->bd.rsSecoes->Seek(QStringLiteral("="), secao);
        ASSERT_FALSE(app->bd.rsSecoes->NoMatch());
        m->AtualizaIconeSecao(secao[0].toInt(), secao[1].toInt());
        EXPECT_EQ(icone(1), 4);
    }
}

} // namespace iconesmenu
} // namespace pel::test
