/*
 * Cuts a gap text into runs, gaps and breaks, with small helpers for brackets and names. parse()
 * expects what prepare() returns and walks it once with one index, remembering what came last. It
 * stops at the first error and returns the segments found so far with it. The functions share no
 * state.
 */
#include "items/TracejadoText.h"

namespace pel::gaptext {

QString prepare(const QString& text)
{
    QString t = text;
    t.replace(QChar(13), QChar(32));
    qsizetype end = t.size();
    // Only blanks at the very end go: "a", CR, LF becomes "a", blank, LF and keeps its blank,
    // since the line feed comes last.
    while (end > 0 && t.at(end - 1) == QChar(32))
        --end;
    return t.left(end);
}

Parsed parse(const QString& t)
{
    Parsed out;
    const qsizetype n = t.size();
    qsizetype i = 0;
    int numbered = 0;
    // What the last thing walked was, for the "]" skip and the misplaced-bracket check.
    enum { Start, AfterRun, AfterGap, AfterBreak } last = Start;
    bool lineEndedWithText = false;

    auto count = [&]() {
        // The 50th run or gap still passes and the 51st fails; both callers count before they
        // append, so the list never holds more than MaxSegments of them.
        if (++numbered > MaxSegments) {
            out.error = Parsed::Misplaced;
            out.description = QStringLiteral("Subscript out of range");
            return false;
        }
        return true;
    };

    while (i < n) {
        const QChar c = t.at(i);
        if (c == u'[') {
            qsizetype j = i + 1;
            while (j < n && t.at(j) != u']' && t.at(j) != QChar(10)) {
                if (t.at(j) == u'[') {
                    out.error = Parsed::Unclosed;
                    return out;
                }
                ++j;
            }
            if (j >= n) {
                out.error = Parsed::Unclosed;
                return out;
            }
            if (!count())
                return out;
            out.segments.append({Segment::Gap, t.mid(i + 1, j - i - 1), 0});
            // On a line feed the index stays on it, so the next turn still makes the Break. "[ab]"
            // at 0 gives j = 3, text "ab" and i = 4.
            i = t.at(j) == u']' ? j + 1 : j;
            last = AfterGap;
        } else if (c == u']' && (last == AfterGap || last == AfterBreak)) {
            // "ab", a line feed and "]cd" is an error; a "]" alone on its line is skipped.
            if (last == AfterBreak && lineEndedWithText && i + 1 < n && t.at(i + 1) != QChar(10)) {
                out.error = Parsed::Misplaced;
                out.description = QStringLiteral("Invalid procedure call or argument");
                return out;
            }
            ++i;
        } else if (c == QChar(10)) {
            lineEndedWithText = last == AfterRun;
            int extra = 0;
            ++i;
            while (i < n && (t.at(i) == QChar(10) || t.at(i) == QChar(13))) {
                ++i;
                ++extra;
            }
            out.segments.append({Segment::Break, QString(), extra});
            last = AfterBreak;
        } else {
            // A "]" met here belongs to the run, as only "[" and a line feed end it.
            qsizetype j = i;
            while (j < n && t.at(j) != u'[' && t.at(j) != QChar(10))
                ++j;
            if (!count())
                return out;
            out.segments.append({Segment::Run, t.mid(i, j - i), 0});
            i = j;
            last = AfterRun;
        }
    }
    return out;
}

QString stripBrackets(const QString& text)
{
    QString t = text;
    t.remove(QChar(u'['));
    t.remove(QChar(u']'));
    return t;
}

QString properCase(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& ch : out) {
        // Only white space starts a new word: "ana-maria" becomes "Ana-maria".
        if (ch.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart)
                ch = ch.toUpper();
            wordStart = false;
        }
    }
    return out;
}

QString putName(const QString& text, const QString& studentName)
{
    QString t = text;
    return t.replace(NameMarker, properCase(studentName));
}

} // namespace pel::gaptext
