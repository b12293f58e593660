/*
 * Keeps a control's place and size in twips apart from the widget's pixel geometry, and a table
 * that leads from a window handle back to the living control. The shorter Move forms and the
 * property setters end in the four-argument Move, which stores the twips, places the widget and
 * then reports a change of size to the subclass.
 */
#include "widgets/ExtenderControl.h"

#include "base/Twips.h"

#include <QHash>
#include <QMouseEvent>

namespace pel {

namespace {

QHash<int, ExtenderControl*>& handles()
{
    static QHash<int, ExtenderControl*> table;
    return table;
}

} // namespace

ExtenderControl::ExtenderControl(QWidget* parent, HandleRange range) : QWidget(parent)
{
    static int nextControl = 0x01000000;
    static int nextItem = 0x10000;
    // The counters only go up, so a handle is not given out again after its control is gone; the
    // first item gets 0x10001.
    handle_ = range == HandleRange::Items ? ++nextItem : ++nextControl;
    handles().insert(handle_, this);
}

ExtenderControl::~ExtenderControl()
{
    handles().remove(handle_);
}

ExtenderControl* ExtenderControl::fromHandle(int hwnd)
{
    return handles().value(hwnd);
}

void ExtenderControl::Move(int left)
{
    Move(left, top_, width_, height_);
}
void ExtenderControl::Move(int left, int top)
{
    Move(left, top, width_, height_);
}
void ExtenderControl::Move(int left, int top, int width)
{
    Move(left, top, width, height_);
}
void ExtenderControl::Move(int left, int top, int width, int height)
{
    // Compared after clamping and before the fields are overwritten: a width of -5 on a control of
    // width 0 is no change.
    const bool resized = std::max(0, width) != width_ || std::max(0, height) != height_;
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    setGeometry(twipsToPixels(QRect(left_, top_, width_, height_)));
    if (resized)
        sizeChanged();
}

void ExtenderControl::ZOrder(int position)
{
    if (position == 0)
        raise();
    else
        lower();
}

void ExtenderControl::readProperties(const ExtenderControl& from)
{
    Move(from.left_, from.top_, from.width_, from.height_);
}

QPointF ExtenderControl::twipsOf(const QMouseEvent* event)
{
    return event->position() * TwipsPerPixel;
}

void placeInTwips(QWidget* widget, double left, double top, double width, double height)
{
    // Both edges are converted and the size is their difference, so widgets that share an edge in
    // twips also share it in pixels.
    const int l = twipsToPixels(left);
    const int t = twipsToPixels(top);
    widget->setGeometry(l, t, std::max(0, twipsToPixels(left + width) - l),
                        std::max(0, twipsToPixels(top + height) - t));
}

} // namespace pel
