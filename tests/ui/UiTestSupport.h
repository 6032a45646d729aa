#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/Worker.h"
#include "ui/WindowControls.h"

namespace orvex::ui::test {

// Processes events until done() holds or timeoutMs passes; the result of the last check.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

inline QPushButton* button(const QWidget& window, const QString& name)
{
    return window.findChild<QPushButton*>(name);
}

// A worker that reports a line and a rising count every few milliseconds until it is stopped or released.
class ScriptedWorker final : public VisualThread {
public:
    explicit ScriptedWorker(IProgressReporter& reporter, std::atomic<bool>* release = nullptr)
        : VisualThread(reporter, 3), m_release(release)
    {
    }

protected:
    void execute() override
    {
        std::uint64_t count = 0;
        outputLine("Working");
        while (!terminated() && !(m_release && *m_release)) {
            outputCount(++count);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        outputLine("Stopped");
    }

private:
    std::atomic<bool>* m_release;
};

} // namespace orvex::ui::test
