/*
 * Runs saving, loading and validation of channel pairings against real files in a temporary
 * folder. Tests build a TChannelPairList with Pair(), save it or write XML by hand, load it back
 * and compare both the list and the log text. TRecorder feeds the run link: it collects log lines,
 * answers stop requests and holds the error code the run sets. Several log lines are compared
 * exactly, so rewording them in the pairing code fails tests here.
 */
#include "pairing/PairingRun.h"
#include "pairing/Pairings.h"

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace orvex {
namespace {

// The link's callbacks capture this, so the recorder must stay in place and outlive the run. Lines
// and RunError carry over when one recorder serves several runs, which is why a test clears Lines
// between two validations.
struct TRecorder {
    std::vector<std::string> Lines;
    // A negative value means no stop. Otherwise the stop callback answers true once that many
    // lines are logged, so the log itself sets the moment of the stop.
    int StopAfterLines = -1;
    TRunErrorCode RunError;
    TPairingRunLink Link()
    {
        return {[this](const std::string& s) { Lines.push_back(s); },
                [this] { return StopAfterLines >= 0 && static_cast<int>(Lines.size()) >= StopAfterLines; }, &RunError};
    }
};

std::unique_ptr<TChannelPair> Pair(std::int64_t id, const std::string& xmltvID, int from = -1, int to = -1,
                                   int adjust = 0)
{
    auto p = std::make_unique<TChannelPair>();
    p->rEPGChannelID = TEPGChannelID::FromID(id);
    p->ID = xmltvID;
    p->tsFrom = from;
    p->tsTo = to;
    p->tsAdjust = adjust;
    return p;
}

class PairingsTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
};

TEST_F(PairingsTest, SavedFileReadsBackIdenticallyAndKeepsABackup)
{
    TChannelPairList pairs;
    pairs.Add(Pair(281487861743617, "chan1"));
    // The window is in minutes and may cross midnight: 1320 is 22:00 and 360 is 06:00.
    pairs.Add(Pair(281487861743618, "", 1320, 360));
    pairs.Add(Pair(281487861743619, "a&b<\"c\">", -1, -1, -90));
    // A window of 0 to 0 counts as set and must come back as 0, not as the unset -1.
    pairs.Add(Pair(281487861743620, "timed", 0, 0, 15));
    Dir.Write("Pairings.xml", "old");
    Dir.Write("Pairings.bak", "older");

    std::string error;
    ASSERT_TRUE(SavePairings(Dir.Path(), pairs, &error));
    EXPECT_EQ(Dir.Read("Pairings.bak"), "old");
    const std::string written = Dir.Read("Pairings.xml");
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(written.find("<entry name=\"chan1\">281487861743617</entry>"), std::string::npos);
    // The closing bracket right after tsTo shows that an adjustment of 0 is left out; the reader
    // supplies the 0 again.
    EXPECT_NE(written.find("tsFrom=\"1320\" tsTo=\"360\">"), std::string::npos);
    EXPECT_EQ(written.find("tsAdjust=\"0\""), std::string::npos);

    TChannelPairList read;
    TRecorder log;
    ASSERT_TRUE(LoadPairings(Dir.Path() + "Pairings.xml", read, log.Link()));
    ASSERT_EQ(read.Count(), pairs.Count());
    for (int i = 0; i < pairs.Count(); ++i) {
        EXPECT_EQ(read[i]->ID, pairs[i]->ID);
        EXPECT_EQ(read[i]->rEPGChannelID, pairs[i]->rEPGChannelID);
        EXPECT_EQ(read[i]->tsFrom, pairs[i]->tsFrom);
        EXPECT_EQ(read[i]->tsTo, pairs[i]->tsTo);
        EXPECT_EQ(read[i]->tsAdjust, pairs[i]->tsAdjust);
    }
    EXPECT_EQ(log.Lines[0], "Processing: " + Dir.Path() + "Pairings.xml");
    // The four parts come from the 64-bit id in 16-bit words: 281487861743617 is 1<<48 | 3<<32 |
    // 2<<16 | 1. The last part printed is the top word less one, so 1 shows as 0.
    EXPECT_EQ(log.Lines[1], "281487861743617   chan1   [3-2-1-0]");
}

TEST_F(PairingsTest, EmptyListWritesTheSectionWithoutEntries)
{
    TChannelPairList pairs;
    ASSERT_TRUE(SavePairings(Dir.Path(), pairs, nullptr));
    EXPECT_NE(Dir.Read("Pairings.xml").find("<section name=\"Channels\""), std::string::npos);
    TRecorder log;
    ASSERT_TRUE(LoadPairings(Dir.Path() + "Pairings.xml", pairs, log.Link()));
    EXPECT_TRUE(pairs.Empty());
}

TEST_F(PairingsTest, WriteFailureReportsTheTextAndLeavesTheList)
{
    TChannelPairList pairs;
    pairs.Add(Pair(1, "x"));
    std::string error;
    EXPECT_FALSE(SavePairings(Dir.Path() + "missing/", pairs, &error));
    EXPECT_EQ(error, "Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml");
    EXPECT_EQ(pairs.Count(), 1);
}

// A write that fails half way (here: a file size limit, as a full disk would) leaves Pairings.xml and its backup as
// they were.
TEST_F(PairingsTest, FailedWriteKeepsThePreviousFileAndBackup)
{
    Dir.Write("Pairings.xml", "old pairings");
    Dir.Write("Pairings.bak", "older pairings");
    // The size limit applies to a whole process and cannot be raised again without privilege, so a
    // forked child takes it and the parent only looks at the files afterwards.
    const pid_t child = fork();
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which kills the process by default; when it is
        // ignored, the write fails with an error that SavePairings can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        TChannelPairList pairs;
        for (int i = 0; i < 20; ++i)
            pairs.Add(Pair(281487861743617 + i, "channel" + std::to_string(i)));
        std::string error;
        // _exit skips destructors and exit handlers, so the child does not run the cleanup of Dir
        // or of the test framework that belongs to the parent.
        _exit(!SavePairings(Dir.Path(), pairs, &error) &&
                      error == "Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to "
                               "Pairings.xml"
                  ? 0
                  : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Dir.Read("Pairings.xml"), "old pairings");
    EXPECT_EQ(Dir.Read("Pairings.bak"), "older pairings");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 2);
}

