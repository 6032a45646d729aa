#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "format/FormatFiles.h"
#include "platform/Platform.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

TEST(FormatFile, TheShippedFormatReadsAndWritesBackByteForByte)
{
    const std::string shipped = std::string(ORVEX_SOURCE_DIR) + "/data/EPGFormats/Default.xml";
    const TFormatFile file = TFormatFile::Load(shipped);
    EXPECT_EQ(file.Places[4], std::vector<std::uint16_t>{1050});
    ASSERT_FALSE(file.Settings.empty());
    EXPECT_EQ(file.Settings.front().first.rfind("cbUseDescriptor", 0), 0u);

    test::TTempDir dir;
    file.Save(dir.Path() + "Copy.xml");
    EXPECT_EQ(dir.Read("Copy.xml"), platform::ReadWholeFile(shipped).value_or("unreadable"));
}

TEST(FormatFile, PlacesWithoutItemsAreLeftOutAndSettingsKeepTheirOrderAndEmptyValues)
{
    TFormatFile file;
    file.Places[3] = {12, 5};
    file.Settings = {{"edtStarOn", "X"}, {"edtSomeText", ""}, {"cbIgnorePart", "1"}};
    test::TTempDir dir;
    file.Save(dir.Path() + "Mine.xml");
    const TFormatFile read = TFormatFile::Load(dir.Path() + "Mine.xml");
    EXPECT_EQ(read.Places, file.Places);
    EXPECT_EQ(read.Settings, file.Settings);
    EXPECT_EQ(dir.Read("Mine.xml").find("name=\"0\""), std::string::npos);
}

TEST(FormatFile, AFileTheFormatterCannotReadIsRefused)
{
    const char* const cases[] = {
        "not xml",
        "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1,x</entry></section></settings>",
        "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1,,2</entry></section></settings>",
    };
    test::TTempDir dir;
    for (const char* text : cases) {
        std::ofstream(dir.Path() + "Bad.xml", std::ios::binary | std::ios::trunc) << text;
        EXPECT_ANY_THROW(TFormatFile::Load(dir.Path() + "Bad.xml")) << text;
    }
}

} // namespace
} // namespace orvex
