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

class DBusDVBViewerTest : public DVBViewerStandinTest {
protected:
    std::unique_ptr<IDVBViewer> connected()
    {
        auto viewer = m_connector.createDVBViewer();
        viewer->connect();
        return viewer;
    }

    DBusDVBViewerConnector m_connector;
};

// Methods and signals of one interface with their arguments (name, type, direction), from introspection data.
std::set<std::string> members(const pugi::xml_node& node, const std::string& interfaceName)
{
    // A set, so the order of members in the XML does not matter, while arguments keep theirs
    // inside the text. A method Add with one string argument id gives "method Add(id:s:in,)". An
    // absent interface yields a null node without children, hence an empty set.
    std::set<std::string> members;
    const pugi::xml_node interface = node.find_child_by_attribute("interface", "name", interfaceName.c_str());
    for (const pugi::xml_node member : interface.children()) {
        std::string text = std::string(member.name()) + " " + member.attribute("name").value() + "(";
        // Introspection data may omit the direction, which then means in for a method and out for
        // a signal. Filling it in lets a document that spells it out match one that does not.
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

    startStandin();
    auto connection = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*connection, "org.orvex.DVBViewer", "/org/orvex/DVBViewer");
    std::string served;
    proxy->callMethod("Introspect").onInterface("org.freedesktop.DBus.Introspectable").storeResultsTo(served);
    pugi::xml_document introspected;
    ASSERT_TRUE(introspected.load_string(served.c_str()));

    for (const std::string interface : {"org.orvex.DVBViewer1", "org.orvex.DVBViewer2"}) {
        SCOPED_TRACE(interface);
        const auto expected = members(contract.child("node"), interface);
        // Without this, an interface missing from both documents would compare two empty sets and
        // pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(members(introspected.child("node"), interface), expected);
    }
}

TEST_F(DBusDVBViewerTest, NotRunningMeansNoConnection)
{
    EXPECT_FALSE(m_connector.isRunning());
    // Creating a viewer succeeds without an instance; only connect and later calls fail.
    // connectRunningDVBViewer reports the same state as a null pointer instead of an exception.
    auto viewer = m_connector.createDVBViewer();
    EXPECT_THROW(viewer->connect(), EDVBViewerError);
    EXPECT_FALSE(viewer->connected());
    EXPECT_THROW(viewer->sendCommand(kCmdDeleteEPG), EDVBViewerError);
    EXPECT_EQ(connectRunningDVBViewer(m_connector), nullptr);
}

TEST_F(DBusDVBViewerTest, AnswersFactsOfTheRunningInstance)
{
    startStandin({"--version", "4.2.1.0"});
    EXPECT_TRUE(m_connector.isRunning());
    auto viewer = connected();
    EXPECT_EQ(viewer->osd().version(), "4.2.1.0");
    EXPECT_EQ(viewer->osd().programFolder(), std::string(ORVEX_BIN_DIR) + "/");
    EXPECT_EQ(viewer->osd().dataFolder(), dataFolder());
    EXPECT_NE(viewer->queryDVBViewer2(), nullptr);
}

TEST_F(DBusDVBViewerTest, OldInstanceLacksTheSecondInterface)
{
    startStandin({"--old"});
    auto viewer = connected();
    EXPECT_EQ(viewer->queryDVBViewer2(), nullptr);
    EXPECT_EQ(m_standin->record("START").at(0).get("interfaces"), "org.orvex.DVBViewer1");
}

TEST_F(DBusDVBViewerTest, CommandsAreRecordedAndDeleteClearsTheEPG)
{
    startStandin();
    auto viewer = connected();
    viewer->sendCommand(kCmdDeleteEPG);
    viewer->sendCommand(kCmdStandby);
    viewer->sendCommand(kCmdHibernate);
    viewer->sendCommand(4711);
    const auto commands = m_standin->record("COMMAND");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].get("effect"), "delete-epg");
    EXPECT_EQ(commands[1].get("effect"), "standby");
    EXPECT_EQ(commands[2].get("effect"), "hibernate");
    EXPECT_EQ(commands[3].get("effect"), "ignored");
    EXPECT_EQ(m_standin->record("EPG-CLEARED").size(), 1u);
    EXPECT_TRUE(m_standin->process().running());
}

