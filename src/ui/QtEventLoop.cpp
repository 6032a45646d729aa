/*
 * Runs callbacks on Qt's event loop and keeps the running timers in a map by id.
 */
#include "ui/QtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace orvex {

void QtEventLoop::post(std::function<void()> fn)
{
    // Queued even on this object's own thread, so fn never runs inside post().
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

IEventLoop::TimerId QtEventLoop::startTimer(std::chrono::milliseconds interval, bool repeating,
                                            std::function<void()> fn)
{
    const TimerId id = m_nextId++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(!repeating);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, [this, id, repeating, fn = std::move(fn)] {
        // A one-shot timer leaves the map before fn() runs, so stopping it there does nothing.
        if (!repeating)
            stopTimer(id);
        fn();
    });
    m_timers[id] = timer;
    timer->start();
    return id;
}

void QtEventLoop::stopTimer(TimerId id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second->stop();
        // fn may stop its own timer; deleting it at once would destroy the lambda still running.
        it->second->deleteLater();
        m_timers.erase(it);
    }
}

void QtEventLoop::quit()
{
    QCoreApplication::quit();
}

} // namespace orvex
