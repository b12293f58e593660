#include "platform/MediaWarmUp.h"

#include "platform/MediaSupport.h"
#include "platform/WarmUpThread.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QtGlobal>

#include <atomic>
#include <dlfcn.h>

namespace pel {

namespace {

// The engine's own calls, looked up at run time: the program is not linked to the engine, only
// to the Qt module that loads it. Every call used here is safe from any thread.
struct GList {
    void* data;
    GList* next;
    GList* prev;
};
using InitCheck = int (*)(int*, char***, void**);
using LoadByName = void* (*)(const char*);
using Unref = void (*)(void*);
using ListProviders = GList* (*)(int);
using LoadFeature = void* (*)(void*);
using FreeList = void (*)(GList*);

// A device monitor asks the providers of every rank.
constexpr int kRankNone = 0;

// The plugins that play the course's sound (MP3) and movies (WebM, MP4), with the elements every
// player holds, and the sound outputs the engine tries in turn: what the opening and its sound
// test load at the start. A missing one is skipped. The MP3 files' tags need id3demux and their
// decoder mpg123 (preferMp3Decoder): left to the sound test, they came between the student's key
// and the identification box. The general decoder collection (libav) is not loaded here: some
// 0.15 s of processor, for MP4 videos only, which load it when they play.
constexpr const char* kPlaybackPlugins[] = {
    "coreelements", "playback", "typefindfunctions", "app", "videoconvertscale", "videoconvert",
    "videoscale", "audioconvert", "audioresample", "volume", "autodetect", "pulseaudio",
    "matroska", "vpx", "vorbis", "opus", "isomp4", "audioparsers", "mpg123", "id3demux",
    "alsa", "jack", "oss4", "openal", "ossaudio",
};

WarmUpThread& warmUpThread()
{
    static WarmUpThread thread;
    return thread;
}

std::atomic<bool> warmUpOver{false};

template <typename F>
F symbol(void* library, const char* name)
{
    return reinterpret_cast<F>(dlsym(library, name));
}

void warmUp(const QByteArray& backendPlugin)
{
    // The Qt side first: its libraries bring the engine's.
    if (!dlopen(backendPlugin.constData(), RTLD_LAZY))
        return;
    void* engine = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!engine)
        return;
    const auto initCheck = symbol<InitCheck>(engine, "gst_init_check");
    const auto loadByName = symbol<LoadByName>(engine, "gst_plugin_load_by_name");
    const auto unref = symbol<Unref>(engine, "gst_object_unref");
    const auto listProviders = symbol<ListProviders>(engine, "gst_device_provider_factory_list_get_device_providers");
    const auto loadFeature = symbol<LoadFeature>(engine, "gst_plugin_feature_load");
    const auto freeList = symbol<FreeList>(engine, "gst_plugin_feature_list_free");
    if (!initCheck || !loadByName || !unref || !listProviders || !loadFeature || !freeList)
        return;
    // Reads the plugin cache (or builds it, the first time on a machine).
    if (!initCheck(nullptr, nullptr, nullptr))
        return;
    // The multimedia module starts a device monitor at its first use, which loads every provider.
    GList* providers = listProviders(kRankNone);
    for (GList* item = providers; item; item = item->next) {
        if (void* loaded = loadFeature(item->data))
            unref(loaded);
    }
    freeList(providers);
    for (const char* name : kPlaybackPlugins) {
        if (void* plugin = loadByName(name))
            unref(plugin);
    }
}

} // namespace

void startMediaWarmUp()
{
    // Once a run: a restart from the lesson menu finds the engine loaded.
    static bool once = false;
    if (once)
        return;
    once = true;
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer")
        return;
    const QByteArray plugin =
        (QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia/libgstreamermediaplugin.so"))
            .toLocal8Bit();
    warmUpThread().start([plugin] {
        warmUp(plugin);
        warmUpOver = true;
    });
}

bool mediaWarmUpDone() { return !warmUpThread().started() || warmUpOver; }

void waitMediaWarmUp() { warmUpThread().finish(); }

void finishMediaWarmUp()
{
    waitMediaWarmUp();
    canDecodeMp3();
    canDecodeVideo();
    QMediaDevices::defaultAudioOutput();
}

} // namespace pel