TEST_F(DBusDVBViewerTest, CloseCommandSignalsClosingAndEndsTheInstance)
{
    startStandin();
    auto viewer = connected();
    // The callback runs on another thread while this one sleeps, hence the atomic.
    std::atomic<int> closings{0};
    viewer->events().advise([&] { ++closings; });

    auto other = connected();
    other->sendCommand(kCmdCloseDVBViewer); // succeeds: the reply goes out before the stand-in ends

    EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 0);
    // The process may be gone before its signal has been handled here, so the loop polls up to 500
    // times 10 ms, about 5 seconds, and leaves at the first closing.
    for (int i = 0; i < 500 && closings == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(m_standin->record("CLOSING").size(), 1u);
    EXPECT_FALSE(m_connector.isRunning());
    EXPECT_THROW(viewer->osd().version(), EDVBViewerError);
}

TEST_F(DBusDVBViewerTest, UnadvisedSinkHearsNothing)
{
    startStandin();
    auto viewer = connected();
    std::atomic<int> closings{0};
    viewer->events().advise([&] { ++closings; });
    viewer->events().unadvise();
    viewer->sendCommand(kCmdCloseDVBViewer);
    EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 0);
    // Absence cannot be polled for: the pause gives a stray signal time to arrive before the zero
    // is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(closings, 0);
}

TEST_F(DBusDVBViewerTest, OSDBoxAnswersByMode)
{
    struct Case {
        std::string mode;
        int timeout;
        std::uint16_t result;
    };
    // A pressed button returns 1; an immediate answer and an expired box both return 0. The
    // timeout case has to sit its time out, so it gets 1 second.
    for (const Case& c : {Case{"now", 30, 0}, Case{"button", 30, 1}, Case{"timeout", 1, 0}}) {
        SCOPED_TRACE(c.mode);
        startStandin({"--osd-answer", c.mode});
        auto viewer = connected();
        EXPECT_EQ(viewer->osd().messageBox("Orvex", "Line one", "Line\ttwo", c.timeout, "OK"), c.result);
        const auto boxes = m_standin->record("OSD");
        ASSERT_FALSE(boxes.empty());
        const auto& box = boxes.back();
        EXPECT_EQ(box.get("caption"), "Orvex");
        EXPECT_EQ(box.get("line1"), "Line one");
        EXPECT_EQ(box.get("line2"), "Line\ttwo");
        EXPECT_EQ(box.get("timeout"), std::to_string(c.timeout));
        EXPECT_EQ(box.get("button"), "OK");
        EXPECT_EQ(box.get("result"), std::to_string(c.result));
        // The next round claims the same bus name. Client and process go first, and the wait lasts
        // until the name is free; otherwise the next viewer could meet the old instance.
        viewer.reset();
        m_standin.reset();
        ASSERT_TRUE(waitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)));
    }
}

TEST_F(DBusDVBViewerTest, PendingBoxEndsWhenTheInstanceStops)
{
    startStandin({"--osd-answer", "timeout"});
    auto viewer = connected();
    // messageBox blocks this thread for up to 3600 seconds, so the signal has to come from a
    // second one. The 300 ms let the box open first. The stopping instance then makes the call
    // return 0, as an expired box would, instead of throwing.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_standin->process().signal(SIGTERM);
    });
    EXPECT_EQ(viewer->osd().messageBox("Orvex", "a", "b", 3600, "OK"), 0);
    stopper.join();
    EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 0);
    EXPECT_EQ(m_standin->record("STOP").at(0).get("reason"), "TERM");
}

