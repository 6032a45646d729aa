/*
 * Checks how a missing stop time is worked out from the next start listed for the same channel.
 * Starts are added per channel, sorted once and then queried, and the query returns how it ended
 * besides writing the stop. It also rewrites the start passed in, dropping its zone suffix.
 */
#include <gtest/gtest.h>

#include "import/StartTimes.h"

namespace orvex {
namespace {

struct TStopCase {
    std::vector<std::string> Starts;
    std::string Start;
    int MaxDuration;
    bool Truncate;
    TCalcStopTimeResult Result;
    std::string Stop; // expected canonical stop, "-" when unchanged
};

TEST(StopTimes, NextStartOnTheSameChannel)
{
    // The limit is 180 minutes. From 10:00 to 15:00 is 300, so truncating gives 13:00; a next
    // start at exactly 13:00 also reports crTruncated. A start listed twice takes its own
    // duplicate as the next one, so stop equals start. The last start has no successor and gives
    // crIgnored, a start not in the list gives crUnknown.
    const TStopCase cases[] = {
        {{"20240301100000", "20240301110000", "20240301123000"},
         "20240301100000",
         180,
         true,
         TCalcStopTimeResult::crNormal,
         "20240301110000"},
        {{"20240301123000", "20240301100000", "20240301110000"},
         "20240301110000",
         180,
         true,
         TCalcStopTimeResult::crNormal,
         "20240301123000"},
        {{"20240301100000", "20240301110000", "20240301123000"},
         "20240301123000",
         180,
         true,
         TCalcStopTimeResult::crIgnored,
         "-"},
        {{"20240301100000", "20240301150000"},
         "20240301100000",
         180,
         true,
         TCalcStopTimeResult::crTruncated,
         "20240301130000"},
        {{"20240301100000", "20240301150000"},
         "20240301100000",
         180,
         false,
         TCalcStopTimeResult::crNormal,
         "20240301150000"},
        {{"20240301100000", "20240301130000"},
         "20240301100000",
         180,
         true,
         TCalcStopTimeResult::crTruncated,
         "20240301130000"},
        {{"20240301100000", "20240301100000", "20240301110000"},
         "20240301100000",
         180,
         true,
         TCalcStopTimeResult::crNormal,
         "20240301100000"},
        {{"20240301100000"}, "20240301090000", 180, true, TCalcStopTimeResult::crUnknown, "-"},
    };
    for (const TStopCase& c : cases) {
        TAllStartTimes store;
        for (const std::string& start : c.Starts)
            store.AddTime("bbc1", start);
        // The second case adds its starts out of order, so its lookup depends on this sort.
        store.SortTimes();
        std::string start = c.Start + " +0100";
        std::string stop = "-";
        TDateTime value = 0;
        EXPECT_EQ(store.GetStopTime("bbc1", start, stop, value, c.MaxDuration, c.Truncate), c.Result) << c.Start;
        EXPECT_EQ(start, c.Start);
        EXPECT_EQ(stop, c.Stop) << c.Start;
    }
}

TEST(StopTimes, ChannelsDifferingInCaseAreSeparate)
{
    TAllStartTimes store;
    store.AddTime("bbc1", "20240301100000");
    store.AddTime("BBC1", "20240301100000");
    store.AddTime("BBC1", "20240301110000");
    store.SortTimes();
    std::string start = "20240301100000", stop;
    TDateTime value = 0;
    // bbc1 has a single start here; merged with BBC1 it would find a following one and return
    // crNormal.
    EXPECT_EQ(store.GetStopTime("bbc1", start, stop, value, 180, true), TCalcStopTimeResult::crIgnored);
    EXPECT_EQ(store.GetStopTime("BBC1", start, stop, value, 180, true), TCalcStopTimeResult::crNormal);
    EXPECT_EQ(store.GetStopTime("bbc2", start, stop, value, 180, true), TCalcStopTimeResult::crUnknown);
}

} // namespace
} // namespace orvex
