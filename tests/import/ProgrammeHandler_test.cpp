/*
 * Sends whole XMLTV guides through each of three engines and the import handlers, then checks the
 * text of the delivered programmes and the import counters. SetUp() pairs "chan1" with number 1,
 * and tests call addPair() for further pairs before they import. import() wraps the programmes in
 * a guide, returns the deliveries as one string and leaves the counters in m_counters, which the
 * next call replaces. The tests cover times, child elements, the order of deliveries, repeated
 * time stamps and a stop request.
 */
#include <gtest/gtest.h>

#include "ImportHarness.h"
#include "core/OrvexException.h"
#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "import/ProgrammeHandler.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"
#include "xmltv/SaxDocument.h"

namespace orvex {
namespace {

// Reads an XMLTV text through a real engine into the import handlers; every delivered programme is captured.
class ProgrammeHandlerTest : public ::testing::TestWithParam<XMLTVEngine> {
protected:
    // Runs before each test body, so number 1 is always the first pair in the list.
    void SetUp() override { addPair("chan1", 1); }

    // The same id may be added several times. Each call makes a separate pair, and a programme on
    // that channel is then delivered once for each of them.
    void addPair(const std::string& id, std::int64_t epgID)
    {
        auto pair = std::make_unique<ChannelPair>();
        pair->id = id;
        pair->rEPGChannelID = EPGChannelID::fromID(epgID);
        // The list takes over the pair, so the local pointer is empty from here on.
        m_pairs.add(std::move(pair));
    }

    ChannelPairList m_pairs;

    // job is taken by value because the engine is overwritten below; a caller can reuse its own
    // settings for a second import. With stop set, the stop request is already present when
    // reading begins.
    std::string import(const std::string& programmes, JobSettings job = {}, bool stop = false)
    {
        job.xmltvEngine = GetParam();
        // The DOCTYPE names xmltv.dtd, but import() writes no such file, so an engine has to read
        // the guide without it.
        const std::string file =
            m_dir.write("guide.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                                     "<tv>\n<channel id=\"chan1\"><display-name>One</display-name>"
                                     "</channel>\n" +
                                         programmes + "\n</tv>\n");
        EPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
        // The last argument is the stop query; it gives the same answer every time it is asked.
        test::ImportOutcome outcome =
            test::importThroughHandlers(file, job, m_pairs, parse, false, [stop] { return stop; });
        // Not reached when the import throws, in which case m_counters keeps its earlier values.
        m_counters = outcome.counters;
        // A member of a local object is not moved implicitly, so without std::move the text would
        // be copied.
        return std::move(outcome.documents);
    }

