// What the message box asks of the player while it shows over the exercise screen: where the
// current answer control and the bottom cover lie, the encouragement timer, the player's
// direction of movement and the marked answer boxes that get the focus back.
#include "player/frmExercicios.h"

#include "base/Colors.h"
#include "base/Twips.h"
#include "core/App.h"
#include "database/Database.h"

namespace pel {

bool frmExercicios::tmrMsgEstAtivo() const
{
    return tmrMsgEst.isRunning();
}

void frmExercicios::paraTmrMsgEst()
{
    tmrMsgEst.setEnabled(false);
}

QRect frmExercicios::controleAtual() const
{
    const ControlArrayBase* colecao = estadoCorrecao.objControleAtual;
    const QWidget* w = colecao ? colecao->element(estadoCorrecao.intIndiceObjeto) : nullptr;
    if (!w)
        return {};
    return pixelsToTwips(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
}

QPoint frmExercicios::posicaoTampao() const
{
    return pixelsToTwips(fxImgTampao->mapTo(this, QPoint(0, 0)));
}

void frmExercicios::focaRespostasMarcadas()
{
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
        pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(i);
        if (!caixa || !caixa->isEnabled() || caixa->BackColor() != kVerde)
            continue;
        activateWindow();
        setFocus();
        caixa->setFocus();
    }
}

} // namespace pel
