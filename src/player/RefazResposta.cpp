// The retry of a corrected answer: a double click on its item asks message 138 and, on Yes,
// erases the answer from the screen and the student database so that the item can be answered
// again. One course for every item, with the guards and follow-ups of each kind.
#include "player/frmExercicios.h"

#include "core/App.h"
#include "core/MostraMensagem.h"
#include "player/AudioExercicio.h"

#include <QPointer>

namespace pel {

bool frmExercicios::perguntaRefazer(const QString& nome, int Index, bool transparencia, bool passagem)
{
    // An example is never redone: it is not even offered.
    if (exercicioExemplo(nome, Index))
        return false;
    QPointer<frmExercicios> vivo(this);
    if (!confirmaRefazer(transparencia) || !vivo)
        return false;
    ApagaResposta(app_.bd.intTelaAtual, nome, Index);
    estadosRefazer(true, passagem);
    return true;
}

bool frmExercicios::confirmaRefazer(bool transparencia)
{
    estadoCorrecao.blnNavegacaoAtiva = true;
    if (audio().MediaState() == 2)
        audio_->InterrompeAudio();
    if (transparencia)
        AtualizaTransparenciaColecao(objetos.ObjetoVirtual);
    QPointer<frmExercicios> vivo(this);
    app_.mensagem.intRespostaMsg = 0;
    pel::MostraMensagem(app_, QStringLiteral("138"), 4, 10, 1, 1);
    return vivo && app_.mensagem.intRespostaMsg == 1;
}

void frmExercicios::estadosRefazer(bool regraReinicio, bool passagem)
{
    if (regraReinicio)
        setToolbarButtonEnabled(9, EnableRTS());
    // A branching section left without any recorded answer starts afresh.
    if (passagem)
        abertura_.blnPrimeiraPassagem = telas.currentSectionKind() == u"IP" && !toolbarButtonEnabled(9);
    setToolbarButtonEnabled(4, EnableNext());
    setToolbarButtonEnabled(10, EnablePNF());
    setToolbarButtonEnabled(14, EnablePrint());
    setToolbarButtonEnabled(7, false);
}

void frmExercicios::TrueFalse_DblClick(int Index)
{
    pel::TrueFalse* tf = objetos.TrueFalse.at(Index);
    if (!tf || !tf->Corrigido())
        return;
    const Borracha::Apagando apagando(borracha);
    if (perguntaRefazer(QStringLiteral("TrueFalse"), Index, false, true)) {
        AtualizaBarraExercicios();
        RefreshObjetos();
        if (objetos.TrueFalse.at(Index))
            objetos.TrueFalse.at(Index)->SetFocos();
    }
}

void frmExercicios::OrdenacaoSimples_DblClick(int Index)
{
    pel::OrdenacaoSimples* os = objetos.OrdenacaoSimples.at(Index);
    if (estadoCorrecao.Corrigindo || !os || !os->Corrigido())
        return;
    const Borracha::Apagando apagando(borracha);
    if (perguntaRefazer(QStringLiteral("OrdenacaoSimples"), Index, false, false))
        AtualizaBarraExercicios();
}

void frmExercicios::OrdenacaoDestino_DblClick(int Index)
{
    pel::OrdenacaoDestino* alvo = objetos.OrdenacaoDestino.at(Index);
    if (estadoCorrecao.Corrigindo || !alvo || alvo->TipoSecao() == u"PT" || alvo->TipoSecao() == u"PL")
        return;
    // Another target still open (neither corrected nor chosen) keeps the retry off.
    for (int i = 1; i <= objetos.contadores().intQtdOrdenacaoDestino; ++i) {
        pel::OrdenacaoDestino* outro = objetos.OrdenacaoDestino.at(i);
        if (outro && !outro->Corrigido() && outro->BackColor() != 0xFFFFC0u)
            return;
    }
    if (!alvo->Corrigido())
        return;
    const Borracha::Apagando apagando(borracha);
    // The erased block takes the next pairs as a fresh one: nothing of the retry waits on a target.
    if (perguntaRefazer(QStringLiteral("OrdenacaoDestino"), Index, false, true)) {
        AtualizaBarraExercicios();
        RefreshObjetos();
    }
}

void frmExercicios::MultiplaEscolha_DblClick(int Index)
{
    pel::MultiplaEscolha* opcao = objetos.MultiplaEscolha.at(Index);
    if (!opcao || !opcao->RefazResposta() || app_.mensagem.blnMensagemAberta)
        return;
    QPointer<frmExercicios> vivo(this);
    const Borracha::Apagando apagando(borracha);
    // The erase leaves the options' colours to the refresh.
    estadoCorrecao.blnNaoAtualizaBackColor = true;
    const bool sim = perguntaRefazer(QStringLiteral("MultiplaEscolha"), Index, true, true);
    if (!vivo)
        return;
    estadoCorrecao.blnNaoAtualizaBackColor = false;
    if (sim) {
        setToolbarButtonEnabled(2, EnableEraser());
        AtualizaBarraExercicios();
        RefreshObjetos();
        SetFocusObj();
    }
}

} // namespace pel
