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

constexpr TEPGChannelID kEins = TEPGChannelID::FromChannel(101, 1000, 1, 1);
constexpr TEPGChannelID kZwei = TEPGChannelID::FromChannel(102, 1000, 1, 1);
constexpr TEPGChannelID kGone = TEPGChannelID::FromChannel(999, 1000, 1, 1);
const std::string kStatisticsLine = "--------------Statistics----------------------";

std::string Fixture(const std::string& name)
{
    return std::string(ORVEX_TEST_DATA) + "/analysis/" + name;
}

std::string ErrorType(TRunError code)
{
    return "\n\rERROR TYPE: " + RunErrorText(code) + "\n\r";
}

// An analysis run whose memory for channel records runs out after a number of records.
class TShortOfMemoryPairingThread final : public TPairingThread {
public:
    TShortOfMemoryPairingThread(IProgressReporter& reporter, TChannelLists& lists, IDVBViewerConnector& connector,
                                int records)
        : TPairingThread(reporter, 3, lists, connector), FRecordsLeft(records)
    {
    }

protected:
    std::unique_ptr<TXMLTVChannel> NewXMLTVChannel() override
    {
        if (FRecordsLeft-- <= 0)
            throw std::bad_alloc();
        return TPairingThread::NewXMLTVChannel();
    }

private:
    int FRecordsLeft;
};

class PairingThreadTest : public ::testing::Test {
protected:
    PairingThreadTest()
    {
        Globals() = TGlobals{};
        RunState() = TRunState{};
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        std::filesystem::create_directories(Folders().DataFolder);
    }
    std::string StandinFolder() const { return Dir.Path() + "dvbviewer/"; }
    std::string PairingsFile() const { return Folders().DataFolder + "Pairings.xml"; }

    // DVBViewer with the channels Eins and Zwei paired by WritePairings, and an unpaired Drei.
    void StartDVBViewer()
    {
        WriteChannelsDat(StandinFolder() + "channels.dat", {{.Name = "Eins", .SID = 101, .TID = 1000, .NID = 1},
                                                            {.Name = "Zwei", .SID = 102, .TID = 1000, .NID = 1},
                                                            {.Name = "Drei", .SID = 103, .TID = 1000, .NID = 1}});
        Standin = std::make_unique<TDVBViewerStandin>(StandinFolder());
    }

    // Pairs icon.first with Eins (06:00-12:00), paired.only (in no guide) with Zwei, gone.channel with a channel
    // DVBViewer does not have.
    void WritePairings()
    {
        Dir.Write("Orvex/Pairings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n"
                  "    <entry name=\"icon.first\" tsFrom=\"360\" tsTo=\"720\">" +
                      std::to_string(kEins.ID()) +
                      "</entry>\n"
                      "    <entry name=\"paired.only\">" +
                      std::to_string(kZwei.ID()) +
                      "</entry>\n"
                      "    <entry name=\"gone.channel\">" +
                      std::to_string(kGone.ID()) +
                      "</entry>\n"
                      "  </section>\n</settings>\n");
    }

    std::vector<std::string> PairingsLoadLines() const
    {
        return {"Processing: " + PairingsFile(),
                std::to_string(kEins.ID()) + "   icon.first  " + EPGChannelIDText(kEins),
                std::to_string(kZwei.ID()) + "   paired.only  " + EPGChannelIDText(kZwei),
                std::to_string(kGone.ID()) + "   gone.channel  " + EPGChannelIDText(kGone)};
    }

    void AddFile(const std::string& fileName, TXMLTVEngine engine = TXMLTVEngine::xeOXml)
    {
        TJobSettings job;
        job.XMLTVEngine = engine;
        FFiles.emplace_back(fileName, job);
    }

    // Runs the worker on its own thread to its end, as the main window does, and returns the log.
    std::vector<std::string> Run(TPairingThread& worker)
    {
        for (std::size_t i = 0; i < FFiles.size(); ++i)
            worker.AddFileNameAndJobNo(FFiles[i].first, static_cast<int>(i), FFiles[i].second);
        TManualEventLoop loop;
        bool ended = false;
        worker.Start(loop, [&](const TWorkerOutcome& outcome) {
            ended = true;
            Outcome = outcome;
            loop.Quit();
        });
        loop.Run();
        worker.WaitFor();
        EXPECT_TRUE(ended);
        return Progress.Lines();
    }
    std::vector<std::string> Run()
    {
        TPairingThread worker(Progress, 3, Lists, Connector);
        return Run(worker);
    }

