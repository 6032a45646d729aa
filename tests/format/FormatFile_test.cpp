/*
 * Loads and saves format files and checks that nothing is lost on the way and that malformed item
 * lists are refused. A loaded file is held as item lists per place plus an ordered list of
 * settings, and both are written back on saving.
 */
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
    const FormatFile file = FormatFile::load(shipped);
    EXPECT_EQ(file.m_places[4], std::vector<std::uint16_t>{1050});
    ASSERT_FALSE(file.m_settings.empty());
    // A search limited to position 0, in other words a test for the prefix.
    EXPECT_EQ(file.m_settings.front().first.rfind("cbUseDescriptor", 0), 0u);

    test::TempDir dir;
    file.save(dir.path() + "Copy.xml");
    EXPECT_EQ(dir.read("Copy.xml"), platform::readWholeFile(shipped).value_or("unreadable"));
}

TEST(FormatFile, PlacesWithoutItemsAreLeftOutAndSettingsKeepTheirOrderAndEmptyValues)
{
    FormatFile file;
    // Not in ascending order on purpose: the items must come back as listed, not sorted.
    file.m_places[3] = {12, 5};
    file.m_settings = {{"edtStarOn", "X"}, {"edtSomeText", ""}, {"cbIgnorePart", "1"}};
    test::TempDir dir;
    file.save(dir.path() + "Mine.xml");
    const FormatFile read = FormatFile::load(dir.path() + "Mine.xml");
    EXPECT_EQ(read.m_places, file.m_places);
    EXPECT_EQ(read.m_settings, file.m_settings);
    EXPECT_EQ(dir.read("Mine.xml").find("name=\"0\""), std::string::npos);
}

TEST(FormatFile, AFileTheFormatterCannotReadIsRefused)
{
    const char* const cases[] = {
        "not xml",
        "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1,x</entry></section></settings>",
        "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1,,2</entry></section></settings>",
    };
    test::TempDir dir;
    for (const char* text : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before load opens the file. Truncating removes the previous case.
        std::ofstream(dir.path() + "Bad.xml", std::ios::binary | std::ios::trunc) << text;
        EXPECT_ANY_THROW(FormatFile::load(dir.path() + "Bad.xml")) << text;
    }
}

} // namespace
} // namespace orvex
