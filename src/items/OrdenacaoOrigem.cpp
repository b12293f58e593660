/*
 * Shows a text, with an optional picture above it, and sizes the control around them. Selection is
 * kept in no field: a left click puts on the blue and pale cyan look through InvertLabelColor, the
 * target side reads these colours, and ResetColor takes them off again. New texts and images go
 * through relayout, which measures, places the parts and resizes the control. The operation mode
 * chooses the pointer of the parts, and controlIcon_ remembers it for the control itself.
 */
#include "items/OrdenacaoOrigem.h"

#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/ItemPicture.h"

#include <QLabel>
#include <QMouseEvent>

namespace pel {

OrdenacaoOrigem::OrdenacaoOrigem(QWidget* parent)
    : ItemControl(parent), label1_(new QLabel(this)), label2_(new QLabel(this)), picture1_(new ItemPicture(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    // The callback puts the label's own text through setTexto again, which measures it and lays
    // out the control anew.
    takeTextLabel(label1_, [this] { setTexto(label1_->text()); });
    // A number label the control never shows; it only follows the control's colours.
    label2_->setFont(itemFont(12, false));
    label2_->setText(QStringLiteral("0."));
    label2_->setEnabled(false);
    label2_->hide();
    picture1_->hide();
    watchMouse(label2_);
    watchMouse(picture1_);
    setMouseTracking(true);

    // This size lasts only until setTexto below fits the control to its text.
    Move(0, 0, 3735, 3075);
    applyColors();
    setTexto(QStringLiteral("OrdenacaoOrigem"));
}

void OrdenacaoOrigem::readProperties(const OrdenacaoOrigem& from)
{
    ItemControl::readProperties(from);
    setTexto(from.Texto());
    setImage(from.image_);
}

QString OrdenacaoOrigem::Texto() const
{
    return label1_->text();
}

void OrdenacaoOrigem::setTexto(const QString& text)
{
    label1_->setText(text);
    l1_.setSize(labelSizeTwips(label1_));
    // When relayout runs, it replaces this width with its own, 30 past the label when there is no
    // picture. The value stays only if a layout is already under way and relayout returns at once.
    setWidth(l1_.left() + l1_.width() + 500);
    relayout();
}

void OrdenacaoOrigem::setImage(const QString& path)
{
    // relayout chooses its picture branch by image_ and reads p1_, so both steps come before it.
    image_ = path;
    showPicture(picture1_, p1_, path);
    relayout();
}

void OrdenacaoOrigem::applyColors()
{
    setWidgetColors(label1_, label1Fore_, label1Back_, true);
    setWidgetColors(label2_, label2Fore_, label2Back_, true);
}

// normalBack_ is left alone, so ResetColor can find the way back from each look.
void OrdenacaoOrigem::look(OleColor fore, OleColor back, OleColor control)
{
    label1Fore_ = fore;
    label1Back_ = back;
    applyColors();
    setSurfaceColor(control);
}

// Also becomes the normal colour that ResetColor returns to, unlike the passing looks set through
// look().
void OrdenacaoOrigem::setBackColor(quint32 color)
{
    normalBack_ = color;
    label1Back_ = color;
    label2Back_ = color;
    applyColors();
    setSurfaceColor(color);
}

void OrdenacaoOrigem::setForeColor(quint32 color)
{
    label1Fore_ = color;
    label2Fore_ = color;
    applyColors();
}

// A target calls this by name to release the source it held. Outside an active exercise screen
// nothing changes.
void OrdenacaoOrigem::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    const ItemHost* h = host();
    look(h->screenForeColor(), normalBack_, normalBack_);
}

void OrdenacaoOrigem::InvertLabelColor()
{
    // Blue on pale cyan is what OrdenacaoDestino takes for a selected source; changing either
    // colour here means changing its test too.
    look(itemcolor::Blue, itemcolor::PaleCyan, normalBack_);
}

void OrdenacaoOrigem::InvertColor()
{
    look(itemcolor::Blue, itemcolor::PaleCyan, itemcolor::PaleCyan);
}

void OrdenacaoOrigem::SelectItem()
{
    look(itemcolor::Blue, itemcolor::White, itemcolor::White);
}

void OrdenacaoOrigem::FormataPlay()
{
    // Black text keeps this look from being taken for a selection.
    look(itemcolor::Black, itemcolor::PaleCyan, itemcolor::PaleCyan);
}

void OrdenacaoOrigem::CheckExample()
{
    look(itemcolor::Black, itemcolor::PaleCyan, itemcolor::PaleCyan);
    setCorrigido(true);
}

// Leaves the colours as they are. The control gets back the pointer of the last setModoOperacao,
// while the label goes without one until the mode is set again.
void OrdenacaoOrigem::Clear()
{
    setPointer(label1_, QString());
    setPointer(this, controlIcon_);
    setCorrigido(false);
}

void OrdenacaoOrigem::setResultadoCorrecao(int result)
{
    // A source shows no mark; the value is only kept, in 16 bits.
    resultadoCorrecao_ = toInteger16(result);
}

void OrdenacaoOrigem::setPartPointers(const QString& icon)
{
    for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(label2_),
                       static_cast<QWidget*>(picture1_)})
        setPointer(w, icon);
}

