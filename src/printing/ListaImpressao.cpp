#include "printing/ListaImpressao.h"

#include <QKeyEvent>

namespace pel {

void ListaImpressao::keyPressEvent(QKeyEvent* event)
{
    const QList<QListWidgetItem*> antes = selectedItems();
    if (event->key() == Qt::Key_Space && selectionMode() == QAbstractItemView::MultiSelection) {
        // Space marks or unmarks the row under the keyboard, and only it: the list's own search by
        // the typed blank would go on to the next row (every page row starts with a blank) and mark
        // that one too.
        if (QListWidgetItem* item = currentItem())
            item->setSelected(!item->isSelected());
        event->accept();
    } else {
        QListWidget::keyPressEvent(event);
    }
    // Only a change of the choice counts: the keyboard moving over a page list without choosing
    // changes nothing, as the pointer passing over it does not.
    if (currentItem() && selectedItems() != antes)
        emit escolhidaPorTecla(currentItem());
}

} // namespace pel
