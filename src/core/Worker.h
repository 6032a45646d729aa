#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orvex {

class IEventLoop;

// Where a worker's progress goes: the progress dialog (interactive) or the LOG (silent).
class IProgressReporter {
public:
    virtual ~IProgressReporter() = default;
    virtual void OutputLine(const std::string& text) = 0;
    virtual void OutputCount(std::uint64_t count) = 0;
};

// Silent reporter: every line becomes one LOG line on the calling thread; counts are dropped.
class TLogReporter final : public IProgressReporter {
public:
    void OutputLine(const std::string& text) override;
    void OutputCount(std::uint64_t) override {}
};

// Base of every long-running worker: runs Execute() on its own thread at the given priority (0 idle .. 6
// time-critical), reports through its reporter, watches a stop flag and announces its end on the main loop.
class TVisualThread {
public:
    TVisualThread(IProgressReporter& reporter, int priority);
    virtual ~TVisualThread();
    TVisualThread(const TVisualThread&) = delete;
    TVisualThread& operator=(const TVisualThread&) = delete;

    // Starts the thread; onTerminate is posted to loop once Execute() has returned.
    void Start(IEventLoop& loop, std::function<void()> onTerminate);
    // Runs Execute() on the calling thread (tests and nested use).
    void RunHere();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    void WaitFor();
    bool Finished() const { return FFinished; }

    virtual void OutputLine(const std::string& text);
    virtual void OutputCount(std::uint64_t count);

protected:
    virtual void Execute() = 0;
    IProgressReporter& Reporter() { return FReporter; }
    int Priority() const { return FPriority; }

private:
    IProgressReporter& FReporter;
    int FPriority;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    std::thread FThread;
};

} // namespace orvex
