/*
 * Writes numbers and times as text by patterns, and reads time texts back into seconds. Numbers
 * are first turned into a string of decimal digits and rounded there, so that binary fractions do
 * not tip a half the wrong way; the pattern is then walked once to place the digits. Times travel
 * as whole seconds between the reading and the writing functions. Texts that cannot be read as a
 * number or time come back unchanged from the functions that take text.
 */
#include "base/Format.h"

#include "base/Numbers.h"

#include <charconv>
#include <cmath>

namespace pel {

namespace {

// |value| rounded to `decimals` places, halves away from zero, on its decimal
// form of `significant` digits. Returns the integer digits (no leading zeros, possibly
// empty) and exactly `decimals` fraction digits.
struct Digits {
    QByteArray integer;
    QByteArray fraction;
};

// Needs a finite, non-negative magnitude. For 1.005 with 2 decimals and 15 digits, the mantissa is
// 100500000000000 and the exponent 0, so 3 digits are kept: "100". The next digit is 5, which
// makes it "101", split into "1" and "01".
Digits roundedDigits(double magnitude, int decimals, int significant)
{
    // Scientific form d.ddd…e±xx with a point, whatever the C locale says.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, significant - 1).ptr = 0;
    QByteArray mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            mantissa += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // Digit k of mantissa has weight 10^(exponent - k). Keep digits down to 10^-decimals.
    const int keep = exponent + 1 + decimals;
    QByteArray kept;
    bool roundUp = false;
    // With keep at 0 no digit survives, but the first may still round up: 0.05 to one decimal
    // gives 0.1. Below 0 the value is too small even for that.
    if (magnitude != 0.0 && keep >= 0) {
        kept = mantissa.left(keep);
        // Places beyond the significant digits are filled with zeros.
        while (kept.size() < keep)
            kept += '0';
        roundUp = keep < mantissa.size() && mantissa.at(keep) >= '5';
    }
    // kept holds the digits from the leading one; put them in a field that
    // starts at 10^max(exponent, 0) so integer and fraction split cleanly.
    const int intDigits = std::max(exponent + 1, 0);
    QByteArray field(intDigits + decimals, '0');
    // Aligned to the right, so small values keep their leading zeros: 0.05 to three decimals puts
    // "50" into "000", giving "050".
    if (magnitude != 0.0 && keep > 0)
        field.replace(field.size() - keep, keep, kept);
    if (roundUp) {
        // Carries through nines: "99" becomes "00" and gains a leading 1, so 9.99 to one decimal
        // is 10.0.
        int i = int(field.size()) - 1;
        while (i >= 0 && field[i] == '9')
            field[i--] = '0';
        if (i >= 0)
            field[i] = char(field[i] + 1);
        else
            field.prepend('1');
    }
    Digits d;
    d.integer = field.left(field.size() - decimals);
    d.fraction = field.right(decimals);
    while (!d.integer.isEmpty() && d.integer.at(0) == '0')
        d.integer.remove(0, 1);
    return d;
}

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

QString formatDigits(double value, int significant, const QString& pattern, const QLocale& locale)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return numberText(value, locale, significant < 15);

    const qsizetype pointAt = pattern.indexOf(u'.');
    const bool percent = pattern.contains(u'%');
    int intZeros = 0;           // placeholders from the leftmost integer "0" to the point
    bool hasIntPlaceholder = false;
    int fracPlaces = 0, fracMin = 0;
    const qsizetype intEnd = pointAt < 0 ? pattern.size() : pointAt;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (!isPlaceholder(pattern.at(i)))
            continue;
        hasIntPlaceholder = true;
        // Once a "0" is met, later "#" count too: "#0" needs one digit, "0##" three.
        if (pattern.at(i) == u'0' || intZeros > 0)
            ++intZeros;
    }
    for (qsizetype i = intEnd + 1; i < pattern.size(); ++i) {
        if (!isPlaceholder(pattern.at(i)))
            continue;
        ++fracPlaces;
        // The last "0" sets the minimum: "0.0#" keeps at least one decimal and allows two.
        if (pattern.at(i) == u'0')
            fracMin = fracPlaces;
    }

    // Scaled before rounding, so 0.125 by "0%" is rounded from 12.5 and gives "13%".
    const double scaled = percent ? value * 100.0 : value;
    Digits d = roundedDigits(std::fabs(scaled), fracPlaces, significant);
    // Taken from the rounded digits and before they are padded or cut: -0.004 by "0.00" must lose
    // its sign.
    const bool isZero = d.integer.isEmpty() && d.fraction.count('0') == d.fraction.size();
    while (d.integer.size() < intZeros)
        d.integer.prepend('0');
    while (d.fraction.size() > fracMin && d.fraction.endsWith('0'))
        d.fraction.chop(1);

