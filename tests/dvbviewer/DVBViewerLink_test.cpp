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

class DVBViewerLinkTest : public TDVBViewerStandinTest {
protected:
    void Connect()
    {
        Link.CreateDVBViewerLink();
        Link.ConnectDVBViewer();
    }
    void Read(const std::function<bool()>& stop = [] { return false; })
    {
        Link.ReadDVBViewerChannels(
            Channels, [this](const std::string& s) { Messages.push_back(s); }, stop);
    }

    TDBusDVBViewerConnector Connector;
    TRunErrorCode RunError;
    TDVBViewerLink Link{RunError, Connector};
    TDVBVChannelList Channels;
    std::vector<std::string> Messages;
};

TEST_F(DVBViewerLinkTest, CreationFailureSetsCreatingDVBViewer)
{
    TFailingConnector failing(false, "no bus");
    TDVBViewerLink link(RunError, failing);
    EXPECT_THROW(link.CreateDVBViewerLink(), EDVBViewerError);
    EXPECT_EQ(RunError.Get(), TRunError::CreatingDVBViewer);
}

TEST_F(DVBViewerLinkTest, ConnectingWithoutDVBViewerSetsNoConnection)
{
    Link.CreateDVBViewerLink();
    EXPECT_EQ(RunError.Get(), TRunError::None);
    EXPECT_THROW(Link.ConnectDVBViewer(), EDVBViewerError);
    EXPECT_EQ(RunError.Get(), TRunError::NoDVBViewerConnection);
    EXPECT_FALSE(Link.IsConnected());
}

