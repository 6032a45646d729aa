/*
 * Runs the channel pairing analysis end to end and compares its log, its result code and the
 * channel and pair lists it leaves behind. The fixture keeps a temporary data folder, a test bus
 * and, where a test starts it, a DVBViewerStandin; tests name their guides with addFile and then
 * call Run, which takes the worker through its thread to the end. A full run logs its steps in
 * this order: pairings file, guides, DVBViewer's channels, validation, statistics. The tests of
 * errors and of Cancel break in at one of these steps and check what is left.
 */
#include "import/PairingThread.h"

#include "core/EventLoop.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/RunError.h"
#include "core/RunState.h"
#include "dvbviewer/DBusDVBViewer.h"
#include "dvbviewer/DVBViewerStandinFixture.h"
#include "pairing/ChannelLists.h"
#include "support/FailingConnector.h"
#include "support/ProgressCollector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <thread>

namespace orvex::test {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

// kEins and kZwei must carry the same 101 and 102, 1000 and 1 as the channels startDVBViewer
// writes, or validation would remove their pairs; 999 is not among them, so kGone is removed.
constexpr EPGChannelID kEins = EPGChannelID::fromChannel(101, 1000, 1, 1);
constexpr EPGChannelID kZwei = EPGChannelID::fromChannel(102, 1000, 1, 1);
constexpr EPGChannelID kGone = EPGChannelID::fromChannel(999, 1000, 1, 1);
const std::string kStatisticsLine = "--------------Statistics----------------------";

std::string fixture(const std::string& name)
{
    return std::string(ORVEX_TEST_DATA) + "/analysis/" + name;
}

// The worker reports this as one line with the breaks inside, so it is compared as one string.
std::string errorType(RunError code)
{
    return "\n\rERROR TYPE: " + runErrorText(code) + "\n\r";
}

// An analysis run whose memory for channel records runs out after a number of records.
class ShortOfMemoryPairingThread final : public PairingThread {
public:
    ShortOfMemoryPairingThread(IProgressReporter& reporter, ChannelLists& lists, IDVBViewerConnector& connector,
                               int records)
        : PairingThread(reporter, 3, lists, connector), m_recordsLeft(records)
    {
    }

protected:
    std::unique_ptr<XMLTVChannel> newXMLTVChannel() override
    {
        // Counts down while it still grants records: with 1 record the first call succeeds and
        // takes the count to 0, the second and later calls throw.
        if (m_recordsLeft-- <= 0)
            throw std::bad_alloc();
        return PairingThread::newXMLTVChannel();
    }

private:
    int m_recordsLeft;
};

class PairingThreadTest : public ::testing::Test {
protected:
    // Globals, run state and folders outlive a test, so they are reset here; otherwise a flag such
    // as silentMode, set by one test, would reach the next. The data folder lies inside m_dir as
    // Orvex, the folder the tests write Pairings.xml to.
    PairingThreadTest()
    {
        globals() = Globals{};
        runState() = RunState{};
        folders() = Folders::fromCommonAppData(m_dir.path());
        std::filesystem::create_directories(folders().m_dataFolder);
    }
    std::string standinFolder() const { return m_dir.path() + "dvbviewer/"; }
    std::string pairingsFile() const { return folders().m_dataFolder + "Pairings.xml"; }

    // DVBViewer with the channels Eins and Zwei paired by WritePairings, and an unpaired Drei.
    void startDVBViewer()
    {
        // The numbers match the constants at the top. The list is in place before DVBViewerStandin
        // is made on the same folder.
        writeChannelsDat(standinFolder() + "channels.dat", {{.name = "Eins", .sid = 101, .tid = 1000, .nid = 1},
                                                            {.name = "Zwei", .sid = 102, .tid = 1000, .nid = 1},
                                                            {.name = "Drei", .sid = 103, .tid = 1000, .nid = 1}});
        m_standin = std::make_unique<DVBViewerStandin>(standinFolder());
    }

