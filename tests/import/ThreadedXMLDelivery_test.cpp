/*
 * Checks that ThreadedXMLDelivery hands over the same documents, in the same order and with the
 * same entry counts, as the plain XMLDelivery does. Programmes go in through deliverProgramme,
 * flushChunk ends a chunk, and finished documents come out through the callback given to the
 * constructor. The tests look at what the callback collected only after finish or releaseChunk has
 * returned. Dropping a chunk and a callback that throws are covered as well.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "import/StagingSpool.h"
#include "import/ThreadedXMLDelivery.h"
#include "pairing/ChannelLists.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {
namespace {

struct Chunk {
    std::string document;
    std::uint64_t entries = 0;
    // Compares document bytes and entry count, which lets whole vectors of chunks be compared in
    // order.
    bool operator==(const Chunk&) const = default;
};

ChannelPair pairWithID(std::int64_t id)
{
    ChannelPair pair;
    pair.rEPGChannelID = EPGChannelID::fromID(id);
    pair.id = "chan";
    return pair;
}

// Delivers count programmes as the import's handler does: a chunk is ended once it holds more than its size.
void deliverProgrammes(EPGDelivery& delivery, int first, int count)
{
    // One object is refilled for each programme, so a delivery that still read it after
    // deliverProgramme returned would build different documents.
    EPGParse p("", "");
    const ChannelPair pair = pairWithID(7);
    for (int i = first; i < first + count; ++i) {
        p.m_strStart = "20120315201500";
        p.m_strStop = "20120315211500";
        DateTime stop = 0;
        parseXMLTVTime(p.m_strStart, p.m_start, false);
        parseXMLTVTime(p.m_strStop, stop, false);
        // The start moves one minute per programme before the duration is taken, so both differ
        // between entries: i = 30 gives 20:45 and 30 minutes.
        p.m_start += i / 1440.0;
        p.m_duration = stop - p.m_start;
        p.m_eventID = i;
        p.m_title = "Title <" + std::to_string(i) + "> & more";
        p.m_event = std::string(static_cast<std::size_t>(i % 50), 'e');
        // Quotes and a control character that XML 1.0 does not allow, after lengths from 0 to 699,
        // exercise the escaping in both deliveries.
        p.m_description = std::string(static_cast<std::size_t>(i % 700), 'd') + "\"'\x01";
        p.m_iconUrl.m_pURL = i % 3 == 0 ? "http://x/?a=1&b=2" : "";
        p.m_content = i % 256;
        p.m_iconManager.m_pIcons = static_cast<std::uint32_t>(i);
        delivery.deliverProgramme(pair, p);
        if (delivery.itemsBuffered() > delivery.chunkSize())
            delivery.flushChunk();
    }
}

TEST(ThreadedXMLDelivery, BuildsTheDocumentsTheDirectDeliveryBuilds)
{
    for (const bool utf8 : {true, false}) {
        std::vector<Chunk> direct;
        // The lambda may name reference inside its own initialiser because it first runs after
        // construction. The count must still be that of the chunk being handed over.
        XMLDelivery reference(utf8, 100, 0, [&](std::string& document) {
            direct.push_back({document, static_cast<std::uint64_t>(reference.itemsBuffered())});
        });
        reference.beginChunk();
        deliverProgrammes(reference, 0, 2500);
        reference.flushChunk();

        std::vector<Chunk> threaded;
        ThreadedXMLDelivery delivery(utf8, 100, [&](std::string& document, std::uint64_t n) {
            threaded.push_back({document, n});
        });
        delivery.beginChunk();
        deliverProgrammes(delivery, 0, 2500);
        delivery.flushChunk();
        delivery.finish();
        // A chunk ends at 101 entries, the first count above 100: 24 * 101 = 2424, and the last
        // flush brings the remaining 76.
        ASSERT_EQ(threaded.size(), 25u);
        EXPECT_EQ(threaded.front().entries, 101u);
        EXPECT_EQ(threaded.back().entries, 76u);
        EXPECT_TRUE(threaded == direct);
    }
}

TEST(ThreadedXMLDelivery, ReleasedEntriesAreDroppedAndTheNextFileStartsAfresh)
{
    std::vector<Chunk> chunks;
    ThreadedXMLDelivery delivery(true, 1000, [&](std::string& document, std::uint64_t n) {
        chunks.push_back({document, n});
    });
    // Entry 1001 ends the first chunk, which leaves 499 entries, up to id 1499, for releaseChunk
    // to drop.
    deliverProgrammes(delivery, 0, 1500);
    delivery.releaseChunk();
    // The chunk that ended before the release may or may not have been handed over by then; nothing of the
    // released file comes after it.
    const std::size_t released = chunks.size();
    ASSERT_LE(released, 1u);
    deliverProgrammes(delivery, 5000, 3);
    delivery.flushChunk();
    delivery.finish();
    ASSERT_EQ(chunks.size(), released + 1);
    // Three and not 502: the count restarts after the release.
    EXPECT_EQ(chunks.back().entries, 3u);
    EXPECT_TRUE(chunks.back().document.ends_with("</reviewurl></programme></epg>"));
    EXPECT_EQ(chunks.back().document.find("<eventid>1499<"), std::string::npos);
    EXPECT_NE(chunks.back().document.find("<eventid>5000<"), std::string::npos);
}

TEST(ThreadedXMLDelivery, AFailedHandOverIsRaisedOnTheDeliveringThreadFromThenOn)
{
    // Atomic because the callback may run on another thread than the test.
    std::atomic<int> handedOver = 0;
    ThreadedXMLDelivery delivery(true, 10, [&](std::string&, std::uint64_t) {
        if (++handedOver == 2)
            throw EStagingFailure("The programmes could not be staged: disk full");
    });
    // The failure surfaces at some later hand-over, at the latest when the delivery waits for its documents.
    EXPECT_THROW(
        {
            deliverProgrammes(delivery, 0, 2000);
            delivery.flushChunk();
            delivery.finish();
        },
        EStagingFailure);
    // The failure is kept, not used up by the first throw.
    EXPECT_THROW(delivery.finish(), EStagingFailure);
    EXPECT_THROW(
        {
            deliverProgrammes(delivery, 0, 11);
            delivery.flushChunk();
        },
        EStagingFailure);
    // Nothing after the failed chunk reaches the destination.
    EXPECT_EQ(handedOver, 2);
    // Releasing after a failure must not throw, as an exception here would fail the test.
    delivery.releaseChunk();
}

} // namespace
} // namespace orvex
