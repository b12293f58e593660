#include "widgets/OwnedWindow.h"

#include <QWidget>
#include <QWindow>

namespace pel {

void showOwnedBy(QWidget& window, QWidget* owner)
{
    if (owner && owner->isWindow() && owner != &window) {
        // Both native windows exist before the owner is named, so that it reaches the window
        // manager with the first map.
        window.winId();
        owner->winId();
        if (QWindow* handle = window.windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace pel
