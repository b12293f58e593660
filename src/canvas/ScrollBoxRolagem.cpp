// The scrolling canvas's scrolling of its members by the arrows and sliders, and its mouse
// handling.
#include "canvas/ScrollBox.h"

#include "base/FilterGuard.h"
#include "canvas/ScrollBoxComum.h"
#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Timer.h"
#include "base/Wait.h"
#include "items/ItemControl.h"
#include "items/LateBound.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace pel {

using namespace scrollbox;

// ---------------------------------------------------------------------------------------------
// Scrolling

void ScrollBox::moveMembers(const QString& nome, int indice, double step, bool vertical)
{
    // One routine serves both axes: only the property name differs, and the sign of step gives the
    // direction. Slot 0 of members_ is passed over, and the object named by nome and indice stays
    // where it is, as do the answer-line rows.
    const QString member = vertical ? QStringLiteral("Top") : QStringLiteral("Left");
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        const int index = int(val(row.second));
        if ((row.first == nome && index == indice) || row.first == LinhaResposta)
            continue;
        // element() is given only the index, so the array has to be named by SetObject first.
        SetObject(row.first);
        QWidget* object = element(index);
        if (!object)
            continue; // the screen has no such object
        // The new place is converted to a whole number for each object separately, so a fractional
        // step from a slider drag is rounded here and not carried on to the next step.
        setMember(object, member, toLong32(getMember(object, member).toDouble() + step));
    }
}

// Scrolling up pushes the members down by Incremento while the slider climbs by Incremento /
// VeloRatioVertical, stopping at the top of its bar. With a ratio of 10, a step of 30 moves the
// members 30 and the slider 3. The members move only for button 1 and while content remains above
// the canvas. The offset, AreaTop and AreaBottom must change by the same step as the members,
// since later limits and the return to the start are worked out from them.
void ScrollBox::ScrollUp(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    const double barTop = barraVertical_->Top();
    const double top = std::max(double(SliderVerticalTop) - Incremento / double(VeloRatioVertical), barTop);
    if (Botao == 1 && AreaTop < Top()) {
        offsetV_ = toLong32(offsetV_ - double(Incremento));
        moveMembers(Nome, Indice, Incremento, true);
        SliderVerticalTop = float(top);
        placeVerticalSlider(SliderVerticalTop);
        AreaTop = toLong32(AreaTop + double(Incremento));
        AreaBottom = toLong32(AreaBottom + double(Incremento));
        Refresh();
        return;
    }
    SliderVerticalTop = float(top);
    // The part's place is held in single precision, so top is rounded the same way before
    // comparing. A plain double could differ for ever and cause a repaint on every call.
    if (sliderVertical_->Top() != single(top)) {
        placeVerticalSlider(SliderVerticalTop);
        Refresh();
    }
}

void ScrollBox::ScrollDown(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    // The lowest place at which the slider still fits in its bar: a bar at 300 of height 3000 with
    // a slider of 600 gives 2700.
    const double limit = barraVertical_->Top() + barraVertical_->Height() - sliderVertical_->Height();
    const double top = std::min(double(SliderVerticalTop) + Incremento / double(VeloRatioVertical), limit);
    // The mirror of ScrollUp: the members and both area edges go up by the step, and the offset
    // grows by it. Content must still reach below the canvas's lower edge. Otherwise only the
    // slider is adjusted.
    if (Botao == 1 && AreaBottom > Top() + Height()) {
        offsetV_ = toLong32(offsetV_ + double(Incremento));
        moveMembers(Nome, Indice, -double(Incremento), true);
        SliderVerticalTop = float(top);
        placeVerticalSlider(SliderVerticalTop);
        AreaTop = toLong32(AreaTop - double(Incremento));
        AreaBottom = toLong32(AreaBottom - double(Incremento));
        Refresh();
        return;
    }
    SliderVerticalTop = float(top);
    if (sliderVertical_->Top() != single(top)) {
        placeVerticalSlider(SliderVerticalTop);
        Refresh();
    }
}

