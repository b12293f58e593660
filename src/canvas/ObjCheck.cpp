/*
 * Shows a caption as a small picture with a see-through background. A change of caption or colour
 * refits the label and calls RemoveFundo, which drops the old picture, lets the control paint a
 * white canvas, and has takePicture copy the label and clear the white. While the control is
 * hidden the copy is put off until picture or paintEvent asks for it, and showEvent queues a fresh
 * RemoveFundo. Parts of other controls can also be copied into pictures, with the source named by
 * its handle.
 */
#include "canvas/ObjCheck.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QHash>
#include <QPainter>
#include <QPointer>

namespace pel {

namespace {

inline const QString MarkFontName = QStringLiteral("CheckDORV");
inline const QString NoPaint = QStringLiteral("nopaint");

// Copied images waiting for a picture to take them over, by bitmap handle.
QHash<int, QImage>& bitmaps()
{
    static QHash<int, QImage> table;
    return table;
}

// One counter numbers pictures and bitmaps alike, from 0x02000001 up, apart from the range where
// control handles start.
int nextHandle()
{
    static int next = 0x02000000;
    return ++next;
}

// The glyph label: centred text in its font and colour, no background, sized to its text.
class GlyphLabel : public QWidget {
public:
    explicit GlyphLabel(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QString caption = QStringLiteral("A");
    OleColor fore = 0x000000FFu;
    bool autoSize = true;

    // QFont::family gives the name asked for, so this holds even where no such font is installed.
    bool markFont() const { return font().family().compare(MarkFontName, Qt::CaseInsensitive) == 0; }

    void fit()
    {
        if (!autoSize)
            return;
        const QFontMetrics m(font());
        resize(std::max(1, m.horizontalAdvance(caption)), m.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor color = toQColor(fore, palette());
        if (!markFont()) {
            painter.setPen(color);
            painter.drawText(rect(), Qt::AlignCenter, caption);
            return;
        }
        // The mark font's letters are drawn as marks; "O" is a ring.
        if (caption.trimmed().compare(u"O", Qt::CaseInsensitive) == 0) {
            const double side = std::min(width(), height()) * 0.8;
            const QRectF ring(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(color, std::max(2.0, side / 7)));
            // At 35 by 40 the side is 28, the pen 4 and the inset 2, so the ring's outer rim just
            // fills the 28-pixel square.
            painter.drawEllipse(ring.adjusted(side / 14, side / 14, -side / 14, -side / 14));
            return;
        }
        paintMark(painter, QRectF(rect()), caption, color);
    }
};

// A rectangle of an image, transparent where it goes beyond it.
QImage copyOf(const QImage& held, const QRect& part)
{
    QImage copy(std::max(0, part.width()), std::max(0, part.height()), QImage::Format_ARGB32);
    copy.fill(Qt::transparent);
    QPainter(&copy).drawImage(QPoint(0, 0), held, part);
    return copy;
}

// The cast holds because the constructor makes label_ a GlyphLabel.
GlyphLabel* glyph(QWidget* w)
{
    return static_cast<GlyphLabel*>(w);
}

} // namespace

StdPicture::StdPicture(int handle, QImage image, int hPal, QObject* parent)
    : QObject(parent), handle_(handle), image_(std::move(image)), hPal_(hPal)
{
}

ObjCheck::ObjCheck(QWidget* parent) : ExtenderControl(parent)
{
    label_ = new GlyphLabel(this);
    labelFont_ = new ItemFont(QFont(MarkFontName), this);
    labelFont_->setSize(20.25);
    labelFont_->setBold(true);
    label_->setFont(labelFont_->font());
    // Connected after the first size and weight are set, so those two settings do not reach the
    // lambda before the control has its own size.
    connect(labelFont_, &ItemFont::changed, this, [this] {
        label_->setFont(labelFont_->font());
        labelChanged();
    });
    Move(0, 0, 435, 300);
    labelChanged();
}

ObjCheck::~ObjCheck()
{
    delete picture_;
}

void ObjCheck::setAutoSize(bool on)
{
    autoSize_ = on;
    glyph(label_)->autoSize = false;
    glyph(label_)->autoSize = on;
    glyph(label_)->fit();
    fitToLabel();
}

QString ObjCheck::Caption() const
{
    return glyph(label_)->caption;
}

void ObjCheck::setCaption(const QString& caption)
{
    glyph(label_)->caption = caption;
    labelChanged();
    RemoveFundo();
}

QObject* ObjCheck::Font() const
{
    return labelFont_;
}

quint32 ObjCheck::ForeColor() const
{
    return glyph(label_)->fore;
}

void ObjCheck::setForeColor(quint32 color)
{
    glyph(label_)->fore = color;
    labelChanged();
    RemoveFundo();
}

bool ObjCheck::markFont() const
{
    return glyph(label_)->markFont();
}

void ObjCheck::labelChanged()
{
    glyph(label_)->fit();
    // Only x is reset; y survives unless fitToLabel, with autoSize_ on, moves the label to the
    // corner.
    label_->move(0, label_->y());
    label_->update();
    fitToLabel();
}

void ObjCheck::fitToLabel()
{
    if (!autoSize_)
        return;
    const QSize twips = pixelsToTwips(label_->size());
    if (twips.width() != Width() || twips.height() != Height())
        Move(Left(), Top(), twips.width(), twips.height());
    if (label_->pos() != QPoint(0, 0))
        label_->move(0, 0);
}

void ObjCheck::setPicture(StdPicture* picture)
{
    // The control owns the picture and deletes it on the next call or when destroyed, so the one
    // passed in must not be the one already held. shown_ and the flags are reset here, which is
    // why takePicture sets them after this call.
    delete picture_;
    picture_ = picture;
    shown_ = QImage();
    masked_ = false;
    pending_ = false;
    update();
}

void ObjCheck::RemoveFundo()
{
    // An empty tag makes paintEvent fill the control with white during doEvents below; takePicture
    // ends that by setting NoPaint.
    labelTag_.clear();
    setPicture(nullptr);
    opaque_ = true;
    raise();
    if (!isVisible()) {
        // A hidden mark holds no canvas and is rebuilt once shown: its picture is taken when it
        // is first asked for, so that the build of a screen does not copy every hidden mark.
        labelTag_ = NoPaint;
        masked_ = true;
        opaque_ = false;
        pending_ = true;
        return;
    }
    const bool shift = markFont();
    // A glyph in the mark font is copied one pixel further right and down, and the label goes back
    // afterwards.
    if (shift)
        label_->move(label_->pos() + QPoint(1, 1));
    // Handlers run by doEvents may delete the control, so no member is touched after it until this
    // pointer is checked.
    const QPointer<ObjCheck> self(this);
    doEvents();
    if (!self)
        return;
    // Visibility is asked again, since those handlers may also have hidden the control.
    takePicture(isVisible());
    if (shift)
        label_->move(label_->pos() - QPoint(1, 1));
}

void ObjCheck::takePicture(bool canvas)
{
    labelTag_ = NoPaint;
    const QSize pixels = twipsToPixels(QSize(Width(), Height()));
    setPicture(new StdPicture(nextHandle(), copyOf(windowPixels(canvas), QRect(QPoint(0, 0), pixels)), 0));
    // Pure white becomes see-through; every other pixel, the glyph's, stays.
    shown_ = picture_->image().convertToFormat(QImage::Format_ARGB32);
    // Only exact white matches, so a pixel of 254, 254, 254 stays. The format chosen above keeps
    // colours unmultiplied by alpha and lets a scan line be read as QRgb.
    for (int y = 0; y < shown_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        for (int x = 0; x < shown_.width(); ++x)
            if (line[x] == qRgba(255, 255, 255, 255))
                line[x] = qRgba(0, 0, 0, 0);
    }
    masked_ = true;
    opaque_ = false;
    update();
}

void ObjCheck::takePendingPicture() const
{
    if (!pending_)
        return;
    // The cast lets the const getter do this work on demand. takePicture clears pending_ through
    // setPicture, so it is done once for each request.
    auto* self = const_cast<ObjCheck*>(this);
    const bool shift = markFont();
    if (shift)
        label_->move(label_->pos() + QPoint(1, 1));
    self->takePicture(false);
    if (shift)
        label_->move(label_->pos() - QPoint(1, 1));
}

StdPicture* ObjCheck::picture() const
{
    takePendingPicture();
    return picture_;
}

QImage ObjCheck::windowPixels(bool canvas) const
{
    QImage pixels(size(), QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    // A shown control has just painted its white canvas; a hidden one holds no canvas, and
    // what it shows is rebuilt once it is shown.
    if (canvas)
        painter.fillRect(pixels.rect(), Qt::white);
    // DrawChildren without DrawWindowBackground leaves the label's own background out, so only the
    // canvas or transparency surrounds the glyph.
    label_->render(&painter, label_->pos(), QRegion(), QWidget::DrawChildren);
    return pixels;
}

QObject* ObjCheck::hDCToPicture(int hDCSrc, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc)
{
    ExtenderControl* source = fromHandle(hDCSrc);
    if (!source)
        pel::raise(5, QStringLiteral("hDCToPicture"));
    auto* check = qobject_cast<ObjCheck*>(source);
    // grab would run paintEvent and catch the masked picture, so an ObjCheck has its label drawn
    // afresh instead.
    const QImage held = check ? check->windowPixels(check->isVisible()) : source->grab().toImage();
    const int hBmp = nextHandle();
    bitmaps().insert(hBmp, copyOf(held, QRect(LeftSrc, TopSrc, WidthSrc, HeightSrc)));
    return CreateBitmapPicture(hBmp, 0);
}

QObject* ObjCheck::CreateBitmapPicture(int hBmp, int hPal)
{
    // A bitmap handle serves once: the image goes into the picture and the entry is erased, so a
    // second call with the same handle raises 481.
    const auto it = bitmaps().find(hBmp);
    if (it == bitmaps().end())
        pel::raise(481, QStringLiteral("Invalid picture"));
    auto* picture = new StdPicture(hBmp, it.value(), hPal);
    bitmaps().erase(it);
    return picture;
}

void ObjCheck::paintEvent(QPaintEvent*)
{
    // This comes first because it can change opaque_, labelTag_ and shown_, which decide the
    // painting below.
    takePendingPicture();
    QPainter painter(this);
    if (opaque_)
        painter.fillRect(rect(), toQColor(0x80000005u, palette()));
    if (labelTag_.isEmpty())
        painter.fillRect(rect(), Qt::white);
    if (!shown_.isNull())
        painter.drawImage(0, 0, shown_);
}

void ObjCheck::showEvent(QShowEvent* event)
{
    ExtenderControl::showEvent(event);
    // Rebuilt once the showing is done, so that the new look is taken from a painted window.
    QMetaObject::invokeMethod(this, &ObjCheck::RemoveFundo, Qt::QueuedConnection);
}

} // namespace pel
