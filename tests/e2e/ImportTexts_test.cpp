#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/E2ETest.h"

namespace orvex::test {
namespace {

// setting is the value written after XMLTVEngine= in a job. name becomes the end of the test name,
// so it may hold only letters, digits and underscores and must differ between the engines.
struct Engine {
    std::string setting;
    std::string name;
};

const Engine kEngines[] = {{"0", "MSXMLDOM"}, {"1", "EasyXMLSAX"}, {"2", "OXmlSAX"}};

// GoogleTest finds this overload through the namespace of Engine and shows the parameter with it,
// as in XMLTVEngine=2, in place of a dump of the object's bytes.
void PrintTo(const Engine& engine, std::ostream* os)
{
    *os << "XMLTVEngine=" << engine.setting;
}

// What reaches DVBViewer of the texts of a guide, and how the LOG of such a run ends its lines, with every engine.
class ImportTexts : public E2ETest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override { pairTheTestChannels(); }

    // The lines of one job section, with the settings in more at the end. Under engine 1,
    // job("a.xml", "X=1\n") gives XMLTVData=a.xml, XMLTVEngine=1 and X=1, each on its own line.
    std::string job(const std::string& file, const std::string& more = "") const
    {
        return "XMLTVData=" + file + "\nXMLTVEngine=" + GetParam().setting + "\n" + more;
    }

    // The programme records of the stand-in as "start-stop title".
    std::vector<std::string> times() const
    {
        std::vector<std::string> times;
        for (const auto& line : record("PROGRAMME"))
            times.push_back(line.get("start") + "-" + line.get("stop") + " " + line.get("title"));
        return times;
    }

    // The LOG entries from the first one equal to from, count of them.
    static std::vector<std::string> block(const OrvexResult& result, const std::string& from, std::size_t count,
                                          int occurrence = 0)
    {
        // occurrence counts from 0: seen starts at -1 and rises only at an equal entry, so
        // occurrence 1 stops at the second match. Without such a match, at ends as the size of the
        // LOG.
        std::size_t at = 0;
        for (int seen = -1; at < result.m_log.size(); ++at)
            if (result.m_log[at] == from && ++seen == occurrence)
                break;
        // Covers a start entry that was not found as well as a block cut short by the end of the
        // LOG. The empty result then fails the comparison in the test instead of reading past the
        // end.
        if (at + count > result.m_log.size())
            return {};
        return {result.m_log.begin() + static_cast<std::ptrdiff_t>(at),
                result.m_log.begin() + static_cast<std::ptrdiff_t>(at + count)};
    }

