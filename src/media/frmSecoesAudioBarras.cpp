// The audio section player's two picture bars: the six-button play bar and the top bar with
// minimise and exit. Each button is a picture over the bar that shows nothing while the button
// is enabled and at rest (the bar's own picture shows through), and its pointer-over, pressed or
// disabled picture otherwise.
#include "media/frmSecoesAudio.h"

#include "base/Wait.h"
#include "media/BarraMidia.h"

namespace pel {

void frmSecoesAudio::HabilitaBarra(bool habilitaBarra)
{
    for (int i = 0; i < 6; ++i)
        habilita(i, habilitaBarra);
}

void frmSecoesAudio::AtualizaBarra()
{
    for (int i = 0; i < 6; ++i) {
        FxImage* b = ImageButtonAudio[i];
        if (botaoHabilitado(i)) {
            b->clearPicture();
            b->stackUnder(FrmBarraAudio);
            b->setMousePointer(20);
        } else {
            b->setPicture(DisabPic[i + 1]);
            b->show();
            b->raise();
            b->setMousePointer(1);
        }
        if (i == 2 && botaoHabilitado(2) && pausado_) {
            b->setPicture(DownButton[3]);
            b->show();
            b->raise();
        }
    }
}

// Hides the pointer-over pictures of the enabled play-bar buttons (not the pause button's
// pressed picture while paused).
void frmSecoesAudio::escondeBotoesPlay()
{
    for (int i = 0; i < 6; ++i) {
        if (!botaoHabilitado(i) || (i == 2 && pausado_))
            continue;
        FxImage* b = ImageButtonAudio[i];
        b->hide();
        b->stackUnder(FrmBarraAudio);
        b->clearPicture();
    }
}

void frmSecoesAudio::FrmBarraAudio_MouseMove()
{
    const int r = FrmBarraAudio->HotSpotIndex();
    const bool sobreBotao = r >= 0 && r <= 5 && botaoHabilitado(r);
    if (sobreBotao && !(r == 2 && pausado_)) {
        FxImage* b = ImageButtonAudio[r];
        b->setMousePointer(20);
        b->setPicture(r == 3 && pausado_ ? UpButton[7] : UpButton[r + 1]);
        b->show();
        b->raise();
        hover_ = true;
    } else if (sobreBotao) {
        hover_ = true; // the pause button keeps its pressed picture while paused
    } else {
        escondeBotoesPlay();
        hover_ = false;
    }
}

void frmSecoesAudio::fxBarraMnz_MouseMove()
{
    const int r = fxBarraMnz->HotSpotIndex();
    // A button held off (a situation still loading) is not lit: its picture over the bar would
    // look ready and swallow the click; the bar beneath takes it as nothing.
    if ((r == 0 || r == 1) && fxImgBtnBMnz[r]->isEnabled()) {
        FxImage* b = fxImgBtnBMnz[r];
        b->setPicture(BtnsBarMnzUp[r + 1]);
        b->setMousePointer(20);
        b->raise();
        b->show();
        hover_ = true;
    } else {
        for (FxImage* b : fxImgBtnBMnz) {
            b->hide();
            b->setMousePointer(1);
        }
        hover_ = false;
    }
}

void frmSecoesAudio::fxImgFundo_MouseMove()
{
    if (!hover_)
        return;
    for (FxImage* b : fxImgBtnBMnz) {
        b->hide();
        b->setMousePointer(1);
    }
    escondeBotoesPlay();
    hover_ = false;
}

void frmSecoesAudio::ImageButtonAudio_MouseDown(int index, Qt::MouseButton)
{
    if (!botaoHabilitado(index))
        return;
    FxImage* b = ImageButtonAudio[index];
    b->setPicture(index == 2 && pausado_ ? UpButton[3] : DownButton[index + 1]);
    doEvents();
}

void frmSecoesAudio::ImageButtonAudio_MouseUp(int index, Qt::MouseButton)
{
    if (!botaoHabilitado(index))
        return;
    FxImage* b = ImageButtonAudio[index];
    b->setPicture(index == 2 && !pausado_ ? DownButton[3] : UpButton[index + 1]);
    doEvents();
}

void frmSecoesAudio::fxImgBtnBMnz_MouseDown(int index)
{
    FxImage* b = fxImgBtnBMnz[index];
    b->setPicture(BtnsBarMnzDw[index + 1]);
    b->raise();
    b->show();
}

void frmSecoesAudio::fxImgBtnBMnz_MouseUp(int index)
{
    FxImage* b = fxImgBtnBMnz[index];
    b->setPicture(BtnsBarMnzUp[index + 1]);
    b->raise();
    b->show();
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
