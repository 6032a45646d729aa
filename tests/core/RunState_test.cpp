/*
 * Checks how program arguments become a TRunState and how run error codes become numbers and
 * texts. The command line test feeds a table of argument lists to ParseCommandLine, each with a
 * fresh state, and compares the result and three fields. The error test needs no state and works
 * from raw code numbers.
 */
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "core/RunState.h"

namespace orvex {
namespace {

// The fields are compared for rejected lines too, so a row states what the parser has written by
// the time it fails: -xWakeUp without minutes is refused, yet the mode is already WakeUp.
struct TCommandLineCase {
    std::vector<std::string> Args;
    bool Valid;
    TRunMode Mode;
    TEndAction Action;
    int Minutes;
};

TEST(CommandLine, Grammar)
{
    // The switch letter is case-sensitive but its value is not: -XImport is refused, -xsetup
    // accepted. The value must be joined to the switch, -eFoo counts as None, and the first -x
    // wins.
    const TCommandLineCase cases[] = {
        {{}, true, TRunMode::SetUp, TEndAction::None, 0},
        {{"-xsetup", "-eFoo"}, true, TRunMode::SetUp, TEndAction::None, 0},
        {{"-XImport"}, false, TRunMode::SetUp, TEndAction::None, 0},
        {{"-x", "Import"}, false, TRunMode::SetUp, TEndAction::None, 0},
        {{"-xImport", "-eStandby", "extra"}, true, TRunMode::Import, TEndAction::Standby, 0},
        {{"-xWakeUp"}, false, TRunMode::WakeUp, TEndAction::None, 0},
        {{"-xWakeUp", "-t", "15"}, false, TRunMode::WakeUp, TEndAction::None, 0},
        {{"-xWakeUp", "-t15"}, true, TRunMode::WakeUp, TEndAction::None, 15},
        {{"-xWakeUp", "-t 15 "}, true, TRunMode::WakeUp, TEndAction::None, 15},
        {{"-xGrab", "-eSleep"}, false, TRunMode::Grab, TEndAction::None, 0},
        {{"-xImport", "-xGrab"}, true, TRunMode::Import, TEndAction::None, 0},
        {{"-xgrabthenimport", "-ehibernate"}, true, TRunMode::GrabThenImport, TEndAction::Hibernate, 0},
    };
    for (const auto& c : cases) {
        TRunState state;
        EXPECT_EQ(ParseCommandLine(c.Args, state), c.Valid) << ::testing::PrintToString(c.Args);
        EXPECT_EQ(state.RunMode, c.Mode) << ::testing::PrintToString(c.Args);
        EXPECT_EQ(state.EndAction, c.Action) << ::testing::PrintToString(c.Args);
        EXPECT_EQ(state.WakeUpMinutes, c.Minutes) << ::testing::PrintToString(c.Args);
    }
    EXPECT_EQ(RunModeName(static_cast<TRunMode>(9)), "");
    EXPECT_EQ(EndActionName(TEndAction::Hibernate), "Hibernate");
}

TEST(RunError, Messages)
{
    const auto code = [](int number) { return static_cast<TRunError>(number); };
    EXPECT_EQ(RunErrorMessage(code(31)), "ERROR: 404: Internet file not found");
    // A code without a text still gets the prefix.
    EXPECT_EQ(RunErrorMessage(code(0)), "ERROR: ");
    EXPECT_EQ(RunErrorText(code(36)), "");
    EXPECT_EQ(RunErrorText(code(2)), "Allocating nemory");
    EXPECT_FALSE(RunErrorText(code(12)).empty());
    EXPECT_FALSE(RunErrorText(code(13)).empty());
    EXPECT_EQ(RunErrorText(code(16)),
              "File is not a legal XML file\r\nContact your XMLTV provider to correct the error");
    EXPECT_EQ(RunErrorNumber(TRunError::FileNotFound), 15);
    EXPECT_EQ(RunErrorNumber(TRunError::ImportEPGCallFailed), 34);
    EXPECT_EQ(RunErrorNumber(TRunError::GuideRefused), 35);
}

} // namespace
} // namespace orvex
