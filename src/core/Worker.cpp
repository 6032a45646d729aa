/*
 * Runs a worker's execute() on a new thread or on the caller's, catches what escapes it and builds
 * the outcome from result code, cancel reason and exception text. start() wraps runHere() and
 * posts the outcome to the loop, while cancel() may come from another thread meanwhile.
 */
#include "core/Worker.h"

#include "core/EventLoop.h"
#include "core/Log.h"
#include "core/OrvexException.h"
#include "platform/Platform.h"

namespace orvex {

void LogReporter::outputLine(const std::string& text)
{
    addToLog(text);
}

VisualThread::VisualThread(IProgressReporter& reporter, int priority) : m_reporter(reporter), m_priority(priority) {}

VisualThread::~VisualThread()
{
    // Destroying a joinable std::thread ends the process. The join only waits and does not request
    // a stop; derived members are already gone here, so a derived worker must be finished earlier.
    if (m_thread.joinable())
        m_thread.join();
}

void VisualThread::start(IEventLoop& loop, EndHandler onTerminate)
{
    // The thread keeps references to this object and the loop, so both must outlive it.
    m_thread = std::thread([this, &loop, onTerminate = std::move(onTerminate)] {
        platform::setCurrentThreadPriority(m_priority);
        WorkerOutcome outcome = runHere();
        if (onTerminate)
            loop.post([onTerminate, outcome = std::move(outcome)] { onTerminate(outcome); });
    });
}

WorkerOutcome VisualThread::runHere()
{
    // Workers report their own failures; anything that still escapes is reported here and must not take the
    // process down.
    try {
        execute();
    } catch (const std::exception& failure) {
        m_exceptionText = failure.what();
        outputLine("EXCEPTION MESSAGE---" + exceptionClassName(failure) + ":" + m_exceptionText);
    } catch (...) {
        m_exceptionText = "unknown exception";
        outputLine("EXCEPTION MESSAGE---" + m_exceptionText);
    }
    m_finished = true;
    return outcome();
}

void VisualThread::cancel(std::string reason)
{
    {
        std::lock_guard lock(m_cancelSection);
        m_cancelReason = std::move(reason);
    }
    // Set after the reason is stored, so that a reader who sees Cancelled through this call also
    // finds its reason.
    m_runError.set(RunError::Cancelled);
    terminate();
}

std::string VisualThread::resultText() const
{
    const RunError code = m_runError.get();
    if (code == RunError::Cancelled) {
        std::lock_guard lock(m_cancelSection);
        if (!m_cancelReason.empty())
            return m_cancelReason;
    }
    return runErrorText(code);
}

WorkerOutcome VisualThread::outcome() const
{
    const RunError code = m_runError.get();
    // An escaped exception does not set the code by itself, so the message can be empty while the
    // exception text is filled.
    return WorkerOutcome{code, code == RunError::None ? std::string() : "ERROR: " + resultText(),
                         m_finished ? m_exceptionText : std::string()};
}

void VisualThread::waitFor()
{
    // A thread cannot join itself, so a call from the worker returns at once.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void VisualThread::outputLine(const std::string& text)
{
    m_reporter.outputLine(text);
}

void VisualThread::outputCount(std::uint64_t count)
{
    m_reporter.outputCount(count);
}

} // namespace orvex
