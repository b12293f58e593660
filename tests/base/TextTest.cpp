/*
 * Pins the string helpers, whose positions count from one and whose searches give 0 when nothing
 * is found. Reaching past the end of a text is tolerated, while negative lengths, zero starts and
 * codes outside the range raise error 5, caught through errorNumber. Searching, replacing and
 * comparing are case-sensitive unless CompareMode::Text is passed. Character codes go through
 * Windows-1252 in both directions.
 */
#include "base/Text.h"

#include "ErrorNumber.h"

#include <gtest/gtest.h>

using namespace pel;
using pel::test::errorNumber;

TEST(Text, MidLeftRightCountFromOneAndToleratePastTheEnd)
{
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(mid(s, 1, 3), "abc");
    EXPECT_EQ(mid(s, 3), "cdef");
    // The length is cut to what remains, and a start beyond the end gives an empty text instead of
    // an error.
    EXPECT_EQ(mid(s, 6, 10), "f");
    EXPECT_EQ(mid(s, 7), "");
    EXPECT_EQ(mid(s, 100, 2), "");
    EXPECT_EQ(mid(s, 2, 0), "");
    EXPECT_EQ(left(s, 2), "ab");
    EXPECT_EQ(left(s, 10), "abcdef");
    EXPECT_EQ(right(s, 2), "ef");
    EXPECT_EQ(right(s, 0), "");
    EXPECT_EQ(right(s, 10), "abcdef");
}

TEST(Text, InvalidArgumentsRaiseFive)
{
    const QString s = QStringLiteral("abc");
    EXPECT_EQ(errorNumber([&] { mid(s, 0); }), 5);
    EXPECT_EQ(errorNumber([&] { mid(s, 1, -1); }), 5);
    EXPECT_EQ(errorNumber([&] { left(s, -1); }), 5);
    EXPECT_EQ(errorNumber([&] { right(s, -1); }), 5);
    EXPECT_EQ(errorNumber([&] { instr(0, s, "a"); }), 5);
    // Zero is refused although -1 is accepted as a start: -1 stands for the end of the text, as
    // the InstrRev test shows.
    EXPECT_EQ(errorNumber([&] { instrRev(s, "a", 0); }), 5);
    EXPECT_EQ(errorNumber([&] { space(-1); }), 5);
    EXPECT_EQ(errorNumber([&] { chr(256); }), 5);
    EXPECT_EQ(errorNumber([&] { chr(-1); }), 5);
    // An empty text has no first character to take a code from.
    EXPECT_EQ(errorNumber([&] { asc(QString()); }), 5);
}

TEST(Text, InstrEdges)
{
    struct Case {
        int start;
        const char* s;
        const char* find;
        CompareMode mode;
        int expected;
    };
    // The result counts from the beginning of the text, not from start: searching from 3 skips the
    // match at 2 and reports 5. From 6 only "c" is left, so "bc" no longer fits.
    const Case cases[] = {
        {1, "abcabc", "bc", CompareMode::Binary, 2},
        {3, "abcabc", "bc", CompareMode::Binary, 5},
        {6, "abcabc", "bc", CompareMode::Binary, 0},
        {1, "abcabc", "BC", CompareMode::Binary, 0},
        {1, "abcabc", "BC", CompareMode::Text, 2},
        {1, "abc", "x", CompareMode::Binary, 0},
        {1, "abc", "abcd", CompareMode::Binary, 0},
        {2, "abc", "", CompareMode::Binary, 2},    // empty find gives start
        {4, "abc", "", CompareMode::Binary, 0},    // start beyond the text
        {9, "abc", "a", CompareMode::Binary, 0},
        {1, "", "", CompareMode::Binary, 0},       // empty text
        {1, "", "a", CompareMode::Binary, 0},
        {3, "abc", "c", CompareMode::Binary, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instr(c.start, c.s, c.find, c.mode), c.expected)
            << c.start << " '" << c.s << "' '" << c.find << "'";
    }
    // Start and compare mode can be left out; the search then begins at 1.
    EXPECT_EQ(instr("C:\\KELU\\DADOS\\", "\\"), 3);
}

TEST(Text, InstrRevLooksWithinTheFirstStartCharacters)
{
    EXPECT_EQ(instrRev("abcabc", "bc"), 5);
    EXPECT_EQ(instrRev("abcabc", "bc", 6), 5);
    EXPECT_EQ(instrRev("abcabc", "bc", 5), 2);   // the match at 5 would end past 5
    EXPECT_EQ(instrRev("abcabc", "bc", 1), 0);
    EXPECT_EQ(instrRev("abcabc", "x"), 0);
    EXPECT_EQ(instrRev("abcabc", "", 4), 4);
    // With -1 the whole text counts, and an empty find gives the start position, here the length
    // 6.
    EXPECT_EQ(instrRev("abcabc", "", -1), 6);
    // A start greater than the length finds nothing, even though "a" occurs; it is not pulled back
    // to the end.
    EXPECT_EQ(instrRev("abcabc", "a", 7), 0);
    EXPECT_EQ(instrRev("aBcabc", "B", -1, CompareMode::Text), 5);
    // The last backslash is the 14th character, so what follows it is the bare file name.
    EXPECT_EQ(instrRev("C:\\KELU\\DADOS\\X.MDB", "\\"), 14);
}

