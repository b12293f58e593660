// The media pipeline's seeks as they reach the speaker: a real file of tone bursts played through
// a private sound server's null sink and recorded from its monitor (see common/SoundHeard.h).
#include "platform/MediaPipeline.h"

#include "base/Wait.h"
#include "common/SoundHeard.h"
#include "common/TempDir.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>

namespace pel {
namespace {

namespace sound = test::sound;

// Half a second of silence, then four bursts of rising pitch: b1 500-800 ms, b2 1400-1700,
// b3 1850-2150, b4 2300-2600. The long gap after the first leaves the time to seek in it.
const QList<sound::Burst> kSeekBursts{{300, 500, 600}, {300, 700, 150}, {300, 900, 150}, {300, 1100, 150}};
constexpr qint64 kThirdBurstMs = 1850;

// On a busy machine the engine now and then takes a seek made while playing without ever saying
// it is done: the pipelines of this process lose that news while this is set.
std::atomic<bool> seekNewsLost{false};

GstBusSyncReply loseSeekNews(GstBus*, GstMessage* message, gpointer)
{
    return seekNewsLost && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE ? GST_BUS_DROP : GST_BUS_PASS;
}

// Called as a child joins any bin: a top-level pipeline gets the handler on its bus once.
gboolean watchPipelineBus(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* bin = static_cast<GstElement*>(g_value_get_object(&values[0]));
    if (GST_IS_PIPELINE(bin) && !GST_OBJECT_PARENT(bin) && !g_object_get_data(G_OBJECT(bin), "pel-watched")) {
        g_object_set_data(G_OBJECT(bin), "pel-watched", bin);
        GstBus* bus = gst_element_get_bus(bin);
        gst_bus_set_sync_handler(bus, loseSeekNews, nullptr, nullptr);
        gst_object_unref(bus);
    }
    return TRUE;
}

class MediaPipelineSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!sound::usePrivateServer() || !MediaPipeline::available())
            return;
        files = new test::TempDir;
        ASSERT_TRUE(sound::makeBurstsMp3(files->file("bursts.mp3"), kSeekBursts));
        hook = g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, watchPipelineBus,
                                          nullptr, nullptr);
    }
    static void TearDownTestSuite()
    {
        if (hook)
            g_signal_remove_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), hook);
        hook = 0;
        delete files;
        files = nullptr;
    }
    void SetUp() override
    {
        if (!files)
            GTEST_SKIP() << "no sound server or media engine";
    }
    void TearDown() override { seekNewsLost = false; }

    static test::TempDir* files;
    static gulong hook;
};
test::TempDir* MediaPipelineSoundTest::files = nullptr;
gulong MediaPipelineSoundTest::hook = 0;

// A seek that took effect is done though the engine never said so: it is not sent again, which
// would play its stretch a second time, and the position goes on from it. Both for a sound of
// its own and for a movie's sound (its longer buffer on the server).
TEST_F(MediaPipelineSoundTest, ASeekPlayingOnIsNotSentAgainThoughItsNewsIsLost)
{
    for (const auto tracks : {MediaPipeline::Tracks::All, MediaPipeline::Tracks::SoundOnly}) {
        SCOPED_TRACE(tracks == MediaPipeline::Tracks::All ? "a sound" : "a movie's sound");
        MediaPipeline pipeline;
        ASSERT_TRUE(pipeline.open(files->file("bursts.mp3"), tracks));
        ASSERT_TRUE(waitUntil([&] { return !pipeline.loading(); }, 15000));
        ASSERT_FALSE(pipeline.failed());
        sound::Recorder recorder(10);
        ASSERT_TRUE(recorder.start());
        pipeline.play();
        // The first burst heard out, the second skipped: the third and fourth follow the first.
        ASSERT_TRUE(waitUntil(
            [&] {
                const QList<sound::Span> heard = recorder.heardSoFar();
                return !heard.isEmpty() && heard[0].ms() >= 280 && recorder.nowMs() > heard[0].endMs + 100;
            },
            15000));
        seekNewsLost = true;
        pipeline.seek(kThirdBurstMs, -1);
        EXPECT_TRUE(waitUntil([&] { return pipeline.positionMs() > kThirdBurstMs + 200; }, 15000))
            << "the position stands at " << pipeline.positionMs();
        EXPECT_TRUE(waitUntil([&] { return pipeline.ended(); }, 15000));
        seekNewsLost = false;
        const QList<sound::Span> heard = recorder.stop();
        // Each burst whole, the first then the third (not the second) and the fourth. The pitch
        // read across a seek's edge is a few per cent off: only its order is asked.
        const std::string told = sound::describe(heard).toStdString();
        ASSERT_EQ(heard.size(), 3) << told;
        for (const sound::Span& span : heard)
            EXPECT_GE(span.ms(), 250) << told;
        EXPECT_LT(heard[0].hz, 600) << told;
        EXPECT_GT(heard[1].hz, 800) << told;
        EXPECT_GT(heard[2].hz, heard[1].hz + 100) << told;
    }
}

} // namespace
} // namespace pel
