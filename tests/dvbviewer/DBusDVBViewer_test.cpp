#include "DVBViewerStandinFixture.h"

#include "dvbviewer/DBusChannelList.h"
#include "dvbviewer/DBusDVBViewer.h"
#include "support/HeapPeak.h"

#include <sdbus-c++/sdbus-c++.h>

#include <pugixml.hpp>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace orvex::test {
namespace {

class DBusDVBViewerTest : public TDVBViewerStandinTest {
protected:
    std::unique_ptr<IDVBViewer> Connected()
    {
        auto viewer = Connector.CreateDVBViewer();
        viewer->Connect();
        return viewer;
    }

    TDBusDVBViewerConnector Connector;
};

// Methods and signals of one interface with their arguments (name, type, direction), from introspection data.
std::set<std::string> Members(const pugi::xml_node& node, const std::string& interfaceName)
{
    std::set<std::string> members;
    const pugi::xml_node interface = node.find_child_by_attribute("interface", "name", interfaceName.c_str());
    for (const pugi::xml_node member : interface.children()) {
        std::string text = std::string(member.name()) + " " + member.attribute("name").value() + "(";
        for (const pugi::xml_node arg : member.children("arg"))
            text += std::string(arg.attribute("name").value()) + ":" + arg.attribute("type").value() + ":" +
                    arg.attribute("direction").as_string(member.name() == std::string("signal") ? "out" : "in") + ",";
        members.insert(text + ")");
    }
    return members;
}

TEST_F(DBusDVBViewerTest, StandinServesExactlyTheContract)
{
    std::ifstream file(std::string(ORVEX_SOURCE_DIR) + "/dbus/org.orvex.DVBViewer.xml");
    std::stringstream contractText;
    contractText << file.rdbuf();
    pugi::xml_document contract;
    ASSERT_TRUE(contract.load_string(contractText.str().c_str()));

    StartStandin();
    auto connection = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*connection, "org.orvex.DVBViewer", "/org/orvex/DVBViewer");
    std::string served;
    proxy->callMethod("Introspect").onInterface("org.freedesktop.DBus.Introspectable").storeResultsTo(served);
    pugi::xml_document introspected;
    ASSERT_TRUE(introspected.load_string(served.c_str()));

    for (const std::string interface : {"org.orvex.DVBViewer1", "org.orvex.DVBViewer2"}) {
        SCOPED_TRACE(interface);
        const auto expected = Members(contract.child("node"), interface);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(Members(introspected.child("node"), interface), expected);
    }
}

TEST_F(DBusDVBViewerTest, NotRunningMeansNoConnection)
{
    EXPECT_FALSE(Connector.IsRunning());
    auto viewer = Connector.CreateDVBViewer();
    EXPECT_THROW(viewer->Connect(), EDVBViewerError);
    EXPECT_FALSE(viewer->Connected());
    EXPECT_THROW(viewer->SendCommand(cmdDeleteEPG), EDVBViewerError);
    EXPECT_EQ(ConnectRunningDVBViewer(Connector), nullptr);
}

TEST_F(DBusDVBViewerTest, AnswersFactsOfTheRunningInstance)
{
    StartStandin({"--version", "4.2.1.0"});
    EXPECT_TRUE(Connector.IsRunning());
    auto viewer = Connected();
    EXPECT_EQ(viewer->OSD().Version(), "4.2.1.0");
    EXPECT_EQ(viewer->OSD().ProgramFolder(), std::string(ORVEX_BIN_DIR) + "/");
    EXPECT_EQ(viewer->OSD().DataFolder(), DataFolder());
    EXPECT_NE(viewer->QueryDVBViewer2(), nullptr);
}

TEST_F(DBusDVBViewerTest, OldInstanceLacksTheSecondInterface)
{
    StartStandin({"--old"});
    auto viewer = Connected();
    EXPECT_EQ(viewer->QueryDVBViewer2(), nullptr);
    EXPECT_EQ(Standin->Record("START").at(0).Get("interfaces"), "org.orvex.DVBViewer1");
}

