/*
 * Runs a wake-up run in virtual time and checks when its end action comes, in which order and how
 * often. The fixture sets the global run state, creates a log in memory and supplies a host whose
 * power control and mail function only record their calls. The test starts the timer with
 * InitializeSuspendTimer, advances the manual loop to one second before the expected moment, then
 * over it, and compares the log, the recorded calls and the quit request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/SilentRun.h"
#include "core/EventLoop.h"
#include "core/Jobs.h"
#include "core/Log.h"
#include "core/RunState.h"
#include "dvbviewer/DVBViewer.h"
#include "dvbviewer/DVBViewerSession.h"
#include "platform/Power.h"
#include "support/FailingConnector.h"

namespace orvex {
namespace {

using namespace std::chrono_literals;

// Reports success without touching the real machine. The list keeps order and number, so a wrong
// or repeated call shows.
class TCountingPower final : public platform::IPowerControl {
public:
    bool Suspend() override
    {
        Calls.push_back("Suspend");
        return true;
    }
    bool Hibernate() override
    {
        Calls.push_back("Hibernate");
        return true;
    }
    std::vector<std::string> Calls;
};

// No DVBViewer runs (with the failing connector): the end action goes straight to the power control.
class TNoProgramHost final : public IDVBViewerSessionHost {
public:
    bool StartProgram(const std::string&, const std::string&) override { return false; }
    void Wait(std::chrono::milliseconds) override {}
    bool AskOkCancel(const std::string&) override { return false; }
};

std::vector<std::string> LogTexts()
{
    std::vector<std::string> texts;
    // Cuts off date and time by searching for the second blank: "2013-1-7 08:05:09 Success!" has
    // it at index 17, and the text from 18 on is "Success!".
    for (const std::string& line : LogLines())
        texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return texts;
}

class WakeUp : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The run state is shared by the whole process, so it is kept here and put back in
        // TearDown. Otherwise later tests would run in wake-up mode.
        FSavedState = RunState();
        RunState() = TRunState{TRunMode::WakeUp, TEndAction::Standby, GetParam(), true};
        CreateLog();
    }
    void TearDown() override
    {
        DestroyLog();
        RunState() = FSavedState;
    }

    TManualEventLoop Loop;
    TJobList Jobs;
    TCountingPower Power;
    test::TFailingConnector Viewer{false, "DVBViewer is not running"};
    TNoProgramHost Programs;
    std::vector<std::string> Mails;

    // The host holds pointers to members of the fixture and a lambda with this, so a TSilentRun
    // made from it must not outlive the test.
    TSilentRunHost Host()
    {
        TSilentRunHost host;
        host.Power = &Power;
        host.Connector = &Viewer;
        host.SessionHost = &Programs;
        host.SendEMail = [this](const std::string& error) { Mails.push_back(error); };
        return host;
    }

private:
    TRunState FSavedState;
};

TEST_P(WakeUp, EndActionFollowsWakeUpMinutesPlusOneTicksOfAMinute)
{
    const int minutes = GetParam();
    TSilentRun run(Loop, Jobs, Host());
    run.InitializeSuspendTimer();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Good morning?, at your service!", "WakeUp PC: RunMode = WakeUp"}));

    // The timer ticks once a minute and the action comes on tick minutes + 1. With 15 nothing may
    // happen up to 15:59, and the next second completes the 16th minute. With 0 the action comes
    // after one minute, not at once.
    Loop.Advance(std::chrono::minutes(minutes) + 59s);
    EXPECT_FALSE(Loop.QuitRequested());
    EXPECT_TRUE(Power.Calls.empty());
    EXPECT_TRUE(Mails.empty());

    Loop.Advance(1s);
    EXPECT_TRUE(Loop.QuitRequested());
    EXPECT_EQ(Power.Calls, (std::vector<std::string>{"Suspend"}));
    EXPECT_EQ(Mails, (std::vector<std::string>{""})) << "a wake-up run ends without an error";
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"Good morning?, at your service!", "WakeUp PC: RunMode = WakeUp",
                                        "Time for a sleep?: Executing EndAction", "ExecuteEndAction called"}));

    // The timer is off: nothing more happens however long the loop runs on.
    Loop.Advance(10min);
    EXPECT_EQ(Power.Calls.size(), 1u);
    EXPECT_EQ(Mails.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Minutes, WakeUp, ::testing::Values(0, 1, 15));

} // namespace
} // namespace orvex