    // Pairs icon.first with Eins (06:00-12:00), paired.only (in no guide) with Zwei, gone.channel with a channel
    // DVBViewer does not have.
    void writePairings()
    {
        // tsFrom and tsTo are minutes since midnight; the validation line repeats them as 360-720.
        m_dir.write("Orvex/Pairings.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n"
                    "    <entry name=\"icon.first\" tsFrom=\"360\" tsTo=\"720\">" +
                        std::to_string(kEins.id()) +
                        "</entry>\n"
                        "    <entry name=\"paired.only\">" +
                        std::to_string(kZwei.id()) +
                        "</entry>\n"
                        "    <entry name=\"gone.channel\">" +
                        std::to_string(kGone.id()) +
                        "</entry>\n"
                        "  </section>\n</settings>\n");
    }

    // The log of loading what writePairings wrote, in the file's order. Both must change together.
    std::vector<std::string> pairingsLoadLines() const
    {
        return {"Processing: " + pairingsFile(),
                std::to_string(kEins.id()) + "   icon.first  " + epgChannelIDText(kEins),
                std::to_string(kZwei.id()) + "   paired.only  " + epgChannelIDText(kZwei),
                std::to_string(kGone.id()) + "   gone.channel  " + epgChannelIDText(kGone)};
    }

    void addFile(const std::string& fileName, XMLTVEngine engine = XMLTVEngine::OXml)
    {
        JobSettings job;
        job.xmltvEngine = engine;
        m_files.emplace_back(fileName, job);
    }

    // Runs the worker on its own thread to its end, as the main window does, and returns the log.
    std::vector<std::string> Run(PairingThread& worker)
    {
        // The index serves as job number. m_files is not emptied, so a test that runs several
        // workers in turn gives the same files to each.
        for (std::size_t i = 0; i < m_files.size(); ++i)
            worker.addFileNameAndJobNo(m_files[i].first, static_cast<int>(i), m_files[i].second);
        // loop.run returns once the end callback has called quit, and waitFor then waits for the
        // thread itself, so that the log and the lists are read when the worker no longer writes
        // to them. The outcome goes into m_outcome, since the return value is the log.
        ManualEventLoop loop;
        bool ended = false;
        worker.start(loop, [&](const WorkerOutcome& outcome) {
            ended = true;
            m_outcome = outcome;
            loop.quit();
        });
        loop.run();
        worker.waitFor();
        EXPECT_TRUE(ended);
        return m_progress.lines();
    }
    std::vector<std::string> Run()
    {
        PairingThread worker(m_progress, 3, m_lists, m_connector);
        return Run(worker);
    }

    // The XMLTV channels as "id=name" texts, in list order.
    std::vector<std::string> xmltvChannelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& channel : m_lists.m_xmltvChannels)
            texts.push_back(channel->id + "=" + channel->displayName);
        return texts;
    }
    std::vector<std::string> pairTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& pair : m_lists.m_pairs)
            texts.push_back(pair->id + "=" + std::to_string(pair->rEPGChannelID.id()));
        return texts;
    }
    static bool hasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
    {
        // rfind with position 0 looks at the start of the line alone, unlike find, which would go
        // on through the text.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    // Members are destroyed in reverse order, so the connector and DVBViewerStandin are gone
    // before the bus, and the bus before the folder.
    TempDir m_dir;
    TestBus m_bus;
    std::unique_ptr<DVBViewerStandin> m_standin;
    DBusDVBViewerConnector m_connector;
    ProgressCollector m_progress;
    std::vector<std::pair<std::string, JobSettings>> m_files;
    ChannelLists m_lists;
    WorkerOutcome m_outcome;
};

class PairingThreadEngineTest : public PairingThreadTest, public ::testing::WithParamInterface<XMLTVEngine> {};

