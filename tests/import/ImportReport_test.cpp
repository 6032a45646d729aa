#include <gtest/gtest.h>

#include "ImportHarness.h"
#include "format/EPGParse.h"
#include "import/ImportReport.h"
#include "import/ImportReportHtml.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

TDateTime At(int day, int hour, int minute = 0)
{
    TDateTime t = 0;
    TryEncodeDateTime(2024, 7, day, hour, minute, 0, t);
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
        AddPair("chan1", 1);
        AddPair("chan1", 3, 60);
        AddPair("chan2", 2, 0, 6 * 60, 18 * 60);
        AddPair("silent", 4);
        auto channel = std::make_unique<TDVBVChannel>();
        channel->rEPGChannelID = TEPGChannelID::FromID(1);
        channel->Name = "<script>alert(1)</script>";
        Channels.Add(std::move(channel));
    }

    void AddPair(const std::string& id, std::int64_t epgID, int adjust = 0, int from = -1, int to = -1)
    {
        auto pair = std::make_unique<TChannelPair>();
        pair->ID = id;
        pair->rEPGChannelID = TEPGChannelID::FromID(epgID);
        pair->tsAdjust = adjust;
        pair->tsFrom = from;
        pair->tsTo = to;
        Pairs.Add(std::move(pair));
    }

    TImportReport Import()
    {
        const std::string file = Dir.Write("guide.xml", kGuide);
        TJobSettings job;
        job.UsePCTimeZone = false;
        TEPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
        TImportReportCollector collector;
        collector.BeginJob(file);
        test::ImportThroughHandlers(file, job, Pairs, parse, false, {}, &collector);
        collector.EndJob(true, {{"Quiz", 1}, {"Krimi & Co", 3}});
        return collector.Finish(Pairs, Channels);
    }

    test::TTempDir Dir;
    TChannelPairList Pairs;
    TDVBVChannelList Channels;
};

TEST_F(ImportReportTest, CountsCoverageGapsOverlapsAndDrops)
{
    const TImportReport report = Import();
    ASSERT_EQ(report.Jobs.size(), 1u);
    const TJobReport& job = report.Jobs[0];
    EXPECT_TRUE(job.Completed);
    EXPECT_EQ(job.Unpaired, 4u);
    EXPECT_EQ(job.GenreMisses, (std::vector<std::pair<std::string, std::uint64_t>>{{"Krimi & Co", 3}, {"Quiz", 1}}));

    struct TExpected {
        std::int64_t EPGChannelID;
        std::uint64_t Delivered;
        TDateTime First, Last;
        std::size_t Gaps;
        std::uint64_t Overlaps;
        std::array<std::uint64_t, PairDropReasons> Dropped;
    };
    const TExpected expected[] = {
        {1, 5, At(1, 6), At(1, 17), 1, 1, {1, 1, 0}},
        {3, 5, At(1, 7), At(1, 18), 1, 1, {1, 1, 0}},
        {2, 2, At(1, 7), At(1, 9), 0, 0, {0, 0, 1}},
    };
    ASSERT_EQ(job.Channels.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TChannelReport& c = job.Channels[i];
        const TExpected& e = expected[i];
        SCOPED_TRACE(e.EPGChannelID);
        EXPECT_EQ(c.EPGChannelID, e.EPGChannelID);
        EXPECT_EQ(c.Delivered, e.Delivered);
        EXPECT_NEAR(c.First, e.First, 1e-6);
        EXPECT_NEAR(c.Last, e.Last, 1e-6);
        EXPECT_EQ(c.Gaps.size(), e.Gaps);
        EXPECT_EQ(c.OverlapCount, e.Overlaps);
        EXPECT_EQ(c.Dropped, e.Dropped);
    }
    const TChannelReport& chan1 = job.Channels[0];
    EXPECT_EQ(chan1.ChannelName, "<script>alert(1)</script>");
    ASSERT_EQ(chan1.Gaps.size(), 1u);
    EXPECT_NEAR(chan1.Gaps[0].Start, At(1, 10), 1e-6);
    EXPECT_NEAR(chan1.Gaps[0].Stop, At(1, 13), 1e-6);
    ASSERT_EQ(chan1.Overlaps.size(), 1u);
    EXPECT_NEAR(chan1.Overlaps[0].Earlier.Start, At(1, 8), 1e-6);
    EXPECT_NEAR(chan1.Overlaps[0].Later.Start, At(1, 8, 30), 1e-6);

    ASSERT_EQ(report.UnpairedChannels.size(), 2u);
    EXPECT_EQ(report.UnpairedChannels[0].XMLTVID, "other");
    EXPECT_EQ(report.UnpairedChannels[0].Programmes, 3u);
    EXPECT_EQ(report.UnpairedChannels[1].XMLTVID, "<script>x</script>");
    EXPECT_EQ(report.SilentPairs, std::vector<std::string>{"silent"});
}

