// What the score board asks of the exercise player while it stands over it: the running test
// time and its one-second timer, the toolbar hint, the player hidden beneath the board, the
// section's points and the path of a branching section. The player registers itself with the
// board's hand-over when it loads and leaves it when it goes.
#include "core/App.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"

#include <QToolTip>

namespace pel {

void frmExercicios::ligaTimersServicos()
{
    connect(&tmrMsgEst, &Timer::tick, this, &frmExercicios::tmrMsgEst_Timer);
    connect(&tmrColocaFoco, &Timer::tick, this, &frmExercicios::tmrColocaFoco_Timer);
}

void frmExercicios::registraJogadorSSB()
{
    app_.ssb.jogador = this;
}

void frmExercicios::esqueceJogadorSSB()
{
    LigacaoSSB& ligacao = app_.ssb;
    if (ligacao.jogador == this)
        ligacao.jogador = nullptr;
}

void frmExercicios::OcultaDicaBarra()
{
    QToolTip::hideText();
}

void frmExercicios::OcultaSobSSB()
{
    setEnabled(true);
    hide();
}

void frmExercicios::ContaRespostas(ModSSB& ssb)
{
    ContaRespostas();
    ssb.sngPontosCorretos = estadoCorrecao.sngPontosCorretos;
    ssb.sngTotalRespostas = pontuacao.sngTotalRespostas();
    ssb.blnModoPontos = estadoCorrecao.blnModoPontos;
}

QList<qint16>& frmExercicios::vetQuestoesIP()
{
    return estadoCorrecao.vetQuestoesIP;
}

} // namespace pel
