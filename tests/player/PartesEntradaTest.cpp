// The promises of the parts that hold the student's input under way: each reports the state a
// path left behind, and is sound again once that state is gone.
#include "core/ModBD.h"
#include "items/ConteudoResposta.h"
#include "player/Borracha.h"
#include "player/EntradaLacunas.h"
#include "player/FocoDesligado.h"
#include "player/SelecaoOrigem.h"

#include "base/Wait.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>

namespace pel::test {
namespace {

// An erase under way reads as such exactly while its scope lives: nested, ended early, and
// ended after its eraser went with an unloaded window.
TEST(BorrachaTest, AnEraseUnderWayLastsAsLongAsItsScope)
{
    ModBD bd;
    auto borracha = std::make_unique<Borracha>(bd);
    EXPECT_TRUE(borracha->invariantesQuebradas().isEmpty());
    {
        Borracha::Apagando fora(*borracha);
        {
            const Borracha::Apagando dentro(*borracha);
            EXPECT_TRUE(borracha->blnApagaResposta());
        }
        EXPECT_TRUE(borracha->blnApagaResposta());
        const QStringList quebradas = borracha->invariantesQuebradas();
        ASSERT_EQ(quebradas.size(), 1);
        EXPECT_TRUE(quebradas[0].contains(QLatin1String("erase reads as under way"))) << quebradas[0].toStdString();
        fora.termina();
        fora.termina();
        EXPECT_FALSE(borracha->blnApagaResposta());
    }
    EXPECT_TRUE(borracha->invariantesQuebradas().isEmpty());

    auto orfa = std::make_unique<Borracha::Apagando>(*borracha);
    borracha.reset();
    orfa.reset(); // the window went in a nested loop: the scope still ends cleanly
}

// A word held with no button down, or put off with no judging left to end, is state a path left
// behind; a new screen lets both go.
TEST(SelecaoOrigemTest, AWordHeldOrPutOffAtRestIsReported)
{
    SelecaoOrigem selecao;
    EXPECT_TRUE(selecao.invariantesQuebradas().isEmpty());

    selecao.iniciaArrasto();
    selecao.adiaPalavra(4);
    const QStringList quebradas = selecao.invariantesQuebradas();
    ASSERT_EQ(quebradas.size(), 2) << quebradas.join(u'\n').toStdString();
    EXPECT_TRUE(quebradas[0].contains(QLatin1String("held with no mouse button down")));
    EXPECT_TRUE(quebradas[1].contains(QLatin1String("bank word 4 waits")));

    selecao.limpaTela();
    EXPECT_TRUE(selecao.invariantesQuebradas().isEmpty());
    EXPECT_EQ(selecao.tomaPalavraAdiada(), 0);
}

// The control kept while a box switched the window off is given back as the window comes on, and
// kept no longer: one still kept with the window on is reported.
TEST(FocoDesligadoTest, TheControlKeptForASwitchOffGoesBackAsTheWindowComesOn)
{
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    bool mensagemAberta = true;
    FocoDesligado foco(janela, mensagemAberta);
    janela.show();

    foco.guardaFocoDesligado(campo, nullptr); // the window on: nothing kept
    EXPECT_TRUE(foco.invariantesQuebradas().isEmpty());

    janela.setEnabled(false);
    foco.guardaFocoDesligado(campo, nullptr);
    EXPECT_TRUE(foco.invariantesQuebradas().isEmpty()); // kept while the window is off
    janela.setEnabled(true);
    const QStringList quebradas = foco.invariantesQuebradas(); // a switch-on that gave nothing back
    ASSERT_EQ(quebradas.size(), 1);
    EXPECT_TRUE(quebradas[0].contains(QLatin1String("outlives it")));

    foco.devolveFocoDesligado();
    EXPECT_EQ(janela.focusWidget(), campo);
    EXPECT_TRUE(foco.invariantesQuebradas().isEmpty());
}

// A typed box's save waits for its typing to stop and is not written once its screen was left;
// one waiting for a screen no longer shown is reported.
TEST(EntradaLacunasTest, ABoxSaveWaitsOnItsOwnScreenOnly)
{
    qint16 tela = 1;
    QList<ConteudoResposta*> gravadas;
    EntradaLacunas entrada(tela, [&](ConteudoResposta& caixa) { gravadas << &caixa; });
    ConteudoResposta a, b;

    entrada.agendaGravacaoLacuna(&a);
    entrada.agendaGravacaoLacuna(&b); // another box typed into: the first is stored at once
    EXPECT_EQ(gravadas, QList<ConteudoResposta*>{&a});
    EXPECT_TRUE(entrada.invariantesQuebradas().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return gravadas.size() == 2; }, 2000));
    EXPECT_EQ(gravadas.last(), &b);

    entrada.agendaGravacaoLacuna(&a);
    tela = 2;
    const QStringList quebradas = entrada.invariantesQuebradas();
    ASSERT_EQ(quebradas.size(), 1);
    EXPECT_TRUE(quebradas[0].contains(QLatin1String("waits for screen 1 while screen 2")))
        << quebradas[0].toStdString();
    entrada.gravaLacunaPendente();
    EXPECT_EQ(gravadas.size(), 2);
    EXPECT_TRUE(entrada.invariantesQuebradas().isEmpty());

    entrada.setAltEnter(true); // its release never reached the box
    ASSERT_EQ(entrada.invariantesQuebradas().size(), 1);
    EXPECT_TRUE(entrada.invariantesQuebradas()[0].contains(QLatin1String("Alt+Enter")));
}

} // namespace
} // namespace pel::test
