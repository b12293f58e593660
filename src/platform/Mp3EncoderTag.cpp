#include "platform/Mp3EncoderTag.h"

#include <cstdint>
#include <cstring>

namespace pel {

namespace {

// The tag after its header ("Xing" or "Info", flags, then the fields the flags announce): the
// writer's name (9 bytes) first, its checksum at 34; 36 bytes in all.
constexpr std::size_t kTagNameBytes = 4;
constexpr std::size_t kTagChecksumAt = 34;
constexpr std::size_t kTagBytes = 36;
// LAME's own writer sums the frame up to the checksum; ffmpeg's sums the frame's first 190 bytes
// with the checksum counted as zero. In a stereo MPEG-1 frame both are the same bytes.
constexpr std::size_t kSummedFrameBytes = 190;

// CRC-16 (polynomial 0x8005, reflected, from 0) of size bytes, the two at zeroAt counted as zero.
std::uint16_t crc16(const unsigned char* data, std::size_t size, std::size_t zeroAt)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= (i >= zeroAt && i < zeroAt + 2) ? 0 : data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0xA001) : std::uint16_t(crc >> 1);
    }
    return crc;
}

std::uint32_t bigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Where the tag's own part starts in a Layer III frame without a frame checksum, or 0 when the
// frame holds no "Xing"/"Info" header.
std::size_t encoderTagAt(const unsigned char* frame, std::size_t size)
{
    if (size < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (frame[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const bool layer3 = ((frame[1] >> 1) & 3) == 1;
    const bool unprotected = frame[1] & 1;
    if (version == 1 || !layer3 || !unprotected)
        return 0;
    const bool mono = (frame[3] >> 6) == 3;
    const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t header = 4 + sideInfo;
    if (size < header + 8)
        return 0;
    if (std::memcmp(frame + header, "Xing", 4) != 0 && std::memcmp(frame + header, "Info", 4) != 0)
        return 0;
    const std::uint32_t flags = bigEndian32(frame + header + 4);
    std::size_t at = header + 8;
    if (flags & 1) // frames
        at += 4;
    if (flags & 2) // bytes
        at += 4;
    if (flags & 4) // seek table
        at += 100;
    if (flags & 8) // quality
        at += 4;
    return at;
}

} // namespace

bool nameEncoderTagForParser(unsigned char* data, std::size_t size)
{
    const std::size_t tag = encoderTagAt(data, size);
    if (tag == 0 || tag + kTagBytes > size || std::memcmp(data + tag, "LAME", kTagNameBytes) == 0)
        return false;
    const std::size_t checksumAt = tag + kTagChecksumAt;
    const std::uint16_t written = std::uint16_t(data[checksumAt] << 8 | data[checksumAt + 1]);
    const bool sumsUpToChecksum = crc16(data, checksumAt, checksumAt) == written;
    const bool sumsFirstBytes = size >= kSummedFrameBytes && checksumAt < kSummedFrameBytes
                                && crc16(data, kSummedFrameBytes, checksumAt) == written;
    if (!sumsUpToChecksum && !sumsFirstBytes)
        return false;
    std::memcpy(data + tag, "LAME", kTagNameBytes);
    return true;
}

} // namespace pel
