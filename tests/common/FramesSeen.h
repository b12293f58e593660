#pragma once
// The frames a movie passes through, as seen whenever events run: a step of a movie stepped frame
// by frame shows here, a jump made without letting events run does not.
#include "platform/AnimationPlayer.h"

#include <QList>
#include <QTimer>

namespace pel::test {

class FramesSeen {
public:
    explicit FramesSeen(const AnimationPlayer& filme)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, &filme] {
            if (quadros.isEmpty() || quadros.last() != filme.CurrentFrame())
                quadros << filme.CurrentFrame();
        });
        timer_.start();
    }
    void stop() { timer_.stop(); }

    QList<int> quadros; // each frame once in a row, in the order seen

private:
    QTimer timer_;
};

} // namespace pel::test
