#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/RunError.h"

namespace orvex {

class IEventLoop;

// Where a worker's progress goes: the progress dialog (interactive) or the LOG (silent).
class IProgressReporter {
public:
    virtual ~IProgressReporter() = default;
    virtual void outputLine(const std::string& text) = 0;
    virtual void outputCount(std::uint64_t count) = 0;
    // Bytes of the run's files read so far out of all it reads (total), and the file being read. Only reporters
    // that show such progress take it.
    virtual void outputBytes(std::uint64_t /*done*/, std::uint64_t /*total*/, const std::string& /*fileName*/) {}
};

// Silent reporter: every line becomes one LOG line on the calling thread; counts are dropped.
class LogReporter final : public IProgressReporter {
public:
    void outputLine(const std::string& text) override;
    void outputCount(std::uint64_t) override {}
};

// Base of every long-running worker: runs Execute() on its own thread at the given priority (0 idle .. 6
// time-critical), reports through its reporter only, watches a stop flag, keeps its own result code and hands its
// outcome to the end handler on the main loop.
class VisualThread {
public:
    VisualThread(IProgressReporter& reporter, int priority);
    virtual ~VisualThread();
    VisualThread(const VisualThread&) = delete;
    VisualThread& operator=(const VisualThread&) = delete;

    using EndHandler = std::function<void(const WorkerOutcome&)>;

    // Starts the thread; onTerminate is posted to loop with the outcome once Execute() has returned.
    void start(IEventLoop& loop, EndHandler onTerminate);
    // Runs Execute() on the calling thread (tests and nested use) and returns its outcome.
    WorkerOutcome runHere();
    void terminate() { m_terminated = true; }
    // The user's cancel: the result becomes Cancelled and the worker is asked to stop. A reason (a stop request's
    // own words) stands for "Cancelled by user" in ResultText and the outcome's message.
    void cancel(std::string reason = {});
    // RunErrorText of the result so far, the reason of Cancel for Cancelled when one was given.
    std::string resultText() const;
    bool terminated() const { return m_terminated; }
    void waitFor();
    bool finished() const { return m_finished; }
    // The result code so far; final once Finished().
    RunError result() const { return m_runError.get(); }
    WorkerOutcome outcome() const;

    virtual void outputLine(const std::string& text);
    virtual void outputCount(std::uint64_t count);
    void outputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName)
    {
        m_reporter.outputBytes(done, total, fileName);
    }

protected:
    virtual void execute() = 0;
    IProgressReporter& reporter() { return m_reporter; }
    int priority() const { return m_priority; }
    RunErrorCode& runError() { return m_runError; }
    const RunErrorCode& runError() const { return m_runError; }

private:
    IProgressReporter& m_reporter;
    int m_priority;
    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_finished{false};
    RunErrorCode m_runError;
    std::string m_exceptionText; // written by the worker before m_finished, read after it
    mutable std::mutex m_cancelSection;
    std::string m_cancelReason;
    std::thread m_thread;
};

} // namespace orvex