void ScrollBox::ScrollLeft(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    // Unlike the vertical pair, this returns before touching the slider when no content is left on
    // that side, and the slider's place is not limited to its bar.
    if (Botao != 1 || AreaLeft >= Left())
        return;
    offsetH_ = toLong32(offsetH_ - double(Incremento));
    moveMembers(Nome, Indice, Incremento, false);
    sliderHorizontalLeft_ = float(sliderHorizontalLeft_ - Incremento / double(VeloRatioHorizontal));
    placeHorizontalSlider(sliderHorizontalLeft_);
    AreaLeft = toLong32(AreaLeft + double(Incremento));
    AreaRight = toLong32(AreaRight + double(Incremento));
    Refresh();
}

void ScrollBox::ScrollRight(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    if (Botao != 1 || AreaRight <= Left() + Width())
        return;
    // The signs are opposite to ScrollLeft: the offset grows while the members and both area edges
    // move left by the same amount.
    offsetH_ = toLong32(offsetH_ + double(Incremento));
    moveMembers(Nome, Indice, -double(Incremento), false);
    sliderHorizontalLeft_ = float(sliderHorizontalLeft_ + Incremento / double(VeloRatioHorizontal));
    placeHorizontalSlider(sliderHorizontalLeft_);
    AreaLeft = toLong32(AreaLeft - double(Incremento));
    AreaRight = toLong32(AreaRight - double(Incremento));
    Refresh();
}

void ScrollBox::ReiniciaPosicoesObjetos()
{
    // The offsets hold the net distance scrolled, so one opposite step of that size undoes it.
    // After three right steps of 30, offsetH_ is 90, and scrolling left by 90 brings it back to 0.
    ScrollLeft(QStringLiteral("BarraHorizontal"), 0, 1, float(offsetH_), 0);
    ScrollUp(QStringLiteral("BarraVertical"), 0, 1, float(offsetV_), 0);
}

// The focus put into an object the canvas holds, below or above its visible part (the next gap
// after an answer checked with Enter), scrolls the canvas just far enough to show it: the student
// sees what is typed there. The scroll is the arrows' own, with the same steps after it.
void ScrollBox::showFocused(QWidget* focused)
{
    // Nothing is done while the user is already scrolling by an arrow or slider, or while timer1_
    // runs, so two scrolls do not mix. Only directions 1 and 3 take part, as the scroll made here
    // is vertical.
    if (AuthorMode || !focused || !isAncestorOf(focused) || timer1_->isRunning() || arrowHeld_ || vSliderHeld_
        || hSliderHeld_ || (direction_ != 1 && direction_ != 3))
        return;
    // The focus may sit deep inside an object, but places are relative to the canvas, so the climb
    // goes up to its direct child. The isAncestorOf test above guarantees that the loop ends.
    QWidget* object = focused;
    while (object->parentWidget() != this)
        object = object->parentWidget();
    if (qobject_cast<ScrollBoxPart*>(object))
        return;
    // After the focus change is over: the scroll's last step yields to pending events. A focus
    // moved by a click on the canvas waits until a double click could no longer go on: the objects
    // moved between its two clicks would give the second to the object the first one's had.
    const qint64 desdeClique = lastPress_.isValid() ? lastPress_.elapsed() : -1;
    // Only the rest of the interval is waited: with 400 ms and a click 150 ms ago, 250 ms. With no
    // click yet, or an older one, the wait is 0 and the scroll runs from the event loop.
    const int intervalo = QApplication::doubleClickInterval();
    const int espera = desdeClique >= 0 && desdeClique < intervalo ? int(intervalo - desdeClique) : 0;
    // Naming the canvas as the timer's context drops the call if the canvas is destroyed first.
    // The object has its own QPointer because it can be deleted, or moved to another parent,
    // during the wait.
    QTimer::singleShot(espera, this, [this, held = QPointer<QWidget>(object), espera] {
        if (!held || held->parentWidget() != this)
            return;
        // Waited for: the focus may have gone elsewhere meanwhile (a question asked by the click).
        if (espera > 0 && !held->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != held)
            return;
        // With direction 3 the horizontal strip covers the bottom of the canvas, so its height
        // does not count as visible.
        const double hidden = direction_ == 3 ? mascaraHorizontal_->Height() : 0;
        const double top = getMember(held, QStringLiteral("Top")).toDouble();
        // How far the object's bottom passes the visible part. With a visible height of 3000, an
        // object at 2900 of height 300 gives 200. If only 150 of content remains below, the step
        // is cut to 150.
        const double below = top + getMember(held, QStringLiteral("Height")).toDouble() - (Height() - hidden);
        if (below > 0) {
            const double room = double(AreaBottom) - (Top() + Height());
            if (room <= 0)
                return;
            ScrollDown(QStringLiteral("BarraVertical"), 0, 1, float(std::min(below, room)));
        } else if (top < 0) {
            // An object whose top is at -120 needs a step of 120, again cut to the content left on
            // that side. This branch is reached only when the bottom is already in view.
            const double room = double(Top()) - AreaTop;
            if (room <= 0)
                return;
            ScrollUp(QStringLiteral("BarraVertical"), 0, 1, float(std::min(-top, room)));
        } else {
            return;
        }
        // The calls below may run outside code that destroys the canvas, so it is checked again
        // before the arrows are raised. They are raised last because the refresh re-stacks objects
        // that could otherwise cover them.
        QPointer<ScrollBox> self(this);
        ControlsStatus();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        if (self)
            AtualizaSetas();
    });
}

