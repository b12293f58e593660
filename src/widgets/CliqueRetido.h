#pragma once
// A modal box disables the window behind it, and a disabled window takes no click; but the event
// watchers a window installs on its own controls still see the clicks there and would act behind
// the box (answer it, run a button). A window's watcher asks this first.
#include <QObject>

class QEvent;
class QWidget;

namespace pel {

class CliqueRetido {
public:
    // Whether the event is a press or double click on the disabled window (watched is the window
    // or one of its controls), or the release that ends such a press: held back, the event is
    // accepted and the watcher returns true. A release whose press came before the box still
    // passes, so that a drag under way ends.
    bool retem(const QWidget& janela, const QObject* watched, QEvent* event);

private:
    bool retido_ = false;
};

} // namespace pel