TEST(Text, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("\t a \n"), "\t a \n");
    // Only the space character is removed. Trimming stops at the tab and at the line feed, where
    // QString::trimmed would take them too.
    EXPECT_EQ(trimBlanks(" \ta\n "), "\ta\n");
    EXPECT_EQ(trimBlanks("    "), "");
    EXPECT_EQ(ltrimBlanks("  a  "), "a  ");
    EXPECT_EQ(rtrimBlanks("  a  "), "  a");
    EXPECT_EQ(trimBlanks(QString()), "");
}

TEST(Text, ReplaceCountAndCase)
{
    EXPECT_EQ(replaceText("a@b@c", "@", "X"), "aXbXc");
    // The count limits replacements from the left: 1 changes the first match, 0 none, and -1 all
    // of them.
    EXPECT_EQ(replaceText("a@b@c", "@", "X", 1), "aXb@c");
    EXPECT_EQ(replaceText("a@b@c", "@", "X", 0), "a@b@c");
    // An empty find matches nothing, so the text comes back as it was.
    EXPECT_EQ(replaceText("a@b", "", "X"), "a@b");
    EXPECT_EQ(replaceText("aaa", "a", "aa"), "aaaaaa");   // replacement is not searched again
    EXPECT_EQ(replaceText("Nome nome", "NOME", "Ana", -1, CompareMode::Text), "Ana Ana");
    EXPECT_EQ(replaceText("Nome nome", "NOME", "Ana"), "Nome nome");
}

TEST(Text, SplitKeepsEmptyPartsAndGivesNothingForEmptyText)
{
    // QString::split would give one empty part here, so callers that count parts depend on this
    // difference.
    EXPECT_TRUE(splitText("", "#").isEmpty());
    EXPECT_EQ(splitText("a", "#"), QStringList({"a"}));
    EXPECT_EQ(splitText("1#2##4#", "#"), QStringList({"1", "2", "", "4", ""}));
    EXPECT_EQ(splitText("#", "#"), QStringList({"", ""}));
    EXPECT_EQ(splitText("7/12", "/"), QStringList({"7", "12"}));
    // An empty separator never splits; the whole text is the single part.
    EXPECT_EQ(splitText("a b", ""), QStringList({"a b"}));
    EXPECT_EQ(splitText("a<>b", "<>"), QStringList({"a", "b"}));
}

TEST(Text, CaseChangeKeepsLength)
{
    // Full Unicode upper-casing turns ß into SS and makes the text longer. It stays as it is here,
    // so positions found in one form remain valid in the other.
    EXPECT_EQ(ucase("ação straße"), QString::fromUtf8("AÇÃO STRAßE"));
    EXPECT_EQ(lcase("LIÇÃO"), QString::fromUtf8("lição"));
    EXPECT_EQ(space(3), "   ");
    EXPECT_EQ(space(0), "");
    EXPECT_EQ(stringOf(4, u'W'), "WWWW");
}

TEST(Text, ChrAndAscUseWindows1252)
{
    struct Case {
        int code;
        char16_t ch;
    };
    // Codes 0x80 to 0x9F are where Windows-1252 departs from Latin-1: 0x80 is the euro sign,
    // U+20AC. 0x81 has no character assigned and keeps its own value, so the round trip below
    // still holds.
    const Case cases[] = {
        {0, 0}, {10, u'\n'}, {34, u'"'}, {65, u'A'}, {127, 0x7F}, {0x80, 0x20AC}, {0x81, 0x0081},
        {0x85, 0x2026}, {0x92, 0x2019}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE7, 0x00E7}, {255, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chr(c.code), QChar(c.ch)) << c.code;
        // Code 0 makes a text of one null character, which is not empty and therefore gives 0, not
        // error 5.
        EXPECT_EQ(asc(QString(QChar(c.ch))), c.code) << c.code;
    }
    EXPECT_EQ(asc(QStringLiteral("Abc")), 65);
    // 63 is the question mark, put in place of a character that has no code.
    EXPECT_EQ(asc(QString(QChar(0x4E2D))), 63);   // outside the code page
}

TEST(Text, StrComp)
{
    EXPECT_EQ(strComp("abc", "abc"), 0);
    EXPECT_EQ(strComp("abc", "abd"), -1);
    EXPECT_EQ(strComp("b", "a"), 1);
    // Binary order goes by character code: A is 65 and a is 97, so capitals come first. The result
    // is reduced to -1, 0 or 1.
    EXPECT_EQ(strComp("ABC", "abc"), -1);
    EXPECT_EQ(strComp("ABC", "abc", CompareMode::Text), 0);
    EXPECT_EQ(strComp("", "a"), -1);
}
