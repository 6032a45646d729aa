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
    virtual void post(std::function<void()> fn) = 0;
    virtual TimerId startTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> fn) = 0;
    virtual void stopTimer(TimerId id) = 0;
    // Ends Run() after the current handler returns.
    virtual void quit() = 0;
};

// A loop with virtual time for tests: timers fire in order of their due time without real waiting.
// Run() handles posted work (also from other threads), and when nothing is posted it jumps to the next timer,
// or waits for a post when there is no timer.
class ManualEventLoop final : public IEventLoop {
public:
    void post(std::function<void()> fn) override;
    TimerId startTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> fn) override;
    void stopTimer(TimerId id) override;
    void quit() override;

    void run();
    // Runs everything posted so far and the timers due within the next `by` of virtual time.
    void advance(std::chrono::milliseconds by);
    bool quitRequested() const { return m_quit; }
    std::chrono::milliseconds now() const { return m_now; }

private:
    struct Timer {
        std::chrono::milliseconds due;
        std::chrono::milliseconds interval;
        bool repeating;
        std::function<void()> fn;
    };
    bool runPosted();
    bool fireNextTimer(std::chrono::milliseconds limit);

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_queue;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    std::chrono::milliseconds m_now{0};
    bool m_quit = false;
};

} // namespace orvex
