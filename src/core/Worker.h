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
    virtual void OutputLine(const std::string& text) = 0;
    virtual void OutputCount(std::uint64_t count) = 0;
    // Bytes of the run's files read so far out of all it reads (total), and the file being read. Only reporters
    // that show such progress take it.
    virtual void OutputBytes(std::uint64_t /*done*/, std::uint64_t /*total*/, const std::string& /*fileName*/) {}
};

// Silent reporter: every line becomes one LOG line on the calling thread; counts are dropped.
class TLogReporter final : public IProgressReporter {
public:
    void OutputLine(const std::string& text) override;
    void OutputCount(std::uint64_t) override {}
};

// Base of every long-running worker: runs Execute() on its own thread at the given priority (0 idle .. 6
// time-critical), reports through its reporter only, watches a stop flag, keeps its own result code and hands its
// outcome to the end handler on the main loop.
class TVisualThread {
public:
    TVisualThread(IProgressReporter& reporter, int priority);
    virtual ~TVisualThread();
    TVisualThread(const TVisualThread&) = delete;
    TVisualThread& operator=(const TVisualThread&) = delete;

    using TEndHandler = std::function<void(const TWorkerOutcome&)>;

    // Starts the thread; onTerminate is posted to loop with the outcome once Execute() has returned.
    void Start(IEventLoop& loop, TEndHandler onTerminate);
    // Runs Execute() on the calling thread (tests and nested use) and returns its outcome.
    TWorkerOutcome RunHere();
    void Terminate() { FTerminated = true; }
    // The user's cancel: the result becomes Cancelled and the worker is asked to stop. A reason (a stop request's
    // own words) stands for "Cancelled by user" in ResultText and the outcome's message.
    void Cancel(std::string reason = {});
    // RunErrorText of the result so far, the reason of Cancel for Cancelled when one was given.
    std::string ResultText() const;
    bool Terminated() const { return FTerminated; }
    void WaitFor();
    bool Finished() const { return FFinished; }
    // The result code so far; final once Finished().
    TRunError Result() const { return FRunError.Get(); }
    TWorkerOutcome Outcome() const;

    virtual void OutputLine(const std::string& text);
    virtual void OutputCount(std::uint64_t count);
    void OutputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName)
    {
        FReporter.OutputBytes(done, total, fileName);
    }

protected:
    virtual void Execute() = 0;
    IProgressReporter& Reporter() { return FReporter; }
    int Priority() const { return FPriority; }
    TRunErrorCode& RunError() { return FRunError; }
    const TRunErrorCode& RunError() const { return FRunError; }

private:
    IProgressReporter& FReporter;
    int FPriority;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    TRunErrorCode FRunError;
    std::string FExceptionText; // written by the worker before FFinished, read after it
    mutable std::mutex FCancelSection;
    std::string FCancelReason;
    std::thread FThread;
};

} // namespace orvex
