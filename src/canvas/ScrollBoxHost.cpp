/*
 * Finds a widget's screen by walking up Qt's parent chain, and translates between widgets and
 * integer window handles, with 0 for no window, so that parents can be asked for by handle.
 */
#include "canvas/ScrollBoxHost.h"

#include "widgets/ExtenderControl.h"

#include <QWidget>

namespace pel {

ScrollBoxHost* findScrollBoxHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<ScrollBoxHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

namespace scrollwindows {

QWidget* windowFromHandle(int hwnd)
{
    return hwnd == 0 ? nullptr : ExtenderControl::fromHandle(hwnd);
}

int handleOf(const QWidget* widget)
{
    const auto* c = qobject_cast<const ExtenderControl*>(widget);
    return c ? c->hwnd() : 0;
}

int GetParent(int hwnd)
{
    const QWidget* w = windowFromHandle(hwnd);
    return w ? handleOf(w->parentWidget()) : 0;
}

void SetParent(QWidget* child, QWidget* newParent)
{
    if (!child || child->parentWidget() == newParent)
        return;
    // Qt's setParent hides the widget and moves it to the new parent's origin, so the place and
    // the shown state are read first and put back after.
    const bool shown = !child->isHidden();
    const QPoint place = child->pos();
    child->setParent(newParent);
    child->move(place);
    if (shown)
        child->show();
}

} // namespace scrollwindows

} // namespace pel
