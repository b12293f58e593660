/*
 * Draws one figure, picked by number, out of four edges, a rectangle or oval, fill strokes and
 * dots. The setters and a change of size end in DesenhaLinha, which places the parts again and
 * asks for a repaint; paintEvent draws what it finds there. fillTriangle and dotFigure add the
 * strokes and dots for the figures that have them. The dotted figures also switch pixelScale_ on,
 * and the mouse handlers go by it when they choose the unit of the positions they report.
 */
#include "canvas/Linha.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "items/ItemControl.h"
#include "items/ItemHost.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pel {

Linha::Linha(QWidget* parent) : ExtenderControl(parent)
{
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    Move(0, 0, 765, 660);
    // Move redraws through sizeChanged only when the size differs, so the parts are placed here in
    // either case.
    DesenhaLinha();
}

void Linha::setTRANSPARENT(bool on)
{
    shape_.opaque = !on;
    DesenhaLinha();
}

void Linha::setForeColor(quint32 color)
{
    shape_.backColor = color;
    line5Color_ = color;
    DesenhaLinha();
}

void Linha::setBorderColor(quint32 color)
{
    dotColor_ = color;
    for (Segment& s : lines_)
        s.color = color;
    shape_.borderColor = color;
    DesenhaLinha();
}

qint16 Linha::Thickness() const
{
    return thickness_ < 1 ? thickness_ : qint16(lines_[0].width);
}

void Linha::setThickness(qint16 n)
{
    // The rectangle, figure 4, takes every width but 0 this way, the other figures only widths
    // from 2. So 1 gives the rectangle edges of 1 pixel but ends as 2 elsewhere, and -1 raises 380
    // on the rectangle alone. The range is tested before any assignment, so a refused value leaves
    // nothing half set.
    const bool all = n >= 2 || (orientation_ == 4 && n != 0);
    if (all && (n < 1 || n > 8192))
        pel::raise(380, QStringLiteral("Invalid property value"));
    if (all) {
        for (Segment& s : lines_) {
            s.width = n;
            s.solid = true;
        }
        shape_.borderWidth = n;
        shape_.borderSolid = true;
    } else if (orientation_ == 4) {
        // No border at all: a filled rectangle without its edge, or nothing when see-through.
        for (Segment& s : lines_)
            s.solid = false;
        shape_.borderSolid = false;
    } else {
        n = 2;
        lines_[0].width = 2;
        shape_.borderWidth = 2;
    }
    thickness_ = n;
    DesenhaLinha();
}

void Linha::setOrientation(qint16 figure)
{
    orientation_ = figure;
    DesenhaLinha();
}

