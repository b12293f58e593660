/*
 * Paints four simple screen controls from state held in their fields: setters store a value and
 * usually ask for a repaint, and paintEvent reads the fields back, turning the stored colours into
 * Qt ones as it draws. The picture control loads its file when the path is set, not while
 * painting. The rich caption also resizes itself, so its text and font setters go through
 * fitToText. The readProperties methods copy a template's fields straight across, after the base
 * class has copied its own.
 */
#include "player/FxControls.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "platform/Paths.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>

namespace pel {

// ---------------------------------------------------------------- FxImage

FxImage::FxImage(QWidget* parent) : ExtenderControl(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void FxImage::setPicture(const QString& winPath)
{
    // Loading comes before the path is stored, so a load that throws leaves the old picture and
    // the old path together.
    picture_ = loadPictureFile(winPath);
    picturePath_ = winPath;
    // A newly loaded picture carries no mask for the chosen colour, so it is made again here;
    // colour and file can then be set in either order.
    if (hasTransparentColor_ && !picture_.isNull())
        picture_.setMask(picture_.createMaskFromColor(toQColor(transparentColor_)));
    update();
}

// Only the existence test is guarded: an error raised while loading a file that does exist still
// reaches the caller.
void FxImage::setFilename(const QString& winPath)
{
    bool existe = false;
    try {
        existe = !winPath.isEmpty() && fileExists(winPath);
    } catch (const Error&) {
        existe = false; // an unmapped drive or a bad name: no picture either
    }
    if (existe) {
        setPicture(winPath);
        return;
    }
    picture_ = QPixmap();
    // The path is kept though nothing is shown, so Filename reads back what was asked for.
    picturePath_ = winPath;
    update();
}

void FxImage::setBackColor(quint32 color)
{
    backColor_ = color;
    update();
}

void FxImage::setTRANSPARENT(bool on)
{
    transparent_ = on;
    update();
}

void FxImage::setTransparentColor(quint32 color)
{
    transparentColor_ = color;
    // Black is colour 0, the field's initial value, so a separate flag tells a chosen black from
    // no choice.
    hasTransparentColor_ = true;
    if (!picture_.isNull())
        picture_.setMask(picture_.createMaskFromColor(toQColor(transparentColor_)));
    update();
}

void FxImage::setBorderWidth(qint16 width)
{
    borderWidth_ = std::max<qint16>(0, width);
    update();
}

void FxImage::setBorderColor(quint32 color)
{
    borderColor_ = color;
    update();
}

void FxImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), toQColor(backColor_));
    // The picture is stretched to the whole control, without keeping its proportions.
    if (!picture_.isNull())
        p.drawPixmap(rect(), picture_);
    if (borderWidth_ > 0) {
        QPen pen(toQColor(borderColor_));
        pen.setWidth(borderWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The border lies inside the picture's rectangle, whatever its width.
        const double half = borderWidth_ / 2.0;
        // A pen straddles its line, so each side moves in by half the width: a border of 4 is
        // drawn 2 inside the edge and covers 0 to 4.
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

// ---------------------------------------------------------------- FxLabel

FxLabel::FxLabel(QWidget* parent) : ExtenderControl(parent) {}

void FxLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void FxLabel::setBackColor(quint32 color)
{
    backColor_ = color;
    update();
}

void FxLabel::setForeColor(quint32 color)
{
    foreColor_ = color;
    update();
}

void FxLabel::setTRANSPARENT(bool on)
{
    transparent_ = on;
    update();
}

void FxLabel::setPixmap(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void FxLabel::readProperties(const FxLabel& from)
{
    ExtenderControl::readProperties(from);
    caption_ = from.caption_;
    picture_ = from.picture_;
    backColor_ = from.backColor_;
    foreColor_ = from.foreColor_;
    transparent_ = from.transparent_;
    setFont(from.font());
}

void FxLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), toQColor(backColor_));
    // Drawn at its own size from the top left corner, under the caption.
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    if (!caption_.isEmpty()) {
        p.setPen(toQColor(foreColor_));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
}

// ---------------------------------------------------------------- FxShape

FxShape::FxShape(QWidget* parent) : ExtenderControl(parent)
{
    // A shadow never takes the pointer from what lies under it.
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
    // Starting from the current font keeps its family and weight.
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    fitToText();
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

// The top left corner stays put and the size follows the caption: text 30 pixels wide gives a
// control of 32, converted to twips for Move. The TextX offset is not counted.
void FxRText::fitToText()
{
    if (!autoSize_)
        return;
    const QFontMetrics m(font());
    Move(Left(), Top(), pixelsToTwips(m.horizontalAdvance(caption_) + 2), pixelsToTwips(m.height()));
}

void FxRText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(toQColor(foreColor_));
    // 1 is right, 2 is centred, and any other value falls to left.
    const Qt::Alignment h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(QRectF(rect()).translated(textX_ / double(TwipsPerPixel), 0), h | Qt::AlignVCenter, caption_);
}

} // namespace pel
