#pragma once
// Every wait of the program runs on the GUI thread and lets pending events run
// meanwhile: a QEventLoop until the condition holds, never a busy loop and never
// a blocking sleep. After any of these returns, the caller's windows may have
// gone or another screen may be active: re-check before going on.
#include <functional>

namespace pel {

// Yields to pending events once (timers that are due, input, painting, posted events).
void doEvents();

// Lets events run for ms milliseconds; 0 or less yields once.
void waitMs(int ms);

// Held while Qt gives or takes a widget's focus (its focus events and the handlers of its focus
// change). Meanwhile a yield (doEvents, waitMs(0)) takes no event: a click taken there could
// unload the window and delete the very widget Qt is still focusing. What waits runs when Qt
// is back in its loop. A loop of its own started meanwhile (a box's wait) yields as usual.
class FocusDelivery {
public:
    FocusDelivery();
    ~FocusDelivery();
    FocusDelivery(const FocusDelivery&) = delete;
    FocusDelivery& operator=(const FocusDelivery&) = delete;
};

// Lets events run until condition() holds, checked at once and then every
// pollMs, or until timeoutMs has passed (-1: no time limit). Returns whether
// the condition held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = -1, int pollMs = 10);

// A pause of ms milliseconds that keeps painting and timers going but holds
// mouse and key input back; held input is delivered after the pause.
void pauseMs(int ms);

// For the benchmarks, which time what the program does around its deliberate waits: while set,
// waitMs and pauseMs return at once, and what would have run during them runs at the next
// yield. The program itself never sets it.
void setWaitsSkipped(bool skipped);
// A deliberate blink is a series of waits: while they are skipped, so is the blink, and what it
// shows is left as the blink would have left it.
bool waitsSkipped();

} // namespace pel
