/*
 * Implements a single-threaded loop on a virtual clock, where posted functions run before timers
 * and FNow jumps from one due time to the next. FMutex guards the queue, timers and quit flag, and
 * is released before a handler runs, since handlers call Post, StopTimer or Quit, which lock it
 * again.
 */
#include "core/EventLoop.h"

namespace orvex {

void TManualEventLoop::Post(std::function<void()> fn)
{
    {
        std::lock_guard lock(FMutex);
        FQueue.push_back(std::move(fn));
    }
    FPosted.notify_one();
}

IEventLoop::TimerId TManualEventLoop::StartTimer(std::chrono::milliseconds interval, bool repeating,
                                                 std::function<void()> fn)
{
    std::lock_guard lock(FMutex);
    const TimerId id = FNextId++;
    FTimers.emplace(id, TTimer{FNow + interval, interval, repeating, std::move(fn)});
    return id;
}

void TManualEventLoop::StopTimer(TimerId id)
{
    std::lock_guard lock(FMutex);
    FTimers.erase(id);
}

void TManualEventLoop::Quit()
{
    {
        std::lock_guard lock(FMutex);
        FQuit = true;
    }
    FPosted.notify_one();
}

bool TManualEventLoop::RunPosted()
{
    bool ran = false;
    while (true) {
        std::function<void()> fn;
        {
            std::lock_guard lock(FMutex);
            // Quit is checked before each function, so whatever is still queued then never runs.
            if (FQueue.empty() || FQuit)
                return ran;
            fn = std::move(FQueue.front());
            FQueue.pop_front();
        }
        fn();
        ran = true;
    }
}

bool TManualEventLoop::FireNextTimer(std::chrono::milliseconds limit)
{
    std::function<void()> fn;
    {
        std::lock_guard lock(FMutex);
        auto next = FTimers.end();
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
            if (next == FTimers.end() || it->second.Due < next->second.Due)
                next = it;
        if (next == FTimers.end() || next->second.Due > limit || FQuit)
            return false;
        FNow = next->second.Due;
        // Copied, not moved: a repeating timer needs it again, and the handler may erase its own
        // entry.
        fn = next->second.Fn;
        if (next->second.Repeating)
            next->second.Due += next->second.Interval;
        else
            FTimers.erase(next);
    }
    fn();
    return true;
}

void TManualEventLoop::Run()
{
    while (true) {
        RunPosted();
        std::unique_lock lock(FMutex);
        if (FQuit)
            return;
        if (!FQueue.empty())
            continue;
        if (!FTimers.empty()) {
            // FireNextTimer locks the same mutex, so holding on to it here would deadlock.
            lock.unlock();
            FireNextTimer(std::chrono::milliseconds::max());
            continue;
        }
        FPosted.wait(lock, [this] { return FQuit || !FQueue.empty(); });
    }
}

void TManualEventLoop::Advance(std::chrono::milliseconds by)
{
    const auto limit = FNow + by;
    do {
        RunPosted();
    } while (FireNextTimer(limit));
    RunPosted();
    std::lock_guard lock(FMutex);
    // Advancing 150 seconds with a one-minute timer fires it at 60 and 120, then sets the clock to
    // 150. After a quit it stays at the last timer fired.
    if (!FQuit)
        FNow = limit;
}

} // namespace orvex
