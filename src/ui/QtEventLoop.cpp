/*
 * Maps posted calls and numbered timers to Qt's event loop. Timers live in a map from StartTimer
 * until StopTimer, which a single-shot timer calls for itself.
 */
#include "ui/QtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace orvex {

void TQtEventLoop::Post(std::function<void()> fn)
{
    // Queued, so fn runs later from the loop even when posted from this object's own thread.
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

IEventLoop::TimerId TQtEventLoop::StartTimer(std::chrono::milliseconds interval, bool repeating,
                                             std::function<void()> fn)
{
    const TimerId id = FNextId++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(!repeating);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, [this, id, repeating, fn = std::move(fn)] {
        // Dropped before fn runs, so fn may start new timers.
        if (!repeating)
            StopTimer(id);
        fn();
    });
    FTimers[id] = timer;
    timer->start();
    return id;
}

void TQtEventLoop::StopTimer(TimerId id)
{
    if (auto it = FTimers.find(id); it != FTimers.end()) {
        it->second->stop();
        // Deletion is deferred because the timer may be the one whose callback is running.
        it->second->deleteLater();
        FTimers.erase(it);
    }
}

void TQtEventLoop::Quit()
{
    QCoreApplication::quit();
}

} // namespace orvex
