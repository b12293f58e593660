#pragma once
// Reading and writing the rich text (RTF) that course content and messages
// are stored in, to and from QTextDocument.
//
// The subset read: font and colour tables, \b \i \ul \strike (and their 0
// forms), \fs, \f, \cf, \plain, \ql \qc \qr \qj, \par, \pard, \line, \tab,
// \'hh in the document's code page (\ansicpg, 1252 when absent), \uN with
// its \ucN skip count, the usual typographic symbols, groups, skipped
// destinations (\* groups, tables, stylesheet, info, headers, ...) and
// pictures (\pict with \pngblip or \jpegblip as hex; any other picture kind
// becomes a blank placeholder of its size). A text that does not start with
// "{\rtf" is plain text.
//
// Damaged input (truncated, unbalanced braces, unknown words, huge numbers,
// binary bytes) gives the text that can be recovered; groups are kept on an
// explicit stack, so no input can exhaust the call stack.
#include <QString>

class QTextDocument;

namespace pel::rtf {

// True when the text is RTF rather than plain text (it starts with "{\rtf").
bool isRtf(const QString& text);

// Replaces the document's content with the RTF (or plain) text.
void read(const QString& rtf, QTextDocument& doc);

// The document as RTF: font and colour tables, character formats, paragraphs
// with their alignment, pictures as PNG; characters outside ASCII as \'hh when
// Windows-1252 has them, else as \uN?.
QString write(const QTextDocument& doc);

// The text as a rich text box gives it: paragraphs joined by CR LF, a line
// break as CR LF, tabs kept, pictures left out.
QString plainText(const QString& rtf);
QString plainText(const QTextDocument& doc);

// Plain text into a document: CR LF, CR or LF each end a paragraph.
void setPlainText(QTextDocument& doc, const QString& text);

// Converts between a position in plainText(doc) and a document position
// (a paragraph break is two characters in the one and one in the other).
// Positions beyond either end are clamped.
int textToDocumentPosition(const QTextDocument& doc, int textPosition);
int documentToTextPosition(const QTextDocument& doc, int documentPosition);

} // namespace pel::rtf