void Linha::DesenhaLinha()
{
    // Strokes and dots are appended later, so a redraw has to start from empty lists.
    strokes_.clear();
    dots_.clear();
    pixelScale_ = false;
    update();
    const int o = orientation_;
    if (o < 0 || o > 37)
        return;

    const int W = Width(), H = Height();
    const int W2 = W / 2, H2 = H / 2, W4 = W / 4, H4 = H / 4;
    // Ends at the right and bottom stop 15 twips short of the side. At 765 by 660, UL runs from
    // (382, 15) to (15, 645) and RD from (15, 645) to (750, 330).
    const QLineF T0(0, 15, W - 15, 15), T(15, 15, W - 15, 15), R(W - 15, 15, W - 15, H - 15),
        B(15, H - 15, W - 15, H - 15), L(15, 15, 15, H - 15), V(W2, 15, W2, H - 15), M(15, H2, W - 15, H2),
        UL(W2, 15, 15, H - 15), UR(W2, 15, W - 15, H - 15), RU(15, 15, W - 15, H2), RD(15, H - 15, W - 15, H2),
        LU(15, H2, W - 15, 15), LD(15, H2, W - 15, H - 15), DL(15, 15, W2, H - 15), DR(W - 15, 15, W2, H - 15);

    for (Segment& s : lines_)
        s.visible = false;
    shape_.visible = false;
    // Shown edges; an edge given with a false flag is placed and stays hidden.
    auto edges = [this](std::initializer_list<std::pair<QLineF, bool>> list) {
        // The order of the list picks the segment: its first entry goes to lines_[0], whose width
        // Thickness reports. A list may hold four entries at most, the size of lines_.
        int n = 0;
        for (const auto& [line, shown] : list) {
            lines_[n].line = line;
            lines_[n].visible = shown;
            ++n;
        }
    };
    const bool see = TRANSPARENT();
    switch (o) {
    case 0: edges({{QLineF(0, 0, W, H), true}}); break;
    case 1: edges({{QLineF(0, H, W, 0), true}}); break;
    case 2: edges({{QLineF(W2, 0, W2, H), true}}); break;
    case 3: edges({{QLineF(0, H2, W, H2), true}}); break;
    // See-through, the rectangle is drawn by its four edges; opaque, the edges are placed but
    // hidden, and the shape draws fill and border together.
    case 4:
        edges({{T0, see}, {R, see}, {B, see}, {L, see}});
        if (!see) {
            shape_.rect = QRectF(0, 0, W, H);
            shape_.oval = false;
            shape_.visible = true;
        }
        break;
    case 5:
        if (see) {
            dotFigure(W, H);
        } else {
            shape_.rect = QRectF(0, 0, W, H);
            shape_.oval = true;
            shape_.visible = true;
        }
        break;
    case 6:
    case 7:
    case 36:
    case 37: dotFigure(W, H); break;
    case 8: edges({{UL, true}, {UR, true}, {B, true}}); break;
    case 9: edges({{RU, true}, {RD, true}, {L, true}}); break;
    case 10: edges({{LU, true}, {LD, true}, {R, true}}); break;
    case 11: edges({{T, true}, {DL, true}, {DR, true}}); break;
    case 12: edges({{T0, false}, {R, true}, {B, true}, {L, true}}); break;
    case 13: edges({{T0, true}, {R, false}, {B, true}, {L, true}}); break;
    case 14: edges({{T0, true}, {R, true}, {B, false}, {L, true}}); break;
    case 15: edges({{T0, true}, {R, true}, {B, true}, {L, false}}); break;
    case 16: edges({{UL, true}, {UR, true}, {B, false}}); break;
    case 17: edges({{RU, true}, {RD, true}, {L, false}}); break;
    case 18: edges({{LU, true}, {LD, true}, {R, false}}); break;
    case 19: edges({{T, false}, {DL, true}, {DR, true}}); break;
    case 20: edges({{UL, true}, {UR, true}, {V, true}}); break;
    case 21: edges({{RU, true}, {RD, true}, {M, true}}); break;
    case 22: edges({{LU, true}, {LD, true}, {M, true}}); break;
    case 23: edges({{V, true}, {DL, true}, {DR, true}}); break;
    case 24: edges({{UL, true}, {V, false}, {B, true}}); break;
    case 25: edges({{RU, true}, {RD, false}, {L, true}}); break;
    case 26: edges({{LU, true}, {LD, false}, {R, true}}); break;
    case 27: edges({{T, true}, {DL, true}, {DR, false}}); break;
    case 28: edges({{L, true}, {R, true}}); break;
    case 29: edges({{T, true}, {B, true}}); break;
    case 30: edges({{QLineF(15, H4, 3 * W4, H - 15), true}, {QLineF(W4, 15, W - 15, 3 * H4), true}}); break;
    case 31: edges({{QLineF(3 * W4, 15, 15, 3 * H4), true}, {QLineF(W - 15, H4, W4, H - 15), true}}); break;
    case 32: edges({{UR, true}, {V, false}, {B, true}}); break;
    case 33: edges({{RD, true}, {RD, false}, {L, true}}); break;
    case 34: edges({{LD, true}, {LD, false}, {R, true}}); break;
    case 35: edges({{DR, true}, {T, true}, {DR, false}}); break;
    default: break;
    }
    if (o >= 8 && o <= 11 && !see)
        fillTriangle(W, H);
}

void Linha::addStroke(double y, double x1, double x2)
{
    // Strokes beyond the array's size are left out.
    if (strokes_.size() < MaxStrokes)
        strokes_.append(QLineF(x1, y, x2, y));
}

void Linha::addDot(double left, double top)
{
    if (dots_.size() < MaxDots)
        dots_.append(QPointF(left, top));
}

// Fills the triangle with horizontal strokes 60 twips apart, each fitted to the triangle's width
// at that height. The 500 strokes allowed cover 30000 twips of height. The products go through
// qint64 because rows times width can exceed an int.
void Linha::fillTriangle(int W, int H)
{
    const int W2 = W / 2, H2 = H / 2;
    switch (orientation_) {
    case 8:
    case 11:
        for (int y = 15; y <= H - 15 && strokes_.size() < MaxStrokes; y += 60) {
            // Rows are counted from the apex, which is at the top for 8 and at the bottom for 11.
            // For 8 at 765 by 660, y = 315 gives h = 315 * 382 / 660 = 182 and a stroke from 215
            // to 549. H cannot be 0 here, since the loop runs only from a height of 30.
            const int rows = orientation_ == 8 ? y : H - y;
            const int h = int((qint64(rows) * W2) / H);
            addStroke(y, W2 - h + 15, W2 + h - 15);
        }
        break;
    case 9:
    case 10: {
        // A figure less than two twips high has no half to divide by.
        if (H2 == 0)
            break;
        // At 765 by 660, row 135 reaches 135 * 765 / 330 - 15 = 297, so 9 draws from 15 to 297 and
        // 10 from 765 to 468.
        auto x2 = [&](int rows) {
            const int reach = int((qint64(rows) * W) / H2) - 15;
            return orientation_ == 9 ? reach : W - reach;
        };
        const int x1 = orientation_ == 9 ? 15 : W;
        for (int y = 15; y <= H2 && strokes_.size() < MaxStrokes; y += 60)
            addStroke(y, x1, x2(y));
        // The lower half mirrors the upper one by counting its rows from the bottom.
        for (int y = H2; y <= H && strokes_.size() < MaxStrokes; y += 60)
            addStroke(y, x1, x2(H - y));
        break;
    }
    default: break;
    }
}

