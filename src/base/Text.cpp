/*
 * Builds 1-based text functions on Qt's 0-based ones: a bad start, length or character code raises
 * error 5 first, then positions are shifted by one on the way in and out. Searching, replacing and
 * comparing share one mapping from compare mode to case rule. Character codes 0x80 to 0x9F go
 * through a table, indexed in one direction and scanned in the other.
 */
#include "base/Text.h"

#include "base/Error.h"

namespace pel {

namespace {

constexpr int InvalidCall = 5;

void requireNonNegative(int n, const char* what)
{
    if (n < 0)
        raise(InvalidCall, QString::fromLatin1(what));
}

void requirePosition(int start)
{
    if (start < 1)
        raise(InvalidCall, QStringLiteral("start %1").arg(start));
}

Qt::CaseSensitivity sensitivity(CompareMode mode)
{
    return mode == CompareMode::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Characters 0x80..0x9F of Windows-1252; the five unassigned codes keep their
// control-character value, as the system's conversion did.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString mid(const QString& s, int start, int length)
{
    requirePosition(start);
    requireNonNegative(length, "length");
    if (start > s.size())
        return {};
    return s.mid(start - 1, length);
}

QString mid(const QString& s, int start)
{
    requirePosition(start);
    if (start > s.size())
        return {};
    return s.mid(start - 1);
}

QString left(const QString& s, int length)
{
    requireNonNegative(length, "length");
    // A length beyond the text is no error: Qt then returns the whole text.
    return s.left(length);
}

QString right(const QString& s, int length)
{
    requireNonNegative(length, "length");
    return s.right(length);
}

int instr(int start, const QString& s, const QString& find, CompareMode mode)
{
    requirePosition(start);
    if (s.isEmpty() || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // A failed search gives -1, which the added 1 turns into 0. Finding "b" in "abcb" from 3
    // searches from index 2, hits index 3 and returns 4.
    return int(s.indexOf(find, start - 1, sensitivity(mode))) + 1;
}

int instr(const QString& s, const QString& find, CompareMode mode)
{
    return instr(1, s, find, mode);
}

int instrRev(const QString& s, const QString& find, int start, CompareMode mode)
{
    if (start == 0 || start < -1)
        raise(InvalidCall, QStringLiteral("start %1").arg(start));
    // For an empty text this makes start 0, so the checks below return 0 whether or not find is
    // empty.
    if (start == -1)
        start = int(s.size());
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    if (find.size() > start)
        return 0;
    // Cutting the text first makes the whole match lie within the first start characters. For "bc"
    // in "abcabc" with start 5, the scope is "abcab" and the result is 2, not 5.
    const QString scope = s.left(start);
    return int(scope.lastIndexOf(find, -1, sensitivity(mode))) + 1;
}

QString ltrimBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString rtrimBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString trimBlanks(const QString& s)
{
    return ltrimBlanks(rtrimBlanks(s));
}

QString replaceText(const QString& s, const QString& find, const QString& replacement, int count,
                    CompareMode mode)
{
    if (find.isEmpty() || count == 0)
        return s;
    QString out;
    qsizetype from = 0;
    int done = 0;
    // A negative count sets no limit, so the loop then ends only when no match is left.
    while (count < 0 || done < count) {
        const qsizetype at = s.indexOf(find, from, sensitivity(mode));
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += replacement;
        // The search resumes in s after the match, so inserted text is not searched again:
        // replacing "a" by "aa" in "aa" gives "aaaa". The early return for an empty find
        // guarantees that this moves forward.
        from = at + find.size();
        ++done;
    }
    out += QStringView(s).mid(from);
    return out;
}

QStringList splitText(const QString& s, const QString& sep)
{
    // Qt's split would give one empty part here, so the empty text is handled separately.
    if (s.isEmpty())
        return {};
    if (sep.isEmpty())
        return {s};
    return s.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString ucase(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString lcase(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString space(int n)
{
    return stringOf(n, u' ');
}

QString stringOf(int n, QChar ch)
{
    requireNonNegative(n, "count");
    return QString(n, ch);
}

QChar chr(int code)
{
    if (code < 0 || code > 255)
        raise(InvalidCall, QStringLiteral("character code %1").arg(code));
    // Only this range differs from Unicode: 0x80 gives U+20AC, while 0xE9 stays U+00E9.
    if (code >= 0x80 && code <= 0x9F)
        return QChar(cp1252High[code - 0x80]);
    return QChar(char16_t(code));
}

int asc(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // U+20AC is found at index 0 and gives 0x80. The unassigned codes stand in the table as
    // themselves, so they too survive a round trip through chr.
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == u)
            return 0x80 + i;
    }
    return '?';
}

int asc(const QString& s)
{
    if (s.isEmpty())
        raise(InvalidCall, QStringLiteral("empty text"));
    return asc(s.at(0));
}

int strComp(const QString& a, const QString& b, CompareMode mode)
{
    const int c = QString::compare(a, b, sensitivity(mode));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace pel
