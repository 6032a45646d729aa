#include "text/Integers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvex::text {
namespace {

// Every number field, setting and stored list of both programs reads integers through this one rule.
TEST(Integers, OneReadingOfDecimalIntegers)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> value; // nullopt: refused
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+5", 5},
        {"-5", -5},
        {" \t7\r\n", 7},
        {"007", 7},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"5x", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"\xC2\xA0"
         "5",
         std::nullopt}, // a no-break space is not white space here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 99;
        EXPECT_EQ(tryStrToInt64(c.text, value), c.value.has_value());
        EXPECT_EQ(value, c.value.value_or(99));
    }
}

TEST(Integers, ThirtyTwoBitReadingRefusesWhatDoesNotFit)
{
    int value = 1;
    EXPECT_TRUE(tryStrToInt("-2147483648", value));
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_TRUE(tryStrToInt("2147483647", value));
    EXPECT_EQ(value, INT32_MAX);
    EXPECT_FALSE(tryStrToInt("2147483648", value));
    EXPECT_FALSE(tryStrToInt("+-1", value));
    EXPECT_EQ(value, INT32_MAX);
}

} // namespace
} // namespace orvex::text