    QString out;
    if (scaled < 0 && !isZero)
        out += u'-';
    bool integerWritten = false;
    int fracIndex = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (i < intEnd && isPlaceholder(c)) {
            // The first placeholder writes all integer digits and the others write none, which is
            // how 1234 fits "#0".
            if (!integerWritten)
                out += QString::fromLatin1(d.integer);
            integerWritten = true;
        } else if (i == pointAt) {
            // A pattern such as ".00" has no place for the integer part, so it goes before the
            // point: 12.5 gives "12.50".
            if (!hasIntPlaceholder)
                out += QString::fromLatin1(d.integer);
            out += locale.decimalPoint();
        } else if (i > intEnd && isPlaceholder(c)) {
            if (fracIndex < d.fraction.size())
                out += QChar(d.fraction.at(fracIndex));
            ++fracIndex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatNumber(double value, const QString& pattern, const QLocale& locale)
{
    return formatDigits(value, 15, pattern, locale);
}

QString formatSingle(float value, const QString& pattern, const QLocale& locale)
{
    // Widening to double exposes the binary error of the float, 2.675f being slightly below 2.675;
    // seven digits hide it again.
    return formatDigits(double(value), 7, pattern, locale);
}

QString formatValue(const QString& text, const QString& pattern, const QLocale& locale)
{
    if (!isNumeric(text, locale))
        return text;
    return formatNumber(textToDouble(text, locale), pattern, locale);
}

QString numberText(double value, const QLocale& locale, bool single)
{
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, single ? 7 : 15).ptr = 0;
    QString s = QString::fromLatin1(buf).toUpper();
    const qsizetype e = s.indexOf(u'E');
    QString mantissa = e < 0 ? s : s.left(e);
    const QString exponent = e < 0 ? QString() : s.mid(e);
    // The general form keeps no trailing zeros; the point is the locale's.
    mantissa.replace(u'.', locale.decimalPoint());
    return mantissa + exponent;
}

QString formatTime(qint64 seconds, const QString& pattern)
{
    if (seconds < 0)
        seconds = 0;
    // Only minutes and seconds wrap: 3725 gives 1, 2 and 5, and 360000 gives 100 hours.
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        // -1 marks a literal, which works because the parts cannot be negative after the clamp
        // above.
        qint64 part = -1;
        if (c == u'h')
            part = h;
        else if (c == u'n' || c == u'm')
            part = m;
        else if (c == u's')
            part = s;
        if (part < 0) {
            out += pattern.mid(i, run);
        } else {
            // A minimum width, so 100 hours are written in full even by "hh".
            const int width = run >= 2 ? 2 : 1;
            out += QStringLiteral("%1").arg(part, width, 10, QLatin1Char('0'));
        }
        i += run;
    }
    return out;
}

QString formatTime(const QTime& time, const QString& pattern)
{
    // An invalid time is written as midnight, and milliseconds are cut off, not rounded.
    return formatTime(time.isValid() ? qint64(time.msecsSinceStartOfDay() / 1000) : 0, pattern);
}

std::optional<qint64> timeValue(const QString& text, const QLocale& locale)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(u':')) {
        const QStringList parts = s.split(u':');
        if (parts.size() < 2 || parts.size() > 3)
            return std::nullopt;
        // Absent seconds stay 0, so "1:30" is 5400.
        qint64 fields[3] = {0, 0, 0};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            const QString part = parts.at(i).trimmed();
            fields[i] = part.toLongLong(&ok);
            // toLongLong accepts signs, so they are refused here. Hours have no upper bound of 59,
            // unlike the other fields.
            if (!ok || part.startsWith(u'-') || part.startsWith(u'+') || (i > 0 && fields[i] > 59))
                return std::nullopt;
        }
        return fields[0] * 3600 + fields[1] * 60 + fields[2];
    }
    if (!isNumeric(s, locale))
        return std::nullopt;
    const double days = textToDouble(s, locale);
    if (days < 0)
        return std::nullopt;
    // Rounded to the nearest second, as a fraction of a day is rarely exact in binary; 1.5 gives
    // 129600, written as 36:00:00.
    return qint64(std::llround(days * 86400.0));
}

QString formatTimeText(const QString& text, const QString& pattern, const QLocale& locale)
{
    const auto seconds = timeValue(text, locale);
    return seconds ? formatTime(*seconds, pattern) : text;
}

} // namespace pel
