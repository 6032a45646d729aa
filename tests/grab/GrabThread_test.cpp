/*
 * Runs TGrabThread against small shell scripts and checks the exact progress lines, the outcome
 * code and the files the scripts leave behind. The fixture points the global folders at a
 * temporary directory, so relative grabber names resolve there. Most tests call RunHere, which
 * blocks until the grabber has ended; the hanging case moves it to a second thread, and the
 * priority case uses Start with an event loop. Expected lines repeat the command as grabber, one
 * space and the unsplit parameters, so empty parameters leave a trailing space.
 */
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
        // Replaces the process-wide folders, so this has to come before any script is written or
        // worker is run.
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
        // The worker is gone when Run returns, so its outcome is copied to FOutcome. FLines keeps
        // growing across calls; a test that runs twice has to clear it in between.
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
    // The script writes one argument per line to a relative file name, so args.txt shows both how
    // the parameters were split and which directory the grabber ran in.
    Script("grabbers/writer.sh", "printf '%s\\n' \"$@\" > args.txt\ncp \"$1\" \"$2\"");
    const std::string work = FTemp.Path() + "work/";
    std::filesystem::create_directories(work);
    // One single-quoted and one double-quoted argument: the quotes must vanish and the space in
    // the second must survive, giving two lines in args.txt. The progress lines still show the
    // quotes.
    const std::string parameters = "'" ORVEX_TEST_DATA "/grab/guide.xml' \"my guide.xml\"";

    const auto lines = Run("grabbers/writer.sh", parameters, work);

    const std::string command = Folders().DataFolder + "grabbers/writer.sh " + parameters;
    EXPECT_THAT(lines, ElementsAre("Running: " + command, "Finished: " + command, "Grabber exit code 0: " + command));
    EXPECT_EQ(test::ReadFile(work + "args.txt"), ORVEX_TEST_DATA "/grab/guide.xml\nmy guide.xml\n");
    EXPECT_EQ(test::ReadFile(work + "my guide.xml"), test::FixtureGuide());
    EXPECT_EQ(FOutcome.Code, TRunError::None);
}

// A grabber that fails loudly still counts as a success, and the LOG shows how it ended and the last 20 lines of its
// standard error, made printable.
TEST_F(GrabThreadTest, ExitStatusAndTheEndOfStandardErrorFollowTheFinishedLine)
{
    // Writes 25 numbered lines and then one without a newline, 26 in all. The last 20 are
    // therefore problems 7 to 25, which are 19 lines, plus the unfinished one. Its carriage return
    // must come out as a visible backslash and r, so that grabber output cannot pass for a line of
    // the LOG.
    const std::string script =
        Script("failing.sh", "i=1\nwhile [ $i -le 25 ]; do echo \"problem $i\" >&2; i=$((i+1)); done\n"
                             "printf 'forged\\r2013-1-7 08:05:09 Success!' >&2\nexit 3");
    std::vector<std::string> expected = {"Running: " + script + " ", "Finished: " + script + " ",
                                         "Grabber exit code 3: " + script + " ",
                                         "Grabber standard error (last 20 lines): " + script + " "};
    for (int i = 7; i <= 25; ++i)
        expected.push_back("  problem " + std::to_string(i));
    expected.push_back("  forged\\r2013-1-7 08:05:09 Success!");
    EXPECT_THAT(Run(script, ""), ::testing::ElementsAreArray(expected));
    EXPECT_EQ(FOutcome.Code, TRunError::None);

    FLines.Clear();
    // The shell sends itself SIGTERM, so there is a signal number to report instead of an exit
    // code. It writes nothing to standard error, and that heading is then absent.
    const std::string killed = Script("killed.sh", "kill -TERM $$");
    EXPECT_THAT(Run(killed, ""), ElementsAre("Running: " + killed + " ", "Finished: " + killed + " ",
                                             "Grabber ended by signal 15: " + killed + " "));
}

