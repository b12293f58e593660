#include "base/Numbers.h"

#include "base/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace pel {

namespace {

constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;

bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

int digitValue(QChar c, int radix)
{
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d >= 0 && d < radix ? d : -1;
}

// Hex or octal digits after "&H" / "&O" / "&"; the value keeps the old typing:
// up to 16 bits it is a signed 16-bit value, up to 32 bits a signed 32-bit one.
// `complete` asks that no other character follow the digits.
std::optional<double> radixNumber(QStringView s, bool complete)
{
    if (s.size() < 1 || s.at(0) != u'&')
        return std::nullopt;
    int radix = 8;
    qsizetype i = 1;
    if (i < s.size() && (s.at(i) == u'H' || s.at(i) == u'h')) {
        radix = 16;
        ++i;
    } else if (i < s.size() && (s.at(i) == u'O' || s.at(i) == u'o')) {
        ++i;
    }
    quint64 value = 0;
    const qsizetype first = i;
    for (; i < s.size(); ++i) {
        const int d = digitValue(s.at(i), radix);
        if (d < 0)
            break;
        value = value * radix + d;
        if (value > 0xFFFFFFFFull)
            raise(Overflow);
    }
    if (complete && (i == first || i != s.size()))
        return std::nullopt;
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// Reads "[sign]digits[.digits][e[sign]digits]" with a point whatever the C
// locale says (the application sets it from the system); too large raises 6.
double checkedStrtod(const QByteArray& ascii)
{
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // Too small is zero; too large is an overflow.
        const char* e = std::find(first, last, 'e');
        if (e == last || e[1] != '-')
            raise(Overflow);
        v = 0;
    }
    return negative ? -v : v;
}

} // namespace

double val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!isSkipped(c))
            s += c;
    }
    if (const auto r = radixNumber(s, false))
        return *r;

    // Collect the longest prefix of the form [sign] digits [. digits] [e|d [sign] digits].
    QByteArray ascii;
    qsizetype i = 0;
    auto take = [&](QChar c) { ascii += char(c.unicode()); ++i; };
    auto isDigit = [&](qsizetype at) { return at < s.size() && s.at(at) >= u'0' && s.at(at) <= u'9'; };
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        take(s.at(i));
    bool anyDigit = false;
    while (isDigit(i)) {
        take(s.at(i));
        anyDigit = true;
    }
    if (i < s.size() && s.at(i) == u'.') {
        take(s.at(i));
        while (isDigit(i)) {
            take(s.at(i));
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    if (i < s.size()) {
        const QChar e = s.at(i).toLower();
        if (e == u'e' || e == u'd') {
            qsizetype j = i + 1;
            if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
                ++j;
            if (isDigit(j)) {
                ascii += 'e';
                for (qsizetype k = i + 1; k < j; ++k)
                    ascii += char(s.at(k).unicode());
                i = j;
                while (isDigit(i))
                    take(s.at(i));
            }
        }
    }
    return checkedStrtod(ascii);
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

qint16 toInteger16(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(Overflow);
    return qint16(r);
}

qint32 toLong32(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(Overflow);
    return qint32(r);
}

namespace {

// A number's text in the locale as the C library reads it; false when the text is not one.
bool numberText(const QString& s, const QLocale& locale, QByteArray* ascii)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Group separators are ignored wherever they stand, as the old conversion
    // did; the locale's decimal separator becomes the point read below.
    bool digits = false, point = false, exponent = false, expDigits = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool signAllowed = ascii->isEmpty() || (exponent && ascii->endsWith('e'));
        if (c >= u'0' && c <= u'9') {
            *ascii += char(c.unicode());
            (exponent ? expDigits : digits) = true;
        } else if ((c == u'+' || c == u'-') && signAllowed) {
            *ascii += char(c.unicode());
        } else if (!exponent && !point && QStringView(s).mid(i).startsWith(decimal)) {
            *ascii += '.';
            point = true;
            i += decimal.size() - 1;
        } else if (!exponent && !point && !group.isEmpty() && digits
                   && QStringView(s).mid(i).startsWith(group)) {
            i += group.size() - 1;
        } else if (!exponent && digits && (c == u'e' || c == u'E' || c == u'd' || c == u'D')) {
            *ascii += 'e';
            exponent = true;
        } else {
            return false;
        }
    }
    return digits && (!exponent || expDigits);
}

} // namespace

double textToDouble(const QString& text, const QLocale& locale)
{
    const QString s = text.trimmed();
    if (const auto r = radixNumber(s, true))
        return *r;
    QByteArray ascii;
    if (!numberText(s, locale, &ascii))
        raise(TypeMismatch, text);
    return checkedStrtod(ascii);
}

float textToSingle(const QString& text, const QLocale& locale)
{
    const double v = textToDouble(text, locale);
    if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        raise(Overflow);
    return float(v);
}

bool isNumeric(const QString& text, const QLocale& locale)
{
    // Most texts asked about are words: they are turned down without raising an error.
    const QString s = text.trimmed();
    QByteArray ascii;
    if (!s.startsWith(u'&') && !numberText(s, locale, &ascii))
        return false;
    try {
        textToDouble(text, locale);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace pel