TEST_F(PairingsTest, ReaderTakesEveryChannelsSectionAndDropsBadTimings)
{
    TChannelPairList pairs;
    TRecorder log;
    ASSERT_TRUE(LoadPairings(std::string(ORVEX_TEST_DATA) + "/pairing/Pairings-mixed.xml", pairs, log.Link()));

    struct TExpect {
        const char* id;
        std::int64_t epg;
        int from, to, adjust;
    };
    // All six entries load. Those whose timing is dropped keep their id and number and fall back
    // to -1, -1 and 0, while "timed" keeps its window and adjustment.
    const TExpect expected[] = {
        {"chan1", 281487861743617, -1, -1, 0},     {"halfwindow", 281487861743618, -1, -1, 0},
        {"blank", 281487861743619, -1, -1, 0},     {"timed", 281487861743620, 1320, 360, -30},
        {"badadjust", 281487861743621, -1, -1, 0}, {"", 281487861743622, -1, -1, 0},
    };
    ASSERT_EQ(pairs.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pairs[i]->ID, expected[i].id);
        EXPECT_EQ(pairs[i]->rEPGChannelID.ID(), expected[i].epg);
        EXPECT_EQ(pairs[i]->tsFrom, expected[i].from) << expected[i].id;
        EXPECT_EQ(pairs[i]->tsTo, expected[i].to) << expected[i].id;
        EXPECT_EQ(pairs[i]->tsAdjust, expected[i].adjust) << expected[i].id;
    }
    EXPECT_EQ(log.Lines[3], " 281487861743619   blank   [3-2-3-0]");
}

TEST_F(PairingsTest, NonNumericIdEndsTheRunWithReadingFile)
{
    const auto file = Dir.Write("Pairings.xml", "<settings><section name=\"Channels\"><entry name=\"ok\">5</entry>"
                                                "<entry name=\"bad\">12x</entry></section></settings>");
    TChannelPairList pairs;
    TRecorder log;
    try {
        LoadPairings(file, pairs, log.Link());
        FAIL() << "no exception";
    } catch (const OrvexException& e) {
        EXPECT_STREQ(e.what(), "Converting error: 12x");
    }
    EXPECT_EQ(log.RunError.Get(), TRunError::ReadingFile);
    ASSERT_GE(log.Lines.size(), 2u);
    EXPECT_EQ(log.Lines[log.Lines.size() - 2], "Converting error: 12x");
    EXPECT_EQ(log.Lines.back(), "You probably ned to redo your Pairings, sorry.");
    // The entry before the bad one stays in the list; the exception does not roll the load back.
    EXPECT_EQ(pairs.Count(), 1);
}

TEST_F(PairingsTest, MissingAndMalformedFiles)
{
    TChannelPairList pairs;
    TRecorder log;
    EXPECT_FALSE(LoadPairings(Dir.Path() + "Pairings.xml", pairs, log.Link()));
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{"Processing: " + Dir.Path() + "Pairings.xml", "Pairings.xml not found."}));

    const auto file = Dir.Write("Pairings.xml", "<settings><section name=\"Channels\">");
    // Broken XML throws but leaves the error code at None, unlike a bad number, which sets
    // ReadingFile.
    EXPECT_THROW(LoadPairings(file, pairs, log.Link()), EPairingsXMLError);
    EXPECT_EQ(log.RunError.Get(), TRunError::None);
}