TEST_F(DBusDVBViewerTest, CommandsAreRecordedAndDeleteClearsTheEPG)
{
    StartStandin();
    auto viewer = Connected();
    viewer->SendCommand(cmdDeleteEPG);
    viewer->SendCommand(cmdStandby);
    viewer->SendCommand(cmdHibernate);
    viewer->SendCommand(4711);
    const auto commands = Standin->Record("COMMAND");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].Get("effect"), "delete-epg");
    EXPECT_EQ(commands[1].Get("effect"), "standby");
    EXPECT_EQ(commands[2].Get("effect"), "hibernate");
    EXPECT_EQ(commands[3].Get("effect"), "ignored");
    EXPECT_EQ(Standin->Record("EPG-CLEARED").size(), 1u);
    EXPECT_TRUE(Standin->Process().Running());
}

TEST_F(DBusDVBViewerTest, CloseCommandSignalsClosingAndEndsTheInstance)
{
    StartStandin();
    auto viewer = Connected();
    std::atomic<int> closings{0};
    viewer->Events().Advise([&] { ++closings; });

    auto other = Connected();
    other->SendCommand(cmdCloseDVBViewer); // succeeds: the reply goes out before the stand-in ends

    EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 0);
    for (int i = 0; i < 500 && closings == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Standin->Record("CLOSING").size(), 1u);
    EXPECT_FALSE(Connector.IsRunning());
    EXPECT_THROW(viewer->OSD().Version(), EDVBViewerError);
}

TEST_F(DBusDVBViewerTest, UnadvisedSinkHearsNothing)
{
    StartStandin();
    auto viewer = Connected();
    std::atomic<int> closings{0};
    viewer->Events().Advise([&] { ++closings; });
    viewer->Events().Unadvise();
    viewer->SendCommand(cmdCloseDVBViewer);
    EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(closings, 0);
}

TEST_F(DBusDVBViewerTest, OSDBoxAnswersByMode)
{
    struct TCase {
        std::string Mode;
        int Timeout;
        std::uint16_t Result;
    };
    for (const TCase& c : {TCase{"now", 30, 0}, TCase{"button", 30, 1}, TCase{"timeout", 1, 0}}) {
        SCOPED_TRACE(c.Mode);
        StartStandin({"--osd-answer", c.Mode});
        auto viewer = Connected();
        EXPECT_EQ(viewer->OSD().MessageBox("Orvex", "Line one", "Line\ttwo", c.Timeout, "OK"), c.Result);
        const auto boxes = Standin->Record("OSD");
        ASSERT_FALSE(boxes.empty());
        const auto& box = boxes.back();
        EXPECT_EQ(box.Get("caption"), "Orvex");
        EXPECT_EQ(box.Get("line1"), "Line one");
        EXPECT_EQ(box.Get("line2"), "Line\ttwo");
        EXPECT_EQ(box.Get("timeout"), std::to_string(c.Timeout));
        EXPECT_EQ(box.Get("button"), "OK");
        EXPECT_EQ(box.Get("result"), std::to_string(c.Result));
        viewer.reset();
        Standin.reset();
        ASSERT_TRUE(WaitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)));
    }
}

TEST_F(DBusDVBViewerTest, PendingBoxEndsWhenTheInstanceStops)
{
    StartStandin({"--osd-answer", "timeout"});
    auto viewer = Connected();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Standin->Process().Signal(SIGTERM);
    });
    EXPECT_EQ(viewer->OSD().MessageBox("Orvex", "a", "b", 3600, "OK"), 0);
    stopper.join();
    EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 0);
    EXPECT_EQ(Standin->Record("STOP").at(0).Get("reason"), "TERM");
}

