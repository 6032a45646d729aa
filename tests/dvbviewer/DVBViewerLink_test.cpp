#include "DVBViewerStandinFixture.h"

#include "core/OrvexException.h"
#include "dvbviewer/DBusDVBViewer.h"
#include "dvbviewer/DVBViewerLink.h"
#include "dvbviewer/DVBViewerSession.h"
#include "pairing/ChannelLists.h"
#include "support/FailingConnector.h"

#include <thread>

namespace orvex::test {
namespace {

class DVBViewerLinkTest : public DVBViewerStandinTest {
protected:
    void connect()
    {
        m_link.createDVBViewerLink();
        m_link.connectDVBViewer();
    }
    // Needs connect first. The default stop lets the read run to its end.
    void read(const std::function<bool()>& stop = [] { return false; })
    {
        m_link.readDVBViewerChannels(
            m_channels, [this](const std::string& s) { m_messages.push_back(s); }, stop);
    }

    // The connector and m_runError stand before m_link because the link is built from them and
    // sets codes later on, so they have to outlive it.
    DBusDVBViewerConnector m_connector;
    RunErrorCode m_runError;
    DVBViewerLink m_link{m_runError, m_connector};
    DVBVChannelList m_channels;
    std::vector<std::string> m_messages;
};

TEST_F(DVBViewerLinkTest, CreationFailureSetsCreatingDVBViewer)
{
    FailingConnector failing(false, "no bus");
    DVBViewerLink link(m_runError, failing);
    EXPECT_THROW(link.createDVBViewerLink(), EDVBViewerError);
    EXPECT_EQ(m_runError.get(), RunError::CreatingDVBViewer);
}

TEST_F(DVBViewerLinkTest, ConnectingWithoutDVBViewerSetsNoConnection)
{
    m_link.createDVBViewerLink();
    EXPECT_EQ(m_runError.get(), RunError::None);
    EXPECT_THROW(m_link.connectDVBViewer(), EDVBViewerError);
    EXPECT_EQ(m_runError.get(), RunError::NoDVBViewerConnection);
    EXPECT_FALSE(m_link.isConnected());
}

TEST_F(DVBViewerLinkTest, ConnectsAndReadsTheVersion)
{
    startStandin({"--version", "7.1.2.3"});
    connect();
    EXPECT_TRUE(m_link.isConnected());
    EXPECT_EQ(m_link.versionText(), "7.1.2.3");
    m_link.disconnectDVBViewer();
    EXPECT_FALSE(m_link.isConnected());
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(DVBViewerLinkTest, DVBViewerClosingSetsDVBViewerClosed)
{
    startStandin();
    connect();
    // The command goes through a session of its own, so the link learns of the closing only by the
    // event. That sets the code from another thread, and the loop waits up to about 5 seconds for
    // it.
    EXPECT_TRUE(DVBViewerSession(m_connector, dvbViewerSessionHost()).sendDVBViewerCommand(kCmdCloseDVBViewer));
    for (int i = 0; i < 500 && m_runError.get() != RunError::DVBViewerClosed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_runError.get(), RunError::DVBViewerClosed);
}

TEST_F(DVBViewerLinkTest, DisconnectedLinkIgnoresTheCloseEvent)
{
    startStandin();
    connect();
    m_link.disconnectDVBViewer();
    EXPECT_TRUE(DVBViewerSession(m_connector, dvbViewerSessionHost()).sendDVBViewerCommand(kCmdCloseDVBViewer));
    EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 0);
    // Leaves a late event time to arrive; the code has to stay None.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(DVBViewerLinkTest, ReadsDistinctChannelsWithTheirFlagsAndFavourites)
{
    // Three of the five rows remain: No PIDs has neither audio nor video, and the HD copy repeats
    // the IDs of the first row, whose name wins. channelNo is the position in the full list, which
    // is why the numbers run 0, 3, 4.
    writeChannelsDat(
        dataFolder() + "channels.dat",
        {{.name = "Das Erste", .sid = 28106, .tid = 1101, .nid = 1, .tunerType = 1, .flags = 0x09},
         {.name = "No PIDs", .sid = 5, .tid = 5, .nid = 5, .audioPID = 0, .videoPID = 0},
         {.name = "Das Erste HD copy", .sid = 28106, .tid = 1101, .nid = 1, .tunerType = 1},
         {.name = "Radio", .sid = 1, .tid = 2, .nid = 3, .tunerType = 0, .videoPID = 0, .category = "Radio"},
         {.name = "Tuner 255", .sid = 7, .tid = 8, .nid = 9, .tunerType = 255}});
    m_dir.write("dvbviewer/favorites.txt", "1080389066|Das Erste\n");
    startStandin();
    connect();
    read();

    EXPECT_EQ(m_messages,
              (std::vector<std::string>{"Reading 5 DVBViewer Channels", "Different DVBViewer Channels found :3"}));
    ASSERT_EQ(m_channels.count(), 3);
    const DVBVChannel& first = *m_channels[0];
    EXPECT_EQ(first.rEPGChannelID, EPGChannelID::fromChannel(28106, 1101, 1, 1));
    EXPECT_EQ(first.name, "Das Erste");
    EXPECT_EQ(first.root, "Astra 19.2E");
    EXPECT_EQ(first.category, "TV");
    EXPECT_EQ(first.channelNo, 0);
    EXPECT_TRUE(first.isEncrypted);
    EXPECT_FALSE(first.isRadio);
    EXPECT_TRUE(first.isFavorite);

    const DVBVChannel& radio = *m_channels[1];
    // Tuner type plus one, NID, TID and SID, packed 16 bits apart: 1 x 2^48 + 3 x 2^32 + 2 x 65536
    // + 1.
    EXPECT_EQ(radio.rEPGChannelID.id(), 281487861743617);
    EXPECT_EQ(radio.channelNo, 3);
    EXPECT_TRUE(radio.isRadio);
    EXPECT_FALSE(radio.isEncrypted);
    EXPECT_FALSE(radio.isFavorite);

    // 255 plus one wraps to 0 in eight bits.
    EXPECT_EQ(m_channels[2]->rEPGChannelID.m_tunerType, 0);
    EXPECT_EQ(m_channels[2]->channelNo, 4);
    EXPECT_EQ(m_channels.find(EPGChannelID::fromChannel(1, 2, 3, 0)), m_channels[1]);
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(DVBViewerLinkTest, ReadsATabSeparatedListGivenToTheStandin)
{
    // Columns in another order than the real lists, an unknown one, a root and category per row or none, a cell
    // that is not UTF-8, a data service and a repeated service.
    const std::string list = m_dir.write(
        "astra.tsv",
        "kind\tname\tsid\ttsid\tonid\tencrypted\tprovider\tnamespace\ttransponder\tcomment\troot\tcategory\n"
        "tv\tDas Erste HD\t10301\t1019\t1\tunknown\tARD\t00c00000\t11494H\tx\t\t\n"
        "radio\tBayern 1\t28400\t1093\t1\tunknown\tARD\t00c00000\t11053H\t\tMy Dish\tRadio ARD\n"
        "tv\tSky Cin\xe9ma\t10\t11\t133\tyes\t\t\t12070H\t\t\t\n"
        "other\tEPG data\t1\t2\t3\tunknown\tX\t\t\t\t\t\n"
        "\n"
        "tv\tDas Erste HD again\t10301\t1019\t1\tunknown\tARD\t00c00000\t11494H\t\t\t\n");
    startStandin({"--channels", list});
    connect();
    read();

    EXPECT_EQ(m_messages,
              (std::vector<std::string>{"Reading 5 DVBViewer Channels", "Different DVBViewer Channels found :3"}));
    ASSERT_EQ(m_channels.count(), 3);
    struct Expected {
        EPGChannelID id;
        std::string root, name, category;
        bool encrypted, radio;
        int number;
    };
    // An empty root falls back to the position in the namespace (0x00C0 is 192, so 19.2E) and,
    // without a namespace, to the file's name, astra. An empty category falls back to the
    // provider, and for the Sky row, which has none, to TV. The byte E9 is read as Latin-1.
    // Encryption given as unknown counts as not encrypted. The data row is among the 5 rows read
    // but yields no channel.
    const std::vector<Expected> expected{
        {EPGChannelID::fromChannel(10301, 1019, 1, 1), "19.2E", "Das Erste HD", "ARD", false, false, 0},
        {EPGChannelID::fromChannel(28400, 1093, 1, 1), "My Dish", "Bayern 1", "Radio ARD", false, true, 1},
        {EPGChannelID::fromChannel(10, 11, 133, 1), "astra", "Sky Cin\u00e9ma", "TV", true, false, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DVBVChannel& c = *m_channels[static_cast<int>(i)];
        const Expected& e = expected[i];
        EXPECT_EQ(c.rEPGChannelID, e.id) << i;
        EXPECT_EQ(c.root, e.root) << i;
        EXPECT_EQ(c.name, e.name) << i;
        EXPECT_EQ(c.category, e.category) << i;
        EXPECT_EQ(c.isEncrypted, e.encrypted) << i;
        EXPECT_EQ(c.isRadio, e.radio) << i;
        EXPECT_EQ(c.channelNo, e.number) << i;
    }
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(DVBViewerLinkTest, WholeFileRootAndCategoryFillRowsWithoutTheirOwn)
{
    const std::string list = m_dir.write("list.tsv", "name\tsid\troot\n"
                                                     "A\t1\t\n"
                                                     "B\t2\tOwn root\n");
    // The options only fill gaps: row A has an empty root and the file has no category column,
    // while row B keeps its own root.
    startStandin({"--channels", list, "--channels-root", "Hotbird 13.0E", "--channels-category", "Favourites"});
    connect();
    read();
    ASSERT_EQ(m_channels.count(), 2);
    EXPECT_EQ(m_channels[0]->root, "Hotbird 13.0E");
    EXPECT_EQ(m_channels[1]->root, "Own root");
    EXPECT_EQ(m_channels[0]->category, "Favourites");
}

// The real list of an Astra 19.2E receiver: every TV and radio service, its data services left out.
TEST_F(DVBViewerLinkTest, ServesTheRealAstraList)
{
    const std::string list = ORVEX_AUTOPAIR_DATA "/channels-astra.tsv";
    if (!std::filesystem::exists(list))
        GTEST_SKIP() << list << " is absent";
    startStandin({"--channels", list});
    connect();
    read();
    EXPECT_EQ(m_messages, (std::vector<std::string>{"Reading 1229 DVBViewer Channels",
                                                    "Different DVBViewer Channels found :1082"}));
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(DVBViewerLinkTest, StopRequestEndsTheReadWithoutTheClosingLine)
{
    writeChannelsDat(dataFolder() + "channels.dat",
                     {{.name = "A", .sid = 1, .tid = 1, .nid = 1}, {.name = "B", .sid = 2, .tid = 1, .nid = 1}});
    startStandin();
    connect();
    // The stop takes effect only after a channel has been added, so one of the two is in the list
    // when the read returns, without an exception.
    read([] { return true; });
    EXPECT_EQ(m_messages, std::vector<std::string>{"Reading 2 DVBViewer Channels"});
    EXPECT_EQ(m_channels.count(), 1);
}

TEST_F(DVBViewerLinkTest, FailedReadSetsReadingChannelsUnlessACodeIsSet)
{
    m_dir.write("dvbviewer/channels.dat", "B2C2 broken");
    startStandin();
    connect();
    EXPECT_THROW(read(), EDVBViewerError);
    EXPECT_EQ(m_runError.get(), RunError::ReadingDVBViewerChannels);

    // set replaces the code left by the first read. The second failure then leaves Cancelled
    // alone, so the earlier reason survives.
    m_runError.set(RunError::Cancelled);
    EXPECT_THROW(read(), EDVBViewerError);
    EXPECT_EQ(m_runError.get(), RunError::Cancelled);
}

TEST_F(DVBViewerLinkTest, ReadingNeedsTheLink)
{
    // Neither create nor connect has run: the read throws OrvexException and still records its
    // code.
    EXPECT_THROW(read(), OrvexException);
    EXPECT_EQ(m_runError.get(), RunError::ReadingDVBViewerChannels);
}

TEST(favoriteKey, PacksTunerAudioPIDAndSID)
{
    struct Case {
        std::uint8_t tuner;
        std::int64_t audio;
        std::uint16_t sid;
        std::string key;
    };
    // The key is tuner x 2^29 + audio x 65536 + SID, with the tuner term cut to 32 bits and the
    // sum held in 64. An empty key means overflow: INT64_MAX / 65536 + 1 is too large for the
    // product; INT64_MAX / 65536 with SID 65535 gives exactly INT64_MAX, so 7 x 2^29 more is too
    // much; INT64_MIN overflows downwards.
    for (const Case& c :
         {Case{2, 101, 28106, "1080389066|X"}, Case{0, 0, 0, "0|X"}, Case{8, 0, 1, "1|X"}, // 8 x 2^29 leaves 32 bits
          Case{7, 65535, 65535, "8053063679|X"}, // 3758096384 + 65535 x 65536 + 65535
          Case{1, INT64_MAX / 65536 + 1, 0, ""}, Case{7, INT64_MAX / 65536, 65535, ""}, Case{0, INT64_MIN, 0, ""}}) {
        EXPECT_EQ(favoriteKey(c.tuner, c.audio, c.sid, "X"), c.key);
    }
}

} // namespace
} // namespace orvex::test
