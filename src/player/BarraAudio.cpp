// The audio bar of the exercise player: play (18), pause and resume (19), stop (20), the slider
// that follows and seeks the sound, and the floating panel that carries the bar.
#include "player/AudioExercicio.h"

#include "canvas/ctlSliderEQ.h"
#include "player/BarraExercicios.h"
#include "widgets/FxControls.h"


#include "base/Error.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"

#include <algorithm>

namespace pel {

namespace {

// The slider follows the sound at this pace once it runs; the first tick after a start comes
// after 100 ms.
constexpr int kPassoSlider = 40;

// The player area the floating panel stays in, in twips.
constexpr int kLimiteDireito = 9700;
constexpr int kLimiteInferior = 7000;

} // namespace

void AudioExercicio::MontaSliderEQDisable()
{
    for (int b : {18, 19, 20})
        tela_->setToolbarButtonEnabled(b, false);
    painel_.slider.setEnabledFlag(false);
    tela_->MontaSliderEQ();
    tela_->AtualizaBarraExercicios();
    tmrSliderEQ.setEnabled(false);
}
void AudioExercicio::disableSliderEQ()
{
    painel_.slider.setEnabledFlag(false);
}

void AudioExercicio::TrataBtnEQ(bool, int botao)
{
    if (!tela_->ativa() || botao == 0)
        return;
    const bool semArquivo = painel_.painel.Tag().isEmpty();
    switch (botao) {
    case 18:
        tela_->setToolbarButtonEnabled(18, false);
        tela_->setToolbarButtonEnabled(19, true);
        tela_->setToolbarButtonEnabled(20, true);
        break;
    case 19:
        // The pause button also goes on from a pause, which is playing again.
        if (blnAudioPausado || blnPausadoSlider) {
            TrataBtnEQ(false, 18);
            return;
        }
        // A paused sound offers play, which goes on where it was paused.
        tela_->setToolbarButtonEnabled(18, !semArquivo);
        tela_->setToolbarButtonEnabled(19, true);
        tela_->setToolbarButtonEnabled(20, true);
        break;
    case 20:
        tela_->setToolbarButtonEnabled(18, !semArquivo);
        tela_->setToolbarButtonEnabled(19, false);
        tela_->setToolbarButtonEnabled(20, false);
        break;
    default:
        break;
    }
}

bool AudioExercicio::ComandoBarraAudio(int botao)
{
    switch (botao) {
    case 18:
        TocaBarra();
        return true;
    case 19:
        TrataBtnEQ(false, 19);
        tela_->AtualizaBarraExercicios();
        PausaContinuaAudio();
        return true;
    case 20:
        TrataBtnEQ(false, 20);
        tela_->AtualizaBarraExercicios();
        navegacao() = true;
        InterrompeAudio();
        return true;
    default:
        return false;
    }
}

void AudioExercicio::TocaBarra()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    QPointer<DORVMediaControl> mc = media();
    if (!mc)
        return;
    const QString arquivo = painel_.painel.Tag();
    if (blnPausadoSlider || (blnAudioPausado && mc->MediaState() == 1)) {
        // A pause made on the bar plays on from the slider; another sound may have used the
        // player meanwhile, so the bar's file is loaded again. A pause made elsewhere resumes.
        const bool daBarra = blnPausadoSlider;
        blnPausadoSlider = false;
        blnAudioPausado = false;
        blnAudioTocando = true;
        doEvents();
        if (!vivo || !mc)
            return;
        if (daBarra)
            recarregaNoSlider(*mc);
        tmrSliderEQ.setEnabled(true);
        TrataBtnEQ(false, 18);
        tela_->AtualizaBarraExercicios();
        mc->MediaPlay();
        return;
    }
    if (blnAudioPausado || arquivo.isEmpty())
        return;
    painel_.slider.setEnabledFlag(true);
    tela_->MontaSliderEQ();
    navegacao() = false;
    TrataBtnEQ(false, 18);
    tela_->AtualizaBarraExercicios();
    mc->setFilename(arquivo);
    if (!vivo || !mc)
        return;
    painel_.slider.setMaxValue(std::max(1, duracao()));
    doEvents();
    if (!vivo || !mc)
        return;
    if (blnSliderEQ)
        mc->setMediaPosition(painel_.slider.Value());
    blnAudioTocando = true;
    mc->MediaPlay();
    tmrSliderEQ.setInterval(100);
    tmrSliderEQ.setEnabled(true);
}

// The place is taken before the load, which yields: the follow timer, left running by a lever let
// go during the pause, would find the fresh file at 0 and put the slider back to its start.
void AudioExercicio::recarregaNoSlider(DORVMediaControl& mc)
{
    tmrSliderEQ.setEnabled(false);
    const int lugar = painel_.slider.Value();
    mc.setFilename(painel_.painel.Tag());
    mc.setMediaPosition(lugar);
}

