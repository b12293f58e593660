// The video window's bar: its buttons' regions are hot spots of the window's background, and
// each button is a picture over its region that shows nothing while the button is enabled and
// at rest, and its pointer-over, pressed or disabled picture otherwise.
#include "media/frmVideos.h"

#include "canvas/ctlSlider.h"
#include "media/BarraMidia.h"

namespace pel {

void frmVideos::AtualizaBarraVideo()
{
    for (int i = 0; i < kBotoesBarraMidia; ++i) {
        // The pause button keeps its pressed picture while paused.
        if (i == 2 && botaoHabilitado(2) && pausado_)
            continue;
        pintaBotao(i, 99);
    }
}

void frmVideos::TiraMouseMove()
{
    for (int i = 0; i < 6; ++i) {
        if (!botaoHabilitado(i) || (i == 2 && pausado_))
            continue;
        ImageButtonVideo[i]->hide();
        ImageButtonVideo[i]->setMousePointer(0);
    }
}

void frmVideos::fxImgFundo_MouseMove()
{
    const int r = fxImgFundo->HotSpotIndex();
    // A disabled button takes no look of its own, and the pointer is off its neighbour: the
    // neighbour's pointer-over picture goes, as it does off the buttons.
    if (r < 0 || r > 5 || !botaoHabilitado(r)) {
        TiraMouseMove();
        ultimaRegiao_ = -1;
    } else {
        if (r != ultimaRegiao_) {
            TiraMouseMove();
            ultimaRegiao_ = r;
        }
        FxImage* b = ImageButtonVideo[r];
        b->setPicture(r == 2 && pausado_ ? DownButton[3] : UpButton[r + 1]);
        b->raise();
        b->show();
        b->setMousePointer(99);
    }
}

void frmVideos::ImageButtonVideo_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !botaoHabilitado(index))
        return;
    FxImage* b = ImageButtonVideo[index];
    b->setPicture(DownButton[index + 1]);
    b->show();
    // Painted at once, without handing input on: a click taken here could close the window under
    // the pointer's own handler.
    b->repaint();
}

void frmVideos::ImageButtonVideo_MouseUp(int index, Qt::MouseButton)
{
    if (index == 2 || !botaoHabilitado(index))
        return;
    FxImage* b = ImageButtonVideo[index];
    b->setPicture(UpButton[index + 1]);
    b->show();
    b->repaint();
}

void frmVideos::HintBarra_Popup(QString& texto, int x, int y)
{
    if (fxImgFundo->HotSpotName().isEmpty() || x > 600)
        return;
    HintBarra->ExtraOffX = x < 51 ? 22 - x : -13;
    HintBarra->ExtraOffY = y < 51 ? -22 - y : 307 - y;
    const int r = fxImgFundo->HotSpotIndex();
    if (r >= 0 && r <= 5)
        texto = vetHintsBarra[r];
}

} // namespace pel
