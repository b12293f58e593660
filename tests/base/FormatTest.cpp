/*
 * Pins how numbers and times turn into text: through digit patterns, as plain number text, and
 * from text that may or may not hold a number or a time. Most tests walk a table of cases and
 * stream the input into the failure message, so a broken row can be found. Two fixed locales
 * supply the decimal comma and the decimal point, which keeps the results independent of the
 * machine's settings. One test changes the process-wide default locale and puts the system's back
 * at its end.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// Passed explicitly in the tests, so the expected separator does not depend on the default locale.
const QLocale comma(QLocale::Portuguese, QLocale::Brazil);
const QLocale point(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST(Format, DigitPatternsInBothSeparators)
{
    struct Case {
        double value;
        const char* pattern;
        const char* withComma;
        const char* withPoint;
    };
    // A 0 in the pattern forces a digit and a # leaves it out when it is not needed, but the
    // integer part is never cut: 1234 under "000" stays 1234. A percent sign scales by 100 before
    // the digits are laid out, so 0.758 under "000.00%" becomes 75.8 and then 075.80%. The
    // separator stays even when no decimals follow it, as "#.##" with 1 shows.
    const Case cases[] = {
        {12, "#0.00", "12,00", "12.00"},
        {12.5, "#0.00", "12,50", "12.50"},
        {11.999, "#0.00", "12,00", "12.00"},
        {-2, "#0.00", "-2,00", "-2.00"},
        {0, "#0.00", "0,00", "0.00"},
        {0.125, "#0.00", "0,13", "0.13"},          // halves away from zero
        {-0.125, "#0.00", "-0,13", "-0.13"},
        {1.005, "#0.00", "1,01", "1.01"},          // on the 15-digit decimal form
        {2.675, "#0.00", "2,68", "2.68"},
        {-0.001, "#0.00", "0,00", "0.00"},         // no sign on a zero result
        {12345.678, "#0.00", "12345,68", "12345.68"},
        {0.75, "##0.00%", "75,00%", "75.00%"},
        {1.0 / 3, "##0.00%", "33,33%", "33.33%"},
        {1, "##0.00%", "100,00%", "100.00%"},
        {0, "##0.00%", "0,00%", "0.00%"},
        {0.758, "000.00%", "075,80%", "075.80%"},
        {75.8, "##0.00", "75,80", "75.80"},
        {75, "000", "075", "075"},
        {100, "000", "100", "100"},
        {1234, "000", "1234", "1234"},
        {7, "00", "07", "07"},
        {12, "00", "12", "12"},
        {2.5, "0", "3", "3"},
        {3.5, "0", "4", "4"},
        {-2.5, "0", "-3", "-3"},
        {0, "#", "", ""},
        {5, "#", "5", "5"},
        {0, "#0", "0", "0"},
        {9.96, "0.0", "10,0", "10.0"},
        {9.6375, "#0.000", "9,638", "9.638"},
        {0.5, ".00", ",50", ".50"},
        {1.5, "0.0#", "1,5", "1.5"},
        {1.25, "0.0#", "1,25", "1.25"},
        {1, "#.##", "1,", "1."},
        {3, "R$ #0.00", "R$ 3,00", "R$ 3.00"},
        {999.996, "#0.00", "1000,00", "1000.00"},
        {1e20, "0", "100000000000000000000", "100000000000000000000"},
    };
    // Both locales run on the same value and pattern, so the two results may differ in the
    // separator alone.
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.pattern, comma), QString::fromUtf8(c.withComma))
            << c.value << " " << c.pattern;
        EXPECT_EQ(formatNumber(c.value, c.pattern, point), QString::fromUtf8(c.withPoint))
            << c.value << " " << c.pattern;
    }
}

TEST(Format, SinglePrecisionRoundsOnSevenDigits)
{
    EXPECT_EQ(formatNumber(double(2.675f), "#0.00", point), "2.67");   // 2.67499995231628
    // Seven significant digits turn the stored 2.67499995 back into 2.675000, which then rounds up
    // to 2.68; widening to double first, as above, loses that.
    EXPECT_EQ(formatSingle(2.675f, "#0.00", point), "2.68");
    EXPECT_EQ(formatSingle(1.0f / 3.0f, "##0.00%", comma), "33,33%");
    EXPECT_EQ(formatSingle(0.1f + 0.2f, "#0.00000", point), "0.30000");
    // An empty pattern falls back to the plain number text, still with the locale's separator.
    EXPECT_EQ(formatSingle(-12.5f, "", comma), "-12,5");
}

TEST(Format, DefaultLocaleIsUsedWhenNoneIsGiven)
{
    // The default locale is shared by the whole process, so it must be set before the calls that
    // omit the locale and restored afterwards, or later tests would inherit it.
    QLocale::setDefault(comma);
    EXPECT_EQ(formatNumber(0.75, "##0.00%"), "75,00%");
    EXPECT_EQ(numberText(2.5), "2,5");
    QLocale::setDefault(point);
    EXPECT_EQ(formatNumber(0.75, "##0.00%"), "75.00%");
    EXPECT_EQ(numberText(2.5), "2.5");
    QLocale::setDefault(QLocale::system());
}

TEST(Format, NumberText)
{
    struct Case {
        double value;
        bool single;
        const char* withComma;
    };
    // A double shows up to 15 significant digits and a single up to 7. The flag matters for 0.1f:
    // widened to double it is 0.100000001490116, and only the shorter form brings back 0,1. Very
    // large and very small values switch to an exponent of at least two digits.
    const Case cases[] = {
        {12, false, "12"},         {-2, false, "-2"},       {0, false, "0"},
        {12.5, false, "12,5"},     {0.1, false, "0,1"},     {1.0 / 3, false, "0,333333333333333"},
        {double(0.1f), true, "0,1"}, {double(1.0f / 3), true, "0,3333333"},
        {1e20, false, "1E+20"},    {1e-5, false, "1E-05"},  {100000, false, "100000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value, comma, c.single), c.withComma) << c.value;
}

TEST(Format, FormatValueLeavesNonNumbersAlone)
{
    // The text is read as the number 75.8 and then scaled by the percent sign, giving 7580. The
    // next row holds a percent sign already, does not count as a number, and so comes back
    // unscaled.
    EXPECT_EQ(formatValue("75,8", "000.00%", comma), "7580,00%");
    EXPECT_EQ(formatValue("75,00%", "000.00%", comma), "75,00%");
    EXPECT_EQ(formatValue("12,5", "#0.00", comma), "12,50");
    EXPECT_EQ(formatValue("abc", "#0.00", comma), "abc");
    EXPECT_EQ(formatValue("", "#0.00", comma), "");
}

TEST(Format, Times)
{
    struct Case {
        qint64 seconds;
        const char* pattern;
        const char* expected;
    };
    // 3725 + 600 is 4325 seconds: 1 hour, 12 minutes and 5 seconds. Minutes can be written as n or
    // m, a single letter drops the leading zero, and a negative time shows as zero.
    const Case cases[] = {
        {0, "hh:mm:ss", "00:00:00"},       {307, "hh:mm:ss", "00:05:07"},
        {3725 + 600, "hh:mm:ss", "01:12:05"}, {86399, "hh:mm:ss", "23:59:59"},
        {90000, "hh:mm:ss", "25:00:00"},   // elapsed times are not wrapped at a day
        {-5, "hh:mm:ss", "00:00:00"},      {65, "nn:ss", "01:05"},
        {65, "mm:ss", "01:05"},            {3725, "h:n:s", "1:2:5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatTime(c.seconds, c.pattern), c.expected) << c.seconds << " " << c.pattern;
    EXPECT_EQ(formatTime(QTime(1, 2, 3)), "01:02:03");
    // A default QTime is invalid, yet it must still print as zero time.
    EXPECT_EQ(formatTime(QTime()), "00:00:00");
}

TEST(Format, TimeTexts)
{
    struct Case {
        const char* text;
        qint64 seconds;   // -1: not a time
    };
    // Text with colons is read as hours, minutes and seconds, so "1:5" is 3600 + 300 = 3900. A
    // plain number is a fraction of a day: 0,5 of 86400 seconds is 43200.
    const Case cases[] = {
        {"00:30:00", 1800}, {"0:30:00", 1800}, {"1:5", 3900}, {" 01:00:05 ", 3605},
        {"0", 0},           {"0,5", 43200},    {"", -1},      {"abc", -1},
        {"1:60:00", -1},    {"1:2:3:4", -1},   {"1:-2", -1},  {"-1", -1},  {"1:a:00", -1},
    };
    for (const Case& c : cases) {
        const auto v = timeValue(c.text, comma);
        // Folding an absent value to -1 cannot hide a real result, because negative times are
        // refused.
        EXPECT_EQ(v ? *v : -1, c.seconds) << c.text;
    }
    EXPECT_EQ(formatTimeText("0", "hh:mm:ss", comma), "00:00:00");
    EXPECT_EQ(formatTimeText("0:30", "hh:mm:ss", comma), "00:30:00");
    // Words that are not a time pass through unchanged, so a field can show them in place of a
    // time.
    EXPECT_EQ(formatTimeText("sem limite", "hh:mm:ss", comma), "sem limite");
}
