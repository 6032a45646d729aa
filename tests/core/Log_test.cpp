/*
 * Checks the run log, the manual event loop and the worker threads that report through them. Log
 * lines are kept in memory and, when a file name is given, written to that file as well, with
 * limits on its old size and on the lines of one run. The log is shared by the whole process, so a
 * test creates the one it needs and closes or destroys it at the end. Worker tests run the loop
 * until the posted end of the thread quits it, then look at the outcome and the log.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "core/EventLoop.h"
#include "core/Log.h"
#include "core/Worker.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

TEST(Log, LineFormat)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 113 and 0 mean January 2013. Month and
    // day are written without a leading zero, the time with one.
    t.tm_year = 113;
    t.tm_mon = 0;
    t.tm_mday = 7;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(formatLogLine(t, "Success!"), "2013-1-7 08:05:09 Success!");
    EXPECT_EQ(formatLogLine(t, ""), "2013-1-7 08:05:09 ");
}

TEST(Log, SizeLimitDecidesAppendOrReplace)
{
    test::TempDir dir;
    // The two sizes lie on either side of 128 * 1024 = 131072 bytes. An old file one byte below
    // the limit is appended to, and one that reaches it is replaced.
    for (const long long size : {131071LL, 131072LL}) {
        // The line end takes two bytes, so size - 2 letters make the file exactly as long as
        // wanted.
        const std::string name = dir.write("Orvex.LOG", std::string(static_cast<size_t>(size - 2), 'x') + "\r\n");
        createLog(name, 5);
        addToLog("new line");
        closeLog();
        const std::string text = dir.read("Orvex.LOG");
        EXPECT_EQ(text.starts_with("xxx"), size == 131071) << size;
        EXPECT_TRUE(text.ends_with(" new line\r\n"));
    }
    // A setting of 42 gives 128 KiB, the same limit that 5 shows in the loop above.
    EXPECT_EQ(maxLogSizeBytes(42), 128 * 1024);
    EXPECT_EQ(maxLogSizeBytes(0), 4 * 1024);
}

// The file has one line end, CR LF, whatever line breaks the texts of its entries hold.
// Each line is in the file the moment it is added, so a run that is killed keeps its LOG; two runs that write at
// once keep each other's lines whole.
TEST(Log, LinesReachTheFileAsTheyAreAddedAndTwoRunsKeepEachOthersLines)
{
    test::TempDir dir;
    const std::string name = dir.write("Orvex.LOG", "2013-1-7 08:05:09 earlier run\r\n");
    createLog(name, 5);
    addToLog("first");
    EXPECT_TRUE(dir.read("Orvex.LOG").ends_with(" first\r\n"));
    // A second run of the same data folder, in another process.
    const pid_t other = fork();
    // The child inherits a copy of the parent's log, so it drops that and opens the file anew, as
    // a separate run would.
    if (other == 0) {
        destroyLog();
        createLog(name, 5);
        for (int i = 0; i < 200; ++i)
            addToLog("other " + std::to_string(i));
        // _exit ends the child at once. Returning from the test would remove the shared temporary
        // folder and run the remaining tests a second time, and a normal exit would flush output
        // buffers copied from the parent.
        _exit(0);
    }
    for (int i = 0; i < 200; ++i)
        addToLog("this " + std::to_string(i));
    int status = 0;
    // The child must have ended before the file is read, or some of its lines could still be
    // missing.
    waitpid(other, &status, 0);
    destroyLog(); // as if killed: no closing step
    const std::string text = dir.read("Orvex.LOG");
    EXPECT_TRUE(text.starts_with("2013-1-7 08:05:09 earlier run\r\n"));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    // One earlier line, "first" and 200 lines from each run make 402. A smaller count would mean
    // that one run had overwritten the other.
    EXPECT_EQ(lines, 402u);
    for (const char* each : {"this 199\r\n", "other 199\r\n", "this 0\r\n", "other 0\r\n"})
        EXPECT_NE(text.find(each), std::string::npos) << each;
}

// A long run keeps its head and its tail with the count of the lines between in their place; an old LOG that is no
// plain file is left as it is.
TEST(Log, LongRunKeepsHeadAndTailAndAnOldLogThatCannotBeOpenedStays)
{
    test::TempDir dir;
    const std::string name = dir.path() + "Orvex.LOG";
    createLog(name, 8);
    // The limit is 10000 lines, so the last one is number 10024. The first 5000 and the last 5000
    // stay, and the 25 between them, 5000 to 5024, are replaced by the count.
    for (std::size_t i = 0; i < kMaxRunLogLines + 25; ++i)
        addToLog("pairing " + std::to_string(i));
    // The extra line is the one that holds the count.
    EXPECT_EQ(logLines().size(), kMaxRunLogLines + 1);
    closeLog();
    const std::string text = dir.read("Orvex.LOG");
    const std::size_t countLine = text.find(" 25 LOG lines of this run were left out here\r\n");
    ASSERT_NE(countLine, std::string::npos);
    EXPECT_LT(text.find(" pairing 4999\r\n"), countLine);
    EXPECT_EQ(text.find(" pairing 5024\r\n"), std::string::npos);
    EXPECT_GT(text.find(" pairing 5025\r\n"), countLine);
    EXPECT_TRUE(text.ends_with(" pairing 10024\r\n"));

    const std::string elsewhere = dir.write("elsewhere.LOG", "old lines\r\n");
    std::filesystem::remove(name);
    // The log name now leads to another file through a link. The run still collects its lines in
    // memory, but neither the link nor its target may change.
    std::filesystem::create_symlink(elsewhere, name);
    createLog(name, 0);
    addToLog("new line");
    EXPECT_EQ(logLines().size(), 1u);
    closeLog();
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(dir.read("elsewhere.LOG"), "old lines\r\n");
}

// An import of 6,000 pairs writes two lines per pair; the failure that follows (a wrong DVBViewer), its on-screen
// messages and the run's end must all be in the file, in their order, with every left-out line counted.
TEST(Log, ErrorsOnScreenMessagesAndTheEndOfALongRunAreKept)
{
    test::TempDir dir;
    const std::string name = dir.path() + "Orvex.LOG";
    createLog(name, 8);
    // Collects the lines that must survive the cut, in the order they are added, while "added"
    // counts all lines for the balance at the end.
    std::vector<std::string> kept = {"OSD Message: Starting XMLTV EPG Import"};
    addToLog(kept.back());
    std::size_t added = 1;
    const auto pairs = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            addToLog("Paired: channel " + std::to_string(i));
            addToLog("  XMLTV id ch" + std::to_string(i) + ".example");
            added += 2;
        }
    };
    // The 12000 lines of these pairs already exceed the limit, so the error lines that follow fall
    // into the part that would normally be left out.
    pairs(0, 6000);
    for (const char* line : {"ERROR: Connected to wrong instance of DVBViewer", "OSD ErrorMessage: Import EPG Error",
                             "EXCEPTION MESSAGE---EOrvex:wrong instance"}) {
        kept.emplace_back(line);
        addToLog(line);
        ++added;
    }
    // Another 8000 lines push the errors far from the end as well, so being among the last lines
    // cannot be what saves them.
    pairs(6000, 4000);
    for (const char* line : {"OSD ErrorMessage: Inspect LOG file", "ERROR: Connected to wrong instance of DVBViewer",
                             "PostMessage(Handle, EXIT_MESSAGE, 1, 0)", "ExecuteEndAction called"}) {
        kept.emplace_back(line);
        addToLog(line);
        ++added;
    }
    closeLog();

    std::vector<std::string> lines;
    const std::string text = dir.read("Orvex.LOG");
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::size_t textStart = text.find(' ', text.find(' ', at) + 1) + 1; // after "Y-M-D hh:mm:ss "
        lines.push_back(text.substr(textStart, end - textStart));
    }
    std::size_t next = 0, written = 0, leftOut = 0;
    for (const std::string& line : lines) {
        // Walks through the expected lines in step with the file, so a line counts only if those
        // before it were already found. The repeated ERROR line therefore has to appear twice.
        if (next < kept.size() && line == kept[next])
            ++next;
        // Each count line starts with its number, which is added up, as several gaps may have been
        // cut. Other lines count as written.
        if (const std::size_t at = line.find(" LOG lines of this run were left out here"); at != std::string::npos)
            leftOut += std::stoul(line.substr(0, at));
        else
            ++written;
    }
    EXPECT_EQ(next, kept.size()) << "missing: " << (next < kept.size() ? kept[next] : "");
    // 1 + 12000 + 3 + 8000 + 4 = 20008 lines went in, and each must be either in the file or in
    // one of the counts.
    EXPECT_EQ(written + leftOut, added);
    EXPECT_EQ(lines.back(), "ExecuteEndAction called");
    // Keeping the important lines may exceed the normal limit only by those lines and one tail, so
    // the file stays bounded.
    EXPECT_LE(written, kMaxRunLogLines + kept.size() + kLogTailLines);
}

TEST(Log, PeerTextIsPrintableAndBounded)
{
    // An escaped line break keeps text from a peer on one line, so it cannot pass for a log entry
    // with its own date. Valid UTF-8 such as ü stays readable. The final \xC3 begins a character
    // that does not follow, so it is shown as a byte.
    const std::pair<std::string, std::string> cases[] = {
        {"Success!", "Success!"},
        {"1.0\r\n2013-1-7 08:05:09 OSD Message: Success!", "1.0\\r\\n2013-1-7 08:05:09 OSD Message: Success!"},
        {"tab\there\x01\x7F", "tab\\there\\x01\\x7F"},
        {"Grüße \xFF\xC3", "Grüße \\xFF\\xC3"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(peerTextForLog(text), shown) << text;
    // The length limit counts the bytes kept: 10 of 50 stay and the other 40 are reported.
    EXPECT_EQ(peerTextForLog(std::string(50, 'a'), 10), std::string(10, 'a') + "... (40 more bytes)");
}

TEST(Log, EveryLineBreakBecomesCRLF)
{
    // A CR LF pair is one break and stays. A lone CR or LF becomes a pair, so "\n\r", which is the
    // wrong way round, counts as two breaks.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\r\nb", "a\r\nb"},
        {"OXml SAX\nlibxml2\nMIT", "OXml SAX\r\nlibxml2\r\nMIT"},
        {"\n\rERROR TYPE: x\n\r", "\r\n\r\nERROR TYPE: x\r\n\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"\r\n\r\n", "\r\n\r\n"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withCRLFLineBreaks(text), expected) << text;

    test::TempDir dir;
    const std::string name = dir.write("Orvex.LOG", "2013-1-7 08:05:09 old\r\nlast run\r\n");
    createLog(name, 5);
    addToLog("engine\nlicence");
    addToLog("\n\rERROR TYPE: x\n\r");
    closeLog();
    const std::string text = dir.read("Orvex.LOG");
    // Looks at both halves of each pair: a CR must be followed by LF, and an LF must have a CR
    // before it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            EXPECT_EQ(text.substr(i, 2), "\r\n") << "at " << i;
        } else if (text[i] == '\n') {
            EXPECT_EQ(text.substr(i - 1, 2), "\r\n") << "at " << i;
        }
    }
    EXPECT_TRUE(text.starts_with("2013-1-7 08:05:09 old\r\nlast run\r\n")) << text;
    EXPECT_NE(text.find(" engine\r\nlicence\r\n"), std::string::npos) << text;
    // The text's own final "\n\r" gives two line ends, and the entry's line end adds the third.
    EXPECT_TRUE(text.ends_with(" \r\n\r\nERROR TYPE: x\r\n\r\n\r\n")) << text;
}

TEST(Log, NothingWithoutALogAndUnwritableFileIsIgnored)
{
    destroyLog();
    addToLog("dropped");
    EXPECT_TRUE(logLines().empty());
    // The file cannot be created because its folder is missing. Logging goes on in memory and
    // adding a line must not fail.
    createLog("/nonexistent-folder/Orvex.LOG", 5);
    addToLog("kept");
    EXPECT_EQ(logLines().size(), 1u);
    closeLog();
    EXPECT_FALSE(logExists());
}

TEST(Log, ConcurrentLinesStayWhole)
{
    createLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            LogReporter reporter;
            for (int i = 0; i < 500; ++i)
                reporter.outputLine("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    const auto lines = logLines();
    // 8 threads with 500 lines each make 4000, so a lost line shows in the count and a torn one in
    // the search below.
    EXPECT_EQ(lines.size(), 4000u);
    for (const auto& line : lines)
        EXPECT_NE(line.find(" line "), std::string::npos);
    destroyLog();
}

TEST(Log, EchoSeesEveryLineInTheLogsOrderAndNothingWithoutALog)
{
    std::vector<std::string> echoed;
    // The callback adds to the vector without a lock, so it depends on the log calling it for one
    // line at a time, even with several threads writing.
    setLogEcho([&echoed](const std::string& line) { echoed.push_back(line); });
    destroyLog();
    addToLog("dropped");
    EXPECT_TRUE(echoed.empty());
    createLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                addToLog("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& th : threads)
        th.join();
    // The threads mix their lines in an unknown order, so the echo is compared with the log itself
    // and not with a fixed list.
    EXPECT_EQ(echoed, logLines());
    // The callback refers to a local vector and has to be taken out before the test ends. The line
    // added next shows that it is gone, as the count stays at 4 * 200 = 800.
    setLogEcho({});
    addToLog("quiet");
    EXPECT_EQ(echoed.size(), 800u);
    destroyLog();
}

TEST(EventLoop, TimersFireInVirtualTimeOrder)
{
    ManualEventLoop loop;
    std::vector<std::string> seen;
    int ticks = 0;
    // Declared ahead of the timer because the callback needs the id to stop it, and the id is
    // known only once startTimer has returned.
    IEventLoop::TimerId repeating = 0;
    repeating = loop.startTimer(std::chrono::minutes(1), true, [&] {
        seen.push_back("tick" + std::to_string(++ticks));
        if (ticks == 3)
            loop.stopTimer(repeating);
    });
    loop.startTimer(std::chrono::seconds(150), false, [&] { seen.emplace_back("once"); });
    loop.post([&] { seen.emplace_back("posted"); });
    loop.advance(std::chrono::minutes(10));
    // Ticks fall at 60, 120 and 180 seconds and the single timer at 150, between the second and
    // the third. The posted call comes before them. Stopping in the third tick keeps the other
    // seven minutes quiet.
    EXPECT_EQ(seen, (std::vector<std::string>{"posted", "tick1", "tick2", "once", "tick3"}));
}

class CountingWorker : public VisualThread {
public:
    using VisualThread::VisualThread;

protected:
    void execute() override
    {
        // The stop request is looked at before each step, so a worker cancelled before it starts
        // writes nothing.
        for (int i = 0; i < 3 && !terminated(); ++i)
            outputLine("step " + std::to_string(i));
    }
};

TEST(Worker, EndIsPostedToTheLoop)
{
    createLog();
    LogReporter reporter;
    CountingWorker worker(reporter, 1);
    ManualEventLoop loop;
    bool ended = false;
    // The callback arrives through the loop, so it needs loop.run() below, and its quit() is what
    // lets that call return.
    worker.start(loop, [&](const WorkerOutcome& outcome) {
        ended = true;
        EXPECT_FALSE(outcome.failed());
        EXPECT_EQ(outcome.m_message, "");
        loop.quit();
    });
    loop.run();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(worker.finished());
    // Only the three steps are logged: a normal end adds no line of its own.
    EXPECT_EQ(logLines().size(), 3u);
    destroyLog();
}

// A worker whose body sets a code and then lets an exception escape.
class ThrowingWorker final : public VisualThread {
public:
    using VisualThread::VisualThread;

protected:
    void execute() override
    {
        // The code is set before the throw to show that an escaping exception does not replace it.
        runError().set(RunError::ReadingFile);
        throw std::runtime_error("disk on fire");
    }
};

TEST(Worker, OutcomeCarriesCodeMessageAndTheEscapedException)
{
    createLog();
    LogReporter reporter;
    ThrowingWorker worker(reporter, 1);
    ManualEventLoop loop;
    WorkerOutcome seen;
    worker.start(loop, [&](const WorkerOutcome& outcome) {
        seen = outcome;
        loop.quit();
    });
    loop.run();
    EXPECT_EQ(seen.m_code, RunError::ReadingFile);
    // The message comes from the code, while the exception's own text is kept separately and goes
    // to the log with its type.
    EXPECT_EQ(seen.m_message, "ERROR: Reading File");
    EXPECT_EQ(seen.m_exceptionText, "disk on fire");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("EXCEPTION MESSAGE---std::runtime_error:disk on fire"), std::string::npos);
    destroyLog();
}

// A stop request's reason stands for the user's "Cancelled by user" in what the worker reports.
TEST(Worker, CancelSetsCancelledAndStops)
{
    // An empty reason falls back to the standard text, and a given one takes its place.
    const std::pair<std::string, std::string> cases[] = {{"", "Cancelled by user"},
                                                         {"Stopped by signal SIGTERM", "Stopped by signal SIGTERM"}};
    for (const auto& [reason, text] : cases) {
        LogReporter reporter;
        CountingWorker worker(reporter, 1);
        // Cancelled before it runs, so the result does not depend on timing. runHere returns the
        // outcome directly and needs no event loop.
        worker.cancel(reason);
        EXPECT_TRUE(worker.terminated());
        const WorkerOutcome outcome = worker.runHere();
        EXPECT_EQ(outcome.m_code, RunError::Cancelled);
        EXPECT_EQ(outcome.m_message, "ERROR: " + text);
        // resultText gives the bare reason, without the "ERROR: " that the outcome's message puts
        // in front.
        EXPECT_EQ(worker.resultText(), text);
    }
}

} // namespace
} // namespace orvex