TEST_P(PairingThreadEngineTest, CollectsChannelsOfAllFilesAndDVBViewerAndValidatesThePairsLast)
{
    startDVBViewer();
    writePairings();
    addFile(fixture("guide-a.xml"), GetParam());
    addFile(fixture("guide-b.xml"), GetParam());

    const std::vector<std::string>& lines = Run();

    // The expected log is built in the order of the run's steps. What depends on the engine is the
    // recommendation line, expected for IE, the engine's name and the form of the XML declaration.
    std::vector<std::string> expected = {"CHANNEL PAIRING LOG"};
    for (const std::string& line : pairingsLoadLines())
        expected.push_back(line);
    for (const char* file : {"guide-a.xml", "guide-b.xml"}) {
        expected.push_back("Processing: " + fixture(file));
        if (GetParam() == XMLTVEngine::IE)
            expected.push_back(xmltvReaderRecommendation(XMLTVEngine::IE));
        // Asks a reader made from the same settings for the name. The first file's settings serve
        // for both, as both have the same engine.
        expected.push_back("XMLTV reader Engine: " + createXMLTVReader(m_files[0].second)->getEngineName());
        expected.emplace_back(GetParam() == XMLTVEngine::OXml ? "xml version=1.0\r\nencoding=UTF-8\r\n"
                                                              : "xml version=\"1.0\" encoding=\"UTF-8\"");
    }
    // Validation goes through the pairs from the last loaded to the first, so gone.channel comes
    // first. It loses its pairing but stays in the list of XMLTV channels checked below.
    const std::vector<std::string> rest = {
        "Reading 3 DVBViewer Channels",
        "Different DVBViewer Channels found :3",
        "Validating ChannelPairing:",
        std::to_string(kGone.id()) + epgChannelIDText(kGone) +
            " Not a valid DVBViewer TV/Radio channel, pairing removed",
        std::to_string(kZwei.id()) + epgChannelIDText(kZwei) + " Zwei-paired.only OK",
        std::to_string(kEins.id()) + epgChannelIDText(kEins) + " Eins-icon.first OK--Time interval (min): 360-720",
        kStatisticsLine,
        "Nodes crawled: 11",
        "Missing Channel IDs: 1",
        "Missing Or Invalid Stop Times: 1",
        "Missing Or Invalid Start Times: 1",
        "Language Attributes: 2",
        "Missing XMLTV IDs: 1",
        kStatisticsLine};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(m_outcome.m_code, RunError::None);

    // A display name is its own text, CDATA included, without nested elements and the white space around it.
    // The icon registers icon.first nameless, its display-name fills the name in; the first non-empty name of
    // shared.id wins over the second file's; a childless channel or programme registers nothing; a programme
    // without channel registers the empty id; the paired ids follow the files.
    EXPECT_THAT(xmltvChannelTexts(),
                ElementsAre("icon.first=Icon First", "shared.id=Shared A", "only.in.programme=Named & Later", "=",
                            "paired.only=", "gone.channel="));
    // The name's language comes with it.
    EXPECT_EQ(m_lists.m_xmltvChannels.find("icon.first")->language, "de");
    EXPECT_EQ(m_lists.m_xmltvChannels.find("only.in.programme")->language, "en");
    EXPECT_EQ(m_lists.m_xmltvChannels.find("shared.id")->language, "");
    EXPECT_THAT(pairTexts(),
                ElementsAre("icon.first=" + std::to_string(kEins.id()), "paired.only=" + std::to_string(kZwei.id())));
    ASSERT_EQ(m_lists.m_dvbvChannels.count(), 3);
    EXPECT_EQ(m_lists.m_dvbvChannels[2]->name, "Drei");
    // The counter reports at each full hundred of nodes, and the two files have 11 together.
    EXPECT_TRUE(m_progress.counts().empty());
}

INSTANTIATE_TEST_SUITE_P(AllEngines, PairingThreadEngineTest,
                         ::testing::Values(XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml));

TEST_F(PairingThreadTest, MissingPairingsFileIsNoErrorAndTheCounterMovesEveryHundredChildren)
{
    // Adds its own line to the head of the log.
    globals().reportMemoryLeaksOnShutdown = true;
    startDVBViewer();
    std::string guide = "<tv>\n<channel id=\"c\"/>\n";
    for (int i = 0; i < 249; ++i)
        guide += "<programme start=\"20240101060000\" stop=\"20240101070000\" channel=\"c\"><title>T</title>"
                 "<desc lang=\"de\">D</desc></programme>\n";
    // The same file twice, by full path and by a path relative to the data folder; both are logged
    // with the full path.
    addFile(m_dir.write("Orvex/guides/big.xml", guide + "</tv>\n"));
    addFile("guides/big.xml");

    const std::vector<std::string>& lines = Run();

    // One pass sees 250 children of the root, the channel and 249 programmes, so two passes make
    // 500. The counter runs on from file to file, hence 300 within the second. Each programme has
    // one lang attribute, which gives 2 * 249 = 498. The guide has no XML declaration, and the log
    // has no engine or declaration line for it.
    EXPECT_THAT(lines,
                ElementsAre("CHANNEL PAIRING LOG", "ReportMemoryLeaksOnShutdown=1", "Processing: " + pairingsFile(),
                            "Pairings.xml not found.", "  This is not an Error: Going to create it!",
                            "Processing: " + folders().m_dataFolder + "guides/big.xml",
                            "Processing: " + folders().m_dataFolder + "guides/big.xml", "Reading 3 DVBViewer Channels",
                            "Different DVBViewer Channels found :3", "Validating ChannelPairing:", kStatisticsLine,
                            "Nodes crawled: 500", "Missing Channel IDs: 0", "Missing Or Invalid Stop Times: 0",
                            "Missing Or Invalid Start Times: 0", "Language Attributes: 498", "Missing XMLTV IDs: 0",
                            kStatisticsLine));
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_THAT(m_progress.counts(), ElementsAre(100, 200, 300, 400, 500));
    EXPECT_THAT(xmltvChannelTexts(), ElementsAre("c="));
    EXPECT_TRUE(m_lists.m_pairs.empty());
    EXPECT_EQ(m_lists.m_dvbvChannels.count(), 3);
}

