/*
 * Converts between Windows-1252 bytes and QString one character at a time. Both directions share
 * one table for 0x80..0x9F; outside that range byte and code point are equal.
 */
#include "platform/Windows1252.h"

namespace pel {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar windows1252Char(unsigned char byte)
{
    // Byte 0x80 reads kHigh[0], U+20AC; byte 0xE9 is U+00E9 unchanged.
    return (byte >= 0x80 && byte < 0xA0) ? QChar(kHigh[byte - 0x80]) : QChar(byte);
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out += windows1252Char(static_cast<unsigned char>(b));
    return out;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out += char(u);
            continue;
        }
        // Stays "?" unless the table holds the character: U+20AC sits at index 0 and gives 0x80,
        // and U+0081 finds itself.
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        }
        out += byte;
    }
    return out;
}

} // namespace pel
