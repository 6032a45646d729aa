#include "text/Ascii.h"

#include <gtest/gtest.h>

namespace orvex::text {
namespace {

TEST(Ascii, OnlyTheLettersAToZFoldTheirCase)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Tandrel.exe", "TANDREL.EXE", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"[", "{", false}, // 0x5B and 0x7B differ by the case bit but are no letters
        {"@", "`", false},
        {"\xC3\xBC", "\xC3\x9C", false}, // ü and Ü: UTF-8 stays as it is
        {"Cp1252", "CP1252", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(upperAscii("bst+01 z\xC3\xBC"), "BST+01 Z\xC3\xBC");
}

} // namespace
} // namespace orvex::text
