#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::text {
namespace {

TEST(Utf8, EncodesEachLengthAtItsBoundaries)
{
    const std::pair<char32_t, std::string> cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& [cp, utf8] : cases) {
        std::string out = "x";
        appendUtf8(out, cp);
        EXPECT_EQ(out, "x" + utf8) << std::hex << static_cast<unsigned long>(cp);
    }
}

TEST(Utf8, Windows1252)
{
    EXPECT_EQ(windows1252ToUtf8("A\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xE4\xFF"),
              "A\xE2\x82\xAC\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC5\xB8\xC2\xA0\xC3\xA4\xC3\xBF");
    std::string unassigned;
    for (int b = 0; b < 256; ++b)
        if (isUnassignedInWindows1252(static_cast<unsigned char>(b)))
            unassigned += static_cast<char>(b);
    EXPECT_EQ(unassigned, "\x81\x8D\x8F\x90\x9D");
}

TEST(decodeUtf8, InvalidBytesGoToTheFallbackAndOverlongFormsOnlyWhenStrict)
{
    const auto itself = [](unsigned char byte) { return static_cast<char32_t>(byte); };
    struct Case {
        std::string text;
        bool strict;
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {"Das Erste", true, U"Das Erste"},
        {"\xC3\xB6\xE2\x82\xAC\xF0\x9F\x93\xBA", true, U"ö€📺"},
        {"a\x80z", false, U"a\u0080z"},       // a lone continuation byte
        {"\xE2\x82", false, U"\u00E2\u0082"}, // a sequence cut off at the end
        {"\xC1\x81", false, U"A"},            // an overlong "A" read leniently
        {"\xC1\x81", true, U"\u00C1\u0081"},  // and refused byte by byte when strict
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text, itself, c.strict), c.expected) << c.text;
    EXPECT_EQ(decodeUtf8("\x80", windows1252CodePoint, true), U"€");
}

} // namespace
} // namespace orvex::text
