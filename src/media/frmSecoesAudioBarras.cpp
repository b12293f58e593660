// The audio section player's two picture bars: the six-button play bar and the top bar with
// minimise and exit. Each button is a picture over the bar that shows nothing while the button
// is enabled and at rest (the bar's own picture shows through), and its pointer-over, pressed or
// disabled picture otherwise.
#include "media/frmSecoesAudio.h"

#include "base/Wait.h"
#include "media/BarraMidia.h"

namespace pel {

void frmSecoesAudio::AtualizaBarra()
{
    for (int i = 0; i < kBotoesBarraMidia; ++i) {
        pintaBotao(i, 20);
        if (i == 2 && botaoHabilitado(2) && pausado_) {
            FxImage* b = ImageButtonAudio[i];
            b->setPicture(DownButton[3]);
            b->show();
            b->raise();
        }
    }
}

void frmSecoesAudio::FrmBarraAudio_MouseMove()
{
    hover_ = realcaBotaoBarra(pausado_, 20);
}

void frmSecoesAudio::fxBarraMnz_MouseMove()
{
    const int r = fxBarraMnz->HotSpotIndex();
    // A button held off (a situation still loading) is not lit: its picture over the bar would
    // look ready and swallow the click; the bar beneath takes it as nothing.
    if ((r == 0 || r == 1) && fxImgBtnBMnz[r]->isEnabled()) {
        fxImgBtnBMnz[r]->setMousePointer(20);
        mostraBotaoTitulo(fxImgBtnBMnz[r], BtnsBarMnzUp[r + 1]);
        hover_ = true;
    } else {
        escondeBotoesTitulo(fxImgBtnBMnz);
        hover_ = false;
    }
}

void frmSecoesAudio::fxImgFundo_MouseMove()
{
    if (!hover_)
        return;
    escondeBotoesTitulo(fxImgBtnBMnz);
    escondeBotoesBarra(pausado_);
    hover_ = false;
}

void frmSecoesAudio::ImageButtonAudio_MouseDown(int index, Qt::MouseButton)
{
    pressionaBotao(index, pausado_);
}

void frmSecoesAudio::ImageButtonAudio_MouseUp(int index, Qt::MouseButton)
{
    soltaBotao(index, pausado_);
}

void frmSecoesAudio::fxImgBtnBMnz_MouseDown(int index)
{
    mostraBotaoTitulo(fxImgBtnBMnz[index], BtnsBarMnzDw[index + 1]);
}

void frmSecoesAudio::fxImgBtnBMnz_MouseUp(int index)
{
    mostraBotaoTitulo(fxImgBtnBMnz[index], BtnsBarMnzUp[index + 1]);
}

// The tip of a play-bar button: above the pointer, near the button's left edge.
void frmSecoesAudio::HintBarra_Popup(QString& texto, int x, int y)
{
    dicaSobreBarra(HintBarra, FrmBarraAudio, vetHintsBarra.data(), int(vetHintsBarra.size()), texto, x, y);
}

void frmSecoesAudio::HintBarraMnz_Popup(QString& texto, int x, int y)
{
    dicaSobreBarra(HintBarraMnz, fxBarraMnz, vetHintsBarraMnz.data(), int(vetHintsBarraMnz.size()), texto, x, y);
}

void frmSecoesAudio::closeEvent(QCloseEvent* event)
{
    // With the section logged, as the menu button logs it.
    fechaPeloMenu(this, event);
}

} // namespace pel
