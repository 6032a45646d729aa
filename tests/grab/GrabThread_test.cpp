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
        Folders() = TFolders::FromCommonAppData(FTemp.Path());
        std::filesystem::create_directories(Folders().DataFolder);
    }

    std::string Script(const std::string& name, const std::string& body)
    {
        return test::WriteScript(Folders().DataFolder + name, body);
    }

    // Runs the worker on the calling thread with a short poll interval.
    std::vector<std::string> Run(const std::string& grabber, const std::string& parameters,
                                 const std::string& workingDirectory = "")
    {
        TGrabThread worker(FLines, grabber, parameters, workingDirectory);
        worker.SetPollInterval(10ms);
        FOutcome = worker.RunHere();
        return FLines.Lines();
    }

    test::TTempDir FTemp;
    test::TProgressCollector FLines;
    TWorkerOutcome FOutcome;
};

TEST_F(GrabThreadTest, RelativeGrabberRunsWithSplitParametersInItsWorkingDirectory)
{
    Script("grabbers/writer.sh", "printf '%s\\n' \"$@\" > args.txt\ncp \"$1\" \"$2\"");
    const std::string work = FTemp.Path() + "work/";
    std::filesystem::create_directories(work);
    const std::string parameters = "'" ORVEX_TEST_DATA "/grab/guide.xml' \"my guide.xml\"";

    const auto lines = Run("grabbers/writer.sh", parameters, work);

    const std::string command = Folders().DataFolder + "grabbers/writer.sh " + parameters;
    EXPECT_THAT(lines, ElementsAre("Running: " + command, "Finished: " + command));
    EXPECT_EQ(test::ReadFile(work + "args.txt"), ORVEX_TEST_DATA "/grab/guide.xml\nmy guide.xml\n");
    EXPECT_EQ(test::ReadFile(work + "my guide.xml"), test::FixtureGuide());
    EXPECT_EQ(FOutcome.Code, TRunError::None);
}

TEST_F(GrabThreadTest, ExitCodeOfTheGrabberIsNotAnError)
{
    const std::string script = Script("failing.sh", "echo broken >&2\nexit 3");
    EXPECT_THAT(Run(script, ""), ElementsAre("Running: " + script + " ", "Finished: " + script + " "));
    EXPECT_EQ(FOutcome.Code, TRunError::None);
}

TEST_F(GrabThreadTest, MissingGrabberIsFileNotFoundAndNothingStarts)
{
    const auto lines = Run("grabbers/missing.sh", "--days 3");
    const std::string command = Folders().DataFolder + "grabbers/missing.sh --days 3";
    EXPECT_THAT(lines, ElementsAre("Running: " + command, "ERROR-File not found: " + command));
    EXPECT_EQ(FOutcome.Code, TRunError::FileNotFound);
}

TEST_F(GrabThreadTest, GrabberThatCannotStartIsReportedWithTheErrorLines)
{
    const std::string runnable = Script("runnable.sh", "touch started");
    const std::string plain = Script("plain.sh", "touch started");
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct TCase {
        std::string Grabber, Parameters;
    };
    for (const TCase& c : {TCase{plain, "-x"}, TCase{runnable, "\"unterminated"}}) {
        SCOPED_TRACE(c.Grabber + " " + c.Parameters);
        test::TProgressCollector lines;
        const TWorkerOutcome outcome = TGrabThread(lines, c.Grabber, c.Parameters, FTemp.Path()).RunHere();
        const std::string command = c.Grabber + " " + c.Parameters;
        EXPECT_THAT(lines.Lines(), ElementsAre("Running: " + command, "ERROR-Failed to launch: " + command,
                                               "Running: " + command, "  produced an error"));
        EXPECT_EQ(outcome.Code, TRunError::GrabberNotStarted);
        EXPECT_FALSE(platform::FileExists(FTemp.Path() + "started"));
    }
}

TEST_F(GrabThreadTest, StopRequestEndsTheWaitAndLeavesTheGrabberRunning)
{
    const std::string script = Script("sleeper.sh", "echo $$ > \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\nexec sleep 30");
    const std::string pidFile = FTemp.Path() + "sleeper.pid";
    TGrabThread worker(FLines, script, pidFile, "");
    worker.SetPollInterval(10ms);
    std::thread runner([&] { worker.RunHere(); });
    for (int i = 0; i < 500 && !platform::FileExists(pidFile); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(platform::FileExists(pidFile));
    const pid_t pid = std::stoi(test::ReadFile(pidFile));
    EXPECT_FALSE(worker.Finished());

    worker.Terminate();
    runner.join();

    EXPECT_THAT(FLines.Lines(),
                ElementsAre("Running: " + script + " " + pidFile, "Finished: " + script + " " + pidFile));
    EXPECT_EQ(worker.Result(), TRunError::None);
    const std::string stat = test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    ASSERT_FALSE(stat.empty());
    EXPECT_NE(stat.substr(stat.rfind(')') + 2, 1), "Z") << "the grabber must still be running";

    // Once it ends, nothing is left behind as a zombie.
    kill(pid, SIGKILL);
    for (int i = 0; i < 500 && std::filesystem::exists("/proc/" + std::to_string(pid)); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

TEST_F(GrabThreadTest, HugeOutputOfTheGrabberNeitherBlocksNorIsKept)
{
    // 64 MB on each of standard output and error: a pipe that nobody read would stop the grabber after 64 KB.
    const std::string script = Script("chatty.sh", "head -c 67108864 /dev/zero\nhead -c 67108864 /dev/zero >&2\n"
                                                   "touch \"$1\"");
    const std::string done = FTemp.Path() + "done";
    const auto lines = Run(script, done);
    EXPECT_THAT(lines, ElementsAre("Running: " + script + " " + done, "Finished: " + script + " " + done));
    EXPECT_TRUE(platform::FileExists(done));
}

TEST_F(GrabThreadTest, GrabberRunsAtTheWorkersLowPriority)
{
    int lowest = 0;
    std::thread([&] {
        platform::SetCurrentThreadPriority(kGrabPriority);
        lowest = platform::CurrentThreadNiceness();
    }).join();
    ASSERT_GT(lowest, 0);
    const std::string niceFile = FTemp.Path() + "nice.txt";
    const std::string script = Script("nice.sh", "nice > \"$1\"");
    TGrabThread worker(FLines, script, niceFile, "");
    worker.SetPollInterval(10ms);
    TManualEventLoop loop;
    worker.Start(loop, [&](const TWorkerOutcome&) { loop.Quit(); });
    loop.Run();
    worker.WaitFor();
    EXPECT_EQ(test::ReadFile(niceFile), std::to_string(lowest) + "\n");
}

TEST_F(GrabThreadTest, SilentGrabberWritesItsLinesToTheLog)
{
    CreateLog();
    TLogReporter reporter;
    TGrabThread worker(reporter, "grabbers/missing.sh", "", "");
    worker.RunHere();
    const std::string command = Folders().DataFolder + "grabbers/missing.sh ";
    EXPECT_THAT(LogLines(),
                ElementsAre(EndsWith(" Running: " + command), EndsWith(" ERROR-File not found: " + command)));
    DestroyLog();
}

} // namespace
} // namespace orvex
