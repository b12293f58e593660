#pragma once
// A window that comes over another of the program's and stands for it while it is up (the other
// disabled meanwhile, as the calibration wizard over the print window) is owned by it: the window
// manager keeps an owned window over its owner, also when the owner is clicked or activated, and
// never stacks it below its owner when it declines to hand it the keyboard at once. Without the
// ownership a disabled owner could come up over it, and the student could reach neither.
class QWidget;

namespace pel {

// Shows the window as a window owned by the owner (none: as it is), over it and with the
// keyboard. The window must be a dialog or tool window: only those carry an owner to the
// window manager.
void showOwnedBy(QWidget& window, QWidget* owner);

} // namespace pel
