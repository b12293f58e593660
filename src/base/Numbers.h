#pragma once
// Number semantics the program's logic depends on: reading the leading number
// of a text, rounding half to even for integer conversion, 16- and 32-bit
// ranges with overflow (error 6), and the locale-aware reading of a number
// typed or shown with the system's decimal separator.
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace pel {

// The leading number of a text, always with "." as the decimal point: blanks,
// tabs and line feeds anywhere are skipped, an optional sign, digits, a
// fraction and an exponent ("1e3", "2D2") are read up to the first character
// that cannot continue the number; "&H" hex and "&O" (or "&") octal give
// 16-bit values when they fit in 16 bits, else 32-bit ones. Anything else gives 0.
// A number beyond the double range raises 6.
double val(const QString& text);

// Nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double roundHalfEven(double value);

// Integer conversions with the old rounding (halves to even); a result outside
// the type's range (or not a number) raises 6 (Overflow).
qint16 toInteger16(double value);
qint32 toLong32(double value);

// A number written with the locale's decimal and group separators, blanks
// around it allowed, or "&H"/"&O" notation. Raises 13 (Type mismatch) when the
// text is not such a number, 6 when it is beyond the double range.
double textToDouble(const QString& text, const QLocale& locale = QLocale());
// The same, held in single precision: beyond the float range raises 6.
float textToSingle(const QString& text, const QLocale& locale = QLocale());
// Whether textToDouble would accept the text (a number beyond the double range
// is not). An empty text is not numeric.
bool isNumeric(const QString& text, const QLocale& locale = QLocale());

} // namespace pel
