/*
 * Checks how paired programmes are turned into the XML documents or items handed to DVBViewer. A
 * programme and a channel pair go into a delivery object, which buffers them in a chunk and passes
 * the finished document to a callback, where the tests capture, count or compare it. The calls run
 * in the order beginChunk, deliverProgramme, flushChunk, with releaseChunk dropping a chunk
 * instead of sending it. The last tests cover the text helpers for UTF-16 conversion and XML
 * escaping, with special bytes tried at every position of short and longer texts.
 */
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

// Derives the duration and the event ID from the start and stop texts, so both stay consistent
// with them. Nothing here checks that the texts parse, so callers pass full valid stamps: 20:15:00
// to 21:15:00 gives a duration of one hour.
EPGParse programme(const std::string& start, const std::string& stop, const std::string& title)
{
    EPGParse p("", "");
    p.m_strStart = start;
    p.m_strStop = stop;
    DateTime stopValue = 0;
    parseXMLTVTime(p.m_strStart, p.m_start, false);
    parseXMLTVTime(p.m_strStop, stopValue, false);
    p.m_duration = stopValue - p.m_start;
    p.m_eventID = eventIDFromTime(p.m_start);
    p.m_title = title;
    return p;
}

// The adjustment and the window bounds are in minutes, the bounds counted from midnight. With both
// bounds left at -1 no window applies.
ChannelPair pair(std::int64_t id, int adjust = 0, int from = -1, int to = -1)
{
    ChannelPair pair;
    pair.rEPGChannelID = EPGChannelID::fromID(id);
    pair.id = "chan1";
    pair.tsAdjust = adjust;
    pair.tsFrom = from;
    pair.tsTo = to;
    return pair;
}

TEST(Delivery, EventIdFromTime)
{
    DateTime t = 0;
    ASSERT_TRUE(tryEncodeDateTime(2012, 3, 15, 20, 15, 0, t));
    // After the leading 2 the digits are month 03, day 15 and time 20:15, so the ID has minute
    // resolution.
    EXPECT_EQ(eventIDFromTime(t), 203152015);
}

