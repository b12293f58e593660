#pragma once
// A timer with the old control's meaning: it runs while it is enabled and its
// interval is above 0. Enabling it, or setting its interval while it is
// enabled, starts the count again. A one-shot timer disables itself before it
// ticks, so a handler may enable it again.
#include <QObject>
#include <QTimer>

namespace pel {

class Timer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)

public:
    explicit Timer(QObject* parent = nullptr);

    int interval() const { return interval_; }
    // 0 stops the ticks; the enabled state is kept. A negative interval counts as 0.
    void setInterval(int ms);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool oneShot() const { return oneShot_; }
    void setOneShot(bool oneShot) { oneShot_ = oneShot; }

    // Whether ticks are due: enabled with an interval above 0.
    bool isRunning() const { return timer_.isActive(); }

signals:
    void tick();

private:
    void restart();
    void fire();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool oneShot_ = false;
};

} // namespace pel
