/*
 * Follows programme times from a guide or from hand-made spans through ImportReportCollector and
 * summarizeSpans into an ImportReport, and from there into the HTML page. The fixture imports one
 * guide with known faults through the real handlers; the span tests skip the import and give times
 * directly. A collector is used in a fixed order: beginJob, the deliveries, endJob or refused, and
 * finish after the last job. Times are floating-point days, so the guide's results are compared
 * with a tolerance of 1e-6 days, less than a tenth of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ImportHarness.h"
#include "format/EPGParse.h"
#include "import/ImportReport.h"
#include "import/ImportReportHtml.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// A time in July 2024 as a day count with a fraction, so that at(1, 6) + 1 / 48.0 is 06:30.
DateTime at(int day, int hour, int minute = 0)
{
    DateTime t = 0;
    tryEncodeDateTime(2024, 7, day, hour, minute, 0, t);
    return t;
}

// Two pairs of chan1 (one shifted by an hour), chan2 behind a 06:00-18:00 window, a pair whose channel sends
// nothing, and two unpaired channels, one with a hostile id.
constexpr const char* kGuide = R"(<?xml version="1.0" encoding="UTF-8"?>
<tv>
<programme start="20240701060000" stop="20240701080000" channel="chan1"><title>a</title></programme>
<programme start="20240701080000" stop="20240701090000" channel="chan1"><title>b</title></programme>
<programme start="20240701083000" stop="20240701100000" channel="chan1"><title>overlaps b</title></programme>
<programme start="20240701160000" stop="20240701170000" channel="chan1"><title>after exactly 2 h</title></programme>
<programme start="20240701130000" stop="20240701140000" channel="chan1"><title>after a 3 h gap</title></programme>
<programme start="bad" stop="20240701170000" channel="chan1"><title>no start</title></programme>
<programme start="20240701170000" stop="nonsense" channel="chan1"><title>bad stop</title></programme>
<programme start="20240701070000" stop="20240701080000" channel="chan2"><title>c</title></programme>
<programme start="20240701190000" stop="20240701200000" channel="chan2"><title>evening</title></programme>
<programme start="20240701080000" stop="20240701090000" channel="chan2"><title>d</title></programme>
<programme start="20240701060000" stop="20240701070000" channel="other"><title>x</title></programme>
<programme start="20240701070000" stop="20240701080000" channel="other"><title>x</title></programme>
<programme start="20240701080000" stop="20240701090000" channel="other"><title>x</title></programme>
<programme start="20240701060000" stop="20240701070000" channel="&lt;script&gt;x&lt;/script&gt;"><title>x</title></programme>
</tv>
)";

class ImportReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two pairs of chan1 get the same programmes, so what goes wrong in chan1 is counted
        // once for each pair.
        addPair("chan1", 1);
        addPair("chan1", 3, 60);
        addPair("chan2", 2, 0, 6 * 60, 18 * 60);
        addPair("silent", 4);
        auto channel = std::make_unique<DVBVChannel>();
        // Gives the first chan1 pair its name in the report; the link is the EPG channel id, not
        // the XMLTV id.
        channel->rEPGChannelID = EPGChannelID::fromID(1);
        channel->name = "<script>alert(1)</script>";
        m_channels.add(std::move(channel));
    }

    // adjust, from and to are in minutes; from and to count from midnight, 360 to 1080 for
    // 06:00-18:00, and -1 leaves the pair without a window.
    void addPair(const std::string& id, std::int64_t epgID, int adjust = 0, int from = -1, int to = -1)
    {
        auto pair = std::make_unique<ChannelPair>();
        pair->id = id;
        pair->rEPGChannelID = EPGChannelID::fromID(epgID);
        pair->tsAdjust = adjust;
        pair->tsFrom = from;
        pair->tsTo = to;
        m_pairs.add(std::move(pair));
    }

    ImportReport import()
    {
        const std::string file = m_dir.write("guide.xml", kGuide);
        JobSettings job;
        // The guide's times carry no zone; with this off they are expected as written, whatever
        // zone the machine is set to.
        job.usePCTimeZone = false;
        EPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
        ImportReportCollector collector;
        collector.beginJob(file);
        test::importThroughHandlers(file, job, m_pairs, parse, false, {}, &collector);
        // The misses are given with the smaller count first, so that the report's order, largest
        // first, shows that it sorts them.
        collector.endJob(true, {{"Quiz", 1}, {"Krimi & Co", 3}});
        return collector.finish(m_pairs, m_channels);
    }

    test::TempDir m_dir;
    ChannelPairList m_pairs;
    DVBVChannelList m_channels;
};

TEST_F(ImportReportTest, CountsCoverageGapsOverlapsAndDrops)
{
    const ImportReport report = import();
    ASSERT_EQ(report.jobs.size(), 1u);
    const JobReport& job = report.jobs[0];
    EXPECT_TRUE(job.completed);
    EXPECT_EQ(job.unpaired, 4u);
    EXPECT_EQ(job.genreMisses, (std::vector<std::pair<std::string, std::uint64_t>>{{"Krimi & Co", 3}, {"Quiz", 1}}));

    struct Expected {
        std::int64_t epgChannelID;
        std::uint64_t delivered;
        DateTime first, last;
        std::size_t gaps;
        std::uint64_t overlaps;
        // The third count is for programmes outside the window; the first two cover the bad start
        // and the bad stop.
        std::array<std::uint64_t, kPairDropReasons> dropped;
    };
    // chan1 delivers 5 of its 7 programmes. Its times run to 10:00, then from 13:00 to 14:00 and
    // from 16:00 to 17:00: the hole of 3 h is a gap, the one of exactly 2 h is not. The pair of
    // channel 3 has the same numbers an hour later. chan2 loses its 19:00 programme to the window.
    // The silent pair has no row.
    const Expected expected[] = {
        {1, 5, at(1, 6), at(1, 17), 1, 1, {1, 1, 0}},
        {3, 5, at(1, 7), at(1, 18), 1, 1, {1, 1, 0}},
        {2, 2, at(1, 7), at(1, 9), 0, 0, {0, 0, 1}},
    };
    ASSERT_EQ(job.channels.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ChannelReport& c = job.channels[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.epgChannelID);
        EXPECT_EQ(c.epgChannelID, e.epgChannelID);
        EXPECT_EQ(c.delivered, e.delivered);
        EXPECT_NEAR(c.first, e.first, 1e-6);
        EXPECT_NEAR(c.last, e.last, 1e-6);
        EXPECT_EQ(c.gaps.size(), e.gaps);
        EXPECT_EQ(c.overlapCount, e.overlaps);
        EXPECT_EQ(c.dropped, e.dropped);
    }
    const ChannelReport& chan1 = job.channels[0];
    EXPECT_EQ(chan1.channelName, "<script>alert(1)</script>");
    ASSERT_EQ(chan1.gaps.size(), 1u);
    // Starts at 10:00, the end of the overlapping programme, not at 09:00 where the programme
    // before it ends.
    EXPECT_NEAR(chan1.gaps[0].start, at(1, 10), 1e-6);
    EXPECT_NEAR(chan1.gaps[0].stop, at(1, 13), 1e-6);
    ASSERT_EQ(chan1.overlaps.size(), 1u);
    EXPECT_NEAR(chan1.overlaps[0].earlier.start, at(1, 8), 1e-6);
    EXPECT_NEAR(chan1.overlaps[0].later.start, at(1, 8, 30), 1e-6);

    ASSERT_EQ(report.unpairedChannels.size(), 2u);
    EXPECT_EQ(report.unpairedChannels[0].xmltvid, "other");
    EXPECT_EQ(report.unpairedChannels[0].programmes, 3u);
    EXPECT_EQ(report.unpairedChannels[1].xmltvid, "<script>x</script>");
    EXPECT_EQ(report.silentPairs, std::vector<std::string>{"silent"});
}

TEST_F(ImportReportTest, PageHoldsTheNumbersAndEscapesGuideTexts)
{
    ImportReport report = import();
    report.destination = "DVBViewer";
    report.outcome = "Success";
    const std::string html = importReportHtml(report);

    // Hostile names appear in escaped form, so a raw script tag anywhere in the page means that a
    // name got through unescaped.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("<td dir=\"auto\">&lt;script&gt;x&lt;/script&gt;</td><td class=\"n\">1</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td dir=\"auto\">other</td><td class=\"n\">3</td>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 10:00–13:00</li>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 08:30–10:00 starts before 2024-07-01 08:00–09:00 ends</li>"),
              std::string::npos);
    // 12 is 5 + 5 + 2. The one bad start and the one bad stop of chan1 count twice, once for each
    // of its pairs, whereas the 4 unpaired programmes count once.
    EXPECT_NE(html.find("12 programmes delivered to 3 paired channels. Dropped: 2 without a valid start, 2 with a "
                        "missing or bad stop, 1 outside a daily window, 4 of channels without a pairing."),
              std::string::npos);
    EXPECT_NE(html.find("<li><bdi>Krimi &amp; Co</bdi> (3)</li>"), std::string::npos);
    EXPECT_NE(html.find("<svg "), std::string::npos);
    EXPECT_NE(html.find("Mon 1 Jul"), std::string::npos);
    // Self-contained: nothing is loaded from elsewhere.
    for (const char* outside : {"src=", "href=", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

// A right-to-left channel or genre name must not carry the count or the text after it into its own direction.
TEST_F(ImportReportTest, GuideNamesAreIsolatedForBidirectionalText)
{
    ImportReport report = import();
    // importReportHtml takes nothing but the report, so the names can be put in after the import.
    report.silentPairs.emplace_back("\u05E2\u05E8\u05D5\u05E5 1");
    report.jobs[0].genreMisses.emplace_back("\u062F\u0631\u0627\u0645\u0627", 2);
    report.jobs[0].channels[0].channelName = "\u05E2\u05E8\u05D5\u05E5 2";
    const std::string html = importReportHtml(report);
    // The tool tip's name between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE (UTF-8 bytes).
    std::string title = "<title>";
    // A title element holds plain text, so characters do there what bdi does in the lists. The
    // expected text ends where a second isolate opens after the bracket; what follows is left
    // open.
    title.append("\xE2\x81").append(1, '\xA8').append("\u05E2\u05E8\u05D5\u05E5 2");
    title.append("\xE2\x81").append(1, '\xA9').append(" (").append("\xE2\x81").append(1, '\xA8');
    for (const std::string& expected : {std::string("<li><bdi>\u05E2\u05E8\u05D5\u05E5 1</bdi></li>"),
                                        std::string("<li><bdi>\u062F\u0631\u0627\u0645\u0627</bdi> (2)</li>"),
                                        std::string("<tr><td dir=\"auto\">\u05E2\u05E8\u05D5\u05E5 2</td>"), title})
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
}

TEST(ImportReportSpans, GapsOverlapsAndDuplicatesAgainstTheFurthestStop)
{
    struct Case {
        const char* name;
        std::vector<TimeSpan> spans;
        std::vector<TimeSpan> gaps;
        std::uint64_t overlaps;
        // Counts the surplus copies: three identical spans give 2 duplicates, while listedCopies
        // then has one entry of 3.
        std::uint64_t duplicates = 0;
        std::vector<std::uint64_t> listedCopies = {};
    };
    const TimeSpan early{at(1, 3, 45), at(1, 4, 30)};
    // Twelve spans, six times back to back and each sent twice: 6 duplicates, of which the report
    // lists five.
    std::vector<TimeSpan> sixTimesTwice;
    for (int h = 10; h < 16; ++h)
        sixTimesTwice.insert(sixTimesTwice.end(), 2, TimeSpan{at(1, h), at(1, h + 1)});
    // Spans are judged in order of start against the furthest stop so far. In "contained
    // programme" that is 12:00, not the 08:00 of the inner one, so the gap is 12:00-15:00. In the
    // chain, sorted to 6-9, 7-10, 8-11 and 12-13, the second and the third start too early, which
    // counts 2 although 8-11 also meets 6-9.
    const Case cases[] = {
        {"none", {}, {}, 0},
        {"back to back", {{at(1, 6), at(1, 7)}, {at(1, 7), at(1, 8)}}, {}, 0},
        {"contained programme",
         {{at(1, 6), at(1, 12)}, {at(1, 7), at(1, 8)}, {at(1, 15), at(1, 16)}},
         {{at(1, 12), at(1, 15)}},
         1},
        {"same times twice", {early, early}, {}, 0, 1, {2}},
        {"three copies beside an overlap", {early, {at(1, 4), at(1, 5)}, early, early}, {}, 1, 2, {3}},
        {"same start, other stop", {{at(1, 6), at(1, 7)}, {at(1, 6), at(1, 8)}}, {}, 1},
        {"listed up to five", sixTimesTwice, {}, 0, 6, {2, 2, 2, 2, 2}},
        {"over midnight", {{at(1, 22), at(2, 1)}, {at(2, 3, 1), at(2, 4)}}, {{at(2, 1), at(2, 3, 1)}}, 0},
        {"out of order, back to back",
         {{at(1, 9), at(1, 10)}, {at(1, 6), at(1, 7)}, {at(1, 8), at(1, 9)}, {at(1, 7), at(1, 8)}},
         {},
         0},
        {"chain of overlaps",
         {{at(1, 8), at(1, 11)}, {at(1, 6), at(1, 9)}, {at(1, 12), at(1, 13)}, {at(1, 7), at(1, 10)}},
         {},
         2},
        {"seconds apart are the same",
         {{at(1, 6), at(1, 7)}, {at(1, 6) + 20.0 / 86400, at(1, 7) + 10.0 / 86400}},
         {},
         0,
         1,
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TimeSpan> spans = c.spans;
        ChannelReport channel;
        summarizeSpans(spans, channel);
        EXPECT_EQ(channel.delivered, c.spans.size());
        ASSERT_EQ(channel.gaps.size(), c.gaps.size());
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            EXPECT_NEAR(channel.gaps[i].start, c.gaps[i].start, 1e-6);
            EXPECT_NEAR(channel.gaps[i].stop, c.gaps[i].stop, 1e-6);
        }
        EXPECT_EQ(channel.overlapCount, c.overlaps);
        EXPECT_EQ(channel.duplicateCount, c.duplicates);
        std::vector<std::uint64_t> copies;
        for (const Duplicate& d : channel.duplicates)
            copies.push_back(d.copies);
        EXPECT_EQ(copies, c.listedCopies);
    }
}

// Compared exactly, not with a tolerance: times must come back from the file unchanged to the last
// bit, or the two reports may differ.
void expectSameSpans(const TimeSpan& a, const TimeSpan& b)
{
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.stop, b.stop);
}

// ASSERT_EQ leaves just this function, not the test that calls it; it keeps the loops from reading
// past the end of the shorter list.
void expectSameChannel(const ChannelReport& a, const ChannelReport& b)
{
    SCOPED_TRACE(a.xmltvid);
    EXPECT_EQ(a.xmltvid, b.xmltvid);
    EXPECT_EQ(a.delivered, b.delivered);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.last, b.last);
    ASSERT_EQ(a.gaps.size(), b.gaps.size());
    for (std::size_t i = 0; i < a.gaps.size(); ++i)
        expectSameSpans(a.gaps[i], b.gaps[i]);
    EXPECT_EQ(a.overlapCount, b.overlapCount);
    ASSERT_EQ(a.overlaps.size(), b.overlaps.size());
    for (std::size_t i = 0; i < a.overlaps.size(); ++i) {
        expectSameSpans(a.overlaps[i].earlier, b.overlaps[i].earlier);
        expectSameSpans(a.overlaps[i].later, b.overlaps[i].later);
    }
    EXPECT_EQ(a.duplicateCount, b.duplicateCount);
    EXPECT_EQ(a.duplicatedSpans, b.duplicatedSpans);
    ASSERT_EQ(a.duplicates.size(), b.duplicates.size());
    for (std::size_t i = 0; i < a.duplicates.size(); ++i) {
        expectSameSpans(a.duplicates[i].span, b.duplicates[i].span);
        EXPECT_EQ(a.duplicates[i].copies, b.duplicates[i].copies);
    }
}

// Times moved to the temporary file, a few or many at a time, give the report that keeping them all in memory gives:
// a contiguous channel, one full of gaps, and one of random times with copies and overlaps, delivered interleaved
// and out of order, in a refused job and a delivered one.
TEST(ImportReportSpans, TimesMovedToTheFileGiveTheSameReport)
{
    ChannelPairList pairs;
    for (const char* id : {"contiguous", "gappy", "random"}) {
        auto pair = std::make_unique<ChannelPair>();
        pair->id = id;
        pairs.add(std::move(pair));
    }
    // The first value is the index of the pair in pairs, so 0, 1 and 2 must follow the order of
    // the ids above.
    std::vector<std::pair<std::size_t, TimeSpan>> deliveries;
    for (int i = 0; i < 700; ++i) {
        const DateTime start = at(1, 0) + i / 48.0;
        deliveries.push_back({0, {start, start + 1 / 48.0}});
        // Holes of 2 h and of 2 h 1 min by turns: every second one is a gap.
        const DateTime gappy = at(1, 0) + i / 8.0;
        deliveries.push_back({1, {gappy, gappy + (i % 2 == 0 ? 60 : 59) / 1440.0}});
    }
    // The fixed seed makes the generator repeat its numbers, so a failure can be reproduced.
    std::mt19937 random(25);
    // Steps of 5 minutes over 20 days: 5760 * 5 minutes are 28800 minutes. Up to 50 seconds are
    // added to a start, and 129 of the 900 spans are sent a second time.
    std::uniform_int_distribution<int> minute(0, 20 * 24 * 12);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> seconds(0, 50);
    for (int i = 0; i < 900; ++i) {
        const DateTime start = at(1, 0) + minute(random) * 5 / 1440.0 + seconds(random) / 86400.0;
        const TimeSpan span{start, start + length(random) * 5 / 1440.0};
        deliveries.emplace_back(2, span);
        if (i % 7 == 0)
            deliveries.emplace_back(2, span);
    }
    // The first 1400 entries are the contiguous and the gappy channel by turns, so the shuffle
    // touches just the random one; the reversal then puts 400 entries of the other two out of
    // order.
    std::shuffle(deliveries.begin() + 1400, deliveries.end(), random);
    std::reverse(deliveries.begin() + 200, deliveries.begin() + 600);

    // An empty folder leaves all times in memory. Both jobs get the same deliveries, and the
    // refused one must leave nothing behind, or its times would be counted again in the second.
    const auto report = [&](const std::string& folder, std::size_t memoryLimit) {
        ImportReportCollector collector;
        if (!folder.empty())
            collector.setSpillFolder(folder, memoryLimit);
        for (const char* job : {"refused.xml", "guide.xml"}) {
            collector.beginJob(job);
            for (const auto& [pair, span] : deliveries)
                collector.delivered(*pairs[static_cast<int>(pair)], span.start, span.stop);
            if (std::string(job) == "refused.xml")
                collector.refused("refused");
            else
                collector.endJob(false, {});
        }
        return collector.finish(pairs, DVBVChannelList());
    };
    const ImportReport reference = report({}, 0);
    test::TempDir dir;
    // Limits of one, 7 and 300 spans against the 2429 deliveries of a job. The last folder does
    // not exist, and the report must still be complete.
    const std::pair<std::string, std::size_t> variants[] = {
        {dir.path(), sizeof(TimeSpan)},
        {dir.path(), 7 * sizeof(TimeSpan)},
        {dir.path(), 300 * sizeof(TimeSpan)},
        {dir.path() + "missing/", sizeof(TimeSpan)},
    };
    ASSERT_EQ(reference.jobs.size(), 2u);
    ASSERT_EQ(reference.jobs[1].channels.size(), 3u);
    // The data must go past the listing limit, so that the comparison below also covers which
    // spans are listed and not just their number.
    EXPECT_GT(reference.jobs[1].channels[2].overlapCount, kListedSpans);
    EXPECT_GT(reference.jobs[1].channels[2].duplicatedSpans, kListedSpans);
    // The 350 odd values of i leave the long hole, but nothing follows 699, the last of them: 349
    // gaps.
    EXPECT_EQ(reference.jobs[1].channels[1].gaps.size(), 349u);
    for (const auto& [folder, memoryLimit] : variants) {
        SCOPED_TRACE(folder + " " + std::to_string(memoryLimit));
        const ImportReport spilled = report(folder, memoryLimit);
        ASSERT_EQ(spilled.jobs.size(), 2u);
        EXPECT_TRUE(spilled.jobs[0].channels.empty());
        ASSERT_EQ(spilled.jobs[1].channels.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            expectSameChannel(spilled.jobs[1].channels[i], reference.jobs[1].channels[i]);
    }
}

// Two programmes with the same times are one programme sent twice, not an overlap of each other.
TEST(ImportReportPage, DuplicatesAreCalledSoWithTheirCount)
{
    ImportReport report;
    JobReport job;
    job.completed = true;
    ChannelReport channel;
    channel.xmltvid = "puls24.at";
    channel.channelName = "PULS 24";
    // The third programme starts when the two copies end, so neither a gap nor an overlap mixes
    // into the page.
    std::vector<TimeSpan> spans{{at(1, 3, 45), at(1, 4, 30)}, {at(1, 3, 45), at(1, 4, 30)}, {at(1, 4, 30), at(1, 5)}};
    summarizeSpans(spans, channel);
    job.channels.push_back(channel);
    report.jobs.push_back(job);
    const std::string html = importReportHtml(report);
    EXPECT_NE(html.find("<th>Duplicate programmes</th>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 03:45–04:30: 2 identical programmes</li>"), std::string::npos) << html;
    // The words of an overlap line, which identical times must not produce.
    EXPECT_EQ(html.find("starts before"), std::string::npos);
}

} // namespace
} // namespace orvex