    // The XMLTV channels as "id=name" texts, in list order.
    std::vector<std::string> XMLTVChannelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& channel : Lists.XMLTVChannels)
            texts.push_back(channel->ID + "=" + channel->DisplayName);
        return texts;
    }
    std::vector<std::string> PairTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& pair : Lists.Pairs)
            texts.push_back(pair->ID + "=" + std::to_string(pair->rEPGChannelID.ID()));
        return texts;
    }
    static bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    TTempDir Dir;
    TTestBus Bus;
    std::unique_ptr<TDVBViewerStandin> Standin;
    TDBusDVBViewerConnector Connector;
    TProgressCollector Progress;
    std::vector<std::pair<std::string, TJobSettings>> FFiles;
    TChannelLists Lists;
    TWorkerOutcome Outcome;
};

class PairingThreadEngineTest : public PairingThreadTest, public ::testing::WithParamInterface<TXMLTVEngine> {};

TEST_P(PairingThreadEngineTest, CollectsChannelsOfAllFilesAndDVBViewerAndValidatesThePairsLast)
{
    StartDVBViewer();
    WritePairings();
    AddFile(Fixture("guide-a.xml"), GetParam());
    AddFile(Fixture("guide-b.xml"), GetParam());

    const std::vector<std::string>& lines = Run();

    std::vector<std::string> expected = {"CHANNEL PAIRING LOG"};
    for (const std::string& line : PairingsLoadLines())
        expected.push_back(line);
    for (const char* file : {"guide-a.xml", "guide-b.xml"}) {
        expected.push_back("Processing: " + Fixture(file));
        if (GetParam() == TXMLTVEngine::xeIE)
            expected.push_back(XMLTVReaderRecommendation(TXMLTVEngine::xeIE));
        expected.push_back("XMLTV reader Engine: " + CreateXMLTVReader(FFiles[0].second)->GetEngineName());
        expected.push_back(GetParam() == TXMLTVEngine::xeOXml ? "xml version=1.0\r\nencoding=UTF-8\r\n"
                                                              : "xml version=\"1.0\" encoding=\"UTF-8\"");
    }
    const std::vector<std::string> rest = {
        "Reading 3 DVBViewer Channels",
        "Different DVBViewer Channels found :3",
        "Validating ChannelPairing:",
        std::to_string(kGone.ID()) + EPGChannelIDText(kGone) +
            " Not a valid DVBViewer TV/Radio channel, pairing removed",
        std::to_string(kZwei.ID()) + EPGChannelIDText(kZwei) + " Zwei-paired.only OK",
        std::to_string(kEins.ID()) + EPGChannelIDText(kEins) + " Eins-icon.first OK--Time interval (min): 360-720",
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
    EXPECT_EQ(Outcome.Code, TRunError::None);

    // A display name is its own text, CDATA included, without nested elements and the white space around it.
    // The icon registers icon.first nameless, its display-name fills the name in; the first non-empty name of
    // shared.id wins over the second file's; a childless channel or programme registers nothing; a programme
    // without channel registers the empty id; the paired ids follow the files.
    EXPECT_THAT(XMLTVChannelTexts(),
                ElementsAre("icon.first=Icon First", "shared.id=Shared A", "only.in.programme=Named & Later", "=",
                            "paired.only=", "gone.channel="));
    // The name's language comes with it.
    EXPECT_EQ(Lists.XMLTVChannels.Find("icon.first")->Language, "de");
    EXPECT_EQ(Lists.XMLTVChannels.Find("only.in.programme")->Language, "en");
    EXPECT_EQ(Lists.XMLTVChannels.Find("shared.id")->Language, "");
    EXPECT_THAT(PairTexts(),
                ElementsAre("icon.first=" + std::to_string(kEins.ID()), "paired.only=" + std::to_string(kZwei.ID())));
    ASSERT_EQ(Lists.DVBVChannels.Count(), 3);
    EXPECT_EQ(Lists.DVBVChannels[2]->Name, "Drei");
    EXPECT_TRUE(Progress.Counts().empty());
}

INSTANTIATE_TEST_SUITE_P(AllEngines, PairingThreadEngineTest,
                         ::testing::Values(TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml));

TEST_F(PairingThreadTest, MissingPairingsFileIsNoErrorAndTheCounterMovesEveryHundredChildren)
{
    Globals().ReportMemoryLeaksOnShutdown = true;
    StartDVBViewer();
    std::string guide = "<tv>\n<channel id=\"c\"/>\n";
    for (int i = 0; i < 249; ++i)
        guide += "<programme start=\"20240101060000\" stop=\"20240101070000\" channel=\"c\"><title>T</title>"
                 "<desc lang=\"de\">D</desc></programme>\n";
    AddFile(Dir.Write("Orvex/guides/big.xml", guide + "</tv>\n"));
    AddFile("guides/big.xml");

    const std::vector<std::string>& lines = Run();

    EXPECT_THAT(lines,
                ElementsAre("CHANNEL PAIRING LOG", "ReportMemoryLeaksOnShutdown=1", "Processing: " + PairingsFile(),
                            "Pairings.xml not found.", "  This is not an Error: Going to create it!",
                            "Processing: " + Folders().DataFolder + "guides/big.xml",
                            "Processing: " + Folders().DataFolder + "guides/big.xml", "Reading 3 DVBViewer Channels",
                            "Different DVBViewer Channels found :3", "Validating ChannelPairing:", kStatisticsLine,
                            "Nodes crawled: 500", "Missing Channel IDs: 0", "Missing Or Invalid Stop Times: 0",
                            "Missing Or Invalid Start Times: 0", "Language Attributes: 498", "Missing XMLTV IDs: 0",
                            kStatisticsLine));
    EXPECT_EQ(Outcome.Code, TRunError::None);
    EXPECT_THAT(Progress.Counts(), ElementsAre(100, 200, 300, 400, 500));
    EXPECT_THAT(XMLTVChannelTexts(), ElementsAre("c="));
    EXPECT_TRUE(Lists.Pairs.Empty());
    EXPECT_EQ(Lists.DVBVChannels.Count(), 3);
}

// The reporter the worker is given is its only output: a silent run hands it a LOG reporter.
TEST_F(PairingThreadTest, LinesGoToTheReporterOnlyEvenInSilentRuns)
{
    RunState().SilentMode = true;
    DestroyLog();
    CreateLog();
    StartDVBViewer();
    AddFile(Fixture("guide-b.xml"));

    const std::vector<std::string>& lines = Run();
    const std::vector<std::string> log = LogLines();
    DestroyLog();
    EXPECT_TRUE(log.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "CHANNEL PAIRING LOG");
    EXPECT_EQ(lines.back(), kStatisticsLine);
    EXPECT_EQ(Outcome.Code, TRunError::None);
}

// A missing file ends the run there: later files are not read and DVBViewer is not asked.
TEST_F(PairingThreadTest, MissingJobFileEndsTheRunWithFileNotFound)
{
    StartDVBViewer();
    WritePairings();
    AddFile(Fixture("guide-b.xml"));
    AddFile("guides/missing.xml");
    AddFile(Fixture("guide-a.xml"));

    const std::vector<std::string>& lines = Run();

    const std::string missing = Folders().DataFolder + "guides/missing.xml";
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("Processing: " + missing, ErrorType(TRunError::FileNotFound),
                            "EXCEPTION MESSAGE---OrvexException:File not Found: " + missing));
    EXPECT_THAT(lines, Not(Contains("Processing: " + Fixture("guide-a.xml"))));
    EXPECT_FALSE(HasLineStartingWith(lines, "Reading "));
    EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
    EXPECT_EQ(Outcome.Code, TRunError::FileNotFound);
    EXPECT_TRUE(Lists.DVBVChannels.Empty());
    EXPECT_EQ(Lists.Pairs.Count(), 3);
}