namespace {

// Notes the presses of the mouse anywhere inside a canvas.
class CliquesNoCanvas : public QObject {
public:
    // Being a child of the canvas, the filter is deleted with it. It writes straight into the
    // canvas's own clock through the reference.
    CliquesNoCanvas(ScrollBox* canvas, QElapsedTimer& ultimo) : QObject(canvas), canvas_(canvas), ultimo_(ultimo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, this sees events for every object, so it keeps to presses
        // on widgets inside this canvas. isAncestorOf is false for the canvas itself, so a press
        // on its bare surface does not restart the clock. Returning false lets the event go on to
        // its receiver.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            if (auto* w = qobject_cast<QWidget*>(watched); w && canvas_->isAncestorOf(w))
                ultimo_.start();
        return false;
    }

private:
    ScrollBox* canvas_;
    QElapsedTimer& ultimo_;
};

} // namespace

void ScrollBox::watchPresses()
{
    qApp->installEventFilter(new CliquesNoCanvas(this, lastPress_));
}

void ScrollBox::AtualizaSetas()
{
    // The order matters: each raise puts a part above those before it, so masks and bars end up
    // under the shadows, and arrows above their shadows.
    for (ScrollBoxPart* p : {mascaraVertical_, barraVertical_, sombraPraCima_, sombraPraBaixo_, sliderVerticalBorda_,
                             sliderVertical_, praCima_, praBaixo_, mascaraHorizontal_, barraHorizontal_,
                             sombraPraEsquerda_, sombraPraDireita_, sliderHorizontalBorda_, praEsquerda_,
                             praDireita_})
        p->raise();
    doEvents();
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events are expected from ScrollBoxPart objects only, since the cast below is
    // unchecked. Presses on parts that do not react, and all of these mouse events in AuthorMode,
    // are swallowed.
    return takenOrGone(watched, [&]() -> bool {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return ExtenderControl::eventFilter(watched, event);
        auto* p = static_cast<ScrollBoxPart*>(watched);
        if (!p->reacts() || AuthorMode)
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Errors are logged here because an exception must not travel out through Qt's event
        // delivery.
        try {
            if (p == sliderVertical_)
                verticalSliderMouse(mouse);
            else if (p == sliderHorizontal_)
                horizontalSliderMouse(mouse);
            else
                arrowMouse(p, mouse);
        } catch (const Error& e) {
            qWarning("ScrollBox: %d %s", e.number(), qPrintable(e.text()));
        }
        return true;
    });
}