TEST(Delivery, DocumentIsWrittenByteForByte)
{
    std::vector<std::string> sent;
    XMLDelivery delivery(true, 1000, 0, [&](std::string& doc) { sent.push_back(doc); });
    EPGParse p = programme("20120315201500", "20120315211500", "Tom & Jerry's");
    // The NUL is appended as a std::string because a plain literal would end there. It vanishes
    // from the document, while the tab and the byte 1 become the references &#9; and &#1;.
    p.m_description = "a\tb\x01" + std::string(1, '\0') + "<c>\"";
    p.m_content = 16;
    p.m_iconManager.m_pIcons = 5;
    p.m_iconUrl.m_pURL = "http://x/?a=1&b=2";
    delivery.beginChunk();
    delivery.deliverProgramme(pair(-5), p);
    delivery.flushChunk();
    ASSERT_EQ(sent.size(), 1u);
    const std::string head = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><epg Generator="Orvex" Version=")") +
                             OrvexVersionText + "\">";
    EXPECT_EQ(sent[0], head + "<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"-5\">"
                              "<eventid>203152015</eventid><title>Tom &amp; Jerry&apos;s</title><event></event>"
                              "<description>a&#9;b&#1;&lt;c&gt;&quot;</description><charset>255</charset>"
                              "<content>16</content><icons>5</icons><iconurl>http://x/?a=1&amp;b=2</iconurl>"
                              "<reviewurl></reviewurl></programme></epg>");
    EXPECT_EQ(delivery.m_stChunksSent, 1u);

    std::string captured;
    // With false as first argument the declaration names UTF-16, although the callback still gets
    // a std::string that starts with single-byte characters.
    XMLDelivery capture(false, 1000, 0, [&](std::string& doc) { captured = doc; });
    capture.beginChunk();
    capture.deliverProgramme(pair(1), p);
    capture.flushChunk();
    EXPECT_TRUE(captured.starts_with("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
}

TEST(Delivery, ChunksHoldOneMoreThanTheirSize)
{
    std::vector<size_t> counts;
    XMLDelivery delivery(true, 1000, 0, [&](std::string& doc) {
        size_t n = 0;
        for (size_t pos = 0; (pos = doc.find("<programme ", pos)) != std::string::npos; ++pos)
            ++n;
        counts.push_back(n);
    });
    const EPGParse p = programme("20120315201500", "20120315211500", "t");
    const ChannelPair pairValue = pair(1);
    delivery.beginChunk();
    for (int i = 0; i < 1500; ++i) {
        delivery.deliverProgramme(pairValue, p);
        // The size is compared after the programme was added, so a flush comes at 1001 items and
        // not at 1000. The remaining 1500 - 1001 = 499 go on without another beginChunk.
        if (delivery.itemsBuffered() > delivery.chunkSize())
            delivery.flushChunk();
    }
    delivery.flushChunk();
    // Nothing is buffered any more, so this flush must not call the callback; otherwise counts
    // would get a third entry.
    delivery.flushChunk();
    EXPECT_EQ(counts, (std::vector<size_t>{1001, 499}));
}

TEST(Delivery, AReleasedChunkIsNotCountedInTheNextOne)
{
    std::vector<int> counts;
    XMLDelivery delivery(true, 1000, 0, [&](std::string& doc) {
        int n = 0;
        for (size_t pos = 0; (pos = doc.find("<programme ", pos)) != std::string::npos; ++pos)
            ++n;
        // The callback runs before the item count is reset, so the count must match the programmes
        // in the document it receives.
        EXPECT_EQ(n, delivery.itemsBuffered());
        counts.push_back(n);
    });
    const EPGParse p = programme("20120315201500", "20120315211500", "t");
    delivery.beginChunk();
    for (int i = 0; i < 10; ++i)
        delivery.deliverProgramme(pair(1), p);
    // Drops the ten programmes without a hand-over. If their count survived, the next chunk would
    // report 13 items for 3 programmes.
    delivery.releaseChunk();
    delivery.beginChunk();
    for (int i = 0; i < 3; ++i)
        delivery.deliverProgramme(pair(1), p);
    delivery.flushChunk();
    EXPECT_EQ(counts, (std::vector<int>{3}));
}

TEST(Delivery, AdjustmentAndWindowsPerPair)
{
    std::string doc;
    XMLDelivery delivery(true, 1000, 0, [&](std::string& d) { doc = d; });
    const EPGParse p = programme("20120315201500", "20120315211500", "t");
    delivery.beginChunk();
    // Moves 20:15-21:15 to 19:15-20:15, and the event ID follows the moved start: 203151915
    // instead of 203152015. The next pair gets the unmoved times again.
    delivery.deliverProgramme(pair(1, -60), p);
    delivery.deliverProgramme(pair(2), p);
    delivery.deliverProgramme(pair(3, 0, 6 * 60, 18 * 60), p); // 06:00-18:00 rejects an evening programme
    EXPECT_EQ(delivery.itemsBuffered(), 2);
    delivery.flushChunk();
    EXPECT_NE(doc.find("start=\"20120315191500\" stop=\"20120315201500\" channel=\"1\"><eventid>203151915<"),
              std::string::npos);
    EXPECT_NE(doc.find("start=\"20120315201500\" stop=\"20120315211500\" channel=\"2\"><eventid>203152015<"),
              std::string::npos);
    EXPECT_EQ(doc.find("channel=\"3\""), std::string::npos);

    // A chunk whose only programme falls outside the window stays empty, so the flush neither
    // calls the callback nor counts a chunk.
    XMLDelivery rejected(true, 1000, 0, [&](std::string&) { FAIL() << "nothing to hand over"; });
    rejected.beginChunk();
    rejected.deliverProgramme(pair(3, 0, 6 * 60, 18 * 60), p);
    rejected.flushChunk();
    EXPECT_EQ(rejected.m_stChunksSent, 0u);
}

// Stands for a DVBViewer that gives out no buffer to add items to.
class NoBufferManager : public IEPGManager {
public:
    std::unique_ptr<IEPGAddBuffer> newAddBuffer() override { return nullptr; }
};

TEST(Delivery, ItemsWithoutAddBufferFailWithNoConnection)
{
    NoBufferManager manager;
    RunErrorCode runError;
    ItemDelivery delivery(manager, 50, 0, runError, [](const std::string&) {});
    // The failure comes when the chunk is begun, before any programme is delivered, and the error
    // code is left in the caller's runError.
    EXPECT_THROW(delivery.beginChunk(), OrvexException);
    EXPECT_EQ(runError.get(), RunError::NoDVBViewerConnection);
}

TEST(Delivery, utf8ToUtf16)
{
    // Sequences of one to four bytes. The last one, U+1F600, lies above U+FFFF and needs the
    // surrogate pair D83D DE00.
    EXPECT_EQ(utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(utf8ToUtf16("\xC3"), std::u16string(1, 0xFFFD));
    // Runs of ASCII are widened in blocks: a multi-byte character or a cut sequence at any place of a long text.
    for (std::size_t length = 1; length <= 40; ++length)
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'a');
            // One ASCII byte gives way to two bytes that form a single UTF-16 unit, so the
            // expected length stays the same.
            text.replace(at, 1, "\xC3\xA9");
            std::u16string expected(length, u'a');
            expected[at] = 0xE9;
            EXPECT_EQ(utf8ToUtf16(text), expected) << length << " " << at;
            // Removes the second byte, leaving the lead byte before an 'a' or at the end. It costs
            // exactly one U+FFFD and must not swallow the character after it.
            text.erase(at + 1, 1);
            expected[at] = 0xFFFD;
            EXPECT_EQ(utf8ToUtf16(text), expected) << length << " " << at;
        }
}

TEST(Delivery, EscapingFindsEverySpecialByteWhereverItStands)
{
    struct Case {
        char byte;
        std::string written;
    };
    // Bytes next to the limits are included: 0x1F is written as a reference while the space is
    // kept, and 0x7F, 0x80 and 0xFF pass unchanged. NUL is written as nothing.
    const Case cases[] = {{'"', "&quot;"}, {'&', "&amp;"},   {'\'', "&apos;"},  {'<', "&lt;"},
                          {'>', "&gt;"},   {'\0', ""},       {'\x1F', "&#31;"}, {'\x01', "&#1;"},
                          {' ', " "},      {'\x7F', "\x7F"}, {'\x80', "\x80"},  {'\xFF', "\xFF"}};
    for (const Case& c : cases)
        for (std::size_t length = 1; length <= 40; ++length)
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'x');
                text[at] = c.byte;
                std::string expected(length, 'x');
                expected.replace(at, 1, c.written);
                // The text already in out must stay as it is: this '<' is not escaped.
                std::string out = "<";
                appendEPGEscaped(out, text);
                EXPECT_EQ(out, "<" + expected) << int(c.byte) << " " << length << " " << at;
            }
    std::string out;
    appendEPGEscaped(out, std::string(33, '&'));
    // Adjacent special bytes each grow from one byte to the five of &amp;.
    EXPECT_EQ(out.size(), 33u * 5);
}

} // namespace
} // namespace orvex
