#include <gtest/gtest.h>

#include "import/StartTimes.h"

namespace orvex {
namespace {

struct StopCase {
    std::vector<std::string> starts;
    std::string start;
    int maxDuration;
    bool truncate;
    CalcStopTimeResult result;
    std::string stop; // expected canonical stop, "-" when unchanged
};

TEST(StopTimes, NextStartOnTheSameChannel)
{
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

} // namespace
} // namespace orvex
