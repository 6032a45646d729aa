/*
 * Runs the grabber as a child process, collects the end of its standard error while polling for
 * its exit, and logs the outcome. Execute resolves and checks the program path, then RunProgram
 * starts it, loops until it ends or has to be killed, and writes the closing lines. Failures
 * travel as a result code plus, for a failed start, an exception that Execute catches. Memory
 * stays bounded because the output goes through a small line buffer that drops the oldest lines.
 */
#include "grab/GrabThread.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "platform/ProcessInfo.h"
#include "text/UrlText.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <thread>

namespace orvex {

namespace {

// The last lines of a stream, each bounded, read piece by piece however large the stream.
class TTailLines {
public:
    explicit TTailLines(std::size_t count) : FCount(count) {}

    void Add(std::string_view data)
    {
        // FCurrent lives on between calls, so a line split over two reads is joined again. Bytes
        // past the first 1000 of a line are dropped until its line feed.
        for (const char c : data) {
            if (c == '\n') {
                Push();
            } else if (FCurrent.size() < kMaxLineBytes) {
                FCurrent += c;
            }
            // Tells Finish whether an unterminated line is pending: "abc" leaves it true, "abc\n"
            // leaves it false, so no empty last line is added.
            FOpen = c != '\n';
        }
    }
    std::deque<std::string> Finish()
    {
        if (FOpen)
            Push();
        return std::move(FLines);
    }

private:
    static constexpr std::size_t kMaxLineBytes = 1000;

    void Push()
    {
        if (!FCurrent.empty() && FCurrent.back() == '\r')
            FCurrent.pop_back();
        FLines.push_back(std::move(FCurrent));
        // A moved-from string has an unspecified value, so it must be cleared before the next line
        // is gathered.
        FCurrent.clear();
        if (FLines.size() > FCount)
            FLines.pop_front();
    }

    std::size_t FCount;
    std::string FCurrent;
    bool FOpen = false;
    std::deque<std::string> FLines;
};

std::string EndText(const platform::TProcessState& state)
{
    if (state.Signal != 0)
        return "Grabber ended by signal " + std::to_string(state.Signal) + ": ";
    return "Grabber exit code " + std::to_string(state.ExitCode) + ": ";
}

} // namespace

// A configured limit below one minute is raised to one minute, so zero does not mean unlimited.
TGrabThread::TGrabThread(IProgressReporter& reporter, std::string grabber, std::string parameters,
                         std::string workingDirectory)
    : TVisualThread(reporter, kGrabPriority),
      ExecuteFile(std::move(grabber)),
      ParamString(std::move(parameters)),
      WorkingDirectory(std::move(workingDirectory)),
      TimeLimit(std::chrono::minutes(std::max(Globals().GrabberTimeLimit, 1)))
{
}

std::string TGrabThread::Command() const
{
    // For report lines only; the process is started with the unmasked parameters.
    return text::HideUrlPasswords(ExecuteFile + " " + ParamString);
}

void TGrabThread::Execute()
{
    // Overwrites the member, so every later report line shows the resolved path.
    ExecuteFile = ExpandDataRelative(ExecuteFile);
    OutputLine("Running: " + Command());
    if (!platform::FileExists(ExecuteFile)) {
        RunError().Set(TRunError::FileNotFound);
        OutputLine("ERROR-File not found: " + Command());
        return;
    }
    try {
        RunProgram();
    } catch (const std::exception&) {
        OutputLine("Running: " + Command());
        OutputLine("  produced an error");
        // A failed start has already set GrabberNotStarted, which SetIfNone leaves in place.
        RunError().SetIfNone(TRunError::GrabberFailed);
    }
}

void TGrabThread::RunProgram()
{
    // The grabber runs at this worker's low priority.
    const platform::TStartedProcess started =
        platform::StartWatchedProcess(ExecuteFile, ParamString, WorkingDirectory, platform::CurrentThreadNiceness());
    if (started.Pid < 0) {
        OutputLine("ERROR-Failed to launch: " + Command());
        RunError().Set(TRunError::GrabberNotStarted);
        throw std::runtime_error(started.ErrorText);
    }
    // Standard error is read while the program runs, so a talkative grabber never blocks on a full pipe.
    TTailLines stdErr(kStdErrLines);
    // The steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + TimeLimit;
    // An interval of zero or less becomes 1 ms here.
    const int waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(FPollInterval.count(), 1));
    bool open = true;
    platform::TProcessState state;
    std::string failure;
    // The exit is tested before the stop request and the deadline, so a program that has already
    // ended is not reported as killed, even if its limit has passed meanwhile.
    while ((state = platform::PollProcess(started.Pid)).Running) {
        if (Terminated())
            failure = "ERROR-Grabber stopped: ";
        else if (std::chrono::steady_clock::now() >= deadline)
            failure = "ERROR-Grabber killed after its time limit (GrabberTimeLimit): ";
        if (!failure.empty()) {
            platform::KillProcessGroup(started.Pid);
            // Takes the final state after the kill, because the exit status line below is built
            // from it.
            state = platform::WaitProcess(started.Pid);
            break;
        }
        std::string data;
        // The pipe can close while the program still runs; sleeping then takes over the waiting,
        // which keeps the loop from spinning.
        if (open)
            open = platform::ReadPipe(started.StdErr, data, waitMs);
        else
            std::this_thread::sleep_for(FPollInterval);
        stdErr.Add(data);
    }
    // What the program wrote just before it ended (its children may hold the pipe open: no waiting for them).
    for (std::string data; open && platform::ReadPipe(started.StdErr, data, 0) && !data.empty(); data.clear())
        stdErr.Add(data);
    close(started.StdErr);
    if (failure.empty())
        OutputLine("Finished: " + Command());
    else
        OutputLine(failure + Command());
    OutputLine(EndText(state) + Command());
    const std::deque<std::string> lines = stdErr.Finish();
    if (!lines.empty()) {
        OutputLine("Grabber standard error (last " + std::to_string(lines.size()) + " lines): " + Command());
        for (const std::string& line : lines)
            OutputLine("  " + PeerTextForLog(line));
    }
    // Only a stop or the time limit fails the grab here; the exit code is logged but sets no
    // result.
    if (!failure.empty())
        RunError().SetIfNone(TRunError::GrabberFailed);
}

} // namespace orvex
