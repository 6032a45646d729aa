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

// Rulers as the log draws them; entries are compared whole, so the lengths have to be exact.
const std::string kDashes(70, '-');
const std::string kTildes(28, '~');

class ImportIntoDVBViewer : public E2ETest {
protected:
    void SetUp() override
    {
        pairTheTestChannels();
        m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
        m_orvex.copyFixture("guide-b.xml", "guide-b.xml");
        // Put beside the good guides for all tests, but it matters where a job names it.
        m_orvex.copyFixture("broken.xml", "broken.xml");
    }

    // Waits until the stand-in has recorded a line of kind; false after ten seconds.
    bool waitForRecord(const std::string& kind)
    {
        for (int i = 0; i < 1000; ++i) {
            if (!record(kind).empty())
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Sets a daily window on every pairing, given as the entry's attributes.
    void setDailyWindow(const std::string& attributes)
    {
        std::ifstream in(m_orvex.dataFolder() + "Pairings.xml");
        std::string pairings{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // "<entry " is 7 characters long, so the text goes in front of the first attribute. The
        // next search starts one past the old match, and as the inserted text holds no "<entry "
        // the loop moves on and ends.
        for (std::size_t at = pairings.find("<entry "); at != std::string::npos; at = pairings.find("<entry ", at + 1))
            pairings.insert(at + 7, attributes + " ");
        // The whole file is already in memory, so emptying it here loses nothing.
        std::ofstream(m_orvex.dataFolder() + "Pairings.xml") << pairings;
    }

    std::string readDataFile(const std::string& name) const
    {
        // Read byte for byte, so that CR LF and a byte order mark can be compared as well.
        std::ifstream in(m_orvex.dataFolder() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

struct Way {
    int importMethod;
    bool deleteOldEPG;
    std::string via;
    std::string methodLine;
    std::string handOverKind;
};

// gtest finds this overload through the type's namespace and uses it to name a failing case;
// without it the bytes of the struct would be printed.
void PrintTo(const Way& way, std::ostream* os)
{
    *os << "ImportMethod=" << way.importMethod << " DeleteOldEPG=" << way.deleteOldEPG;
}

class BothWays : public ImportIntoDVBViewer, public ::testing::WithParamInterface<Way> {};

TEST_P(BothWays, EveryPairedProgrammeOfEveryJobArrives)
{
    const Way& way = GetParam();
    // The job in the middle has no guide. It must be passed over without ending the run and
    // without a hand-over of its own, so the third job still arrives.
    configure("ImportMethod=" + std::to_string(way.importMethod) +
                  "\nDeleteOldEPG=" + std::to_string(way.deleteOldEPG) + "\nOnEndAction=1\n",
              {"XMLTVData=guide-a.xml\n", "XMLTVData=\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_TRUE(result.has(way.methodLine)) << dump(result);
    // 3 from guide-a and 2 from guide-b, counted over the whole run and not for each file.
    EXPECT_TRUE(result.has("Paired <programme> items found: 5")) << dump(result);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));
    const auto programmes = record("PROGRAMME");
    ASSERT_EQ(programmes.size(), 5u);
    EXPECT_EQ(programmes[0].get("via"), way.via);
    EXPECT_EQ(programmes[0].get("channel"), "562954313924708");
    EXPECT_EQ(programmes[0].get("start"), "20300315201500");
    EXPECT_EQ(programmes[0].get("stop"), "20300315214500");
    EXPECT_EQ(programmes[0].get("eventid"), "3152015");
    EXPECT_EQ(programmes[0].get("description"), "Cat and mouse.");
    EXPECT_EQ(programmes[0].get("charset"), "255");
    // "Film" is the first programme of the second channel, so a mix-up of the two pairings shows
    // here.
    EXPECT_EQ(programmes[2].get("channel"), "562954313924709");
    EXPECT_EQ(record(way.handOverKind).size(), 2u) << "one hand-over per file";

    // A silent run deletes the old EPG only when asked, and before anything is imported.
    const std::vector<std::string> expectedCommands =
        way.deleteOldEPG ? std::vector<std::string>{"9288"} : std::vector<std::string>{};
    // The whole list is compared, so a deletion sent twice fails just as one sent without being
    // asked for.
    EXPECT_EQ(commands(), expectedCommands);
    EXPECT_EQ(result.has("Old EPG deleted"), way.deleteOldEPG);

    // DVBViewer ran before the import, so OnEndAction 1 leaves it open and shows no warning.
    EXPECT_EQ(result.m_log.back(), "DVBViewer is running") << dump(result);
    EXPECT_EQ(osdBoxes(),
              (std::vector<std::string>{"Orvex|Starting XMLTV EPG Import|", "Orvex|Import EPG Finished|Success!"}));
    EXPECT_TRUE(viewer->process().running());
}

INSTANTIATE_TEST_SUITE_P(E2E, BothWays,
                         ::testing::Values(Way{1, false, "xml", "Import Method: As XML Text", "IMPORT"},
                                           Way{0, false, "items", "Import Method: As Items", "ITEMS"},
                                           Way{1, true, "xml", "Import Method: As XML Text", "IMPORT"}),
                         [](const auto& testInfo) {
                             // gtest needs a different name for each case. The three here become
                             // AsXMLText, AsItems and AsXMLTextDeletingOldEPG.
                             return std::string(testInfo.param.importMethod == 1 ? "AsXMLText" : "AsItems") +
                                    (testInfo.param.deleteOldEPG ? "DeletingOldEPG" : "");
                         });

// Compares the log of a run as a whole, so a log line that is added, dropped or moved breaks this
// test and has to be entered in the list below. The default settings are used, which is why the
// import goes as XML text.
TEST_F(ImportIntoDVBViewer, SmallSilentImportLogsExactlyTheseLines)
{
    configure("", {"XMLTVData=guide-a.xml\nXMLTVEngine=1\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    // The first four entries are the header of a run. Entry 2, counted from 0, is the command line
    // that runOrvex checks in every run.
    const std::vector<std::string> expected = {
        "",
        kDashes,
        m_orvex.program("orvex") + " -xImport",
        kDashes,
        "DVBViewer is running at start of import",
        "OSD Message: Starting XMLTV EPG Import",
        "SilentImportEPG: RunMode = Import",
        std::string("Orvex ") + orvex::OrvexVersionText,
        "IMPORT LOG",
        "DESTINATION: DVBViewer",
        "Import Method: As XML Text",
        "Processing: " + m_orvex.dataFolder() + "Pairings.xml",
        "562954313924708   one.example   [1-1000-100-1]",
        "562954313924709   two.example   [1-1000-101-1]",
        kTildes,
        "Checking the guides before the old EPG is replaced",
        m_orvex.dataFolder() + "guide-a.xml: 3 paired programmes",
        "DVBViewer v. 7.3.1.0",
        "Charset = 255",
        "Reading 2 DVBViewer Channels",
        "Different DVBViewer Channels found :2",
        "Validating ChannelPairing:",
        "562954313924709 [1-1000-101-1] Two-two.example OK",
        "562954313924708 [1-1000-100-1] One-one.example OK",
        kTildes,
        "Processing: " + m_orvex.dataFolder() + "guide-a.xml",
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
        "Import report: " + m_orvex.dataFolder() + "ImportReport.html",
        "OSD Message: Import EPG Finished",
        "OSD Message: Success!",
        "PostMessage(Handle, EXIT_MESSAGE, 1, 0)",
        "ExecuteEndAction called",
        "DVBViewer is running",
    };
    EXPECT_EQ(result.m_log, expected) << dump(result);

    // The report names DVBViewer's channels and what each received, in the import's local time.
    std::ifstream file(m_orvex.dataFolder() + "ImportReport.html");
    const std::string report{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The row is matched from the channel's name to its second time, so whatever the report writes
    // behind that is left open.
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
    std::filesystem::remove(m_orvex.dataFolder() + "Pairings.xml");
    // Deleting is switched on so that the empty command list further down proves something:
    // without it no run would send the command.
    configure("DeleteOldEPG=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    const int notFound = result.indexOf("Pairings.xml not found.");
    // Greater than 0 and not just found, because the entry before it is read next and index -1
    // must not be reached.
    ASSERT_GT(notFound, 0) << dump(result);
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(notFound) - 1],
              "Processing: " + m_orvex.dataFolder() + "Pairings.xml");
    // The log names DVBViewer's version once it has been asked for it. No such entry means that
    // the pairings are looked at first.
    EXPECT_FALSE(result.hasPrefix("DVBViewer v. ")) << dump(result);
    EXPECT_FALSE(result.hasPrefix("ERROR TYPE")) << "a missing file ends the run without an exception";
    EXPECT_TRUE(result.has("OSD ErrorMessage: Import EPG Error")) << dump(result);
    EXPECT_TRUE(result.has("ERROR: File not Found")) << dump(result);
    EXPECT_TRUE(commands().empty()) << "the old EPG must not be deleted when the run cannot import";
    EXPECT_TRUE(record("IMPORT").empty());
    EXPECT_EQ(osdBoxes().back(), "Orvex: ERROR!|Import EPG Error|Inspect LOG file");
}

TEST_F(ImportIntoDVBViewer, SecondFileMissingKeepsTheFirstAndWritesNoStatistics)
{
    configure("", {"XMLTVData=guide-a.xml\n", "XMLTVData=missing.xml\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_EQ(titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film"}));
    // A missing guide is refused like a bad one: the run goes on with the other file, whose three
    // programmes stay in DVBViewer, and reports the error at its end.
    EXPECT_TRUE(result.has("Guide refused: " + m_orvex.dataFolder() + "missing.xml (file not found)")) << dump(result);
    EXPECT_FALSE(result.has("--------------Statistics----------------------")) << dump(result);
    EXPECT_FALSE(result.hasPrefix("ERROR TYPE")) << dump(result);
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    // The entry behind "ExecuteEndAction called" is the text the run ends with. Several tests
    // below read the outcome in the same way, after making sure that the entry was found.
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << dump(result);
}

TEST_F(ImportIntoDVBViewer, ReaderErrorInTheThirdOfThreeFilesKeepsTheFirstTwo)
{
    // Each engine reports the fault in its own words; the run around it is the same.
    for (const char* engine : {"1", "2"}) {
        SCOPED_TRACE(std::string("XMLTVEngine=") + engine);
        // Each round starts without a log and without a record, or the titles of the first engine
        // would be counted again for the second.
        std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
        std::filesystem::remove(m_orvex.dvbViewerFolder() + "standin-record.txt");
        const std::string job = std::string("\nXMLTVEngine=") + engine + "\n";
        configure("", {"XMLTVData=guide-a.xml" + job, "XMLTVData=guide-b.xml" + job, "XMLTVData=broken.xml" + job});
        auto viewer = startViewer();

        const OrvexResult result = runOrvex({"-xImport"});

        EXPECT_EQ(titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));
        EXPECT_TRUE(result.hasPrefix("\r\n-- Fatal Error on line: 5, col: ")) << dump(result);
        EXPECT_TRUE(result.has("Guide refused: " + m_orvex.dataFolder() + "broken.xml (not a legal XML file)"))
            << dump(result);
        EXPECT_FALSE(result.has("--------------Statistics----------------------"));
        EXPECT_TRUE(result.has("ERROR: File is not a legal XML file\r\nContact your XMLTV provider to correct the "
                               "error"))
            << dump(result);
    }
}

// One row of the guard's table. With a refusal the run must end with that error and send no delete
// command; without one the delete must be sent and the run must end well.
struct GuardCase {
    std::string name;
    std::string globals;
    std::string history; // the import counts left by an earlier run, "<count>\t<file in the data folder>" lines
    std::vector<std::string> jobs;
    std::vector<std::string> titles;
    std::string refusal;     // the refused file and its reason; empty when every guide goes in
    std::string window = {}; // a daily window set on every pairing, as its attributes; empty: none
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

class Guard : public ImportIntoDVBViewer, public ::testing::WithParamInterface<GuardCase> {};

// A refused guide goes nowhere and keeps the old EPG of every channel; the other guides still go in.
TEST_P(Guard, RefusedGuidesKeepTheOldEPG)
{
    const GuardCase& c = GetParam();
    // The guide names a paired channel, but its one programme belongs to "x", which has no pair,
    // so it counts 0 paired programmes.
    std::ofstream(m_orvex.dataFolder() + "empty.xml")
        << "<tv><channel id=\"one.example\"/>"
           "<programme start=\"20300315200000 +0100\" channel=\"x\"/></tv>";
    // Paired programmes that all fall away when stop times are not calculated.
    std::ofstream(m_orvex.dataFolder() + "nostop.xml")
        << "<tv><channel id=\"one.example\"/><programme start=\"20300315200000 +0100\" channel=\"one.example\">"
           "<title>A</title></programme><programme start=\"20300315210000 +0100\" channel=\"one.example\">"
           "<title>B</title></programme></tv>";
    if (!c.window.empty())
        setDailyWindow(c.window);
    std::string history;
    std::istringstream lines(c.history);
    for (std::string line; std::getline(lines, line);) {
        // The table names files without their folder, while the history holds full paths: the data
        // folder is put in behind the tab. A line without a tab, such as a header, stays as it is,
        // and a CR at the end of a line is kept for the case that tests it.
        const std::size_t tab = line.find('\t');
        history += tab == std::string::npos
                       ? line + "\n"
                       : line.substr(0, tab + 1) + m_orvex.dataFolder() + line.substr(tab + 1) + "\n";
    }
    std::ofstream(m_orvex.dataFolder() + "ImportHistory.txt") << history;
    std::vector<std::string> jobs;
    for (const std::string& file : c.jobs)
        jobs.push_back("XMLTVData=" + file + "\n");
    // Deleting is switched on in each case, so an EPG that was kept shows as an empty command
    // list.
    configure("DeleteOldEPG=1\n" + c.globals, jobs);
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_EQ(titles(), c.titles) << dump(result);
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0) << dump(result);
    if (c.refusal.empty()) {
        // One delete for the run, however many guides follow it.
        EXPECT_EQ(commands(), std::vector<std::string>{"9288"});
        EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "DVBViewer is running") << dump(result);
        return;
    }
    const std::string refusal = m_orvex.dataFolder() + c.refusal;
    // Empty even when another guide of the run went in: one refused guide holds the delete back
    // for all channels, as the command cannot spare some of them.
    EXPECT_TRUE(commands().empty()) << "the old EPG was deleted";
    EXPECT_TRUE(result.has("Guide refused: " + refusal)) << dump(result);
    EXPECT_EQ(osdBoxes().back(), "Orvex: ERROR!|Guide refused, old EPG kept|" + refusal);
    // The end action's text is the e-mail's subject.
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: Guide refused, old EPG kept: " + refusal)
        << dump(result);
    std::ifstream file(m_orvex.dataFolder() + "ImportReport.html");
    const std::string report{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Takes the text between the brackets. In "empty.xml (abc)" the bracket is at 10 and the size
    // is 15, so 15 - 10 - 2 = 3 characters are taken from 11 on, which is "abc".
    const std::string reason = c.refusal.substr(c.refusal.find('(') + 1, c.refusal.size() - c.refusal.find('(') - 2);
    EXPECT_NE(report.find("Refused before the import, so the old EPG was kept: " + reason), std::string::npos)
        << report;
}

const std::vector<std::string> kTitlesA = {"Tom & Jerry's Show", "News", "Film"};
const std::vector<std::string> kTitlesB = {"Morning", "Early Show"};
// The titles of guide-a followed by those of guide-b, as the files go in job by job.
const std::vector<std::string> kTitlesAB = {"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"};
// 20:00 to 21:30: of guide-a only "Film" (20:00-21:00) lies inside.
const std::string kFilmOnlyWindow = "tsFrom=\"1200\" tsTo=\"1290\"";

// The limit is 50% of the last count unless GuideGuardPercent says otherwise: 3 of 10 is refused,
// 3 of 6 is exactly half and goes in, and 1 of 3 is refused. A guide that delivers nothing is
// refused even without a history, and a percentage of 0 turns the guard off. Windows are minutes
// of the day, so 360 to 480 is 6:00 to 8:00, when guide-a has no programme.
INSTANTIATE_TEST_SUITE_P(
    E2E, Guard,
    ::testing::Values(
        GuardCase{"EmptyGuide",
                  "",
                  "",
                  {"empty.xml", "guide-b.xml"},
                  kTitlesB,
                  "empty.xml (no paired programme; the last import delivered 0)"},
        GuardCase{"ShrunkTo30Percent",
                  "",
                  "10\tguide-a.xml\n",
                  {"guide-a.xml", "guide-b.xml"},
                  kTitlesB,
                  "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        // A history edited on another system: CR LF line ends and blanks around the count.
        GuardCase{"ShrunkWithCRLFHistory",
                  "",
                  " 10 \tguide-a.xml\r\n",
                  {"guide-a.xml", "guide-b.xml"},
                  kTitlesB,
                  "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        GuardCase{"EveryGuideRefused",
                  "",
                  "10\tguide-a.xml\n",
                  {"guide-a.xml"},
                  {},
                  "guide-a.xml (3 paired programmes, fewer than 50% of the 10 the last import delivered)"},
        GuardCase{"NoStopTimes",
                  "",
                  "",
                  {"nostop.xml"},
                  {},
                  "nostop.xml (none of the paired programmes can be delivered: 2 without a usable stop time; the last "
                  "import delivered 0)"},
        GuardCase{"EveryProgrammeOutsideTheWindow",
                  "",
                  "3\tguide-a.xml\n",
                  {"guide-a.xml"},
                  {},
                  "guide-a.xml (none of the paired programmes can be delivered: 3 outside the daily windows; the last "
                  "import delivered 3)",
                  "tsFrom=\"360\" tsTo=\"480\""},
        // Counts written by this version are what was delivered, after the windows: one of three is left.
        GuardCase{"WindowAgainstADeliveredCount",
                  "",
                  std::string(kDeliveredCountsHeader) + "\n3\tguide-a.xml\n",
                  {"guide-a.xml"},
                  {},
                  "guide-a.xml (1 paired programmes, fewer than 50% of the 3 the last import delivered)",
                  kFilmOnlyWindow},
        GuardCase{"NoStopTimesBesideAGoodGuide",
                  "",
                  "",
                  {"nostop.xml", "guide-b.xml"},
                  kTitlesB,
                  "nostop.xml (none of the paired programmes can be delivered: 2 without a usable stop time; the last "
                  "import delivered 0)"},
        GuardCase{"NormalGuide", "", "6\tguide-a.xml\n", {"guide-a.xml", "guide-b.xml"}, kTitlesAB, ""},
        GuardCase{"GuardOff", "GuideGuardPercent=0\n", "", {"empty.xml", "guide-a.xml"}, kTitlesA, ""}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(ImportIntoDVBViewer, SuccessfulImportRecordsWhatEachGuideDelivered)
{
    configure("", {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = startViewer();
    runOrvex({"-xImport"});
    // The header marks the counts as taken after the daily windows. Below it comes one row for
    // each guide in the order of the jobs: count, tab, full path.
    EXPECT_EQ(readDataFile("ImportHistory.txt"), std::string(kDeliveredCountsHeader) + "\n3\t" + m_orvex.dataFolder() +
                                                     "guide-a.xml\n2\t" + m_orvex.dataFolder() + "guide-b.xml\n");
}

// The no-hits list belongs to an import: a guide refused after it was read leaves the list of the last import.
TEST_F(ImportIntoDVBViewer, RefusedGuideLeavesTheNoHitsListOfTheLastImport)
{
    std::string format = readDataFile("EPGFormats/Default.xml");
    const std::string logOff = "<entry name=\"cbLogGenreSearchResult\">0</entry>";
    // Guards the line below: replace throws if the text was not found, and the test should fail
    // with a clear message instead.
    ASSERT_NE(format.find(logOff), std::string::npos);
    format.replace(format.find(logOff), logOff.size(), "<entry name=\"cbLogGenreSearchResult\">1</entry>");
    m_orvex.writeData("EPGFormats/LogGenres.xml", format);
    // 21 genres that match no content code: more than the LOG takes, so the list goes to the file.
    std::string guide = "<tv><channel id=\"one.example\"/>";
    for (int hour = 0; hour < 21; ++hour) {
        // Year, month, day and hour in one number: hour 20 gives 2030031520, and "0000" behind it
        // makes 20:00:00. With 21 hours the last value stays below 24, so the sum is a real time
        // in each round.
        const std::string at = std::to_string(2030031500 + hour);
        guide += "<programme start=\"" + at + "0000 +0100\" stop=\"" + at + "3000 +0100\" channel=\"one.example\">" +
                 "<title>T</title><category lang=\"en\">Nowhere genre " + std::to_string(hour) +
                 "</category></programme>";
    }
    m_orvex.writeData("genres.xml", guide + "</tv>");
    // Written the way the program writes this file, with a byte order mark and CR LF, so the
    // wording alone tells the old list from a new one.
    const std::string earlier = "\xEF\xBB\xBFGenre of the last import\r\n";
    m_orvex.writeData("NoHits.txt", earlier);
    configure("DeleteOldEPG=1\n", {"XMLTVData=genres.xml\nFormatFile=LogGenres.xml\n"});
    auto viewer = startViewer();

    // The refused round has to come first, while the earlier list is still there. The imported
    // round then replaces it.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "imported");
        std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
        // 21 programmes against a last count of 100 are 21%, below the limit of 50%, so the guide
        // is refused after it was read. The empty history of the second round lets the same guide
        // in.
        std::ofstream(m_orvex.dataFolder() + "ImportHistory.txt")
            << (refused ? "100\t" + m_orvex.dataFolder() + "genres.xml\n" : "");
        const OrvexResult result = runOrvex({"-xImport"});
        EXPECT_EQ(result.hasPrefix("Guide refused: "), refused) << dump(result);
        const std::string noHits = readDataFile("NoHits.txt");
        if (refused) {
            EXPECT_EQ(noHits, earlier);
            continue;
        }
        EXPECT_TRUE(result.has("21 Not hitting Genres found, view file NoHits.txt in Orvex Data Folder"))
            << dump(result);
        // 3 bytes for the byte order mark and 17 for the first line, "Nowhere genre 0" with its CR
        // LF (15 + 2). The list therefore starts anew and nothing of the earlier text stands in
        // front.
        EXPECT_EQ(noHits.substr(0, 3 + 17), "\xEF\xBB\xBFNowhere genre 0\r\n") << noHits;
    }
}

// A history left by an older version counted programmes before the daily windows. The first run after the upgrade
// must not refuse a guide for what its windows drop, nor keep refusing it on every later run.
TEST_F(ImportIntoDVBViewer, HistoryFromAnOlderVersionBesideADailyWindow)
{
    const std::string guideA = m_orvex.dataFolder() + "guide-a.xml";
    const std::string other = m_orvex.dataFolder() + "other.xml";
    setDailyWindow(kFilmOnlyWindow);
    // No header line stands here, which is what marks the counts as the older kind. other.xml
    // belongs to no job, so its 40 has to survive both runs.
    std::ofstream(m_orvex.dataFolder() + "ImportHistory.txt") << "3\t" + guideA + "\n40\t" + other + "\n";
    configure("DeleteOldEPG=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer = startViewer();

    // The first run compares 3 with 3, both before the windows; measured after them it would be 1
    // of 3 and refused. It then records the 1 that was delivered, so the second run compares 1
    // with 1.
    for (const char* lastLine :
         {": 3 paired programmes, the last import delivered 3", ": 1 paired programmes, the last import delivered 1"}) {
        SCOPED_TRACE(lastLine);
        std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
        const OrvexResult result = runOrvex({"-xImport"});
        EXPECT_TRUE(result.has(guideA + lastLine)) << dump(result);
        EXPECT_FALSE(result.hasPrefix("Guide refused")) << dump(result);
        const std::vector<std::string> titlesValue = titles();
        ASSERT_FALSE(titlesValue.empty()) << dump(result);
        EXPECT_EQ(titlesValue.back(), "Film") << dump(result);
        EXPECT_EQ(std::count(titlesValue.begin(), titlesValue.end(), "News"), 0);
        // The count of a file this run did not import keeps its older measure.
        EXPECT_EQ(readDataFile("ImportHistory.txt"), std::string(kDeliveredCountsHeader) + "\n1\t" + guideA + "\n" +
                                                         kBeforeWindowsCountsHeader + "\n40\t" + other + "\n");
    }
}

// What one import method gives with an old instance: the number of programmes that arrive and the
// error the run ends with, empty for a run that ends well.
struct OldCase {
    int importMethod;
    std::size_t programmes;
    std::string endError;
};

void PrintTo(const OldCase& c, std::ostream* os)
{
    *os << "ImportMethod=" << c.importMethod;
}

class OldViewer : public ImportIntoDVBViewer, public ::testing::WithParamInterface<OldCase> {};

// An instance without the second interface cannot take XML text, but still takes items.
TEST_P(OldViewer, XMLTextNeedsTheSecondInterface)
{
    configure("ImportMethod=" + std::to_string(GetParam().importMethod) + "\n", {"XMLTVData=guide-a.xml\n"});
    // Arguments given here replace the default ones, so the answer to the OSD boxes has to be
    // repeated beside --old.
    auto viewer = startViewer({"--old", "--osd-answer", "now"});

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_EQ(record("PROGRAMME").size(), GetParam().programmes);
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    if (GetParam().endError.empty()) {
        EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "DVBViewer is running") << dump(result);
    } else {
        EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], GetParam().endError) << dump(result);
        EXPECT_TRUE(result.has("EXCEPTION MESSAGE---OrvexException:ERROR: DVBViewer version is too Old"))
            << dump(result);
    }
}

// As XML text nothing arrives and the run ends with the version error; as items all 3 programmes
// of guide-a go in.
INSTANTIATE_TEST_SUITE_P(E2E, OldViewer,
                         ::testing::Values(OldCase{1, 0, "ERROR: DVBViewer version is too Old"}, OldCase{0, 3, ""}),
                         [](const auto& testInfo) {
                             return testInfo.param.importMethod == 1 ? "AsXMLText" : "AsItems";
                         });

TEST_F(ImportIntoDVBViewer, AnotherDVBViewerRunningIsNotImportedInto)
{
    const std::string elsewhere = m_orvex.root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    // The folder exists but holds no program. That is enough, as an instance is already running
    // and its folder is compared with the configured one.
    configure("", {"XMLTVData=guide-a.xml\n"}, elsewhere + "dvbviewer-standin");
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xImport"});

    const std::vector<std::string> running = {
        "OSD ErrorMessage: Connected to wrong DVBViewer:", "OSD ErrorMessage: " + std::string(ORVEX_BIN_DIR) + "/",
        "ExecuteEndAction called", "ERROR: Connected to wrong DVBViewer:"};
    const int first = result.indexOf(running[0]);
    ASSERT_GE(first, 0) << dump(result);
    // The four entries must stand next to each other: the error, the folder of the instance that
    // was found, and then the end of the run with nothing imported in between.
    EXPECT_EQ(std::vector<std::string>(result.m_log.begin() + first, result.m_log.begin() + first + 4), running);
    EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
    EXPECT_TRUE(record("PROGRAMME").empty());
}

TEST_F(ImportIntoDVBViewer, DVBViewerRestartedFromAnotherFolderDuringTheImportEndsWithWrongDVBViewer)
{
    // Every XML hand-over checks the program folder again; the pause between chunks leaves time for the swap.
    const std::string elsewhere = m_orvex.root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    // This time the program in the other folder is really started, so it has to be copied there;
    // the folder it runs from is what makes it the wrong instance.
    std::filesystem::copy_file(DVBViewerStandin::programFile(), elsewhere + "dvbviewer-standin");
    configure("XMLShunkSize=1\nXMLShunkDelay=3000\n", {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = startViewer();

    std::optional<OrvexResult> result;
    std::thread run([&] { result = runOrvex({"-xImport"}); });
    ASSERT_TRUE(waitForRecord("IMPORT"));
    // The first instance has to be gone before the second starts, because the bus name has one
    // owner at a time.
    viewer.reset();
    // Started with the same data folder, so both instances write to one record and the count of
    // IMPORT rows below covers the two.
    TestProcess other(elsewhere + "dvbviewer-standin", {"--data", m_orvex.dvbViewerFolder(), "--osd-answer", "now"});
    EXPECT_TRUE(waitForBusName("org.orvex.DVBViewer", true, 5s));
    run.join();

    ASSERT_TRUE(result);
    // The one hand-over went to the right instance; the next was stopped by the folder check.
    EXPECT_EQ(record("IMPORT").size(), 1u);
    EXPECT_TRUE(result->has("EXCEPTION MESSAGE---OrvexException:ERROR: Connected to wrong instance of DVBViewer"))
        << dump(*result);
    EXPECT_TRUE(result->has("ERROR: Connected to wrong instance of DVBViewer")) << dump(*result);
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
    const std::string file = m_orvex.writeData("many.xml", guide + "</tv>\n");
    m_orvex.pairChannelsOf(file);
    const std::string elsewhere = m_orvex.root() + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(DVBViewerStandin::programFile(), elsewhere + "dvbviewer-standin");
    // The log limit has to hold more than 10,000 entries and still be too small for this run; both
    // are checked below. A change of the limit or of the number of pairs can upset either check.
    configure("MaxLOGSizeIndex=8\nXMLShunkSize=1\nXMLShunkDelay=3000\n", {"XMLTVData=many.xml\n"});
    auto viewer = startViewer();

    std::optional<OrvexResult> result;
    // Twice the default time, because all 6,000 pairs are worked through before the first
    // hand-over.
    std::thread run([&] { result = runOrvex({"-xImport"}, 180s); });
    ASSERT_TRUE(waitForRecord("IMPORT"));
    viewer.reset();
    TestProcess other(elsewhere + "dvbviewer-standin", {"--data", m_orvex.dvbViewerFolder(), "--osd-answer", "now"});
    EXPECT_TRUE(waitForBusName("org.orvex.DVBViewer", true, 5s));
    run.join();

    ASSERT_TRUE(result);
    EXPECT_GT(result->m_log.size(), 10000u);
    std::size_t leftOut = 0;
    // An entry that stands for dropped lines begins with their number: in "250 LOG lines of this
    // run were left out here" the match is at 3 and 250 is added. The loop sums them, should there
    // be more than one.
    for (const std::string& entry : result->m_log)
        if (const std::size_t at = entry.find(" LOG lines of this run were left out here"); at != std::string::npos)
            leftOut += std::stoul(entry.substr(0, at));
    EXPECT_GT(leftOut, 0u) << dump(*result);
    int at = -1;
    for (const std::string& expected :
         {std::string("EXCEPTION MESSAGE---OrvexException:ERROR: Connected to wrong instance of DVBViewer"),
          std::string("OSD ErrorMessage: Import EPG Error"),
          std::string("ERROR: Connected to wrong instance of DVBViewer"), std::string("ExecuteEndAction called"),
          std::string("ERROR: Connected to wrong instance of DVBViewer")}) {
        // Each search starts behind the last hit, and at 0 in the first round because at is -1, so
        // the five texts must come in this order. The wrong-instance error is listed twice and
        // must be there twice, before the end action and after it.
        const auto found = std::find(result->m_log.begin() + at + 1, result->m_log.end(), expected);
        ASSERT_NE(found, result->m_log.end()) << expected;
        at = static_cast<int>(found - result->m_log.begin());
    }
}

// The parameter is the ImportMethod: 1 hands over XML text, 0 hands over items.
class ClosingViewer : public ImportIntoDVBViewer, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingViewer, DVBViewerClosingDuringTheImportEndsWithDVBViewerClosed)
{
    // Many small chunks with a pause after each, so the close arrives while the files are being read.
    configure("ImportMethod=" + std::to_string(GetParam()) +
                  "\nShunkSize=1\nShunkDelay=1000\nXMLShunkSize=1\nXMLShunkDelay=1000\n",
              {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    auto viewer = startViewer();

    std::optional<OrvexResult> result;
    std::thread run([&] { result = runOrvex({"-xImport"}, 60s); });
    // The row to wait for depends on the method. The close may be sent once a hand-over has been
    // seen; earlier it would hit the start of the run and not the import.
    ASSERT_TRUE(waitForRecord(GetParam() == 1 ? "IMPORT" : "ITEMS"));
    sendViewerCommand(12326);
    run.join();

    ASSERT_TRUE(result);
    EXPECT_EQ(record("CLOSING").size(), 1u);
    // The two guides hold 5 programmes together, so fewer means that the close arrived while the
    // import was still going on.
    EXPECT_LT(record("PROGRAMME").size(), 5u);
    const int end = result->indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result->m_log[static_cast<std::size_t>(end) + 1], "ERROR: DVBViewer closed during operation")
        << dump(*result);
    // The statistics belong to a run that got through all its files, so a run cut short must not
    // write them.
    EXPECT_FALSE(result->has("--------------Statistics----------------------"));
}

INSTANTIATE_TEST_SUITE_P(E2E, ClosingViewer, ::testing::Values(1, 0),
                         [](const auto& testInfo) { return testInfo.param == 1 ? "AsXMLText" : "AsItems"; });

} // namespace
} // namespace orvex::test
