#include "text/Trim.h"

#include <gtest/gtest.h>

namespace orvex::text {
namespace {

// Each helper removes exactly its own set at both ends and never anything inside.
TEST(Trim, EachHelperRemovesOnlyItsSet)
{
    struct Case {
        std::string_view input;
        std::string_view spaces, blanks, xml, controls;
    };
    const Case cases[] = {
        {"", "", "", "", ""},
        {"  a b  ", "a b", "a b", "a b", "a b"},
        {"\t a \t", "\t a \t", "a", "a", "a"},
        {"\r\n a\t\n", "\r\n a\t\n", "\r\n a\t\n", "a", "a"},
        {std::string_view("\x01\0 a \x1F", 6), std::string_view("\x01\0 a \x1F", 6),
         std::string_view("\x01\0 a \x1F", 6), std::string_view("\x01\0 a \x1F", 6), "a"},
        {" \xC2\xA0 a\x7F ", "\xC2\xA0 a\x7F", "\xC2\xA0 a\x7F", "\xC2\xA0 a\x7F", "\xC2\xA0 a\x7F"},
        {" \t\r\n ", "\t\r\n", "\r\n", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimSpaces(c.input), c.spaces) << c.input;
        EXPECT_EQ(trimBlanks(c.input), c.blanks) << c.input;
        EXPECT_EQ(trimXmlWhitespace(c.input), c.xml) << c.input;
        EXPECT_EQ(trimSpaceAndControls(c.input), c.controls) << c.input;
    }
}

} // namespace
} // namespace orvex::text
