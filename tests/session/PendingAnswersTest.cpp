// What the screen still waits for, through the real windows on the sample course: a gap line
// answered but not corrected waits for its correction (the erase and check buttons offered) until
// the correction has been; the writing-mode indicator comes with the gap that has the focus and
// goes when nothing is left to write; and the window's Enter and F11 correct the screen's answer
// only while the check is offered, and go on to the next screen once nothing is left.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "canvas/ctlModoEscrita.h"
#include "core/ModMsg.h"
#include "correction/Correcao.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QLabel>

#include <algorithm>

namespace pel::test {
namespace pendinganswers {

enum : int { kEnter = 13, kF11 = 122 };
enum : int { Apagar = 2, Corrigir = 3, Proxima = 4, Pendente = 10, Placar = 12, ModoEscrita = 17 };

class PendingAnswersTest : public StudentSession {
protected:
    // Lesson 2's gap section: "This [is] my father." and "They are my [parents]."
    frmExercicios* abreLacunas() { return abreSecao(2, "Listen and complete", 3); }
    // Lesson 1's ordinary section: three true-or-false items on its first screen.
    frmExercicios* abreVerdadeiroFalso() { return abreSecao(1, "Exercises", 1); }
    // A letter the item holds without the student's key (a letter typed is corrected at once),
    // which only the check corrects.
    void poeLetra(frmExercicios* p, TrueFalse* item, const QString& letra)
    {
        p->estadoCorrecao.Action.clear();
        item->setDefault(letra);
    }

    bool botao(int i) const { return player()->toolbarButtonEnabled(i); }
    QList<int>& comandos() const { return player()->barra.comandosDespachados; }
    // The picture the writing-mode button shows, without its folder.
    QString figuraModoEscrita() const { return player()->ImageButtonExercicios[ModoEscrita]->Picture().section('\\', -1); }

    int respostasGravadas(int licao, int secao)
    {
        return int(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?", {licao, secao}).size());
    }
};

TEST_F(PendingAnswersTest, AnAnsweredGapLineWaitsForItsCorrectionAndTheIndicatorFollowsTheGaps)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
    ASSERT_EQ(linhas.size(), 2);
    // The menu tells the student that the gap section has something to do.
    const QString m215 = TextoMensagem(*app, 215, CatalogoSistema);
    ASSERT_FALSE(m215.isEmpty());
    EXPECT_TRUE(std::any_of(caixasMostradas().begin(), caixasMostradas().end(),
                            [&](const QString& texto) { return texto.contains(m215); }))
        << caixasMostradas().join(" | ").toStdString();

    // Nothing typed: something to do, nothing waiting for a correction. The opening put the
    // focus in the first gap: the indicator shows the insert mode and its button is offered.
    EXPECT_TRUE(p->TemExToCheck());
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_TRUE(p->ctlModoEscrita->isVisible());
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(*app, 204, CatalogoSistema));
    EXPECT_TRUE(botao(ModoEscrita));
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraModoEscrita(), QString()) << "the enabled look is the background's own";

    digita(linhas[0], 1, "is");
    // The typed line waits: the erase and check buttons are offered for it.
    p->setToolbarButtonEnabled(Apagar, false);
    p->setToolbarButtonEnabled(Corrigir, false);
    EXPECT_FALSE(p->VerifyAnswers());
    EXPECT_TRUE(botao(Apagar));
    EXPECT_TRUE(botao(Corrigir));
    EXPECT_TRUE(p->TemExToCheck());
    // The answer found first is an ordinary line: checked, not sent to the score board.
    p->setToolbarButtonEnabled(Placar, true);
    p->setToolbarButtonEnabled(Corrigir, false);
    p->HabilitaBotoesRespostas();
    EXPECT_TRUE(botao(Apagar));
    EXPECT_TRUE(botao(Corrigir));
    EXPECT_FALSE(botao(Placar));
    EXPECT_FALSE(botao(Pendente));

