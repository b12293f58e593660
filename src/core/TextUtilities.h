#pragma once
// Text routines shared by the windows: line breaks, section numbers, the "@" marker.
#include <QString>

namespace pel {

// Line breaks (CR or LF) are dropped when drop is true (-1); with any other value each
// becomes one blank.
QString TiraQuebrasLinha(const QString& text, int drop);
// The text without its digits, trimmed of blanks at both ends only.
QString TiraNumeros(const QString& text);
// The first occurrence of the marker replaced by the value; later ones stay.
QString SubstituiMarcador(const QString& text, const QString& marker, const QString& value);

} // namespace pel
