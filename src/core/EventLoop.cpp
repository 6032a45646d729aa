/*
 * Runs queued work and timers on the calling thread against a clock that moves only when a timer
 * fires or advance() ends. Both run() and advance() drain the queue before each timer, so posted
 * work goes ahead of a timer that is due. One mutex guards the queue, timers and quit flag, and
 * handlers run with it released so that they can call back into the loop. Quitting is final:
 * nothing resets the flag, and work still queued is not run.
 */
#include "core/EventLoop.h"

namespace orvex {

void ManualEventLoop::post(std::function<void()> fn)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(fn));
    }
    m_posted.notify_one();
}

IEventLoop::TimerId ManualEventLoop::startTimer(std::chrono::milliseconds interval, bool repeating,
                                                std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    const TimerId id = m_nextId++;
    m_timers.emplace(id, Timer{m_now + interval, interval, repeating, std::move(fn)});
    return id;
}

void ManualEventLoop::stopTimer(TimerId id)
{
    std::lock_guard lock(m_mutex);
    m_timers.erase(id);
}

void ManualEventLoop::quit()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_posted.notify_one();
}

bool ManualEventLoop::runPosted()
{
    bool ran = false;
    while (true) {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty() || m_quit)
                return ran;
            fn = std::move(m_queue.front());
            m_queue.pop_front();
        }
        fn();
        ran = true;
    }
}

bool ManualEventLoop::fireNextTimer(std::chrono::milliseconds limit)
{
    std::function<void()> fn;
    {
        std::lock_guard lock(m_mutex);
        auto next = m_timers.end();
        // The strict comparison over a map ordered by id lets the timer started first win when due
        // times are equal.
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (next == m_timers.end() || it->second.due < next->second.due)
                next = it;
        if (next == m_timers.end() || next->second.due > limit || m_quit)
            return false;
        m_now = next->second.due;
        // The function is copied because a repeating timer's handler may stop its own timer, which
        // destroys the stored one.
        fn = next->second.fn;
        if (next->second.repeating)
            next->second.due += next->second.interval;
        else
            m_timers.erase(next);
    }
    fn();
    return true;
}

void ManualEventLoop::run()
{
    while (true) {
        runPosted();
        std::unique_lock lock(m_mutex);
        if (m_quit)
            return;
        if (!m_queue.empty())
            continue;
        if (!m_timers.empty()) {
            // fireNextTimer() takes the same non-recursive mutex, so holding it here would
            // deadlock.
            lock.unlock();
            fireNextTimer(std::chrono::milliseconds::max());
            continue;
        }
        m_posted.wait(lock, [this] { return m_quit || !m_queue.empty(); });
    }
}

void ManualEventLoop::advance(std::chrono::milliseconds by)
{
    // With a repeating 1000 ms timer started at 0, advance(2500) fires it at 1000 and 2000, then
    // leaves the clock at 2500.
    const auto limit = m_now + by;
    do {
        runPosted();
    } while (fireNextTimer(limit));
    runPosted();
    std::lock_guard lock(m_mutex);
    if (!m_quit)
        m_now = limit;
}

} // namespace orvex
