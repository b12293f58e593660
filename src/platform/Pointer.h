#pragma once
// Confining the mouse pointer to a rectangle of the screen. The pointer is kept inside by moving
// it back whenever it leaves, where the windowing system lets a program move the pointer;
// elsewhere confinement is only remembered.
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace pel {

// The old ClipCursor: confines the pointer to rect (global pixels); an empty rect frees it.
void clipCursor(const QRect& rect);
// The old GetClipCursor: the confinement, or the whole desktop when the pointer is free.
QRect clipCursorRect();
// A window that waits for an answer (a message box) sets the confinement aside while it is shown, so
// that the pointer reaches it from wherever it was held. The confinement is kept, and may change
// meanwhile; it holds again once the window is hidden or gone.
void yieldClipCursorTo(QWidget* window);
// The old GetCursorPos, in global pixels.
QPoint cursorPos();
// The old platform gave a still pointer a move of its own when the window under it went away or
// under another: a control that comes to lie under the pointer learns it is there without the
// hand moving. Call after widget has gone under a sibling or been hidden; once the events waiting
// now are handled, if the pointer lies on where widget stood, the widget now under it gets a move.
void pointerStillOver(QWidget* widget);

// A point of one widget in another's coordinates, through the window both lie in. Nothing when
// either is missing or they lie in different windows: Qt's own mapTo follows the parent chain
// and fails on a widget that is not an ancestor.
std::optional<QPoint> mapBetween(const QWidget* from, const QWidget* to, const QPoint& at);

} // namespace pel
