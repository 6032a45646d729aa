#include "core/EventLoop.h"
#include "core/Folders.h"
#include "core/Log.h"
#include "core/RunError.h"
#include "grab/GrabTestSupport.h"
#include "grab/GrabThread.h"
#include "platform/Platform.h"
#include "platform/ProcessInfo.h"
#include "support/ProgressCollector.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace orvex {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::EndsWith;

class GrabThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders() = Folders::fromCommonAppData(m_temp.path());
        std::filesystem::create_directories(folders().m_dataFolder);
    }

    std::string script(const std::string& name, const std::string& body)
    {
        return test::writeScript(folders().m_dataFolder + name, body);
    }

    // Runs the worker on the calling thread with a short poll interval.
    std::vector<std::string> Run(const std::string& grabber, const std::string& parameters,
                                 const std::string& workingDirectory = "")
    {
        GrabThread worker(m_lines, grabber, parameters, workingDirectory);
        worker.setPollInterval(10ms);
        m_outcome = worker.runHere();
        return m_lines.lines();
    }

    test::TempDir m_temp;
    test::ProgressCollector m_lines;
    WorkerOutcome m_outcome;
};

TEST_F(GrabThreadTest, RelativeGrabberRunsWithSplitParametersInItsWorkingDirectory)
{
    script("grabbers/writer.sh", "printf '%s\\n' \"$@\" > args.txt\ncp \"$1\" \"$2\"");
    const std::string work = m_temp.path() + "work/";
    std::filesystem::create_directories(work);
    const std::string parameters = "'" ORVEX_TEST_DATA "/grab/guide.xml' \"my guide.xml\"";

    const auto lines = Run("grabbers/writer.sh", parameters, work);

    const std::string command = folders().m_dataFolder + "grabbers/writer.sh " + parameters;
    EXPECT_THAT(lines, ElementsAre("Running: " + command, "Finished: " + command, "Grabber exit code 0: " + command));
    EXPECT_EQ(test::readFile(work + "args.txt"), ORVEX_TEST_DATA "/grab/guide.xml\nmy guide.xml\n");
    EXPECT_EQ(test::readFile(work + "my guide.xml"), test::fixtureGuide());
    EXPECT_EQ(m_outcome.m_code, RunError::None);
}

// A grabber that fails loudly still counts as a success, and the LOG shows how it ended and the last 20 lines of its
// standard error, made printable.
TEST_F(GrabThreadTest, ExitStatusAndTheEndOfStandardErrorFollowTheFinishedLine)
{
    const std::string scriptValue =
        script("failing.sh", "i=1\nwhile [ $i -le 25 ]; do echo \"problem $i\" >&2; i=$((i+1)); done\n"
                             "printf 'forged\\r2013-1-7 08:05:09 Success!' >&2\nexit 3");
    std::vector<std::string> expected = {"Running: " + scriptValue + " ", "Finished: " + scriptValue + " ",
                                         "Grabber exit code 3: " + scriptValue + " ",
                                         "Grabber standard error (last 20 lines): " + scriptValue + " "};
    for (int i = 7; i <= 25; ++i)
        expected.push_back("  problem " + std::to_string(i));
    expected.emplace_back("  forged\\r2013-1-7 08:05:09 Success!");
    EXPECT_THAT(Run(scriptValue, ""), ::testing::ElementsAreArray(expected));
    EXPECT_EQ(m_outcome.m_code, RunError::None);

    m_lines.clear();
    const std::string killed = script("killed.sh", "kill -TERM $$");
    EXPECT_THAT(Run(killed, ""), ElementsAre("Running: " + killed + " ", "Finished: " + killed + " ",
                                             "Grabber ended by signal 15: " + killed + " "));
}

// A grabber that hangs is killed with everything it started, at its time limit or when the worker is stopped, and
// the grab fails.
TEST_F(GrabThreadTest, HangingGrabberIsKilledWithItsProcessGroup)
{
    const std::string scriptValue = script("hang.sh", "sleep 60 &\necho $! > \"$1.child\"\necho $$ > \"$1.tmp\"\n"
                                                      "mv \"$1.tmp\" \"$1\"\necho waiting >&2\nwait");
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "time limit");
        const std::string pidFile = m_temp.path() + (stop ? "stopped.pid" : "limited.pid");
        test::ProgressCollector lines;
        GrabThread worker(lines, scriptValue, pidFile, "");
        worker.setPollInterval(10ms);
        worker.m_timeLimit = stop ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(300);
        std::thread runner([&] { worker.runHere(); });
        for (int i = 0; i < 500 && !platform::fileExists(pidFile); ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(platform::fileExists(pidFile));
        if (stop)
            worker.terminate();
        runner.join();

        const std::string command = scriptValue + " " + pidFile;
        EXPECT_THAT(lines.lines(), ElementsAre("Running: " + command,
                                               (stop ? "ERROR-Grabber stopped: "
                                                     : "ERROR-Grabber killed after its time limit "
                                                       "(GrabberTimeLimit): ") +
                                                   command,
                                               "Grabber ended by signal 9: " + command,
                                               "Grabber standard error (last 1 lines): " + command, "  waiting"));
        EXPECT_EQ(worker.result(), RunError::GrabberFailed);
        for (const std::string& file : {pidFile, pidFile + ".child"}) {
            const std::string proc = "/proc/" + std::to_string(std::stoi(test::readFile(file)));
            for (int i = 0; i < 500 && std::filesystem::exists(proc) &&
                            test::readFile(proc + "/stat").find(") Z") == std::string::npos;
                 ++i)
                std::this_thread::sleep_for(10ms);
            const std::string stat = std::filesystem::exists(proc) ? test::readFile(proc + "/stat") : "";
            EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << file << " still runs";
        }
    }
}

