#pragma once
// Text operations with the semantics the program's logic was written against:
// positions start at 1, a position past the end is not an error, "trim" removes
// blanks only, character codes are Windows-1252. Invalid arguments (a start
// below 1, a negative length) raise error 5 as the old functions did.
#include <QString>
#include <QStringList>

namespace pel {

// How texts are compared: by character code, or without regard to case.
enum class CompareMode { Binary, Text };

// The part of s from position start (1-based) on, at most length characters, or
// all the rest without a length. A start past the end gives "".
QString mid(const QString& s, int start, int length);
QString mid(const QString& s, int start);
QString left(const QString& s, int length);
QString right(const QString& s, int length);

// Position (1-based) of find in s from position start on; 0 when absent.
// An empty s gives 0; a start past the end of s gives 0; otherwise an empty find gives start.
int instr(int start, const QString& s, const QString& find, CompareMode mode = CompareMode::Binary);
int instr(const QString& s, const QString& find, CompareMode mode = CompareMode::Binary);
// Position of the last find in s that lies within the first start characters
// (the whole text when start is -1); 0 when absent. An empty find gives start
// (the length of s for -1); a start past the end gives 0.
int instrRev(const QString& s, const QString& find, int start = -1, CompareMode mode = CompareMode::Binary);

// Blanks (U+0020) only: tabs and line breaks stay.
QString trimBlanks(const QString& s);
QString ltrimBlanks(const QString& s);
QString rtrimBlanks(const QString& s);

// Replaces find by replacement, at most count times (every time when count is -1).
// An empty find leaves s unchanged.
QString replaceText(const QString& s, const QString& find, const QString& replacement,
                    int count = -1, CompareMode mode = CompareMode::Binary);

// The parts of s between occurrences of sep. An empty s gives no parts at all;
// an empty sep gives s as the only part.
QStringList splitText(const QString& s, const QString& sep);

// Character by character, so the length never changes (no "ß" to "SS").
QString ucase(const QString& s);
QString lcase(const QString& s);

QString space(int n);
QString stringOf(int n, QChar ch);

// Windows-1252 code (0..255) to character and back. chr outside 0..255 raises 5;
// asc of an empty text raises 5; a character outside the code page gives 63 ("?").
QChar chr(int code);
int asc(const QString& s);
int asc(QChar ch);

// -1, 0 or 1. Binary compares character codes; text compare ignores case.
int strComp(const QString& a, const QString& b, CompareMode mode = CompareMode::Binary);

} // namespace pel
