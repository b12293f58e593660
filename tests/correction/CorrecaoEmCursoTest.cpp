// The correction under way as scopes: it lasts while one lives, ends with the last one or at the
// judging's end, and a scope that outlives its window's state ends on a record of its own.
#include "correction/CorrecaoEmCurso.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace pel {
namespace {

TEST(CorrecaoEmCurso, TheCorrectionLastsWhileAScopeLives)
{
    CorrecoesEmCurso correcoes;
    EXPECT_FALSE(correcoes.corrigindo());
    {
        const CorrecaoEmCurso evento(correcoes);
        {
            const CorrecaoEmCurso corretor(correcoes); // joins the one under way
            EXPECT_TRUE(correcoes.corrigindo());
        }
        EXPECT_TRUE(correcoes.corrigindo()) << "the event that handed over the answer still holds it";
    }
    EXPECT_FALSE(correcoes.corrigindo());
}

TEST(CorrecaoEmCurso, TheJudgingsEndEndsItForEveryScopeThatTookPart)
{
    CorrecoesEmCurso correcoes;
    std::optional<CorrecaoEmCurso> evento(std::in_place, correcoes);
    {
        const CorrecaoEmCurso corretor(correcoes);
        correcoes.encerra();
        EXPECT_FALSE(correcoes.corrigindo());
        // A later part of the same event starts a correction of its own.
        const CorrecaoEmCurso outra(correcoes);
        EXPECT_TRUE(correcoes.corrigindo());
    }
    EXPECT_FALSE(correcoes.corrigindo()) << "the scopes of the ended correction take nothing off the new one";
    const CorrecaoEmCurso terceira(correcoes);
    evento.reset();
    EXPECT_TRUE(correcoes.corrigindo()) << "a scope of an ended correction ends nothing";
}

TEST(CorrecaoEmCurso, AScopeOutlivingTheStateEndsOnItsOwnRecord)
{
    auto correcoes = std::make_unique<CorrecoesEmCurso>();
    std::optional<CorrecaoEmCurso> corrigindo(std::in_place, *correcoes);
    std::optional<ChecagemEmCurso> checando(std::in_place, *correcoes);
    EXPECT_TRUE(correcoes->checando());
    correcoes.reset(); // the window unloaded while the sound of the check played
    corrigindo.reset();
    checando.reset();
    SUCCEED();
}

TEST(CorrecaoEmCurso, TheInvariantsReportAStateLeftBehind)
{
    CorrecoesEmCurso correcoes;
    EXPECT_TRUE(correcoes.invariantesQuebradas().isEmpty());
    {
        const CorrecaoEmCurso corretor(correcoes);
        correcoes.barraTravada();
        EXPECT_EQ(correcoes.invariantesQuebradas(),
                  QStringList{"a correction is under way with the window standing still"});
    }
    EXPECT_EQ(correcoes.invariantesQuebradas(),
              QStringList{"the toolbar is left locked by a correction that has ended"});
    correcoes.barraDevolvida();
    EXPECT_TRUE(correcoes.invariantesQuebradas().isEmpty());
    {
        const ChecagemEmCurso checagem(correcoes);
        EXPECT_EQ(correcoes.invariantesQuebradas(), QStringList{"a check is under way with the window standing still"});
    }
    EXPECT_TRUE(correcoes.invariantesQuebradas().isEmpty());
}

} // namespace
} // namespace pel
