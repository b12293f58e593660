#pragma once
// Colours stay 32-bit values as stored in the data (0x00BBGGRR, or 0x800000nn
// for a system colour) and are compared as such; they become QColor only to paint.
#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace pel {

using OleColor = quint32;

// The old system colour indexes (the low byte of 0x800000nn).
enum class SystemColor : quint8 {
    ScrollBars = 0,
    Desktop = 1,
    ActiveTitleBar = 2,
    InactiveTitleBar = 3,
    MenuBar = 4,
    WindowBackground = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    TitleBarText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    ApplicationWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ThreeDHighlight = 20,
    ThreeDDarkShadow = 21,
    ThreeDLight = 22,
    InfoText = 23,
    InfoBackground = 24,
};

inline constexpr OleColor SystemColorFlag = 0x80000000u;

inline constexpr OleColor systemColor(SystemColor index)
{
    return SystemColorFlag | quint8(index);
}

inline constexpr bool isSystemColor(OleColor color)
{
    return (color & 0xFF000000u) == SystemColorFlag;
}

// The named colours the program paints and compares answers with.
inline constexpr OleColor kPreto = 0x00000000u;
inline constexpr OleColor kBranco = 0x00FFFFFFu;
inline constexpr OleColor kVermelho = 0x000000FFu;
inline constexpr OleColor kVerde = 0x00008000u;       // an answer shown right
inline constexpr OleColor kVerdeClaro = 0x00C0FFC0u;  // the gap waiting for the next typing or word
inline constexpr OleColor kAzul = 0x00FF0000u;        // typed, dropped or chosen and not yet corrected
inline constexpr OleColor kAzulEscuro = 0x00800000u;
inline constexpr OleColor kAzulEsverdeado = 0x00808000u;

// The old RGB function: components above 255 count as 255; a negative one raises 5.
OleColor rgb(int red, int green, int blue);

// The palette group and role that stand for a system colour index. An index
// beyond the table stands for the window background.
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
PaletteSlot paletteSlot(quint8 systemIndex);

// The colour to paint with: a system colour from the palette (the application's
// when none is given), any other value from its low three bytes.
QColor toQColor(OleColor color);
QColor toQColor(OleColor color, const QPalette& palette);
// An opaque 0x00BBGGRR value; the alpha channel is dropped.
OleColor fromQColor(const QColor& color);

} // namespace pel
