#pragma once
// A test driver's view of the program's windows, for the random-input test: when the
// environment variable PELMARIN_PROBE names a socket path, the program listens there and
// answers each line "state" with one JSON object, then closes the connection:
//
//   windows   every top-level widget: id (its X window, 0 before it has one), class, name,
//             title, x y w h (on the screen), visible, enabled, minimized, busy (a BusyWindowNote
//             of it lives), usable (visible, enabled, not busy, and not shut out by a modal window
//             or an open popup)
//   targets   the visible, enabled widgets of usable windows that take a click: the leaves,
//             those that take the keyboard and pictures with hot spots, and each hot spot of
//             such a picture (named PICTURE#AREA); window (its window's id), class, name, x y w h,
//             and a label's text and tag (where a menu entry leads)
//   input     how many presses of a mouse button or a key have reached an enabled widget
//             (counted ahead of the program's own filters as of the last question)
//   held      whether the program holds input back now (an InputHeldNote lives, or a pause)
//   pressed   where the last counted press went: its widget's class and name, the names of the
//             widgets it lies in up to its window, and its window's class
//   refused   how many clicks met a disabled control of an enabled window (a grey button whose
//             picture is switched off), which Qt drops there; refusedAt: where the last went,
//             as pressed says
//   and one member per reader added (addProbeReader), under its name: the windows of the course
//   answer through them what they show (the player's screen and items, the board's figures)
//
// The answer comes from the program's own event loop, so it also tells the driver that the
// loop still turns. Without the variable nothing listens and no event is counted.
#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace pel {

void startWindowProbe();
// Whether the probe listens (the variable is set): a window adds its reader only then.
bool windowProbeListens();
// Adds or replaces the reader answered under the name; a reader answers read-only, from the
// event loop, and null once what it reads has gone.
void addProbeReader(const QString& name, std::function<QJsonValue()> reader);

// While one lives the program holds input back (a correction's wait swallows the keys typed
// meanwhile): the probe says so, and a driver types on only once it has gone.
class InputHeldNote {
public:
    InputHeldNote();
    ~InputHeldNote();
    InputHeldNote(const InputHeldNote&) = delete;
    InputHeldNote& operator=(const InputHeldNote&) = delete;
};

// While one lives the window is busy with a step of its own that ends in another window taking
// over (the exercise window leaving for the menu): the probe calls it busy and not open to input,
// so that a driver presses nothing there until the step is over and the next window is up.
class BusyWindowNote {
public:
    explicit BusyWindowNote(QWidget* window);
    ~BusyWindowNote();
    BusyWindowNote(const BusyWindowNote&) = delete;
    BusyWindowNote& operator=(const BusyWindowNote&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace pel
