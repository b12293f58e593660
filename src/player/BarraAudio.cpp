// The audio bar of the exercise player: play (18), pause and resume (19), stop (20), the slider
// that follows and seeks the sound, and the floating panel that carries the bar.
#include "player/AudioExercicio.h"

#include "player/frmExercicios.h"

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

void AudioExercicio::TrataBtnEQ(bool, int botao)
{
    if (app().geral.strFormAtivo != frmExercicios::formAtivo() || botao == 0)
        return;
    const bool semArquivo = p.frmSliderEQ->Tag().isEmpty();
    switch (botao) {
    case 18:
        p.setToolbarButtonEnabled(18, false);
        p.setToolbarButtonEnabled(19, true);
        p.setToolbarButtonEnabled(20, true);
        break;
    case 19:
        // The pause button also goes on from a pause, which is playing again.
        if (p.m.blnAudioPausado || blnPausadoSlider) {
            TrataBtnEQ(false, 18);
            return;
        }
        // A paused sound offers play, which goes on where it was paused.
        p.setToolbarButtonEnabled(18, !semArquivo);
        p.setToolbarButtonEnabled(19, true);
        p.setToolbarButtonEnabled(20, true);
        break;
    case 20:
        p.setToolbarButtonEnabled(18, !semArquivo);
        p.setToolbarButtonEnabled(19, false);
        p.setToolbarButtonEnabled(20, false);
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
        p.AtualizaBarraExercicios();
        PausaContinuaAudio();
        return true;
    case 20:
        TrataBtnEQ(false, 20);
        p.AtualizaBarraExercicios();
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
    const QString arquivo = p.frmSliderEQ->Tag();
    if (blnPausadoSlider || (p.m.blnAudioPausado && mc->MediaState() == 1)) {
        // A pause made on the bar plays on from the slider; another sound may have used the
        // player meanwhile, so the bar's file is loaded again. A pause made elsewhere resumes.
        const bool daBarra = blnPausadoSlider;
        blnPausadoSlider = false;
        p.m.blnAudioPausado = false;
        blnAudioTocando = true;
        doEvents();
        if (!vivo || !mc)
            return;
        if (daBarra)
            recarregaNoSlider(*mc);
        p.tmrSliderEQ.setEnabled(true);
        TrataBtnEQ(false, 18);
        p.AtualizaBarraExercicios();
        mc->MediaPlay();
        return;
    }
    if (p.m.blnAudioPausado || arquivo.isEmpty())
        return;
    p.SliderEQ->setEnabledFlag(true);
    p.MontaSliderEQ();
    navegacao() = false;
    TrataBtnEQ(false, 18);
    p.AtualizaBarraExercicios();
    mc->setFilename(arquivo);
    if (!vivo || !mc)
        return;
    p.SliderEQ->setMaxValue(std::max(1, duracao()));
    doEvents();
    if (!vivo || !mc)
        return;
    if (p.blnSliderEQ)
        mc->setMediaPosition(p.SliderEQ->Value());
    blnAudioTocando = true;
    mc->MediaPlay();
    p.tmrSliderEQ.setInterval(100);
    p.tmrSliderEQ.setEnabled(true);
}

// The place is taken before the load, which yields: the follow timer, left running by a lever let
// go during the pause, would find the fresh file at 0 and put the slider back to its start.
void AudioExercicio::recarregaNoSlider(DORVMediaControl& mc)
{
    p.tmrSliderEQ.setEnabled(false);
    const int lugar = p.SliderEQ->Value();
    mc.setFilename(p.frmSliderEQ->Tag());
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
    bool& pausado = p.m.blnAudioPausado;
    if (blnAudioTocando && !pausado && !blnPausadoSlider) {
        pausado = true;
        mc->MediaPause();
        if (p.blnSliderEQ) {
            p.SliderEQ->setValue(mc->MediaPosition());
            p.m.lngMaxSlider = p.SliderEQ->MaxValue();
            lngValorSlider = p.SliderEQ->Value();
            blnPausadoSlider = true;
        }
        p.tmrSliderEQ.setEnabled(false);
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
    p.tmrSliderEQ.setEnabled(true);
    mc->MediaPlay();
    if (p.blnSliderEQ)
        TrataBtnEQ(false, 18);
    // A play list's own wait follows its resumed item and goes on with the next one; a wait
    // nested here would let the item end inside it and the list take that for a stop.
    if (listaAtiva_)
        return;
    while (mc && mc->MediaState() == 2 && !navegacao()) {
        if (p.blnSliderEQ)
            p.SliderEQ->setValue(mc->MediaPosition());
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
    if (p.blnSliderEQ) {
        if (mc->MediaPosition() == duracao()) {
            p.SliderEQ->setValue(0);
            TrataBtnEQ(false, 20);
        } else if (!blnPausadoSlider) {
            p.SliderEQ->setValue(mc->MediaPosition());
        }
    }
    navegacao() = false;
}

void AudioExercicio::TocaAudioSlider(const QString& nome)
{
    const QString arquivo = caminhoSom(app().geral.PathSomEx, nome);
    if (!somExiste(arquivo))
        return;
    p.SliderEQ->setEnabledFlag(true);
    p.MontaSliderEQ();
    p.frmSliderEQ->setTag(arquivo);
    // What the toolbar does for button 18: the play lists' flags go, then the bar plays.
    p.m.blnAudiosTextoTocando = false;
    p.blnAudioRespostaTocando = false;
    TocaBarra();
    p.tmrSliderEQ.setEnabled(true);
}

void AudioExercicio::tmrSliderEQ_Timer()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    p.tmrSliderEQ.setInterval(kPassoSlider);
    const int pos = posicao();
    const int fim = duracao();
    // Just after a start the engine may still stand at 0 while it plays.
    if (pos != fim && (pos != 0 || MediaState() == 2)) {
        doEvents();
        if (vivo && app().geral.strFormAtivo == frmExercicios::formAtivo())
            p.SliderEQ->setValue(posicao());
        return;
    }
    if (p.m.blnAudiosTextoTocando || p.blnAudioRespostaTocando)
        return;
    p.tmrSliderEQ.setEnabled(false);
    p.SliderEQ->setValue(0);
    if (pos != fim && app().geral.blnAudioLigado) {
        TrataBtnEQ(false, 20);
        p.AtualizaBarraExercicios();
    } else if (pos != fim) {
        TrataBtnEQ(false, 20);
    } else {
        p.MontaSliderEQDisable();
    }
    doEvents();
    if (vivo)
        p.frmSliderEQ->hide();
}

void AudioExercicio::SliderEQ_SlidePress()
{
    if (MediaState() == 2) {
        media()->MediaPause();
        p.tmrSliderEQ.setEnabled(false);
    }
}

void AudioExercicio::SliderEQ_SlideRelease()
{
    if (p.SliderEQ->Value() >= duracao()) {
        p.SliderEQ->setValue(0);
        MediaStop();
        p.tmrSliderEQ.setEnabled(false);
        TrataBtnEQ(false, 20);
        doEvents();
    } else {
        p.tmrSliderEQ.setEnabled(true);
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
        p.SliderEQ->setValue(0);
        mc->MediaStop();
        p.tmrSliderEQ.setEnabled(false);
        TrataBtnEQ(false, 20);
    } else {
        mc->setMediaPosition(p.SliderEQ->Value());
    }
    doEvents();
    if (!vivo || !mc || mc->MediaState() != 1)
        return;
    mc->setMediaPosition(p.SliderEQ->Value());
    doEvents();
    if (!vivo || !mc || p.m.blnAudioPausado)
        return;
    mc->MediaPlayPart(mc->MediaPosition(), duracao());
}

void AudioExercicio::VerificaLimiteTela()
{
    FxImage* painel = p.frmSliderEQ;
    if (painel->Left() < 0)
        painel->setLeft(0);
    if (painel->Left() + painel->Width() > kLimiteDireito)
        painel->setLeft(kLimiteDireito - painel->Width());
    if (painel->Top() < 0)
        painel->setTop(0);
    if (painel->Top() + painel->Height() > kLimiteInferior)
        painel->setTop(kLimiteInferior - painel->Height());
    p.SliderEQ->setLeft(painel->Left() + 1500);
    p.SliderEQ->setTop(painel->Top() + 30);
}

void AudioExercicio::arrastaPainel(int dx, int dy, bool pelaAlca)
{
    if (!blnArrastandoPainel)
        return;
    FxImage* painel = p.frmSliderEQ;
    painel->setLeft(painel->Left() + dx);
    painel->setTop(painel->Top() + dy);
    if (pelaAlca) {
        p.SliderEQ->raise();
        VerificaLimiteTela();
    }
    // The virtual labels lie over their objects again after the panel passed over them.
    p.ObjetoVirtual.forEachLive([](FxLabel* l) {
        l->raise();
        l->update();
    });
}

bool AudioExercicio::botaoPainelHabilitado(int i) const
{
    return p.toolbarButtonEnabled(17 + i);
}

void AudioExercicio::aparenciaPainel(int sobre)
{
    if (sobre == 0)
        ponteiroFigura(p.fxSldEQBtn[0], 20);
    for (int i = 1; i <= 3; ++i) {
        FxImage* botao = p.fxSldEQBtn[size_t(i)];
        if (!botaoPainelHabilitado(i)) {
            ponteiroFigura(botao, 0);
            continue;
        }
        poeFigura(botao, i == sobre ? p.ImgLstBarEqMM.figura(i) : p.ImgLstBarEqNM.figura(i));
        ponteiroFigura(botao, 20);
    }
}

} // namespace pel
