// The program's application object. The player's handlers run event loops of their own (a sound
// waited for, a box answered) and the student may leave the window meanwhile, so a control can be
// destroyed inside its own input event. Qt hands an event the receiver did not accept on to the
// receiver's parent, reading the control it has just lost: such an event goes no further here.
#pragma once

#include <QApplication>

namespace pel {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // How many events are being delivered, the outermost first: 0 when no handler is on the
    // stack (the loop waits, or runs a timer of its own), so that a check of the windows' state
    // can tell a program at rest from one inside a handler's wait.
    static int deliveriesUnderWay();
};

} // namespace pel
