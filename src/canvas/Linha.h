#pragma once
// One figure of an exercise screen, chosen by Orientation (0 to 37) and fitted to the control's
// size: a line, a rectangle or oval, a triangle (outlined or filled), an open box, a chevron, an
// arrow, a pair of parallel lines, or a dotted arc. The figure is made of parts that are placed
// again on every redraw: four edges (Line1 to Line4), a filled rectangle or oval (Shape1), up to
// 500 fill strokes of 4 pixels (Line5) and up to 1000 dots of 2 x 2 pixels (Label1). Places are
// in twips, except the dots, which the dotted figures place in pixels; those figures leave the
// control's scale in pixels until the next redraw, and the mouse events report X and Y in it.
//
// The control's own background lets the screen show through around the figure.
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"

#include <QLineF>
#include <QList>
#include <QPixmap>
#include <QRectF>

class QMouseEvent;

namespace pel {

class Linha : public ExtenderControl {
    Q_OBJECT
    Q_CLASSINFO("Members", "AuthorMode:v hwnd:r TRANSPARENT:rw ForeColor:rw Thickness:rw Orientation:rw "
                           "BorderColor:rw")
    Q_PROPERTY(bool AuthorMode MEMBER AuthorMode)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint16 Thickness READ Thickness WRITE setThickness)
    Q_PROPERTY(qint16 Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)

public:
    explicit Linha(QWidget* parent = nullptr);

    static constexpr int MaxDots = 1000;
    static constexpr int MaxStrokes = 500;

    // An edge: a segment in twips with its width in pixels.
    struct Segment {
        QLineF line;
        bool visible = false;
        int width = 2;
        bool solid = true;
        OleColor color = 0x80000008u;
    };
    // Shape1: a rectangle or an oval in twips.
    struct Shape {
        QRectF rect;
        bool oval = false;
        bool visible = false;
        int borderWidth = 2;
        bool borderSolid = true;
        OleColor borderColor = 0x80000008u;
        OleColor backColor = 0x00000000u;
        bool opaque = true;
    };

    bool AuthorMode = true;

    bool TRANSPARENT() const { return !shape_.opaque; }
    void setTRANSPARENT(bool on);
    quint32 ForeColor() const { return shape_.backColor; }
    void setForeColor(quint32 color);
    // The stored value below 1, else the width of Line1.
    qint16 Thickness() const;
    // Widths of 2 and up go to every edge and to Shape1; below 2 see the figure's rules. A width
    // the edges cannot take (below 0 on the rectangle, above 8192) raises 380 and changes nothing.
    void setThickness(qint16 n);
    qint16 Orientation() const { return orientation_; }
    void setOrientation(qint16 figure);
    quint32 BorderColor() const { return shape_.borderColor; }
    void setBorderColor(quint32 color);

    // Places and shows the parts for the figure (DesenhaLinha).
    void DesenhaLinha();

    // The parts, for the host's tests and tools.
    const Segment& line(int n) const { return lines_[n - 1]; }
    const Shape& shape() const { return shape_; }
    // Fill strokes in twips and dots (top-left corners) in pixels, numbered from 1 in order.
    const QList<QLineF>& strokes() const { return strokes_; }
    const QList<QPointF>& dots() const { return dots_; }
    OleColor strokeColor() const { return line5Color_; }
    OleColor dotColor() const { return dotColor_; }
    bool pixelScale() const { return pixelScale_; }

signals:
    void MouseDown(int Index, short Button, short Shift, float X, float Y);
    void MouseMove(int Index, short Button, short Shift, float X, float Y);
    void MouseUp(int Index, short Button, short Shift, float X, float Y);
    void Click(int Index);

protected:
    void sizeChanged() override { DesenhaLinha(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fillTriangle(int W, int H);
    void dotFigure(int W, int H);
    void addStroke(double y, double x1, double x2);
    void addDot(double left, double top);
    QPointF scaled(const QMouseEvent* event) const;

    Segment lines_[4];
    Shape shape_;
    OleColor line5Color_ = 0x80000008u;
    OleColor dotColor_ = 0x00000000u;
    qint16 orientation_ = 0;
    qint16 thickness_ = 0;
    bool pixelScale_ = false;
    QList<QLineF> strokes_;
    QList<QPointF> dots_;
    bool pressed_ = false;
};

} // namespace pel
