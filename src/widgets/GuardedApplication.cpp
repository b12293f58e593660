#include "widgets/GuardedApplication.h"

#include "base/Wait.h"

#include <QScopeGuard>

#include <optional>

namespace pel {

namespace {

// The events Qt passes up to the parent when the receiver leaves them unaccepted.
bool goesUpToParent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

int deliveries = 0;

bool isFocusEvent(QEvent::Type type)
{
    return type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange;
}

} // namespace

int GuardedApplication::deliveriesUnderWay()
{
    return deliveries;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    ++deliveries;
    const auto delivered = qScopeGuard([] { --deliveries; });
    std::optional<FocusDelivery> entregandoFoco;
    if (event && isFocusEvent(event->type()))
        entregandoFoco.emplace();
    if (!receiver || !event || !receiver->isWidgetType() || !goesUpToParent(event->type()))
        return QApplication::notify(receiver, event);
    // Accepted, the event stops at its receiver: Qt reads the receiver again only to pass an
    // unaccepted event up. A parent destroyed takes its children, the receiver among them.
    const QMetaObject::Connection stops = connect(receiver, &QObject::destroyed, [event] { event->accept(); });
    const auto done = qScopeGuard([&stops] { disconnect(stops); });
    return QApplication::notify(receiver, event);
}

} // namespace pel