// The reporter the worker is given is its only output: a silent run hands it a LOG reporter.
TEST_F(PairingThreadTest, LinesGoToTheReporterOnlyEvenInSilentRuns)
{
    runState().silentMode = true;
    // A new log is made so that it starts out empty; its lines must be read before destroyLog
    // takes it away.
    destroyLog();
    createLog();
    startDVBViewer();
    addFile(fixture("guide-b.xml"));

    const std::vector<std::string>& lines = Run();
    const std::vector<std::string> log = logLines();
    destroyLog();
    EXPECT_TRUE(log.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "CHANNEL PAIRING LOG");
    EXPECT_EQ(lines.back(), kStatisticsLine);
    EXPECT_EQ(m_outcome.m_code, RunError::None);
}

// A missing file ends the run there: later files are not read and DVBViewer is not asked.
TEST_F(PairingThreadTest, MissingJobFileEndsTheRunWithFileNotFound)
{
    startDVBViewer();
    writePairings();
    addFile(fixture("guide-b.xml"));
    addFile("guides/missing.xml");
    addFile(fixture("guide-a.xml"));

    const std::vector<std::string>& lines = Run();

    const std::string missing = folders().m_dataFolder + "guides/missing.xml";
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("Processing: " + missing, errorType(RunError::FileNotFound),
                            "EXCEPTION MESSAGE---OrvexException:File not Found: " + missing));
    EXPECT_THAT(lines, Not(Contains("Processing: " + fixture("guide-a.xml"))));
    EXPECT_FALSE(hasLineStartingWith(lines, "Reading "));
    EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
    EXPECT_EQ(m_outcome.m_code, RunError::FileNotFound);
    EXPECT_TRUE(m_lists.m_dvbvChannels.empty());
    // gone.channel is still there, because the run ended before validation could remove it.
    EXPECT_EQ(m_lists.m_pairs.count(), 3);
}

TEST_F(PairingThreadTest, ReaderErrorEndsTheRunWithIllegalXML)
{
    startDVBViewer();
    addFile(fixture("broken.xml"), XMLTVEngine::EasyXML);
    addFile(fixture("guide-a.xml"));

    const std::vector<std::string>& lines = Run();

    ASSERT_GE(lines.size(), 3u);
    // Three lines end the run: the reader's own message with its place, the error type, the
    // exception. The column is left open.
    EXPECT_THAT(lines[lines.size() - 3], StartsWith("\r\n-- Fatal Error on line: 4, col: "));
    EXPECT_EQ(lines[lines.size() - 2], errorType(RunError::IllegalXML));
    EXPECT_EQ(lines.back(), "EXCEPTION MESSAGE---OrvexException:Process Aborted");
    EXPECT_EQ(m_outcome.m_code, RunError::IllegalXML);
    // What was read before the fault stays in the list.
    EXPECT_THAT(xmltvChannelTexts(), ElementsAre("before.fault=Before"));
    EXPECT_TRUE(m_lists.m_dvbvChannels.empty());
}

