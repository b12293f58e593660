// The media engine loaded on a thread of its own beside the start: the program's first use after
// it finds the engine whole, and a second start or wait changes nothing.
#include "platform/MediaSupport.h"
#include "platform/MediaWarmUp.h"

#include <gtest/gtest.h>

namespace pel {
namespace {

TEST(MediaWarmUp, EngineAnswersAfterTheLoadingAndAgainAfterASecondOne)
{
    startMediaWarmUp();
    waitMediaWarmUp();
    // The machine that runs the tests has the course's decoders.
    EXPECT_TRUE(canDecodeMp3());
    EXPECT_TRUE(canDecodeVideo());
    EXPECT_GE(animationPlayerVersion() >> 16, 8);

    startMediaWarmUp();
    waitMediaWarmUp();
    waitMediaWarmUp();
    EXPECT_TRUE(canDecodeMp3());
}

} // namespace
} // namespace pel