void ScrollBox::arrowMouse(ScrollBoxPart* arrow, QMouseEvent* event)
{
    // Both tables, arrowPlace_ and the switch below share one index, so their order must stay the
    // same.
    ScrollBoxPart* arrows[4] = {praCima_, praBaixo_, praEsquerda_, praDireita_};
    ScrollBoxPart* shadows[4] = {sombraPraCima_, sombraPraBaixo_, sombraPraEsquerda_, sombraPraDireita_};
    const int which = int(std::find(arrows, arrows + 4, arrow) - arrows);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A second press that arrives while the loop below runs is ignored. It would otherwise
        // nest another loop and save the arrow's pressed-in place as its resting place.
        if (event->button() == Qt::RightButton || arrowHeld_)
            return;
        arrowHeld_ = true;
        arrowPlace_[which] = QPointF(arrow->Left(), arrow->Top());
        // The arrow is drawn over its shadow to look pressed; the release puts it back.
        arrow->place(shadows[which]->Left(), shadows[which]->Top(), arrow->Width(), arrow->Height());
        const qint16 button = mouseButtonOf(event->button());
        const qint16 shift = shiftStateOf(event->modifiers());
        // Waiting lets other events run, among them the release that clears arrowHeld_ and
        // possibly the destruction of the canvas. The pointer is therefore tested before the
        // member is read.
        QPointer<ScrollBox> self(this);
        // The repetition runs while the arrow is held, at a fixed pace so that fast machines
        // do not race through the content.
        while (self && arrowHeld_) {
            switch (which) {
            case 0: ScrollUp(QStringLiteral("BarraVertical"), 0, button, 30, shift); break;
            case 1: ScrollDown(QStringLiteral("BarraVertical"), 0, button, 30, shift); break;
            case 2: ScrollLeft(QStringLiteral("BarraHorizontal"), 0, button, 30, shift); break;
            default: ScrollRight(QStringLiteral("BarraHorizontal"), 0, button, 30, shift); break;
            }
            // With 30 per pass and a 15 ms wait, the scroll goes at most about 2000 units a
            // second.
            waitMs(15);
        }
        return;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!arrowHeld_)
            return;
        arrowHeld_ = false;
        arrow->place(arrowPlace_[which].x(), arrowPlace_[which].y(), arrow->Width(), arrow->Height());
        // The marks are refreshed only now, once the members have stopped moving. AtualizaSetas
        // follows, as the refresh changes the stacking order.
        ControlsStatus();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
    }
}

void ScrollBox::verticalSliderMouse(QMouseEvent* event)
{
    const double y = twipsOf(event).y();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            vSliderHeld_ = true;
        // The point where the slider was gripped, in the slider's own coordinates; each move is
        // measured from it.
        vGrab_ = toInteger16(y);
        return;
    case QEvent::MouseMove: {
        if (!vSliderHeld_)
            return;
        double d = y - vGrab_;
        // A move event has no button of its own, so the held buttons are read instead. The scroll
        // methods need button 1 to move the members.
        const qint16 button = mouseButtonOf(event->buttons());
        const double ratio = VeloRatioVertical;
        // The distance is cut so that ratio times d does not pass the end of the content. With a
        // ratio of 10, a lower edge of 3000 and AreaBottom at 3400, a d of 60 becomes 40. The sign
        // is then dropped, because the method called gives the direction.
        if (d >= 0) {
            if (Top() + Height() + ratio * d >= AreaBottom)
                d = (AreaBottom - (Top() + Height())) / ratio;
            ScrollDown(QStringLiteral("BarraVertical"), 0, button, float(std::abs(d)), 0);
        } else {
            if (Top() + ratio * d <= AreaTop)
                d = (AreaTop - Top()) / ratio;
            ScrollUp(QStringLiteral("BarraVertical"), 0, button, float(std::abs(d)), 0);
        }
        return;
    }
    case QEvent::MouseButtonRelease:
        vSliderHeld_ = false;
        ControlsStatus();
        doEvents();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
        return;
    default: return;
    }
}

