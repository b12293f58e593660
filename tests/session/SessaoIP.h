#pragma once
// A student's session in a branching section: a question answered on the player as the student
// answers it (an option clicked, every true-or-false item marked), then checked as the check
// button checks it.
#include "common/StudentSession.h"

#include "correction/Correcao.h"
#include "items/MultiplaEscolha.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

namespace pel::test {

class SessaoIP : public StudentSession {
protected:
    void corrige()
    {
        for (int i = 0; i < 6; ++i)
            player()->clsCorrecao->CorrigeRespostas();
    }
    void escolhe(const QString& texto)
    {
        bool achou = false;
        for (MultiplaEscolha* o : elementos(player()->MultiplaEscolha))
            if (o->Texto() == texto) {
                clicaOpcao(o);
                achou = true;
            }
        ASSERT_TRUE(achou) << texto.toStdString();
        corrige();
    }
    void marca(const QString& resposta)
    {
        for (TrueFalse* item : elementos(player()->TrueFalse))
            digita(item, resposta);
        corrige();
    }
};

} // namespace pel::test