TEST_F(ImportReportTest, PageHoldsTheNumbersAndEscapesGuideTexts)
{
    TImportReport report = Import();
    report.Destination = "DVBViewer";
    report.Outcome = "Success";
    const std::string html = ImportReportHtml(report);

    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("<td dir=\"auto\">&lt;script&gt;x&lt;/script&gt;</td><td class=\"n\">1</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td dir=\"auto\">other</td><td class=\"n\">3</td>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 10:00–13:00</li>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 08:30–10:00 starts before 2024-07-01 08:00–09:00 ends</li>"),
              std::string::npos);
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
    TImportReport report = Import();
    report.SilentPairs.emplace_back("\u05E2\u05E8\u05D5\u05E5 1");
    report.Jobs[0].GenreMisses.emplace_back("\u062F\u0631\u0627\u0645\u0627", 2);
    report.Jobs[0].Channels[0].ChannelName = "\u05E2\u05E8\u05D5\u05E5 2";
    const std::string html = ImportReportHtml(report);
    // The tool tip's name between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE (UTF-8 bytes).
    std::string title = "<title>";
    title.append("\xE2\x81").append(1, '\xA8').append("\u05E2\u05E8\u05D5\u05E5 2");
    title.append("\xE2\x81").append(1, '\xA9').append(" (").append("\xE2\x81").append(1, '\xA8');
    for (const std::string& expected : {std::string("<li><bdi>\u05E2\u05E8\u05D5\u05E5 1</bdi></li>"),
                                        std::string("<li><bdi>\u062F\u0631\u0627\u0645\u0627</bdi> (2)</li>"),
                                        std::string("<tr><td dir=\"auto\">\u05E2\u05E8\u05D5\u05E5 2</td>"), title})
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
}

TEST(ImportReportSpans, GapsOverlapsAndDuplicatesAgainstTheFurthestStop)
{
    struct TCase {
        const char* Name;
        std::vector<TTimeSpan> Spans;
        std::vector<TTimeSpan> Gaps;
        std::uint64_t Overlaps;
        std::uint64_t Duplicates = 0;
        std::vector<std::uint64_t> ListedCopies = {};
    };
    const TTimeSpan early{At(1, 3, 45), At(1, 4, 30)};
    std::vector<TTimeSpan> sixTimesTwice;
    for (int h = 10; h < 16; ++h)
        sixTimesTwice.insert(sixTimesTwice.end(), 2, TTimeSpan{At(1, h), At(1, h + 1)});
    const TCase cases[] = {
        {"none", {}, {}, 0},
        {"back to back", {{At(1, 6), At(1, 7)}, {At(1, 7), At(1, 8)}}, {}, 0},
        {"contained programme",
         {{At(1, 6), At(1, 12)}, {At(1, 7), At(1, 8)}, {At(1, 15), At(1, 16)}},
         {{At(1, 12), At(1, 15)}},
         1},
        {"same times twice", {early, early}, {}, 0, 1, {2}},
        {"three copies beside an overlap", {early, {At(1, 4), At(1, 5)}, early, early}, {}, 1, 2, {3}},
        {"same start, other stop", {{At(1, 6), At(1, 7)}, {At(1, 6), At(1, 8)}}, {}, 1},
        {"listed up to five", sixTimesTwice, {}, 0, 6, {2, 2, 2, 2, 2}},
        {"over midnight", {{At(1, 22), At(2, 1)}, {At(2, 3, 1), At(2, 4)}}, {{At(2, 1), At(2, 3, 1)}}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TTimeSpan> spans = c.Spans;
        TChannelReport channel;
        SummarizeSpans(spans, channel);
        EXPECT_EQ(channel.Delivered, c.Spans.size());
        ASSERT_EQ(channel.Gaps.size(), c.Gaps.size());
        for (std::size_t i = 0; i < c.Gaps.size(); ++i) {
            EXPECT_NEAR(channel.Gaps[i].Start, c.Gaps[i].Start, 1e-6);
            EXPECT_NEAR(channel.Gaps[i].Stop, c.Gaps[i].Stop, 1e-6);
        }
        EXPECT_EQ(channel.OverlapCount, c.Overlaps);
        EXPECT_EQ(channel.DuplicateCount, c.Duplicates);
        std::vector<std::uint64_t> copies;
        for (const TDuplicate& d : channel.Duplicates)
            copies.push_back(d.Copies);
        EXPECT_EQ(copies, c.ListedCopies);
    }
}

// Two programmes with the same times are one programme sent twice, not an overlap of each other.
TEST(ImportReportPage, DuplicatesAreCalledSoWithTheirCount)
{
    TImportReport report;
    TJobReport job;
    job.Completed = true;
    TChannelReport channel;
    channel.XMLTVID = "puls24.at";
    channel.ChannelName = "PULS 24";
    std::vector<TTimeSpan> spans{{At(1, 3, 45), At(1, 4, 30)}, {At(1, 3, 45), At(1, 4, 30)}, {At(1, 4, 30), At(1, 5)}};
    SummarizeSpans(spans, channel);
    job.Channels.push_back(channel);
    report.Jobs.push_back(job);
    const std::string html = ImportReportHtml(report);
    EXPECT_NE(html.find("<th>Duplicate programmes</th>"), std::string::npos);
    EXPECT_NE(html.find("<li>2024-07-01 03:45–04:30: 2 identical programmes</li>"), std::string::npos) << html;
    EXPECT_EQ(html.find("starts before"), std::string::npos);
}

} // namespace
} // namespace orvex
