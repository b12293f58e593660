/*
 * Small text helpers that keep no state and return a new string, leaving the caller's text as it
 * was.
 */
#include "core/TextUtilities.h"

#include "base/Text.h"

namespace pel {

QString TiraQuebrasLinha(const QString& text, int drop)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // CR and LF count separately, so a CR LF pair kept as blanks gives two.
        if (c == u'\r' || c == u'\n') {
            // Only true (-1) drops a break; any other flag value keeps a blank in its place.
            if (drop != -1)
                out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString TiraNumeros(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            out += c;
    // Trimming comes last because removing digits can bare blanks at the ends: "12 Verbs 3" gives
    // "Verbs".
    return trimBlanks(out);
}

QString SubstituiMarcador(const QString& text, const QString& marker, const QString& value)
{
    // An empty marker would be found at position 0 and put the value before the text.
    if (marker.isEmpty())
        return text;
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseSensitive);
    if (at < 0)
        return text;
    return text.left(at) + value + text.mid(at + marker.size());
}

} // namespace pel
