#include "items/BoxedItem.h"

#include "items/ItemFont.h"
#include "items/ItemHost.h"
#include "items/ItemPicture.h"
#include "items/MarkGlyph.h"

#include <QLabel>

namespace pel {

BoxedItem::BoxedItem(QWidget* parent)
    : ItemControl(parent),
      label1_(new QLabel(this)),
      label3_(new MarkLabel(this)),
      label4_(new QLabel(this)),
      picture1_(new ItemPicture(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    connect(font_, &ItemFont::changed, this, [this] {
        label1_->setFont(font_->font());
        relayout();
    });
    label1_->setFont(font_->font());
    label4_->setFont(itemFont(12, true));
    label4_->setAlignment(Qt::AlignCenter);
    label3_->hide();
    picture1_->hide();
}

void BoxedItem::setImage(const QString& path)
{
    image_ = path;
    showPicture(picture1_, p1_, path);
    relayout();
}

void BoxedItem::setBackColor(quint32 color)
{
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

void BoxedItem::applyColors()
{
    setWidgetColors(label1_, label1Fore_, label1Back_, true);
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

} // namespace pel
