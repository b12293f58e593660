#pragma once
// A student's session opened on lesson 2's gap section: "This [is] my father." and
// "They are my [parents].", one point each.
#include "session/SessaoQuestoes.h"

#include "player/frmExercicios.h"

namespace pel::test {

class SecaoLacunas : public SessaoQuestoes {
protected:
    frmExercicios* abreLacunas()
    {
        frmExercicios* p = abreSecao(2, "Listen and complete", 3);
        if (p)
            EXPECT_EQ(p->objetos.Tracejado.count(), 3);
        return p;
    }
};

} // namespace pel::test
