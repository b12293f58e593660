#pragma once
// An exercise player that does nothing for the message box: no current control, no timer,
// no direction of movement. For unit tests of one routine of the box, which override the
// members they watch; the real player is tested through the student session.
#include "core/MostraMensagem.h"
#include "core/PosicaoAlunoFixa.h"

namespace pel::test {

class NullServicosMensagemExercicios : public ServicosMensagemExercicios {
public:
    EstadoCorrecaoCompartilhado& estado() override { return estado_; }
    EstadoCorrecaoCompartilhado estado_;
    bool tmrMsgEstAtivo() const override { return false; }
    void paraTmrMsgEst() override {}
    QRect controleAtual() const override { return {}; }
    QPoint posicaoTampao() const override { return {}; }
    QString CameFrom() const override { return {}; }
    void ButtonBarraExercicios_Click(int) override {}
    void focaRespostasMarcadas() override {}
    const PosicaoAluno& posicaoAluno() const override { return posicao; }
    PosicaoAlunoFixa posicao;
};

} // namespace pel::test