void ScrollBox::horizontalSliderMouse(QMouseEvent* event)
{
    const double x = twipsOf(event).x();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            hSliderHeld_ = true;
        hGrab_ = toInteger16(x);
        // The right edge is fixed at the press and used for the whole drag.
        rightEdge_ = toInteger16(Left() + Width());
        return;
    case QEvent::MouseMove: {
        if (!hSliderHeld_)
            return;
        double d = x - hGrab_;
        const qint16 button = mouseButtonOf(event->buttons());
        const double ratio = VeloRatioHorizontal;
        if (d >= 0) {
            if (rightEdge_ + ratio * d >= AreaRight)
                d = (AreaRight - rightEdge_) / ratio;
            ScrollRight(QStringLiteral("BarraHorizontal"), 0, button, float(std::abs(d)), 0);
        } else {
            // The same cut on the left: with Left() at 200, AreaLeft at -100 and a ratio of 10, a
            // d of -50 would reach -300, so it becomes -30.
            if (Left() + ratio * d <= AreaLeft)
                d = (AreaLeft - Left()) / ratio;
            ScrollLeft(QStringLiteral("BarraHorizontal"), 0, button, float(std::abs(d)), 0);
        }
        doEvents();
        return;
    }
    case QEvent::MouseButtonRelease:
        hSliderHeld_ = false;
        ControlsStatus();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
        return;
    default: return;
    }
}

void ScrollBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = twipsOf(event);
    emit MouseDown(Index(), mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), float(at.x()),
                   float(at.y()));
    if (!AuthorMode)
        restack();
}

void ScrollBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the button is let go inside the canvas.
    if (rect().contains(event->position().toPoint()))
        emit Click(Index());
}

void ScrollBox::mouseMoveEvent(QMouseEvent*)
{
    if (!AuthorMode)
        clearHover();
}

void ScrollBox::restack()
{
    // Brings this canvas to the front while keeping the others in order. It first takes n + 1,
    // then everything above its old place drops by one, itself included. With places 1, 2 and 3,
    // pressing the first gives 4, 2, 3 and then 3, 1, 2.
    ScrollBox* reg = registry();
    const int n = reg->FormScrollNum;
    const qint16 old = ZAxis;
    ZAxis = qint16(n + 1);
    for (int i = 1; i <= n; ++i)
        if (ScrollBox* c = canvas(i); c && c->ZAxis > old)
            c->ZAxis--;
    ScrollBoxHost* h = host();
    QWidget* fundo = h ? h->fxImgFundo() : nullptr;
    int sent = 0;
    // Lowering from the highest place to the lowest leaves place 1 at the bottom and place n on
    // top. The background is lowered after each canvas so that it stays behind them all. A gap in
    // the places ends the loop, which would otherwise search downwards without end.
    for (int r = n; sent < n; --r) {
        ScrollBox* found = nullptr;
        for (int i = 1; i <= n && !found; ++i)
            if (ScrollBox* c = canvas(i); c && c->ZAxis == r)
                found = c;
        if (!found)
            break;
        found->lower();
        if (fundo)
            fundo->lower();
        ++sent;
    }
}

void ScrollBox::clearHover()
{
    ScrollBoxHost* h = host();
    if (!h)
        return;
    const QString destino = QStringLiteral("OrdenacaoDestino"), escolha = QStringLiteral("MultiplaEscolha");
    const QString back = QStringLiteral("BackColor"), reset = QStringLiteral("ResetColor");
    // Each element has its own try, so one that raises an error does not keep the rest from being
    // reset. Elements whose BackColor is 0x00008000 keep it.
    for (int i = 1; i <= h->colecoes().arrayUBound(destino); ++i) {
        try {
            if (QWidget* o = h->colecoes().arrayElement(destino, i))
                if (getMember(o, back).toUInt() != 0x00008000u)
                    callMember(o, reset);
        } catch (const Error&) {
        }
    }
    // Choices already marked Corrigido, or coloured Blue, keep their colour; the others lose their
    // hover look.
    for (int i = 1; i <= h->colecoes().arrayUBound(escolha); ++i) {
        try {
            if (QWidget* o = h->colecoes().arrayElement(escolha, i))
                if (!getMember(o, QStringLiteral("Corrigido")).toBool() && getMember(o, back).toUInt() != Blue)
                    callMember(o, reset);
        } catch (const Error&) {
        }
    }
}

} // namespace pel
