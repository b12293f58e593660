#pragma once
// The Windows-1252 code page that the rich text's \'hh escapes are read and written in.
#include <QChar>

#include <optional>

namespace pel::rtf {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes keep their own value.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline QChar cp1252ToUnicode(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(Cp1252High[byte - 0x80]);
    return QChar(byte);
}

// The Windows-1252 byte of a character, when that code page has it.
inline std::optional<uchar> unicodeToCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return uchar(u);
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == u && u >= 0x100)
            return uchar(0x80 + i);
    }
    return std::nullopt;
}

} // namespace pel::rtf
