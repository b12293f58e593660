/*
 * Holds the pointer inside a rectangle and tells widgets about a pointer that has not moved. One
 * application-wide event filter, made on first use, owns the rectangle and the windows that
 * suspend it; the setters change that state and the filter acts on it at mouse moves Qt delivers
 * to this program. Moves for uncovered widgets are queued apart and sent from the event loop. The
 * shared state has no locks, so calls belong on the GUI thread.
 */
#include "platform/Pointer.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace pel {
namespace {

QPoint clamped(const QPoint& p, const QRect& r)
{
    // right() and bottom() are the last pixels inside: a rect at x 0 of width 100 turns x 150 into
    // 99, which contains() accepts. std::clamp needs low <= high, so r must not be empty.
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

class Confinement : public QObject {
public:
    QRect rect;
    QList<QPointer<QWidget>> yieldingTo;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && !rect.isEmpty())
            keepInside();
        return QObject::eventFilter(watched, event);
    }

    void keepInside()
    {
        if (yielding())
            return;
        const QPoint p = QCursor::pos();
        if (!rect.contains(p))
            QCursor::setPos(clamped(p, rect));
    }

    bool yielding()
    {
        // A window hidden once is forgotten and must be registered again when it is shown again.
        yieldingTo.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
        return !yieldingTo.isEmpty();
    }
};

Confinement& confinement()
{
    static Confinement* c = [] {
        auto* made = new Confinement;
        // Runs once only: if the first call comes before the application object exists, no filter
        // is installed later.
        if (QCoreApplication::instance()) {
            made->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
        }
        return made;
    }();
    return *c;
}

} // namespace

void clipCursor(const QRect& rect)
{
    Confinement& c = confinement();
    c.rect = rect.isEmpty() ? QRect() : rect;
    // A still pointer sends no move, so the new rectangle is applied at once.
    if (!c.rect.isEmpty())
        c.keepInside();
}

void yieldClipCursorTo(QWidget* window)
{
    Confinement& c = confinement();
    if (window && !c.yieldingTo.contains(window))
        c.yieldingTo << window;
}

QRect clipCursorRect()
{
    const QRect rect = confinement().rect;
    if (!rect.isEmpty())
        return rect;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

QPoint cursorPos() { return QCursor::pos(); }

void pointerStillOver(QWidget* widget)
{
    // The widgets that went from under the pointer since the last look; one look for them all,
    // as asking the windowing system where the pointer is takes a round trip.
    static QList<QPointer<QWidget>> gone;
    if (!widget || !widget->isVisible())
        return;
    // Only the call that finds the list empty posts a look; later widgets join it.
    const bool looking = !gone.isEmpty();
    gone.append(widget);
    if (looking)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Emptied before the early returns, or no later call would post a look again.
            const QList<QPointer<QWidget>> which = std::exchange(gone, {});
            // A held button means a drag, which has the pointer's moves to itself.
            if (QGuiApplication::mouseButtons() != Qt::NoButton)
                return;
            const QPoint at = QCursor::pos();
            for (const QPointer<QWidget>& w : which) {
                if (!w)
                    continue;
                QWidget* window = w->window();
                const QWidget* modal = QApplication::activeModalWidget();
                if (!window->isVisible() || !window->isEnabled() || (modal && modal != window)
                    || !QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(at))
                    continue;
                const QPoint inWindow = window->mapFromGlobal(at);
                QWidget* under = window->childAt(inWindow);
                // childAt() gives null where no visible child lies, so the window itself takes the
                // move.
                if (!under)
                    under = window;
                QMouseEvent move(QEvent::MouseMove, QPointF(under->mapFromGlobal(at)), QPointF(at), Qt::NoButton,
                                 Qt::NoButton, QGuiApplication::keyboardModifiers());
                QApplication::sendEvent(under, &move);
                // There is one pointer, so the first widget that matches ends the look.
                return;
            }
        },
        Qt::QueuedConnection);
}

std::optional<QPoint> mapBetween(const QWidget* from, const QWidget* to, const QPoint& at)
{
    if (!from || !to)
        return std::nullopt;
    const QWidget* window = from->window();
    if (to->window() != window)
        return std::nullopt;
    // With from at (10,10) and to at (30,5) in the window, (25,0) becomes (35,10), then (5,5).
    return to->mapFrom(window, from->mapTo(window, at));
}

} // namespace pel