TEST_F(DBusDVBViewerTest, AddBufferSendsItsItemsAtCommit)
{
    startStandin();
    auto viewer = connected();
    auto buffer = viewer->epgManager().newAddBuffer();
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 2; ++i) {
        auto item = buffer->newItem();
        IEPGItem2* item2 = item->queryItem2();
        ASSERT_NE(item2, nullptr);
        item2->setEPGChannelID(281487861743617);
        item2->setEvent("Event " + std::to_string(i));
        item2->setTitle("Title & \"more\"");
        item2->setDescription("Zeile 1\r\nZeile 2 \xC3\xA4");
        item2->setEventID(203152015 + i);
        item2->setCharset(255);
        item2->setContent(0x10);
        // Times are day counts with fractions: 1.0 / 24 * 1.5 is 0.0625 of a day, or 90 minutes,
        // and .84375 is 20.25 hours, or 20:15. Hence the stop at 21:45 below, and a start one day
        // later for the second item.
        item2->setDuration(1.0 / 24 * 1.5);
        item2->setTime(40983.84375 + i); // 2012-03-15 20:15
        buffer->add(*item);
    }
    EXPECT_TRUE(m_standin->record("PROGRAMME").empty());
    buffer->commit();
    buffer->commit(); // nothing new: no call

    ASSERT_EQ(m_standin->record("ITEMS").size(), 1u);
    const auto programmes = m_standin->record("PROGRAMME");
    ASSERT_EQ(programmes.size(), 2u);
    const auto& p = programmes[0];
    EXPECT_EQ(p.get("via"), "items");
    EXPECT_EQ(p.get("channel"), "281487861743617");
    EXPECT_EQ(p.get("start"), "20120315201500");
    EXPECT_EQ(p.get("stop"), "20120315214500");
    EXPECT_EQ(p.get("eventid"), "203152015");
    EXPECT_EQ(p.get("title"), "Title & \"more\"");
    EXPECT_EQ(p.get("event"), "Event 0");
    EXPECT_EQ(p.get("description"), "Zeile 1\r\nZeile 2 \xC3\xA4");
    EXPECT_EQ(p.get("charset"), "255");
    EXPECT_EQ(p.get("content"), "16");
    EXPECT_EQ(programmes[1].get("start"), "20120316201500");
}

TEST_F(DBusDVBViewerTest, ImportEPGStoresEveryProgrammeOfTheDocument)
{
    startStandin({"--keep-documents"});
    auto viewer = connected();
    IDVBViewer2* viewer2 = viewer->queryDVBViewer2();
    ASSERT_NE(viewer2, nullptr);
    // The description carries its line break as character references because an XML parser turns a
    // literal CR LF into a single LF. The emoji takes two UTF-16 units, a surrogate pair.
    const std::u16string xml =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><epg Generator=\"Orvex\" Version=\"Version: 1.2.3.4\">"
        u"<programme start=\"20120315201500\" stop=\"20120315214500\" channel=\"281487861743617\">"
        u"<eventid>203152015</eventid><title>Tom &amp; Jerry&apos;s \U0001F600</title><event></event>"
        u"<description>a&#9;b&#13;&#10;c</description><charset>255</charset><content>16</content><icons>3</icons>"
        u"<iconurl>http://x/i.png</iconurl><reviewurl></reviewurl></programme>"
        u"<programme start=\"20120315214500\" stop=\"20120315230000\" channel=\"-5\"><eventid>1</eventid>"
        u"<title>Zwei</title><event>E</event><description></description><charset>1</charset><content>0</content>"
        u"<icons>0</icons><iconurl></iconurl><reviewurl></reviewurl></programme></epg>";
    viewer2->epgManager2().importEPG(xml);

    const auto imports = m_standin->record("IMPORT");
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].get("generator"), "Orvex");
    EXPECT_EQ(imports[0].get("version"), "Version: 1.2.3.4");
    EXPECT_EQ(imports[0].get("programmes"), "2");
    // Two bytes per UTF-16 unit: the size shows that neither a byte order mark nor a terminator
    // was added.
    EXPECT_EQ(imports[0].get("bytes"), std::to_string(xml.size() * 2));
    const auto programmes = m_standin->record("PROGRAMME");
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
    // Compares names, order and values at once, so an empty element such as event has to be
    // recorded as empty and not left out.
    EXPECT_EQ(programmes[0].m_fields, expected);
    EXPECT_EQ(programmes[1].get("channel"), "-5");
    const std::string kept = m_dir.read("dvbviewer/import-1.xml");
    // The kept copy reads as UTF-8, with the emoji in four bytes, although its declaration still
    // says UTF-16. The escaped apostrophe stays as it was sent. rfind from position 0 tests the
    // start of the text only.
    EXPECT_EQ(kept.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?><epg Generator=\"Orvex\"", 0), 0u) << kept;
    EXPECT_NE(kept.find("Jerry&apos;s \xF0\x9F\x98\x80</title>"), std::string::npos) << kept;
}

