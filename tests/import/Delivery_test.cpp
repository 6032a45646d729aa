#include <gtest/gtest.h>

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/Version.h"
#include "dvbviewer/DVBViewer.h"
#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "pairing/ChannelLists.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {
namespace {

TEPGParse Programme(const std::string& start, const std::string& stop, const std::string& title)
{
    TEPGParse p("", "");
    p.strStart = start;
    p.strStop = stop;
    TDateTime stopValue = 0;
    ParseXMLTVTime(p.strStart, p.Start, false);
    ParseXMLTVTime(p.strStop, stopValue, false);
    p.Duration = stopValue - p.Start;
    p.EventID = EventIDFromTime(p.Start);
    p.Title = title;
    return p;
}

TChannelPair Pair(std::int64_t id, int adjust = 0, int from = -1, int to = -1)
{
    TChannelPair pair;
    pair.rEPGChannelID = TEPGChannelID::FromID(id);
    pair.ID = "chan1";
    pair.tsAdjust = adjust;
    pair.tsFrom = from;
    pair.tsTo = to;
    return pair;
}

TEST(Delivery, EventIdFromTime)
{
    TDateTime t = 0;
    ASSERT_TRUE(TryEncodeDateTime(2012, 3, 15, 20, 15, 0, t));
    EXPECT_EQ(EventIDFromTime(t), 203152015);
}

TEST(Delivery, DocumentIsWrittenByteForByte)
{
    std::vector<std::string> sent;
    TXMLDelivery delivery(true, 1000, 0, [&](std::string& doc) { sent.push_back(doc); });
    TEPGParse p = Programme("20120315201500", "20120315211500", "Tom & Jerry's");
    p.Description = "a\tb\x01" + std::string(1, '\0') + "<c>\"";
    p.Content = 16;
    p.IconManager.pIcons = 5;
    p.IconUrl.pURL = "http://x/?a=1&b=2";
    delivery.BeginChunk();
    delivery.DeliverProgramme(Pair(-5), p);
    delivery.FlushChunk();
    ASSERT_EQ(sent.size(), 1u);
    const std::string head = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><epg Generator="Orvex" Version=")") +
                             OrvexVersionText + "\">";
    EXPECT_EQ(sent[0], head + "<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"-5\">"
                              "<eventid>203152015</eventid><title>Tom &amp; Jerry&apos;s</title><event></event>"
                              "<description>a&#9;b&#1;&lt;c&gt;&quot;</description><charset>255</charset>"
                              "<content>16</content><icons>5</icons><iconurl>http://x/?a=1&amp;b=2</iconurl>"
                              "<reviewurl></reviewurl></programme></epg>");
    EXPECT_EQ(delivery.stChunksSent, 1u);

    std::string captured;
    TXMLDelivery capture(false, 1000, 0, [&](std::string& doc) { captured = doc; });
    capture.BeginChunk();
    capture.DeliverProgramme(Pair(1), p);
    capture.FlushChunk();
    EXPECT_TRUE(captured.starts_with("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
}

TEST(Delivery, ChunksHoldOneMoreThanTheirSize)
{
    std::vector<size_t> counts;
    TXMLDelivery delivery(true, 1000, 0, [&](std::string& doc) {
        size_t n = 0;
        for (size_t pos = 0; (pos = doc.find("<programme ", pos)) != std::string::npos; ++pos)
            ++n;
        counts.push_back(n);
    });
    const TEPGParse p = Programme("20120315201500", "20120315211500", "t");
    const TChannelPair pair = Pair(1);
    delivery.BeginChunk();
    for (int i = 0; i < 1500; ++i) {
        delivery.DeliverProgramme(pair, p);
        if (delivery.ItemsBuffered() > delivery.ChunkSize())
            delivery.FlushChunk();
    }
    delivery.FlushChunk();
    delivery.FlushChunk();
    EXPECT_EQ(counts, (std::vector<size_t>{1001, 499}));
}

TEST(Delivery, AdjustmentAndWindowsPerPair)
{
    std::string doc;
    TXMLDelivery delivery(true, 1000, 0, [&](std::string& d) { doc = d; });
    const TEPGParse p = Programme("20120315201500", "20120315211500", "t");
    delivery.BeginChunk();
    delivery.DeliverProgramme(Pair(1, -60), p);
    delivery.DeliverProgramme(Pair(2), p);
    delivery.DeliverProgramme(Pair(3, 0, 6 * 60, 18 * 60), p); // 06:00-18:00 rejects an evening programme
    EXPECT_EQ(delivery.ItemsBuffered(), 2);
    delivery.FlushChunk();
    EXPECT_NE(doc.find("start=\"20120315191500\" stop=\"20120315201500\" channel=\"1\"><eventid>203151915<"),
              std::string::npos);
    EXPECT_NE(doc.find("start=\"20120315201500\" stop=\"20120315211500\" channel=\"2\"><eventid>203152015<"),
              std::string::npos);
    EXPECT_EQ(doc.find("channel=\"3\""), std::string::npos);

    TXMLDelivery rejected(true, 1000, 0, [&](std::string&) { FAIL() << "nothing to hand over"; });
    rejected.BeginChunk();
    rejected.DeliverProgramme(Pair(3, 0, 6 * 60, 18 * 60), p);
    rejected.FlushChunk();
    EXPECT_EQ(rejected.stChunksSent, 0u);
}

class TNoBufferManager : public IEPGManager {
public:
    std::unique_ptr<IEPGAddBuffer> NewAddBuffer() override { return nullptr; }
};

TEST(Delivery, ItemsWithoutAddBufferFailWithNoConnection)
{
    TNoBufferManager manager;
    TRunErrorCode runError;
    TItemDelivery delivery(manager, 50, 0, runError, [](const std::string&) {});
    EXPECT_THROW(delivery.BeginChunk(), OrvexException);
    EXPECT_EQ(runError.Get(), TRunError::NoDVBViewerConnection);
}

TEST(Delivery, Utf8ToUtf16)
{
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8ToUtf16("\xC3"), std::u16string(1, 0xFFFD));
}

} // namespace
} // namespace orvex
