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
class TailLines {
public:
    explicit TailLines(std::size_t count) : m_count(count) {}

    void add(std::string_view data)
    {
        for (const char c : data) {
            if (c == '\n') {
                push();
            } else if (m_current.size() < kMaxLineBytes) {
                m_current += c;
            }
            m_open = c != '\n';
        }
    }
    std::deque<std::string> finish()
    {
        if (m_open)
            push();
        return std::move(m_lines);
    }

private:
    static constexpr std::size_t kMaxLineBytes = 1000;

    void push()
    {
        if (!m_current.empty() && m_current.back() == '\r')
            m_current.pop_back();
        m_lines.push_back(std::move(m_current));
        m_current.clear();
        if (m_lines.size() > m_count)
            m_lines.pop_front();
    }

    std::size_t m_count;
    std::string m_current;
    bool m_open = false;
    std::deque<std::string> m_lines;
};

std::string endText(const platform::ProcessState& state)
{
    if (state.signal != 0)
        return "Grabber ended by signal " + std::to_string(state.signal) + ": ";
    return "Grabber exit code " + std::to_string(state.exitCode) + ": ";
}

} // namespace

GrabThread::GrabThread(IProgressReporter& reporter, std::string grabber, std::string parameters,
                       std::string workingDirectory)
    : VisualThread(reporter, kGrabPriority),
      m_executeFile(std::move(grabber)),
      m_paramString(std::move(parameters)),
      m_workingDirectory(std::move(workingDirectory)),
      m_timeLimit(std::chrono::minutes(std::max(globals().grabberTimeLimit, 1)))
{
}

std::string GrabThread::command() const
{
    return text::hideUrlPasswords(m_executeFile + " " + m_paramString);
}

void GrabThread::execute()
{
    m_executeFile = expandDataRelative(m_executeFile);
    outputLine("Running: " + command());
    if (!platform::fileExists(m_executeFile)) {
        runError().set(RunError::FileNotFound);
        outputLine("ERROR-File not found: " + command());
        return;
    }
    try {
        runProgram();
    } catch (const std::exception&) {
        outputLine("Running: " + command());
        outputLine("  produced an error");
        runError().setIfNone(RunError::GrabberFailed);
    }
}

void GrabThread::runProgram()
{
    // The grabber runs at this worker's low priority.
    const platform::StartedProcess started = platform::startWatchedProcess(
        m_executeFile, m_paramString, m_workingDirectory, platform::currentThreadNiceness());
    if (started.pid < 0) {
        outputLine("ERROR-Failed to launch: " + command());
        runError().set(RunError::GrabberNotStarted);
        throw std::runtime_error(started.errorText);
    }
    // Standard error is read while the program runs, so a talkative grabber never blocks on a full pipe.
    TailLines stdErr(kStdErrLines);
    const auto deadline = std::chrono::steady_clock::now() + m_timeLimit;
    const int waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(m_pollInterval.count(), 1));
    bool open = true;
    platform::ProcessState state;
    std::string failure;
    while ((state = platform::pollProcess(started.pid)).running) {
        if (terminated())
            failure = "ERROR-Grabber stopped: ";
        else if (std::chrono::steady_clock::now() >= deadline)
            failure = "ERROR-Grabber killed after its time limit (GrabberTimeLimit): ";
        if (!failure.empty()) {
            platform::killProcessGroup(started.pid);
            state = platform::waitProcess(started.pid);
            break;
        }
        std::string data;
        if (open)
            open = platform::readPipe(started.stdErr, data, waitMs);
        else
            std::this_thread::sleep_for(m_pollInterval);
        stdErr.add(data);
    }
    // What the program wrote just before it ended (its children may hold the pipe open: no waiting for them).
    for (std::string data; open && platform::readPipe(started.stdErr, data, 0) && !data.empty(); data.clear())
        stdErr.add(data);
    close(started.stdErr);
    if (failure.empty())
        outputLine("Finished: " + command());
    else
        outputLine(failure + command());
    outputLine(endText(state) + command());
    const std::deque<std::string> lines = stdErr.finish();
    if (!lines.empty()) {
        outputLine("Grabber standard error (last " + std::to_string(lines.size()) + " lines): " + command());
        for (const std::string& line : lines)
            outputLine("  " + peerTextForLog(line));
    }
    if (!failure.empty())
        runError().setIfNone(RunError::GrabberFailed);
}

} // namespace orvex
