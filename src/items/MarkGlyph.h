#pragma once
// The correction marks, drawn by our own code in place of the letters of the
// old mark font: "A" the right mark (a tick), "B" the partly right mark (a
// tick crossed by a short stroke), "C" the wrong mark (a cross). Any other
// caption draws nothing.
#include "base/Colors.h"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace pel {

void paintMark(QPainter& painter, const QRectF& box, const QString& caption, const QColor& color);

// The glyph label of an item: transparent, its caption one of the mark letters.
class MarkLabel : public QWidget {
    Q_OBJECT
public:
    explicit MarkLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    OleColor foreColor() const { return fore_; }
    void setForeColor(OleColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    OleColor fore_ = 0x000000FFu;
};

} // namespace pel
