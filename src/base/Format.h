#pragma once
// Numbers and times written as the program showed and stored them: digit
// patterns ("#0.00", "##0.00%", "000", ...) with the locale's decimal
// separator and halves rounded away from zero, the plain text of a number, and
// "hh:mm:ss" times.
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace pel {

// Writes value by a digit pattern. "0" is a digit that is always written, "#" a
// digit written only when significant, the first "." the locale's decimal
// separator, "%" multiplies by 100 and stands as itself; any other character is
// written as it is. Integer digits beyond the pattern's are all written. The
// value is rounded to the pattern's decimals, halves away from zero, on its
// 15-digit decimal form (1.005 gives "1.01"). A value that rounds to zero has no
// sign. An empty pattern gives numberText(value).
QString formatNumber(double value, const QString& pattern, const QLocale& locale = QLocale());
// The same for a value held in single precision, rounded on its 7-digit decimal
// form as the old Format did for such values (2.675f gives "2.68" by "#0.00").
QString formatSingle(float value, const QString& pattern, const QLocale& locale = QLocale());

// formatNumber of a text that is a number in the locale; any other text unchanged.
QString formatValue(const QString& text, const QString& pattern, const QLocale& locale = QLocale());

// The plain text of a number: up to 15 significant digits (7 for a value held
// in single precision), no trailing zeros, the locale's decimal separator, an
// exponent ("1E+20") only for very large or small values.
QString numberText(double value, const QLocale& locale = QLocale(), bool single = false);

// A time of seconds by a pattern of "hh"/"h" (hours, not wrapped at 24), "nn"/"n"
// or "mm"/"m" (minutes), "ss"/"s" (seconds) and literal characters.
// A negative count of seconds is written as 0.
QString formatTime(qint64 seconds, const QString& pattern = QStringLiteral("hh:mm:ss"));
QString formatTime(const QTime& time, const QString& pattern = QStringLiteral("hh:mm:ss"));

// The seconds of a time text: "h:mm:ss" or "h:mm" (blanks around allowed), or a
// number in the locale that counts days (0 is no time, 0.5 is 12:00:00).
// Nothing when the text is neither.
std::optional<qint64> timeValue(const QString& text, const QLocale& locale = QLocale());

// formatTime of a time text read by timeValue; any other text unchanged.
QString formatTimeText(const QString& text, const QString& pattern = QStringLiteral("hh:mm:ss"),
                       const QLocale& locale = QLocale());

} // namespace pel
