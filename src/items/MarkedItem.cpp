/*
 * Builds the picture, mark and wrong-answer label that answer items share, and leaves their
 * placing to the derived class's relayout().
 */
#include "items/MarkedItem.h"

#include "items/ItemFont.h"
#include "items/ItemPicture.h"
#include "items/MarkGlyph.h"

#include <QLabel>

namespace pel {

MarkedItem::MarkedItem(QWidget* parent)
    : ItemControl(parent),
      picture1_(new ItemPicture(this)),
      label3_(new MarkLabel(this)),
      label4_(new QLabel(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    picture1_->hide();
    label3_->hide();
    for (QWidget* w : {static_cast<QWidget*>(picture1_), static_cast<QWidget*>(label3_), static_cast<QWidget*>(label4_)})
        watchMouse(w);
    setMouseTracking(true);
}

void MarkedItem::readProperties(const MarkedItem& from)
{
    ItemControl::readProperties(from);
    setTexto(from.Texto());
    setImage(from.image_);
}

void MarkedItem::setImage(const QString& path)
{
    image_ = path;
    showPicture(picture1_, p1_, path);
    // relayout() is pure virtual here, so this setter must not be called from the MarkedItem
    // constructor.
    relayout();
}

QString MarkedItem::browsePointer(int mode) const
{
    if (mode == 0)
        return audioHabilitado_ ? itemicon::Sound : QString();
    return corrigido_ ? QString() : itemicon::Click;
}

bool MarkedItem::Label3V() const
{
    // isHidden() reads the label's own state, so a shown mark still counts while the item's window
    // is hidden, where isVisible() would be false.
    return !label3_->isHidden();
}

} // namespace pel
