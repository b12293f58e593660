/*
 * Draws a horizontal slider from stacked child widgets and turns the lever's place into a whole
 * number within a range. The places are kept in twips in Part records: setters change these,
 * layoutParts works out the vertical centring, and placeParts carries them over to the widgets.
 * MaxValue must be set before Value, because it takes the scale between twips and values. Mouse
 * events on the bar and lever arrive through the event filter, which moves the lever and emits the
 * Slide signals.
 */
#include "canvas/ctlSlider.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "platform/Paths.h"
#include "widgets/PictureFile.h"

#include <QMouseEvent>
#include <QPainter>

namespace pel {

namespace {

// One part of the slider: a colour (when opaque) with a picture over it.
class SliderPart : public QWidget {
public:
    explicit SliderPart(QWidget* parent) : QWidget(parent) {}

    quint32 color = 0;
    bool opaque = false;
    QPixmap picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (opaque)
            painter.fillRect(rect(), toQColor(color, palette()));
        if (!picture.isNull())
            painter.drawPixmap(0, 0, picture);
    }
};

SliderPart* part(QWidget* w)
{
    return static_cast<SliderPart*>(w);
}

// The old integer division of whole numbers: truncated toward zero.
int idiv(int a, int b)
{
    return a / b;
}

} // namespace

ctlSlider::ctlSlider(QWidget* parent) : ctlSlider(parent, 180, 195, false) {}

// The eqTwin form starts with the enabled flag off and with its lever and background hidden.
ctlSlider::ctlSlider(QWidget* parent, double holderWidth, double holderHeight, bool eqTwin)
    : ExtenderControl(parent), enabledFlag_(!eqTwin)
{
    fundoWidget_ = new SliderPart(this);
    holderWidget_ = new SliderPart(this);
    backImage_ = new SliderPart(this);
    barWidget_ = new SliderPart(this);
    shadowWidget_ = new SliderPart(this);
    leverWidget_ = new SliderPart(this);
    part(barWidget_)->opaque = true;
    part(leverWidget_)->opaque = true;
    part(shadowWidget_)->opaque = true;
    part(shadowWidget_)->color = 0x00808080u;
    part(backImage_)->opaque = true;
    // The decorative parts let the mouse through, so only the bar and lever answer to it.
    for (QWidget* w : {fundoWidget_, holderWidget_, backImage_, shadowWidget_})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : {barWidget_, leverWidget_}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    setMouseTracking(true);

    // Places and sizes of the parts as the control starts.
    bar_ = {60, 0, 1200, 30, true};
    lever_ = {60, 0, 120, 120, !eqTwin};
    shadow_ = {30, 0, 120, 120, false};
    fundo_ = {0, 0, 0, 0, !eqTwin};
    leverHolder_ = {0, 0, holderWidth, holderHeight, false};
    backImage_->hide();
    Move(0, 0, 1320, 300);
    placeParts();
}

void ctlSlider::setShadow(bool on)
{
    shadow_.visible = on;
    placeParts();
}

void ctlSlider::setBackColor(quint32 color)
{
    backColor_ = color;
    update();
}

void ctlSlider::setForeColor(quint32 color)
{
    foreColor_ = color;
    part(leverWidget_)->color = color;
    leverWidget_->update();
}

void ctlSlider::setBarColor(quint32 color)
{
    barColor_ = color;
    part(barWidget_)->color = color;
    barWidget_->update();
}

void ctlSlider::setEnabledFlag(bool enabled)
{
    enabledFlag_ = enabled;
    setEnabled(enabled);
}

void ctlSlider::setMaxValue(qint32 v)
{
    maxValue_ = v;
    // The lever's left edge can travel the bar's width less its own. With a range of 0 to 100, a
    // bar of 1200 and a lever of 120, the scale is 101 / 1080, about 0.0935 per twip. It is not
    // retaken when the bar or the lever picture changes size, so MaxValue has to be set after
    // those.
    const double travel = bar_.width - lever_.width;
    // A lever as wide as the bar has no travel: the scale taken before stays.
    if (travel != 0)
        scale_ = (double(maxValue_) - double(minValue_) + 1) / travel;
}

