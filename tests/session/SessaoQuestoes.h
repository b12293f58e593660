#pragma once
// A student's session that moves on, screen by screen with the toolbar's next button, to a
// question of the section open in the player.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "player/frmExercicios.h"

namespace pel::test {

class SessaoQuestoes : public StudentSession {
protected:
    // The next screen, by the toolbar, until the player shows that question.
    frmExercicios* vaiParaQuestao(frmExercicios* p, int questao)
    {
        for (int passo = 0; p && passo < 5 && app->bd.rsQuestoes->intValue("CodQuestao") != questao; ++passo) {
            if (!p->toolbarButtonEnabled(4))
                break;
            const int antes = app->bd.intTelaAtual;
            botaoBarra(4);
            waitUntil([&] { return app->bd.intTelaAtual != antes; }, 5000);
            p = player();
        }
        if (!p)
            return nullptr;
        EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), questao);
        return p;
    }
};

} // namespace pel::test
