#pragma once
// The Windows-1252 code page of the old system's text files and typed character codes.
#include <QByteArray>
#include <QChar>
#include <QString>

namespace pel {

// The character of one byte; the five unassigned bytes give the C1 controls of the same value.
QChar windows1252Char(unsigned char byte);
QString decodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray encodeWindows1252(const QString& text);

} // namespace pel