qint32 ctlSlider::Value() const
{
    // Read from the lever's place, not from value_. The extra 1 in the scale makes the far right
    // give 101 for a range of 0 to 100, which is cut to 100 here.
    const double v = (lever_.left - bar_.left) * scale_;
    if (v < minValue_)
        return minValue_;
    if (v > maxValue_)
        return maxValue_;
    return toLong32(v);
}

void ctlSlider::setValue(qint32 v)
{
    value_ = v;
    // No scale has been taken yet. The two numbers follow Visual Basic's division errors: 0 by 0
    // is an overflow (6), anything else by 0 is error 11. value_ has already changed when either
    // is raised.
    if (scale_ == 0) {
        if (v == 0)
            pel::raise(6, QStringLiteral("Value before MaxValue"));
        pel::raise(11, QStringLiteral("Division by zero: Value before MaxValue"));
    }
    // The inverse of Value(): with a scale of 101 / 1080 and the bar at 60, the value 50 puts the
    // lever near 595.
    moveLeverTo(v / scale_ + bar_.left);
}

void ctlSlider::moveLeverTo(double left)
{
    // The shadow keeps 30 twips to the left of the lever. value_ is not touched, so it holds the
    // last value assigned, not the last one dragged to.
    lever_.left = left;
    shadow_.left = left - 30;
    placeParts();
}

void ctlSlider::setBarLeft(qint32 twips)
{
    bar_.left = twips;
    Refresh();
}

void ctlSlider::setBarWidth(qint32 twips)
{
    bar_.width = twips;
    Refresh();
}

void ctlSlider::setBarHeight(qint32 twips)
{
    bar_.height = twips;
    Refresh();
}

void ctlSlider::setPicture(const QString& winPath)
{
    picture_ = winPath;
    fundoPixmap_ = loadPictureFile(winPath, &existingFile);
    part(fundoWidget_)->picture = fundoPixmap_;
    // The background takes the picture's own size, converted from pixels.
    fundo_.width = pixelsToTwips(fundoPixmap_.width());
    fundo_.height = pixelsToTwips(fundoPixmap_.height());
    placeParts();
}

void ctlSlider::setLeverPicture(const QString& winPath)
{
    leverPicture_ = winPath;
    leverPixmap_ = loadPictureFile(winPath, &existingFile);
    part(holderWidget_)->picture = leverPixmap_;
    part(leverWidget_)->picture = leverPixmap_;
    lever_.width = pixelsToTwips(leverPixmap_.width());
    lever_.height = pixelsToTwips(leverPixmap_.height());
    placeParts();
    leverWidget_->raise();
}

void ctlSlider::showBackground()
{
    fundo_.visible = true;
    placeParts();
}

void ctlSlider::showLeverHolder()
{
    leverHolder_.visible = true;
    lever_.visible = true;
    placeParts();
}

void ctlSlider::setTRANSPARENT(bool on)
{
    transparent_ = on;
    if (!on)
        backImage_->hide();
}

bool ctlSlider::backImageVisible() const
{
    // isHidden tells the part's own state; isVisible would also be false whenever the slider
    // itself is not on screen.
    return !backImage_->isHidden();
}

void ctlSlider::Refresh()
{
    layoutParts();
    update();
}

void ctlSlider::layoutParts()
{
    const int w = Width();
    const int h = Height();
    const int barHeight = toLong32(bar_.height);
    const int barWidth = toLong32(bar_.width);
    // Halves are truncated as whole numbers. A control of height 300 with a bar of 30 gives 150 -
    // 15 - 10 = 125, and a lever of height 120 then sits at 125 - (60 - 15) = 80, so both share
    // one centre line.
    const int barTop = idiv(h, 2) - idiv(barHeight, 2) - 10;
    if (bar_.top != barTop || bar_.left != idiv(w, 2) - idiv(barWidth, 2)) {
        bar_.top = barTop;
        shadow_.width = lever_.width;
        shadow_.height = lever_.height;
        lever_.top = bar_.top - (idiv(toLong32(lever_.height), 2) - idiv(barHeight, 2));
        shadow_.top = lever_.top;
        // Before MaxValue there is no scale to divide by, so the lever keeps its place.
        if (scale_ != 0) {
            lever_.left = value_ / scale_ + bar_.left;
            shadow_.left = lever_.left - 30;
        }
    }
    // Nothing drawn before stays behind the parts.
    part(backImage_)->picture = QPixmap();
    placeParts();
}