TEST_F(PairingThreadTest, ReaderErrorEndsTheRunWithIllegalXML)
{
    StartDVBViewer();
    AddFile(Fixture("broken.xml"), TXMLTVEngine::xeEasyXML);
    AddFile(Fixture("guide-a.xml"));

    const std::vector<std::string>& lines = Run();

    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(lines[lines.size() - 3], StartsWith("\r\n-- Fatal Error on line: 4, col: "));
    EXPECT_EQ(lines[lines.size() - 2], ErrorType(TRunError::IllegalXML));
    EXPECT_EQ(lines.back(), "EXCEPTION MESSAGE---OrvexException:Process Aborted");
    EXPECT_EQ(Outcome.Code, TRunError::IllegalXML);
    EXPECT_THAT(XMLTVChannelTexts(), ElementsAre("before.fault=Before"));
    EXPECT_TRUE(Lists.DVBVChannels.Empty());
}

TEST_F(PairingThreadTest, PairingsFileFailuresEndTheRunBeforeAnyGuideIsRead)
{
    struct TCase {
        std::string Entry;
        TRunError Code;
        std::vector<std::string> Tail;
    };
    const std::vector<TCase> cases = {
        {"<entry name=\"a\">12x</entry>",
         TRunError::ReadingFile,
         {"Converting error: 12x", "You probably ned to redo your Pairings, sorry.", ErrorType(TRunError::ReadingFile),
          "EXCEPTION MESSAGE---OrvexException:Converting error: 12x"}},
        {"<entry name=\"a\">1</entr>", TRunError::UnknownAnalysis, {ErrorType(TRunError::UnknownAnalysis)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        Lists.Clear();
        Progress.Clear();
        Dir.Write("Orvex/Pairings.xml", "<settings><section name=\"Channels\">" + c.Entry + "</section></settings>");
        FFiles.clear();
        AddFile(Fixture("guide-a.xml"));

        std::vector<std::string> lines = Run();

        EXPECT_EQ(Outcome.Code, c.Code);
        if (c.Code == TRunError::UnknownAnalysis) {
            ASSERT_GE(lines.size(), 2u);
            EXPECT_THAT(lines.back(), StartsWith("EXCEPTION MESSAGE---orvex::EPairingsXMLError:" + PairingsFile()));
            lines.pop_back();
        }
        ASSERT_GE(lines.size(), c.Tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.Tail.size()), lines.end()), c.Tail);
        EXPECT_FALSE(HasLineStartingWith(lines, "Processing: " + Fixture("guide-a.xml")));
        EXPECT_TRUE(Lists.XMLTVChannels.Empty());
    }
}

