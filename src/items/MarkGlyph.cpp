/*
 * Draws a correction mark as strokes scaled to its box. MarkLabel holds the caption and colour,
 * its setters schedule a repaint, and paintEvent() hands both to paintMark(), which picks the
 * strokes by letter.
 */
#include "items/MarkGlyph.h"

#include <QPainter>
#include <QPainterPath>

namespace pel {

void paintMark(QPainter& painter, const QRectF& box, const QString& caption, const QColor& color)
{
    const QString mark = caption.trimmed().toUpper();
    if (mark != u"A" && mark != u"B" && mark != u"C")
        return;
    // The mark keeps its proportions in an oblong box: 100 by 50 gives a centred square of side 46
    // with its corner at (27, 2).
    const double side = std::min(box.width(), box.height()) * 0.92;
    const QRectF sq(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    auto at = [&sq](double x, double y) { return QPointF(sq.left() + x * sq.width(), sq.top() + y * sq.height()); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Side 46 gives a pen about 7 wide; under side 13 the minimum of 2 takes over.
    QPen pen(color, std::max(2.0, side / 6.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (mark == u"C") {
        painter.drawLine(at(0.18, 0.18), at(0.82, 0.82));
        painter.drawLine(at(0.82, 0.18), at(0.18, 0.82));
    } else {
        QPainterPath tick;
        tick.moveTo(at(0.10, 0.55));
        tick.lineTo(at(0.38, 0.85));
        tick.lineTo(at(0.92, 0.12));
        painter.drawPath(tick);
        if (mark == u"B") {
            // The crossing stroke is thinner than the tick, about 5 at side 46.
            pen.setWidthF(std::max(1.5, side / 9.0));
            painter.setPen(pen);
            painter.drawLine(at(0.48, 0.30), at(0.88, 0.62));
        }
    }
    painter.restore();
}

MarkLabel::MarkLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void MarkLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void MarkLabel::setForeColor(OleColor color)
{
    fore_ = color;
    update();
}

void MarkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintMark(painter, QRectF(rect()), caption_, toQColor(fore_));
}

} // namespace pel
