// The engine's headers come before Qt's: Qt's keyword macros would rename members of GLib's.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/MediaPipeline.h"
#include "platform/Mp3EncoderTag.h"

#include <QByteArray>
#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>
#include <QUrl>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pel {

namespace {

// The bus is looked at this often while a file is open: an end or a picture is seen within it.
constexpr int kBusPollMs = 10;
// A seek whose preroll has not come after this long is asked again.
constexpr qint64 kSeekRetryMs = 500;
// Beyond the sound server's buffer, for its last period to reach the speaker.
constexpr qint64 kPlayOutMarginMs = 40;
// The buffer of a movie's sound on the sound server, in microseconds. At the server's default
// latency a stream with the sink's own short buffer stands for half a second or more before the
// server takes its first samples, while the pictures go on: with this much it takes them at once.
constexpr gint64 kMovieSoundBufferUs = 1000000;
// A file played this long after it loaded is loaded afresh first (see play()).
constexpr qint64 kStaleLoadMs = 50;
// An MP3 frame's encoder tag, with all it is summed over, lies within the frame's first bytes.
constexpr gsize kEncoderTagBytes = 192;

qint64 toMs(gint64 ns) { return ns < 0 ? 0 : qint64(ns / GST_MSECOND); }

bool engineStarted()
{
    static const bool started = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error))
            return true;
        qWarning().noquote() << "the media engine does not start:" << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }();
    return started;
}

bool hasElement(const char* factory)
{
    GstElementFactory* found = gst_element_factory_find(factory);
    if (!found)
        return false;
    gst_object_unref(found);
    return true;
}

// Whether pulsesink reaches a sound server: the sink connects as it gets ready. Without one the
// engine's own choice of output is taken (which falls back to a sink that only keeps time).
bool soundServerReachable()
{
    static const bool reachable = [] {
        GstElement* probe = gst_element_factory_make("pulsesink", nullptr);
        if (!probe)
            return false;
        gst_object_ref_sink(probe);
        const bool ready = gst_element_set_state(probe, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(probe, GST_STATE_NULL);
        gst_object_unref(probe);
        return ready;
    }();
    return reachable;
}

GstElement* makeAudioSink(MediaPipeline::Tracks tracks)
{
    if (!soundServerReachable())
        return gst_element_factory_make("autoaudiosink", nullptr);
    GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
    if (!sink)
        return nullptr;
    // The pipeline keeps the system clock: see the header.
    g_object_set(sink, "provide-clock", FALSE, nullptr);
    gst_util_set_object_arg(G_OBJECT(sink), "slave-method", "none");
    if (tracks == MediaPipeline::Tracks::SoundOnly)
        g_object_set(sink, "buffer-time", kMovieSoundBufferUs, nullptr);
    return sink;
}

GstElement* makeVideoSink()
{
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!sink)
        return nullptr;
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    // Only the latest picture is kept: one the poll missed is not worth showing late.
    g_object_set(sink, "caps", caps, "max-buffers", 1u, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    return sink;
}

// The MP3 parser's first buffer, which starts with the stream's first frame: its encoder tag is
// made readable to the parser (see Mp3EncoderTag.h). Only the first buffer is looked at.
GstPadProbeReturn readEncoderTag(GstPad* /*pad*/, GstPadProbeInfo* info, gpointer /*unused*/)
{
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer)
        return GST_PAD_PROBE_OK;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_PAD_PROBE_REMOVE;
    std::vector<unsigned char> start(map.data, map.data + std::min<gsize>(map.size, kEncoderTagBytes));
    gst_buffer_unmap(buffer, &map);
    if (nameEncoderTagForParser(start.data(), start.size())) {
        buffer = gst_buffer_make_writable(buffer);
        gst_buffer_fill(buffer, 0, start.data(), start.size());
        GST_PAD_PROBE_INFO_DATA(info) = buffer;
    }
    return GST_PAD_PROBE_REMOVE;
}

