/*
 * Paints the frame and the pixmap inside it by the label's alignment; without a pixmap, QLabel
 * does the painting.
 */
#include "items/ItemPicture.h"

#include <QPainter>
#include <QStyle>

namespace pel {

void ItemPicture::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), picture);
}

} // namespace pel