// The automation objects are made before the guides are read, DVBViewer is asked after them; a failure of either
// ends the run without statistics.
TEST_F(PairingThreadTest, DVBViewerFailuresEndTheRunWithTheirCodes)
{
    WritePairings();
    AddFile(Fixture("guide-b.xml"));

    struct TCase {
        const char* Name;
        TRunError Code;
        std::function<void()> Arrange;
        IDVBViewerConnector* Using;
        std::vector<std::string> XMLTVChannels = {"shared.id=Shared B", "only.in.programme=Named & Later",
                                                  "icon.first="};
    };
    TFailingConnector failing;
    const std::vector<TCase> cases = {
        {"objects cannot be created, before any guide is read", TRunError::CreatingDVBViewer, [] {}, &failing, {}},
        {"DVBViewer does not run", TRunError::NoDVBViewerConnection, [] {}, &Connector},
        {"channel list unreadable", TRunError::ReadingDVBViewerChannels,
         [this] {
             Dir.Write("dvbviewer/channels.dat", "B2C2 but broken");
             Standin = std::make_unique<TDVBViewerStandin>(StandinFolder());
         },
         &Connector},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lists.Clear();
        Progress.Clear();
        c.Arrange();
        TPairingThread worker(Progress, 3, Lists, *c.Using);

        const std::vector<std::string>& lines = Run(worker);

        EXPECT_EQ(Outcome.Code, c.Code);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], ErrorType(c.Code));
        EXPECT_THAT(lines.back(), StartsWith("EXCEPTION MESSAGE---orvex::EDVBViewerError:"));
        EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
        EXPECT_THAT(lines, Not(Contains("Validating ChannelPairing:")));
        EXPECT_EQ(XMLTVChannelTexts(), c.XMLTVChannels);
    }
}