    test::TempDir m_dir;
    ImportCounters m_counters;
};

TEST_P(ProgrammeHandlerTest, TimesShiftsAndCounters)
{
    JobSettings job;
    // Keeps the expected times independent of the zone of the machine that runs the test.
    job.usePCTimeZone = false;
    std::string doc =
        import("<programme start=\"20120315201500 +0000\" stop=\"20120315211500 +0000\" channel=\"chan1\">"
               "<title>A</title></programme>"
               "<programme start=\"20120315211500 +0000\" channel=\"chan1\"><title>NoStop</title>"
               "</programme>"
               "<programme start=\"20120315211500\" stop=\"20120315221500\" channel=\"other\">"
               "<title>Unpaired</title></programme>"
               "<programme start=\"bad\" stop=\"20120315221500\" channel=\"chan1\"/>"
               "<programme start=\"20120315211500\" stop=\"20120315221500\"/>"
               "<Programme start=\"20120315211500\" stop=\"20120315221500\" channel=\"chan1\"/>",
               job);
    // The eventid follows the start: after a leading 2 come month and day 0315 and the time 2015.
    // The closing "<" makes sure that no further digits follow.
    EXPECT_NE(doc.find("start=\"20120315201500\" stop=\"20120315211500\" channel=\"1\"><eventid>203152015<"),
              std::string::npos)
        << doc;
    EXPECT_EQ(doc.find("NoStop"), std::string::npos);
    EXPECT_EQ(doc.find("Unpaired"), std::string::npos);
    // Six elements go in and five count: the capitalised "Programme" is not taken for a programme.
    // Of the five, one lacks a stop, one has a bad start, one names no channel, one is on an
    // unpaired channel and one is delivered.
    EXPECT_EQ(m_counters.stNodeCount, 5u);
    EXPECT_EQ(m_counters.stMissingOrInvalidStopTimes, 1u);
    EXPECT_EQ(m_counters.stMissingOrInvalidStartTimes, 1u);
    EXPECT_EQ(m_counters.stMissingChannelIDs, 1u);
    EXPECT_EQ(m_counters.stPairedCount, 1u);

    // An hour is added to start and stop alike, and the eventid moves along from 2015 to 2115.
    job.timezoneMinutes = 60;
    doc = import("<programme start=\"20120315201500 +0000\" stop=\"20120315211500 +0000\" channel=\"chan1\">"
                 "<title>A</title></programme>",
                 job);
    EXPECT_NE(doc.find("start=\"20120315211500\" stop=\"20120315221500\" channel=\"1\"><eventid>203152115<"),
              std::string::npos);
}

TEST_P(ProgrammeHandlerTest, ChildElementsReachTheirManagers)
{
    // With the pair from SetUp(), three pairs now share one channel id, so the single programme
    // below must be delivered three times.
    addPair("chan1", 2);
    addPair("chan1", 3);
    const std::string doc = import("<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"chan1\">\n"
                                   "  <title lang=\"en\">Title &amp; more</title>\n"
                                   "  <desc lang=\"en\">First</desc>\n"
                                   "  <desc lang=\"en\"></desc>\n"
                                   "  <subtitles type=\"Teletext\"/>\n"
                                   "  <audio><stereo> Dolby Digital </stereo></audio>\n"
                                   "  <review type=\"URL\">http://review/1</review>\n"
                                   "  <review type=\"text\">not a url</review>\n"
                                   "  <icon src=\"http://icon/1.png\"/>\n"
                                   "</programme>");
    EXPECT_EQ(m_counters.stPairedCount, 3u);
    // The entity is decoded on reading and escaped again on writing; a missed step would show as
    // "&" or "&amp;amp;".
    EXPECT_NE(doc.find("<title>Title &amp; more</title>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<icons>16</icons>"), std::string::npos) << doc; // Dolby Digital only; "Teletext" is no match
    EXPECT_NE(doc.find("<reviewurl>http://review/1</reviewurl>"), std::string::npos);
    EXPECT_NE(doc.find("<iconurl>http://icon/1.png</iconurl>"), std::string::npos);
    EXPECT_EQ(doc.find("not a url"), std::string::npos);
    // The empty second description contributes nothing of the first one's text.
    const size_t first = doc.find("First");
    // The position is used for the next search, so the test cannot go on without it.
    ASSERT_NE(first, std::string::npos);
    // The next "First" after the one in channel 1 must be the one found from channel 2 onwards.
    // Had the empty description repeated the old text, the left search would stop earlier, still
    // inside the first programme.
    EXPECT_EQ(doc.find("First", first + 1), doc.find("First", doc.find("channel=\"2\"")));
}

TEST_P(ProgrammeHandlerTest, ProgrammesOfInterleavedChannelsGoToTheirOwnPairs)
{
    // The list now runs chan1, chan2, chan1, so the two pairs of chan1 are not neighbours and both
    // must still be found.
    addPair("chan2", 3);
    addPair("chan1", 2);
    std::string programmes;
    for (const char* channel : {"chan1", "chan1", "chan2", "other", "chan1", "chan2", "chan2"})
        programmes += std::string("<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"") + channel +
                      "\"><title>" + channel + "</title></programme>";
    const std::string doc = import(programmes);
    std::string delivered;
    // Collects "number:title" for each delivery; ++at steps past the current match so that the
    // next search does not find it again.
    for (std::size_t at = 0; (at = doc.find("channel=\"", at)) != std::string::npos; ++at) {
        const std::size_t title = doc.find("<title>", at) + 7;
        // channel=" is nine characters long and one character is read after it, so pair numbers in
        // this test must have a single digit.
        delivered += doc.substr(at + 9, 1) + ":" + doc.substr(title, doc.find('<', title) - title) + " ";
    }
    EXPECT_EQ(delivered, "1:chan1 2:chan1 1:chan1 2:chan1 3:chan2 1:chan1 2:chan1 3:chan2 3:chan2 ");
    // Three programmes on chan1 with two pairs each make six, and three on chan2 with one pair
    // make three; "other" adds none.
    EXPECT_EQ(m_counters.stPairedCount, 9u);
}

// A start stamp that repeats the stop before it reads as that stop did, zone included; a stop that does not parse
// is not taken for one that did.
TEST_P(ProgrammeHandlerTest, StartsThatRepeatTheLastStopReadAsIt)
{
    JobSettings job;
    job.usePCTimeZone = true;
    // Stamps are passed as text because the test depends on their exact spelling, zone included.
    const auto programme = [](const char* start, const char* stop, const char* title) {
        return std::string("<programme start=\"") + start + "\" stop=\"" + stop + "\" channel=\"chan1\"><title>" +
               title + "</title></programme>";
    };
    // B starts with the text of A's stop. C's stop does not parse, and D repeats that same text as
    // its start, so both are dropped. E starts with the text of B's stop and must still read as
    // 23:00 after the failed stamp in between.
    const std::string doc = import(programme("20120315200000 +0000", "20120315210000 +0000", "A") +
                                       programme("20120315210000 +0000", "20120315230000 +0100", "B") +
                                       programme("20120315220000 +0000", "2012031523", "C") +
                                       programme("2012031523", "20120315233000 +0100", "D") +
                                       programme("20120315230000 +0100", "20120316000000 +0100", "E"),
                                   job);
    std::string times;
    // The opening text up to the quote has 18 characters. After the 14 digits of the start come 8
    // more for the stop attribute, which puts the stop at 18 + 14 + 8 = 40.
    for (std::size_t at = 0; (at = doc.find("<programme start=\"", at)) != std::string::npos; ++at)
        times += doc.substr(at + 18, 14) + "-" + doc.substr(at + 40, 14) + " ";
    // The output is in +0100, so A's 20:00 +0000 appears as 21:00. Only A, B and E are left.
    EXPECT_EQ(times, "20120315210000-20120315220000 20120315220000-20120315230000 "
                     "20120315230000-20120316000000 ")
        << doc;
    EXPECT_EQ(m_counters.stMissingOrInvalidStopTimes, 1u);
    EXPECT_EQ(m_counters.stMissingOrInvalidStartTimes, 1u);
}

TEST_P(ProgrammeHandlerTest, StopRequestAbortsAtTheNextElementEnd)
{
    // EAbort has to travel out through the engine and import() unchanged; the empty braces stand
    // for default settings.
    EXPECT_THROW(import("<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"chan1\"/>", {}, true),
                 EAbort);
}

// No name function is given, so GoogleTest numbers the runs: /0 is IE, /1 EasyXML and /2 OXml.
INSTANTIATE_TEST_SUITE_P(Engines, ProgrammeHandlerTest,
                         ::testing::Values(XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml));

} // namespace
} // namespace orvex
