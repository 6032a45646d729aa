#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "core/Version.h"
#include "e2e/E2ETest.h"
#include "import/GuideGuard.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

const std::string kDashes(70, '-');
const std::string kTildes(28, '~');

class ImportIntoDVBViewer : public TE2ETest {
protected:
    void SetUp() override
    {
        PairTheTestChannels();
        Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
        Orvex.CopyFixture("guide-b.xml", "guide-b.xml");
        Orvex.CopyFixture("broken.xml", "broken.xml");
    }

    // Waits until the stand-in has recorded a line of kind; false after ten seconds.
    bool WaitForRecord(const std::string& kind)
    {
        for (int i = 0; i < 1000; ++i) {
            if (!Record(kind).empty())
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Sets a daily window on every pairing, given as the entry's attributes.
    void SetDailyWindow(const std::string& attributes)
    {
        std::ifstream in(Orvex.DataFolder() + "Pairings.xml");
        std::string pairings{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::size_t at = pairings.find("<entry "); at != std::string::npos; at = pairings.find("<entry ", at + 1))
            pairings.insert(at + 7, attributes + " ");
        std::ofstream(Orvex.DataFolder() + "Pairings.xml") << pairings;
    }

    std::string ReadDataFile(const std::string& name) const
    {
        std::ifstream in(Orvex.DataFolder() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

struct TWay {
    int ImportMethod;
    bool DeleteOldEPG;
    std::string Via;
    std::string MethodLine;
    std::string HandOverKind;
};

void PrintTo(const TWay& way, std::ostream* os)
{
    *os << "ImportMethod=" << way.ImportMethod << " DeleteOldEPG=" << way.DeleteOldEPG;
}

class BothWays : public ImportIntoDVBViewer, public ::testing::WithParamInterface<TWay> {};

TEST_P(BothWays, EveryPairedProgrammeOfEveryJobArrives)
{
    const TWay& way = GetParam();
    Configure("ImportMethod=" + std::to_string(way.ImportMethod) +
                  "\nDeleteOldEPG=" + std::to_string(way.DeleteOldEPG) + "\nOnEndAction=1\n",
              {"XMLTVData=guide-a.xml\n", "XMLTVData=\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_TRUE(result.Has(way.MethodLine)) << Dump(result);
    EXPECT_TRUE(result.Has("Paired <programme> items found: 5")) << Dump(result);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));
    const auto programmes = Record("PROGRAMME");
    ASSERT_EQ(programmes.size(), 5u);
    EXPECT_EQ(programmes[0].Get("via"), way.Via);
    EXPECT_EQ(programmes[0].Get("channel"), "562954313924708");
    EXPECT_EQ(programmes[0].Get("start"), "20300315201500");
    EXPECT_EQ(programmes[0].Get("stop"), "20300315214500");
    EXPECT_EQ(programmes[0].Get("eventid"), "3152015");
    EXPECT_EQ(programmes[0].Get("description"), "Cat and mouse.");
    EXPECT_EQ(programmes[0].Get("charset"), "255");
    EXPECT_EQ(programmes[2].Get("channel"), "562954313924709");
    EXPECT_EQ(Record(way.HandOverKind).size(), 2u) << "one hand-over per file";

    // A silent run deletes the old EPG only when asked, and before anything is imported.
    const std::vector<std::string> expectedCommands =
        way.DeleteOldEPG ? std::vector<std::string>{"9288"} : std::vector<std::string>{};
    EXPECT_EQ(Commands(), expectedCommands);
    EXPECT_EQ(result.Has("Old EPG deleted"), way.DeleteOldEPG);

    // DVBViewer ran before the import, so OnEndAction 1 leaves it open and shows no warning.
    EXPECT_EQ(result.Log.back(), "DVBViewer is running") << Dump(result);
    EXPECT_EQ(OSDBoxes(),
              (std::vector<std::string>{"Orvex|Starting XMLTV EPG Import|", "Orvex|Import EPG Finished|Success!"}));
    EXPECT_TRUE(viewer->Process().Running());
}

INSTANTIATE_TEST_SUITE_P(E2E, BothWays,
                         ::testing::Values(TWay{1, false, "xml", "Import Method: As XML Text", "IMPORT"},
                                           TWay{0, false, "items", "Import Method: As Items", "ITEMS"},
                                           TWay{1, true, "xml", "Import Method: As XML Text", "IMPORT"}),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param.ImportMethod == 1 ? "AsXMLText" : "AsItems") +
                                    (testInfo.param.DeleteOldEPG ? "DeletingOldEPG" : "");
                         });

TEST_F(ImportIntoDVBViewer, SmallSilentImportLogsExactlyTheseLines)
{
    Configure("", {"XMLTVData=guide-a.xml\nXMLTVEngine=1\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    const std::vector<std::string> expected = {
        "",
        kDashes,
        Orvex.Program("orvex") + " -xImport",
        kDashes,
        "DVBViewer is running at start of import",
        "OSD Message: Starting XMLTV EPG Import",
        "SilentImportEPG: RunMode = Import",
        std::string("Orvex ") + orvex::OrvexVersionText,
        "IMPORT LOG",
        "DESTINATION: DVBViewer",
        "Import Method: As XML Text",
        "Processing: " + Orvex.DataFolder() + "Pairings.xml",
        "562954313924708   one.example   [1-1000-100-1]",
        "562954313924709   two.example   [1-1000-101-1]",
        kTildes,
        "Checking the guides before the old EPG is replaced",
        Orvex.DataFolder() + "guide-a.xml: 3 paired programmes",
        "DVBViewer v. 7.3.1.0",
        "Charset = 255",
        "Reading 2 DVBViewer Channels",
        "Different DVBViewer Channels found :2",
        "Validating ChannelPairing:",
        "562954313924709 [1-1000-101-1] Two-two.example OK",
        "562954313924708 [1-1000-100-1] One-one.example OK",
        kTildes,
        "Processing: " + Orvex.DataFolder() + "guide-a.xml",
        "XMLTV reader Engine: EasyXML SAX",
        "xml version=\"1.0\" encoding=\"UTF-8\"",
        kTildes,
        "--------------Statistics----------------------",
        "Nodes crawled: 3",
        "Missing Channel IDs: 0",
        "Missing Or Invalid Stop Times: 0",
        "Missing Or Invalid Start Times: 0",
        "Chunks Sent: 1",
        "Paired <programme> items found: 3",
        "Depth 2 Nodes crawled: 6",
        "Depth 3 Nodes crawled: 0",
        "--------------Statistics----------------------",
        "Import report: " + Orvex.DataFolder() + "ImportReport.html",
        "OSD Message: Import EPG Finished",
        "OSD Message: Success!",
        "PostMessage(Handle, EXIT_MESSAGE, 1, 0)",
        "ExecuteEndAction called",
        "DVBViewer is running",
    };
    EXPECT_EQ(result.Log, expected) << Dump(result);

    // The report names DVBViewer's channels and what each received, in the import's local time.
    std::ifstream file(Orvex.DataFolder() + "ImportReport.html");
    const std::string report{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(report.find("<td dir=\"auto\">One</td><td dir=\"auto\">one.example</td><td class=\"n\">2</td><td "
                          "class=\"t\">2030-03-15 20:15</td>"
                          "<td class=\"t\">2030-03-15 23:00</td>"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("<td dir=\"auto\">Two</td><td dir=\"auto\">two.example</td><td class=\"n\">1</td>"),
              std::string::npos);
    EXPECT_NE(report.find("Outcome: Success"), std::string::npos);
}

TEST_F(ImportIntoDVBViewer, MissingPairingsEndsWithFileNotFoundBeforeDVBViewerIsAsked)
{
    std::filesystem::remove(Orvex.DataFolder() + "Pairings.xml");
    Configure("DeleteOldEPG=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    const int notFound = result.IndexOf("Pairings.xml not found.");
    ASSERT_GT(notFound, 0) << Dump(result);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(notFound) - 1], "Processing: " + Orvex.DataFolder() + "Pairings.xml");
    EXPECT_FALSE(result.HasPrefix("DVBViewer v. ")) << Dump(result);
    EXPECT_FALSE(result.HasPrefix("ERROR TYPE")) << "a missing file ends the run without an exception";
    EXPECT_TRUE(result.Has("OSD ErrorMessage: Import EPG Error")) << Dump(result);
    EXPECT_TRUE(result.Has("ERROR: File not Found")) << Dump(result);
    EXPECT_TRUE(Commands().empty()) << "the old EPG must not be deleted when the run cannot import";
    EXPECT_TRUE(Record("IMPORT").empty());
    EXPECT_EQ(OSDBoxes().back(), "Orvex: ERROR!|Import EPG Error|Inspect LOG file");
}

TEST_F(ImportIntoDVBViewer, SecondFileMissingKeepsTheFirstAndWritesNoStatistics)
{
    Configure("", {"XMLTVData=guide-a.xml\n", "XMLTVData=missing.xml\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_EQ(Titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film"}));
    EXPECT_TRUE(result.Has("Guide refused: " + Orvex.DataFolder() + "missing.xml (file not found)")) << Dump(result);
    EXPECT_FALSE(result.Has("--------------Statistics----------------------")) << Dump(result);
    EXPECT_FALSE(result.HasPrefix("ERROR TYPE")) << Dump(result);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << Dump(result);
}

TEST_F(ImportIntoDVBViewer, ReaderErrorInTheThirdOfThreeFilesKeepsTheFirstTwo)
{
    // Each engine reports the fault in its own words; the run around it is the same.
    for (const char* engine : {"1", "2"}) {
        SCOPED_TRACE(std::string("XMLTVEngine=") + engine);
        std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
        std::filesystem::remove(Orvex.DVBViewerFolder() + "standin-record.txt");
        const std::string job = std::string("\nXMLTVEngine=") + engine + "\n";
        Configure("", {"XMLTVData=guide-a.xml" + job, "XMLTVData=guide-b.xml" + job, "XMLTVData=broken.xml" + job});
        auto viewer = StartViewer();

        const TOrvexResult result = RunOrvex({"-xImport"});

        EXPECT_EQ(Titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));
        EXPECT_TRUE(result.HasPrefix("\r\n-- Fatal Error on line: 5, col: ")) << Dump(result);
        EXPECT_TRUE(result.Has("Guide refused: " + Orvex.DataFolder() + "broken.xml (not a legal XML file)"))
            << Dump(result);
        EXPECT_FALSE(result.Has("--------------Statistics----------------------"));
        EXPECT_TRUE(result.Has("ERROR: File is not a legal XML file\r\nContact your XMLTV provider to correct the "
                               "error"))
            << Dump(result);
    }
}

struct TGuardCase {
    std::string Name;
    std::string Globals;
    std::string History; // the import counts left by an earlier run, "<count>\t<file in the data folder>" lines
    std::vector<std::string> Jobs;
    std::vector<std::string> Titles;
    std::string Refusal;     // the refused file and its reason; empty when every guide goes in
    std::string Window = {}; // a daily window set on every pairing, as its attributes; empty: none
};

void PrintTo(const TGuardCase& c, std::ostream* os)
{
    *os << c.Name;
}

class Guard : public ImportIntoDVBViewer, public ::testing::WithParamInterface<TGuardCase> {};

// A refused guide goes nowhere and keeps the old EPG of every channel; the other guides still go in.
TEST_P(Guard, RefusedGuidesKeepTheOldEPG)
{
    const TGuardCase& c = GetParam();
    std::ofstream(Orvex.DataFolder() + "empty.xml") << "<tv><channel id=\"one.example\"/>"
                                                       "<programme start=\"20300315200000 +0100\" channel=\"x\"/></tv>";
    // Paired programmes that all fall away when stop times are not calculated.
    std::ofstream(Orvex.DataFolder() + "nostop.xml")
        << "<tv><channel id=\"one.example\"/><programme start=\"20300315200000 +0100\" channel=\"one.example\">"
           "<title>A</title></programme><programme start=\"20300315210000 +0100\" channel=\"one.example\">"
           "<title>B</title></programme></tv>";
    if (!c.Window.empty())
        SetDailyWindow(c.Window);
    std::string history;
    std::istringstream lines(c.History);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        history += tab == std::string::npos
                       ? line + "\n"
                       : line.substr(0, tab + 1) + Orvex.DataFolder() + line.substr(tab + 1) + "\n";
    }
    std::ofstream(Orvex.DataFolder() + "ImportHistory.txt") << history;
    std::vector<std::string> jobs;
    for (const std::string& file : c.Jobs)
        jobs.push_back("XMLTVData=" + file + "\n");
    Configure("DeleteOldEPG=1\n" + c.Globals, jobs);
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_EQ(Titles(), c.Titles) << Dump(result);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0) << Dump(result);
    if (c.Refusal.empty()) {
        EXPECT_EQ(Commands(), std::vector<std::string>{"9288"});
        EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "DVBViewer is running") << Dump(result);
        return;
    }
    const std::string refusal = Orvex.DataFolder() + c.Refusal;
    EXPECT_TRUE(Commands().empty()) << "the old EPG was deleted";
    EXPECT_TRUE(result.Has("Guide refused: " + refusal)) << Dump(result);
    EXPECT_EQ(OSDBoxes().back(), "Orvex: ERROR!|Guide refused, old EPG kept|" + refusal);
    // The end action's text is the e-mail's subject.
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: Guide refused, old EPG kept: " + refusal)
        << Dump(result);
    std::ifstream file(Orvex.DataFolder() + "ImportReport.html");
    const std::string report{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string reason = c.Refusal.substr(c.Refusal.find('(') + 1, c.Refusal.size() - c.Refusal.find('(') - 2);
    EXPECT_NE(report.find("Refused before the import, so the old EPG was kept: " + reason), std::string::npos)
        << report;
}

const std::vector<std::string> kTitlesA = {"Tom & Jerry's Show", "News", "Film"};
const std::vector<std::string> kTitlesB = {"Morning", "Early Show"};
const std::vector<std::string> kTitlesAB = {"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"};
// 20:00 to 21:30: of guide-a only "Film" (20:00-21:00) lies inside.
const std::string kFilmOnlyWindow = "tsFrom=\"1200\" tsTo=\"1290\"";

INSTANTIATE_TEST_SUITE_P(
    E2E, Guard,
    ::testing::Values(
        TGuardCase{"EmptyGuide",
                   "",
                   "",
                   {"empty.xml", "guide-b.xml"},
                   kTitlesB,
                   "empty.xml (no paired programme; the last import delivered 0)"},
        TGuardCase{"ShrunkTo30Percent",
                   "",
                   "10\tguide-a.xml\n",
                   {"guide-a.xml", "guide-b.xml"},
                   kTitlesB,
                   "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        // A history edited on another system: CR LF line ends and blanks around the count.
        TGuardCase{"ShrunkWithCRLFHistory",
                   "",
                   " 10 \tguide-a.xml\r\n",
                   {"guide-a.xml", "guide-b.xml"},
                   kTitlesB,
                   "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        TGuardCase{"EveryGuideRefused",
                   "",
                   "10\tguide-a.xml\n",
                   {"guide-a.xml"},
                   {},
                   "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        TGuardCase{"NoStopTimes",
                   "",
                   "",
                   {"nostop.xml"},
                   {},
                   "nostop.xml (none of the paired programmes can be delivered: 2 without a usable stop time; the last "
                   "import delivered 0)"},
        TGuardCase{"EveryProgrammeOutsideTheWindow",
                   "",
                   "3\tguide-a.xml\n",
                   {"guide-a.xml"},
                   {},
                   "guide-a.xml (none of the paired programmes can be delivered: 3 outside the daily windows; the last "
                   "import delivered 3)",
                   "tsFrom=\"360\" tsTo=\"480\""},
        // Counts written by this version are what was delivered, after the windows: one of three is left.
        TGuardCase{"WindowAgainstADeliveredCount",
                   "",
                   std::string(kDeliveredCountsHeader) + "\n3\tguide-a.xml\n",
                   {"guide-a.xml"},
                   {},
                   "guide-a.xml (1 paired programmes, fewer than 50% of the 3 the last import delivered)",
                   kFilmOnlyWindow},
        TGuardCase{"NoStopTimesBesideAGoodGuide",
                   "",
                   "",
                   {"nostop.xml", "guide-b.xml"},
                   kTitlesB,
                   "nostop.xml (none of the paired programmes can be delivered: 2 without a usable stop time; the last "
                   "import delivered 0)"},
        TGuardCase{"NormalGuide", "", "6\tguide-a.xml\n", {"guide-a.xml", "guide-b.xml"}, kTitlesAB, ""},
        TGuardCase{"GuardOff", "GuideGuardPercent=0\n", "", {"empty.xml", "guide-a.xml"}, kTitlesA, ""}),
    [](const auto& testInfo) { return testInfo.param.Name; });

TEST_F(ImportIntoDVBViewer, SuccessfulImportRecordsWhatEachGuideDelivered)
{
    Configure("", {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = StartViewer();
    RunOrvex({"-xImport"});
    EXPECT_EQ(ReadDataFile("ImportHistory.txt"), std::string(kDeliveredCountsHeader) + "\n3\t" + Orvex.DataFolder() +
                                                     "guide-a.xml\n2\t" + Orvex.DataFolder() + "guide-b.xml\n");
}

// The no-hits list belongs to an import: a guide refused after it was read leaves the list of the last import.
TEST_F(ImportIntoDVBViewer, RefusedGuideLeavesTheNoHitsListOfTheLastImport)
{
    std::string format = ReadDataFile("EPGFormats/Default.xml");
    const std::string logOff = "<entry name=\"cbLogGenreSearchResult\">0</entry>";
    ASSERT_NE(format.find(logOff), std::string::npos);
    format.replace(format.find(logOff), logOff.size(), "<entry name=\"cbLogGenreSearchResult\">1</entry>");
    Orvex.WriteData("EPGFormats/LogGenres.xml", format);
    // 21 genres that match no content code: more than the LOG takes, so the list goes to the file.
    std::string guide = "<tv><channel id=\"one.example\"/>";
    for (int hour = 0; hour < 21; ++hour) {
        const std::string at = std::to_string(2030031500 + hour);
        guide += "<programme start=\"" + at + "0000 +0100\" stop=\"" + at + "3000 +0100\" channel=\"one.example\">" +
                 "<title>T</title><category lang=\"en\">Nowhere genre " + std::to_string(hour) +
                 "</category></programme>";
    }
    Orvex.WriteData("genres.xml", guide + "</tv>");
    const std::string earlier = "\xEF\xBB\xBFGenre of the last import\r\n";
    Orvex.WriteData("NoHits.txt", earlier);
    Configure("DeleteOldEPG=1\n", {"XMLTVData=genres.xml\nFormatFile=LogGenres.xml\n"});
    auto viewer = StartViewer();

    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "imported");
        std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
        std::ofstream(Orvex.DataFolder() + "ImportHistory.txt")
            << (refused ? "100\t" + Orvex.DataFolder() + "genres.xml\n" : "");
        const TOrvexResult result = RunOrvex({"-xImport"});
        EXPECT_EQ(result.HasPrefix("Guide refused: "), refused) << Dump(result);
        const std::string noHits = ReadDataFile("NoHits.txt");
        if (refused) {
            EXPECT_EQ(noHits, earlier);
            continue;
        }
        EXPECT_TRUE(result.Has("21 Not hitting Genres found, view file NoHits.txt in Orvex Data Folder"))
            << Dump(result);
        EXPECT_EQ(noHits.substr(0, 3 + 17), "\xEF\xBB\xBFNowhere genre 0\r\n") << noHits;
    }
}

// A history left by an older version counted programmes before the daily windows. The first run after the upgrade
// must not refuse a guide for what its windows drop, nor keep refusing it on every later run.
TEST_F(ImportIntoDVBViewer, HistoryFromAnOlderVersionBesideADailyWindow)
{
    const std::string guideA = Orvex.DataFolder() + "guide-a.xml";
    const std::string other = Orvex.DataFolder() + "other.xml";
    SetDailyWindow(kFilmOnlyWindow);
    std::ofstream(Orvex.DataFolder() + "ImportHistory.txt") << "3\t" + guideA + "\n40\t" + other + "\n";
    Configure("DeleteOldEPG=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer = StartViewer();

    for (const char* lastLine :
         {": 3 paired programmes, the last import delivered 3", ": 1 paired programmes, the last import delivered 1"}) {
        SCOPED_TRACE(lastLine);
        std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
        const TOrvexResult result = RunOrvex({"-xImport"});
        EXPECT_TRUE(result.Has(guideA + lastLine)) << Dump(result);
        EXPECT_FALSE(result.HasPrefix("Guide refused")) << Dump(result);
        const std::vector<std::string> titles = Titles();
        ASSERT_FALSE(titles.empty()) << Dump(result);
        EXPECT_EQ(titles.back(), "Film") << Dump(result);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "News"), 0);
        // The count of a file this run did not import keeps its older measure.
        EXPECT_EQ(ReadDataFile("ImportHistory.txt"), std::string(kDeliveredCountsHeader) + "\n1\t" + guideA + "\n" +
                                                         kBeforeWindowsCountsHeader + "\n40\t" + other + "\n");
    }
}

struct TOldCase {
    int ImportMethod;
    std::size_t Programmes;
    std::string EndError;
};

void PrintTo(const TOldCase& c, std::ostream* os)
{
    *os << "ImportMethod=" << c.ImportMethod;
}

class OldViewer : public ImportIntoDVBViewer, public ::testing::WithParamInterface<TOldCase> {};

// An instance without the second interface cannot take XML text, but still takes items.
TEST_P(OldViewer, XMLTextNeedsTheSecondInterface)
{
    Configure("ImportMethod=" + std::to_string(GetParam().ImportMethod) + "\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer = StartViewer({"--old", "--osd-answer", "now"});

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_EQ(Record("PROGRAMME").size(), GetParam().Programmes);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    if (GetParam().EndError.empty()) {
        EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "DVBViewer is running") << Dump(result);
    } else {
        EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], GetParam().EndError) << Dump(result);
        EXPECT_TRUE(result.Has("EXCEPTION MESSAGE---OrvexException:ERROR: DVBViewer version is too Old"))
            << Dump(result);
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, OldViewer,
                         ::testing::Values(TOldCase{1, 0, "ERROR: DVBViewer version is too Old"}, TOldCase{0, 3, ""}),
                         [](const auto& testInfo) {
                             return testInfo.param.ImportMethod == 1 ? "AsXMLText" : "AsItems";
                         });