void Linha::dotFigure(int W, int H)
{
    pixelScale_ = true;
    const int Wp = W / TwipsPerPixel, Hp = H / TwipsPerPixel;
    if (orientation_ == 36) {
        // One dot a pixel row along a slanted line, as the old figure placed them.
        if (Wp > 0)
            for (int row = 1; row <= Hp - 1 && dots_.size() < MaxDots; ++row)
                addDot((row - Hp / 2) * (double(Hp) / Wp) * 2 + Wp / 2 - 1, row);
    } else {
        const int r = Wp / 2, k = Wp / 4;
        // The loop runs only when Wp is at least 2, so r is at least 1 for the division below, and
        // x stays within -r to r, which keeps the root real.
        for (int m = 1; m <= Wp - 1 && dots_.size() < MaxDots; ++m) {
            const int x = m - r;
            // With Wp = 40 and Hp = 20, column 8 has x = -12, s = 16, v = 8 and f = 0.5, which
            // gives lower = 17 and upper = 2.
            const int s = int(std::sqrt(double(r) * r - double(x) * x));
            const int v = (k * s) / r;
            const double f = double(Hp) / Wp;
            const double lower = v * f * 2 + Hp / 2 - 1;
            const double upper = -v * f * 2 + Hp / 2;
            if (orientation_ == 5) {
                addDot(m, lower);
                addDot(m, upper);
            } else if (orientation_ == 6) {
                addDot(m, lower);
            } else {
                // Two dots a column, so the limit of 1000 dots is reached after 500 columns, as
                // for figure 5.
                addDot(m, upper - 1);
                addDot(m, upper);
            }
        }
    }
    doEvents();
    for (Segment& s : lines_)
        s.visible = false;
    shape_.visible = false;
}

void Linha::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const double px = 1.0 / TwipsPerPixel;
    if (shape_.visible) {
        const QRectF r(shape_.rect.topLeft() * px, shape_.rect.size() * px);
        const double bw = shape_.borderSolid ? shape_.borderWidth : 0;
        // A pen is centred on its path, so pulling the path in by half the border keeps the border
        // inside the rectangle: a width of 4 moves each side by 2.
        const QRectF inner = r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        painter.setPen(bw > 0 ? QPen(toQColor(shape_.borderColor, pal), bw) : QPen(Qt::NoPen));
        painter.setBrush(shape_.opaque ? QBrush(toQColor(shape_.backColor, pal)) : QBrush(Qt::NoBrush));
        if (shape_.oval)
            painter.drawEllipse(inner);
        else
            painter.drawRect(inner);
    }
    painter.setBrush(Qt::NoBrush);
    // Strokes come after the shape and before the edges, so the outline lies over the fill. Flat
    // caps keep them from running past their ends.
    painter.setPen(QPen(toQColor(line5Color_, pal), 4, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& s : strokes_)
        painter.drawLine(QLineF(s.p1() * px, s.p2() * px));
    for (const Segment& s : lines_) {
        if (!s.visible || !s.solid)
            continue;
        // Square caps add half the width at each end, which closes the corners where edges meet.
        painter.setPen(QPen(toQColor(s.color, pal), s.width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QLineF(s.line.p1() * px, s.line.p2() * px));
    }
    const QColor dot = toQColor(dotColor_, pal);
    for (const QPointF& d : dots_)
        painter.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 2, 2), dot);
}

QPointF Linha::scaled(const QMouseEvent* event) const
{
    return pixelScale_ ? event->position() : twipsOf(event);
}

void Linha::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    const QPointF p = scaled(event);
    emit MouseDown(Index(), mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Linha::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are reported only while the host's strFormAtivo is FrmExercicios, in any letter case,
    // and are dropped without a host. Presses and releases go out regardless.
    const ItemHost* host = findItemHost(this);
    if (!host || host->strFormAtivo().compare(u"FrmExercicios", Qt::CaseInsensitive) != 0)
        return;
    const QPointF p = scaled(event);
    // Qt leaves button() empty for moves, so the held buttons are read instead.
    emit MouseMove(Index(), mouseButtonOf(event->buttons()), shiftStateOf(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Linha::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = scaled(event);
    emit MouseUp(Index(), mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), float(p.x()),
                 float(p.y()));
    // Click follows MouseUp, and only when the press began here and the release falls within the
    // control.
    if (pressed_ && rect().contains(event->position().toPoint()))
        emit Click(Index());
    pressed_ = false;
}

} // namespace pel