TEST_F(PairingThreadTest, PairingsFileFailuresEndTheRunBeforeAnyGuideIsRead)
{
    struct Case {
        std::string entry;
        RunError code;
        std::vector<std::string> tail;
    };
    // The first entry is well-formed XML but no number, the second has a mismatched end tag. They
    // give different codes: ReadingFile for the value, UnknownAnalysis for the broken document.
    const std::vector<Case> cases = {
        {"<entry name=\"a\">12x</entry>",
         RunError::ReadingFile,
         {"Converting error: 12x", "You probably ned to redo your Pairings, sorry.", errorType(RunError::ReadingFile),
          "EXCEPTION MESSAGE---OrvexException:Converting error: 12x"}},
        {"<entry name=\"a\">1</entr>", RunError::UnknownAnalysis, {errorType(RunError::UnknownAnalysis)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The fixture serves all cases, so the lists, log and files of the case before must go
        // first.
        m_lists.clear();
        m_progress.clear();
        m_dir.write("Orvex/Pairings.xml", "<settings><section name=\"Channels\">" + c.entry + "</section></settings>");
        m_files.clear();
        addFile(fixture("guide-a.xml"));

        std::vector<std::string> lines = Run();

        EXPECT_EQ(m_outcome.m_code, c.code);
        if (c.code == RunError::UnknownAnalysis) {
            ASSERT_GE(lines.size(), 2u);
            // Just the start of this line is fixed and the text after the file name is left open;
            // the line is taken off so that the rest can be compared with the tail.
            EXPECT_THAT(lines.back(), StartsWith("EXCEPTION MESSAGE---orvex::EPairingsXMLError:" + pairingsFile()));
            lines.pop_back();
        }
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
        EXPECT_FALSE(hasLineStartingWith(lines, "Processing: " + fixture("guide-a.xml")));
        EXPECT_TRUE(m_lists.m_xmltvChannels.empty());
    }
}

// The automation objects are made before the guides are read, DVBViewer is asked after them; a failure of either
// ends the run without statistics.
TEST_F(PairingThreadTest, DVBViewerFailuresEndTheRunWithTheirCodes)
{
    writePairings();
    addFile(fixture("guide-b.xml"));

    struct Case {
        const char* name;
        RunError code;
        std::function<void()> arrange;
        IDVBViewerConnector* usedConnector;
        // The channels of guide-b.xml, for a run that fails after reading it. The first case
        // overrides them with an empty list, since no guide is read. Paired ids such as
        // paired.only are absent, because the run ends before they are added.
        std::vector<std::string> xmltvChannels = {"shared.id=Shared B", "only.in.programme=Named & Later",
                                                  "icon.first="};
    };
    FailingConnector failing;
    // The order matters: m_standin is made by the last case and stays, so the case without a
    // running DVBViewer has to come before it.
    const std::vector<Case> cases = {
        {"objects cannot be created, before any guide is read", RunError::CreatingDVBViewer, [] {}, &failing, {}},
        {"DVBViewer does not run", RunError::NoDVBViewerConnection, [] {}, &m_connector},
        {"channel list unreadable", RunError::ReadingDVBViewerChannels,
         [this] {
             m_dir.write("dvbviewer/channels.dat", "B2C2 but broken");
             m_standin = std::make_unique<DVBViewerStandin>(standinFolder());
         },
         &m_connector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lists.clear();
        m_progress.clear();
        c.arrange();
        PairingThread worker(m_progress, 3, m_lists, *c.usedConnector);

        const std::vector<std::string>& lines = Run(worker);

        EXPECT_EQ(m_outcome.m_code, c.code);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], errorType(c.code));
        EXPECT_THAT(lines.back(), StartsWith("EXCEPTION MESSAGE---orvex::EDVBViewerError:"));
        EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
        EXPECT_THAT(lines, Not(Contains("Validating ChannelPairing:")));
        EXPECT_EQ(xmltvChannelTexts(), c.xmltvChannels);
    }
}

TEST_F(PairingThreadTest, DVBViewerClosingDuringTheRunGivesDVBViewerClosed)
{
    startDVBViewer();
    addFile(fixture("guide-b.xml"));
    PairingThread worker(m_progress, 3, m_lists, m_connector);
    // The closing falls into the reading of the channels: the callback for that line doesn't
    // return until the worker's result has changed or 500 waits of 10 ms, 5 seconds, have passed.
    // The command goes out over a second DVBViewer object made by the same connector, not over the
    // worker's own.
    m_progress.m_onLine = [&](const std::string& line) {
        if (line != "Reading 3 DVBViewer Channels")
            return;
        std::unique_ptr<IDVBViewer> other = m_connector.createDVBViewer();
        other->connect();
        other->sendCommand(kCmdCloseDVBViewer);
        EXPECT_EQ(m_standin->process().waitForExit(10s), 0);
        for (int i = 0; i < 500 && worker.result() != RunError::DVBViewerClosed; ++i)
            std::this_thread::sleep_for(10ms);
    };

    const std::vector<std::string>& lines = Run(worker);

    EXPECT_EQ(m_outcome.m_code, RunError::DVBViewerClosed);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], errorType(RunError::DVBViewerClosed));
    EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
}

