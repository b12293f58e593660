// The screen's collections on their own: the builder's counts against what is loaded, the
// registry by name and the counters' reset between screens and questions.
#include "player/ObjetosTela.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pel::test {
namespace {

class ObjetosTelaTest : public ::testing::Test {
protected:
    QWidget janela;
    int escolhas = 0; // the choices' counter, which the correction's state keeps
    ObjetosTela objetos{&janela, escolhas};
};

// A count is sound when it is the number of elements loaded, holes in the numbers apart; a count
// left behind by a load or an unload is reported with its collection.
TEST_F(ObjetosTelaTest, CountsMatchTheLoadedAnswerItems)
{
    objetos.TrueFalse.Load(1);
    objetos.TrueFalse.Load(3);
    objetos.Tracejado.Load(1);
    objetos.contadores().intQtdTrueFalse = 2;
    objetos.contadores().intQtdTracejado = 1;
    EXPECT_EQ(objetos.invariantesQuebradas(), QStringList());
    EXPECT_EQ(objetos.TrueFalse.at(3)->parentWidget(), &janela);

    objetos.descarrega(QStringLiteral("TrueFalse"), 3);
    objetos.contadores().intQtdTracejado = 0;
    EXPECT_EQ(objetos.invariantesQuebradas(),
              QStringList({QStringLiteral("the screen counts 2 TrueFalse but holds 1"),
                           QStringLiteral("the screen counts 0 Tracejado but holds 1")}));
}

TEST_F(ObjetosTelaTest, RegistryFindsLoadsAndCountsByName)
{
    QWidget* w = objetos.carregaElemento(QStringLiteral("NumeroME"), 2);
    EXPECT_EQ(w, objetos.NumeroME.at(2));
    EXPECT_EQ(objetos.colecao(QStringLiteral("NumeroME")), &objetos.NumeroME);
    EXPECT_EQ(objetos.arrayElement(QStringLiteral("NumeroME"), 2), w);
    EXPECT_EQ(objetos.arrayUBound(QStringLiteral("NumeroME")), 2);
    EXPECT_EQ(objetos.arrayCount(QStringLiteral("NumeroME")), 2); // the template counts
    EXPECT_EQ(objetos.colecao(QStringLiteral("Nada")), nullptr);
    EXPECT_EQ(objetos.arrayElement(QStringLiteral("Nada"), 1), nullptr);
    EXPECT_EQ(objetos.contador(QStringLiteral("MultiplaEscolha")), &escolhas);
    EXPECT_EQ(objetos.contador(QStringLiteral("NumeroME")), nullptr);

    // A collection the window keeps itself joins the registry.
    ControlArray<FxLabel> barra(QStringLiteral("ButtonBarraExercicios"), &janela);
    objetos.registra(barra);
    objetos.carregaElemento(QStringLiteral("ButtonBarraExercicios"), 1);
    EXPECT_EQ(objetos.arrayUBound(QStringLiteral("ButtonBarraExercicios")), 1);
    objetos.descarrega(QStringLiteral("ButtonBarraExercicios"), 1);
    EXPECT_EQ(barra.at(1), nullptr);
}

// A new screen keeps the counts of the question's own objects, which stay; a new question clears
// them too. Both clear the choices' count, kept outside the part.
TEST_F(ObjetosTelaTest, CountersResetForScreenOrQuestion)
{
    for (const bool questao : {false, true}) {
        ContadoresTela& c = objetos.contadores();
        c.intQtdEnunciadoQuestao = c.intQtdTxtIlustrQuestao = c.intQtdImagemQuestao = c.intQtdSombra = 1;
        c.intQtdTrueFalse = c.intQtdTextoExercicio = 2;
        escolhas = 4;
        objetos.zeraContadores(questao);
        const int mantido = questao ? 0 : 1;
        EXPECT_EQ(c.intQtdEnunciadoQuestao, mantido) << questao;
        EXPECT_EQ(c.intQtdTxtIlustrQuestao, mantido) << questao;
        EXPECT_EQ(c.intQtdImagemQuestao, mantido) << questao;
        EXPECT_EQ(c.intQtdSombra, mantido) << questao;
        EXPECT_EQ(c.intQtdTrueFalse, 0) << questao;
        EXPECT_EQ(c.intQtdTextoExercicio, 0) << questao;
        EXPECT_EQ(escolhas, 0) << questao;
    }
}

} // namespace
} // namespace pel::test
