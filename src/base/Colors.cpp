#include "base/Colors.h"

#include "base/Error.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace pel {

OleColor rgb(int red, int green, int blue)
{
    if (red < 0 || green < 0 || blue < 0)
        raise(5, QStringLiteral("RGB(%1, %2, %3)").arg(red).arg(green).arg(blue));
    const auto clamp = [](int c) { return OleColor(std::min(c, 255)); };
    return clamp(red) | clamp(green) << 8 | clamp(blue) << 16;
}

PaletteSlot paletteSlot(quint8 systemIndex)
{
    using P = QPalette;
    static constexpr std::array<PaletteSlot, 25> table = {{
        {P::Active, P::Button},             // scroll bars
        {P::Active, P::Window},             // desktop
        {P::Active, P::Highlight},          // active title bar
        {P::Inactive, P::Highlight},        // inactive title bar
        {P::Active, P::Window},             // menu bar
        {P::Active, P::Base},               // window background
        {P::Active, P::Shadow},             // window frame
        {P::Active, P::WindowText},         // menu text
        {P::Active, P::Text},               // window text
        {P::Active, P::HighlightedText},    // title bar text
        {P::Active, P::Button},             // active border
        {P::Inactive, P::Button},           // inactive border
        {P::Active, P::Mid},                // application workspace
        {P::Active, P::Highlight},          // highlight
        {P::Active, P::HighlightedText},    // highlight text
        {P::Active, P::Button},             // button face
        {P::Active, P::Dark},               // button shadow
        {P::Disabled, P::Text},             // gray text
        {P::Active, P::ButtonText},         // button text
        {P::Inactive, P::HighlightedText},  // inactive title bar text
        {P::Active, P::Light},              // 3D highlight
        {P::Active, P::Shadow},             // 3D dark shadow
        {P::Active, P::Midlight},           // 3D light
        {P::Active, P::ToolTipText},        // info text
        {P::Active, P::ToolTipBase},        // info background
    }};
    return systemIndex < table.size() ? table[systemIndex] : table[quint8(SystemColor::WindowBackground)];
}

QColor toQColor(OleColor color, const QPalette& palette)
{
    if (isSystemColor(color)) {
        const PaletteSlot slot = paletteSlot(quint8(color & 0xFF));
        return palette.color(slot.group, slot.role);
    }
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

QColor toQColor(OleColor color)
{
    return toQColor(color, QGuiApplication::palette());
}

OleColor fromQColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return OleColor(c.red()) | OleColor(c.green()) << 8 | OleColor(c.blue()) << 16;
}

} // namespace pel
