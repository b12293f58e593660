#pragma once
// An event filter runs the program's handlers, and those may run the event loop (a look redrawn
// with the events handled, a box, a sound waited for), in which the watched control's window can
// be unloaded and deleted. Qt would then hand the event on to the deleted control, through its
// other filters and its own handler: a filter whose control is gone says the event is taken.
#include <QPointer>

namespace pel {

template <typename Filter>
bool takenOrGone(QObject* watched, Filter&& filter)
{
    const QPointer<QObject> alive(watched);
    const bool taken = filter();
    return taken || !alive;
}

} // namespace pel
