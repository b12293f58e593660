/*
 * Checks the conversions from text to number and from floating point to integers, including the
 * error number raised when one fails. Two ways of reading text are set against each other: val
 * takes whatever number the text begins with and ignores the locale, while textToDouble needs the
 * whole text to be a number in the given or default locale. Failures are caught through
 * errorNumber, where 0 means that nothing was raised, 6 marks an overflow and 13 a text that is no
 * number.
 */
#include "base/Numbers.h"

#include "ErrorNumber.h"

#include <gtest/gtest.h>

using namespace pel;
using pel::test::errorNumber;

TEST(Numbers, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, and an exponent
    // without digits is dropped, so "1e+" gives 1. Hexadecimal and octal values are signed by
    // their width: &H8000 fits 16 bits and becomes 32768 - 65536 = -32768, whereas &H10000 needs a
    // 17th bit and stays 65536. A bare & introduces octal, so &17 is 8 + 7 = 15.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"  12", 12},
        {"\t\n 7", 7},
        {"1 2 3", 123},                      // blanks inside the digits are skipped
        {"1615 198th Street", 1615198},
        {"12abc", 12},
        {"3.75", 3.75},
        {"3,75", 3},                          // always the point, whatever the locale
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.5", -0.5},
        {"- 5", -5},
        {"+7", 7},
        {"--5", 0},
        {"-", 0},
        {".", 0},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2d2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"1.5e1x", 15},
        {"007", 7},
        {"12\r\n", 12},
        {"&H10", 16},
        {"&hff", 255},
        {"&HFFFF", -1},                       // 16-bit when it fits in 16 bits
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&17", 15},
        {"&H1G", 1},
        {"&H", 0},
        {"&X1", 0},
        {"1000 Lição", 1000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Numbers, ValOverflowRaisesSix)
{
    EXPECT_EQ(errorNumber([] { val("1e400"); }), 6);
    // Nine hexadecimal digits need 33 bits, one more than the widest integer form accepted.
    EXPECT_EQ(errorNumber([] { val("&H100000000"); }), 6);
    EXPECT_EQ(errorNumber([] { val("1e308"); }), 0);
    EXPECT_DOUBLE_EQ(val("1e-400"), 0);   // too small is zero, not an error
}

TEST(Numbers, RoundHalfEven)
{
    struct Case {
        double value, expected;
    };
    // A tie goes to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up; 2.5001 is
    // no tie and goes to 3. At 1e15 a double still holds the half exactly, so the last row is a
    // true tie as well.
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7}, {-7.2, -7}, {1e15 + 0.5, 1e15},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(Numbers, IntegerConversionsRoundHalfEvenAndOverflow)
{
    EXPECT_EQ(toInteger16(2.5), 2);
    EXPECT_EQ(toInteger16(3.5), 4);
    EXPECT_EQ(toInteger16(-2.5), -2);
    EXPECT_EQ(toInteger16(32767.4), 32767);
    // The range is checked after rounding: -32768.5 becomes the even -32768 and fits, while
    // 32767.5 becomes 32768 and overflows.
    EXPECT_EQ(toInteger16(-32768.5), -32768);   // halves to even stays in range
    EXPECT_EQ(toLong32(2147483647.0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(toLong32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(toLong32(40000.5), 40000);

    // NaN compares false with every bound, so a conversion that tests only for "too small" or "too
    // large" would let it through.
    const double overflows16[] = {32767.5, 32768, -32768.6, -40000, 1e300, std::nan("")};
    for (double v : overflows16)
        EXPECT_EQ(errorNumber([v] { toInteger16(v); }), 6) << v;
    const double overflows32[] = {2147483647.5, 2147483648.0, -2147483649.0, std::nan("")};
    for (double v : overflows32)
        EXPECT_EQ(errorNumber([v] { toLong32(v); }), 6) << v;
}

TEST(Numbers, TextToDoubleFollowsTheLocale)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* text;
        // A reference, so br and us must outlive the table.
        const QLocale& locale;
        double expected;
    };
    const Case cases[] = {
        {"5,25", br, 5.25},  {"5.25", us, 5.25}, {" 12 ", br, 12},  {"-3,5", br, -3.5},
        {"1.234,5", br, 1234.5}, {"1,234.5", us, 1234.5},
        {"1.5", br, 15},     // the point is a group separator there, and ignored
        {"2E3", us, 2000},   {"&H10", br, 16}, {"+4", us, 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(textToDouble(c.text, c.locale), c.expected) << c.text;

    // Unlike val, nothing may be left over: "12abc" is a mismatch here, not 12. In the Brazilian
    // locale "1,2,3" has two decimal separators.
    const char* mismatches[] = {"", " ", "abc", "12abc", "1,2,3", "75%", "-", "1e", "5,25,", "&H", "&HG"};
    for (const char* t : mismatches) {
        EXPECT_EQ(errorNumber([&] { textToDouble(t, br); }), 13) << t;
        EXPECT_FALSE(isNumeric(t, br)) << t;
    }
    EXPECT_TRUE(isNumeric("12,50", br));
    EXPECT_FALSE(isNumeric("12,50.1", br));
    // isNumeric also says no to a number that is too large, although the conversion reports that
    // as 6 and not as 13.
    EXPECT_FALSE(isNumeric("1e400", us));
    EXPECT_EQ(errorNumber([&] { textToDouble("1e400", us); }), 6);
    // 1e39 is a fine double but lies above the largest float, about 3.4e38.
    EXPECT_EQ(errorNumber([&] { textToSingle("1e39", us); }), 6);
    EXPECT_FLOAT_EQ(textToSingle("0,1", br), 0.1f);
}

TEST(Numbers, TextToDoubleUsesTheDefaultLocale)
{
    // The process-wide default decides when no locale is passed; it is restored below for the
    // tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_DOUBLE_EQ(textToDouble("2,5"), 2.5);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(textToDouble("2.5"), 2.5);
    QLocale::setDefault(QLocale::system());
}
