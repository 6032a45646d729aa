/*
 * Checks how AllStartTimes derives a programme's stop from the next start stored for its channel.
 * Each test uses the store in the same order: addTime for the starts, sortTimes once, then
 * getStopTime, which returns a CalcStopTimeResult and writes through its start, stop and value
 * arguments. A table fixes the outcomes case by case, while the last test takes a store with
 * default settings as reference and holds stores with a memory limit against it.
 */
#include <gtest/gtest.h>

#include <random>

#include "import/StartTimes.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

struct StopCase {
    std::vector<std::string> starts;
    std::string start;
    // Counted in minutes: with 180, a start at 10:00 is cut at 13:00.
    int maxDuration;
    bool truncate;
    CalcStopTimeResult result;
    std::string stop; // expected canonical stop, "-" when unchanged
};

TEST(StopTimes, NextStartOnTheSameChannel)
{
    // The edges: a gap of exactly 180 minutes already counts as Truncated, although the stop
    // equals the next start. A start stored twice gets its own time as stop, because the next
    // entry in sorted order counts even when it is equal. The last start of a channel is Ignored,
    // one that was not stored is Unknown, and both leave the stop alone.
    const StopCase cases[] = {
        {{"20240301100000", "20240301110000", "20240301123000"},
         "20240301100000",
         180,
         true,
         CalcStopTimeResult::Normal,
         "20240301110000"},
        {{"20240301123000", "20240301100000", "20240301110000"},
         "20240301110000",
         180,
         true,
         CalcStopTimeResult::Normal,
         "20240301123000"},
        {{"20240301100000", "20240301110000", "20240301123000"},
         "20240301123000",
         180,
         true,
         CalcStopTimeResult::Ignored,
         "-"},
        {{"20240301100000", "20240301150000"},
         "20240301100000",
         180,
         true,
         CalcStopTimeResult::Truncated,
         "20240301130000"},
        {{"20240301100000", "20240301150000"},
         "20240301100000",
         180,
         false,
         CalcStopTimeResult::Normal,
         "20240301150000"},
        {{"20240301100000", "20240301130000"},
         "20240301100000",
         180,
         true,
         CalcStopTimeResult::Truncated,
         "20240301130000"},
        {{"20240301100000", "20240301100000", "20240301110000"},
         "20240301100000",
         180,
         true,
         CalcStopTimeResult::Normal,
         "20240301100000"},
        {{"20240301100000"}, "20240301090000", 180, true, CalcStopTimeResult::Unknown, "-"},
        {{"09990301100000", "09990301110000"},
         "09990301100000",
         180,
         true,
         CalcStopTimeResult::Normal,
         "09990301110000"},
    };
    for (const StopCase& c : cases) {
        AllStartTimes store;
        for (const std::string& start : c.starts)
            store.addTime("bbc1", start);
        store.sortTimes();
        // The offset is there to be stripped: getStopTime must find the start without it and
        // rewrite the string to the bare 14 digits, even when the result is Unknown.
        std::string start = c.start + " +0100";
        std::string stop = "-";
        DateTime value = 0;
        EXPECT_EQ(store.getStopTime("bbc1", start, stop, value, c.maxDuration, c.truncate), c.result) << c.start;
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(stop, c.stop) << c.start;
    }
}

TEST(StopTimes, ChannelsDifferingInCaseAreSeparate)
{
    // Were the two names merged, bbc1 would hold 10:00 twice and 11:00 and give Normal; on its own
    // it has a single start and nothing after it.
    AllStartTimes store;
    store.addTime("bbc1", "20240301100000");
    store.addTime("BBC1", "20240301100000");
    store.addTime("BBC1", "20240301110000");
    store.sortTimes();
    std::string start = "20240301100000", stop;
    DateTime value = 0;
    EXPECT_EQ(store.getStopTime("bbc1", start, stop, value, 180, true), CalcStopTimeResult::Ignored);
    EXPECT_EQ(store.getStopTime("BBC1", start, stop, value, 180, true), CalcStopTimeResult::Normal);
    EXPECT_EQ(store.getStopTime("bbc2", start, stop, value, 180, true), CalcStopTimeResult::Unknown);
}

// Starts moved to the temporary file, one or many at a time, give the stops that keeping them in memory gives:
// starts that come several times (also across the file's blocks), in random order, on channels filled by turns,
// and starts that are not there.
TEST(StopTimes, StartsMovedToTheFileGiveTheSameStops)
{
    DateTime base = 0;
    tryEncodeDateTime(2024, 3, 1, 0, 0, 0, base);
    // The fixed seed repeats the same starts on every run, so a failure can be reproduced.
    std::mt19937 random(25);
    std::uniform_int_distribution<int> minute(0, 700);
    std::vector<std::pair<std::string, std::string>> starts;
    for (int i = 0; i < 6000; ++i)
        starts.emplace_back(i % 3 == 0   ? "bbc1"
                            : i % 3 == 1 ? "bbc2"
                                         : "itv",
                            formatXMLTVTime(base + minute(random) / 1440.0));
    const auto fill = [&](AllStartTimes& store) {
        for (const auto& [channel, start] : starts)
            store.addTime(channel, start);
        store.sortTimes();
    };
    AllStartTimes reference;
    fill(reference);
    test::TempDir dir;
    // Limits in units of one std::uint64_t: 1, 300 and 5000, each below the 6000 starts added. The
    // folder missing/ is not created here, and its stops must agree all the same.
    const std::pair<std::string, std::size_t> variants[] = {
        {dir.path(), sizeof(std::uint64_t)},
        {dir.path(), 300 * sizeof(std::uint64_t)},
        {dir.path(), 5000 * sizeof(std::uint64_t)},
        {dir.path() + "missing/", sizeof(std::uint64_t)},
    };
    for (const auto& [folder, memoryLimit] : variants) {
        SCOPED_TRACE(folder + " " + std::to_string(memoryLimit));
        AllStartTimes store(folder, memoryLimit);
        fill(store);
        // Minutes run from 0 to 700, so -1, 701 and 702 ask for starts outside the stored range.
        for (const char* channel : {"bbc1", "bbc2", "itv"})
            for (int m = -1; m <= 702; ++m) {
                const std::string start = formatXMLTVTime(base + m / 1440.0);
                for (const bool truncate : {false, true}) {
                    // Each store gets its own copies, since getStopTime writes to them; a stop
                    // still at "-" shows that it was left untouched.
                    std::string expectedStart = start, expectedStop = "-", actualStart = start, actualStop = "-";
                    DateTime expectedValue = 0, actualValue = 0;
                    const CalcStopTimeResult expected =
                        reference.getStopTime(channel, expectedStart, expectedStop, expectedValue, 30, truncate);
                    const CalcStopTimeResult actual =
                        store.getStopTime(channel, actualStart, actualStop, actualValue, 30, truncate);
                    ASSERT_EQ(actual, expected) << channel << " " << start;
                    ASSERT_EQ(actualStop, expectedStop) << channel << " " << start;
                    ASSERT_EQ(actualValue, expectedValue) << channel << " " << start;
                }
            }
    }
}

} // namespace
} // namespace orvex