// Running out of memory for a channel record stops the file loop after that file; the run still reads DVBViewer
// and reports its statistics, but does not validate.
TEST_F(PairingThreadTest, OutOfMemoryForAChannelStopsAfterTheFile)
{
    startDVBViewer();
    writePairings();
    addFile(fixture("guide-b.xml"));
    addFile(fixture("guide-a.xml"));
    // One record is enough for shared.id, the first channel of guide-b.xml; only.in.programme is
    // already refused.
    ShortOfMemoryPairingThread worker(m_progress, m_lists, m_connector, 1);

    const std::vector<std::string>& lines = Run(worker);

    EXPECT_EQ(m_outcome.m_code, RunError::OutOfMemory);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: Out of memory"), 5);
    EXPECT_THAT(lines, Not(Contains("Processing: " + fixture("guide-a.xml"))));
    EXPECT_THAT(lines, Contains("Different DVBViewer Channels found :3"));
    EXPECT_THAT(lines, Not(Contains("Validating ChannelPairing:")));
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("Language Attributes: 1", "Missing XMLTV IDs: 0", kStatisticsLine));
    EXPECT_THAT(xmltvChannelTexts(), ElementsAre("shared.id=Shared B"));
    // All three pairs remain, gone.channel included, since removal is the work of the validation
    // that is left out.
    EXPECT_EQ(m_lists.m_pairs.count(), 3);
}

// The progress dialog's Cancel sets Cancelled and the stop request; each step stops at its next check.
TEST_F(PairingThreadTest, CancelStopsAtTheNextCheckAsCancelled)
{
    struct Case {
        std::string cancelAt;
        std::vector<std::string> tail;
        std::vector<std::string> xmltvChannels;
    };
    const std::string idLine = std::to_string(kEins.id()) + "   icon.first  " + epgChannelIDText(kEins);
    // Cancel shows differently by step. While the pairings load, the log just stops after the
    // current line. At the start of a guide the abort is an exception and is logged as one. While
    // DVBViewer's channels are read, the reading ends quietly and the statistics are still
    // written, but the line with the number of different channels is missing.
    const std::vector<Case> cases = {
        {idLine, {idLine}, {}},
        {"Processing: " + fixture("guide-b.xml"),
         {errorType(RunError::Cancelled), "EXCEPTION MESSAGE---EAbort:Thread aborted"},
         {}},
        {"Reading 3 DVBViewer Channels",
         {"Reading 3 DVBViewer Channels", kStatisticsLine, "Nodes crawled: 3", "Missing Channel IDs: 0",
          "Missing Or Invalid Stop Times: 0", "Missing Or Invalid Start Times: 0", "Language Attributes: 1",
          "Missing XMLTV IDs: 0", kStatisticsLine},
         {"shared.id=Shared B", "only.in.programme=Named & Later", "icon.first="}},
    };
    startDVBViewer();
    writePairings();
    addFile(fixture("guide-b.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        m_lists.clear();
        m_progress.clear();
        PairingThread worker(m_progress, 3, m_lists, m_connector);
        // Cancels from within the report of the chosen line, so the stop request is set before the
        // worker reaches its next check.
        m_progress.m_onLine = [&](const std::string& line) {
            if (line == c.cancelAt)
                worker.cancel();
        };

        const std::vector<std::string>& lines = Run(worker);

        EXPECT_EQ(m_outcome.m_code, RunError::Cancelled);
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
        EXPECT_EQ(xmltvChannelTexts(), c.xmltvChannels);
    }
    // Belongs to the last case, whose lists are not cleared: the first channel was taken in before
    // the check, the other two were not.
    EXPECT_EQ(m_lists.m_dvbvChannels.count(), 1);
}

} // namespace
} // namespace orvex::test
