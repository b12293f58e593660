#pragma once
// The three message languages, and texts held inline in all three: the few that must
// show before the message catalogue is open.
#include <QString>

namespace pel {

// "POR", "ING" or "ESP".
bool isMessageLanguage(const QString& idioma);

// The text of that language (UTF-8 literals); empty for any other language value.
QString textIn(const QString& idioma, const char* por, const char* ing, const char* esp);

} // namespace pel
