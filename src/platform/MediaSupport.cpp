/*
 * Asks Qt Multimedia which codecs it can decode here and turns the video answer into a version
 * number.
 */
#include "platform/MediaSupport.h"

#include <QList>
#include <QMediaFormat>

namespace pel {

bool canDecodeMp3()
{
    return QMediaFormat().supportedAudioCodecs(QMediaFormat::Decode).contains(QMediaFormat::AudioCodec::MP3);
}

// One of the two codecs is enough, so true does not promise that both formats play.
bool canDecodeVideo()
{
    const auto codecs = QMediaFormat().supportedVideoCodecs(QMediaFormat::Decode);
    // The course's animations are WebM (VP8) or MP4 (H.264).
    return codecs.contains(QMediaFormat::VideoCodec::VP8) || codecs.contains(QMediaFormat::VideoCodec::H264);
}

int animationPlayerVersion()
{
    constexpr int kPlayableVersion = 8;
    // 8 << 16 is 0x80000 (524288), its lower 16 bits zero.
    return canDecodeVideo() ? kPlayableVersion << 16 : 0;
}

} // namespace pel