    // The line ends of the LOG file other than CR LF: "LF at <offset>" or "CR at <offset>".
    std::vector<std::string> bareLineEnds() const
    {
        // Binary mode keeps the bytes as stored, so the offsets reported are offsets in the file.
        // A LOG that cannot be opened gives an empty list too.
        std::ifstream in(m_orvex.dataFolder() + "Orvex.LOG", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        std::vector<std::string> bare;
        // A CR needs an LF right after it, and an LF needs a CR right before it. For "a\r\r\nb\n"
        // the result is "CR at 1" and "LF at 5".
        for (std::size_t i = 0; i < text.size(); ++i) {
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
    m_orvex.copyFixture("texts.xml", "texts.xml");
    configure("", {job("texts.xml")});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    const auto programmes = record("PROGRAMME");
    // A wrong count has to end the test here, because the lines below index both records.
    ASSERT_EQ(programmes.size(), 2u) << dump(result);
    EXPECT_EQ(programmes[0].get("title"), "Credits");
    EXPECT_EQ(programmes[0].get("description"),
              "Troy at his best.\r\nDirector: Dee Rector. Actor: Daniel Casey (Troy).\r\nAudio: Stereo\r\n");
    EXPECT_EQ(programmes[0].get("icons"), std::to_string(1 << 2)) << "the stereo flag";
    EXPECT_EQ(programmes[1].get("title"), "Tom & Jerry");
    EXPECT_EQ(programmes[1].get("description"), "Cat & <mouse>.");
    EXPECT_EQ(bareLineEnds(), std::vector<std::string>{});
}

TEST_P(ImportTexts, FailedRunLogsOnlyCRLFLineEnds)
{
    m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
    m_orvex.copyFixture("broken.xml", "broken.xml");
    configure("", {job("guide-a.xml"), job("broken.xml")});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_TRUE(result.has("Guide refused: " + m_orvex.dataFolder() + "broken.xml (not a legal XML file)"))
        << dump(result);
    // Comparing with == checks both directions: the entry must be there with engine 2 and must be
    // absent with the others. Its three lines form one entry because only the first carries a time
    // stamp.
    EXPECT_TRUE(result.has("XMLTV reader Engine: OXml SAX\r\n"
                           "XML parsing by libxml2, Copyright (C) 1998-2012 Daniel Veillard. All Rights Reserved.\r\n"
                           "libxml2 is available under the MIT License.") == (GetParam().setting == "2"))
        << dump(result);
    EXPECT_EQ(bareLineEnds(), std::vector<std::string>{});
}

TEST_P(ImportTexts, MissingStopTimesAreTheNextStartsOfTheirChannelJobAfterJob)
{
    m_orvex.copyFixture("stoptimes.xml", "stoptimes.xml");
    // The first job reads the zones (the clocks go forward at 01:00 UTC that night), the second takes the digits.
    configure("", {job("stoptimes.xml", "CalculateMissingStopTimes=1\nUsePCTimeZone=1\n"),
                   job("stoptimes.xml", "CalculateMissingStopTimes=1\nUsePCTimeZone=0\n")});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    // The first four records come from the first job, the last four from the second. In the first
    // job 01:30 to 03:30 is one hour of real time, as the clock in Europe/Berlin, the TZ that
    // OrvexRun sets, jumps from 02:00 to 03:00.
    EXPECT_EQ(times(), (std::vector<std::string>{
                           "20300331000000-20300331013000 Before the change",
                           "20300331013000-20300331033000 Across the change",
                           "20300331033000-20300331063000 Long night",
                           "20300331080000-20300331090000 Morning",
                           "20300330230000-20300331003000 Before the change",
                           "20300331003000-20300331020000 Across the change",
                           "20300331013000-20300331043000 Long night",
                           "20300331060000-20300331070000 Morning",
                       }))
        << dump(result);
    // Compared as one block, so order and neighbours count too: 8 entries, or 9 with engine 0,
    // whose recommendation goes in at index 2, between the file name and the begin line.
    std::vector<std::string> startTimes = {
        "Reading start times for paired channels in:",
        m_orvex.dataFolder() + "stoptimes.xml",
        "__BEGIN__Start times reading statistics_______",
        "programme nodes crawled: 9",
        "Paired nodes found: 7",
        "Missing Channel IDs: 1",
        "Illegal start times for paired nodes: 1",
        "__END____Start times reading statistics_______",
    };
    // Every pass that makes a DOM reader recommends the streaming engines.
    if (GetParam().setting == "0")
        startTimes.insert(startTimes.begin() + 2, "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine");
    // Both jobs read the same file, so the same block must appear twice; job picks the occurrence.
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job);
        EXPECT_EQ(block(result, startTimes[0], startTimes.size(), job), startTimes) << dump(result);
    }
    const std::string stopTimes = "__BEGIN____Statistics: Stop times calculation_________";
    EXPECT_EQ(block(result, stopTimes, 5, 0),
              (std::vector<std::string>{stopTimes, "Normal: 3", "Truncated:1", "Ignored (The very last item): 2",
                                        "__END______Statistics: Stop times calculation_________"}))
        << dump(result);
    EXPECT_EQ(block(result, stopTimes, 5, 1),
              (std::vector<std::string>{stopTimes, "Normal: 2", "Truncated:1", "Ignored (The very last item): 2",
                                        "__END______Statistics: Stop times calculation_________"}))
        << dump(result);
    // The start-time pass reads the file without logging the engine and the declaration a second time.
    std::size_t engineLines = 0;
    // A match adds 1. Only the start of the entry is compared, because the rest names the engine
    // and so differs between parameters.
    for (const std::string& entry : result.m_log)
        engineLines += entry.starts_with("XMLTV reader Engine: ");
    EXPECT_EQ(engineLines, 2u) << dump(result);
    EXPECT_TRUE(result.has("Missing Or Invalid Start Times: 2")) << dump(result);
    EXPECT_EQ(bareLineEnds(), std::vector<std::string>{});
}

// The name of the engine ends the test name, as in
// E2E/ImportTexts.FailedRunLogsOnlyCRLFLineEnds/OXmlSAX, so a single engine can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(E2E, ImportTexts, ::testing::ValuesIn(kEngines),
                         [](const auto& instance) { return instance.param.name; });

} // namespace
} // namespace orvex::test