TEST_F(DBusDVBViewerTest, AddBufferSendsItsItemsAtCommit)
{
    StartStandin();
    auto viewer = Connected();
    auto buffer = viewer->EPGManager().NewAddBuffer();
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 2; ++i) {
        auto item = buffer->NewItem();
        IEPGItem2* item2 = item->QueryItem2();
        ASSERT_NE(item2, nullptr);
        item2->SetEPGChannelID(281487861743617);
        item2->SetEvent("Event " + std::to_string(i));
        item2->SetTitle("Title & \"more\"");
        item2->SetDescription("Zeile 1\r\nZeile 2 \xC3\xA4");
        item2->SetEventID(203152015 + i);
        item2->SetCharset(255);
        item2->SetContent(0x10);
        item2->SetDuration(1.0 / 24 * 1.5);
        item2->SetTime(40983.84375 + i); // 2012-03-15 20:15
        buffer->Add(*item);
    }
    EXPECT_TRUE(Standin->Record("PROGRAMME").empty());
    buffer->Commit();
    buffer->Commit(); // nothing new: no call

    ASSERT_EQ(Standin->Record("ITEMS").size(), 1u);
    const auto programmes = Standin->Record("PROGRAMME");
    ASSERT_EQ(programmes.size(), 2u);
    const auto& p = programmes[0];
    EXPECT_EQ(p.Get("via"), "items");
    EXPECT_EQ(p.Get("channel"), "281487861743617");
    EXPECT_EQ(p.Get("start"), "20120315201500");
    EXPECT_EQ(p.Get("stop"), "20120315214500");
    EXPECT_EQ(p.Get("eventid"), "203152015");
    EXPECT_EQ(p.Get("title"), "Title & \"more\"");
    EXPECT_EQ(p.Get("event"), "Event 0");
    EXPECT_EQ(p.Get("description"), "Zeile 1\r\nZeile 2 \xC3\xA4");
    EXPECT_EQ(p.Get("charset"), "255");
    EXPECT_EQ(p.Get("content"), "16");
    EXPECT_EQ(programmes[1].Get("start"), "20120316201500");
}

TEST_F(DBusDVBViewerTest, ImportEPGStoresEveryProgrammeOfTheDocument)
{
    StartStandin({"--keep-documents"});
    auto viewer = Connected();
    IDVBViewer2* viewer2 = viewer->QueryDVBViewer2();
    ASSERT_NE(viewer2, nullptr);
    const std::u16string xml =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><epg Generator=\"Orvex\" Version=\"Version: 1.2.3.4\">"
        u"<programme start=\"20120315201500\" stop=\"20120315214500\" channel=\"281487861743617\">"
        u"<eventid>203152015</eventid><title>Tom &amp; Jerry&apos;s \U0001F600</title><event></event>"
        u"<description>a&#9;b&#13;&#10;c</description><charset>255</charset><content>16</content><icons>3</icons>"
        u"<iconurl>http://x/i.png</iconurl><reviewurl></reviewurl></programme>"
        u"<programme start=\"20120315214500\" stop=\"20120315230000\" channel=\"-5\"><eventid>1</eventid>"
        u"<title>Zwei</title><event>E</event><description></description><charset>1</charset><content>0</content>"
        u"<icons>0</icons><iconurl></iconurl><reviewurl></reviewurl></programme></epg>";
    viewer2->EPGManager2().ImportEPG(xml);

    const auto imports = Standin->Record("IMPORT");
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].Get("generator"), "Orvex");
    EXPECT_EQ(imports[0].Get("version"), "Version: 1.2.3.4");
    EXPECT_EQ(imports[0].Get("programmes"), "2");
    EXPECT_EQ(imports[0].Get("bytes"), std::to_string(xml.size() * 2));
    const auto programmes = Standin->Record("PROGRAMME");
    ASSERT_EQ(programmes.size(), 2u);
    const std::vector<std::pair<std::string, std::string>> expected{{"via", "xml"},
                                                                    {"channel", "281487861743617"},
                                                                    {"start", "20120315201500"},
                                                                    {"stop", "20120315214500"},
                                                                    {"eventid", "203152015"},
                                                                    {"title", "Tom & Jerry's \xF0\x9F\x98\x80"},
                                                                    {"event", ""},
                                                                    {"description", "a\tb\r\nc"},
                                                                    {"charset", "255"},
                                                                    {"content", "16"},
                                                                    {"icons", "3"},
                                                                    {"iconurl", "http://x/i.png"},
                                                                    {"reviewurl", ""}};
    EXPECT_EQ(programmes[0].Fields, expected);
    EXPECT_EQ(programmes[1].Get("channel"), "-5");
    const std::string kept = Dir.Read("dvbviewer/import-1.xml");
    EXPECT_EQ(kept.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?><epg Generator=\"Orvex\"", 0), 0u) << kept;
    EXPECT_NE(kept.find("Jerry&apos;s \xF0\x9F\x98\x80</title>"), std::string::npos) << kept;
}

