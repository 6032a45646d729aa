/*
 * Feeds argument lists to parseCommandLine and compares the RunState it fills, then turns error
 * numbers into texts and named errors back into numbers. The return value and the state are
 * checked separately, because a rejected command line can still have changed the state.
 */
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "core/RunState.h"

namespace orvex {
namespace {

// One argument list with its expected outcome; mode, action and minutes are compared even when
// valid is false.
struct CommandLineCase {
    std::vector<std::string> args;
    bool valid;
    RunMode mode;
    EndAction action;
    int minutes;
};

TEST(CommandLine, Grammar)
{
    // "-xWakeUp" without usable minutes is rejected, yet the mode stays WakeUp. With "-xImport"
    // followed by "-xGrab" the first one holds, and the stray "extra" does no harm.
    const CommandLineCase cases[] = {
        {{}, true, RunMode::SetUp, EndAction::None, 0},
        {{"-xsetup", "-eFoo"}, true, RunMode::SetUp, EndAction::None, 0},
        {{"-XImport"}, false, RunMode::SetUp, EndAction::None, 0},
        {{"-x", "Import"}, false, RunMode::SetUp, EndAction::None, 0},
        {{"-xImport", "-eStandby", "extra"}, true, RunMode::Import, EndAction::Standby, 0},
        {{"-xWakeUp"}, false, RunMode::WakeUp, EndAction::None, 0},
        {{"-xWakeUp", "-t", "15"}, false, RunMode::WakeUp, EndAction::None, 0},
        {{"-xWakeUp", "-t15"}, true, RunMode::WakeUp, EndAction::None, 15},
        {{"-xWakeUp", "-t 15 "}, true, RunMode::WakeUp, EndAction::None, 15},
        {{"-xGrab", "-eSleep"}, false, RunMode::Grab, EndAction::None, 0},
        {{"-xImport", "-xGrab"}, true, RunMode::Import, EndAction::None, 0},
        {{"-xgrabthenimport", "-ehibernate"}, true, RunMode::GrabThenImport, EndAction::Hibernate, 0},
    };
    for (const auto& c : cases) {
        // A new state for each row keeps one row's results out of the next.
        RunState state;
        EXPECT_EQ(parseCommandLine(c.args, state), c.valid) << ::testing::PrintToString(c.args);
        EXPECT_EQ(state.runMode, c.mode) << ::testing::PrintToString(c.args);
        EXPECT_EQ(state.endAction, c.action) << ::testing::PrintToString(c.args);
        EXPECT_EQ(state.wakeUpMinutes, c.minutes) << ::testing::PrintToString(c.args);
    }
    EXPECT_EQ(runModeName(static_cast<RunMode>(9)), "");
    EXPECT_EQ(endActionName(EndAction::Hibernate), "Hibernate");
}

TEST(RunError, Messages)
{
    // The cast reaches numbers without naming an enumerator. Number 0 has no text, so its message
    // is just the "ERROR: " prefix.
    const auto code = [](int number) { return static_cast<RunError>(number); };
    EXPECT_EQ(runErrorMessage(code(31)), "ERROR: 404: Internet file not found");
    EXPECT_EQ(runErrorMessage(code(0)), "ERROR: ");
    EXPECT_EQ(runErrorText(code(36)), "");
    EXPECT_EQ(runErrorText(code(2)), "Allocating nemory");
    EXPECT_FALSE(runErrorText(code(12)).empty());
    EXPECT_FALSE(runErrorText(code(13)).empty());
    EXPECT_EQ(runErrorText(code(16)),
              "File is not a legal XML file\r\nContact your XMLTV provider to correct the error");
    EXPECT_EQ(runErrorNumber(RunError::FileNotFound), 15);
    EXPECT_EQ(runErrorNumber(RunError::ImportEPGCallFailed), 34);
    EXPECT_EQ(runErrorNumber(RunError::GuideRefused), 35);
}

} // namespace
} // namespace orvex
