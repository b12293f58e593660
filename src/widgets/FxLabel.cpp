/*
 * Draws a captioned label and turns mouse input into signals. The setters store what is to be
 * shown, and paintEvent builds the whole picture from those fields each time: background, frame,
 * picture, then caption. Mouse events go first to the base class's note functions, and Click is
 * emitted only when noteRelease answers true.
 */
#include "widgets/FxControls.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pel {

namespace {
// The frame of a framed caption, and how strongly each effect draws it.
const QColor kFrame(0x1b, 0x6f, 0x77);
constexpr int kFramedAlpha = 90;
constexpr int kPointedAlpha = 230;
constexpr int kFramedInset = 4;
} // namespace

FxLabel::FxLabel(QWidget* parent) : FxControl(parent, true) {}

void FxLabel::setCaption(const QString& caption)
{
    setLook(caption_, caption);
}

QString FxLabel::shownText() const
{
    if (!useMnemonic_)
        return caption_;
    QString text;
    for (int i = 0; i < caption_.size(); ++i) {
        // Example: "A&&B &Cut&" comes out as "A&B Cut". The doubled sign leaves one, the sign
        // before C goes, and the last one has nothing after it and is dropped.
        if (caption_[i] == QLatin1Char('&') && i + 1 < caption_.size()) {
            ++i; // "&&" gives "&"; "&x" gives "x"
        } else if (caption_[i] == QLatin1Char('&')) {
            continue;
        }
        text += caption_[i];
    }
    return text;
}

void FxLabel::setBackColor2(quint32 color)
{
    backColor2_ = color;
    // Giving a second colour is what switches the gradient on; after that, only readProperties can
    // switch it off here, by copying a label without one.
    gradient_ = true;
    update();
}

void FxLabel::setForeColor(quint32 color)
{
    setLook(foreColor_, color);
}

void FxLabel::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void FxLabel::setAlignment(Qt::Alignment alignment)
{
    setLook(alignment_, alignment);
}

void FxLabel::setWordWrap(bool on)
{
    setLook(wordWrap_, on);
}

void FxLabel::setUseMnemonic(bool on)
{
    setLook(useMnemonic_, on);
}

void FxLabel::setEffect(int effect)
{
    setLook(effect_, effect);
}

void FxLabel::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    update();
}

void FxLabel::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    update();
}

void FxLabel::readProperties(const FxLabel& from)
{
    FxControl::readProperties(from);
    caption_ = from.caption_;
    picture_ = from.picture_;
    backColor2_ = from.backColor2_;
    gradient_ = from.gradient_;
    foreColor_ = from.foreColor_;
    alignment_ = from.alignment_;
    wordWrap_ = from.wordWrap_;
    useMnemonic_ = from.useMnemonic_;
    effect_ = from.effect_;
    effectSpeed_ = from.effectSpeed_;
    setFont(from.font());
}

void FxLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) {
        if (gradient_) {
            // Runs from top to bottom, backColor_ at the upper edge and backColor2_ at the lower.
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, toQColor(backColor_, palette()));
            g.setColorAt(1, toQColor(backColor2_, palette()));
            painter.fillRect(rect(), g);
        } else {
            painter.fillRect(rect(), toQColor(backColor_, palette()));
        }
    }
    // An empty caption gets no frame, whatever the effect. The result is kept because the text
    // area below depends on it too.
    const bool framed = effect_ != EffectFlat && !caption_.isEmpty();
    if (framed) {
        // Saved so that the antialiasing, pen and brush of the frame don't carry over to the
        // picture and the caption.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // The margin of 1.5 leaves room for the 2 pixel pen, which reaches 1 pixel to each side of
        // the path: its outer edge lies at 0.5, inside the label.
        box.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
        QColor frame = kFrame;
        frame.setAlpha(effect_ == EffectPointed ? kPointedAlpha : kFramedAlpha);
        painter.setPen(QPen(frame, effect_ == EffectPointed ? 2.0 : 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(box);
        painter.restore();
    }
    // Stretched to the whole label without regard to its proportions.
    if (!picture_.isNull())
        painter.drawPixmap(rect(), picture_);
    if (caption_.isEmpty())
        return;
    painter.setPen(toQColor(foreColor_, palette()));
    // A carriage return in a caption breaks the line.
    QString text = shownText();
    // The pairs must go first: were single returns replaced before them, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QRect area = framed ? rect().adjusted(kFramedInset, 0, -kFramedInset, 0) : rect();
    painter.drawText(area, int(alignment_) | (wordWrap_ ? Qt::TextWordWrap : 0), text);
}

void FxLabel::mousePressEvent(QMouseEvent* event)
{
    notePress(event);
}

void FxLabel::mouseMoveEvent(QMouseEvent* event)
{
    noteMove(event);
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void FxLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (noteRelease(event))
        emit Click();
}

} // namespace pel
