/*
 * Pins two views of a four-part version: text compared part by part as numbers, and a packed form
 * with one byte per part in 32 bits. Malformed text has to raise EConvertError on either path.
 */
#include "core/VersionNumbers.h"

#include <gtest/gtest.h>

#include "text/Integers.h"

namespace orvex {
namespace {

TEST(VersionNumbers, IsNewerVersionComparesPartsAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.3.4", "1.2.3.4", false},  {"4.10.0.0", "4.9.9.9", true}, {"4.9.9.9", "4.10.0.0", false},
        {" 2.0.0.0 ", "1.9.9.9", true}, {"1.0.0.10", "1.0.0.9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNewerVersion(c.a, c.b), c.newer) << c.a << " vs " << c.b;
    EXPECT_THROW(isNewerVersion("1.2.3", "1.2.3.4"), EConvertError);
    EXPECT_THROW(isNewerVersion("1.2.3.4", "1.2.x.4"), EConvertError);
    EXPECT_THROW(isNewerVersion("1.2.3.4.5", "1.2.3.4"), EConvertError);
}

TEST(VersionNumbers, PackedVersionTextRoundTrip)
{
    // Each byte is one part, highest first: 0x06, 0x02, 0x10, 0x0F give 6.2.16.15.
    EXPECT_EQ(versionToText(0x0602100Fu), "6.2.16.15");
    EXPECT_EQ(textToVersion("6.2.16.15"), 0x0602100Fu);
    EXPECT_EQ(textToVersion(versionToText(0xFFFEFDFCu)), 0xFFFEFDFCu);
    // Because the first part fills the top byte, packed values sort like versions.
    EXPECT_GT(textToVersion("10.0.0.0"), textToVersion("9.255.255.255"));
    for (const char* bad : {"1.2.3", "1.2.3.4.5", "1.2.3.256", "a.b.c.d", ""})
        EXPECT_THROW(textToVersion(bad), EConvertError) << bad;
}

} // namespace
} // namespace orvex