// A grabber that hangs is killed with everything it started, at its time limit or when the worker is stopped, and
// the grab fails.
TEST_F(GrabThreadTest, HangingGrabberIsKilledWithItsProcessGroup)
{
    // The child's id is written first and the script's own id is moved into place by a rename, so
    // once the pid file exists both files are complete.
    const std::string script = Script("hang.sh", "sleep 60 &\necho $! > \"$1.child\"\necho $$ > \"$1.tmp\"\n"
                                                 "mv \"$1.tmp\" \"$1\"\necho waiting >&2\nwait");
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "time limit");
        const std::string pidFile = FTemp.Path() + (stop ? "stopped.pid" : "limited.pid");
        test::TProgressCollector lines;
        TGrabThread worker(lines, script, pidFile, "");
        worker.SetPollInterval(10ms);
        // The one-hour limit cannot expire during the stop round, which leaves Terminate as the
        // only cause of the kill; the other round relies on the 300 ms limit alone.
        worker.TimeLimit = stop ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(300);
        std::thread runner([&] { worker.RunHere(); });
        for (int i = 0; i < 500 && !platform::FileExists(pidFile); ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(platform::FileExists(pidFile));
        if (stop)
            worker.Terminate();
        // The lines and the result are read only after the join, when the worker has finished with
        // them.
        runner.join();

        const std::string command = script + " " + pidFile;
        EXPECT_THAT(lines.Lines(), ElementsAre("Running: " + command,
                                               (stop ? "ERROR-Grabber stopped: "
                                                     : "ERROR-Grabber killed after its time limit "
                                                       "(GrabberTimeLimit): ") +
                                                   command,
                                               "Grabber ended by signal 9: " + command,
                                               "Grabber standard error (last 1 lines): " + command, "  waiting"));
        EXPECT_EQ(worker.Result(), TRunError::GrabberFailed);
        // Checks the script and its background sleep separately: killing only the shell would
        // leave the sleep running for up to 60 seconds.
        for (const std::string& file : {pidFile, pidFile + ".child"}) {
            const std::string proc = "/proc/" + std::to_string(std::stoi(test::ReadFile(file)));
            // A killed process can remain as a zombie until its parent reaps it, so state Z after
            // the bracketed name in /proc stat counts as dead. If the entry vanishes between the
            // two checks, ReadFile returns an empty string and the next round sees that it is
            // gone. The wait ends after 500 x 10 ms, about 5 seconds.
            for (int i = 0; i < 500 && std::filesystem::exists(proc) &&
                            test::ReadFile(proc + "/stat").find(") Z") == std::string::npos;
                 ++i)
                std::this_thread::sleep_for(10ms);
            const std::string stat = std::filesystem::exists(proc) ? test::ReadFile(proc + "/stat") : "";
            EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << file << " still runs";
        }
    }
}

// The relative name is already expanded to the data folder in the error line, and no Finished line
// follows.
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
    // Without an execute bit the file exists but cannot be run, which sets this case apart from a
    // missing grabber.
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct TCase {
        std::string Grabber, Parameters;
    };
    // The first case fails on the file, the second on its parameters: the script could run, but
    // the quote is never closed. Both must report the same four lines.
    for (const TCase& c : {TCase{plain, "-x"}, TCase{runnable, "\"unterminated"}}) {
        SCOPED_TRACE(c.Grabber + " " + c.Parameters);
        test::TProgressCollector lines;
        const TWorkerOutcome outcome = TGrabThread(lines, c.Grabber, c.Parameters, FTemp.Path()).RunHere();
        const std::string command = c.Grabber + " " + c.Parameters;
        EXPECT_THAT(lines.Lines(), ElementsAre("Running: " + command, "ERROR-Failed to launch: " + command,
                                               "Running: " + command, "  produced an error"));
        EXPECT_EQ(outcome.Code, TRunError::GrabberNotStarted);
        // Either script would create this file in its working directory, so its absence shows that
        // neither ran.
        EXPECT_FALSE(platform::FileExists(FTemp.Path() + "started"));
    }
}

TEST_F(GrabThreadTest, HugeOutputOfTheGrabberNeitherBlocksNorIsKept)
{
    // 64 MB on each of standard output and error: a pipe that nobody read would stop the grabber after 64 KB.
    const std::string script = Script("chatty.sh", "head -c 67108864 /dev/zero\nhead -c 67108864 /dev/zero >&2\n"
                                                   "touch \"$1\"");
    const std::string done = FTemp.Path() + "done";
    const auto lines = Run(script, done);
    // The zero bytes contain no newline, so all 64 MB count as a single line, checked only by its
    // escaped beginning. Standard output adds nothing to the lines.
    EXPECT_THAT(lines, ElementsAre("Running: " + script + " " + done, "Finished: " + script + " " + done,
                                   "Grabber exit code 0: " + script + " " + done,
                                   "Grabber standard error (last 1 lines): " + script + " " + done,
                                   ::testing::StartsWith("  \\x00\\x00")));
    // The touch comes after both large writes, so the file shows that the script got through them.
    EXPECT_TRUE(platform::FileExists(done));
}

TEST_F(GrabThreadTest, GrabberRunsAtTheWorkersLowPriority)
{
    int lowest = 0;
    // Measures the expected niceness on a throwaway thread, because Linux keeps it per thread and
    // an unprivileged one cannot raise its priority again. The join makes the value ready to read.
    std::thread([&] {
        platform::SetCurrentThreadPriority(kGrabPriority);
        lowest = platform::CurrentThreadNiceness();
    }).join();
    // If the priority had not dropped, the comparison at the end would hold even for a worker that
    // never lowered its own.
    ASSERT_GT(lowest, 0);
    const std::string niceFile = FTemp.Path() + "nice.txt";
    const std::string script = Script("nice.sh", "nice > \"$1\"");
    TGrabThread worker(FLines, script, niceFile, "");
    worker.SetPollInterval(10ms);
    TManualEventLoop loop;
    // Start is needed here because RunHere would use the test's own thread and priority. The
    // callback ends the loop, and WaitFor follows before the file is read.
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
    // Only the endings are compared, since the LOG puts its own text before each message. The
    // lines are read before DestroyLog.
    EXPECT_THAT(LogLines(),
                ElementsAre(EndsWith(" Running: " + command), EndsWith(" ERROR-File not found: " + command)));
    DestroyLog();
}

} // namespace
} // namespace orvex
