/*
 * Recognises the three language codes by exact, case-sensitive comparison and uses the same codes
 * to choose between texts that the caller passes in.
 */
#include "core/Languages.h"

namespace pel {

bool isMessageLanguage(const QString& idioma) { return idioma == u"POR" || idioma == u"ING" || idioma == u"ESP"; }

QString textIn(const QString& idioma, const char* por, const char* ing, const char* esp)
{
    if (idioma == u"POR")
        return QString::fromUtf8(por);
    if (idioma == u"ING")
        return QString::fromUtf8(ing);
    if (idioma == u"ESP")
        return QString::fromUtf8(esp);
    return {};
}

} // namespace pel
