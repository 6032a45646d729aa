#include "text/Base64.h"

#include <gtest/gtest.h>

namespace orvex::text {
namespace {

TEST(Base64, RoundTripsEveryPaddingLength)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"user:p@ss w\xC3\xB6rd", "dXNlcjpwQHNzIHfDtnJk"},
        {std::string("\0\0\xFF\xFE\0", 5), "AAD//gA="},
    };
    for (const auto& [data, encoded] : cases) {
        EXPECT_EQ(base64Encode(data), encoded);
        EXPECT_EQ(base64Decode(encoded), data) << encoded;
    }
}

// OpenSSL alone reads "=" anywhere as zero bits and skips white space at the ends; such texts are refused here.
TEST(Base64, RejectsMalformedText)
{
    const std::string_view malformed[] = {"Z",      "Zg=",   "Zg===", "====", "A===",    "=AAA",     "Zg=A",
                                          "Zm9v\n", " Zm9v", "Zm 9",  "Zm9-", "Zm9\xC3", "Zg==Zg==", {"Zm\09", 4}};
    for (const std::string_view text : malformed)
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace orvex::text
