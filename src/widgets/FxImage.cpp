/*
 * Implements the pointer helpers, the mouse and look handling common to picture and caption, and
 * the picture control itself. The picture setters end in showPicture, which applies the
 * transparent colour, settles whether the widget covers its background and asks for a repaint.
 * Mouse events first update the region under the pointer, then the press state and the event's
 * acceptance, and only then raise their signals, so that handlers read current values. The
 * WA_NoMousePropagation attribute decides throughout whether an event stops here or goes on to the
 * parent.
 */
#include "widgets/FxControls.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "widgets/PictureFile.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace pel {

void setCursorShape(QWidget* widget, Qt::CursorShape shape)
{
    // Without a cursor of its own a widget reports its parent's, so an equal shape alone does not
    // show that this one was set.
    if (!widget->testAttribute(Qt::WA_SetCursor) || widget->cursor().shape() != shape)
        widget->setCursor(shape);
}

void applyMousePointer(QWidget* widget, int code)
{
    if (!widget)
        return;
    switch (code) {
    case 0:
        // Code 0 drops the widget's own cursor, and the parent's shows again.
        if (widget->testAttribute(Qt::WA_SetCursor))
            widget->unsetCursor();
        break;
    case 1:
        setCursorShape(widget, Qt::ArrowCursor);
        break;
    default:
        setCursorShape(widget, Qt::PointingHandCursor);
        break;
    }
}

void takesPointer(QWidget* control)
{
    // Without tracking, Qt delivers moves only while a button is held down.
    control->setMouseTracking(true);
    control->setAttribute(Qt::WA_NoMousePropagation);
}

namespace {

void sendMove(QWidget* to, const QPoint& local)
{
    // sendEvent delivers before it returns, so the event can live on the stack. It reports no
    // buttons, even if one is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(to->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(to, &move);
}

// Tells the bar where the pointer went when it leaves one of the bar's button pictures.
class LeaveRelay : public QObject {
public:
    // The picture owns the relay as its parent, while the bar is only watched: to_ turns null if
    // the bar is destroyed first.
    LeaveRelay(QWidget* from, QWidget* to) : QObject(from), to_(to) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return takenOrGone(watched, [&]() -> bool {
            auto* from = static_cast<QWidget*>(watched);
            // A picture hidden under the pointer leaves it too: that is the bar's own doing.
            if (event->type() != QEvent::Leave || !to_ || !from->isVisible())
                return false;
            const QPoint at = QCursor::pos();
            const QWidget* under = QApplication::widgetAt(at);
            if (under == to_)
                return false; // the bar's own moves follow
            // Another control of the window: the bar at that place; elsewhere no place of the bar.
            const bool sameWindow = under && under->window() == to_->window();
            // (-1, -1) lies outside the bar's rectangle, so its move handling sees the pointer as
            // gone.
            sendMove(to_, sameWindow ? to_->mapFromGlobal(at) : QPoint(-1, -1));
            return false;
        });
    }

private:
    QPointer<QWidget> to_;
};

} // namespace

void forwardMouseMove(QWidget* from, const QPoint& pos, QWidget* to)
{
    if (!from || !to)
        return;
    sendMove(to, to->mapFromGlobal(from->mapToGlobal(pos)));
}

void relayPointer(FxImage* button, QWidget* bar)
{
    // With the bar as context object, the connection ends when either widget is destroyed. Each
    // call adds a further connection and filter, so a pair should be joined once.
    QObject::connect(button, &FxImage::MouseMove, bar,
                     [button, bar](Qt::MouseButtons, const QPoint& pos) { forwardMouseMove(button, pos, bar); });
    button->installEventFilter(new LeaveRelay(button, bar));
}

FxControl::FxControl(QWidget* parent, bool transparent) : ExtenderControl(parent), transparent_(transparent) {}

void FxControl::setBackColor(quint32 color)
{
    setLook(backColor_, color);
}

void FxControl::setTRANSPARENT(bool on)
{
    setLook(transparent_, on);
}

void FxControl::setMousePointer(int code)
{
    // The code is kept as given, since several codes share one cursor shape and readProperties
    // hands the code on.
    pointer_ = code;
    applyMousePointer(this, code);
}

void FxControl::readProperties(const FxControl& from)
{
    ExtenderControl::readProperties(from);
    backColor_ = from.backColor_;
    transparent_ = from.transparent_;
    setMousePointer(from.pointer_);
    setMouseTracking(from.hasMouseTracking());
    setAttribute(Qt::WA_NoMousePropagation, from.testAttribute(Qt::WA_NoMousePropagation));
}

void FxControl::notePress(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag, so the left release then
    // makes no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->setAccepted(testAttribute(Qt::WA_NoMousePropagation));
}

void FxControl::noteMove(QMouseEvent* event)
{
    event->setAccepted(testAttribute(Qt::WA_NoMousePropagation));
}

bool FxControl::noteRelease(QMouseEvent* event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, hence the test
    // against the rectangle.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->setAccepted(testAttribute(Qt::WA_NoMousePropagation));
    return click;
}

// ---------------------------------------------------------------- FxImage

