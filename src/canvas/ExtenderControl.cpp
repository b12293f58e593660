/*
 * Gives each control an integer handle that leads back to it, and a place and size kept in twips,
 * from which its pixel geometry is worked out. The shorter Move forms and readProperties end in
 * the four-argument Move, which stores the values and reports a new size through sizeChanged.
 * Helpers load pictures and convert mouse and widget positions.
 */
#include "canvas/ExtenderControl.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "platform/Paths.h"

#include <QHash>
#include <QImageReader>
#include <QMouseEvent>

namespace pel {

namespace {

QHash<int, ExtenderControl*>& handles()
{
    static QHash<int, ExtenderControl*> table;
    return table;
}

} // namespace

ExtenderControl::ExtenderControl(QWidget* parent) : QWidget(parent)
{
    // A range of their own, apart from the item controls' handles.
    static int next = 0x01000000;
    handle_ = ++next;
    handles().insert(handle_, this);
}

ExtenderControl::~ExtenderControl()
{
    // Without this, fromHandle would go on returning a pointer to a deleted control.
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
    // Compared before the fields change and with negatives taken as 0, so going from a width of 0
    // to -30 is no resize.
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

QPixmap ExtenderControl::loadPictureFile(const QString& winPath)
{
    if (winPath.isEmpty())
        return {};
    // raise is qualified because inside a QWidget member the plain name finds QWidget::raise.
    if (!fileExists(winPath))
        pel::raise(53, winPath);
    QImageReader reader(toHostPath(winPath));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        pel::raise(481, QStringLiteral("Invalid picture: %1").arg(winPath));
    return QPixmap::fromImage(image);
}

QPointF ExtenderControl::twipsOf(const QMouseEvent* event)
{
    return event->position() * TwipsPerPixel;
}

void placeInTwips(QWidget* widget, double left, double top, double width, double height)
{
    const int l = twipsToPixels(left);
    // The far edges are converted, not the sizes, so two widgets sharing an edge in twips share it
    // in pixels.
    const int t = twipsToPixels(top);
    widget->setGeometry(l, t, std::max(0, twipsToPixels(left + width) - l),
                        std::max(0, twipsToPixels(top + height) - t));
}

} // namespace pel
