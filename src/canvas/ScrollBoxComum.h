#pragma once
// What the scrolling canvas's sources share: the name of the answer-line rows, the blue of its
// arrows and sliders, and the precision its part places are kept in. Private to them.
#include "base/Colors.h"

#include <QString>

namespace pel::scrollbox {

inline const QString LinhaResposta = QStringLiteral("LinhaResposta");
inline constexpr OleColor Blue = 0x00FF0000u;

// Single-precision value, as the old part properties held them.
inline double single(double v)
{
    return double(float(v));
}

} // namespace pel::scrollbox
