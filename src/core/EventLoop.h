#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace orvex {

// The main thread's message loop as the silent-run state machine sees it.
class IEventLoop {
public:
    using TimerId = std::uint64_t;
    virtual ~IEventLoop() = default;
    // Queues fn to run on the loop's thread; callable from any thread.
    virtual void Post(std::function<void()> fn) = 0;
    virtual TimerId StartTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> fn) = 0;
    virtual void StopTimer(TimerId id) = 0;
    // Ends Run() after the current handler returns.
    virtual void Quit() = 0;
};

// A loop with virtual time for tests: timers fire in order of their due time without real waiting.
// Run() handles posted work (also from other threads), and when nothing is posted it jumps to the next timer,
// or waits for a post when there is no timer.
class TManualEventLoop final : public IEventLoop {
public:
    void Post(std::function<void()> fn) override;
    TimerId StartTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> fn) override;
    void StopTimer(TimerId id) override;
    void Quit() override;

    void Run();
    // Runs everything posted so far and the timers due within the next `by` of virtual time.
    void Advance(std::chrono::milliseconds by);
    bool QuitRequested() const { return FQuit; }
    std::chrono::milliseconds Now() const { return FNow; }

private:
    struct TTimer {
        std::chrono::milliseconds Due;
        std::chrono::milliseconds Interval;
        bool Repeating;
        std::function<void()> Fn;
    };
    bool RunPosted();
    bool FireNextTimer(std::chrono::milliseconds limit);

    std::mutex FMutex;
    std::condition_variable FPosted;
    std::deque<std::function<void()>> FQueue;
    std::map<TimerId, TTimer> FTimers;
    TimerId FNextId = 1;
    std::chrono::milliseconds FNow{0};
    bool FQuit = false;
};

} // namespace orvex
