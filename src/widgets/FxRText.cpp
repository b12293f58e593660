/*
 * Holds two simple controls: a filled rectangle, and a caption that can size itself to its text.
 * Caption, font size and auto-size changes go through fitToText, which measures the text in the
 * widget's current font; the other setters only store and repaint.
 */
#include "widgets/FxControls.h"

#include "base/Twips.h"

#include <QFontMetrics>
#include <QPainter>

namespace pel {

// ---------------------------------------------------------------- FxShape

FxShape::FxShape(QWidget* parent) : ExtenderControl(parent)
{
    // The mouse goes to whatever lies beneath, so the shape never blocks it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FxShape::setFillColor(quint32 color)
{
    fillColor_ = color;
    update();
}

void FxShape::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), toQColor(fillColor_));
}

// ---------------------------------------------------------------- FxRText

FxRText::FxRText(QWidget* parent) : ExtenderControl(parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(fontSize_);
    f.setBold(true);
    setFont(f);
}

void FxRText::setCaption(const QString& caption)
{
    caption_ = caption;
    fitToText();
    update();
}

void FxRText::setAutoSize(bool on)
{
    autoSize_ = on;
    fitToText();
}

void FxRText::setForeColor(quint32 color)
{
    foreColor_ = color;
    update();
}

void FxRText::setFontSize(double points)
{
    fontSize_ = points;
    QFont f = font();
    f.setPointSizeF(points);
    // Must come before fitToText, which measures with font() and not with fontSize_.
    setFont(f);
    fitToText();
    update();
}

void FxRText::setAlignment(qint16 alignment)
{
    alignment_ = alignment;
    update();
}

void FxRText::setTextX(qint16 offset)
{
    textX_ = offset;
    update();
}

void FxRText::readProperties(const FxRText& from)
{
    ExtenderControl::readProperties(from);
    caption_ = from.caption_;
    autoSize_ = from.autoSize_;
    foreColor_ = from.foreColor_;
    fontSize_ = from.fontSize_;
    alignment_ = from.alignment_;
    textX_ = from.textX_;
    setFont(from.font());
}

void FxRText::fitToText()
{
    if (!autoSize_)
        return;
    const QFontMetrics m(font());
    // The position stays and only the size changes. Font metrics are in pixels while Move takes
    // twips, hence the conversions.
    Move(Left(), Top(), pixelsToTwips(m.horizontalAdvance(caption_) + 2), pixelsToTwips(m.height()));
}

void FxRText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(toQColor(foreColor_));
    // 1 is right and 2 is centred; every other value falls to the left.
    const Qt::Alignment h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // The offset is kept in twips. Dividing as double keeps part pixels: at 15 twips to the pixel,
    // 20 shifts the text by 1.33 pixels, not 1.
    p.drawText(QRectF(rect()).translated(textX_ / double(TwipsPerPixel), 0), h | Qt::AlignVCenter, caption_);
}

} // namespace pel
