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
        for (MultiplaEscolha* o : elementos(player()->objetos.MultiplaEscolha))
            if (o->Texto() == texto) {
                clicaOpcao(o);
                achou = true;
            }
        ASSERT_TRUE(achou) << texto.toStdString();
        corrige();
    }
    // Lesson 3's "Weekend plans": the wrong option, then the right one, and on to the gap line
    // of the right option's branch ("You play [football] with a ball."); null with the test failed.
    frmExercicios* linhaAposSegundaEscolha()
    {
        frmExercicios* p = abreSecao(3, "Exercises", 2);
        if (!p) {
            ADD_FAILURE() << "no player";
            return nullptr;
        }
        escolhe("A book");
        escolhe("A ball");
        p->AvancaPagina_Click();
        if (app->bd.intTelaAtual != 323) {
            ADD_FAILURE() << "not on the right option's branch: " << app->bd.intTelaAtual;
            return nullptr;
        }
        return p;
    }
    void marca(const QString& resposta)
    {
        for (TrueFalse* item : elementos(player()->objetos.TrueFalse))
            digita(item, resposta);
        corrige();
    }
};

} // namespace pel::test
