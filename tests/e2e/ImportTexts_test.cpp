/*
 * End-to-end checks of an XMLTV import, run once for each engine setting in the table below. Each
 * test puts fixture guides and a Config.ini in place, starts the viewer, runs orvex with -xImport
 * and then compares two results: the programme records left behind and the entries of the LOG.
 * Files and configuration have to be ready before the run, and the viewer has to be started before
 * it too. Expected values are the same for the three engines except where a test asks
 * GetParam().Setting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/E2ETest.h"

namespace orvex::test {
namespace {

// Setting is written into each job as its XMLTVEngine value, while Name serves only as the suffix
// of the test name. GoogleTest accepts just letters, digits and underscores there, and the names
// must differ from each other.
struct TEngine {
    std::string Setting;
    std::string Name;
};

const TEngine kEngines[] = {{"0", "MSXMLDOM"}, {"1", "EasyXMLSAX"}, {"2", "OXmlSAX"}};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TEngine. Without it, a failure message would show the parameter as raw bytes.
void PrintTo(const TEngine& engine, std::ostream* os)
{
    *os << "XMLTVEngine=" << engine.Setting;
}

// What reaches DVBViewer of the texts of a guide, and how the LOG of such a run ends its lines, with every engine.
class ImportTexts : public TE2ETest, public ::testing::WithParamInterface<TEngine> {
protected:
    void SetUp() override { PairTheTestChannels(); }

    // The text in more is appended unchanged after the engine line, so several settings need a
    // line break between them.
    std::string Job(const std::string& file, const std::string& more = "") const
    {
        return "XMLTVData=" + file + "\nXMLTVEngine=" + GetParam().Setting + "\n" + more;
    }

    // The programme records of the stand-in as "start-stop title".
    std::vector<std::string> Times() const
    {
        std::vector<std::string> times;
        for (const auto& line : Record("PROGRAMME"))
            times.push_back(line.Get("start") + "-" + line.Get("stop") + " " + line.Get("title"));
        return times;
    }

    // The LOG entries from the first one equal to from, count of them.
    static std::vector<std::string> Block(const TOrvexResult& result, const std::string& from, std::size_t count,
                                          int occurrence = 0)
    {
        // The counter starts at -1 and rises only on a matching entry, because && skips the
        // increment otherwise. Occurrence 0 therefore stops at the first match and occurrence 1 at
        // the second.
        std::size_t at = 0;
        for (int seen = -1; at < result.Log.size(); ++at)
            if (result.Log[at] == from && ++seen == occurrence)
                break;
        // When nothing matches, at equals the size of the LOG, and a block cut short by the end of
        // the LOG fails the same test. Both give an empty list, which differs from any non-empty
        // expectation, instead of a read past the end.
        if (at + count > result.Log.size())
            return {};
        return {result.Log.begin() + static_cast<std::ptrdiff_t>(at),
                result.Log.begin() + static_cast<std::ptrdiff_t>(at + count)};
    }

    // The line ends of the LOG file other than CR LF: "LF at <offset>" or "CR at <offset>".
    std::vector<std::string> BareLineEnds() const
    {
        std::ifstream in(Orvex.DataFolder() + "Orvex.LOG", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        std::vector<std::string> bare;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each byte is judged by its neighbour: in "a\r\r\nb\n" the result is "CR at 1" and
            // "LF at 5", while the pair at 2 and 3 passes.
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                bare.push_back("CR at " + std::to_string(i));
            else if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                bare.push_back("LF at " + std::to_string(i));
        }
        return bare;
    }
};

TEST_P(ImportTexts, CreditsExtensionsAndCDATAArriveAsWritten)
{
    Orvex.CopyFixture("texts.xml", "texts.xml");
    Configure("", {Job("texts.xml")});
    // The result is held in a named variable so that it lasts until the end of the test; a
    // discarded temporary would be destroyed before orvex starts.
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    const auto programmes = Record("PROGRAMME");
    // This has to be an ASSERT, since the lines below index both records and must not run when one
    // is absent.
    ASSERT_EQ(programmes.size(), 2u) << Dump(result);
    EXPECT_EQ(programmes[0].Get("title"), "Credits");
    EXPECT_EQ(programmes[0].Get("description"),
              "Troy at his best.\r\nDirector: Dee Rector. Actor: Daniel Casey (Troy).\r\nAudio: Stereo\r\n");
    EXPECT_EQ(programmes[0].Get("icons"), std::to_string(1 << 2)) << "the stereo flag";
    EXPECT_EQ(programmes[1].Get("title"), "Tom & Jerry");
    EXPECT_EQ(programmes[1].Get("description"), "Cat & <mouse>.");
    EXPECT_EQ(BareLineEnds(), std::vector<std::string>{});
}

TEST_P(ImportTexts, FailedRunLogsOnlyCRLFLineEnds)
{
    Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
    Orvex.CopyFixture("broken.xml", "broken.xml");
    Configure("", {Job("guide-a.xml"), Job("broken.xml")});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_TRUE(result.Has("Guide refused: " + Orvex.DataFolder() + "broken.xml (not a legal XML file)"))
        << Dump(result);
    // Comparing with == checks both directions: the entry must be there with engine "2" and must
    // be absent with the others. Its three lines count as one entry because ReadLogEntries joins
    // lines without a time stamp to the entry before them.
    EXPECT_TRUE(result.Has("XMLTV reader Engine: OXml SAX\r\n"
                           "XML parsing by libxml2, Copyright (C) 1998-2012 Daniel Veillard. All Rights Reserved.\r\n"
                           "libxml2 is available under the MIT License.") == (GetParam().Setting == "2"))
        << Dump(result);
    EXPECT_EQ(BareLineEnds(), std::vector<std::string>{});
}

TEST_P(ImportTexts, MissingStopTimesAreTheNextStartsOfTheirChannelJobAfterJob)
{
    Orvex.CopyFixture("stoptimes.xml", "stoptimes.xml");
    // The first job reads the zones (the clocks go forward at 01:00 UTC that night), the second takes the digits.
    Configure("", {Job("stoptimes.xml", "CalculateMissingStopTimes=1\nUsePCTimeZone=1\n"),
                   Job("stoptimes.xml", "CalculateMissingStopTimes=1\nUsePCTimeZone=0\n")});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    // The first four lines come from the first job, the last four from the second. The same
    // programme differs by one hour before the clock change (00:00 against 23:00) and by two hours
    // after it (08:00 against 06:00).
    EXPECT_EQ(Times(), (std::vector<std::string>{
                           "20300331000000-20300331013000 Before the change",
                           "20300331013000-20300331033000 Across the change",
                           "20300331033000-20300331063000 Long night",
                           "20300331080000-20300331090000 Morning",
                           "20300330230000-20300331003000 Before the change",
                           "20300331003000-20300331020000 Across the change",
                           "20300331013000-20300331043000 Long night",
                           "20300331060000-20300331070000 Morning",
                       }))
        << Dump(result);
    // The first element also serves as the search key for Block. The extra line for engine "0"
    // goes in at index 2, directly after the file name.
    std::vector<std::string> startTimes = {
        "Reading start times for paired channels in:",
        Orvex.DataFolder() + "stoptimes.xml",
        "__BEGIN__Start times reading statistics_______",
        "programme nodes crawled: 9",
        "Paired nodes found: 7",
        "Missing Channel IDs: 1",
        "Illegal start times for paired nodes: 1",
        "__END____Start times reading statistics_______",
    };
    // Every pass that makes a DOM reader recommends the streaming engines.
    if (GetParam().Setting == "0")
        startTimes.insert(startTimes.begin() + 2, "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine");
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job);
        EXPECT_EQ(Block(result, startTimes[0], startTimes.size(), job), startTimes) << Dump(result);
    }
    // Both jobs write this same heading, so the occurrence passed to Block selects the job. The
    // count of 5 covers the heading, three counters and the closing line.
    const std::string stopTimes = "__BEGIN____Statistics: Stop times calculation_________";
    EXPECT_EQ(Block(result, stopTimes, 5, 0),
              (std::vector<std::string>{stopTimes, "Normal: 3", "Truncated:1", "Ignored (The very last item): 2",
                                        "__END______Statistics: Stop times calculation_________"}))
        << Dump(result);
    EXPECT_EQ(Block(result, stopTimes, 5, 1),
              (std::vector<std::string>{stopTimes, "Normal: 2", "Truncated:1", "Ignored (The very last item): 2",
                                        "__END______Statistics: Stop times calculation_________"}))
        << Dump(result);
    // The start-time pass reads the file without logging the engine and the declaration a second time.
    std::size_t engineLines = 0;
    for (const std::string& entry : result.Log)
        engineLines += entry.starts_with("XMLTV reader Engine: ");
    EXPECT_EQ(engineLines, 2u) << Dump(result);
    EXPECT_TRUE(result.Has("Missing Or Invalid Start Times: 2")) << Dump(result);
    EXPECT_EQ(BareLineEnds(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(E2E, ImportTexts, ::testing::ValuesIn(kEngines),
                         [](const auto& instance) { return instance.param.Name; });

} // namespace
} // namespace orvex::test