TEST_F(DBusDVBViewerTest, ImportEPGRefusesBrokenDocuments)
{
    startStandin();
    auto viewer = connected();
    IEPGManager2& manager = viewer->queryDVBViewer2()->epgManager2();
    const std::u16string unpaired(1, u'\xD800');
    for (const std::u16string& xml : {std::u16string(u"<epg><programme"), std::u16string(u"<tv/>"), unpaired}) {
        try {
            manager.importEPG(xml);
            ADD_FAILURE() << "accepted a broken document";
        } catch (const EDVBViewerError& e) {
            EXPECT_NE(std::string(e.what()).find("org.orvex.DVBViewer.Error.ImportFailed"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(m_standin->record("IMPORT-FAILED").size(), 3u);
    EXPECT_TRUE(m_standin->record("PROGRAMME").empty());
}

TEST_F(DBusDVBViewerTest, ChannelListComesFromChannelsDat)
{
    // The key is 2 x 2^29 + 101 x 65536 + 28106 = 1080389066, where 101 is the audio PID, 28106
    // the SID, and 2 goes with tuner type 1. The CR at the line end must not become part of the
    // entry, or the lookup below would miss. The name part is case-sensitive.
    m_dir.write("dvbviewer/favorites.txt", "# favourites\r\n1080389066|Das Erste\r\n");
    writeChannelsDat(dataFolder() + "channels.dat",
                     {{.name = "Das Erste", .sid = 28106, .tid = 1101, .nid = 1, .tunerType = 1, .flags = 0x89},
                      {.name = "Radio", .sid = 1, .tid = 2, .nid = 3, .tunerType = 0, .videoPID = 0}});
    startStandin();
    auto viewer = connected();
    const std::vector<ChannelListRow> rows = viewer->channelManager().channelList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].root, "Astra 19.2E");
    EXPECT_EQ(rows[0].name, "Das Erste");
    EXPECT_EQ(rows[0].category, "TV");
    EXPECT_EQ(rows[0].flags, 0x89);
    EXPECT_EQ(rows[0].tunerType, 1);
    EXPECT_EQ(rows[0].audioPID, 101);
    EXPECT_EQ(rows[0].videoPID, 201);
    EXPECT_EQ(rows[0].tid, 1101);
    EXPECT_EQ(rows[0].nid, 1);
    EXPECT_EQ(rows[0].sid, 28106);
    EXPECT_EQ(rows[1].videoPID, 0);
    EXPECT_TRUE(viewer->favoritesManager().isFavorite("1080389066|Das Erste"));
    EXPECT_FALSE(viewer->favoritesManager().isFavorite("1080389066|Das erste"));
}

// Holding every cell of the reply as a bus variant took about 22 KB per channel (648 MB for 30,000).
TEST_F(DBusDVBViewerTest, ThirtyThousandChannelsTakeLittleMemoryEach)
{
    if (!HeapPeak::available())
        GTEST_SKIP() << "measuring the heap needs the sanitizer allocator";
    constexpr std::size_t kChannels = 30000;
    std::vector<StandinChannel> wanted(kChannels);
    for (std::size_t i = 0; i < kChannels; ++i) {
        wanted[i].name = "Channel " + std::to_string(i);
        wanted[i].sid = static_cast<std::uint16_t>(i);
        wanted[i].tid = static_cast<std::uint16_t>(i / 1000);
        wanted[i].nid = 1;
    }
    writeChannelsDat(dataFolder() + "channels.dat", wanted);
    startStandin();
    auto viewer = connected();

    std::vector<ChannelListRow> rows;
    std::size_t peak = 0;
    {
        // The block limits the measurement to the call and the reading of its reply. rows lives
        // outside it so that the result can be checked afterwards.
        HeapPeak heap;
        rows = viewer->channelManager().channelList();
        peak = heap.peakBytes();
    }
    ASSERT_EQ(rows.size(), kChannels);
    EXPECT_EQ(rows[29999].name, "Channel 29999");
    EXPECT_EQ(rows[29999].sid, 29999);
    EXPECT_EQ(rows[29999].tid, 29);
    // 2048 bytes for each of 30,000 channels allow a peak just under 61,440,000 bytes.
    EXPECT_LT(peak / kChannels, 2048u) << peak << " bytes at the peak";
}

// Rows as another TV application might send them: numbers of other widths and texts holding numbers are read,
// anything else fails with a message that names it.
TEST_F(DBusDVBViewerTest, ChannelListReplyCellsOfEveryKind)
{
    using Row = std::vector<sdbus::Variant>;
    // Fills a row up to 27 columns with the number 7, so a case names just the leading cells it is
    // about. A width of 26 or 30 makes a row that is too short or longer than needed.
    const auto row = [](std::vector<sdbus::Variant> front, std::size_t columns = 27) {
        front.resize(columns, sdbus::Variant(std::int32_t{7}));
        return front;
    };
    std::vector<Row> served;
    auto connection = sdbus::createSessionBusConnection("org.orvex.test.ChannelList");
    auto object = sdbus::createObject(*connection, "/list");
    // The handler runs on the event loop thread and reads served by reference. read fills served
    // before its blocking call, so the two do not touch it at the same time.
    object->registerMethod("GetChannelList").onInterface("org.orvex.test").implementedAs([&] { return served; });
    object->finishRegistration();
    connection->enterEventLoopAsync();
    auto client = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*client, "org.orvex.test.ChannelList", "/list");
    const auto read = [&](std::vector<Row> rows) {
        served = std::move(rows);
        auto reply = proxy->callMethod(proxy->createMethodCall("org.orvex.test", "GetChannelList"));
        return readChannelListReply(reply);
    };

    // Numbers turn into text for root and category, true becomes 1 in flags, and the text 12
    // becomes a number for tunerType.
    Row mixed = row({sdbus::Variant(std::int64_t{42}), sdbus::Variant(std::string("Name")),
                     sdbus::Variant(std::uint8_t{3}), sdbus::Variant(true), sdbus::Variant(std::string("12"))});
    // Column 26, the SID, is the last one needed: a row of 30 cells passes and one of 26 fails
    // below. Column 10 is not used, so a text without a number does no harm there.
    mixed[26] = sdbus::Variant(std::uint16_t{65535});
    mixed[10] = sdbus::Variant(std::string("an unused text"));
    const auto rows = read({mixed, row({}, 30)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].root, "42");
    EXPECT_EQ(rows[0].name, "Name");
    EXPECT_EQ(rows[0].category, "3");
    EXPECT_EQ(rows[0].flags, 1);
    EXPECT_EQ(rows[0].tunerType, 12);
    EXPECT_EQ(rows[0].sid, 65535);
    EXPECT_EQ(rows[1].name, "7");
    EXPECT_TRUE(read({}).empty());

    // Rows count from 0, so row 1 is the second. The letter d is the D-Bus signature of a double.
    // A text has to be a decimal number: 0x89 is refused for flags, although 12 was accepted for
    // the tuner type.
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
    // Stops the thread that runs the handler before served goes out of scope.
    connection->leaveEventLoop();
}

TEST_F(DBusDVBViewerTest, BrokenChannelsDatFailsTheCall)
{
    m_dir.write("dvbviewer/channels.dat", "XB2C3\x01\x05");
    startStandin();
    auto viewer = connected();
    try {
        viewer->channelManager().channelList();
        ADD_FAILURE() << "no failure";
    } catch (const EDVBViewerError& e) {
        EXPECT_NE(std::string(e.what()).find("Wrong File ID"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace orvex::test
