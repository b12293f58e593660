/*
 * Draws simple line icons with QPainter, scaled to whatever area they are given. paintIcon fits a
 * square into the area, sets a pen of the wanted colour and a width in proportion, and then draws
 * the chosen icon from fractions of the square's side. The helpers for arrow heads, triangles and
 * printers take their colour from the painter's current pen, so they work only after that pen is
 * set. The painter is saved at the start and restored at the end, so the caller's settings
 * survive.
 */
#include "ButtonIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pel::mkcourse {

namespace {

// An arrow head at tip, pointing along the angle (degrees, 0 to the right, counter-clockwise).
void arrowHead(QPainter& p, QPointF tip, double angle, double size)
{
    // The head is built at the origin pointing right, then moved to the tip and turned. QPainter
    // turns clockwise for positive angles, hence the minus sign: 180 points left and 270 points
    // down.
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-size, -size * 0.6);
    head.lineTo(-size, size * 0.6);
    head.closeSubpath();
    p.save();
    p.translate(tip);
    p.rotate(-angle);
    p.fillPath(head, p.pen().color());
    p.restore();
}

// left is the middle of the left side of the triangle's bounding box, whichever way it points: the
// tip lies at left.x() + w when pointing right and at left itself when pointing left.
void triangle(QPainter& p, QPointF left, double w, double h, bool pointsRight)
{
    QPainterPath t;
    if (pointsRight) {
        t.moveTo(left.x(), left.y() - h / 2);
        t.lineTo(left.x() + w, left.y());
        t.lineTo(left.x(), left.y() + h / 2);
    } else {
        t.moveTo(left.x() + w, left.y() - h / 2);
        t.lineTo(left.x(), left.y());
        t.lineTo(left.x() + w, left.y() + h / 2);
    }
    t.closeSubpath();
    p.fillPath(t, p.pen().color());
}

// line sets only the rounding of the body's corners; the outlines use the width of the current
// pen. The page and tray stay hollow because paintIcon has cleared the brush.
void printer(QPainter& p, const QRectF& r, double line)
{
    const QColor c = p.pen().color();
    // The page coming out at the top, the body, the tray slot.
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.3));
    QPainterPath body;
    body.addRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45), line, line);
    p.fillPath(body, c);
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.62, r.width() * 0.5, r.height() * 0.38));
}

} // namespace

