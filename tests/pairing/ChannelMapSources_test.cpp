/*
 * Checks how the setting that names channel maps is split into entries and how each entry is
 * loaded, from a file or from a web address. The fixture serves one address from a loopback server
 * and collects the loader's messages, since a source that fails is reported there while the others
 * still load. One test turns the server to 404 between two loads, so its second load depends on
 * the copy that the first one left in the temporary folder.
 */
#include "pairing/ChannelMapSources.h"

#include "core/Folders.h"
#include "grab/GrabTestSupport.h"
#include "support/Compress.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace orvex {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kMap = "<channels>\n"
                             "<channel id=\"ZDF.de\">1:0:1:6D66:437:1:C00000:0:0:0:</channel>\n"
                             "<channel id=\"Broken.de\">1:0:1:6D66</channel>\n"
                             "</channels>\n";

TEST(ChannelMapSources, SettingEntriesAndCacheNames)
{
    EXPECT_EQ(splitChannelMapSetting(" a.xml , ,https://x.org/m.xml,"),
              (std::vector<std::string>{"a.xml", "https://x.org/m.xml"}));
    EXPECT_TRUE(splitChannelMapSetting("").empty());
    // The whole address shapes the cache name, not just its last part: v=1 and v=2 share a file
    // name but must not share a cached copy.
    const std::string a = channelMapCacheFile("https://x.org/maps/rytec.channels.xml?v=1", "/data/");
    EXPECT_EQ(a.rfind("/data/ChannelMaps/rytec.channels.xml-", 0), 0u) << a;
    EXPECT_NE(a, channelMapCacheFile("https://x.org/maps/rytec.channels.xml?v=2", "/data/"));
    // A path ending in dots yields no file name, so the cache name falls back to one that starts
    // with map.
    EXPECT_EQ(channelMapCacheFile("http://x.org/../", "/d/").rfind("/d/ChannelMaps/map", 0), 0u);
}

class ChannelMapSourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    ChannelMap load(const std::string& setting)
    {
        m_lines.clear();
        return loadChannelMaps(setting, m_dir.path(), [this](const std::string& line) { m_lines.push_back(line); });
    }

    test::TempDir m_dir;
    std::vector<std::string> m_lines;
    // Declared before the server whose handler reads it, so it exists before the first request and
    // outlives the server. It is atomic because a test changes it while the server is up.
    std::atomic<bool> m_serve{true};
    test::LoopbackServer m_server{[this](httplib::Server& s) {
        s.Get("/map.xml", [this](const httplib::Request&, httplib::Response& res) {
            if (m_serve)
                res.set_content(kMap, test::kUncompressedType);
            else
                res.status = 404;
        });
    }};
};

TEST_F(ChannelMapSourcesTest, FilesOfTheDataFolderPlainOrCompressed)
{
    m_dir.write("maps/plain.xml", kMap);
    m_dir.write("packed.xml.gz", test::gzip("<channel id=\"ARD.de\">1:0:19:283D:3FB:1:C00000:0:0:0:</channel>\n"));
    // A relative entry starts at the data folder, a full path is taken as it stands, and the blank
    // after a comma is dropped.
    const ChannelMap map = load("maps/plain.xml, " + m_dir.path() + "packed.xml.gz, missing.xml");
    EXPECT_EQ(map.servicesOf("ZDF.de").size(), 1u);
    EXPECT_EQ(map.servicesOf("ARD.de").size(), 1u);
    EXPECT_THAT(m_lines, Contains("Channel map maps/plain.xml: 1 malformed line(s) skipped"));
    EXPECT_THAT(m_lines, Contains("WARNING: Channel map " + m_dir.path() + "missing.xml not found; it is left out"));
}

TEST_F(ChannelMapSourcesTest, ADownloadedMapIsKeptForWhenTheServerFails)
{
    const std::string url = m_server.url("/map.xml");
    EXPECT_EQ(load(url).servicesOf("ZDF.de").size(), 1u);
    EXPECT_THAT(m_lines, Contains(HasSubstr("Finished: ")));

    m_serve = false;
    const ChannelMap kept = load(url);
    EXPECT_EQ(kept.servicesOf("ZDF.de").size(), 1u);
    EXPECT_THAT(m_lines, Contains("WARNING: Channel map " + url +
                                  " could not be downloaded; the copy kept from before is used"));

    // Nothing was loaded from this address before, so there is no kept copy to fall back on.
    const ChannelMap none = load(m_server.url("/other.xml"));
    EXPECT_TRUE(none.empty());
    EXPECT_THAT(m_lines, Contains("WARNING: Channel map " + m_server.url("/other.xml") +
                                  " could not be downloaded; it is left out"));
}

TEST_F(ChannelMapSourcesTest, AFileThatIsNotAMapGivesNoEntries)
{
    // The explicit length 4 keeps the zero byte that ends the gzip header; a plain literal would
    // stop before it.
    m_dir.write("bad.gz", std::string("\x1f\x8b\x08\x00", 4) + "garbage");
    const ChannelMap map = load("bad.gz");
    EXPECT_TRUE(map.empty());
    EXPECT_THAT(m_lines, Contains(HasSubstr("WARNING: Channel map bad.gz cannot be read (")));
}

} // namespace
} // namespace orvex
