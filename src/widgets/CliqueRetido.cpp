/*
 * Holds back mouse presses and double clicks on a disabled window and its controls, and remembers
 * them so that their releases are held back too.
 */
#include "widgets/CliqueRetido.h"

#include <QMouseEvent>
#include <QWidget>

namespace pel {

bool CliqueRetido::retem(const QWidget& janela, const QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
        return false;
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (!w || (w != &janela && !janela.isAncestorOf(w)))
        return false;
    if (t == QEvent::MouseButtonRelease) {
        if (!retido_)
            return false;
        // With two buttons down, the first release keeps the flag set for the second.
        retido_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    } else if (janela.isEnabled()) {
        return false;
    } else {
        retido_ = true;
    }
    event->accept();
    return true;
}

} // namespace pel