TEST_F(ImportIntoDVBViewer, AnotherDVBViewerRunningIsNotImportedInto)
{
    const std::string elsewhere = Orvex.Root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    Configure("", {"XMLTVData=guide-a.xml\n"}, elsewhere + "dvbviewer-standin");
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xImport"});

    const std::vector<std::string> running = {
        "OSD ErrorMessage: Connected to wrong DVBViewer:", "OSD ErrorMessage: " + std::string(ORVEX_BIN_DIR) + "/",
        "ExecuteEndAction called", "ERROR: Connected to wrong DVBViewer:"};
    const int first = result.IndexOf(running[0]);
    ASSERT_GE(first, 0) << Dump(result);
    EXPECT_EQ(std::vector<std::string>(result.Log.begin() + first, result.Log.begin() + first + 4), running);
    EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
    EXPECT_TRUE(Record("PROGRAMME").empty());
}

TEST_F(ImportIntoDVBViewer, DVBViewerRestartedFromAnotherFolderDuringTheImportEndsWithWrongDVBViewer)
{
    // Every XML hand-over checks the program folder again; the pause between chunks leaves time for the swap.
    const std::string elsewhere = Orvex.Root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(TDVBViewerStandin::ProgramFile(), elsewhere + "dvbviewer-standin");
    Configure("XMLShunkSize=1\nXMLShunkDelay=3000\n", {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = StartViewer();

    std::optional<TOrvexResult> result;
    std::thread run([&] { result = RunOrvex({"-xImport"}); });
    ASSERT_TRUE(WaitForRecord("IMPORT"));
    viewer.reset();
    TTestProcess other(elsewhere + "dvbviewer-standin", {"--data", Orvex.DVBViewerFolder(), "--osd-answer", "now"});
    EXPECT_TRUE(WaitForBusName("org.orvex.DVBViewer", true, 5s));
    run.join();

    ASSERT_TRUE(result);
    EXPECT_EQ(Record("IMPORT").size(), 1u);
    EXPECT_TRUE(result->Has("EXCEPTION MESSAGE---OrvexException:ERROR: Connected to wrong instance of DVBViewer"))
        << Dump(*result);
    EXPECT_TRUE(result->Has("ERROR: Connected to wrong instance of DVBViewer")) << Dump(*result);
}

// 6,000 pairs write two LOG lines each before the first programme is handed over; the wrong DVBViewer found after
// them must still be in the LOG with its on-screen messages and the end of the run, the lines between counted.
TEST_F(ImportIntoDVBViewer, LongRunThatMeetsAWrongDVBViewerKeepsItsErrorsAndItsEnd)
{
    std::string guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int i = 0; i < 6000; ++i)
        guide += "<channel id=\"ch" + std::to_string(i) + ".example\"><display-name>Channel " + std::to_string(i) +
                 "</display-name></channel>\n";
    for (int i = 0; i < 6000; ++i)
        guide += "<programme start=\"20300315200000 +0100\" stop=\"20300315210000 +0100\" channel=\"ch" +
                 std::to_string(i) + ".example\"><title>Show " + std::to_string(i) + "</title></programme>\n";
    const std::string file = Orvex.WriteData("many.xml", guide + "</tv>\n");
    Orvex.PairChannelsOf(file);
    const std::string elsewhere = Orvex.Root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(TDVBViewerStandin::ProgramFile(), elsewhere + "dvbviewer-standin");
    Configure("MaxLOGSizeIndex=8\nXMLShunkSize=1\nXMLShunkDelay=3000\n", {"XMLTVData=many.xml\n"});
    auto viewer = StartViewer();

    std::optional<TOrvexResult> result;
    std::thread run([&] { result = RunOrvex({"-xImport"}, 180s); });
    ASSERT_TRUE(WaitForRecord("IMPORT"));
    viewer.reset();
    TTestProcess other(elsewhere + "dvbviewer-standin", {"--data", Orvex.DVBViewerFolder(), "--osd-answer", "now"});
    EXPECT_TRUE(WaitForBusName("org.orvex.DVBViewer", true, 5s));
    run.join();

    ASSERT_TRUE(result);
    EXPECT_GT(result->Log.size(), 10000u);
    std::size_t leftOut = 0;
    for (const std::string& entry : result->Log)
        if (const std::size_t at = entry.find(" LOG lines of this run were left out here"); at != std::string::npos)
            leftOut += std::stoul(entry.substr(0, at));
    EXPECT_GT(leftOut, 0u) << Dump(*result);
    int at = -1;
    for (const std::string& expected :
         {std::string("EXCEPTION MESSAGE---OrvexException:ERROR: Connected to wrong instance of DVBViewer"),
          std::string("OSD ErrorMessage: Import EPG Error"),
          std::string("ERROR: Connected to wrong instance of DVBViewer"), std::string("ExecuteEndAction called"),
          std::string("ERROR: Connected to wrong instance of DVBViewer")}) {
        const auto found = std::find(result->Log.begin() + at + 1, result->Log.end(), expected);
        ASSERT_NE(found, result->Log.end()) << expected;
        at = static_cast<int>(found - result->Log.begin());
    }
}

class ClosingViewer : public ImportIntoDVBViewer, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingViewer, DVBViewerClosingDuringTheImportEndsWithDVBViewerClosed)
{
    // Many small chunks with a pause after each, so the close arrives while the files are being read.
    Configure("ImportMethod=" + std::to_string(GetParam()) +
                  "\nShunkSize=1\nShunkDelay=1000\nXMLShunkSize=1\nXMLShunkDelay=1000\n",
              {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = StartViewer();

    std::optional<TOrvexResult> result;
    std::thread run([&] { result = RunOrvex({"-xImport"}, 60s); });
    ASSERT_TRUE(WaitForRecord(GetParam() == 1 ? "IMPORT" : "ITEMS"));
    SendViewerCommand(12326);
    run.join();

    ASSERT_TRUE(result);
    EXPECT_EQ(Record("CLOSING").size(), 1u);
    EXPECT_LT(Record("PROGRAMME").size(), 5u);
    const int end = result->IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result->Log[static_cast<std::size_t>(end) + 1], "ERROR: DVBViewer closed during operation")
        << Dump(*result);
    EXPECT_FALSE(result->Has("--------------Statistics----------------------"));
}

INSTANTIATE_TEST_SUITE_P(E2E, ClosingViewer, ::testing::Values(1, 0),
                         [](const auto& testInfo) { return testInfo.param == 1 ? "AsXMLText" : "AsItems"; });

} // namespace
} // namespace orvex::test