TEST_F(PairingThreadTest, DVBViewerClosingDuringTheRunGivesDVBViewerClosed)
{
    StartDVBViewer();
    AddFile(Fixture("guide-b.xml"));
    TPairingThread worker(Progress, 3, Lists, Connector);
    Progress.OnLine = [&](const std::string& line) {
        if (line != "Reading 3 DVBViewer Channels")
            return;
        std::unique_ptr<IDVBViewer> other = Connector.CreateDVBViewer();
        other->Connect();
        other->SendCommand(cmdCloseDVBViewer);
        EXPECT_EQ(Standin->Process().WaitForExit(10s), 0);
        for (int i = 0; i < 500 && worker.Result() != TRunError::DVBViewerClosed; ++i)
            std::this_thread::sleep_for(10ms);
    };

    const std::vector<std::string>& lines = Run(worker);

    EXPECT_EQ(Outcome.Code, TRunError::DVBViewerClosed);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], ErrorType(TRunError::DVBViewerClosed));
    EXPECT_THAT(lines, Not(Contains(kStatisticsLine)));
}

// Running out of memory for a channel record stops the file loop after that file; the run still reads DVBViewer
// and reports its statistics, but does not validate.
TEST_F(PairingThreadTest, OutOfMemoryForAChannelStopsAfterTheFile)
{
    StartDVBViewer();
    WritePairings();
    AddFile(Fixture("guide-b.xml"));
    AddFile(Fixture("guide-a.xml"));
    TShortOfMemoryPairingThread worker(Progress, Lists, Connector, 1);

    const std::vector<std::string>& lines = Run(worker);

    EXPECT_EQ(Outcome.Code, TRunError::OutOfMemory);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: Out of memory"), 5);
    EXPECT_THAT(lines, Not(Contains("Processing: " + Fixture("guide-a.xml"))));
    EXPECT_THAT(lines, Contains("Different DVBViewer Channels found :3"));
    EXPECT_THAT(lines, Not(Contains("Validating ChannelPairing:")));
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("Language Attributes: 1", "Missing XMLTV IDs: 0", kStatisticsLine));
    EXPECT_THAT(XMLTVChannelTexts(), ElementsAre("shared.id=Shared B"));
    EXPECT_EQ(Lists.Pairs.Count(), 3);
}

// The progress dialog's Cancel sets Cancelled and the stop request; each step stops at its next check.
TEST_F(PairingThreadTest, CancelStopsAtTheNextCheckAsCancelled)
{
    struct TCase {
        std::string CancelAt;
        std::vector<std::string> Tail;
        std::vector<std::string> XMLTVChannels;
    };
    const std::string idLine = std::to_string(kEins.ID()) + "   icon.first  " + EPGChannelIDText(kEins);
    const std::vector<TCase> cases = {
        {idLine, {idLine}, {}},
        {"Processing: " + Fixture("guide-b.xml"),
         {ErrorType(TRunError::Cancelled), "EXCEPTION MESSAGE---EAbort:Thread aborted"},
         {}},
        {"Reading 3 DVBViewer Channels",
         {"Reading 3 DVBViewer Channels", kStatisticsLine, "Nodes crawled: 3", "Missing Channel IDs: 0",
          "Missing Or Invalid Stop Times: 0", "Missing Or Invalid Start Times: 0", "Language Attributes: 1",
          "Missing XMLTV IDs: 0", kStatisticsLine},
         {"shared.id=Shared B", "only.in.programme=Named & Later", "icon.first="}},
    };
    StartDVBViewer();
    WritePairings();
    AddFile(Fixture("guide-b.xml"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CancelAt);
        Lists.Clear();
        Progress.Clear();
        TPairingThread worker(Progress, 3, Lists, Connector);
        Progress.OnLine = [&](const std::string& line) {
            if (line == c.CancelAt)
                worker.Cancel();
        };

        const std::vector<std::string>& lines = Run(worker);

        EXPECT_EQ(Outcome.Code, TRunError::Cancelled);
        ASSERT_GE(lines.size(), c.Tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.Tail.size()), lines.end()), c.Tail);
        EXPECT_EQ(XMLTVChannelTexts(), c.XMLTVChannels);
    }
    EXPECT_EQ(Lists.DVBVChannels.Count(), 1);
}

} // namespace
} // namespace orvex::test
