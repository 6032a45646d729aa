/*
 * Runs a silent wake-up run in virtual time and checks when its end action happens. The fixture
 * puts the wake-up settings into the shared run state, opens a log and hands the run fakes for
 * power, connector, program host and e-mail. The test then moves the manual event loop forward and
 * reads the outcome from the recorded power calls, mails and log lines. No real time passes and
 * the computer is not suspended.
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

// Records the requests by name and reports success, so the test can check both which action was
// asked for and how often.
class CountingPower final : public platform::IPowerControl {
public:
    bool suspend() override
    {
        calls.emplace_back("Suspend");
        return true;
    }
    bool hibernate() override
    {
        calls.emplace_back("Hibernate");
        return true;
    }
    std::vector<std::string> calls;
};

// No DVBViewer runs (with the failing connector): the end action goes straight to the power control.
class NoProgramHost final : public IDVBViewerSessionHost {
public:
    bool startProgram(const std::string&, const std::string&) override { return false; }
    void wait(std::chrono::milliseconds) override {}
    bool askOkCancel(const std::string&) override { return false; }
};

// Drops the date and time, which change with each run, by cutting after the second blank:
// "2013-1-7 08:05:09 Success!" leaves "Success!".
std::vector<std::string> logTexts()
{
    std::vector<std::string> texts;
    for (const std::string& line : logLines())
        texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return texts;
}

class WakeUp : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The run state is shared by the whole process, so it is saved here and put back in
        // TearDown. Otherwise later tests would start in WakeUp mode.
        m_savedState = runState();
        runState() = RunState{RunMode::WakeUp, EndAction::Standby, GetParam(), true};
        createLog();
    }
    void TearDown() override
    {
        destroyLog();
        runState() = m_savedState;
    }

    ManualEventLoop m_loop;
    JobList m_jobs;
    CountingPower m_power;
    test::FailingConnector m_viewer{false, "DVBViewer is not running"};
    NoProgramHost m_programs;
    std::vector<std::string> m_mails;

    SilentRunHost host()
    {
        // The host holds plain pointers to fixture members and a callback that captures the
        // fixture, so a run made from it must not outlive the fixture.
        SilentRunHost host;
        host.power = &m_power;
        host.connector = &m_viewer;
        host.sessionHost = &m_programs;
        host.sendEMail = [this](const std::string& error) { m_mails.push_back(error); };
        return host;
    }

private:
    RunState m_savedState;
};

TEST_P(WakeUp, EndActionFollowsWakeUpMinutesPlusOneTicksOfAMinute)
{
    const int minutes = GetParam();
    SilentRun run(m_loop, m_jobs, host());
    run.initializeSuspendTimer();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Good morning?, at your service!", "WakeUp PC: RunMode = WakeUp"}));

    // One second before the deadline nothing may have happened. With 15 minutes this stops at
    // 15:59, and the next second completes the sixteenth tick.
    m_loop.advance(std::chrono::minutes(minutes) + 59s);
    EXPECT_FALSE(m_loop.quitRequested());
    EXPECT_TRUE(m_power.calls.empty());
    EXPECT_TRUE(m_mails.empty());

    m_loop.advance(1s);
    EXPECT_TRUE(m_loop.quitRequested());
    EXPECT_EQ(m_power.calls, (std::vector<std::string>{"Suspend"}));
    // Exactly one mail is handed over, and its empty text stands for a run without an error.
    EXPECT_EQ(m_mails, (std::vector<std::string>{""})) << "a wake-up run ends without an error";
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Good morning?, at your service!", "WakeUp PC: RunMode = WakeUp",
                                        "Time for a sleep?: Executing EndAction", "ExecuteEndAction called"}));

    // The timer is off: nothing more happens however long the loop runs on.
    m_loop.advance(10min);
    // Ten more minutes would give a timer left running ten further ticks, and with them a second
    // suspend or mail.
    EXPECT_EQ(m_power.calls.size(), 1u);
    EXPECT_EQ(m_mails.size(), 1u);
}

// With 0 minutes the action still waits for one full tick, so it comes after 60 seconds and not at
// once.
INSTANTIATE_TEST_SUITE_P(Minutes, WakeUp, ::testing::Values(0, 1, 15));

} // namespace
} // namespace orvex