TEST_F(DVBViewerLinkTest, ConnectsAndReadsTheVersion)
{
    StartStandin({"--version", "7.1.2.3"});
    Connect();
    EXPECT_TRUE(Link.IsConnected());
    EXPECT_EQ(Link.VersionText(), "7.1.2.3");
    Link.DisconnectDVBViewer();
    EXPECT_FALSE(Link.IsConnected());
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(DVBViewerLinkTest, DVBViewerClosingSetsDVBViewerClosed)
{
    StartStandin();
    Connect();
    EXPECT_TRUE(TDVBViewerSession(Connector, DVBViewerSessionHost()).SendDVBViewerCommand(cmdCloseDVBViewer));
    for (int i = 0; i < 500 && RunError.Get() != TRunError::DVBViewerClosed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RunError.Get(), TRunError::DVBViewerClosed);
}

TEST_F(DVBViewerLinkTest, DisconnectedLinkIgnoresTheCloseEvent)
{
    StartStandin();
    Connect();
    Link.DisconnectDVBViewer();
    EXPECT_TRUE(TDVBViewerSession(Connector, DVBViewerSessionHost()).SendDVBViewerCommand(cmdCloseDVBViewer));
    EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(DVBViewerLinkTest, ReadsDistinctChannelsWithTheirFlagsAndFavourites)
{
    WriteChannelsDat(
        DataFolder() + "channels.dat",
        {{.Name = "Das Erste", .SID = 28106, .TID = 1101, .NID = 1, .TunerType = 1, .Flags = 0x09},
         {.Name = "No PIDs", .SID = 5, .TID = 5, .NID = 5, .AudioPID = 0, .VideoPID = 0},
         {.Name = "Das Erste HD copy", .SID = 28106, .TID = 1101, .NID = 1, .TunerType = 1},
         {.Name = "Radio", .SID = 1, .TID = 2, .NID = 3, .TunerType = 0, .VideoPID = 0, .Category = "Radio"},
         {.Name = "Tuner 255", .SID = 7, .TID = 8, .NID = 9, .TunerType = 255}});
    Dir.Write("dvbviewer/favorites.txt", "1080389066|Das Erste\n");
    StartStandin();
    Connect();
    Read();

    EXPECT_EQ(Messages,
              (std::vector<std::string>{"Reading 5 DVBViewer Channels", "Different DVBViewer Channels found :3"}));
    ASSERT_EQ(Channels.Count(), 3);
    const TDVBVChannel& first = *Channels[0];
    EXPECT_EQ(first.rEPGChannelID, TEPGChannelID::FromChannel(28106, 1101, 1, 1));
    EXPECT_EQ(first.Name, "Das Erste");
    EXPECT_EQ(first.Root, "Astra 19.2E");
    EXPECT_EQ(first.Category, "TV");
    EXPECT_EQ(first.ChannelNo, 0);
    EXPECT_TRUE(first.IsEncrypted);
    EXPECT_FALSE(first.IsRadio);
    EXPECT_TRUE(first.IsFavorite);

    const TDVBVChannel& radio = *Channels[1];
    EXPECT_EQ(radio.rEPGChannelID.ID(), 281487861743617);
    EXPECT_EQ(radio.ChannelNo, 3);
    EXPECT_TRUE(radio.IsRadio);
    EXPECT_FALSE(radio.IsEncrypted);
    EXPECT_FALSE(radio.IsFavorite);

    EXPECT_EQ(Channels[2]->rEPGChannelID.TunerType, 0);
    EXPECT_EQ(Channels[2]->ChannelNo, 4);
    EXPECT_EQ(Channels.Find(TEPGChannelID::FromChannel(1, 2, 3, 0)), Channels[1]);
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(DVBViewerLinkTest, ReadsATabSeparatedListGivenToTheStandin)
{
    // Columns in another order than the real lists, an unknown one, a root and category per row or none, a cell
    // that is not UTF-8, a data service and a repeated service.
    const std::string list =
        Dir.Write("astra.tsv",
                  "kind\tname\tsid\ttsid\tonid\tencrypted\tprovider\tnamespace\ttransponder\tcomment\troot\tcategory\n"
                  "tv\tDas Erste HD\t10301\t1019\t1\tunknown\tARD\t00c00000\t11494H\tx\t\t\n"
                  "radio\tBayern 1\t28400\t1093\t1\tunknown\tARD\t00c00000\t11053H\t\tMy Dish\tRadio ARD\n"
                  "tv\tSky Cin\xe9ma\t10\t11\t133\tyes\t\t\t12070H\t\t\t\n"
                  "other\tEPG data\t1\t2\t3\tunknown\tX\t\t\t\t\t\n"
                  "\n"
                  "tv\tDas Erste HD again\t10301\t1019\t1\tunknown\tARD\t00c00000\t11494H\t\t\t\n");
    StartStandin({"--channels", list});
    Connect();
    Read();

    EXPECT_EQ(Messages,
              (std::vector<std::string>{"Reading 5 DVBViewer Channels", "Different DVBViewer Channels found :3"}));
    ASSERT_EQ(Channels.Count(), 3);
    struct Expected {
        TEPGChannelID id;
        std::string root, name, category;
        bool encrypted, radio;
        int number;
    };
    const std::vector<Expected> expected{
        {TEPGChannelID::FromChannel(10301, 1019, 1, 1), "19.2E", "Das Erste HD", "ARD", false, false, 0},
        {TEPGChannelID::FromChannel(28400, 1093, 1, 1), "My Dish", "Bayern 1", "Radio ARD", false, true, 1},
        {TEPGChannelID::FromChannel(10, 11, 133, 1), "astra", "Sky Cin\u00e9ma", "TV", true, false, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TDVBVChannel& c = *Channels[static_cast<int>(i)];
        const Expected& e = expected[i];
        EXPECT_EQ(c.rEPGChannelID, e.id) << i;
        EXPECT_EQ(c.Root, e.root) << i;
        EXPECT_EQ(c.Name, e.name) << i;
        EXPECT_EQ(c.Category, e.category) << i;
        EXPECT_EQ(c.IsEncrypted, e.encrypted) << i;
        EXPECT_EQ(c.IsRadio, e.radio) << i;
        EXPECT_EQ(c.ChannelNo, e.number) << i;
    }
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(DVBViewerLinkTest, WholeFileRootAndCategoryFillRowsWithoutTheirOwn)
{
    const std::string list = Dir.Write("list.tsv", "name\tsid\troot\n"
                                                   "A\t1\t\n"
                                                   "B\t2\tOwn root\n");
    StartStandin({"--channels", list, "--channels-root", "Hotbird 13.0E", "--channels-category", "Favourites"});
    Connect();
    Read();
    ASSERT_EQ(Channels.Count(), 2);
    EXPECT_EQ(Channels[0]->Root, "Hotbird 13.0E");
    EXPECT_EQ(Channels[1]->Root, "Own root");
    EXPECT_EQ(Channels[0]->Category, "Favourites");
}

// The real list of an Astra 19.2E receiver: every TV and radio service, its data services left out.
TEST_F(DVBViewerLinkTest, ServesTheRealAstraList)
{
    const std::string list = ORVEX_AUTOPAIR_DATA "/channels-astra.tsv";
    if (!std::filesystem::exists(list))
        GTEST_SKIP() << list << " is absent";
    StartStandin({"--channels", list});
    Connect();
    Read();
    EXPECT_EQ(Messages, (std::vector<std::string>{"Reading 1229 DVBViewer Channels",
                                                  "Different DVBViewer Channels found :1082"}));
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(DVBViewerLinkTest, StopRequestEndsTheReadWithoutTheClosingLine)
{
    WriteChannelsDat(DataFolder() + "channels.dat",
                     {{.Name = "A", .SID = 1, .TID = 1, .NID = 1}, {.Name = "B", .SID = 2, .TID = 1, .NID = 1}});
    StartStandin();
    Connect();
    Read([] { return true; });
    EXPECT_EQ(Messages, std::vector<std::string>{"Reading 2 DVBViewer Channels"});
    EXPECT_EQ(Channels.Count(), 1);
}

TEST_F(DVBViewerLinkTest, FailedReadSetsReadingChannelsUnlessACodeIsSet)
{
    Dir.Write("dvbviewer/channels.dat", "B2C2 broken");
    StartStandin();
    Connect();
    EXPECT_THROW(Read(), EDVBViewerError);
    EXPECT_EQ(RunError.Get(), TRunError::ReadingDVBViewerChannels);

    RunError.Set(TRunError::Cancelled);
    EXPECT_THROW(Read(), EDVBViewerError);
    EXPECT_EQ(RunError.Get(), TRunError::Cancelled);
}

TEST_F(DVBViewerLinkTest, ReadingNeedsTheLink)
{
    EXPECT_THROW(Read(), OrvexException);
    EXPECT_EQ(RunError.Get(), TRunError::ReadingDVBViewerChannels);
}

TEST(FavoriteKey, PacksTunerAudioPIDAndSID)
{
    struct TCase {
        std::uint8_t Tuner;
        std::int64_t Audio;
        std::uint16_t SID;
        std::string Key;
    };
    for (const TCase& c :
         {TCase{2, 101, 28106, "1080389066|X"}, TCase{0, 0, 0, "0|X"}, TCase{8, 0, 1, "1|X"}, // 8 x 2^29 leaves 32 bits
          TCase{7, 65535, 65535, "8053063679|X"}, // 3758096384 + 65535 x 65536 + 65535
          TCase{1, INT64_MAX / 65536 + 1, 0, ""}, TCase{7, INT64_MAX / 65536, 65535, ""}, TCase{0, INT64_MIN, 0, ""}}) {
        EXPECT_EQ(FavoriteKey(c.Tuner, c.Audio, c.SID, "X"), c.Key);
    }
}

} // namespace
} // namespace orvex::test
