/*
 * Pins down the small text functions by calling them with fixed inputs and comparing the results
 * exactly. Most inputs sit at an edge: an empty side, a missing separator, a search text longer
 * than the text searched, or a difference in case only. The tests share no state and can run in
 * any order. Two functions change an argument in place, so their tests check what is left in that
 * argument as well.
 */
#include "xmltv/StringHelpers.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using List = std::vector<std::string>;

TEST(StringHelpers, JoinWithLeavesOutTheSeparatorBesideAnEmptySide)
{
    EXPECT_EQ(joinWithBlank("", "x"), "x");
    EXPECT_EQ(joinWithBlank("x", ""), "x");
    EXPECT_EQ(joinWithBlank("", ""), "");
    EXPECT_EQ(joinWithBlank("a", "b"), "a b");
    EXPECT_EQ(joinWith("a", "b", " - "), "a - b");
    EXPECT_EQ(joinWith("", "b", " - "), "b");
    EXPECT_EQ(joinWith("a", "", " - "), "a");
}

TEST(StringHelpers, CutTokenTakesTextBeforeFirstSeparator)
{
    struct Case {
        std::string s;
        std::string token, rest;
    };
    // Text without a separator is all token, so "abc" and "a," both leave an empty rest. A loop
    // that stops at an empty rest therefore can't see a trailing empty field.
    const Case cases[] = {
        {"a,b,c", "a", "b,c"}, {",b", "", "b"}, {"abc", "abc", ""}, {"", "", ""}, {"a,", "a", ""},
    };
    for (const auto& c : cases) {
        // cutToken shortens its argument, so it gets a copy and c.s stays whole for the failure
        // messages.
        std::string s = c.s;
        EXPECT_EQ(cutToken(s, ','), c.token) << c.s;
        EXPECT_EQ(s, c.rest) << c.s;
    }
}

TEST(StringHelpers, JoinListAndJoinCredits)
{
    EXPECT_EQ(joinList({}, '/'), "");
    EXPECT_EQ(joinList({"a"}, '/'), "a");
    EXPECT_EQ(joinList({"a", "b", "c"}, ','), "a,b,c");
    EXPECT_EQ(joinCredits({}), "");
    // The full stop comes only with at least one name; the empty list above gives no text.
    EXPECT_EQ(joinCredits({"A"}), "A.");
    EXPECT_EQ(joinCredits({"A", "B"}), "A, B.");
}

TEST(StringHelpers, CommaTextToListKeepsBlanksAndReplacesContents)
{
    List list{"old"};
    commaTextToList(" de , at,ch", list);
    EXPECT_EQ(list, (List{" de ", " at", "ch"}));
    commaTextToList("a,,b,", list);
    EXPECT_EQ(list, (List{"a", "", "b", ""}));
    // Empty text gives no items, not one empty item, although "a,,b," yields four with two of them
    // empty.
    commaTextToList("", list);
    EXPECT_TRUE(list.empty());
}

TEST(StringHelpers, CharCountAndReplacements)
{
    EXPECT_EQ(strCharCount("a.b.c.d", '.'), 3);
    EXPECT_EQ(strCharCount("", '.'), 0);
    EXPECT_EQ(replaceHash("S", "3"), "S");
    EXPECT_EQ(replaceHash("S#E#", "3"), "S3E#");
    EXPECT_EQ(replaceHash("#", ""), "");
    EXPECT_EQ(replaceFirst("%d.%m.%d", "%d", "15"), "15.%m.%d");
    EXPECT_EQ(replaceFirst("abc", "B", "x"), "abc");
    // An empty search text counts as no match. A plain find would match at position 0 and give
    // "xabc".
    EXPECT_EQ(replaceFirst("abc", "", "x"), "abc");
}

TEST(StringHelpers, stripBlanksAndHyphens)
{
    EXPECT_EQ(stripBlanksAndHyphens("Das Erste - HD"), "DasErsteHD");
    EXPECT_EQ(stripBlanksAndHyphens("n-tv"), "ntv");
}

TEST(StringHelpers, MatchHelpers)
{
    EXPECT_TRUE(isContainedIn("", "abc", false));
    EXPECT_TRUE(isContainedIn("", "", false));
    EXPECT_FALSE(isContainedIn("abcd", "abc", true));
    EXPECT_TRUE(isContainedIn("ONE", "bbc one", true));
    EXPECT_FALSE(isContainedIn("ONE", "bbc one", false));
    // Only A-Z fold: bytes of UTF-8 letters compare exactly.
    EXPECT_FALSE(isContainedIn("\xC3\x84", "\xC3\xA4", true));

    EXPECT_TRUE(sharesSubstring("BBC One", "One HD", 3, true));
    EXPECT_FALSE(sharesSubstring("BBC One", "One HD", 8, true));
    EXPECT_FALSE(sharesSubstring("BBC One", "one HD", 3, false));
    // The common run "cde" has exactly the required 3 characters; in the next case only "cd" is
    // shared, so 3 is not reached.
    EXPECT_TRUE(sharesSubstring("abcdef", "xxcdexx", 3, false));
    EXPECT_FALSE(sharesSubstring("abcdef", "xxcdxx", 3, false));

    EXPECT_TRUE(sameFirstChars("ZDFneo", "zdf info", 3, true));
    EXPECT_FALSE(sameFirstChars("ZDFneo", "zdf info", 3, false));
    // Both texts need the full 3 characters, so "ZD" fails although all it has matches.
    EXPECT_FALSE(sameFirstChars("ZD", "ZDF", 3, true));
    EXPECT_FALSE(sameFirstChars("ARD", "ARTE", 3, true));
}

TEST(StringHelpers, PseudoAttributes)
{
    std::string decl = appendPseudoAttribute("", "version", "1.0");
    decl = appendPseudoAttribute(decl, "encoding", "UTF-8");
    // An empty value adds nothing, not even a blank or the name.
    decl = appendPseudoAttribute(decl, "standalone", "");
    EXPECT_EQ(decl, "version=\"1.0\" encoding=\"UTF-8\"");

    const std::string iso = "version=\"1.0\" encoding=\"ISO-8859-1\"";
    EXPECT_EQ(pseudoAttributeValue("encoding", iso), "ISO-8859-1");
    EXPECT_EQ(pseudoAttributeValue("version", iso), "1.0");
    EXPECT_EQ(pseudoAttributeValue("standalone", iso), "");
    EXPECT_EQ(pseudoAttributeValue("Encoding", iso), "");
    EXPECT_EQ(pseudoAttributeValue("encoding", "encoding='UTF-8'"), "'UTF-8'");
    // A lone quote is returned as it stands, because only a pair of double quotes around the value
    // is removed.
    EXPECT_EQ(pseudoAttributeValue("encoding", "encoding=\""), "\"");
}

} // namespace
} // namespace orvex