// Each element of a pipeline as it is made.
void setUpElement(GstElement* /*playbin*/, GstElement* element, gpointer /*unused*/)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory)
        return;
    // A video decoder decodes on one thread. Left to itself it starts a thread per core, each with
    // its own copies of the decoder's state and pictures (some 12 MB while a course video plays on
    // eight cores), to decode pictures that one thread decodes many times faster than they are
    // shown.
    const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    if (klass && std::strstr(klass, "Decoder") && std::strstr(klass, "Video")
        && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads"))
        g_object_set(element, "max-threads", 1, nullptr);
    if (std::strcmp(GST_OBJECT_NAME(factory), "mpegaudioparse") == 0) {
        GstPad* sink = gst_element_get_static_pad(element, "sink");
        if (sink) {
            gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BUFFER, readEncoderTag, nullptr, nullptr);
            gst_object_unref(sink);
        }
    }
}

QVideoFrame toVideoFrame(GstSample* sample)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return {};
    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
        return {};
    const int width = GST_VIDEO_FRAME_WIDTH(&source);
    const int height = GST_VIDEO_FRAME_HEIGHT(&source);
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_BGRX8888));
    if (frame.map(QVideoFrame::WriteOnly)) {
        const auto* from = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&source, 0));
        const int fromStride = GST_VIDEO_FRAME_PLANE_STRIDE(&source, 0);
        const int rowBytes = std::min({width * 4, fromStride, frame.bytesPerLine(0)});
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), from + qsizetype(y) * fromStride,
                        size_t(rowBytes));
        frame.unmap();
    } else {
        frame = {};
    }
    gst_video_frame_unmap(&source);
    return frame;
}

} // namespace

MediaPipeline::MediaPipeline(QObject* parent) : QObject(parent)
{
    busTimer_.setInterval(kBusPollMs);
    connect(&busTimer_, &QTimer::timeout, this, &MediaPipeline::poll);
    playOutTimer_.setSingleShot(true);
    connect(&playOutTimer_, &QTimer::timeout, this, &MediaPipeline::playedOut);
}

MediaPipeline::~MediaPipeline()
{
    if (!pipeline_)
        return;
    // The notifier watches the bus's descriptor, which goes with the pipeline.
    delete busNews_;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
}

bool MediaPipeline::available()
{
    static const bool ok = engineStarted() && hasElement("playbin") && hasElement("appsink")
                           && (hasElement("pulsesink") || hasElement("autoaudiosink"));
    return ok;
}

bool MediaPipeline::open(const QString& hostPath, Tracks tracks)
{
    if (pipeline_ || !available()) {
        failed_ = true;
        return false;
    }
    const bool pictures = tracks == Tracks::All;
    pipeline_ = gst_element_factory_make("playbin", nullptr);
    GstElement* audio = makeAudioSink(tracks);
    // A sink is named for the pictures even when none are shown: without one the pipeline tries
    // every video sink it knows while it reads the file, the video player's own among them, which
    // crashes outside that player.
    GstElement* pictureSink = pictures ? makeVideoSink() : gst_element_factory_make("fakesink", nullptr);
    videoSink_ = pictures ? pictureSink : nullptr;
    if (!pipeline_ || !audio || !pictureSink) {
        qWarning() << "the media engine lacks an element of a player";
        for (GstElement* e : {pipeline_, audio, pictureSink})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        pipeline_ = videoSink_ = nullptr;
        failed_ = true;
        return false;
    }
    gst_object_ref_sink(pipeline_);
    audioSink_ = audio;
    const QByteArray uri = QUrl::fromLocalFile(hostPath).toEncoded();
    g_signal_connect(pipeline_, "element-setup", G_CALLBACK(setUpElement), nullptr);
    g_object_set(pipeline_, "uri", uri.constData(), "audio-sink", audio, "video-sink", pictureSink, nullptr);
    if (!pictures)
        gst_util_set_object_arg(G_OBJECT(pipeline_), "flags", "audio+soft-volume");
    loading_ = true;
    busTimer_.start();
    // The bus wakes this thread as news comes: a sound starts as soon as it prerolled, not at the
    // next look at the bus.
    GstBus* bus = gst_element_get_bus(pipeline_);
    GPollFD news;
    gst_bus_get_pollfd(bus, &news);
    gst_object_unref(bus);
    busNews_ = new QSocketNotifier(news.fd, QSocketNotifier::Read, this);
    connect(busNews_, &QSocketNotifier::activated, this, &MediaPipeline::poll);
    switch (gst_element_set_state(pipeline_, GST_STATE_PAUSED)) {
    case GST_STATE_CHANGE_FAILURE:
        // The bus tells why.
        handleMessages();
        if (!failed_)
            setFailed();
        break;
    case GST_STATE_CHANGE_ASYNC:
        break;
    default:
        finishLoading(true);
        break;
    }
    return true;
}

