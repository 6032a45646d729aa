#pragma once

#include <QObject>

#include <map>

#include "core/EventLoop.h"

class QTimer;

namespace orvex {

// The event-loop interface over Qt's main loop (QCoreApplication or QApplication).
class QtEventLoop final : public QObject, public IEventLoop {
public:
    void post(std::function<void()> fn) override;
    TimerId startTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> fn) override;
    void stopTimer(TimerId id) override;
    void quit() override;

private:
    std::map<TimerId, QTimer*> m_timers;
    TimerId m_nextId = 1;
};

} // namespace orvex
