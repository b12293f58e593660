#pragma once
// The bracket syntax of the gap text, as plain logic: a text is cut into
// segments (runs of plain text, gaps written between "[" and "]", and line
// breaks). A line feed ends a gap as a "]" would; a "]" right after a gap or a
// line break is skipped; a CR counts as a blank. Runs and gaps are numbered
// from 1 along the text; line breaks take no number.
#include <QList>
#include <QString>

namespace pel::gaptext {

// The student-name marker a gap may hold: "<", four blanks, "nome", four blanks, ">".
inline const QString NameMarker = QStringLiteral("<    nome    >");

// At most this many numbered segments in one version.
inline constexpr int MaxSegments = 50;

struct Segment {
    enum Kind { Run, Gap, Break };
    Kind kind = Run;
    QString text;    // the run's characters, or the gap's characters between the brackets
    int extra = 0;   // a break: the further line feeds it swallowed
};

struct Parsed {
    enum Error { None, Unclosed, Misplaced };
    QList<Segment> segments;   // the segments found before any error
    Error error = None;
    QString description;       // what went wrong, for Misplaced
};

// The text as it is walked: every CR a blank, trailing blanks removed.
QString prepare(const QString& text);

// Cuts a prepared text into its segments. Unclosed: a "[" inside a gap or a gap still open
// at the end. Misplaced: more than MaxSegments segments, or a line that starts with "]" and
// goes on with text after a line that ended with text.
Parsed parse(const QString& prepared);

// The text with every "[" and "]" removed.
QString stripBrackets(const QString& text);

// First letter of every word upper case, the rest lower case.
QString properCase(const QString& text);

// The text with every name marker replaced by the student's name in proper case.
QString putName(const QString& text, const QString& studentName);

} // namespace pel::gaptext