void paintIcon(QPainter& p, const QRectF& area, Icon icon, const QColor& colour)
{
    // The icon is square on the shorter side. An area of 40 x 24 gives s = 24, a square starting 8
    // from the left, and strokes 2.4 wide; below s = 15 the stroke stays at 1.5 so that small
    // icons remain visible.
    const double s = std::min(area.width(), area.height());
    const QRectF r(area.center().x() - s / 2, area.center().y() - s / 2, s, s);
    const double line = std::max(1.5, s / 10);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // There is no default case: a new Icon value draws nothing until it gets a case here.
    switch (icon) {
    case Icon::Help: {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(int(s * 1.05));
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Icon::BackToWork: {
        // From the right, over the top and down to the left, where the head points back down-left.
        QPainterPath bend;
        bend.moveTo(r.right() - s * 0.1, r.bottom() - s * 0.15);
        bend.lineTo(r.right() - s * 0.1, c.y() - s * 0.05);
        bend.quadTo(r.right() - s * 0.1, r.top() + s * 0.2, c.x(), r.top() + s * 0.2);
        bend.lineTo(r.left() + s * 0.35, r.top() + s * 0.2);
        p.drawPath(bend);
        arrowHead(p, QPointF(r.left() + s * 0.08, r.top() + s * 0.2), 180, s * 0.3);
        break;
    }
    case Icon::DoAgain: {
        const QRectF ring = r.adjusted(s * 0.15, s * 0.15, -s * 0.15, -s * 0.15);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 100 and sweeping 290 ends at 30, which leaves a gap of 70 degrees at the
        // upper right for the arrow head.
        p.drawArc(ring, 100 * 16, 290 * 16);
        arrowHead(p, QPointF(ring.center().x() - s * 0.02, ring.top()), 180, s * 0.25);
        break;
    }
    case Icon::FirstUnfinished: {
        const QRectF page(r.left() + s * 0.18, r.top() + s * 0.05, s * 0.64, s * 0.9);
        p.drawRect(page);
        for (int i = 0; i < 2; ++i)
            p.drawLine(QPointF(page.left() + s * 0.12, page.top() + s * (0.22 + 0.2 * i)),
                       QPointF(page.right() - s * 0.12, page.top() + s * (0.22 + 0.2 * i)));
        // The line still to write: dashed, with the pointer at its start.
        QPen dashed = p.pen();
        dashed.setStyle(Qt::DotLine);
        // The dotted pen need not be put back, since the restore at the end of the function drops
        // it.
        p.setPen(dashed);
        p.drawLine(QPointF(page.left() + s * 0.12, page.top() + s * 0.66),
                   QPointF(page.right() - s * 0.12, page.top() + s * 0.66));
        break;
    }
    case Icon::FirstScreen:
        p.drawLine(QPointF(r.left() + s * 0.15, r.top() + s * 0.15), QPointF(r.left() + s * 0.15, r.bottom() - s * 0.15));
        triangle(p, QPointF(r.left() + s * 0.25, c.y()), s * 0.6, s * 0.7, false);
        break;
    case Icon::Print:
        printer(p, r.adjusted(s * 0.05, s * 0.1, -s * 0.05, -s * 0.05), line);
        break;
    case Icon::NextSection:
        // The first triangle spans 0.08 to 0.50 of the square and the second 0.50 to 0.92, so the
        // tip of one touches the base of the next.
        triangle(p, QPointF(r.left() + s * 0.08, c.y()), s * 0.42, s * 0.7, true);
        triangle(p, QPointF(c.x(), c.y()), s * 0.42, s * 0.7, true);
        break;
    case Icon::Menu:
        for (int i = 0; i < 3; ++i) {
            // Rows at 0.22, 0.50 and 0.78 of the height, even about the middle.
            const double y = r.top() + s * (0.22 + 0.28 * i);
            p.drawLine(QPointF(r.left() + s * 0.12, y), QPointF(r.right() - s * 0.12, y));
        }
        break;
    case Icon::Minimise:
        p.drawLine(QPointF(r.left() + s * 0.2, r.bottom() - s * 0.22), QPointF(r.right() - s * 0.2, r.bottom() - s * 0.22));
        break;
    case Icon::Exit:
        p.drawLine(r.topLeft() + QPointF(s * 0.22, s * 0.22), r.bottomRight() - QPointF(s * 0.22, s * 0.22));
        p.drawLine(r.topRight() + QPointF(-s * 0.22, s * 0.22), r.bottomLeft() + QPointF(s * 0.22, -s * 0.22));
        break;
    case Icon::Calibrate: {
        const QRectF ring = r.adjusted(s * 0.18, s * 0.18, -s * 0.18, -s * 0.18);
        p.drawEllipse(ring);
        p.drawLine(QPointF(c.x(), r.top() + s * 0.05), QPointF(c.x(), r.bottom() - s * 0.05));
        p.drawLine(QPointF(r.left() + s * 0.05, c.y()), QPointF(r.right() - s * 0.05, c.y()));
        break;
    }
    case Icon::ChangePrinter: {
        printer(p, QRectF(r.left(), r.top() + s * 0.3, s * 0.6, s * 0.6), line * 0.7);
        // Two arrows turning, top right.
        const QRectF ring(r.left() + s * 0.55, r.top() + s * 0.05, s * 0.4, s * 0.4);
        // Two arcs, from 30 to 150 degrees and from 210 to 330, leave gaps at the left and right.
        // The heads sit there, pointing down on the left and up on the right, so both turn
        // counter-clockwise.
        p.drawArc(ring, 30 * 16, 120 * 16);
        p.drawArc(ring, 210 * 16, 120 * 16);
        arrowHead(p, QPointF(ring.left() + s * 0.03, ring.center().y() - s * 0.02), 270, s * 0.14);
        arrowHead(p, QPointF(ring.right() - s * 0.03, ring.center().y() + s * 0.02), 90, s * 0.14);
        break;
    }
    }
    p.restore();
}

} // namespace pel::mkcourse
