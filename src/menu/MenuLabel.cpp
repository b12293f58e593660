/*
 * Draws one menu item and turns mouse input into signals that carry the item's index. The setters
 * here store a value and ask for a repaint, so several changes in a row can end in one paint that
 * reads them all. Painting goes from the background to the frame, which needs both an effect and a
 * caption, and then to the text.
 */
#include "menu/MenuLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pel {

namespace {
constexpr int kEfeitoHover = 20;
const QColor kTexto(0x1f, 0x2d, 0x3a);
const QColor kMoldura(0x1b, 0x6f, 0x77);
} // namespace

MenuLabel::MenuLabel(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would not
    // report plain hovering.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void MenuLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void MenuLabel::setBackColor(OleColor color)
{
    backColor_ = color;
    update();
}

void MenuLabel::setEffect(int effect)
{
    effect_ = effect;
    update();
}

void MenuLabel::setFontSize(int points)
{
    fontSize_ = points;
    update();
}

void MenuLabel::setFontBold(bool bold)
{
    bold_ = bold;
    update();
}

void MenuLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = toQColor(backColor_);
    if (effect_ == 0 || caption_.isEmpty()) {
        p.fillRect(rect(), back);
    } else {
        p.fillRect(rect(), back);
        QPainterPath box;
        // The 1.5 pixel inset keeps the widest pen, 2 pixels, inside the widget, so its edge is
        // not clipped.
        box.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
        QColor frame = kMoldura;
        frame.setAlpha(effect_ == kEfeitoHover ? 230 : 90);
        p.setPen(QPen(frame, effect_ == kEfeitoHover ? 2.0 : 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(box);
    }
    if (caption_.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(fontSize_);
    font.setBold(bold_);
    p.setFont(font);
    p.setPen(kTexto);
    QString shown = caption_;
    // Line feeds go first, so "\r\n" ends as one break. In the reverse order the breaks just made
    // from '\r' would be removed too.
    shown.remove(QLatin1Char('\n'));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter, shown);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt delivers the release here even when the pointer has left the label, so the position test
    // lets a user drag off to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(index_);
}

void MenuLabel::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(index_, event->position().toPoint()); }

} // namespace pel