FxImage::FxImage(QWidget* parent) : FxControl(parent, false) {}

void FxImage::setPicture(const QString& name)
{
    // Loaded before anything is assigned: if loading raises an error, the old name and picture
    // stay.
    QPixmap picture = loadPictureFile(name);
    file_ = name;
    showPicture(std::move(picture));
}

void FxImage::setFilename(const QString& name)
{
    QString host;
    try {
        host = name.isEmpty() ? QString() : locateFile(name);
    } catch (const Error&) {
        // an unmapped drive or a bad name: no picture either
    }
    if (!host.isEmpty()) {
        try {
            setPicture(name);
            return;
        } catch (const Error& e) {
            // A damaged file shows as a missing one does: an empty frame on a working screen.
            qWarning().noquote() << "picture: the file" << name << "cannot be shown:" << e.text();
        }
    }
    // The name is kept though nothing is shown, so Filename still reads back what the content
    // asked for.
    file_ = name;
    showPicture(QPixmap());
}

void FxImage::setPictureFile(const QString& name)
{
    file_ = name;
    showPicture(loadPictureOrNone(name));
}

void FxImage::setPicture(const QPixmap& picture)
{
    // The file name stays as it was; the overload with a name replaces it.
    showPicture(picture);
}

void FxImage::setPicture(const QString& name, const QPixmap& picture)
{
    file_ = name;
    showPicture(picture);
}

void FxImage::showPicture(QPixmap picture)
{
    // The picture comes by value, so setTransparentColor can pass picture_ itself. The mask must
    // be set before noteCoverage, because it gives the picture the transparency tested there.
    picture_ = std::move(picture);
    if (hasTransparentColor_ && !picture_.isNull())
        picture_.setMask(picture_.createMaskFromColor(toQColor(transparentColor_)));
    noteCoverage();
    update();
}

void FxImage::noteCoverage()
{
    // The attribute promises Qt that every pixel gets painted, so it must be worked out again
    // whenever the picture or the stretching changes.
    setAttribute(Qt::WA_OpaquePaintEvent, stretch_ && !picture_.isNull() && !picture_.hasAlpha());
}

void FxImage::setTransparentColor(quint32 color)
{
    transparentColor_ = color;
    hasTransparentColor_ = true;
    showPicture(picture_);
}

void FxImage::setBorderWidth(qint16 width)
{
    setLook(borderWidth_, std::max<qint16>(0, width));
}

void FxImage::setBorderColor(quint32 color)
{
    setLook(borderColor_, color);
}

void FxImage::setStretch(bool on)
{
    setLook(stretch_, on);
    noteCoverage();
}

void FxImage::setHotSpotFile(const QString& name)
{
    // Emptied first, so that a failure below cannot leave the former picture's regions in force.
    hotSpots_ = HotSpotMap();
    try {
        if (const QString host = name.trimmed().isEmpty() ? QString() : locateFile(name); !host.isEmpty())
            hotSpots_ = HotSpotMap::load(host);
    } catch (const Error&) {
    }
}

int FxImage::HotSpotIndex() const
{
    bool ok = false;
    const int index = region_.toInt(&ok);
    return ok ? index : -1;
}

void FxImage::readProperties(const FxImage& from)
{
    FxControl::readProperties(from);
    stretch_ = from.stretch_;
    // stretch_ was written directly, without setStretch, so the coverage is worked out here
    // against this control's own picture.
    noteCoverage();
}

void FxImage::follow(const QPoint& pos)
{
    QPoint p = pos;
    // Scales from control to picture pixels: with a picture 200 wide in a control 100 wide, x = 30
    // becomes 60. The size checks prevent a division by zero; unstretched, the two coordinates are
    // the same.
    if (stretch_ && !picture_.isNull() && width() > 0 && height() > 0)
        p = QPoint(pos.x() * picture_.width() / width(), pos.y() * picture_.height() / height());
    region_ = hotSpots_.hotSpotAt(p);
}

void FxImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), toQColor(backColor_));
    if (!picture_.isNull()) {
        if (stretch_)
            p.drawPixmap(rect(), picture_);
        else
            p.drawPixmap(0, 0, picture_);
    }
    if (borderWidth_ > 0) {
        QPen pen(toQColor(borderColor_));
        pen.setWidth(borderWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The border lies inside the picture's rectangle, whatever its width.
        const double half = borderWidth_ / 2.0;
        // A pen is centred on its line, so the rectangle shrinks by half the width: a border of 3
        // runs along 1.5 and covers 0 to 3.
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void FxImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    follow(pos);
    notePress(event);
    emit MouseDown(event->button(), pos);
}

void FxImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    follow(pos);
    noteMove(event);
    emit MouseMove(event->buttons(), pos);
}

void FxImage::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    follow(pos);
    const bool click = noteRelease(event);
    // A MouseUp handler may delete the control. The event and press state are therefore settled
    // before the signal, and Click is raised only if the control still exists.
    const QPointer<FxImage> self(this);
    emit MouseUp(event->button(), pos);
    if (click && self)
        emit Click();
}

} // namespace pel