TEST_F(DBusDVBViewerTest, ImportEPGRefusesBrokenDocuments)
{
    StartStandin();
    auto viewer = Connected();
    IEPGManager2& manager = viewer->QueryDVBViewer2()->EPGManager2();
    const std::u16string unpaired(1, u'\xD800');
    for (const std::u16string& xml : {std::u16string(u"<epg><programme"), std::u16string(u"<tv/>"), unpaired}) {
        try {
            manager.ImportEPG(xml);
            ADD_FAILURE() << "accepted a broken document";
        } catch (const EDVBViewerError& e) {
            EXPECT_NE(std::string(e.what()).find("org.orvex.DVBViewer.Error.ImportFailed"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(Standin->Record("IMPORT-FAILED").size(), 3u);
    EXPECT_TRUE(Standin->Record("PROGRAMME").empty());
}

TEST_F(DBusDVBViewerTest, ChannelListComesFromChannelsDat)
{
    Dir.Write("dvbviewer/favorites.txt", "# favourites\r\n1080389066|Das Erste\r\n");
    WriteChannelsDat(DataFolder() + "channels.dat",
                     {{.Name = "Das Erste", .SID = 28106, .TID = 1101, .NID = 1, .TunerType = 1, .Flags = 0x89},
                      {.Name = "Radio", .SID = 1, .TID = 2, .NID = 3, .TunerType = 0, .VideoPID = 0}});
    StartStandin();
    auto viewer = Connected();
    const std::vector<TChannelListRow> rows = viewer->ChannelManager().ChannelList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Root, "Astra 19.2E");
    EXPECT_EQ(rows[0].Name, "Das Erste");
    EXPECT_EQ(rows[0].Category, "TV");
    EXPECT_EQ(rows[0].Flags, 0x89);
    EXPECT_EQ(rows[0].TunerType, 1);
    EXPECT_EQ(rows[0].AudioPID, 101);
    EXPECT_EQ(rows[0].VideoPID, 201);
    EXPECT_EQ(rows[0].TID, 1101);
    EXPECT_EQ(rows[0].NID, 1);
    EXPECT_EQ(rows[0].SID, 28106);
    EXPECT_EQ(rows[1].VideoPID, 0);
    EXPECT_TRUE(viewer->FavoritesManager().IsFavorite("1080389066|Das Erste"));
    EXPECT_FALSE(viewer->FavoritesManager().IsFavorite("1080389066|Das erste"));
}

// Holding every cell of the reply as a bus variant took about 22 KB per channel (648 MB for 30,000).
TEST_F(DBusDVBViewerTest, ThirtyThousandChannelsTakeLittleMemoryEach)
{
    if (!HeapPeak::available())
        GTEST_SKIP() << "measuring the heap needs the sanitizer allocator";
    constexpr std::size_t kChannels = 30000;
    std::vector<TStandinChannel> wanted(kChannels);
    for (std::size_t i = 0; i < kChannels; ++i) {
        wanted[i].Name = "Channel " + std::to_string(i);
        wanted[i].SID = static_cast<std::uint16_t>(i);
        wanted[i].TID = static_cast<std::uint16_t>(i / 1000);
        wanted[i].NID = 1;
    }
    WriteChannelsDat(DataFolder() + "channels.dat", wanted);
    StartStandin();
    auto viewer = Connected();

    std::vector<TChannelListRow> rows;
    std::size_t peak = 0;
    {
        HeapPeak heap;
        rows = viewer->ChannelManager().ChannelList();
        peak = heap.peakBytes();
    }
    ASSERT_EQ(rows.size(), kChannels);
    EXPECT_EQ(rows[29999].Name, "Channel 29999");
    EXPECT_EQ(rows[29999].SID, 29999);
    EXPECT_EQ(rows[29999].TID, 29);
    EXPECT_LT(peak / kChannels, 2048u) << peak << " bytes at the peak";
}

// Rows as another TV application might send them: numbers of other widths and texts holding numbers are read,
// anything else fails with a message that names it.
TEST_F(DBusDVBViewerTest, ChannelListReplyCellsOfEveryKind)
{
    using Row = std::vector<sdbus::Variant>;
    const auto row = [](std::vector<sdbus::Variant> front, std::size_t columns = 27) {
        front.resize(columns, sdbus::Variant(std::int32_t{7}));
        return front;
    };
    std::vector<Row> served;
    auto connection = sdbus::createSessionBusConnection("org.orvex.test.ChannelList");
    auto object = sdbus::createObject(*connection, "/list");
    object->registerMethod("GetChannelList").onInterface("org.orvex.test").implementedAs([&] { return served; });
    object->finishRegistration();
    connection->enterEventLoopAsync();
    auto client = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*client, "org.orvex.test.ChannelList", "/list");
    const auto read = [&](std::vector<Row> rows) {
        served = std::move(rows);
        auto reply = proxy->callMethod(proxy->createMethodCall("org.orvex.test", "GetChannelList"));
        return ReadChannelListReply(reply);
    };

    Row mixed = row({sdbus::Variant(std::int64_t{42}), sdbus::Variant(std::string("Name")),
                     sdbus::Variant(std::uint8_t{3}), sdbus::Variant(true), sdbus::Variant(std::string("12"))});
    mixed[26] = sdbus::Variant(std::uint16_t{65535});
    mixed[10] = sdbus::Variant(std::string("an unused text"));
    const auto rows = read({mixed, row({}, 30)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Root, "42");
    EXPECT_EQ(rows[0].Name, "Name");
    EXPECT_EQ(rows[0].Category, "3");
    EXPECT_EQ(rows[0].Flags, 1);
    EXPECT_EQ(rows[0].TunerType, 12);
    EXPECT_EQ(rows[0].SID, 65535);
    EXPECT_EQ(rows[1].Name, "7");
    EXPECT_TRUE(read({}).empty());

    const std::pair<std::vector<Row>, std::string> failures[] = {
        {{row({}), row({}, 26)}, "Channel list: no column 26 in row 1"},
        {{row({sdbus::Variant(std::string()), sdbus::Variant(1.5)})},
         "Channel list: a column of type \"d\" is neither a number nor a text"},
        {{row({sdbus::Variant(std::string()), sdbus::Variant(std::string()), sdbus::Variant(std::string()),
               sdbus::Variant(std::string("0x89"))})},
         "Channel list: \"0x89\" is not a number"},
    };
    for (const auto& [bad, message] : failures) {
        try {
            read(bad);
            ADD_FAILURE() << "read " << message;
        } catch (const EDVBViewerError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    connection->leaveEventLoop();
}

TEST_F(DBusDVBViewerTest, BrokenChannelsDatFailsTheCall)
{
    Dir.Write("dvbviewer/channels.dat", "XB2C3\x01\x05");
    StartStandin();
    auto viewer = Connected();
    try {
        viewer->ChannelManager().ChannelList();
        ADD_FAILURE() << "no failure";
    } catch (const EDVBViewerError& e) {
        EXPECT_NE(std::string(e.what()).find("Wrong File ID"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace orvex::test
