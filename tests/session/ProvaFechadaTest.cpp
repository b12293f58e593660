// Lesson 3's timed test closed below its pass mark, through the real windows: its 30 seconds run
// out, one item is answered and the test is checked. What the student may print then, and the
// name every text gives the test.
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

#include <algorithm>

namespace pel::test {
namespace {

class ProvaFechadaTest : public SessaoQuestoes {
protected:
    // The test opened with its clock, one item answered, the clock run out and the test checked
    // (every box answered with its first button: the time-over warning, the closing question, the
    // refusal to print).
    frmExercicios* fechaComUmaResposta(bool semRestricao)
    {
        frmExercicios* p = abreSecao(3, "Exercises", 4);
        if (!p)
            return nullptr;
        EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
        const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
        EXPECT_FALSE(itens.isEmpty());
        if (itens.isEmpty())
            return nullptr;
        digita(itens[0], QStringLiteral("t"));
        const QDateTime inicio = app->abertura.dteInicioTempo;
        p->relogio.setAgora([inicio] { return inicio.addSecs(31); });
        p->relogio.TimerPT_Timer();
        EXPECT_TRUE(p->toolbarButtonEnabled(3));
        app->geral.blnImprimeSemRestricao = semRestricao; // as the start-up switch sets it
        botaoBarra(3);
        waitUntil([&] { return testeFechado(); }, 5000);
        EXPECT_TRUE(testeFechado()) << caixasMostradas().join(" | ").toStdString();
        return player();
    }
    bool testeFechado() const
    {
        const auto l = linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = 3 AND CodSecao = 4");
        return !l.isEmpty() && l[0]["Fechado"].toInt() != 0;
    }
    bool recusaMostrada() const
    {
        const QString recusa = TextoMensagem(*app, 105, CatalogoSistema).section(u'@', 0, 0).trimmed();
        return std::any_of(caixasMostradas().begin(), caixasMostradas().end(),
                           [&](const QString& t) { return t.contains(recusa); });
    }
};

// Told that the test cannot be printed, the student finds the player's print button grey (the
// print window would have nothing to print); restarting the test stays possible. With the print
// restriction lifted at start-up nothing is refused and the button stays.
TEST_F(ProvaFechadaTest, ThePrintButtonFollowsTheRefusalToPrint)
{
    for (const bool semRestricao : {false, true}) {
        SCOPED_TRACE(semRestricao ? "print restriction lifted" : "print restriction");
        if (semRestricao)
            novaSessao();
        frmExercicios* p = fechaComUmaResposta(semRestricao);
        ASSERT_TRUE(p);
        EXPECT_EQ(recusaMostrada(), !semRestricao) << caixasMostradas().join(" | ").toStdString();
        EXPECT_TRUE(p->toolbarButtonEnabled(9));
        EXPECT_EQ(p->toolbarButtonEnabled(14), semRestricao);
    }
}

// The test has one name: the book's word for its tests. The time-over warning, the closing
// question, the refusal to print and the next login's offer to resume all say "Practice Test"
// (the sample names its tests so), and the board titles it with its own lesson and section.
TEST_F(ProvaFechadaTest, EveryTextNamesTheTestAlike)
{
    frmExercicios* p = fechaComUmaResposta(false);
    ASSERT_TRUE(p);
    const QString nome = TextoMensagem(*app, 72, CatalogoLivro);
    ASSERT_EQ(nome, "Practice Test");
    const QString texto[] = {TextoMensagem(*app, 188, CatalogoSistema), TextoMensagem(*app, 208, CatalogoSistema),
                             TextoMensagem(*app, 105, CatalogoSistema)};
    for (const QString& modelo : texto) {
        const QString inicio = modelo.section(u'@', 0, 0).trimmed();
        const auto caixa = std::find_if(caixasMostradas().begin(), caixasMostradas().end(),
                                        [&](const QString& t) { return t.contains(inicio); });
        ASSERT_NE(caixa, caixasMostradas().end()) << inicio.toStdString() << " in "
                                                  << caixasMostradas().join(" | ").toStdString();
        EXPECT_TRUE(caixa->contains(nome)) << caixa->toStdString();
    }

    botaoBarra(12);
    ASSERT_TRUE(waitUntil([&] { return placar() && placar()->isVisible(); }, kEspera));
    EXPECT_EQ(placar()->NomePTSSB->Caption(), QStringLiteral("Lesson 3 \u2014 Section 4 \u2014 Practice Test"));

    // The next login offers the test again (No: the menu).
    reinicia();
    respostas_->actions = {BoxAnswerer::press(2)};
    ASSERT_TRUE(abrePrograma());
    ASSERT_TRUE(digitaIdentificacao(QStringLiteral("ANA"), QStringLiteral("3B")));
    ASSERT_TRUE(waitUntil([&] { return !caixasMostradas().isEmpty(); }, kEspera));
    EXPECT_TRUE(caixasMostradas()[0].contains(nome.toUpper())) << caixasMostradas()[0].toStdString();
}

} // namespace
} // namespace pel::test
