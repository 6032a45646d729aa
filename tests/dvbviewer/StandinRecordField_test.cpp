#include "common/EscapedField.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

std::string escaped(std::string_view text)
{
    std::string out = "[";
    standin::appendEscapedField(out, text);
    return out;
}

// Both stand-ins write their records with this escape; it passes long plain runs many bytes at a time, so every
// kind of byte is tried at every offset of fields around those runs' lengths.
TEST(StandinRecordField, EscapesEachKindOfByteAtEveryOffset)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\\", "\\\\"},    {"\t", "\\t"},     {"\r", "\\r"},           {"\n", "\\n"}, {std::string(1, '\0'), "\\x00"},
        {"\x01", "\\x01"}, {"\x1f", "\\x1F"}, {"\x7f", "\\x7F"},       {" ", " "},    {"~", "~"},
        {"\x80", "\x80"},  {"\xff", "\xff"},  {"\xc3\xa9", "\xc3\xa9"}};
    for (const auto& [byte, written] : cases) {
        for (std::size_t before = 0; before <= 40; ++before) {
            const std::size_t after = (before * 7) % 19;
            const std::string text = std::string(before, 'a') + byte + std::string(after, 'b');
            EXPECT_EQ(escaped(text), "[" + std::string(before, 'a') + written + std::string(after, 'b'))
                << "byte " << written << " after " << before;
        }
    }
}

TEST(StandinRecordField, EscapesEveryByteOfARunOfThem)
{
    EXPECT_EQ(escaped(""), "[");
    EXPECT_EQ(escaped("L1\r\nL2\\x\x01"), "[L1\\r\\nL2\\\\x\\x01");
    const std::string mixed = std::string(17, 'x') + "\t\t" + std::string(15, 'y') + "\\";
    EXPECT_EQ(escaped(mixed), "[" + std::string(17, 'x') + "\\t\\t" + std::string(15, 'y') + "\\\\");
    std::string newlines;
    for (int i = 0; i < 20; ++i)
        newlines += "\\n";
    EXPECT_EQ(escaped(std::string(20, '\n')), "[" + newlines);
}

} // namespace
