#pragma once
// One turn of the event loop as the idle program takes it between two inputs: the loop comes to
// wait for events, which ends the read transactions the databases keep while the program works.
#include <QEventLoop>
#include <QTimer>

namespace pel::test {

inline void idleTurn()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace pel::test
