#pragma once
// A student's session opened on lesson 2's gap section: "This [is] my father." and
// "They are my [parents].", one point each.
#include "common/StudentSession.h"

#include "player/frmExercicios.h"

namespace pel::test {

class SecaoLacunas : public StudentSession {
protected:
    frmExercicios* abreLacunas()
    {
        if (!entra())
            return nullptr;
        escolheLicao(2);
        escolheGrupo("Listen and complete");
        frmExercicios* p = escolheSecao(3);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        if (p)
            EXPECT_EQ(p->Tracejado.count(), 3);
        return p;
    }
};

} // namespace pel::test