TEST_F(GrabThreadTest, MissingGrabberIsFileNotFoundAndNothingStarts)
{
    const auto lines = Run("grabbers/missing.sh", "--days 3");
    const std::string command = folders().m_dataFolder + "grabbers/missing.sh --days 3";
    EXPECT_THAT(lines, ElementsAre("Running: " + command, "ERROR-File not found: " + command));
    EXPECT_EQ(m_outcome.m_code, RunError::FileNotFound);
}

TEST_F(GrabThreadTest, GrabberThatCannotStartIsReportedWithTheErrorLines)
{
    const std::string runnable = script("runnable.sh", "touch started");
    const std::string plain = script("plain.sh", "touch started");
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct Case {
        std::string grabber, parameters;
    };
    for (const Case& c : {Case{plain, "-x"}, Case{runnable, "\"unterminated"}}) {
        SCOPED_TRACE(c.grabber + " " + c.parameters);
        test::ProgressCollector lines;
        const WorkerOutcome outcome = GrabThread(lines, c.grabber, c.parameters, m_temp.path()).runHere();
        const std::string command = c.grabber + " " + c.parameters;
        EXPECT_THAT(lines.lines(), ElementsAre("Running: " + command, "ERROR-Failed to launch: " + command,
                                               "Running: " + command, "  produced an error"));
        EXPECT_EQ(outcome.m_code, RunError::GrabberNotStarted);
        EXPECT_FALSE(platform::fileExists(m_temp.path() + "started"));
    }
}

TEST_F(GrabThreadTest, HugeOutputOfTheGrabberNeitherBlocksNorIsKept)
{
    // 64 MB on each of standard output and error: a pipe that nobody read would stop the grabber after 64 KB.
    const std::string scriptValue = script("chatty.sh", "head -c 67108864 /dev/zero\nhead -c 67108864 /dev/zero >&2\n"
                                                        "touch \"$1\"");
    const std::string done = m_temp.path() + "done";
    const auto lines = Run(scriptValue, done);
    EXPECT_THAT(lines, ElementsAre("Running: " + scriptValue + " " + done, "Finished: " + scriptValue + " " + done,
                                   "Grabber exit code 0: " + scriptValue + " " + done,
                                   "Grabber standard error (last 1 lines): " + scriptValue + " " + done,
                                   ::testing::StartsWith("  \\x00\\x00")));
    EXPECT_TRUE(platform::fileExists(done));
}

TEST_F(GrabThreadTest, GrabberRunsAtTheWorkersLowPriority)
{
    int lowest = 0;
    std::thread([&] {
        platform::setCurrentThreadPriority(kGrabPriority);
        lowest = platform::currentThreadNiceness();
    }).join();
    ASSERT_GT(lowest, 0);
    const std::string niceFile = m_temp.path() + "nice.txt";
    const std::string scriptValue = script("nice.sh", "nice > \"$1\"");
    GrabThread worker(m_lines, scriptValue, niceFile, "");
    worker.setPollInterval(10ms);
    ManualEventLoop loop;
    worker.start(loop, [&](const WorkerOutcome&) { loop.quit(); });
    loop.run();
    worker.waitFor();
    EXPECT_EQ(test::readFile(niceFile), std::to_string(lowest) + "\n");
}

TEST_F(GrabThreadTest, SilentGrabberWritesItsLinesToTheLog)
{
    createLog();
    LogReporter reporter;
    GrabThread worker(reporter, "grabbers/missing.sh", "", "");
    worker.runHere();
    const std::string command = folders().m_dataFolder + "grabbers/missing.sh ";
    EXPECT_THAT(logLines(),
                ElementsAre(EndsWith(" Running: " + command), EndsWith(" ERROR-File not found: " + command)));
    destroyLog();
}

} // namespace
} // namespace orvex