TEST_F(PairingsTest, StopRequestEndsLoadingAfterTheCurrentEntry)
{
    TChannelPairList pairs;
    TRecorder log;
    log.StopAfterLines = 2; // "Processing:" and the first entry
    // A stopped load still returns true, so the result alone does not tell a caller that entries
    // are missing.
    ASSERT_TRUE(LoadPairings(std::string(ORVEX_TEST_DATA) + "/pairing/Pairings-mixed.xml", pairs, log.Link()));
    EXPECT_EQ(pairs.Count(), 1);
}

TEST_F(PairingsTest, ValidationRemovesUnknownChannelsInReverseOrder)
{
    const auto known = TEPGChannelID::FromChannel(1, 2, 3, 0);
    TChannelPairList pairs;
    pairs.Add(Pair(known.ID(), "chan1", 1320, 360, -30));
    pairs.Add(Pair(99, "gone"));
    pairs.Add(Pair(known.ID(), "chan2"));
    TDVBVChannelList channels;

    TRecorder log;
    // An empty channel list would make every pairing look unknown, so validation then logs a
    // notice and removes nothing.
    ValidatePairings(pairs, channels, log.Link());
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Validating ChannelPairing:", "No DVBViewer Channels present?!"}));
    EXPECT_EQ(pairs.Count(), 3);

    auto channel = std::make_unique<TDVBVChannel>();
    channel->rEPGChannelID = known;
    channel->Name = "Das Erste";
    channels.Add(std::move(channel));
    log.Lines.clear();
    // Validation goes from the last pairing to the first, so removing one does not shift those
    // still to be checked. For id 99 the top word is 0, printed as -1, which gives [0-0-99--1].
    ValidatePairings(pairs, channels, log.Link());
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{
                  "Validating ChannelPairing:",
                  "281487861743617 [3-2-1-0] Das Erste-chan2 OK",
                  "99 [0-0-99--1] Not a valid DVBViewer TV/Radio channel, pairing removed",
                  "281487861743617 [3-2-1-0] Das Erste-chan1 OK--Time interval (min): 1320-360--Time adjustment: -30",
              }));
    ASSERT_EQ(pairs.Count(), 2);
    int index = 0;
    // chan2 moved from index 2 to 1, and the lookup by name must follow.
    EXPECT_EQ(pairs.NextPairOf("chan2", index), pairs[1]);
}

// An entry whose number sits two million elements deep is read like any other, without exhausting the stack.
TEST_F(PairingsTest, DeeplyNestedEntryIsRead)
{
    // A reader that recursed once per level would have about 4 bytes of stack for each, given an 8
    // MB stack.
    const std::size_t depth = 2'000'000;
    std::string text = "<settings><section name=\"Channels\"><entry name=\"deep\">";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += "5";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    text += "</entry></section></settings>";
    TChannelPairList pairs;
    TRecorder log;
    ASSERT_TRUE(LoadPairings(Dir.Write("Pairings.xml", text), pairs, log.Link()));
    ASSERT_EQ(pairs.Count(), 1);
    EXPECT_EQ(pairs[0]->rEPGChannelID.ID(), 5);
    EXPECT_EQ(pairs[0]->ID, "deep");
}

// A million pairings of which only the first and the last name a known channel.
TEST_F(PairingsTest, ValidationOfAMillionPairingsKeepsOnlyTheKnownOnes)
{
    const auto known = TEPGChannelID::FromChannel(1, 2, 3, 0);
    TChannelPairList pairs;
    pairs.Add(Pair(known.ID(), "first"));
    // These ids run from 1000 to 1000999 and cannot match the known one.
    for (int i = 0; i < 1'000'000; ++i)
        pairs.Add(Pair(1000 + i, "gone"));
    pairs.Add(Pair(known.ID(), "last"));
    TDVBVChannelList channels;
    auto channel = std::make_unique<TDVBVChannel>();
    channel->rEPGChannelID = known;
    channels.Add(std::move(channel));
    TRecorder log;
    ValidatePairings(pairs, channels, log.Link());
    ASSERT_EQ(pairs.Count(), 2);
    EXPECT_EQ(pairs[0]->ID, "first");
    EXPECT_EQ(pairs[1]->ID, "last");
    int index = 0;
    EXPECT_EQ(pairs.NextPairOf("last", index), pairs[1]);
}

} // namespace
} // namespace orvex
