/*
 * Records the calls a QPainter makes in place of drawing them. The painter asks RecordingDevice
 * for its engine, tells the engine when transform or pen changes, then sends the shapes. The
 * engine maps a shape with the transform it last got and appends a Drawn to one list, in painting
 * order. Nothing here empties that list, so a second painting on the same device adds to the
 * first.
 */
#pragma once
// A paint device of 1440 dots per inch that keeps what is painted on it, so that a printed page
// can be checked in twips: the texts with their top-left corner and turn, the lines, boxes and
// ellipses with their pen widths.
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>

namespace pel::test {

// The kind decides which fields count: a line fills line, a box or ellipse rect, both with
// penWidth, and a text the rest. Unused fields keep their defaults.
struct Drawn {
    enum Kind { Text, Line, Rect, Ellipse } kind = Text;
    QString text;
    QPointF topLeft;  // text: the cell's top-left corner
    double angle = 0; // text: degrees counter-clockwise
    double ascent = 0;
    bool bold = false;
    QLineF line;
    QRectF rect;      // box or ellipse bounds
    double penWidth = 0;
};

class RecordingEngine : public QPaintEngine {
public:
    // Claiming all features makes QPainter leave transforms to the engine, which is why the draw
    // methods map coordinates themselves.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<Drawn> items;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged dirty are copied; the others must stay as last set, since the
        // draw calls carry neither transform nor pen.
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
        if (state.state() & DirtyPen)
            pen_ = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        Drawn d;
        d.text = ti.text();
        d.ascent = ti.ascent();
        // Qt gives the baseline point, so the ascent comes off before mapping; that keeps the
        // corner right for turned text too.
        d.topLeft = transform_.map(QPointF(p.x(), p.y() - ti.ascent()));
        // With y running down, Qt's angles grow clockwise, hence the minus: a quarter turn
        // clockwise has m11 0 and m12 1, which gives -90.
        d.angle = -qRadiansToDegrees(std::atan2(transform_.m12(), transform_.m11()));
        d.bold = ti.font().bold();
        items << d;
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            Drawn d;
            d.kind = Drawn::Line;
            d.line = transform_.map(lines[i]);
            // m11 is the horizontal scale of an unturned page: a pen of 2 under a scale of 3 is
            // kept as 6.
            d.penWidth = pen_.widthF() * transform_.m11();
            items << d;
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            Drawn d;
            d.kind = Drawn::Rect;
            d.rect = transform_.mapRect(rects[i]);
            d.penWidth = pen_.widthF() * transform_.m11();
            items << d;
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        Drawn d;
        d.kind = Drawn::Ellipse;
        d.rect = transform_.mapRect(r);
        d.penWidth = pen_.widthF() * transform_.m11();
        items << d;
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    QTransform transform_;
    QPen pen_;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice() : engine_(std::make_unique<RecordingEngine>()) {}
    QPaintEngine* paintEngine() const override { return engine_.get(); }
    QList<Drawn>& items() { return engine_->items; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // Size and resolution must agree: 12000 dots at 1440 an inch are 8.33 inches, or 212 mm,
        // and 17000 are 300 mm.
        switch (m) {
        case PdmWidth:
            return 12000;
        case PdmHeight:
            return 17000;
        case PdmWidthMM:
            return 212;
        case PdmHeightMM:
            return 300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    std::unique_ptr<RecordingEngine> engine_;
};

} // namespace pel::test
