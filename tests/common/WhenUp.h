#pragma once
// Acting on a window that a command shows and waits on (a file dialog, a notice, a box), from the
// event loop of whatever waits meanwhile.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pel::test {

// Runs act on the first visible top-level widget of type W once one is up.
template <class W>
void whenUp(std::function<void(W&)> act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*found);
                return;
            }
    });
    poll->start();
}

} // namespace pel::test