void ctlSlider::placeParts()
{
    // The one step that carries the records to the widgets; a changed record shows nothing until
    // this runs. The back image always fills the control, and its visibility is left alone.
    auto place = [](QWidget* w, const Part& p) {
        placeInTwips(w, p.left, p.top, p.width, p.height);
        w->setVisible(p.visible);
    };
    place(fundoWidget_, fundo_);
    place(holderWidget_, leverHolder_);
    place(barWidget_, bar_);
    place(shadowWidget_, shadow_);
    place(leverWidget_, lever_);
    placeInTwips(backImage_, 0, 0, Width(), Height());
}

void ctlSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(backColor_, palette()));
}

void ctlSlider::sizeChanged()
{
    layoutParts();
}

void ctlSlider::showEvent(QShowEvent* event)
{
    ExtenderControl::showEvent(event);
    layoutParts();
}

void ctlSlider::mouseMoveEvent(QMouseEvent*)
{
    // Reached for moves over the bare control and the parts that let the mouse through; the bar
    // and lever emit the same signal themselves.
    emit SlideMove();
}

bool ctlSlider::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (watched == leverWidget_)
                leverMouse(static_cast<QMouseEvent*>(event));
            else if (watched == barWidget_)
                barMouse(static_cast<QMouseEvent*>(event));
            // Consumed, so that the event does not travel on to the control and emit SlideMove
            // twice.
            return true;
        default:
            return ExtenderControl::eventFilter(watched, event);
        }
    });
}

void ctlSlider::leverMouse(QMouseEvent* event)
{
    if (!leverActive())
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as its own type; without this case that press
    // could not start a drag.
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::RightButton)
            return;
        dragging_ = true;
        emit SlidePress();
        return;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::RightButton)
            return;
        // Cleared before the signals, so handlers already find the drag over.
        dragging_ = false;
        emit SlideRelease();
        emit SlideChange();
        return;
    case QEvent::MouseMove: {
        if (dragging_) {
            const double x = twipsOf(event).x();
            // The lever's middle follows the pointer, with x measured inside the lever. For a
            // lever 120 wide at 500, x of 75 moves it by 15 to 515. Near either end, a pointer
            // beyond the middle puts the lever exactly on that end. clampsAtMiddle() decides
            // whether the exact middle counts as beyond.
            const int hw = idiv(toLong32(lever_.width), 2);
            const bool pastLeft = clampsAtMiddle() ? x <= hw : x < hw;
            const bool pastRight = clampsAtMiddle() ? x >= hw : x > hw;
            const double rightEnd = bar_.left + bar_.width - lever_.width;
            if (lever_.left <= bar_.left + 30 && pastLeft)
                moveLeverTo(bar_.left);
            else if (lever_.left >= rightEnd && pastRight)
                moveLeverTo(rightEnd);
            else
                moveLeverTo(lever_.left + (x - hw));
        }
        emit SlideMove();
        return;
    }
    default:
        return;
    }
}

void ctlSlider::barMouse(QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::RightButton)
            emit SlidePress();
        return;
    case QEvent::MouseButtonRelease: {
        if (event->button() == Qt::RightButton)
            return;
        // Both distances are measured from the bar's left edge. A click 300 twips or more from the
        // lever's left edge moves it by interval_, a nearer one brings it to the click. With the
        // bar at 60 and the lever at 160, d is 100: a click at 500 steps, while one at 250 puts
        // the lever at 310.
        const double x = twipsOf(event).x();
        const double d = lever_.left - bar_.left;
        if (x > d)
            moveLeverTo(x - d >= 300 ? lever_.left + interval_ : bar_.left + x);
        else
            moveLeverTo(d - x >= 300 ? lever_.left - interval_ : bar_.left + x);
        emit SlideChange();
        return;
    }
    case QEvent::MouseMove:
        emit SlideMove();
        return;
    default:
        return;
    }
}

} // namespace pel
