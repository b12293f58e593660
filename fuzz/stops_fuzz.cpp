// The stop-frame list of an animation on any text: ".stops" files lie beside the movies on the
// course disc. The frames read are never negative, and come sorted, each once.
#include "FuzzSupport.h"
#include "platform/AnimationPlayer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pel;
    QStringList errors;
    const QList<int> frames = AnimationPlayer::parseStopFrames(QString::fromUtf8(fuzz::bytes(data, size)), &errors);
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (frames[i] < 0 || (i > 0 && frames[i - 1] >= frames[i]))
            std::abort();
    return 0;
}
