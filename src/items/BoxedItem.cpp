/*
 * Shared behaviour for a quiz item that combines a text label, a picture, an optional box, a
 * correction mark and a second label for the wrong answer. Geometry is kept in twips rectangles
 * and reaches the widgets through placeTwips, so a changed rectangle shows only once it is placed.
 * Colours work alike: setters store them in fields and applyColors pushes them to the labels and
 * box.
 */
#include "items/BoxedItem.h"

#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/ItemHost.h"
#include "items/MarkGlyph.h"
#include "items/SomItens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace pel {

namespace {

// One Home keystroke to the focused widget, processed before the call goes on.
void sendHomeToFocus()
{
    // focusWidget is null when nothing in the application has focus, and then no key is sent.
    // sendEvent delivers synchronously, so both events can live on the stack.
    if (QWidget* focused = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(focused, &press);
        QApplication::sendEvent(focused, &release);
    }
}

} // namespace

BoxedItem::BoxedItem(QWidget* parent) : MarkedItem(parent), label1_(new QLabel(this))
{
    // The text lies under the mark and the wrong answer, and these under the picture.
    label1_->lower();
    picture1_->raise();
    takeTextLabel(label1_, [this] { relayout(); });
    label4_->setFont(itemFont(12, true));
    label4_->setAlignment(Qt::AlignCenter);
}

QString BoxedItem::Texto() const
{
    return label1_->text();
}

void BoxedItem::setTexto(const QString& text)
{
    label1_->setText(text);
    // The label is measured after it takes the new text, because the width and layout steps below
    // build on l1_.
    l1_.setSize(labelSizeTwips(label1_));
    fitWidthToText();
    relayout();
}

void BoxedItem::fitWidthToText()
{
    setWidth(l1_.left() + l1_.width() + 500);
}

void BoxedItem::setBackColor(quint32 color)
{
    // Kept apart from label1Back_ so that textLook can restore it after setLook has put a
    // temporary colour on the text.
    normalBack_ = color;
    label1Back_ = color;
    boxBack_ = color;
    setSurfaceColor(color);
    applyColors();
}

void BoxedItem::setForeColor(quint32 color)
{
    label1Fore_ = color;
    shapeColor_ = color;
    applyColors();
    update();
}

void BoxedItem::setResultadoCorrecao(int result)
{
    // A result of 1 passes this check and locks the item as corrected, but calls neither
    // CheckRight nor CheckWrong.
    if (result < 0 || result > 2)
        return;
    resultadoCorrecao_ = result;
    if (result == 0)
        CheckRight();
    else if (result == 2)
        CheckWrong();
    setCorrigido(true);
    setEnabled(false);
}

void BoxedItem::FormataPlay()
{
    setLook(itemcolor::Black, itemcolor::PaleCyan, itemcolor::PaleCyan);
}

void BoxedItem::applyColors()
{
    setWidgetColors(label1_, label1Fore_, label1Back_, true);
    // box_ may be null, so each use of it here is guarded.
    if (box_)
        setWidgetColors(box_, boxFore_, boxBack_, true);
    setWidgetColors(label4_, label4Fore_, itemcolor::White, false);
}

void BoxedItem::textLook()
{
    const ItemHost* h = host();
    label1Fore_ = h ? h->screenForeColor() : itemcolor::Black;
    label1Back_ = normalBack_;
    applyColors();
}

void BoxedItem::setLook(OleColor textFore, OleColor textBack, OleColor surface)
{
    label1Fore_ = textFore;
    label1Back_ = textBack;
    applyColors();
    setSurfaceColor(surface);
}

void BoxedItem::setPointers(const QString& icon)
{
    if (box_)
        setPointer(box_, icon);
    setPointer(label1_, icon);
    setPointer(this, icon);
}

void BoxedItem::browse(int mode)
{
    setEnabled(true);
    setPointers(browsePointer(mode));
}

void BoxedItem::showOnly(bool homeToFocus)
{
    setEnabled(false);
    if (homeToFocus)
        sendHomeToFocus();
    setCorrigido(false);
    setPointers(QString());
}

void BoxedItem::showMark(const QString& caption, QPoint twips)
{
    label3_->setCaption(caption);
    l3_.moveTo(twips);
    placeTwips(label3_, l3_);
    label3_->show();
}

void BoxedItem::clearMark()
{
    label3_->setCaption(QString());
    label3_->hide();
    label4_->clear();
}

bool BoxedItem::clickSound(ItemHost& h, bool play)
{
    // Tracks whether the item is destroyed during the host and sound calls. The result is then
    // false, and the caller must not touch the item again.
    const QPointer<BoxedItem> self(this);
    h.setNavegacaoAtiva(false);
    h.somItens().MediaStop();
    h.somItens().MontaSliderEQDisable();
    if (play && audioHabilitado_)
        h.somItens().TocaAudio(arquivoAudio_);
    return self;
}

QSize BoxedItem::stackUnderPicture(int margin, int gap)
{
    p1_.moveTop(25);
    // With a picture height of 1000, the text starts at 25 + 1000 + 15 = 1040.
    l1_.moveTop(p1_.top() + p1_.height() + 15);
    const int pictureRight = p1_.left() + p1_.width() + margin;
    // A single space counts as no text: the height is then the picture plus its top margin twice,
    // 1050 in the same example.
    if (label1_->text() == u" ")
        return {pictureRight, p1_.height() + 2 * p1_.top()};
    return {std::max(l1_.left() + l1_.width() + margin, pictureRight), l1_.top() + l1_.height() + gap};
}

void BoxedItem::placeElements(const QRect& boxTwips, int width, int height)
{
    placeTwips(label1_, l1_);
    if (box_)
        placeTwips(box_, boxTwips);
    placeTwips(label3_, l3_);
    placeTwips(label4_, l4_);
    placeTwips(picture1_, p1_);
    Move(Left(), Top(), width, height);
    update();
}

void BoxedItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(toQColor(shapeColor_));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one pixel.
    painter.drawRect(twipsToPixels(s1_).adjusted(0, 0, -1, -1));
}

} // namespace pel