    // Corrected, it no longer waits; the other line is still to do.
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_TRUE(linhas[0]->Corrigido());
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_TRUE(p->TemExToCheck());

    digita(linhas[1], 1, "parents");
    EXPECT_FALSE(p->VerifyAnswers());
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_TRUE(linhas[1]->Corrigido());
    // Nothing is left to write: the indicator goes and its button shows its disabled look.
    EXPECT_FALSE(p->TemExToCheck());
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_FALSE(p->ctlModoEscrita->isVisible());
    EXPECT_FALSE(botao(ModoEscrita));
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraModoEscrita(), "MEC_DS.jpg");
}

TEST_F(PendingAnswersTest, AScreenWithoutGapsShowsTheWritingModeButtonDisabled)
{
    frmExercicios* p = abreVerdadeiroFalso();
    ASSERT_TRUE(p);
    EXPECT_FALSE(botao(ModoEscrita));
    EXPECT_FALSE(p->ctlModoEscrita->isVisible());
    EXPECT_EQ(figuraModoEscrita(), "MEC_DS.jpg");
    // A true-or-false item taking the focus is no gap.
    digita(p->objetos.TrueFalse[1], "t");
    EXPECT_FALSE(p->ctlModoEscrita->isVisible());
    EXPECT_FALSE(botao(ModoEscrita));
}

// Enter corrects the screen's typed answer only through the offered check button; once every
// item is corrected it goes on to the next screen.
TEST_F(PendingAnswersTest, EnterCorrectsWhileTheCheckIsOfferedAndThenGoesOn)
{
    frmExercicios* p = abreVerdadeiroFalso();
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    ASSERT_TRUE(botao(Proxima));

    poeLetra(p, itens[0], "t");
    ASSERT_FALSE(botao(Corrigir)) << "the player's load leaves the check button off";
    tecla(kEnter);
    EXPECT_FALSE(itens[0]->Corrigido());
    EXPECT_EQ(respostasGravadas(1, 1), 0);
    EXPECT_TRUE(comandos().isEmpty()) << "items are left: Enter does not move on";

    const QString letras[] = {"t", "f", "t"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            poeLetra(p, itens[i], letras[i]);
        p->setToolbarButtonEnabled(Corrigir, true); // the check offered, as the item's own rules do
        tecla(kEnter);
        EXPECT_TRUE(itens[i]->Corrigido());
        EXPECT_EQ(respostasGravadas(1, 1), i + 1);
        EXPECT_TRUE(comandos().isEmpty());
    }
    EXPECT_FALSE(p->TemExToCheck());
    tecla(kEnter);
    EXPECT_EQ(comandos(), QList<int>{Proxima});
}

// F11 checks through a sent Enter while something is left, and goes on through the hidden focus
// button once nothing is.
TEST_F(PendingAnswersTest, F11ChecksTheTypedItemAndThenGoesOn)
{
    frmExercicios* p = abreVerdadeiroFalso();
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);

    // The check not offered: F11 does nothing.
    poeLetra(p, itens[0], "t");
    tecla(kF11);
    doEvents();
    EXPECT_FALSE(itens[0]->Corrigido());
    EXPECT_TRUE(comandos().isEmpty());

    const QString letras[] = {"t", "f", "t"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            poeLetra(p, itens[i], letras[i]);
        p->setToolbarButtonEnabled(Corrigir, true);
        tecla(kF11);
        EXPECT_TRUE(waitUntil([&] { return itens[i]->Corrigido(); }, kEspera));
    }
    EXPECT_TRUE(comandos().isEmpty());
    tecla(kF11);
    EXPECT_TRUE(waitUntil([&] { return !comandos().isEmpty(); }, kEspera));
    EXPECT_EQ(comandos(), QList<int>{Proxima});
    EXPECT_FALSE(app->abertura.blnProcessandoTecla);
}

} // namespace pendinganswers
} // namespace pel::test
