// What the close of a timed test asks of the player: its clocks and the student's time. The
// close itself is the correction's; the toolbar's check command asks first (message 208).
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"

namespace pel {

// The close runs in one transaction: when it fails the test stays open, and the toolbar and the
// clock come back before the error goes on to the caller.
void frmExercicios::FinalizaTeste()
{
    DisableButtons();
    if (!clsCorrecao)
        return;
    try {
        clsCorrecao->CompleteSection();
    } catch (const Error&) {
        if (app_.abertura.blnCronometroAtivo)
            relogio.setTimerPTEnabled(true);
        EnableButtons();
        AtualizaBarraExercicios();
        throw;
    }
}

} // namespace pel
