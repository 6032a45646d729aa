#include "xmltv/StringHelpers.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using TList = std::vector<std::string>;

TEST(StringHelpers, JoinWithLeavesOutTheSeparatorBesideAnEmptySide)
{
    EXPECT_EQ(JoinWithBlank("", "x"), "x");
    EXPECT_EQ(JoinWithBlank("x", ""), "x");
    EXPECT_EQ(JoinWithBlank("", ""), "");
    EXPECT_EQ(JoinWithBlank("a", "b"), "a b");
    EXPECT_EQ(JoinWith("a", "b", " - "), "a - b");
    EXPECT_EQ(JoinWith("", "b", " - "), "b");
    EXPECT_EQ(JoinWith("a", "", " - "), "a");
}

TEST(StringHelpers, CutTokenTakesTextBeforeFirstSeparator)
{
    struct TCase {
        std::string s;
        std::string token, rest;
    };
    const TCase cases[] = {
        {"a,b,c", "a", "b,c"}, {",b", "", "b"}, {"abc", "abc", ""}, {"", "", ""}, {"a,", "a", ""},
    };
    for (const auto& c : cases) {
        std::string s = c.s;
        EXPECT_EQ(CutToken(s, ','), c.token) << c.s;
        EXPECT_EQ(s, c.rest) << c.s;
    }
}

TEST(StringHelpers, JoinListAndJoinCredits)
{
    EXPECT_EQ(JoinList({}, '/'), "");
    EXPECT_EQ(JoinList({"a"}, '/'), "a");
    EXPECT_EQ(JoinList({"a", "b", "c"}, ','), "a,b,c");
    EXPECT_EQ(JoinCredits({}), "");
    EXPECT_EQ(JoinCredits({"A"}), "A.");
    EXPECT_EQ(JoinCredits({"A", "B"}), "A, B.");
}

TEST(StringHelpers, CommaTextToListKeepsBlanksAndReplacesContents)
{
    TList list{"old"};
    CommaTextToList(" de , at,ch", list);
    EXPECT_EQ(list, (TList{" de ", " at", "ch"}));
    CommaTextToList("a,,b,", list);
    EXPECT_EQ(list, (TList{"a", "", "b", ""}));
    CommaTextToList("", list);
    EXPECT_TRUE(list.empty());
}

TEST(StringHelpers, CharCountAndReplacements)
{
    EXPECT_EQ(StrCharCount("a.b.c.d", '.'), 3);
    EXPECT_EQ(StrCharCount("", '.'), 0);
    EXPECT_EQ(ReplaceHash("S", "3"), "S");
    EXPECT_EQ(ReplaceHash("S#E#", "3"), "S3E#");
    EXPECT_EQ(ReplaceHash("#", ""), "");
    EXPECT_EQ(ReplaceFirst("%d.%m.%d", "%d", "15"), "15.%m.%d");
    EXPECT_EQ(ReplaceFirst("abc", "B", "x"), "abc");
    EXPECT_EQ(ReplaceFirst("abc", "", "x"), "abc");
}

TEST(StringHelpers, StripBlanksAndHyphens)
{
    EXPECT_EQ(StripBlanksAndHyphens("Das Erste - HD"), "DasErsteHD");
    EXPECT_EQ(StripBlanksAndHyphens("n-tv"), "ntv");
}

TEST(StringHelpers, MatchHelpers)
{
    EXPECT_TRUE(IsContainedIn("", "abc", false));
    EXPECT_TRUE(IsContainedIn("", "", false));
    EXPECT_FALSE(IsContainedIn("abcd", "abc", true));
    EXPECT_TRUE(IsContainedIn("ONE", "bbc one", true));
    EXPECT_FALSE(IsContainedIn("ONE", "bbc one", false));
    // Only A-Z fold: bytes of UTF-8 letters compare exactly.
    EXPECT_FALSE(IsContainedIn("\xC3\x84", "\xC3\xA4", true));

    EXPECT_TRUE(SharesSubstring("BBC One", "One HD", 3, true));
    EXPECT_FALSE(SharesSubstring("BBC One", "One HD", 8, true));
    EXPECT_FALSE(SharesSubstring("BBC One", "one HD", 3, false));
    EXPECT_TRUE(SharesSubstring("abcdef", "xxcdexx", 3, false));
    EXPECT_FALSE(SharesSubstring("abcdef", "xxcdxx", 3, false));

    EXPECT_TRUE(SameFirstChars("ZDFneo", "zdf info", 3, true));
    EXPECT_FALSE(SameFirstChars("ZDFneo", "zdf info", 3, false));
    EXPECT_FALSE(SameFirstChars("ZD", "ZDF", 3, true));
    EXPECT_FALSE(SameFirstChars("ARD", "ARTE", 3, true));
}

TEST(StringHelpers, PseudoAttributes)
{
    std::string decl = AppendPseudoAttribute("", "version", "1.0");
    decl = AppendPseudoAttribute(decl, "encoding", "UTF-8");
    decl = AppendPseudoAttribute(decl, "standalone", "");
    EXPECT_EQ(decl, "version=\"1.0\" encoding=\"UTF-8\"");

    const std::string iso = "version=\"1.0\" encoding=\"ISO-8859-1\"";
    EXPECT_EQ(PseudoAttributeValue("encoding", iso), "ISO-8859-1");
    EXPECT_EQ(PseudoAttributeValue("version", iso), "1.0");
    EXPECT_EQ(PseudoAttributeValue("standalone", iso), "");
    EXPECT_EQ(PseudoAttributeValue("Encoding", iso), "");
    EXPECT_EQ(PseudoAttributeValue("encoding", "encoding='UTF-8'"), "'UTF-8'");
    EXPECT_EQ(PseudoAttributeValue("encoding", "encoding=\""), "\"");
}

} // namespace
} // namespace orvex