void MediaPipeline::play()
{
    if (!pipeline_ || failed_)
        return;
    // A pause leaves what the sound server had not played yet in its buffer. Uncorked, the stream
    // then and again overflows the server and stands still for good, the pipeline playing on
    // without a sound; and the position would jump over that rest. It is dropped and sent again
    // from where the stream paused.
    if (pausedInStream_ && !playWanted_ && seekingToMs_ < 0 && !loading_)
        seek(positionMs(), seekStopMs_);
    // The sound sink places its first samples as if its clock had run from the moment the file
    // was loaded: a file that stood loaded a second before playing (a video window starts its
    // video a second after it opened) was heard a second late, its pictures on time. Standing at
    // its start, it is loaded afresh as it plays, which takes a few ms.
    if (!played_ && !loading_ && seekingToMs_ < 0 && seekStopMs_ < 0 && loadedAt_.isValid()
        && loadedAt_.elapsed() > kStaleLoadMs && positionMs() == 0)
        gst_element_set_state(pipeline_, GST_STATE_READY);
    played_ = true;
    playWanted_ = true;
    // A state change asked while a seek prerolls could leave the pipeline waiting for good: the
    // play starts once the seek is done.
    if (seekingToMs_ < 0)
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void MediaPipeline::pause()
{
    if (!pipeline_ || failed_)
        return;
    if (playWanted_)
        pausedInStream_ = true;
    playWanted_ = false;
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
}

void MediaPipeline::seek(qint64 startMs, qint64 stopMs)
{
    if (!pipeline_ || failed_ || loading_)
        return;
    // An end reported before the seek belongs to what played before it.
    handleMessages();
    ended_ = false;
    pausedInStream_ = false;
    playOutTimer_.stop();
    seekStopMs_ = stopMs;
    seekRetryMs_ = kSeekRetryMs;
    if (issueSeek(startMs))
        seekingToMs_ = startMs;
}

bool MediaPipeline::issueSeek(qint64 startMs)
{
    positionBeforeSeekMs_ = enginePositionMs();
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    // A stop of "none" set explicitly lifts the stop of an earlier seek.
    const gint64 stop = seekStopMs_ < 0 ? gint64(GST_CLOCK_TIME_NONE) : gint64(seekStopMs_ * GST_MSECOND);
    const bool done = gst_element_seek(pipeline_, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                                       gint64(startMs * GST_MSECOND), GST_SEEK_TYPE_SET, stop);
    seekClock_.start();
    // The flush has ended the old stretch's streaming: an end posted meanwhile is that stretch's.
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (GstMessage* stale = gst_bus_pop_filtered(bus, GST_MESSAGE_EOS))
        gst_message_unref(stale);
    gst_object_unref(bus);
    return done;
}

// On a busy machine a seek now and then takes effect without the engine ever saying it is done.
// Playing, the position moved on past the target since the seek was asked; paused, the pipeline
// stands prerolled at the target with no state change under way. Such a seek must never be asked
// again, which would play its stretch a second time.
bool MediaPipeline::seekTookEffect() const
{
    if (seekingToMs_ < 0)
        return false;
    const qint64 now = enginePositionMs();
    if (now > seekingToMs_ && now != positionBeforeSeekMs_)
        return true;
    GstState state = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    return now == seekingToMs_
           && gst_element_get_state(pipeline_, &state, &pending, 0) == GST_STATE_CHANGE_SUCCESS
           && state >= GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING;
}

// A seek that shows neither sign of having taken effect (poll() looks first) would leave the file
// standing still for good: the same seek asked again gets it going.
void MediaPipeline::retryStuckSeek()
{
    if (seekingToMs_ < 0 || failed_ || seekClock_.elapsed() <= seekRetryMs_)
        return;
    // A seek that is only slow, on a busy machine, starts over with each retry: each waits
    // twice as long as the one before.
    seekRetryMs_ *= 2;
    issueSeek(seekingToMs_);
}

qint64 MediaPipeline::positionMs() const
{
    if (seekingToMs_ >= 0)
        return seekingToMs_;
    return std::max<qint64>(0, enginePositionMs());
}

qint64 MediaPipeline::enginePositionMs() const
{
    gint64 ns = 0;
    if (!pipeline_ || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns))
        return -1;
    return toMs(ns);
}

