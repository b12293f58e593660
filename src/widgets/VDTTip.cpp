/*
 * Turns Qt's tooltip event on an attached control into the Popup signal, whose handler fills in
 * the text by reference and may shift the tip; the tip is then shown, or hidden when the text is
 * empty.
 */
#include "widgets/VDTTip.h"

#include "widgets/ExtenderControl.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace pel {

VDTTip::VDTTip(QObject* parent) : QObject(parent) {}

void VDTTip::attach(QWidget* control)
{
    if (control)
        control->installEventFilter(this);
}

QString VDTTip::popupAt(QWidget* control, const QPoint& pos)
{
    // Cleared so that no shift from an earlier tip lingers.
    ExtraOffX = 0;
    ExtraOffY = 0;
    QString texto;
    const auto* extender = qobject_cast<ExtenderControl*>(control);
    // Handlers must be connected directly, as texto is read as soon as emit returns.
    emit Popup(control->objectName(), extender ? extender->Index() : 0, extender ? extender->hwnd() : 0, texto,
               pos.x(), pos.y());
    mostrado_ = texto;
    return texto;
}

bool VDTTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* control = qobject_cast<QWidget*>(watched);
        auto* ajuda = static_cast<QHelpEvent*>(event);
        const QString texto = popupAt(control, ajuda->pos());
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(control->mapToGlobal(ajuda->pos() + QPoint(ExtraOffX, ExtraOffY)), texto, control);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pel