void AudioExercicio::PausaContinuaAudio()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    if (!app().geral.blnAudioLigado)
        return;
    QPointer<DORVMediaControl> mc = media();
    if (!mc)
        return;
    bool& pausado = blnAudioPausado;
    if (blnAudioTocando && !pausado && !blnPausadoSlider) {
        pausado = true;
        mc->MediaPause();
        if (blnSliderEQ) {
            painel_.slider.setValue(mc->MediaPosition());
            lngMaxSlider = painel_.slider.MaxValue();
            lngValorSlider = painel_.slider.Value();
            blnPausadoSlider = true;
        }
        tmrSliderEQ.setEnabled(false);
        return;
    }
    if (!pausado && !blnPausadoSlider)
        return;
    pausado = false;
    blnAudioTocando = true;
    if (blnPausadoSlider) {
        blnPausadoSlider = false;
        doEvents();
        if (!vivo || !mc)
            return;
        recarregaNoSlider(*mc);
    }
    tmrSliderEQ.setEnabled(true);
    mc->MediaPlay();
    if (blnSliderEQ)
        TrataBtnEQ(false, 18);
    // A play list's own wait follows its resumed item and goes on with the next one; a wait
    // nested here would let the item end inside it and the list take that for a stop.
    if (listaAtiva_)
        return;
    while (mc && mc->MediaState() == 2 && !navegacao()) {
        if (blnSliderEQ)
            painel_.slider.setValue(mc->MediaPosition());
        waitMs(10);
        if (!vivo || !mc)
            return;
        if (app().geral.strFormAtivo == u"FrmMenu") {
            mc->MediaStop();
            return;
        }
    }
    if (!mc)
        return;
    if (blnSliderEQ) {
        if (mc->MediaPosition() == duracao()) {
            painel_.slider.setValue(0);
            TrataBtnEQ(false, 20);
        } else if (!blnPausadoSlider) {
            painel_.slider.setValue(mc->MediaPosition());
        }
    }
    navegacao() = false;
}

void AudioExercicio::TocaAudioSlider(const QString& nome)
{
    const QString arquivo = caminhoSom(app().geral.PathSomEx, nome);
    if (!somExiste(arquivo))
        return;
    painel_.slider.setEnabledFlag(true);
    tela_->MontaSliderEQ();
    painel_.painel.setTag(arquivo);
    // What the toolbar does for button 18: the play lists' flags go, then the bar plays.
    blnAudiosTextoTocando = false;
    blnAudioRespostaTocando = false;
    TocaBarra();
    tmrSliderEQ.setEnabled(true);
}

void AudioExercicio::tmrSliderEQ_Timer()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    tmrSliderEQ.setInterval(kPassoSlider);
    const int pos = posicao();
    const int fim = duracao();
    // Just after a start the engine may still stand at 0 while it plays.
    if (pos != fim && (pos != 0 || MediaState() == 2)) {
        doEvents();
        if (vivo && tela_->ativa())
            painel_.slider.setValue(posicao());
        return;
    }
    if (blnAudiosTextoTocando || blnAudioRespostaTocando)
        return;
    tmrSliderEQ.setEnabled(false);
    painel_.slider.setValue(0);
    if (pos != fim && app().geral.blnAudioLigado) {
        TrataBtnEQ(false, 20);
        tela_->AtualizaBarraExercicios();
    } else if (pos != fim) {
        TrataBtnEQ(false, 20);
    } else {
        MontaSliderEQDisable();
    }
    doEvents();
    if (vivo)
        painel_.painel.hide();
}

void AudioExercicio::SliderEQ_SlidePress()
{
    if (MediaState() == 2) {
        media()->MediaPause();
        tmrSliderEQ.setEnabled(false);
    }
}

void AudioExercicio::SliderEQ_SlideRelease()
{
    if (painel_.slider.Value() >= duracao()) {
        painel_.slider.setValue(0);
        MediaStop();
        tmrSliderEQ.setEnabled(false);
        TrataBtnEQ(false, 20);
        doEvents();
    } else {
        tmrSliderEQ.setEnabled(true);
    }
}

void AudioExercicio::SliderEQ_SlideChange()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    QPointer<DORVMediaControl> mc = media();
    if (!mc)
        return;
    if (mc->MediaState() == 0) {
        painel_.slider.setValue(0);
        mc->MediaStop();
        tmrSliderEQ.setEnabled(false);
        TrataBtnEQ(false, 20);
    } else {
        mc->setMediaPosition(painel_.slider.Value());
    }
    doEvents();
    if (!vivo || !mc || mc->MediaState() != 1)
        return;
    mc->setMediaPosition(painel_.slider.Value());
    doEvents();
    if (!vivo || !mc || blnAudioPausado)
        return;
    mc->MediaPlayPart(mc->MediaPosition(), duracao());
}

void AudioExercicio::VerificaLimiteTela()
{
    FxImage* painel = &painel_.painel;
    if (painel->Left() < 0)
        painel->setLeft(0);
    if (painel->Left() + painel->Width() > kLimiteDireito)
        painel->setLeft(kLimiteDireito - painel->Width());
    if (painel->Top() < 0)
        painel->setTop(0);
    if (painel->Top() + painel->Height() > kLimiteInferior)
        painel->setTop(kLimiteInferior - painel->Height());
    painel_.slider.setLeft(painel->Left() + 1500);
    painel_.slider.setTop(painel->Top() + 30);
}

void AudioExercicio::arrastaPainel(int dx, int dy, bool pelaAlca)
{
    if (!blnArrastandoPainel)
        return;
    FxImage* painel = &painel_.painel;
    painel->setLeft(painel->Left() + dx);
    painel->setTop(painel->Top() + dy);
    if (pelaAlca) {
        painel_.slider.raise();
        VerificaLimiteTela();
    }
    // The virtual labels lie over their objects again after the panel passed over them.
    tela_->ergueObjetosVirtuais(true);
}

bool AudioExercicio::botaoPainelHabilitado(int i) const
{
    return tela_->toolbarButtonEnabled(17 + i);
}

void AudioExercicio::aparenciaPainel(int sobre)
{
    if (sobre == 0)
        ponteiroFigura(painel_.botoes[0], 20);
    for (int i = 1; i <= 3; ++i) {
        FxImage* botao = painel_.botoes[size_t(i)];
        if (!botaoPainelHabilitado(i)) {
            ponteiroFigura(botao, 0);
            continue;
        }
        poeFigura(botao, i == sobre ? painel_.figurasSobre.figura(i) : painel_.figurasNormais.figura(i));
        ponteiroFigura(botao, 20);
    }
}

} // namespace pel