void MediaPipeline::poll()
{
    if (!pipeline_)
        return;
    const QPointer<MediaPipeline> self(this);
    handleMessages();
    if (!self)
        return;
    if (seekTookEffect())
        seekDone();
    retryStuckSeek();
    if (hasVideo_ && !failed_)
        pullFrame();
}

void MediaPipeline::handleMessages()
{
    // A receiver of a signal may delete this object: nothing is touched after that.
    const QPointer<MediaPipeline> self(this);
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (self && pipeline_) {
        GstMessage* message = gst_bus_pop(bus);
        if (!message)
            break;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qWarning().noquote() << "the media engine stopped:" << (error ? error->message : "");
            g_clear_error(&error);
            if (!failed_)
                setFailed();
            break;
        }
        case GST_MESSAGE_EOS:
            if (!ended_ && !playOutTimer_.isActive())
                playOutTimer_.start(int(serverHoldMs() + kPlayOutMarginMs));
            break;
        case GST_MESSAGE_ASYNC_DONE: {
            if (loading_) {
                seekingToMs_ = -1;
                finishLoading(true);
            } else if (seekingToMs_ >= 0) {
                seekDone();
            } else {
                updateDuration();
            }
            break;
        }
        case GST_MESSAGE_DURATION_CHANGED:
            updateDuration();
            break;
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

void MediaPipeline::seekDone()
{
    seekingToMs_ = -1;
    updateDuration();
    if (playWanted_)
        gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void MediaPipeline::playedOut()
{
    playOutTimer_.stop();
    ended_ = true;
    emit endOfStream();
}

// What the sound server may still hold when the sink has handed over its last sample: the
// stream's buffer, which its requested latency includes the server's own part of.
qint64 MediaPipeline::serverHoldMs() const
{
    if (!audioSink_ || !g_object_class_find_property(G_OBJECT_GET_CLASS(audioSink_), "buffer-time"))
        return 0;
    gint64 us = 0;
    g_object_get(audioSink_, "buffer-time", &us, nullptr);
    return us / 1000;
}

void MediaPipeline::finishLoading(bool ok)
{
    loading_ = false;
    loadedAt_.start();
    if (ok) {
        updateDuration();
        gint videos = 0;
        g_object_get(pipeline_, "n-video", &videos, nullptr);
        hasVideo_ = videos > 0 && videoSink_;
    }
    emit loaded();
}

void MediaPipeline::setFailed()
{
    failed_ = true;
    seekingToMs_ = -1;
    playOutTimer_.stop();
    // Nothing is held on the sound server by a pipeline that plays no more.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    const QPointer<MediaPipeline> self(this);
    if (loading_)
        finishLoading(false);
    if (self)
        emit failedToPlay();
}

void MediaPipeline::updateDuration()
{
    gint64 ns = 0;
    if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) && ns >= 0)
        durationMs_ = toMs(ns);
}

void MediaPipeline::pullFrame()
{
    auto* sink = GST_APP_SINK(videoSink_);
    GstSample* sample = gst_app_sink_try_pull_sample(sink, 0);
    if (!sample)
        sample = gst_app_sink_try_pull_preroll(sink, 0);
    if (!sample)
        return;
    const QVideoFrame frame = toVideoFrame(sample);
    gst_sample_unref(sample);
    if (frame.isValid())
        emit videoFrame(frame);
}

} // namespace pel
