/*
 * Checks how channel pairings are saved to Pairings.xml, read back and validated against the known
 * channels. Most tests build a list with pair(), run one of these steps on a temporary folder, and
 * compare both the list and the log lines caught by a Recorder. The order of the log lines
 * matters, because it shows which entry was handled when. Two tests use very large input to show
 * that reading and validation cope with depth and length.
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

// Stands in for the run that owns a load or validation: it collects the log, can ask for a stop
// and receives the error code.
struct Recorder {
    std::vector<std::string> m_lines;
    // A negative value means no stop is requested. Otherwise the stop request turns true as soon
    // as that many lines are logged.
    int m_stopAfterLines = -1;
    RunErrorCode m_runError;
    // The callbacks hold this and the link holds the address of m_runError, so the Recorder must
    // stay in place for as long as the link is used.
    PairingRunLink link()
    {
        return {[this](const std::string& s) { m_lines.push_back(s); },
                [this] { return m_stopAfterLines >= 0 && static_cast<int>(m_lines.size()) >= m_stopAfterLines; },
                &m_runError};
    }
};

// The defaults describe a pair without timing: -1 and -1 for no time window, 0 for no shift.
std::unique_ptr<ChannelPair> pair(std::int64_t id, const std::string& xmltvID, int from = -1, int to = -1,
                                  int adjust = 0)
{
    auto p = std::make_unique<ChannelPair>();
    p->rEPGChannelID = EPGChannelID::fromID(id);
    p->id = xmltvID;
    p->tsFrom = from;
    p->tsTo = to;
    p->tsAdjust = adjust;
    return p;
}

class PairingsTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
};

TEST_F(PairingsTest, SavedFileReadsBackIdenticallyAndKeepsABackup)
{
    // The four pairs cover a plain entry, an empty name with a window across midnight (1320 to 360
    // minutes is 22:00 to 06:00), a name that needs XML escaping, and a window of 0 to 0, which
    // must not be mistaken for the unset value -1.
    ChannelPairList pairs;
    pairs.add(pair(281487861743617, "chan1"));
    pairs.add(pair(281487861743618, "", 1320, 360));
    pairs.add(pair(281487861743619, "a&b<\"c\">", -1, -1, -90));
    pairs.add(pair(281487861743620, "timed", 0, 0, 15));
    // Both files exist beforehand, so the save has to replace the older backup with the current
    // file before the new one takes its place.
    m_dir.write("Pairings.xml", "old");
    m_dir.write("Pairings.bak", "older");

    std::string error;
    ASSERT_TRUE(savePairings(m_dir.path(), pairs, &error));
    EXPECT_EQ(m_dir.read("Pairings.bak"), "old");
    const std::string written = m_dir.read("Pairings.xml");
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // The match runs from the name straight to the number, which proves that a pair without timing
    // gets no timing attributes.
    EXPECT_NE(written.find("<entry name=\"chan1\">281487861743617</entry>"), std::string::npos);
    EXPECT_NE(written.find("tsFrom=\"1320\" tsTo=\"360\">"), std::string::npos);
    EXPECT_EQ(written.find("tsAdjust=\"0\""), std::string::npos);

    ChannelPairList read;
    Recorder log;
    ASSERT_TRUE(loadPairings(m_dir.path() + "Pairings.xml", read, log.link()));
    ASSERT_EQ(read.count(), pairs.count());
    for (int i = 0; i < pairs.count(); ++i) {
        EXPECT_EQ(read[i]->id, pairs[i]->id);
        EXPECT_EQ(read[i]->rEPGChannelID, pairs[i]->rEPGChannelID);
        EXPECT_EQ(read[i]->tsFrom, pairs[i]->tsFrom);
        EXPECT_EQ(read[i]->tsTo, pairs[i]->tsTo);
        EXPECT_EQ(read[i]->tsAdjust, pairs[i]->tsAdjust);
    }
    EXPECT_EQ(log.m_lines[0], "Processing: " + m_dir.path() + "Pairings.xml");
    EXPECT_EQ(log.m_lines[1], "281487861743617   chan1   [3-2-1-0]");
}

TEST_F(PairingsTest, EmptyListWritesTheSectionWithoutEntries)
{
    // The same list is saved and then loaded into, and passing null for the error text is allowed.
    ChannelPairList pairs;
    ASSERT_TRUE(savePairings(m_dir.path(), pairs, nullptr));
    EXPECT_NE(m_dir.read("Pairings.xml").find("<section name=\"Channels\""), std::string::npos);
    Recorder log;
    ASSERT_TRUE(loadPairings(m_dir.path() + "Pairings.xml", pairs, log.link()));
    EXPECT_TRUE(pairs.empty());
}

TEST_F(PairingsTest, WriteFailureReportsTheTextAndLeavesTheList)
{
    ChannelPairList pairs;
    pairs.add(pair(1, "x"));
    std::string error;
    EXPECT_FALSE(savePairings(m_dir.path() + "missing/", pairs, &error));
    EXPECT_EQ(error, "Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml");
    EXPECT_EQ(pairs.count(), 1);
}

// A write that fails half way (here: a file size limit, as a full disk would) leaves Pairings.xml and its backup as
// they were.
TEST_F(PairingsTest, FailedWriteKeepsThePreviousFileAndBackup)
{
    m_dir.write("Pairings.xml", "old pairings");
    m_dir.write("Pairings.bak", "older pairings");
    // The size limit applies to the whole process, and an unprivileged process cannot raise its
    // hard limit again, so the write runs in a child and the parent keeps its own limits.
    const pid_t child = fork();
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which would kill the child. When it is ignored, the
        // write fails with an error that savePairings can report.
        signal(SIGXFSZ, SIG_IGN);
        // 64 bytes cannot hold the result: the XML declaration takes 38, and 20 entries with 15
        // digits each need at least 300 more.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        ChannelPairList pairs;
        for (int i = 0; i < 20; ++i)
            pairs.add(pair(281487861743617 + i, "channel" + std::to_string(i)));
        std::string error;
        // The exit status carries the verdict, since a failed expectation in the child would not
        // reach the parent. _exit skips the destructors and exit handlers that the child copied,
        // so it does not clean up what the parent still uses.
        _exit(!savePairings(m_dir.path(), pairs, &error) &&
                      error == "Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to "
                               "Pairings.xml"
                  ? 0
                  : 1);
    }
    // Starting from -1 makes the check below fail if waitpid never stores a status.
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(m_dir.read("Pairings.xml"), "old pairings");
    EXPECT_EQ(m_dir.read("Pairings.bak"), "older pairings");
    // Two entries means just the file and its backup: no partly written temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 2);
}

TEST_F(PairingsTest, ReaderTakesEveryChannelsSectionAndDropsBadTimings)
{
    ChannelPairList pairs;
    Recorder log;
    ASSERT_TRUE(loadPairings(std::string(ORVEX_TEST_DATA) + "/pairing/Pairings-mixed.xml", pairs, log.link()));

    struct Expect {
        const char* id;
        std::int64_t epg;
        int from, to, adjust;
    };
    // In the order the entries must come back. halfwindow gets -1 at both ends rather than keeping
    // one, and badadjust falls back to 0, but neither loses its channel.
    const Expect expected[] = {
        {"chan1", 281487861743617, -1, -1, 0},     {"halfwindow", 281487861743618, -1, -1, 0},
        {"blank", 281487861743619, -1, -1, 0},     {"timed", 281487861743620, 1320, 360, -30},
        {"badadjust", 281487861743621, -1, -1, 0}, {"", 281487861743622, -1, -1, 0},
    };
    ASSERT_EQ(pairs.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pairs[i]->id, expected[i].id);
        EXPECT_EQ(pairs[i]->rEPGChannelID.id(), expected[i].epg);
        EXPECT_EQ(pairs[i]->tsFrom, expected[i].from) << expected[i].id;
        EXPECT_EQ(pairs[i]->tsTo, expected[i].to) << expected[i].id;
        EXPECT_EQ(pairs[i]->tsAdjust, expected[i].adjust) << expected[i].id;
    }
    EXPECT_EQ(log.m_lines[3], " 281487861743619   blank   [3-2-3-0]");
}

TEST_F(PairingsTest, NonNumericIdEndsTheRunWithReadingFile)
{
    // The trailing x rejects the whole number instead of reading it as 12.
    const auto file = m_dir.write("Pairings.xml", "<settings><section name=\"Channels\"><entry name=\"ok\">5</entry>"
                                                  "<entry name=\"bad\">12x</entry></section></settings>");
    ChannelPairList pairs;
    Recorder log;
    try {
        loadPairings(file, pairs, log.link());
        FAIL() << "no exception";
    } catch (const OrvexException& e) {
        EXPECT_STREQ(e.what(), "Converting error: 12x");
    }
    EXPECT_EQ(log.m_runError.get(), RunError::ReadingFile);
    ASSERT_GE(log.m_lines.size(), 2u);
    EXPECT_EQ(log.m_lines[log.m_lines.size() - 2], "Converting error: 12x");
    EXPECT_EQ(log.m_lines.back(), "You probably ned to redo your Pairings, sorry.");
    // The entry before the bad one stays in the list; the failure does not roll it back.
    EXPECT_EQ(pairs.count(), 1);
}

TEST_F(PairingsTest, MissingAndMalformedFiles)
{
    ChannelPairList pairs;
    Recorder log;
    EXPECT_FALSE(loadPairings(m_dir.path() + "Pairings.xml", pairs, log.link()));
    EXPECT_EQ(log.m_lines,
              (std::vector<std::string>{"Processing: " + m_dir.path() + "Pairings.xml", "Pairings.xml not found."}));

    // Unlike a missing file, which returns false, XML that ends too early throws, and it leaves
    // the run error unset.
    const auto file = m_dir.write("Pairings.xml", "<settings><section name=\"Channels\">");
    EXPECT_THROW(loadPairings(file, pairs, log.link()), EPairingsXMLError);
    EXPECT_EQ(log.m_runError.get(), RunError::None);
}

TEST_F(PairingsTest, StopRequestEndsLoadingAfterTheCurrentEntry)
{
    ChannelPairList pairs;
    Recorder log;
    log.m_stopAfterLines = 2; // "Processing:" and the first entry
    ASSERT_TRUE(loadPairings(std::string(ORVEX_TEST_DATA) + "/pairing/Pairings-mixed.xml", pairs, log.link()));
    // Stopping is not a failure: the load returns true and keeps what it has read so far.
    EXPECT_EQ(pairs.count(), 1);
}

TEST_F(PairingsTest, ValidationRemovesUnknownChannelsInReverseOrder)
{
    const auto known = EPGChannelID::fromChannel(1, 2, 3, 0);
    ChannelPairList pairs;
    pairs.add(pair(known.id(), "chan1", 1320, 360, -30));
    pairs.add(pair(99, "gone"));
    pairs.add(pair(known.id(), "chan2"));
    DVBVChannelList channels;

    Recorder log;
    // With no channels at all, each pairing would look unknown, so validation only logs this and
    // removes nothing.
    validatePairings(pairs, channels, log.link());
    EXPECT_EQ(log.m_lines, (std::vector<std::string>{"Validating ChannelPairing:", "No DVBViewer Channels present?!"}));
    EXPECT_EQ(pairs.count(), 3);

    auto channel = std::make_unique<DVBVChannel>();
    channel->rEPGChannelID = known;
    channel->name = "Das Erste";
    channels.add(std::move(channel));
    log.m_lines.clear();
    validatePairings(pairs, channels, log.link());
    // The list is walked from its end, so chan2 comes first. The number packs the parts in steps
    // of 16 bits: 281487861743617 is 1 * 2^48 + 3 * 2^32 + 2 * 2^16 + 1. The last part is shown as
    // the top value minus one, which gives 0 here and -1 for the bare 99.
    EXPECT_EQ(log.m_lines,
              (std::vector<std::string>{
                  "Validating ChannelPairing:",
                  "281487861743617 [3-2-1-0] Das Erste-chan2 OK",
                  "99 [0-0-99--1] Not a valid DVBViewer TV/Radio channel, pairing removed",
                  "281487861743617 [3-2-1-0] Das Erste-chan1 OK--Time interval (min): 1320-360--Time adjustment: -30",
              }));
    ASSERT_EQ(pairs.count(), 2);
    int index = 0;
    // Removing the middle pair moves chan2 from index 2 to 1, and the search by name has to find
    // it there.
    EXPECT_EQ(pairs.nextPairOf("chan2", index), pairs[1]);
}

// An entry whose number sits two million elements deep is read like any other, without exhausting the stack.
TEST_F(PairingsTest, DeeplyNestedEntryIsRead)
{
    // A reader that called itself once per element would need two million stack frames here.
    const std::size_t depth = 2'000'000;
    std::string text = "<settings><section name=\"Channels\"><entry name=\"deep\">";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += "5";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    text += "</entry></section></settings>";
    ChannelPairList pairs;
    Recorder log;
    ASSERT_TRUE(loadPairings(m_dir.write("Pairings.xml", text), pairs, log.link()));
    ASSERT_EQ(pairs.count(), 1);
    EXPECT_EQ(pairs[0]->rEPGChannelID.id(), 5);
    EXPECT_EQ(pairs[0]->id, "deep");
}

// A million pairings of which only the first and the last name a known channel.
TEST_F(PairingsTest, ValidationOfAMillionPairingsKeepsOnlyTheKnownOnes)
{
    const auto known = EPGChannelID::fromChannel(1, 2, 3, 0);
    ChannelPairList pairs;
    // The ids in between run from 1000 to 1000999, far below the known one, so none of them can
    // match by chance.
    pairs.add(pair(known.id(), "first"));
    for (int i = 0; i < 1'000'000; ++i)
        pairs.add(pair(1000 + i, "gone"));
    pairs.add(pair(known.id(), "last"));
    DVBVChannelList channels;
    auto channel = std::make_unique<DVBVChannel>();
    channel->rEPGChannelID = known;
    channels.add(std::move(channel));
    Recorder log;
    validatePairings(pairs, channels, log.link());
    ASSERT_EQ(pairs.count(), 2);
    EXPECT_EQ(pairs[0]->id, "first");
    EXPECT_EQ(pairs[1]->id, "last");
    int index = 0;
    EXPECT_EQ(pairs.nextPairOf("last", index), pairs[1]);
}

} // namespace
} // namespace orvex