void OrdenacaoOrigem::setModoOperacao(int mode)
{
    modoOperacao_ = toInteger16(mode);
    switch (mode) {
    case 0:
        setEnabled(true);
        setPartPointers(audioHabilitado_ ? itemicon::Sound : QString());
        break;
    case 1:
        setEnabled(true);
        // In this mode a corrected source loses the click pointer, and only result 2 gives it the
        // erase pointer instead.
        if (!corrigido_)
            setPartPointers(itemicon::Click);
        else if (resultadoCorrecao_ == 2)
            setPartPointers(itemicon::Erase);
        else
            setPartPointers(QString());
        break;
    case 3:
        setEnabled(false);
        setCorrigido(false);
        setPartPointers(QString());
        break;
    default:
        break;
    }
    // Kept in a field because controlPointer drops the control's pointer while the item is
    // corrected and needs it again afterwards.
    controlIcon_ = pointerIcon(label1_);
    setPointer(this, controlIcon_);
}

void OrdenacaoOrigem::controlPointer()
{
    setPointer(this, corrigido_ ? QString() : controlIcon_);
}

void OrdenacaoOrigem::mouseOn(QWidget* element, QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (element == label1_ || element == label2_) {
            if (corrigido_)
                setPointer(this, QString());
        }
        raiseMouse(element, event);
        break;
    case QEvent::MouseButtonRelease:
        raiseMouse(element, event);
        // The click counts on release and only inside the element, so dragging off before letting
        // go cancels it.
        if (event->button() == Qt::LeftButton && element->rect().contains(event->position().toPoint())
            && !authorMode_ && !corrigido_) {
            // The look is set before Click so that a handler already sees this source as selected.
            InvertLabelColor();
            emit Click(Index());
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (element != picture1_)
            emit DblClick(Index());
        break;
    default:
        // The press is declared but never reported.
        break;
    }
}

void OrdenacaoOrigem::resizeEvent(QResizeEvent* event)
{
    ItemControl::resizeEvent(event);
    controlPointer();
}

void OrdenacaoOrigem::relayout()
{
    if (laying_)
        return;
    laying_ = true;
    if (corrigido_)
        setPointer(label1_, QString());
    l1_.setSize(labelSizeTwips(label1_));
    int width = 0;
    int height = 0;
    if (!image_.isEmpty()) {
        // With a picture 1000 high the label goes to 25 + 1000 + 15 = 1040, and a label 240 high
        // makes the control 1295 high.
        p1_.moveTop(25);
        l1_.moveTop(p1_.top() + p1_.height() + 15);
        const int pictureRight = p1_.left() + p1_.width() + 190;
        // A text of exactly one space means a picture alone: the label takes no room and the
        // height is 1000 + 2 * 25 = 1050 for the same picture. An empty text still goes through
        // the label branch.
        if (label1_->text() != u" ") {
            height = l1_.top() + l1_.height() + 15;
            width = std::max(l1_.left() + l1_.width() + 190, pictureRight);
        } else {
            width = pictureRight;
            height = p1_.height() + 2 * p1_.top();
        }
    } else {
        // Without a picture, a label 240 high gives a control of 15 + 240 + 30 = 285.
        l1_.moveTop(15);
        width = l1_.left() + l1_.width() + 30;
        height = l1_.top() + l1_.height() + 30;
    }
    placeTwips(label1_, l1_);
    placeTwips(label2_, l2_);
    placeTwips(picture1_, p1_);
    // The position is passed back unchanged; only the size is new. laying_ is still set here, so a
    // relayout caused by the resize returns at once.
    Move(Left(), Top(), width, height);
    controlPointer();
    laying_ = false;
}

} // namespace pel
